#include "shell/forms/QuantityEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "engine/MaterialLists.h"
#include "ui_frmMain.h"
#include "job/MaterialGrids.h"
#include "shell/forms/frmMain.h"

namespace qv {

using namespace job;

namespace {

const QString kDigits = QStringLiteral("0123456789");

// Finishes the editor's keys before the grid's own handling sees them. A key that finishes a
// quantity commits it and is handed to the item grid's navigation, as the job window's item
// grid takes it; the aluminium grid's cell stays on the quantity, so a key never opens the price
// cell next to it (whose edit rewrites the catalogue price).
class QuantityKeys : public QObject {
public:
    QuantityKeys(GridView *grid, GridView *itemGrid, QLineEdit *box)
        : QObject(box), grid_(grid), itemGrid_(itemGrid), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress || grid_->activeEditor() != box_)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        for (QChar ch : TypedCharacters(ke->text()))
            if (engine::FilterQuantityKey(ch.unicode()) == 0)
                return true;  // dropped
        const int code = GridView::keyCodeOf(ke->key());
        if (!code)
            return false;
        if (!engine::QuantityKeyAccepted(box_->text())) {
            ShowError(err::InvalidValue);
            box_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        const int shift = (ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier)) ? 1 : 0;
        if (!grid_->commitEditor())
            return true;
        if (itemGrid_)
            itemGrid_->moveByKey(code, shift);
        // The item grid lies on the first page: on this page the aluminium grid keeps the focus.
        if (!itemGrid_ || !itemGrid_->isVisible())
            grid_->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    GridView *grid_;
    GridView *itemGrid_;
    QLineEdit *box_;
};

}  // namespace

void SetUpQuantityEditor(frmMain &w)
{
    Ui::frmMain *ui = w.form();
    GridModel &supply = w.workspace().mfgSupply;
    ui->mfgSupply->setColumnEditor(SupplyCol::Qty, ui->txtQuatity, kDigits, true);
    ui->txtQuatity->installEventFilter(new QuantityKeys(ui->mfgSupply, ui->mfgPrice, ui->txtQuatity));
    QObject::connect(ui->mfgSupply, &GridView::cellEdited, &w,
                     [&supply](int r, int c, const QString &, const QString &after) {
                         // A box left without a number keeps its text; nothing is recomputed.
                         if (c == SupplyCol::Qty) engine::CommitSupplyQuantity(supply, r, c, after);
                     });
    AllowKeys(ui->txtUpCost, kDigits);
}

}  // namespace qv
