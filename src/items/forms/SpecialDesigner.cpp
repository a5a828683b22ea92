/*
 * Runs a special designer from opening to the write into the job. The dialog never writes to the
 * workspace itself: give() keeps the accepted row, and RunSpecialDesigner passes it on once the
 * dialog has closed. The list helpers keep each id as item data beside the name shown.
 */
#include "items/forms/SpecialDesigner.h"
#include "items/forms/NumberBoxes.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "job/JobWorkspace.h"
#include "job/RowCommands.h"

namespace qv::items {

void FillList(QComboBox *box, const ListPair &entries)
{
    // Adding to an empty combo box selects its first entry, so signals stay blocked until the
    // choice is cleared below.
    const QSignalBlocker block(box);
    box->clear();
    for (const ListEntry &e : entries)
        box->addItem(e.name, e.id);
    box->setCurrentIndex(-1);
}

QString ChosenId(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

void ChooseId(QComboBox *box, const QString &id)
{
    box->setCurrentIndex(box->findData(id));
}

bool SpecialDesigner::refused(const Refusal &r)
{
    if (!r)
        return false;
    // The focus moves first because ShowRefusal takes the box to name from focusWidget().
    focusOn(r);
    ShowRefusal(r, focusWidget());
    return true;
}

void SpecialDesigner::setEditRow(int row)
{
    if (row <= 0) {
        editRow_.reset();
        return;
    }
    editRow_ = row;
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("OKButton"))) {
        ok->setText(QStringLiteral("แก้ไขรายการที่ ") + QString::number(row));
        ok->setStyleSheet(QStringLiteral("background-color: yellow;"));
    }
}

void SpecialDesigner::give(const PackedItem &out)
{
    // The row must be kept before the dialog closes; the opener takes an empty rowWrite_ as
    // cancelled and writes nothing.
    rowWrite_ = RowWrite{out.targetRow, out.row};
    accept();
}

bool RunSpecialDesigner(job::JobWorkspace &ws, SpecialDesigner &dialog, const QString &caption, int editRow,
                        int loadFailure)
{
    dialog.setWindowTitle(caption);
    if (!dialog.load()) {
        if (loadFailure != 0)
            ShowError(loadFailure);
        return false;
    }
    // The lists must be filled by load() before an item is shown, since ChooseId on an empty list
    // leaves no choice.
    if (editRow > 0)
        dialog.loadItem(editRow, ws.itemInput(editRow).itemCode, ws.itemInput(editRow).quantity.text);
    ShowModal(&dialog);
    const std::optional<RowWrite> &row = dialog.rowWrite();
    if (!row)
        return false;
    bool changed = false;
    ws.writeItemRow(row->target, row->input, &changed);
    return changed;
}

bool SpecialEditRow(job::JobWorkspace &ws, int editRow, QString &key)
{
    if (!CheckItemRecord(ws.itemInputs(), editRow))
        return false;
    key = ws.itemInput(editRow).itemCode.left(6);
    return true;
}

}  // namespace qv::items
