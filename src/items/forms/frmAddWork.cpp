/*
 * Enters an extra charge as a job item, either a fixed amount or a percentage. The dialog reads
 * the job's rows and only prepares a row; open() and openEdit() write it to the workspace after
 * the dialog closes. For an edit, loadRow must run before the dialog is shown, because OK compares
 * the boxes with the texts it recorded.
 */
#include "items/forms/frmAddWork.h"
#include "ui_frmAddWork.h"
#include "items/forms/NumberBoxes.h"
#include "base/forms/NumberBox.h"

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
#include "base/Press.h"

namespace qv::items {


frmAddWork::frmAddWork(const JobRows &rows, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAddWork>()), rows_(rows)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    // size() is the size the form got in setupUi, so this has to come after it.
    setFixedSize(size());
    // The order is part of the data: loadRow turns the mode digit of the item code into this
    // index, and OK hands the index on as the mode. Position 0 must stay the fixed amount.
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
    // These texts are compared as typed, so changing "10" to "10.0" counts as an edit. The mode is
    // included as its index, so switching it alone counts too.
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
    // A row without an item record shows a blank item instead of indexing outside the rows.
    const engine::ItemInput &item = IsItemRecord(rows_, row) ? rows_[size_t(row)] : engine::ItemInput();
    ui->txtAddDesc->setText(item.description);
    // Thousands commas are dropped, so a quantity kept as "1,200" is shown as "1200".
    ui->txtAddWork_0->setText(QString(item.quantity.text).remove(QLatin1Char(',')));
    ui->txtAddWork_1->setText(value);
    const QChar mode = job::ExtraChargeMode(item.itemCode);
    // A code without a mode selects 0. A character that is no digit has digitValue -1 and is
    // clamped to 0, and a digit above 2 becomes 2.
    ui->cboAddWork->setCurrentIndex(mode.isNull() ? 0 : std::clamp(mode.digitValue(), 0, 2));
    // Recorded after every box is set; taken earlier, an untouched dialog would look edited on OK.
    loaded_ = boxTexts();
}

void frmAddWork::OKButton_Click()
{
    // The charge as it was: nothing to write, so nothing waits for a run.
    if (editRow_ > 0 && boxTexts() == loaded_) {
        // rowWrite_ stays empty here, so openEdit writes nothing and returns false, just as after
        // a cancel.
        accept();
        return;
    }
    double quantity = 0, value = 0;
    // Both figures are read before anything is built; when one cannot be read, the error is shown
    // and the dialog stays open for correction.
    if (!RunOrShowError([&] {
            quantity = ReadBoxValue(ui->txtAddWork_0);
            value = ReadBoxValue(ui->txtAddWork_1);
        }))
        return;
    job::ItemRowInput row;
    const Refusal r = AddExtraCharge(
        rows_, {ui->txtAddDesc->text(), quantity, value, ui->cboAddWork->currentIndex(), editRow_}, row);
    if (r) {
        ShowError(r.message);
        // A refusal about anything other than the description, quantity or value puts the focus on
        // the OK button.
        QWidget *focus = r.focus == Focus::Description ? ui->txtAddDesc
                         : r.focus == Focus::Quantity  ? ui->txtAddWork_0
                         : r.focus == Focus::Value     ? ui->txtAddWork_1
                                                       : static_cast<QWidget *>(ui->OKButton);
        focus->setFocus();
        return;
    }
    rowWrite_ = RowWrite{editRow_, row};
    accept();
}

bool frmAddWork::open(job::JobWorkspace &ws, const QString &caption, QWidget *parent)
{
    frmAddWork dlg(ws.itemInputs(), parent);
    dlg.setWindowTitle(caption);
    ShowModal(&dlg);
    const std::optional<RowWrite> &row = dlg.rowWrite();
    // The row is tested first, so a cancelled dialog never reaches the workspace.
    return row && ws.writeItemRow(row->target, row->input) > 0;
}

bool frmAddWork::openEdit(job::JobWorkspace &ws, int row, QWidget *parent)
{
    if (!CheckItemRecord(ws.itemInputs(), row))
        return false;
    // A fixed charge's value is the price typed over it, else the one its code carries.
    const QString code = ws.itemInput(row).itemCode;
    // A typed price is used only in mode 0, where the value is an amount of money; in the
    // percentage modes a price would be shown as a percentage.
    const std::optional<double> typed =
        job::ExtraChargeMode(code) == QLatin1Char('0') ? ws.typedPrice(row) : std::nullopt;
    const QString value = engine::plainNumber(typed.value_or(job::ExtraChargeValue(code)));
    frmAddWork dlg(ws.itemInputs(), parent);
    // loadRow sets the caption itself from the row number, which is why openEdit takes none.
    dlg.loadRow(row, value);
    ShowModal(&dlg);
    const std::optional<RowWrite> &written = dlg.rowWrite();
    if (!written)
        return false;
    // The result is whether the write altered the row, not whether OK was pressed.
    bool changed = false;
    ws.writeItemRow(written->target, written->input, &changed);
    return changed;
}

}  // namespace qv::items
