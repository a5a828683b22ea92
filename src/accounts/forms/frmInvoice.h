#pragma once
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include "accounts/Billing.h"
#include "accounts/InvoiceTax.h"
#include "base/GridModel.h"

namespace Ui {
class frmInvoice;
}

namespace qv {

// One billing document being filled in: a billing note ("IV", lines in mfgNote) or a tax invoice
// or receipt ("IN", lines in mfgInstall). Nothing is written to the database here.
class frmInvoice : public QDialog {
    Q_OBJECT
public:
    explicit frmInvoice(QWidget *parent = nullptr);
    ~frmInvoice() override;

    // Sets the mode ("IV" or "IN"), hides the other mode's grid and fills the lists; false (after
    // its message) when the company database cannot be read or the mode is unknown.
    bool load(const QString &mode);
    // The job window's opener: loads in the mode and shows the window modally.
    static int open(QWidget *parent, const QString &mode);

    // The picker cmdFind opens: a stored job with its customer, or nothing when the user closed it.
    // Replaceable so that either the least job picker or the customer register serves.
    using JobPicker = std::function<std::optional<accounts::PickedJob>(QWidget *owner)>;
    static void setJobPicker(JobPicker picker);
    void applyPickedJob(const accounts::PickedJob &job);

    QString mode() const { return mode_; }
    GridModel &lines() { return mode_ == QLatin1String("IV") ? note_ : install_; }
    // The cp_no of the chosen company (0 when the list is empty).
    int companyNo() const;
    int vatRate() const { return vatRate_; }   // DialogArgNo: 7 or 0
    QString customerId() const;                // the tag of txtInvoice_1

private:
    void companyChosen(int index);
    void kindChosen(int index);
    void startLine(int row);
    void amountConfirmed(int row, const QString &before, const QString &typed);
    void find();

    std::unique_ptr<Ui::frmInvoice> ui;
    QString mode_;
    GridModel note_;
    GridModel install_;
    int vatRate_ = 7;
};

}  // namespace qv
