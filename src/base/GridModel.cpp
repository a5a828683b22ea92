/*
 * Stores a grid as one list of texts per row, with parallel vectors for row, cell and text colours
 * that must always have as many entries as there are rows. Writes go through changed(), which
 * either emits dataChanged at once or, while a Batch is open, widens one pending rectangle.
 * Inserting or removing a row notifies immediately and then lets rowsMoved adjust that rectangle.
 * closeBatch, run by the Batch destructor, sends what is pending when the outermost batch ends.
 */
#include "base/GridModel.h"

#include <limits>

namespace qv {

GridModel::GridModel(int rows, int cols, QObject *parent) : GridLook(parent) {
    // Columns first: setRows makes each new row cols_ texts wide, so the rows are built at full
    // width at once.
    setCols(cols);
    setRows(rows);
}

void GridModel::setRows(int rows) {
    rows = std::max(rows, 0);
    const int old = int(cells_.size());
    if (rows == old) return;
    if (rows > old) {
        beginInsertRows({}, old, rows - 1);
        // Each row its own list of empty texts (one allocation per row).
        for (int r = old; r < rows; ++r) cells_.emplace_back(qsizetype(cols_));
        // The new rows get invalid colours and empty cell colour lists, which read as the default
        // look.
        rowColors_.resize(size_t(rows));
        cellColors_.resize(size_t(rows));
        cellTextColors_.resize(size_t(rows));
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, old - 1);
        cells_.resize(size_t(rows));
        rowColors_.resize(size_t(rows));
        cellColors_.resize(size_t(rows));
        cellTextColors_.resize(size_t(rows));
        endRemoveRows();
    }
}

void GridModel::setCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == cols_) return;
    beginResetModel();
    // Each row resized at once: a column added to a list of thousands of rows is one allocation a
    // row, not one a cell.
    for (auto &row : cells_) row.resize(cols);
    // Colour lists are only cut, never grown: a row may hold fewer entries than cols_, and the
    // getters answer an invalid colour past its end. Cutting keeps an old colour from reappearing
    // if the columns are added back later.
    for (auto &row : cellColors_)
        if (int(row.size()) > cols) row.resize(size_t(cols));
    for (auto &row : cellTextColors_)
        if (int(row.size()) > cols) row.resize(size_t(cols));
    cols_ = cols;
    // Added columns start at width -1, meaning none was set, since 0 would hide them.
    widths_.resize(size_t(cols), -1);
    aligns_.resize(size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
    endResetModel();
}

void GridModel::clear() {
    for (auto &row : cells_)
        for (auto &cell : row) cell.clear();
    // An empty grid has no valid corner index to report. The notice names no roles, which Qt takes
    // as all of them.
    if (!cells_.empty() && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows() - 1, cols_ - 1));
}

QString GridModel::text(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_) return {};
    return cells_[size_t(row)][col];
}

void GridModel::setText(int row, int col, const QString &text) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_) return;
    QString &cell = cells_[size_t(row)][col];
    // Writing the same text again notifies nobody, so repeated fills cost no repaint.
    if (cell == text) return;
    cell = text;
    changed(row, col, row, col, TextRoles);
}

void GridModel::changed(int top, int left, int bottom, int right, ChangedRoles roles) {
    if (batches_ > 0) {
        // Top above bottom means nothing is pending, so the first change sets the rectangle and
        // later ones widen it. Text at (2,1) and then a background at (5,3) give rows 2 to 5,
        // columns 1 to 3, and both roles.
        if (changedTop_ > changedBottom_) {
            changedTop_ = top, changedLeft_ = left, changedBottom_ = bottom, changedRight_ = right;
        } else {
            changedTop_ = std::min(changedTop_, top), changedLeft_ = std::min(changedLeft_, left);
            changedBottom_ = std::max(changedBottom_, bottom), changedRight_ = std::max(changedRight_, right);
        }
        changedRoles_ |= roles;
        return;
    }
    // Made once: runs write thousands of cells.
    static const QList<int> texts{Qt::DisplayRole, Qt::EditRole}, backgrounds{Qt::BackgroundRole},
        foregrounds{Qt::ForegroundRole};
    // Outside a batch each call carries a single role group, so one of the three ready lists fits;
    // combined roles occur only in closeBatch.
    emit dataChanged(index(top, left), index(bottom, right),
                     roles == TextRoles ? texts : roles == BackgroundRoles ? backgrounds : foregrounds);
}

// A row inserted or removed inside a batch moves the cells it changed below that row: the notice
// then runs from there to the grid's end.
void GridModel::rowsMoved(int row) {
    // With rows 2 to 5 pending, a row inserted at 4 pushes changed cells down, so the bottom
    // becomes the largest int and closeBatch cuts it to the last row. A row moved below the
    // rectangle leaves it alone.
    if (batches_ > 0 && changedTop_ <= changedBottom_ && row <= changedBottom_) {
        changedTop_ = std::min(changedTop_, row);
        changedBottom_ = std::numeric_limits<int>::max();
    }
}

