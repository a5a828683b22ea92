#pragma once
// What the special item designers (gypsum and composite, processed glass, tempered glass) share:
// their paired lists (names shown, ids as item data), and the job window's way of opening one for
// a new item or on an item row. A designer reads the job's rows as the workspace keeps them and
// gives the row's record; the opener hands it to the workspace, which marks the row unpriced.
#include <QDialog>
#include <optional>
#include "items/ItemRows.h"
#include "items/MaterialLists.h"

class QComboBox;

namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

// Fills a pick-only list with names and ids, leaving it without a choice (no signal meanwhile).
void FillList(QComboBox *box, const ListPair &entries);
// The id of the chosen entry; "" without a choice.
QString ChosenId(const QComboBox *box);
// Chooses the entry of an id; an id the list lacks leaves it without a choice.
void ChooseId(QComboBox *box, const QString &id);

class SpecialDesigner : public QDialog {
public:
    using QDialog::QDialog;
    // Fills the lists; false when it failed (its message shown).
    virtual bool load() = 0;
    // Opened on an item row: the item read back from its code and the row's quantity.
    virtual void loadItem(int editRow, const QString &itemCode, const QString &quantity) = 0;
    // The row OK gave the job; none while OK was not accepted.
    const std::optional<RowWrite> &rowWrite() const { return rowWrite_; }

protected:
    // The control a refusal names.
    virtual void focusOn(const Refusal &r) = 0;
    // Shows a refusal's message and puts the focus on its control; true when r refuses.
    bool refused(const Refusal &r);
    // The row accepted: the dialog closes.
    void give(const PackedItem &out);
    // Opened on an item row: EditRow as the item row steps take it (none for a new item), and the
    // OK button says which row it rewrites ("แก้ไขรายการที่ n" on yellow), as the item dialog does.
    void setEditRow(int row);

    std::optional<int> editRow_;
    std::optional<RowWrite> rowWrite_;
};

// The opener's steps: caption, load (a failure shows loadFailure when not 0 and opens nothing),
// the item of editRow (0: a new item) shown from its record; the row the dialog gives goes to the
// workspace (JobWorkspace::writeItemRow). True when the row's inputs changed.
bool RunSpecialDesigner(job::JobWorkspace &ws, SpecialDesigner &dialog, const QString &caption, int editRow,
                        int loadFailure = 0);
// The item pop-up's gate: false (with the empty-row refusal) unless editRow is an item row; key:
// the work-type key of its item.
bool SpecialEditRow(job::JobWorkspace &ws, int editRow, QString &key);

}  // namespace qv::items
