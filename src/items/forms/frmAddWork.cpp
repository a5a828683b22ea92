#include "items/forms/frmAddWork.h"
#include "ui_frmAddWork.h"
#include "items/forms/NumberBoxes.h"

#include "base/forms/DialogFrame.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include "items/ItemRows.h"
#include "job/JobWorkspace.h"
#include "base/forms/SavePress.h"

namespace qv::items {

frmAddWork::frmAddWork(GridModel &mfgPrice, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAddWork>()), mfgPrice_(mfgPrice)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setFixedSize(size());
    ui->cboAddWork->addItems({QStringLiteral("ตามจำนวนเงินที่ระบุ"), QStringLiteral("% ของค่าวัสดุ"),
                              QStringLiteral("% ของมูลค่างานทั้งหมด")});
    ui->cboAddWork->setCurrentIndex(0);
    for (QLineEdit *box : {ui->txtAddWork_0, ui->txtAddWork_1})
        EnterMovesFocus(box);
    ConnectSavePress(ui->OKButton, [this] { OKButton_Click(); });
}

frmAddWork::~frmAddWork() = default;

void frmAddWork::OKButton_Click()
{
    int row = 0;
    QString quantity, value;
    if (!RunOrShowError([&] {
            quantity = ReadBoxText(ui->txtAddWork_0);
            value = ReadBoxText(ui->txtAddWork_1);
        }))
        return;
    const Refusal r = AddExtraCharge(mfgPrice_, {ui->txtAddDesc->text(), quantity, value, ui->cboAddWork->currentIndex()},
                                     &row);
    if (r) {
        ShowError(r.message);
        (r.focus == Focus::Quantity ? ui->txtAddWork_0 : ui->txtAddWork_1)->setFocus();
        return;
    }
    writtenRow_ = row;
    accept();
}

bool frmAddWork::open(job::JobWorkspace &ws, const QString &caption, QWidget *parent)
{
    GridModel draft;  // the dialog writes its row here; the workspace takes it
    ws.copyItemGrid(draft);
    frmAddWork dlg(draft, parent);
    dlg.setWindowTitle(caption);
    ShowModal(&dlg);
    if (dlg.writtenRow() <= 0)
        return false;
    return ws.takeDraftRow(draft, dlg.writtenRow()) > 0;
}

}  // namespace qv::items
