/*
 * Works out each cell's text and colour from the workspace's records when the view asks, so no
 * item row's text is kept here. A read goes by row to the header, the totals or one field of a
 * record; an edit goes through setData to the workspace, and the next read shows what the record
 * then holds. Workspace, records and totals are held by reference and must outlive the grid.
 */
#include "job/ItemGrid.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "job/ItemRecords.h"
#include "job/ItemTotals.h"
#include "job/JobWorkspace.h"
#include "job/PriceGridEdit.h"

namespace qv::job {

ItemGrid::ItemGrid(JobWorkspace &ws, const ItemRecords &records, const ItemTotals &totals)
    : RecordGrid(PriceCol::Count), ws_(ws), records_(records), totals_(totals)
{
}

int ItemGrid::rows() const { return records_.rows(); }

QString ItemGrid::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        return QString();
    // Asked before the row is looked at, so what is being typed wins over the record until the
    // editor leaves.
    if (const QString *typed = editorTextAt(row, col))
        return *typed;
    if (row == 0)
        return header(col);
    if (row == rows() - 1)
        return totals_.text(col);
    return itemText(row, col);
}

QString ItemGrid::itemText(int row, int col) const
{
    const engine::ItemInput &in = records_.at(row);
    if (!in.isItem())
        return QString();
    if (col == PriceCol::No)
        return in.numberText();
    // A null pointer means the column holds no figure, and the inputs are tried next; a pointer to
    // an empty optional is a money cell without a value, shown blank rather than as zero.
    if (const std::optional<double> *figure = records_.figures(row).field(col))
        return *figure ? formatMoney(**figure) : QString();
    return engine::ShownInput(in, col).value_or(QString());
}

QColor ItemGrid::rowColor(int row) const
{
    // The item rows are shaded by turns; the header and the totals row have their own colours.
    if (row < 1 || row >= rows() - 1)
        return QColor();
    return row % 2 == 1 ? gridlook::Shade : QColor(Qt::white);
}

QColor ItemGrid::cellColor(int row, int col) const
{
    // The test for row 1 or more keeps a lone header row from taking the totals' colour.
    if (row == rows() - 1 && row >= 1 && totals_.shown() && col <= PriceCol::Amount)
        return gridlook::TotalsBack;
    return QColor();
}

QColor ItemGrid::cellTextColor(int row, int col) const
{
    if (row < 1 || row >= rows())
        return QColor();
    if (row == rows() - 1)
        return totals_.shown() && col <= PriceCol::Amount ? QColor(Qt::white) : QColor();
    if (!records_.at(row).isItem())
        return QColor();
    // A row that waits shows its number and amount in red; a price the clerk typed shows blue.
    if ((col == PriceCol::No || col == PriceCol::Amount) && !ws_.isPriced(row))
        return gridlook::WaitingRed;
    if (col == PriceCol::Price && records_.at(row).typedPrice)
        return QColor(0, 0, 192);
    return QColor();
}

bool ItemGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || EditorForCell(ws_, index.row(), index.column()) == PriceEditor::None)
        return false;
    // The input version tells whether the edit took: a commit that returns normally but leaves the
    // version where it was counts as not taken.
    const quint64 before = ws_.inputVersion();
    try {
        CommitPriceCellEdit(ws_, index.row(), index.column(), value.toString());
    } catch (const QvError &) {
        return false;  // a value the row's domain refuses: the record stays as it was
    }
    return ws_.inputVersion() != before;
}

void ItemGrid::setDiscountHeader(const QString &text)
{
    setHeader(PriceCol::Discount, text);
}

QString ItemGrid::discountHeader() const
{
    return header(PriceCol::Discount);
}

}  // namespace qv::job
