#include "shell/forms/QuantityEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "engine/MaterialLists.h"
#include "ui_frmMain.h"
#include "job/MaterialGrids.h"
#include "shell/forms/frmMain.h"

namespace qv {

using namespace job;

namespace {

// Finishes the editor's keys before the grid's own handling sees them. A key that finishes a
// quantity commits it and moves down (Enter, Tab, Down) or up (Shift+Tab, Up) the quantity
// column of this grid, where the editor opens again: the clerk types a column of quantities, one
// a row. The key never goes to the item grid on the first page (its cell would move unseen while
// every quantity typed here landed on the same row), and never opens the price cell beside the
// quantity (whose edit rewrites the catalogue price).
class QuantityKeys : public QObject {
public:
    QuantityKeys(GridView *grid, int qtyCol, QLineEdit *box)
        : QObject(box), grid_(grid), qtyCol_(qtyCol), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress || grid_->activeEditor() != box_)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        const int code = GridView::keyCodeOf(ke->key());
        if (!code)
            return false;
        // A count its column's kind refuses ("2.5", "-3", "1,5") keeps the edit with the
        // column's message: the grid refuses it before the cell takes it.
        const bool shift = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
        const int row = grid_->row();
        if (!grid_->commitEditor())
            return true;
        grid_->setFocus(Qt::OtherFocusReason);
        const int step = QuantityRowStep(code, shift);
        const GridLook *g = grid_->grid();
        const int next = row + step;
        // Material rows are 1 .. Rows-2; the totals row below them is never edited.
        if (step != 0 && g && next >= 1 && next <= g->rows() - 2)
            grid_->setCurrentCell(next, qtyCol_);
        return true;
    }

private:
    // +1 down the column, -1 up it, 0 stays on the row (Left and Right).
    static int QuantityRowStep(int code, bool shift)
    {
        if (code == gridkey::Enter || code == gridkey::Down) return 1;
        if (code == gridkey::Tab) return shift ? -1 : 1;
        if (code == gridkey::Up) return -1;
        return 0;
    }

    GridView *grid_;
    int qtyCol_;
    QLineEdit *box_;
};

}  // namespace

void SetUpQuantityEditor(frmMain &w)
{
    Ui::frmMain *ui = w.form();
    job::JobWorkspace &ws = w.workspace();
    ui->mfgSupply->setNumberColumn(SupplyCol::Qty, ui->txtQuatity, SupplyColumnKind(SupplyCol::Qty));
    ui->txtQuatity->installEventFilter(new QuantityKeys(ui->mfgSupply, SupplyCol::Qty, ui->txtQuatity));
    QObject::connect(ui->mfgSupply, &GridView::cellEdited, &w,
                     [&ws, grid = ui->mfgSupply](int r, int c, const QString &, const QString &after) {
                         if (c != SupplyCol::Qty)
                             return;
                         // The bars are what the column's kind reads of the box: the number goes
                         // on to the line, never its text to be read again.
                         const TypedValue bars = ReadDeclared(grid->columnKind(c), after, grid->grid()->text(0, c));
                         ws.lists.setAluminiumBars(r, qint64(bars.value));
                     });
}

}  // namespace qv
