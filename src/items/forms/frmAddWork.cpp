#include "items/forms/frmAddWork.h"
#include "ui_frmAddWork.h"
#include "items/forms/NumberBoxes.h"

#include "base/forms/DialogFrame.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/ShowModal.h"
#include <algorithm>
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "items/ItemRows.h"
#include "job/RowCommands.h"
#include "job/Runs.h"
#include "job/JobWorkspace.h"
#include "base/forms/SavePress.h"

namespace qv::items {

namespace PriceCol = engine::PriceCol;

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

QStringList frmAddWork::boxTexts() const
{
    return {ui->txtAddDesc->text(), ui->txtAddWork_0->text(), ui->txtAddWork_1->text(),
            QString::number(ui->cboAddWork->currentIndex())};
}

void frmAddWork::loadRow(int row, const QString &value)
{
    editRow_ = row;
    // Opened on a row, the dialog says so in its caption as on its button, as the item dialogs do.
    setWindowTitle(QStringLiteral("แก้ไขรายการที่ ") + QString::number(row));
    ui->OKButton->setText(QStringLiteral("แก้ไขรายการที่ ") + QString::number(row));
    ui->OKButton->setStyleSheet(QStringLiteral("background-color: yellow;"));
    ui->txtAddDesc->setText(mfgPrice_.text(row, PriceCol::Desc));
    ui->txtAddWork_0->setText(mfgPrice_.text(row, PriceCol::Qty).remove(QLatin1Char(',')));
    ui->txtAddWork_1->setText(value);
    const QChar mode = job::ExtraChargeMode(mfgPrice_.text(row, PriceCol::ItemCode));
    ui->cboAddWork->setCurrentIndex(mode.isNull() ? 0 : std::clamp(mode.digitValue(), 0, 2));
    loaded_ = boxTexts();
}

void frmAddWork::OKButton_Click()
{
    // The charge as it was: nothing to write, so nothing waits for a run.
    if (editRow_ > 0 && boxTexts() == loaded_) {
        accept();
        return;
    }
    int row = 0;
    QString quantity, value;
    if (!RunOrShowError([&] {
            quantity = ReadBoxText(ui->txtAddWork_0);
            value = ReadBoxText(ui->txtAddWork_1);
        }))
        return;
    const Refusal r = AddExtraCharge(
        mfgPrice_, {ui->txtAddDesc->text(), quantity, value, ui->cboAddWork->currentIndex(), editRow_}, &row);
    if (r) {
        ShowError(r.message);
        QWidget *focus = r.focus == Focus::Description ? ui->txtAddDesc
                         : r.focus == Focus::Quantity  ? ui->txtAddWork_0
                         : r.focus == Focus::Value     ? ui->txtAddWork_1
                                                       : static_cast<QWidget *>(ui->OKButton);
        focus->setFocus();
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

bool frmAddWork::openEdit(job::JobWorkspace &ws, int row, QWidget *parent)
{
    if (!job::CheckPopupRow(ws.mfgPrice, row))
        return false;
    // A fixed charge's value is the price typed over it, else the one its code carries.
    const QString code = ws.mfgPrice.text(row, PriceCol::ItemCode);
    const std::optional<double> typed =
        job::ExtraChargeMode(code) == QLatin1Char('0') ? ws.typedPrice(row) : std::nullopt;
    const QString value = engine::plainNumber(typed.value_or(job::ExtraChargeValue(code)));
    GridModel draft;
    ws.copyItemGrid(draft);
    frmAddWork dlg(draft, parent);
    dlg.loadRow(row, value);
    ShowModal(&dlg);
    if (dlg.writtenRow() <= 0)
        return false;
    bool changed = false;
    ws.takeDraftRow(draft, dlg.writtenRow(), &changed);
    return changed;
}

}  // namespace qv::items
