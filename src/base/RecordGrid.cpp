/*
 * Stores captions, widths and alignments by column and turns the owner's row changes into Qt model
 * signals. Inside a batch, rowsChanged only widens one pending range, which closeBatch sends once
 * the last nested batch ends. Each begin notice needs its matching end, which drops the editor's
 * text before the views are told.
 */
#include "base/RecordGrid.h"
#include <algorithm>

namespace qv {

RecordGrid::RecordGrid(int cols) : cols_(cols)
{
    headers_.resize(cols);
    widths_.assign(size_t(cols), 0);
    aligns_.assign(size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
}

int RecordGrid::colWidth(int col) const
{
    // -1 means no such column; 0 is the starting width.
    return col >= 0 && col < cols() ? widths_[size_t(col)] : -1;
}

void RecordGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col < cols())
        widths_[size_t(col)] = width;
}

Qt::Alignment RecordGrid::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? aligns_[size_t(col)] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void RecordGrid::setColAlignment(int col, Qt::Alignment a)
{
    if (col >= 0 && col < cols())
        aligns_[size_t(col)] = a;
}

void RecordGrid::layout(const std::vector<GridColumn> &columns)
{
    // Surplus entries are ignored, and columns without one keep their look.
    for (int c = 0; c < cols() && c < int(columns.size()); ++c) {
        headers_[c] = columns[size_t(c)].header;
        widths_[size_t(c)] = columns[size_t(c)].width;
        aligns_[size_t(c)] = columns[size_t(c)].align;
    }
    if (rows() > 0)
        emit dataChanged(index(0, 0), index(0, cols() - 1));
}

QString RecordGrid::header(int col) const
{
    return col >= 0 && col < cols() ? headers_.at(col) : QString();
}

void RecordGrid::setHeader(int col, const QString &text)
{
    if (col < 0 || col >= cols())
        return;
    headers_[col] = text;
    if (rows() > 0)
        emit dataChanged(index(0, col), index(0, col));
}

void RecordGrid::setHeaders(const QStringList &captions)
{
    for (int c = 0; c < cols() && c < captions.size(); ++c)
        headers_[c] = captions.at(c);
    if (rows() > 0)
        emit dataChanged(index(0, 0), index(0, cols() - 1));
}

void RecordGrid::rowsChanged(int first, int last)
{
    // With 5 rows, 3 .. 9 becomes 3 .. 4.
    first = std::max(first, 0);
    last = std::min(last, rows() - 1);
    if (first > last)
        return;
    if (batches_ > 0) {
        // Top above bottom means nothing is pending. Ranges 2 .. 3 and 7 .. 8 join as 2 .. 8, the
        // rows between included.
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

void RecordGrid::closeBatch()
{
    if (--batches_ > 0 || changedTop_ > changedBottom_)
        return;
    // Cleared before the notice, so the next batch starts empty. batches_ is 0 by now, so
    // rowsChanged emits, clamping to the rows that remain.
    const int top = changedTop_, bottom = changedBottom_;
    changedTop_ = 0;
    changedBottom_ = -1;
    rowsChanged(top, bottom);
}

void RecordGrid::endAdd()
{
    forgetEditorText();
    endInsertRows();
    // The rows after the new ones have other numbers and shades, and a totals row another sum.
    rowsChanged(1, rows() - 1);
}

void RecordGrid::endDrop()
{
    forgetEditorText();
    endRemoveRows();
    // Dropping the last record gives 1 .. 0, which rowsChanged ignores.
    rowsChanged(1, rows() - 1);
}

void RecordGrid::endAnew()
{
    forgetEditorText();
    endResetModel();
}

}  // namespace qv
