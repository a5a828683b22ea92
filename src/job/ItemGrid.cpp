#include "job/ItemGrid.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "job/ItemRecords.h"
#include "job/ItemTotals.h"
#include "job/JobWorkspace.h"
#include "job/PriceGridEdit.h"

namespace qv::job {

ItemGrid::ItemGrid(JobWorkspace &ws, const ItemRecords &records, const ItemTotals &totals)
    : ws_(ws), records_(records), totals_(totals)
{
    headers_.resize(PriceCol::Count);
    widths_.assign(PriceCol::Count, 0);
    aligns_.assign(PriceCol::Count, Qt::AlignLeft | Qt::AlignVCenter);
}

int ItemGrid::rows() const { return records_.rows(); }

int ItemGrid::cols() const { return PriceCol::Count; }

QString ItemGrid::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        return QString();
    if (const QString *typed = editorTextAt(row, col))
        return *typed;
    if (row == 0)
        return headers_.at(col);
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
    if (const std::optional<double> *figure = records_.figures(row).field(col))
        return *figure ? formatMoney(**figure) : QString();
    return engine::ShownInput(in, col).value_or(QString());
}

int ItemGrid::colWidth(int col) const
{
    return col >= 0 && col < cols() ? widths_[size_t(col)] : -1;
}

void ItemGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col < cols())
        widths_[size_t(col)] = width;
}

Qt::Alignment ItemGrid::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? aligns_[size_t(col)] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ItemGrid::setColAlignment(int col, Qt::Alignment a)
{
    if (col >= 0 && col < cols())
        aligns_[size_t(col)] = a;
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
    const quint64 before = ws_.inputVersion();
    try {
        CommitPriceCellEdit(ws_, index.row(), index.column(), value.toString());
    } catch (const QvError &) {
        return false;  // a value the row's domain refuses: the record stays as it was
    }
    return ws_.inputVersion() != before;
}

void ItemGrid::setHeaders(const QStringList &captions)
{
    for (int c = 0; c < cols() && c < captions.size(); ++c)
        headers_[c] = captions.at(c);
    emit dataChanged(index(0, 0), index(0, cols() - 1));
}

void ItemGrid::setDiscountHeader(const QString &text)
{
    headers_[PriceCol::Discount] = text;
    emit dataChanged(index(0, PriceCol::Discount), index(0, PriceCol::Discount));
}

QString ItemGrid::discountHeader() const
{
    return headers_.at(PriceCol::Discount);
}

void ItemGrid::rowsChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, rows() - 1);
    if (first > last)
        return;
    if (batches_ > 0) {
        if (changedTop_ > changedBottom_) {
            changedTop_ = first;
            changedBottom_ = last;
        } else {
            changedTop_ = std::min(changedTop_, first);
            changedBottom_ = std::max(changedBottom_, last);
        }
        return;
    }
    emit dataChanged(index(first, 0), index(last, cols() - 1));
}

void ItemGrid::closeBatch()
{
    if (--batches_ > 0 || changedTop_ > changedBottom_)
        return;
    const int top = changedTop_, bottom = changedBottom_;
    changedTop_ = 0;
    changedBottom_ = -1;
    rowsChanged(top, bottom);
}

void ItemGrid::endAdd()
{
    forgetEditorText();
    endInsertRows();
    // The rows after the new ones have other numbers and shades, and the totals row another sum.
    rowsChanged(1, rows() - 1);
}

void ItemGrid::endDrop()
{
    forgetEditorText();
    endRemoveRows();
    rowsChanged(1, rows() - 1);
}

void ItemGrid::endAnew()
{
    forgetEditorText();
    endResetModel();
}

}  // namespace qv::job
