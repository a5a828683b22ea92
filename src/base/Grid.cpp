#include "base/Grid.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"

namespace qv {

namespace {

void requireRow(const GridModel &grid, int row)
{
    if (row < 0 || row >= grid.rows())
        throw QvError(err::Subscript, QStringLiteral("grid row %1 of %2").arg(row).arg(grid.rows()));
}

// Every cell of the row shows the colour: cells coloured on their own give up their colour, and
// the row colour (one change for the whole row) shows through.
void colourRow(GridModel &grid, int row, const QColor &c)
{
    for (int col = 0; col < grid.cols(); ++col)
        if (grid.cellColor(row, col).isValid())
            grid.setCellColor(row, col, QColor());
    grid.setRowColor(row, c);
}

QColor rgb(int red, int green, int blue) { return QColor(red & 0xFF, green & 0xFF, blue & 0xFF); }

}  // namespace

void LayoutGrid(GridModel &grid, const std::vector<GridColumn> &columns)
{
    grid.setCols(int(columns.size()));
    if (grid.rows() < 1)
        grid.setRows(1);
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.setText(0, c, columns[size_t(c)].header);
        grid.setColWidth(c, columns[size_t(c)].width);
        grid.setColAlignment(c, columns[size_t(c)].align);
    }
}

void ShadeGridRows(GridModel &grid, int red, int green, int blue)
{
    const QColor tint = rgb(red, green, blue);
    GridModel::Batch batch(grid);  // one repaint for the whole grid
    for (int row = 1; row < grid.rows(); ++row)
        colourRow(grid, row, row % 2 == 1 ? tint : QColor(Qt::white));
}

void ShadeGridRow(GridModel &grid, int row, int red, int green, int blue)
{
    requireRow(grid, row);
    colourRow(grid, row, row % 2 == 1 ? rgb(red, green, blue) : QColor(Qt::white));
}

void PaintGridRow(GridModel &grid, int row, int red, int green, int blue)
{
    requireRow(grid, row);
    colourRow(grid, row, rgb(red, green, blue));
}

GridCell MoveGridCellByKey(const GridLook &grid, GridCell c, int keyCode, int firstCol, int lastCol, int shift)
{
    const int cols = grid.cols();
    const int rows = grid.rows();
    // A move to the next row that would pass the last row keeps the row (the column has moved).
    auto nextRow = [&](int row) { return row + 1 <= rows - 1 ? row + 1 : row; };
    if (keyCode == gridkey::Tab && shift) {
        // Back over the cells Tab walks forward, passing hidden columns; from firstCol to the
        // last shown column of the row above, and no further than the first cell.
        GridCell back = c;
        for (int step = 0; step < cols; ++step) {
            if (back.col > firstCol)
                --back.col;
            else if (back.row > 1) {
                back.col = cols - 1;
                --back.row;
            } else
                return c;
            if (grid.colWidth(back.col) != 0)
                return back;
        }
        return c;
    }
    if (keyCode == gridkey::Tab)
        keyCode = gridkey::Enter;
    switch (keyCode) {
    case gridkey::Right:
        if (c.col < cols - 1)
            ++c.col;
        else if (c.col == lastCol) {
            c.col = firstCol;
            c.row = nextRow(c.row);
        }
        break;
    case gridkey::Left:
        if (firstCol < c.col)
            --c.col;
        else if (c.col == firstCol && c.row > 1) {
            c.col = lastCol;
            --c.row;
        }
        break;
    case gridkey::Up:
        if (c.row > 1)
            --c.row;
        break;
    case gridkey::Down:
        if (c.row < rows - 1)
            ++c.row;
        break;
    case gridkey::Enter:
        if (c.col < cols - 1)
            ++c.col;
        else if (cols == c.col + 1 && c.row < rows - 1) {
            c.col = firstCol;
            ++c.row;
        }
        break;
    default:
        break;
    }
    return c;
}

void ToggleGridCheckMark(GridModel &grid, int row)
{
    requireRow(grid, row);
    const QString now = grid.text(row, 0);
    grid.setText(row, 0, now == QString(QChar(TickEmpty)) ? QString(QChar(TickChecked)) : QString(QChar(TickEmpty)));
}

bool IsGridRowTicked(const GridLook &grid, int row)
{
    return grid.text(row, 0) == QString(QChar(TickChecked));
}

QString ChangeList::indexKey(const QString &key, const QString &column)
{
    return key + QChar(0x1f) + column;
}

double ChangeList::Entry::number() const
{
    bool ok = false;
    const double v = value.typeId() == QMetaType::QString ? 0 : value.toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw QvError(err::InvalidValue, column);
    return v;
}

