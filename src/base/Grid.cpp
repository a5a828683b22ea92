#include "base/Grid.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "base/StatementText.h"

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
    // A window filling thousands of cells asks for each: without edits, no key is built.
    if (index_.isEmpty())
        return nullptr;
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
    return RowUpdates(table, keyColumn, entries_);
}

namespace {

// How a column's values travel in the document: the declared type of its json_table column.
enum class CellKind { Integer, Number, Text, Bytes };

CellKind kindOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Bool:
        return CellKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::ULongLong:
        return CellKind::Number;
    case QMetaType::QByteArray:
        return CellKind::Bytes;
    default:
        return CellKind::Text;
    }
}

// The wider of two kinds: a column of whole numbers and fractions travels as numbers, a column
// with any text as text, and one with any bytes as bytes (a text is then its UTF-8).
CellKind wider(CellKind a, CellKind b)
{
    return std::max(a, b);
}

}  // namespace

void AppendJsonText(QString &out, QStringView text)
{
    out += QLatin1Char('"');
    // Keys and names rarely hold a character to escape: such a text goes in whole.
    if (std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x20 || ch == u'"' || ch == u'\\'; })) {
        out += text;
        out += QLatin1Char('"');
        return;
    }
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'"' || u == u'\\') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u < 0x20) {
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    out += QLatin1Char('"');
}

namespace {

// A cell's value in the document, appended to `out`, as its column's kind travels. The document is
// written straight as text: a save of many thousand records spends its time on the server, not in
// building objects to serialise.
void appendJsonCell(QString &out, const QVariant &v, CellKind kind, const QString &column)
{
    if (v.isNull() && v.typeId() != QMetaType::QString) {
        out += QLatin1String("null");
        return;
    }
    switch (kind) {
    case CellKind::Integer:
        out += QString::number(v.toLongLong());
        return;
    case CellKind::Number: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            throw QvError(err::InvalidValue, QStringLiteral("%1: no number").arg(column));
        // The shortest text that reads back as the same number (a JSON number either way), written
        // without the locale's machinery: a save of 10,000 figures writes one per cell.
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, d);
        out += QLatin1StringView(text, written.ptr);
        return;
    }
    case CellKind::Bytes:
        AppendJsonText(out, QString::fromLatin1(
            (v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8()).toBase64()));
        return;
    case CellKind::Text:
        break;
    }
    // An empty cell is stored as the empty text, not NULL; dates as the server reads them.
    switch (v.typeId()) {
    case QMetaType::QDate:
        AppendJsonText(out, v.toDate().toString(Qt::ISODate));
        return;
    case QMetaType::QDateTime:
        AppendJsonText(out, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        return;
    case QMetaType::QTime:
        AppendJsonText(out, v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
        return;
    case QMetaType::QString:
        AppendJsonText(out, *static_cast<const QString *>(v.constData()));
        return;
    default:
        AppendJsonText(out, v.toString());
    }
}

// The width of a value as it travels in the document as text: a text's length, bytes' in base64,
// and at most 32 for anything else (a number or a moment written out).
qsizetype travelWidth(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->size();
    case QMetaType::QByteArray:
        return (static_cast<const QByteArray *>(v.constData())->size() + 2) / 3 * 4;
    default:
        return 32;
    }
}

// A text column of the document longer than this is declared longtext.
constexpr qsizetype MaxDeclaredText = 2000;

// A statement's document at most this long: well inside the server's packet limit (16 MB by default).
constexpr qsizetype MaxDocumentBytes = 4 * 1024 * 1024;

// The cells of a RowUpdates by record: the records in order of their first edit, each with its
// edited cells (the last of a cell wins), so that a record is written once whatever number of its
// cells changed. Kept as places in the cells, a record's cells chained from its first: a save of
// 10,000 records allocates nothing per record.
struct RecordCells {
    std::vector<QString> columns;   // checked names
    std::vector<CellKind> kinds;
    std::vector<qsizetype> widths;  // the longest text of each column as it travels, in UTF-16 units
    std::vector<size_t> keys;       // the place of each record's first cell
    std::vector<int> columnOf;      // by the cell's place
    std::vector<size_t> valueOf;    // the place of the cell whose value is written
    std::vector<size_t> nextOf;     // the record's next cell (0: none, the first is never next)
};

