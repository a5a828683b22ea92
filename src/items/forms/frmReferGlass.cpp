/*
 * Collects the header texts of a glass sheet and writes them to the shared PrintHead array when
 * confirmed. A picked job fills three of the boxes and three hidden values: its date, its saver
 * and its customer. The saver goes to PrintHead, while the date and customer return through the
 * opener's reference arguments.
 */
#include "items/forms/frmReferGlass.h"
#include "ui_frmReferGlass.h"

#include "base/forms/DialogFrame.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"

namespace qv::items {

frmReferGlass::frmReferGlass(JobPicker picker, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReferGlass>()), picker_(std::move(picker))
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    connect(ui->OKButton, &QPushButton::clicked, this, &frmReferGlass::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &frmReferGlass::reject);
    connect(ui->cmdRefer, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a dialog without a picker has to skip the
        // call.
        if (picker_)
            picker_(*this);
    });
}

frmReferGlass::~frmReferGlass() = default;

// A later pick replaces the earlier one whole. Boxes 3 to 5 are not touched and keep what was
// typed.
void frmReferGlass::fillFromPickedJob(const QString &quotationNo, const QString &jobName, const QString &jobDate,
                                      const QString &material, const QString &savedBy, const QString &customerId)
{
    ui->txtRefer_0->setText(quotationNo);
    ui->txtRefer_1->setText(jobName);
    ui->txtRefer_2->setText(material);
    jobDate_ = jobDate;
    savedBy_ = savedBy;
    customerId_ = customerId;
}

void frmReferGlass::OKButton_Click()
{
    const auto orDash = [](const QLineEdit *box) { return box->text().isEmpty() ? QStringLiteral("-") : box->text(); };
    // Points into the shared array, so these writes outlive the dialog. Element 0 is left alone,
    // and element 4 takes the saver as it is, without a dash when empty.
    QString *head = App::instance().job.PrintHead;
    head[1] = orDash(ui->txtRefer_0);
    head[2] = orDash(ui->txtRefer_1);
    head[3] = orDash(ui->txtRefer_2);
    head[4] = savedBy_;
    head[5] = orDash(ui->txtRefer_3);
    head[6] = orDash(ui->txtRefer_4);
    head[7] = orDash(ui->txtRefer_5);
    confirmed_ = true;
    accept();
}

bool frmReferGlass::open(QString &jobDate, QString &customerId, QWidget *parent)
{
    return opener({})(jobDate, customerId, parent);
}

std::function<bool(QString &, QString &, QWidget *)> frmReferGlass::opener(JobPicker picker)
{
    return [picker = std::move(picker)](QString &jobDate, QString &customerId, QWidget *parent) {
        // The dialog gets a copy of the picker, so the returned function can be called again.
        frmReferGlass dlg(picker, parent);
        ShowModal(&dlg);
        // A cancel leaves the caller's date and customer unchanged.
        if (!dlg.confirmed_)
            return false;
        jobDate = dlg.jobDate_;
        customerId = dlg.customerId_;
        return true;
    };
}

}  // namespace qv::items
