/*
 * Asks for the reference texts of a print and returns them, or nothing when cancelled. A picker
 * supplied by the caller may fill the fields from another job through fillFromJob; the clerk can
 * still change the texts. OK gathers the fields and the picked job's hidden values, passes them
 * through ConfirmRefer, and stores the result both in the dialog and in the shared print texts. A
 * cancel leaves those shared texts untouched.
 */
#include "printing/forms/frmRefer.h"

#include "base/SharedState.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "ui_frmRefer.h"

namespace qv::printing {

frmRefer::frmRefer(QWidget *parent, ReferJobPicker picker)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmRefer>()), picker_(std::move(picker))
{
    ui->setupUi(this);
    setModal(true);
    // Without a picker the button is greyed out; cmdRefer_Click tests again before calling it.
    ui->cmdRefer->setEnabled(bool(picker_));
    connect(ui->cmdRefer, &QPushButton::clicked, this, &frmRefer::cmdRefer_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmRefer::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &frmRefer::reject);
}

frmRefer::~frmRefer() = default;

void frmRefer::setFee(const QString &fee)
{
    ui->txtFee->setText(fee);
}

// The date and the saver have no field here, so they are kept aside until OK. They stay those of
// the picked job even if the clerk then edits the visible texts.
void frmRefer::fillFromJob(const QString &quotationNo, const QString &jobName, const QString &jobDate,
                           const QString &material, const QString &savedBy)
{
    ui->txtRefer_0->setText(quotationNo);
    ui->txtRefer_1->setText(jobName);
    pickedDate_ = jobDate;
    ui->txtRefer_2->setText(material);
    savedBy_ = savedBy;
}

void frmRefer::cmdRefer_Click()
{
    if (picker_) picker_(*this);
}

void frmRefer::OKButton_Click()
{
    ReferInput in;
    in.texts[0] = ui->txtRefer_0->text();
    in.texts[1] = ui->txtRefer_1->text();
    in.texts[2] = ui->txtRefer_2->text();
    in.savedBy = savedBy_;
    in.pickedDate = pickedDate_;
    in.fee = ui->txtFee->text();
    // Stored before accept() closes the dialog, because ask reads the answer from here.
    result_ = ConfirmRefer(in);
    // The print header values every print after this dialog reads.
    JobState &js = App::instance().job;
    js.PrintHead[1] = result_->values.head1;
    js.PrintHead[2] = result_->values.head2;
    js.PrintHead[3] = result_->values.head3;
    js.PrintHead[4] = result_->values.head4;
    accept();
}

// Qt also sends the Escape key through reject, so that key cancels in the same way.
void frmRefer::reject()
{
    // The close box and the cancel button alike: the print that opened the dialog stops.
    result_.reset();
    QDialog::reject();
}

// An empty caption keeps the form's own title, while the fee is always set, even to empty. The
// answer comes from the stored result, not from ShowModal's return value.
std::optional<ReferResult> frmRefer::ask(QWidget *parent, const ReferJobPicker &picker, const QString &caption,
                                         const QString &fee)
{
    frmRefer dialog(parent, picker);
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    dialog.setFee(fee);
    ShowModal(&dialog);
    return dialog.result();
}

}  // namespace qv::printing