RecordCells recordCellsOf(const std::vector<ChangeList::Entry> &cells)
{
    RecordCells out;
    std::vector<QString> &columns = out.columns;
    QHash<QString, int> columnAt;
    std::vector<CellKind> &kinds = out.kinds;
    std::vector<qsizetype> &widths = out.widths;
    std::vector<size_t> &keys = out.keys;
    std::vector<int> &columnOf = out.columnOf;
    std::vector<size_t> &valueOf = out.valueOf;
    std::vector<size_t> &nextOf = out.nextOf;
    columnOf.resize(cells.size());
    valueOf.resize(cells.size());
    nextOf.assign(cells.size(), 0);
    std::vector<size_t> lastOf;  // by the record's place in keys
    QHash<QString, qsizetype> keyAt;  // key -> its place in keys, plus one
    keyAt.reserve(qsizetype(cells.size()));
    const QString *lastColumn = nullptr;
    int column = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        const ChangeList::Entry &e = cells[i];
        // A bulk save edits one column of every record: its name is looked up once.
        if (!lastColumn || e.column != *lastColumn) {
            auto c = columnAt.constFind(e.column);
            if (c == columnAt.cend()) {
                c = columnAt.insert(e.column, int(columns.size()));
                columns.push_back(Db::checkedIdentifier(e.column));
                kinds.push_back(CellKind::Integer);
                widths.push_back(1);
            }
            column = *c;
            lastColumn = &e.column;
        }
        const size_t c = size_t(column);
        if (!e.value.isNull() || e.value.typeId() == QMetaType::QString)
            kinds[c] = wider(kinds[c], kindOf(e.value));
        widths[c] = std::max(widths[c], travelWidth(e.value));
        columnOf[i] = column;
        valueOf[i] = i;
        qsizetype &at = keyAt[e.key];
        if (!at) {
            at = qsizetype(keys.size()) + 1;
            keys.push_back(i);
            lastOf.push_back(i);
            continue;
        }
        size_t same = keys[size_t(at - 1)];
        while (columnOf[same] != column && nextOf[same])
            same = nextOf[same];
        if (columnOf[same] == column) {
            valueOf[same] = i;
        } else {
            nextOf[lastOf[size_t(at - 1)]] = i;
            lastOf[size_t(at - 1)] = i;
        }
    }
    return out;
}

}  // namespace

