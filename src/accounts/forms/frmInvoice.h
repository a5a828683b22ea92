#pragma once
#include <QDateTime>
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include "accounts/Billing.h"
#include "accounts/BillingIssue.h"
#include "accounts/InvoiceTax.h"
#include "base/GridModel.h"
#include "base/Press.h"

namespace Ui {
class frmInvoice;
}

namespace qv {

// One billing document being filled in: a billing note ("IV", lines in mfgNote) or a tax invoice
// or receipt ("IN", lines in mfgInstall). Nothing is written to the database here.
class frmInvoice : public QDialog {
    Q_OBJECT
public:
    // The picker cmdFind opens: a stored job with its customer, or nothing when the user closed it.
    // The job window hands in the customer register; without one there is no job to pick.
    using JobPicker = std::function<std::optional<accounts::PickedJob>(QWidget *owner)>;
    explicit frmInvoice(QWidget *parent = nullptr, JobPicker picker = {});
    ~frmInvoice() override;

    // Sets the mode ("IV" or "IN"), hides the other mode's grid and fills the lists; false (after
    // its message) when the company database cannot be read or the mode is unknown.
    bool load(const QString &mode);
    // The job window's opener: loads in the mode and shows the window modally.
    static int open(QWidget *parent, const QString &mode, JobPicker picker);

    void applyPickedJob(const accounts::PickedJob &job);

    QString mode() const { return mode_; }
    GridModel &lines() { return mode_ == QLatin1String("IV") ? note_ : install_; }
    // The cp_no of the chosen company (0 when the list is empty).
    int companyNo() const;
    // DialogArgNo: the chosen company's VAT rate, or 0 for a receipt (ใบเสร็จรับเงิน).
    int vatRate() const { return vatRate_; }
    QString customerId() const;                // the tag of txtInvoice_1
    // The document as the window holds it, for the issue.
    accounts::BillingDocument document() const;
    // The number of the issued document; empty until พิมพ์ issued it.
    QString issuedNumber() const { return issued_ ? issued_->number : QString(); }

private:
    // A document as a press sent it, and when.
    struct PressedDocument {
        accounts::BillingDocument doc;
        QDateTime at;
    };
    // The document a press stored, shown issued: the press's own lines and boxes, locked.
    void showIssued(const StoredRecord &stored, const PressedDocument &pressed);
    void companyChosen(int index);
    void kindChosen(int index);
    void startLine(int row);
    void amountConfirmed(int row, ExactDecimal amount);
    void linesFollowTaxChoice();
    void find();
    void print();
    void lockIssued();

    std::unique_ptr<Ui::frmInvoice> ui;
    JobPicker picker_;
    QString mode_;
    GridModel note_;
    GridModel install_;
    int vatRate_ = 7;
    int companyVat_ = 7;   // cp_tax of the chosen company: the rate of every line's VAT
    std::map<int, ExactDecimal> typedAmounts_;  // each line's amount as its box read it
    std::map<int, accounts::TaxLine> figures_;  // each line's figures, worked from that amount
    // Once issued, the document keeps its number and content: พิมพ์ only previews it again.
    std::optional<accounts::IssuedDocument> issued_;
    accounts::BillingDocument issuedDoc_;
    // The press that stores, kept until its outcome is known (base/Press.h).
    Press<PressedDocument> press_{[this](const StoredRecord &s, const PressedDocument &p) { showIssued(s, p); }};
};

}  // namespace qv