void ChangeList::record(const QString &key, const QString &column, const QVariant &value)
{
    // Found through the index: a grid of thousands of edited cells records each in constant time.
    const auto at = index_.constFind(indexKey(key, column));
    if (at != index_.cend()) {
        entries_[size_t(*at)].value = value;
        return;
    }
    index_.insert(indexKey(key, column), int(entries_.size()));
    entries_.push_back({key, column, value});
}

bool ChangeList::recordIfChanged(const QString &key, const QString &column, const QString &before, const QString &after)
{
    if (before == after)
        return false;
    record(key, column, after);
    return true;
}

const ChangeList::Entry *ChangeList::find(const QString &key, const QString &column) const
{
    const auto at = index_.constFind(indexKey(key, column));
    return at == index_.cend() ? nullptr : &entries_[size_t(*at)];
}

QString ChangeList::updateStatement(const QString &table, const QString &column, const QString &keyColumn)
{
    return QStringLiteral("update %1 set %2=? where %3=?")
        .arg(Db::checkedIdentifier(table), Db::checkedIdentifier(column), Db::checkedIdentifier(keyColumn));
}

int ChangeList::save(const QString &dbName, const QString &table, const QString &keyColumn)
{
    const int run = apply(dbName, table, keyColumn);
    clear();
    return run;
}

std::vector<ChangeList::Batch> ChangeList::batches(const QString &table, const QString &keyColumn) const
{
    // Every name is checked before anything is written.
    for (const Entry &e : entries_)
        updateStatement(table, e.column, keyColumn);
    constexpr size_t Chunk = 500;
    const QString t = Db::checkedIdentifier(table);
    const QString key = Db::checkedIdentifier(keyColumn);
    // The records in order of their first edit, each with its edited cells: a record is written
    // once whatever number of its cells changed.
    std::vector<QString> keys;
    QHash<QString, std::vector<const Entry *>> byKey;
    for (const Entry &e : entries_) {
        auto &list = byKey[e.key];
        if (list.empty())
            keys.push_back(e.key);
        list.push_back(&e);
    }
    std::vector<Batch> out;
    for (size_t from = 0; from < keys.size(); from += Chunk) {
        const size_t to = std::min(keys.size(), from + Chunk);
        // The columns edited in these records, in order of appearance, with their cells.
        std::vector<QString> columns;
        QHash<QString, std::vector<const Entry *>> byColumn;
        for (size_t i = from; i < to; ++i)
            for (const Entry *e : byKey[keys[i]]) {
                auto &list = byColumn[e->column];
                if (list.empty())
                    columns.push_back(e->column);
                list.push_back(e);
            }
        Batch b;
        b.sql = QStringLiteral("update ") + t + QStringLiteral(" set ");
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString column = Db::checkedIdentifier(columns[c]);
            if (c)
                b.sql += QLatin1Char(',');
            b.sql += column + QStringLiteral("=case ") + key;
            for (const Entry *e : byColumn[columns[c]]) {
                // An empty cell is stored as the empty text, not NULL.
                QVariant v = e->value;
                if (v.typeId() == QMetaType::QString && v.toString().isNull())
                    v = QString(u""_qs);
                b.sql += QStringLiteral(" when ? then ?");
                b.binds << e->key << v;
                ++b.cells;
            }
            // A record of the batch whose cell of this column was not edited keeps its value.
            b.sql += QStringLiteral(" else ") + column + QStringLiteral(" end");
        }
        b.sql += QStringLiteral(" where ") + key + QStringLiteral(" in (");
        for (size_t i = from; i < to; ++i) {
            b.sql += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            b.binds << keys[i];
        }
        b.sql += QLatin1Char(')');
        out.push_back(std::move(b));
    }
    return out;
}

int ChangeList::apply(const QString &dbName, const QString &table, const QString &keyColumn) const
{
    const std::vector<Batch> statements = batches(table, keyColumn);
    int run = 0;
    if (!statements.empty()) {
        RunTransaction(dbName, [&] {
            run = 0;
        for (const Batch &b : statements) {
            Db::execute(dbName, b.sql, b.binds);
            run += b.cells;
        }
        });
    }
    return run;
}

namespace {
[[noreturn]] void notACellNumber(const GridModel &grid, int row, int col)
{
    throw QvError(err::TypeMismatch, QStringLiteral("row %1 column %2 is no number: \"%3\"")
                                         .arg(row).arg(col).arg(grid.text(row, col).left(40)));
}
}  // namespace

double RequiredCellNumber(const GridModel &grid, int row, int col)
{
    const std::optional<double> v = parseRequiredNumber(grid.text(row, col));
    if (!v) notACellNumber(grid, row, col);
    return *v;
}

double OptionalCellNumber(const GridModel &grid, int row, int col)
{
    const std::optional<double> v = parseOptionalNumber(grid.text(row, col));
    if (!v) notACellNumber(grid, row, col);
    return *v;
}

}  // namespace qv
