#pragma once
// The quotation's print options ("เลือกประเภทใบเสนอราคา"): the kind (plain or with design
// pictures), the offering company, VAT, the header texts and the two standard texts of printd.
// Opens with the defaults the quotation print hands it; OK stores the changed standard texts
// (a failed store is shown and the dialog stays open, so nothing prints) and hands the choices
// back; the close box hands back a cancel (printTarget "").
#include <QDialog>
#include <memory>
#include "printing/JobDocuments.h"

namespace Ui { class frmSelectReport; }

namespace qv::printing {

class frmSelectReport : public QDialog {
    Q_OBJECT
public:
    frmSelectReport(QString companyDb, const QuoteOptionsDefaults &defaults, QWidget *parent = nullptr);
    ~frmSelectReport() override;

    const QuoteOptions &result() const { return result_; }

    // Loads the defaults (throws the load's fault), shows the dialog and gives the choices;
    // printTarget "" when it was closed without OK.
    static QuoteOptions ask(QWidget *parent, const QString &companyDb, const JobHeader &job, const QString &material);

private:
    void OKButton_Click();
    void chkNonVat_Click(bool ticked);

    std::unique_ptr<Ui::frmSelectReport> ui;
    QString db_;
    QuoteOptionsDefaults defaults_;
    QuoteOptions result_;
};

}  // namespace qv::printing
