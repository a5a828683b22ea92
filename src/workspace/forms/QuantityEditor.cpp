/*
 * Sets up the typing of quantities in the supply grid, and digits-only entry in txtUpCost. A key
 * filter on the box drops unwanted characters; on a key that leaves the cell it checks the text,
 * commits the editor and moves the grid. Edits reported by cellEdited in the quantity column go on
 * to CommitSupplyQuantity.
 */
#include "workspace/forms/QuantityEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "engine/MaterialLists.h"
#include "ui_frmMain.h"
#include "workspace/MaterialGrids.h"
#include "workspace/PriceGridEdit.h"
#include "workspace/forms/frmMain.h"

namespace qv {

using namespace workspace;

namespace {

const QString kDigits = QStringLiteral("0123456789");

// Finishes the editor's keys before the grid's own handling sees them.
class QuantityKeys : public QObject {
public:
    // The box is the parent, so the filter is deleted along with it and needs no owner of its own.
    QuantityKeys(GridView *grid, QLineEdit *box) : QObject(box), grid_(grid), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress || grid_->activeEditor() != box_)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        // Keys that carry no text skip this loop.
        for (QChar ch : ke->text())
            if (engine::FilterQuantityKey(ch.unicode()) == 0)
                return true;  // dropped
        const int code = GridView::keyCodeOf(ke->key());
        if (!code)
            return false;
        // A rejected text keeps the editor open: the key is swallowed and the focus returns to the
        // box.
        if (!engine::QuantityKeyAccepted(box_->text())) {
            ShowError(err::InvalidValue);
            box_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        const int shift = (ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier)) ? 1 : 0;
        const GridCell from{grid_->row(), grid_->col()};
        const GridCell to = xPriceGridNavigate(*grid_->grid(), from, code, shift);
        grid_->commitEditor();
        grid_->setFocus(Qt::OtherFocusReason);
        if (!(to == from))
            grid_->setCurrentCell(to.row, to.col);
        return true;
    }

private:
    GridView *grid_;
    QLineEdit *box_;
};

}  // namespace

void SetUpQuantityEditor(frmMain &w)
{
    Ui::frmMain *ui = w.form();
    GridModel &supply = w.workspace().mfgSupply;
    ui->mfgSupply->setColumnEditor(SupplyCol::Qty, ui->txtQuatity, kDigits, true);
    // Must follow setColumnEditor: Qt calls the filter installed last first, which puts this one
    // ahead of any the grid has set on the box.
    ui->txtQuatity->installEventFilter(new QuantityKeys(ui->mfgSupply, ui->txtQuatity));
    QObject::connect(ui->mfgSupply, &GridView::cellEdited, &w,
                     [&supply](int r, int c, const QString &, const QString &after) {
                         // A box left without a number keeps its text; nothing is recomputed.
                         if (c == SupplyCol::Qty) engine::CommitSupplyQuantity(supply, r, c, after);
                     });
    AllowKeys(ui->txtUpCost, kDigits);
}

}  // namespace qv
