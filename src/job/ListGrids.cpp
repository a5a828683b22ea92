/*
 * Serves the material lists and the cutting list to a view as one grid model, working out each
 * cell when asked. Grid row 0 comes from head_, and row r from 1 up reads record r - 1 of the
 * attached vector. rows() depends on shown_, the kind and the vector's current size, and the text,
 * colour and change signals all take their bounds from it. Attach the records before
 * showRecords(), and call it again when their number changes.
 */
#include "job/ListGrids.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "engine/CuttingList.h"

namespace qv::job {

namespace {

// Cut would fall through to Glass here, but text() answers cutting pieces before it asks for a
// material list.
engine::MaterialList materialList(ListGrid::Kind k)
{
    return k == ListGrid::Kind::Aluminium ? engine::MaterialList::Aluminium
           : k == ListGrid::Kind::Parts   ? engine::MaterialList::Parts
                                          : engine::MaterialList::Glass;
}

int columnsOf(ListGrid::Kind k)
{
    switch (k) {
    case ListGrid::Kind::Aluminium: return engine::SupplyCol::Count;
    case ListGrid::Kind::Parts: return engine::PartsCol::Count;
    case ListGrid::Kind::Glass: return engine::GlassCol::Count;
    case ListGrid::Kind::Cut: return engine::CutCol::Columns;
    }
    return 0;
}

}  // namespace

ListGrid::ListGrid(Kind kind, QObject *parent) : GridLook(parent), kind_(kind), head_(1, columnsOf(kind))
{
}

// Counts 0 until a vector is attached, so the null pointers are never followed.
int ListGrid::records() const
{
    if (kind_ == Kind::Cut)
        return pieces_ ? int(pieces_->size()) : 0;
    return lines_ ? int(lines_->size()) : 0;
}

int ListGrid::rows() const
{
    // Before a run: the header and one blank row. A material list ends with its totals row; the
    // cutting list keeps one blank row when it has no piece.
    if (!shown_)
        return 2;
    // Three pieces give 4 rows and three material lines give 5; an empty material list gives 2,
    // its totals row directly under the header.
    return kind_ == Kind::Cut ? std::max(records(), 1) + 1 : records() + 2;
}

int ListGrid::figureColumn() const
{
    return kind_ == Kind::Cut ? int(engine::CutCol::Qty) : engine::SupplyAmountColumn(*this);
}

void ListGrid::showRecords(const QString &totalsLabel)
{
    beginResetModel();
    shown_ = true;
    totalsLabel_ = totalsLabel;
    endResetModel();
}

void ListGrid::showBlank()
{
    beginResetModel();
    shown_ = false;
    endResetModel();
}

void ListGrid::recordsChanged(int fromRow, int toRow)
{
    const int last = rows() - 1;
    fromRow = std::max(fromRow, 1);
    toRow = std::min(toRow, last);
    if (fromRow <= toRow)
        emit dataChanged(index(fromRow, 0), index(toRow, cols() - 1));
    // The totals depend on the lines, so that row is announced too unless the range reached it:
    // with three lines, a change to row 2 signals rows 2 and 4.
    if (kind_ != Kind::Cut && toRow < last)
        emit dataChanged(index(last, 0), index(last, cols() - 1));
}

void ListGrid::setTotalsLabel(const QString &label)
{
    if (label == totalsLabel_)
        return;
    totalsLabel_ = label;
    if (shown_ && kind_ != Kind::Cut)
        emit dataChanged(index(rows() - 1, 2), index(rows() - 1, 2));
}

void ListGrid::setWaiting(bool waiting)
{
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    emit dataChanged(index(1, 0), index(rows() - 1, cols() - 1), {Qt::ForegroundRole});
}

QString ListGrid::totalText(int col) const
{
    if (col == 2)
        return totalsLabel_;
    if (col == figureColumn())
        return engine::TickedTotalText(lines_ ? *lines_ : std::vector<engine::MaterialLine>());
    return QString();
}

QString ListGrid::text(int row, int col) const
{
    if (col < 0 || col >= cols() || row < 0 || row >= rows())
        return QString();
    if (row == 0)
        return head_.text(0, col);
    // Asked before shown_, so an editor's text appears even on the blank row before a run.
    if (const QString *typed = editorTextAt(row, col))
        return *typed;
    if (!shown_)
        return QString();
    if (totalsRow(row))
        return totalText(col);
    // Catches the blank row of an empty cutting list, which has no record to index.
    if (row > records())
        return QString();
    if (kind_ == Kind::Cut)
        return engine::CutPieceText((*pieces_)[size_t(row - 1)], col);
    const engine::MaterialLine &line = (*lines_)[size_t(row - 1)];
    if (col == 0)
        return QString(QChar(line.ticked ? TickChecked : TickEmpty));
    if (col == 1)
        return QString::number(row);
    return engine::MaterialLineText(line, materialList(kind_), col);
}

QColor ListGrid::rowColor(int row) const
{
    if (!shown_ || row < 1 || row >= rows())
        return QColor();
    return row % 2 == 1 ? gridlook::Shade : QColor(Qt::white);
}

QColor ListGrid::cellColor(int row, int col) const
{
    return totalsRow(row) && col >= 0 && col < cols() ? gridlook::TotalsBack : QColor();
}

QColor ListGrid::cellTextColor(int row, int col) const
{
    if (col < 0 || col >= cols())
        return QColor();
    if (totalsRow(row))
        return QColor(Qt::white);
    // Last row that may turn red: the totals row is left out, and a material list before a run
    // gives 0, so nothing does.
    const int last = kind_ == Kind::Cut ? rows() - 1 : rows() - 2;
    if (waiting_ && row >= 1 && row <= last && (col == 1 || col == figureColumn()))
        return gridlook::WaitingRed;
    return QColor();
}

}  // namespace qv::job