void GridModel::closeBatch() {
    // An inner batch only lowers the count; the outermost one, reaching 0, sends the notice.
    if (--batches_ > 0 || changedTop_ > changedBottom_)
        return;
    const int top = changedTop_, left = changedLeft_;
    // The grid may have shrunk since the changes were noted, so the rectangle is cut to its
    // present size; if nothing of it is left, no notice goes out.
    const int bottom = std::min(changedBottom_, rows() - 1), right = std::min(changedRight_, cols_ - 1);
    const unsigned roles = changedRoles_;
    // Reset before the emit, so a slot that writes to the grid or opens a batch of its own starts
    // with nothing pending. Left and right need no reset, as the next first change overwrites
    // them.
    changedBottom_ = -1, changedTop_ = 0, changedRoles_ = 0;
    if (top > bottom || left > right)
        return;
    QList<int> list;
    if (roles & TextRoles)
        list << Qt::DisplayRole << Qt::EditRole;
    if (roles & BackgroundRoles)
        list << Qt::BackgroundRole;
    if (roles & ForegroundRoles)
        list << Qt::ForegroundRole;
    emit dataChanged(index(top, left), index(bottom, right), list);
}

QStringList GridModel::rowTexts(int row) const {
    if (row < 0 || row >= rows()) return {};
    return cells_[size_t(row)];
}

void GridModel::insertRowAt(int row) {
    // An out-of-range row is clamped, not refused: a negative one inserts at the top, one past the
    // end appends.
    row = std::clamp(row, 0, rows());
    beginInsertRows({}, row, row);
    QStringList empty;
    for (int c = 0; c < cols_; ++c) empty << QString();
    cells_.insert(cells_.begin() + row, empty);
    rowColors_.insert(rowColors_.begin() + row, QColor());
    cellColors_.insert(cellColors_.begin() + row, std::vector<QColor>());
    cellTextColors_.insert(cellTextColors_.begin() + row, std::vector<QColor>());
    endInsertRows();
    // Called once the row is in place, and it matters only while a batch holds changes at or below
    // this row.
    rowsMoved(row);
}

void GridModel::removeRowAt(int row) {
    if (row < 0 || row >= rows()) return;
    beginRemoveRows({}, row, row);
    cells_.erase(cells_.begin() + row);
    rowColors_.erase(rowColors_.begin() + row);
    cellColors_.erase(cellColors_.begin() + row);
    cellTextColors_.erase(cellTextColors_.begin() + row);
    endRemoveRows();
    rowsMoved(row);
}

void GridModel::setColWidth(int col, int width) {
    if (col >= 0 && col < cols_) widths_[size_t(col)] = width;
}
// -1 answers both for a column outside the grid and for one whose width was never set.
int GridModel::colWidth(int col) const { return col >= 0 && col < cols_ ? widths_[size_t(col)] : -1; }

void GridModel::setColAlignment(int col, Qt::Alignment a) {
    if (col >= 0 && col < cols_) aligns_[size_t(col)] = a;
}
Qt::Alignment GridModel::colAlignment(int col) const {
    return col >= 0 && col < cols_ ? aligns_[size_t(col)] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridModel::setRowColor(int row, const QColor &c) {
    if (row < 0 || row >= rows()) return;
    rowColors_[size_t(row)] = c;
    if (cols_ > 0) changed(row, 0, row, cols_ - 1, BackgroundRoles);
}
QColor GridModel::rowColor(int row) const { return row >= 0 && row < rows() ? rowColors_[size_t(row)] : QColor(); }

void GridModel::setCellColor(int row, int col, const QColor &c) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_) return;
    auto &cc = cellColors_[size_t(row)];
    // A row's colour list is filled out on its first coloured cell, so rows without cell colours
    // keep an empty one.
    if (int(cc.size()) < cols_) cc.resize(size_t(cols_));
    cc[size_t(col)] = c;
    changed(row, col, row, col, BackgroundRoles);
}
QColor GridModel::cellColor(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0) return {};
    const auto &cc = cellColors_[size_t(row)];
    return col < int(cc.size()) ? cc[size_t(col)] : QColor();
}


void GridModel::setCellTextColor(int row, int col, const QColor &c) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_) return;
    auto &tc = cellTextColors_[size_t(row)];
    if (int(tc.size()) < cols_) tc.resize(size_t(cols_));
    tc[size_t(col)] = c;
    changed(row, col, row, col, ForegroundRoles);
}
QColor GridModel::cellTextColor(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0) return {};
    const auto &tc = cellTextColors_[size_t(row)];
    return col < int(tc.size()) ? tc[size_t(col)] : QColor();
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setText(index.row(), index.column(), value.toString());
    // The text is read back because a slot on dataChanged may have replaced it during setText.
    return text(index.row(), index.column()) == value.toString();  // false when the owner refused it
}

}  // namespace qv
