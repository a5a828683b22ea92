/*
 * Runs the option dialog that precedes a quotation print. Defaults are loaded first and fill the
 * widgets, and OK gathers the widgets into a fresh set of options, stores the standard texts and
 * only then publishes the set as the result. Callers tell OK from a cancel by the result's
 * printTarget alone, not by the dialog's return code.
 */
#include "printing/forms/frmSelectReport.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/forms/ShowModal.h"
#include "ui_frmSelectReport.h"

namespace qv::printing {

frmSelectReport::frmSelectReport(QString companyDb, const QuoteOptionsDefaults &defaults, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmSelectReport>()), db_(std::move(companyDb)), defaults_(defaults)
{
    ui->setupUi(this);
    setModal(true);
    const QuoteOptions &o = defaults_.options;
    // The company number travels as item data, so OK reads the choice back without relying on the
    // name, which may repeat.
    for (const QuoteCompany &c : defaults_.companies) ui->cboCompany->addItem(c.name, c.no);
    ui->cboCompany->setCurrentIndex(0);
    // The VAT box follows the first profile only, not the company picked later.
    if (defaults_.firstCompanyTax > 0) {
        ui->chkNonVat->setChecked(true);
        ui->chkNonVat->setText(QStringLiteral("สินค้ารวมภาษีมูลค่าเพิ่ม"));
    } else if (defaults_.firstCompanyTax == 0) {
        ui->chkNonVat->setChecked(false);
        ui->chkNonVat->setText(QStringLiteral("สินค้าไม่มีภาษี"));
    }
    ui->txtHead_0->setText(o.customerName);
    ui->txtHead_1->setPlainText(o.customerAddress);
    ui->txtHead_2->setText(o.project);
    ui->txtHead_3->setText(o.quotationNo);
    ui->txtHead_4->setText(o.material);
    ui->txtCondition->setPlainText(o.payTerms);
    ui->txtFixPrice->setPlainText(o.validity);
    // Only a successful OK replaces this empty target, so every other way out reads as a cancel.
    result_.printTarget.clear();

    // toggled fires only on a change, so the frame's opening state comes from the form.
    connect(ui->chkEditHead, &QCheckBox::toggled, ui->Frame2, &QWidget::setEnabled);
    connect(ui->chkNonVat, &QCheckBox::clicked, this, &frmSelectReport::chkNonVat_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmSelectReport::OKButton_Click);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
frmSelectReport::~frmSelectReport() = default;

void frmSelectReport::chkNonVat_Click(bool ticked)
{
    ui->chkNonVat->setText(ticked ? QStringLiteral("สินค้ารวมภาษีมูลค่าเพิ่ม (Ext Vat)") : QStringLiteral("สินค้าไม่มีภาษี"));
}

void frmSelectReport::OKButton_Click()
{
    QuoteOptions chosen;
    chosen.printTarget = ui->optReport_1->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
    chosen.editHead = ui->chkEditHead->isChecked();
    // With no company in the list, currentData() is invalid and this becomes 0.
    chosen.companyNo = ui->cboCompany->currentData().toInt();
    chosen.customerName = ui->txtHead_0->text();
    chosen.customerAddress = ui->txtHead_1->toPlainText();
    chosen.project = ui->txtHead_2->text();
    chosen.quotationNo = ui->txtHead_3->text();
    chosen.material = ui->txtHead_4->text();
    chosen.vat = ui->chkNonVat->isChecked();
    chosen.payTerms = ui->txtCondition->toPlainText();
    chosen.validity = ui->txtFixPrice->toPlainText();
    // Gets the loaded texts beside the chosen ones. On failure result_ keeps its empty target and
    // the typed entries stay for another try.
    if (!RunOrShowError([&] {
        SavePrintTexts(db_, defaults_.options, chosen);
    }))
        return;
    result_ = chosen;
    accept();
}

QuoteOptions frmSelectReport::ask(QWidget *parent, const QString &companyDb, const JobHeader &job, const QString &material)
{
    const QuoteOptionsDefaults d = LoadQuoteOptions(companyDb, job.customerCode, job.jobDocNo, job.jobName, material);
    frmSelectReport dialog(companyDb, d, parent);
    ShowModal(&dialog);
    return dialog.result();
}

}  // namespace qv::printing