std::vector<ChangeList::Batch> RowUpdates(const QString &table, const QString &keyColumn,
                                          const std::vector<ChangeList::Entry> &cells)
{
    // Every name is checked before anything is written.
    const QString t = Db::checkedIdentifier(table);
    const QString key = Db::checkedIdentifier(keyColumn);
    RecordCells records = recordCellsOf(cells);
    const std::vector<QString> &columns = records.columns;
    const std::vector<CellKind> &kinds = records.kinds;
    const std::vector<qsizetype> &widths = records.widths;
    const std::vector<size_t> &keys = records.keys;
    const std::vector<int> &columnOf = records.columnOf;
    const std::vector<size_t> &valueOf = records.valueOf;
    const std::vector<size_t> &nextOf = records.nextOf;
    if (keys.empty())
        return {};
    // The records travel as one JSON document, bound as one value, that the server reads as a table
    // joined on the key: one statement for any number of records (more only past the size above),
    // each record found by its key's index. A column a record does not edit keeps its value.
    // The server writes the joined rows to a table of its own before it updates them, which a
    // longtext column sends to disk: a text column is declared as long as its longest value here,
    // longtext only past a length no catalogue text reaches.
    const auto declared = [](CellKind kind, qsizetype width) {
        switch (kind) {
        case CellKind::Integer:
            return QStringLiteral("bigint");
        case CellKind::Number:
            return QStringLiteral("double");
        default:
            return width <= MaxDeclaredText ? QStringLiteral("varchar(%1)").arg(width) : QStringLiteral("longtext");
        }
    };
    // The document is read first and each of its records finds its row by the key's index, whatever
    // the server believes of the table's size: with statistics left stale by a crash after an import
    // the server chose to read the document again for every row of the table (10,000 rows: minutes,
    // holding every row's lock).
    QString sql = QStringLiteral("update json_table(?,'$[*]' columns(k varchar(255) path '$.k'");
    QString set;
    for (size_t c = 0; c < columns.size(); ++c) {
        // A text in a column of bytes travels as the base64 of its UTF-8: up to four times as long.
        const qsizetype width = kinds[c] == CellKind::Bytes ? widths[c] * 4 : widths[c];
        sql += QStringLiteral(",c%1 %2 path '$.c%1',e%1 int exists path '$.c%1'").arg(c).arg(declared(kinds[c], width));
        const QString value = kinds[c] == CellKind::Bytes ? QStringLiteral("from_base64(v.c%1)").arg(c) : QStringLiteral("v.c%1").arg(c);
        set += QStringLiteral("%1%2.%3=if(v.e%4,%5,%2.%3)").arg(c ? QStringLiteral(",") : QString(), t, columns[c]).arg(c).arg(value);
    }
    // Inside a claim's VersionMoves, the records of a versioned table are moved on by this write
    // itself, not by a second write of each.
    QVariantList stamp;
    VersionMoves *moves = VersionMoves::current();
    const VersionedRecord *versioned = nullptr;
    if (moves)
        for (const VersionedRecord &r : VersionedRecords())
            if (r.table == table && r.keyColumn == keyColumn)
                versioned = &r;
    // With every record's claimed version, the write is the claim: a record is set only at the
    // version claimed, and the rows it matched tell the save whether every claim held.
    const ReadVersions *claimed = versioned ? moves->claimedOf(*versioned) : nullptr;
    const auto keyOf = [&cells](size_t first) -> const QString & { return cells[first].key; };
    if (claimed && !std::all_of(keys.cbegin(), keys.cend(), [&](size_t first) { return claimed->has(keyOf(first)); }))
        claimed = nullptr;
    QString on = QStringLiteral("%1.%2=v.k").arg(t, key);
    if (versioned) {
        const QString version = Db::checkedIdentifier(versioned->versionColumn());
        set += QStringLiteral(",%1.%2=%1.%2+1,%1.%3=?,%1.%4=now()")
                   .arg(t, version, Db::checkedIdentifier(versioned->savedByColumn()),
                        Db::checkedIdentifier(versioned->savedAtColumn()));
        stamp << moves->login();
        QStringList moved;
        moved.reserve(qsizetype(keys.size()));
        for (const size_t first : keys)
            moved << keyOf(first);
        moves->moves(*versioned, moved);
        if (claimed) {
            sql += QStringLiteral(",qv_claimed bigint path '$.v'");
            on += QStringLiteral(" and %1.%2=v.qv_claimed").arg(t, version);
        }
    }
    sql += QStringLiteral(")) v straight_join %1 on %2 set ").arg(t, on) + set;
    if (claimed)
        moves->compares(sql);
    std::vector<ChangeList::Batch> out;
    QString rows;
    int rowCells = 0;
    std::vector<QString> cellNames;  // ,"cN": of each column
    for (size_t c = 0; c < columns.size(); ++c)
        cellNames.push_back(QStringLiteral(",\"c%1\":").arg(c));
    const auto flush = [&] {
        rows += QLatin1Char(']');
        out.push_back(ChangeList::Batch{sql, QVariantList{rows} + stamp, rowCells});
        rows.clear();
        rowCells = 0;
    };
    for (const size_t first : keys) {
        // A record past the limit starts the next statement's document (a record is never split).
        if (!rows.isEmpty() && rows.size() * 3 > MaxDocumentBytes)
            flush();
        const QString &k = keyOf(first);
        rows += rows.isEmpty() ? QLatin1String("[{\"k\":") : QLatin1String(",{\"k\":");
        AppendJsonText(rows, k);
        if (claimed) {
            char version[24];
            const auto written = std::to_chars(version, version + sizeof version, claimed->of(k));
            rows += QLatin1String(",\"v\":");
            rows += QLatin1StringView(version, written.ptr);
        }
        for (size_t cell = first;; cell = nextOf[cell]) {
            const size_t column = size_t(columnOf[cell]);
            rows += cellNames[column];
            appendJsonCell(rows, cells[valueOf[cell]].value, kinds[column], columns[column]);
            ++rowCells;
            if (!nextOf[cell])
                break;
        }
        rows += QLatin1Char('}');
    }
    flush();
    return out;
}

int ChangeList::apply(const QString &dbName, const QString &table, const QString &keyColumn) const
{
    const std::vector<Batch> statements = batches(table, keyColumn);
    int run = 0;
    if (!statements.empty()) {
        RunRepeatable(dbName, [&] {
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
