#include "job/PriceGridEdit.h"
#include <cmath>
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "engine/ItemCode.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"

namespace qv::job {

void ApplyTypedPrice(ItemFigures &f, const engine::InputNumber &quantity, double price)
{
    const Fixed typed = Fixed::fromDouble(roundHalfAway(price, 2));
    f.price = typed.toDouble();
    f.discount = 0.0;
    f.amount = (Fixed::fromDouble(quantity.orZero()) * typed).toDouble();
    if (f.cost && f.labour)
        f.profit = (typed - Fixed::fromDouble(*f.cost) - Fixed::fromDouble(*f.labour)).toDouble();
}

QString SizeCellNote(const JobWorkspace &ws, int row, int col)
{
    if (!ws.isItemRow(row) || (col != PriceCol::Width && col != PriceCol::Height))
        return QString();
    // A double-click on the grid starts a new item: the row's own dialog is the pop-up's edit.
    const QString where = QStringLiteral(" กรุณาแก้ขนาดในหน้าต่างของรายการ: คลิกขวาที่แถวแล้วเลือก \"แก้ไขรายการที่ %1\"").arg(row);
    switch (engine::itemKindOf(ws.itemInput(row).itemCode)) {
    case engine::ItemKind::Gypsum:
    case engine::ItemKind::Composite:
        return QStringLiteral("ขนาดของรายการนี้คือขนาดของชุดงานแต่ละชุด") + where;
    case engine::ItemKind::GlassProcess:
        return QStringLiteral("ขนาดของกระจกแปรรูปอยู่ในรูปทรงของกระจก") + where;
    default:
        return QString();
    }
}

PriceEditor EditorForCell(const JobWorkspace &ws, int row, int col)
{
    if (!ws.isItemRow(row))
        return PriceEditor::None;
    switch (col) {
    case PriceCol::Width:
    case PriceCol::Height:
        return SizeCellNote(ws, row, col).isEmpty() ? PriceEditor::Input : PriceEditor::None;
    case PriceCol::Qty:
    case PriceCol::Price:
        return PriceEditor::Input;
    case PriceCol::Code:
    case PriceCol::Desc:
        return PriceEditor::Item;
    default:
        return PriceEditor::None;
    }
}

GridCell xPriceGridNavigate(const GridLook &g, GridCell cur, int keyCode, int shift)
{
    const int lastCol = PriceCol::NewSpec;  // the hidden columns up to it are walked too
    const int lastRow = g.rows() - 1;
    const int row = cur.row;
    const int col = cur.col;
    auto to = [&](int r, int c) { return (r >= 0 && r <= lastRow) ? GridCell{r, c} : cur; };
    switch (keyCode) {
    case gridkey::Right:
        return col < lastCol ? to(row, col + 1) : to(row + 1, PriceCol::Desc);
    case gridkey::Left:
        if (col > PriceCol::Desc)
            return to(row, col - 1);
        if (col == PriceCol::Desc && row > 1)
            return to(row - 1, PriceCol::Labour);
        return cur;
    case gridkey::Up:
        return row > 1 ? to(row - 1, col) : cur;
    case gridkey::Down:
        return row < lastRow ? to(row + 1, col) : cur;
    case gridkey::Tab:
        if (shift == ShiftNone) {
            if (col < lastCol)
                return to(row, col + 1);
            if (col == lastCol && row < lastRow)
                return to(row + 1, PriceCol::No);
        } else if (shift == ShiftOnly) {
            if (col > PriceCol::No)
                return to(row, col - 1);
            if (col == PriceCol::No && row > 1)
                return to(row - 1, PriceCol::Desc);
        }
        return cur;
    case gridkey::Enter:
        if (col < lastCol)
            return to(row, col + 1);
        if (col == lastCol && row < lastRow)
            return to(row + 1, PriceCol::Desc);
        return cur;
    default:
        return cur;
    }
}

QString PriceColumnKind(int col)
{
    return engine::ItemInputColumnKind(col);  // declared once, with the record the runs read
}

namespace {

// The typed text of a number column read by the column's kind; nullopt when the kind refuses it.
std::optional<double> readColumn(int col, const QString &text)
{
    const auto spec = ParseNumberDeclaration(PriceColumnKind(col), App::instance().login.LengthMultiplier);
    if (!spec)
        return std::nullopt;
    const auto v = ReadTyped(*spec, text);
    return v ? std::optional<double>(v->value) : std::nullopt;
}

}  // namespace

bool IsPriceInputNumber(int col, const QString &text)
{
    return !text.trimmed().isEmpty() && readColumn(col, text).has_value();
}

bool CommitPriceCellEdit(JobWorkspace &ws, int row, int col, const QString &text)
{
    if (!ws.isItemRow(row) || col < 0 || col >= ws.mfgPrice.cols())
        return true;  // the cell is gone: nothing to write back
    if (col == PriceCol::Code || col == PriceCol::Desc) {
        ws.setItemInput(row, col, text);
        return true;
    }
    if (!engine::ItemFieldOfColumn(col))
        return true;
    // A size a row keeps in its own window is not taken from the grid.
    if ((col == PriceCol::Width || col == PriceCol::Height) && !SizeCellNote(ws, row, col).isEmpty())
        return true;
    // The typed text is read once, by the row's domain (what its item takes there): a text it
    // refuses changes nothing, and its message names the column and the range.
    const TypedValue v = engine::ReadItemValue(ws.domainOf(row, col), text);
    if (col == PriceCol::Price)
        ws.typePrice(row, engine::AsTyped(v));  // what a typed price means: TypedPrices.h
    else
        ws.setItemNumber(row, col, v);  // another size or quantity makes the row wait for the runs
    return true;
}

}  // namespace qv::job
