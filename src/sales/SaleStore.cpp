#include "sales/SaleStore.h"

#include <algorithm>
#include <QRegularExpression>
#include <QSet>
#include <tuple>
#include <cmath>
#include <functional>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "base/Statements.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/GlassTables.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/WideColumns.h"
#include "sales/SaleBill.h"

namespace qv::sales {

namespace names = catalogue::names;

namespace {

using Source = StockSource;

// One line as the store needs it: the bill's record and what its stock takes, every name checked
// before the transaction begins.
struct Line {
    int row = 0;
    QString table, field, code, desc, vatFlag, group, spec;
    Fixed qty, price, discount, amount, vat;
    Source source = Source::Whole;
    Fixed rest;         // aluminium and parts: what is left after the cut
    QString restSize;   // glass: size of the rest of each sheet
    qint64 sheets = 0;  // glass: whole sheets cut
    QString stockColumn;  // s<spec> or pts<colour>
    qint64 offcut = 0;    // aluminium "C": the off-cut taken (its stock row, the line's group)
    Fixed groupValue;     // aluminium "M": the group of a new off-cut
    qint64 sheetRow = 0;  // glass: the stock row (the line's field)
};

// A key of a stock row the line names (its field or group): a number, else QvError(13).
Fixed keyNumber(const QString &text, int row)
{
    const auto v = parseRequiredNumber(text);
    if (!v) throw QvError(err::TypeMismatch, QStringLiteral("bill line %1: ").arg(row) + text);
    return Fixed::fromDouble(*v);
}

qint64 wholeOf(Fixed v) { return qint64(std::floor(v.toDouble())); }

// The bill's line as the clerk sees it: its row on the bill and its description.
QString lineName(const Line &l)
{
    return QStringLiteral("รายการที่ %1 %2").arg(l.row).arg(l.desc.trimmed());
}

// Another desk may have sold part of the stock since the line was picked: the message names the line,
// so the clerk knows which one to pick again.
[[noreturn]] void shortStock(const Line &l)
{
    throw NamedError(381, lineName(l) + QStringLiteral(" เหลือไม่พอตัด"), QString(),
                     QStringLiteral("line %1: the cut is longer than what is left").arg(l.row));
}

// The stock row the line was picked from is gone: most often sold whole at another desk, which the
// clerk is told first, with what to do.
[[noreturn]] void stockGone(const Line &l, const QString &detail)
{
    throw NamedError(err::RecordNotFound, lineName(l) + QStringLiteral(" ไม่มีในสต๊อกแล้ว (ขายหรือลบไปแล้ว) กรุณาเลือกรายการนี้ใหม่"),
                     QString(), QStringLiteral("line %1: ").arg(l.row) + detail);
}

Line readLine(const BillLine &b, int row)
{
    Line l;
    l.row = row;
    l.table = b.table;
    l.field = b.field;
    l.code = b.code;
    l.desc = b.desc;
    l.vatFlag = b.vatFlag;
    l.group = b.group;
    l.spec = b.spec;
    l.qty = b.qty;
    l.price = b.price;
    l.discount = b.discount;
    l.amount = b.amount;
    l.vat = b.vat;
    l.source = b.source;
    l.rest = b.rest;

    if (l.table == QLatin1String("aluinfo")) {
        if (!names::isItemSpec(l.spec)) throw QvError(err::NoCurrentRow, QStringLiteral("line %1: spec").arg(row));
        l.stockColumn = names::stockColumnForSpec(l.spec);
        if (l.source == Source::Remainder) l.offcut = wholeOf(keyNumber(l.group, row));
        if (l.source == Source::Cut) l.groupValue = keyNumber(l.group.isEmpty() ? QStringLiteral("0") : l.group, row);
    } else if (l.table == QLatin1String("partprice")) {
        const QString colour = l.spec.left(2);
        if (!names::isColourId(colour)) throw QvError(err::NoCurrentRow, QStringLiteral("line %1: colour").arg(row));
        l.stockColumn = names::partSubStockColumn(colour);
    } else if (l.table == QLatin1String("glsprice")) {
        l.sheetRow = wholeOf(keyNumber(l.field, row));
        if (l.source == Source::Cut) {
            l.restSize = b.restSize;
            // A rest without width or height is no off-cut: the sheets are taken and nothing kept.
            static const QRegularExpression by(QStringLiteral("[xX*]"));
            for (const QString &side : b.restSize.split(by))
                if (const auto n = parseRequiredNumber(side); n && *n <= 0) l.restSize.clear();
            l.sheets = b.sheets;
            if (l.code.size() < 5) throw QvError(err::Subscript, QStringLiteral("line %1: glass code").arg(row));
        }
    }
    if (l.source != Source::Whole && l.table != QLatin1String("glsprice") && l.rest < Fixed()) shortStock(l);
    return l;
}

// Stock columns are compared as the server compares their texts (utf8mb4_unicode_ci): letter case
// and trailing blanks do not count.
bool sameText(const QString &a, const QString &b)
{
    QString x = a, y = b;
    while (x.endsWith(QLatin1Char(' '))) x.chop(1);
    while (y.endsWith(QLatin1Char(' '))) y.chop(1);
    return x.compare(y, Qt::CaseInsensitive) == 0;
}

// The bill's stock, read under the locks of the store and then changed line by line in memory as
// the lines take from it, in grid order; written back at the end, each changed row once.
struct Stock {
    struct Count {
        QVariant value;  // as read: null when the column is empty
        Fixed now;
        bool changed = false;
    };
    // Whole counts: alustockm s<spec> by profile, partprice pts<colour> by part.
    std::map<std::pair<QString, QString>, Count> bars, parts;  // (key, column)
    struct Row {
        QVariantList values;  // every column in table order
        bool changed = false;
        bool usedUp = false;  // an off-cut taken whole: its row goes
        bool stored = false;  // read under lock (not one the bill adds)
    };
    // Off-cuts, part remainders and glass rows by their numbers, the bill's new ones among them.
    std::map<qint64, Row> offcuts, remainders, sheets;
    qint64 nextOffcut = 1, nextRemainder = 1, nextSheet = 1;
};

// alustock, partstock and glsstock columns in table order.
enum { asNo, asField, asCode, asGroup, asThick, asColor, asLong, asAmount, asStock };
enum { psNo, psField, psQty };
enum { gsNo, gsId, gsMark, gsThick, gsFull, gsSize, gsAmount };

const QStringList offcutColumns{"as_no", "as_field", "as_code", "as_group", "as_thick", "as_color", "as_long", "as_amount", "as_stock"};
const QStringList remainderColumns{"ps_no", "ps_pt_field", "ps_quatity"};
const QStringList sheetColumns{"gs_no", "gs_id", "gs_gp_mark", "gs_gt_code", "gs_fullsize", "gs_size", "gs_amount"};

// Step 3 of the lock order: every stock row the lines may read, change or add after, table by
// table in name order; keys bound, column names only from the checked catalogue names.
void addStockLocks(NumberLocks &locks, const std::vector<Line> &lines)
{
    QStringList offcutNos, barFields, glassNos, partFields, remainderFields;
    std::map<QString, QStringList> barColumns, partColumns;  // column -> keys
    QList<QVariantList> scrapSearches, sheetSearches;
    bool addsOffcut = false, addsSheet = false, addsRemainder = false;
    const auto once = [](QStringList &list, const QString &v) { if (!list.contains(v)) list << v; };
    const auto onceRow = [](QList<QVariantList> &list, const QVariantList &v) { if (!list.contains(v)) list << v; };
    for (const Line &l : lines) {
        if (l.table == QLatin1String("aluinfo")) {
            if (l.source != Source::Remainder) once(barColumns[l.stockColumn], l.field);
            if (l.source == Source::Cut) {
                onceRow(scrapSearches, {l.field, l.spec.left(2), l.spec.right(2)});
                addsOffcut = true;
            }
            if (l.source == Source::Remainder) {
                once(offcutNos, QString::number(l.offcut));
                addsOffcut = true;
            }
        } else if (l.table == QLatin1String("partprice")) {
            if (l.source != Source::Remainder) once(partColumns[l.stockColumn], l.field);
            if (l.source != Source::Whole) once(remainderFields, l.field);
            if (l.source == Source::Cut) addsRemainder = true;
        } else if (l.table == QLatin1String("glsprice")) {
            once(glassNos, QString::number(l.sheetRow));
            if (l.source == Source::Cut && !l.restSize.isEmpty()) {
                onceRow(sheetSearches, {l.code.left(l.code.size() - 4), l.code.mid(l.code.size() - 4, 2), l.code.right(2), l.restSize});
                addsSheet = true;
            }
        }
    }
    const auto binds = [](const QStringList &list) {
        QVariantList b;
        for (const QString &v : list) b << v;
        return b;
    };
    if (!offcutNos.isEmpty())
        locks.add(QStringLiteral("ao"), offcutColumns, QStringLiteral("alustock where as_no in (") + Db::placeholders(offcutNos.size()) + QStringLiteral(")"), binds(offcutNos));
    for (const QVariantList &search : scrapSearches)
        locks.add(QStringLiteral("ao"), offcutColumns, QStringLiteral("alustock where as_field=? and as_color=? and as_thick=? and as_long<80"), search);
    if (addsOffcut) {
        locks.add(QStringLiteral("ao"), offcutColumns, QStringLiteral("alustock order by as_no desc limit 1"));
        // The largest off-cut number ever given, in the same read, as for a glass rest below.
        locks.add(QStringLiteral("ko"), {QStringLiteral("km_top")}, QStringLiteral("keymark where km_list=?"),
                  {KeyListId(catalogue::OffcutColumn())});
    }
    for (const auto &[column, keys] : barColumns)
        locks.add(QStringLiteral("am_") + column, {QStringLiteral("al_field"), column},
                  QStringLiteral("alustockm where al_field in (") + Db::placeholders(keys.size()) + QStringLiteral(")"), binds(keys));
    if (!glassNos.isEmpty())
        locks.add(QStringLiteral("gs"), sheetColumns, QStringLiteral("glsstock where gs_no in (") + Db::placeholders(glassNos.size()) + QStringLiteral(")"), binds(glassNos));
    for (const QVariantList &search : sheetSearches)
        locks.add(QStringLiteral("gs"), sheetColumns, QStringLiteral("glsstock where gs_id=? and gs_gp_mark=? and gs_gt_code=? and gs_size=?"), search);
    if (addsSheet) {
        locks.add(QStringLiteral("gs"), sheetColumns, QStringLiteral("glsstock order by gs_no desc limit 1"));
        // The largest glass stock number ever given, in the same read: a new rest row is numbered
        // above it (catalogue::DrawGlassSheetNumber draws the same way when it is not kept yet).
        locks.add(QStringLiteral("km"), {QStringLiteral("km_top")}, QStringLiteral("keymark where km_list=?"),
                  {KeyListId(catalogue::GlassSheetColumn())});
    }
    for (const auto &[column, keys] : partColumns)
        locks.add(QStringLiteral("pp_") + column, {QStringLiteral("pt_field"), column},
                  QStringLiteral("partprice where pt_field in (") + Db::placeholders(keys.size()) + QStringLiteral(")"), binds(keys));
    if (!remainderFields.isEmpty())
        locks.add(QStringLiteral("ps"), remainderColumns, QStringLiteral("partstock where ps_pt_field in (") + Db::placeholders(remainderFields.size()) + QStringLiteral(")"), binds(remainderFields));
    if (addsRemainder)
        locks.add(QStringLiteral("ps"), remainderColumns, QStringLiteral("partstock order by ps_no desc limit 1"));
}

Stock stockOf(const NumberLocks &locks, const std::vector<Line> &lines)
{
    Stock stock;
    const auto counts = [&](const QString &prefix, std::map<std::pair<QString, QString>, Stock::Count> &into) {
        for (const Line &l : lines) {
            const QString tag = prefix + l.stockColumn;
            for (const QVariantList &r : locks.rows(tag)) {
                Stock::Count c;
                c.value = r.value(1);
                if (!c.value.isNull()) c.now = Fixed::fromDouble(c.value.toDouble());
                into.try_emplace({r.value(0).toString(), l.stockColumn}, c);
            }
        }
    };
    counts(QStringLiteral("am_"), stock.bars);
    counts(QStringLiteral("pp_"), stock.parts);
    const auto rows = [&](const QString &tag, int width, std::map<qint64, Stock::Row> &into, qint64 &next) {
        for (const QVariantList &r : locks.rows(tag)) {
            const qint64 no = r.value(0).toLongLong();
            into.try_emplace(no, Stock::Row{r.mid(0, width), false, false, true});
            next = std::max(next, no + 1);
        }
    };
    rows(QStringLiteral("ao"), 9, stock.offcuts, stock.nextOffcut);
    rows(QStringLiteral("ps"), 3, stock.remainders, stock.nextRemainder);
    rows(QStringLiteral("gs"), 7, stock.sheets, stock.nextSheet);
    return stock;
}

Fixed number(const QVariant &v) { return Fixed::fromDouble(v.toDouble()); }

// A whole count the program keeps (toCount: -32768..32767) lowered by what line `l` takes. Past
// that range it is the refusal of a count its column cannot hold (stockPastItsColumn): message 100
// naming the material and the limit, so the clerk corrects the quantity instead of calling for help.
int16_t countAfter(Fixed now, Fixed taken, const Line &l)
{
    const double left = roundHalfEven((now - taken).toDouble(), 0);
    if (std::isfinite(left) && left >= -32768 && left <= 32767) return toCount(left);
    const bool below = !(left > 0);
    throw NamedError(err::InvalidValue,
                     QStringLiteral("สต๊อก ") + l.desc + QStringLiteral(" ถึงขีดจำกัด ")
                         + QString::number(below ? -32768 : 32767) + QStringLiteral(" แล้ว"),
                     l.stockColumn, QStringLiteral("line %1: stock count past its range").arg(l.row));
}

// A whole-unit stock count lowered by what was taken, the difference rounded half to even. It may
// fall below zero and is stored so, as far as its column holds (stockPastItsColumn). 3001 naming
// the line when its row is gone, 94 when the count is empty.
void lowerCount(std::map<std::pair<QString, QString>, Stock::Count> &counts, const Line &l, Fixed taken)
{
    const auto it = counts.find({l.field, l.stockColumn});
    if (it == counts.end())
        stockGone(l, QStringLiteral("no stock row %1").arg(l.field));
    if (it->second.value.isNull())
        throw QvError(err::NullValue, QStringLiteral("line %1: %2 is empty").arg(l.row).arg(l.stockColumn));
    it->second.now = Fixed::fromInt(countAfter(it->second.now, taken, l));
    it->second.changed = true;
}

// The server refused a whole count its column cannot hold (a bar count past -999 in a
// decimal(3,0) column): the same refusal, naming the material whose count it was and the
// column's limit, so the clerk reads that the stock is at its limit. Asked only after the
// refusal, so a stored sale costs no further round trip.
NamedError stockPastItsColumn(const QString &db, const std::vector<Line> &lines, const Stock &stock,
                              const NamedError &refused)
{
    const Line *worst = nullptr;
    Fixed most;
    for (const Line &l : lines) {
        if (l.stockColumn.compare(refused.column(), Qt::CaseInsensitive) != 0) continue;
        const auto &counts = l.table == QLatin1String("aluinfo") ? stock.bars : stock.parts;
        const auto it = counts.find({l.field, l.stockColumn});
        if (it == counts.end() || !it->second.changed) continue;
        const Fixed size = it->second.now < Fixed() ? Fixed() - it->second.now : it->second.now;
        if (!worst || size > most) {
            worst = &l;
            most = size;
        }
    }
    if (!worst) return refused;
    const QString table = worst->table == QLatin1String("aluinfo") ? QStringLiteral("alustockm") : QStringLiteral("partprice");
    // decimal(p,s) holds whole counts up to 10^(p-s) - 1.
    const int digits = Db::scalar(db,
                                  QStringLiteral("select numeric_precision - numeric_scale from information_schema.columns "
                                                 "where table_schema=database() and table_name=? and column_name=?"),
                                  {table, worst->stockColumn})
                           .toInt();
    if (digits <= 0 || digits > 18) return refused;
    qint64 limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    --limit;
    const auto &counts = worst->table == QLatin1String("aluinfo") ? stock.bars : stock.parts;
    const bool below = counts.at({worst->field, worst->stockColumn}).now < Fixed();
    return NamedError(err::InvalidValue,
                      QStringLiteral("สต๊อก ") + worst->desc + QStringLiteral(" ถึงขีดจำกัด ")
                          + QString::number(below ? -limit : limit) + QStringLiteral(" แล้ว"),
                      refused.column(), refused.detail());
}

// The one rule of a stock row that holds pieces of one size (an aluminium off-cut row, a glass
// sheet or rest row): taking `taken` of its pieces lowers its count and nothing else, so the
// pieces left keep their size. A rest row left without a piece goes (an off-cut of one piece
// taken whole); a full-size sheet row stays at 0, as the glass catalogue lists it.
void takePieces(Stock::Row &row, int countColumn, Fixed taken, bool restRow, const Line &l)
{
    const int16_t left = countAfter(number(row.values[countColumn]), taken, l);
    row.values[countColumn] = int(left);
    row.changed = true;
    row.usedUp = restRow && left <= 0;
}

void takeAluminium(Stock &stock, const Line &l)
{
    const QString color = l.spec.left(2), thick = l.spec.right(2);
    if (l.source != Source::Remainder)
        lowerCount(stock.bars, l, l.source == Source::Cut ? Fixed::fromInt(1) : l.qty);
    if (l.source == Source::Cut) {
        if (l.rest <= Fixed()) return;  // the whole bar was sold: no off-cut of no length
        // The rest of the bar goes to the lowest-numbered scrap off-cut of one piece of the
        // profile, colour and thickness, else to a new off-cut. A scrap row of several pieces is
        // left alone: writing the rest into it would lose the pieces it holds.
        for (auto &[no, row] : stock.offcuts) {
            QVariantList &v = row.values;
            if (sameText(v[asField].toString(), l.field) && sameText(v[asColor].toString(), color)
                && sameText(v[asThick].toString(), thick) && number(v[asLong]) < Fixed::fromInt(80)
                && (row.usedUp || v[asAmount].toDouble() <= 1)) {
                v[asLong] = PlainText(l.rest);
                v[asAmount] = 1;
                row.changed = true;
                row.usedUp = false;
                return;
            }
        }
        const qint64 no = stock.nextOffcut++;
        stock.offcuts[no] = {{no, l.field, l.code, l.groupValue.toDouble(), thick, color, PlainText(l.rest), 1,
                              QStringLiteral("A")}, true};
    } else if (l.source == Source::Remainder) {
        const auto it = stock.offcuts.find(l.offcut);
        if (it == stock.offcuts.end() || it->second.usedUp || !sameText(it->second.values[asField].toString(), l.field))
            stockGone(l, QStringLiteral("off-cut %1").arg(l.offcut));
        QVariantList &v = it->second.values;
        const Fixed length = number(v[asLong]);
        Fixed rest = l.rest;
        // The off-cut may have been shortened since it was listed: cut from what it is now.
        if (length < rest + l.qty) rest = length - l.qty;
        if (rest < Fixed()) shortStock(l);
        if (rest > Fixed() && v[asAmount].toDouble() <= 1) {
            // The only piece is cut where it lies: its row keeps the rest.
            v[asLong] = PlainText(rest);
            it->second.changed = true;
            return;
        }
        // One piece leaves the row; its rest, if any, is an off-cut of its own.
        takePieces(it->second, asAmount, Fixed::fromInt(1), true, l);
        if (rest > Fixed()) {
            const qint64 no = stock.nextOffcut++;
            stock.offcuts[no] = {{no, l.field, v[asCode], v[asGroup], v[asThick], v[asColor], PlainText(rest), 1,
                                  QStringLiteral("A")}, true};
        }
    }
}

void takeParts(Stock &stock, const Line &l)
{
    if (l.source != Source::Remainder)
        lowerCount(stock.parts, l, l.source == Source::Cut ? Fixed::fromInt(1) : l.qty);
    if (l.source == Source::Whole) return;
    Stock::Row *found = nullptr;
    for (auto &[no, row] : stock.remainders)
        if (sameText(row.values[psField].toString(), l.field)) found = &row;
    if (l.source == Source::Cut) {
        if (!found) {
            const qint64 no = stock.nextRemainder++;
            stock.remainders[no] = {{no, l.field, PlainText(l.rest)}, true};
        } else {  // the opened unit's rest joins what was left of the earlier one
            found->values[psQty] = PlainText(number(found->values[psQty]) + l.rest);
            found->changed = true;
        }
        return;
    }
    if (!found) stockGone(l, QStringLiteral("no remainder of part ") + l.field);
    const Fixed left = number(found->values[psQty]);
    Fixed rest = l.rest;
    if (left < rest + l.qty) rest = left - l.qty;
    if (rest < Fixed()) shortStock(l);
    found->values[psQty] = PlainText(rest);
    found->changed = true;
}

void takeGlass(Stock &stock, const Line &l)
{
    const auto it = stock.sheets.find(l.sheetRow);
    if (it == stock.sheets.end())
        stockGone(l, QStringLiteral("no glass stock row %1").arg(l.sheetRow));
    // Sheets sold whole or cut: the row gives that many of its pieces, each keeping its size.
    const bool restRow = it->second.values[gsFull].toInt() == 0;
    takePieces(it->second, gsAmount, l.source == Source::Cut ? Fixed::fromInt(l.sheets) : l.qty, restRow, l);
    if (l.source != Source::Cut || l.restSize.isEmpty()) return;  // no rest, or the pieces took the whole sheets
    const QString id = l.code.left(l.code.size() - 4), mark = l.code.mid(l.code.size() - 4, 2), thick = l.code.right(2);
    for (auto &[no, row] : stock.sheets) {
        QVariantList &v = row.values;
        if (sameText(v[gsId].toString(), id) && sameText(v[gsMark].toString(), mark)
            && sameText(v[gsThick].toString(), thick) && sameText(v[gsSize].toString(), l.restSize)) {
            if (l.sheets > 0) {
                v[gsAmount] = PlainText(number(v[gsAmount]) + Fixed::fromInt(l.sheets));
                row.changed = true;
                row.usedUp = number(v[gsAmount]) <= Fixed() && v[gsFull].toInt() == 0;
            }
            return;
        }
    }
    const qint64 no = stock.nextSheet++;
    stock.sheets[no] = {{no, id, mark, thick, 0, l.restSize, l.sheets}, true};
}

// Rows of one table written or added in one statement: new rows are inserted, changed ones take
// the changed columns (unless the one update of numberAndCounts wrote them: `updated`).
void upsert(std::vector<Statement> &writes, const QString &table, int width, const std::map<qint64, Stock::Row> &rows,
            const QString &changedColumns, bool updated)
{
    QStringList values;
    QVariantList binds;
    const QString row = QStringLiteral("(") + Db::placeholders(width) + QStringLiteral(")");
    for (const auto &[no, r] : rows) {
        if (!r.changed || r.usedUp || (updated && r.stored)) continue;
        values << row;
        binds << r.values;
    }
    if (values.isEmpty()) return;
    writes.push_back({QStringLiteral("insert into ") + table + QStringLiteral(" values ") + values.join(QLatin1Char(','))
                          + QStringLiteral(" on duplicate key update ") + changedColumns,
                      binds});
}

// The rows of a stock table used up by the bill go, in one statement.
void removeUsedUp(std::vector<Statement> &writes, const QString &table, const QString &key,
                  const std::map<qint64, Stock::Row> &rows)
{
    QVariantList usedUp;
    for (const auto &[no, row] : rows)
        if (row.usedUp) usedUp << no;
    if (!usedUp.isEmpty())
        writes.push_back({QStringLiteral("delete from ") + table + QStringLiteral(" where ") + key + QStringLiteral(" in (")
                              + Db::placeholders(usedUp.size()) + QStringLiteral(")"),
                          usedUp});
}

// A table of stock rows the one update may write: the changed rows it holds already.
struct RowTable {
    QString table, alias, key;
    std::vector<int> columns;  // positions of the columns a change writes, in table order
    QStringList names;         // their names
    const std::map<qint64, Stock::Row> *rows;
    bool updated = false;      // written by the update (its new rows are left to upsert)
};

// The rows the update joins: the product of the rows of each table it names. A table whose rows
// would take that past this stays a statement of its own.
constexpr qint64 MaxJoinedRows = 4096;

// The counter row, every changed whole count and the changed rows the stock tables hold already,
// in one statement: a multiple-table update over the counter row and those rows, each column set
// by its key. `rowTables` are added while the join stays small; each says whether it was.
Statement numberAndCounts(int kind, const DrawnNumber &drawn, const Stock &stock, std::vector<RowTable> &rowTables)
{
    QStringList tables{QStringLiteral("runningid r")}, sets, where;
    QVariantList setBinds{drawn.number, drawn.monthValue.isNull() ? QStringLiteral("") : drawn.monthValue,
                          drawn.yearValue.isNull() ? QStringLiteral("") : drawn.yearValue};
    QVariantList whereBinds{kind};
    sets << QStringLiteral("r.rn_running=?, r.rn_dig5=?, r.rn_dig4=?");
    where << QStringLiteral("r.rn_id=?");
    const auto counts = [&](const QString &table, const QString &alias, const QString &key,
                            const std::map<std::pair<QString, QString>, Stock::Count> &all) {
        std::map<QString, std::vector<std::pair<QString, Fixed>>> byColumn;
        QStringList keys;
        for (const auto &[k, c] : all) {
            if (!c.changed) continue;
            byColumn[k.second].push_back({k.first, c.now});
            if (!keys.contains(k.first)) keys << k.first;
        }
        if (keys.isEmpty()) return;
        tables << table + QLatin1Char(' ') + alias;
        for (const auto &[column, values] : byColumn) {
            QString set = alias + QLatin1Char('.') + column + QStringLiteral("=case ") + alias + QLatin1Char('.') + key;
            for (const auto &[k, v] : values) {
                set += QStringLiteral(" when ? then ?");
                setBinds << k << PlainText(v);
            }
            sets << set + QStringLiteral(" else ") + alias + QLatin1Char('.') + column + QStringLiteral(" end");
        }
        where << alias + QLatin1Char('.') + key + QStringLiteral(" in (") + Db::placeholders(keys.size()) + QStringLiteral(")");
        for (const QString &k : keys) whereBinds << k;
    };
    counts(QStringLiteral("alustockm"), QStringLiteral("m"), QStringLiteral("al_field"), stock.bars);
    counts(QStringLiteral("partprice"), QStringLiteral("p"), QStringLiteral("pt_field"), stock.parts);
    qint64 joined = 1;
    for (const auto *all : {&stock.bars, &stock.parts}) {
        QSet<QString> keys;
        for (const auto &[k, c] : *all)
            if (c.changed) keys.insert(k.first);
        joined *= std::max<qint64>(1, keys.size());
    }
    for (RowTable &t : rowTables) {
        QVariantList keys;
        for (const auto &[no, r] : *t.rows)
            if (r.changed && !r.usedUp && r.stored) keys << no;
        if (keys.isEmpty() || joined * keys.size() > MaxJoinedRows) continue;
        joined *= keys.size();
        t.updated = true;
        tables << t.table + QLatin1Char(' ') + t.alias;
        for (size_t c = 0; c < t.columns.size(); ++c) {
            const QString column = t.alias + QLatin1Char('.') + t.names[qsizetype(c)];
            QString set = column + QStringLiteral("=case ") + t.alias + QLatin1Char('.') + t.key;
            for (const QVariant &k : keys) {
                set += QStringLiteral(" when ? then ?");
                setBinds << k << t.rows->at(k.toLongLong()).values[t.columns[c]];
            }
            sets << set + QStringLiteral(" else ") + column + QStringLiteral(" end");
        }
        where << t.alias + QLatin1Char('.') + t.key + QStringLiteral(" in (") + Db::placeholders(keys.size()) + QStringLiteral(")");
        whereBinds << keys;
    }
    return {QStringLiteral("update ") + tables.join(QLatin1Char(',')) + QStringLiteral(" set ") + sets.join(QLatin1Char(','))
                + QStringLiteral(" where ") + where.join(QStringLiteral(" and ")),
            setBinds + whereBinds};
}

// The number of a bill's first new row of a stock table whose numbers are kept (`tag`: its keymark
// row in the locking read): `next` (one above the table's last row as read under lock), or above the
// largest ever given. Without a kept largest (the locking read has no row) or at the top of the
// range, the full draw decides (`draw`).
qint64 firstNewRow(const NumberLocks &locks, const QString &tag, qint64 next, qint64 top, const std::function<qint64()> &draw)
{
    const std::vector<QVariantList> &kept = locks.rows(tag);
    if (kept.empty() || kept.front().value(0).isNull())
        return std::max(next, draw());
    const qint64 drawn = std::max(next, kept.front().value(0).toLongLong() + 1);
    return drawn > top ? std::max(next, draw()) : drawn;
}

// The number of the bill's first new glass rest row, for a bill that may add one.
qint64 firstNewSheet(const QString &db, const NumberLocks &locks, const std::vector<Line> &lines, qint64 next)
{
    const bool addsRest = std::any_of(lines.begin(), lines.end(), [](const Line &l) {
        return l.table == QLatin1String("glsprice") && l.source == Source::Cut && !l.restSize.isEmpty();
    });
    if (!addsRest)
        return next;  // nothing to draw
    return firstNewRow(locks, QStringLiteral("km"), next, catalogue::GlassSheetRange().top,
                       [&] { return catalogue::DrawGlassSheetNumber(db); });
}

// The number of the bill's first new off-cut row, for a bill that may add one: a counter line that
// names an off-cut used up and deleted never names a new one.
qint64 firstNewOffcut(const QString &db, const NumberLocks &locks, const std::vector<Line> &lines, qint64 next)
{
    const bool addsOffcut = std::any_of(lines.begin(), lines.end(), [](const Line &l) {
        return l.table == QLatin1String("aluinfo") && l.source != Source::Whole;
    });
    if (!addsOffcut)
        return next;
    return firstNewRow(locks, QStringLiteral("ko"), next, catalogue::OffcutRange().top,
                       [&] { return catalogue::DrawOffcutNumbers(db, 1).front(); });
}

// After the locking read failed: the line whose stock column does not exist (3021), if any.
void checkStockColumns(const QString &db, const std::vector<Line> &lines)
{
    for (const Line &l : lines) {
        QString table;
        if (l.table == QLatin1String("aluinfo") && l.source != Source::Remainder) table = QStringLiteral("alustockm");
        else if (l.table == QLatin1String("partprice") && l.source != Source::Remainder) table = QStringLiteral("partprice");
        if (!table.isEmpty() && !catalogue::ColumnExists(db, table, l.stockColumn))
            throw QvError(err::NoCurrentRow, QStringLiteral("line %1: no column %2").arg(l.row).arg(l.stockColumn));
    }
}

}  // namespace

bool PreviewDocumentNumber(const QString &db, int docType, QString &number, bool buddhist, const QDate &today)
{
    DrawnNumber drawn;
    if (ComputeNextDocumentNumber(ReadRunningRow(db, docType), today, buddhist, drawn) != DrawOutcome::Drawn)
        return false;
    number = drawn.number;
    return true;
}

StoredSale StoreSale(const QString &db, const SaleBill &bill, const SaleHeader &header, WriteToken &token)
{
    // A bill without a line is no document: no number is drawn for it.
    if (!BillHasLines(bill)) throw QvError(err::TypeMismatch, QStringLiteral("a bill without a line"));
    const BillTotals totals = BillTotalsOf(bill);
    const Fixed total = totals.total, vat = totals.vat;
    std::vector<Line> lines;
    for (int r = 1; r <= BillLineCount(bill); ++r) lines.push_back(readLine(bill.line(r), r));

    // One transaction of a few statements whatever the bill's length: the locking read of every
    // row it needs (in the order of base/DocumentNumber.h), the header, all lines, the counter with
    // the whole counts, and each stock table's changed and new rows.
    StoredSale out;
    // The moment of the press is no content: a press again is the same bill.
    StoreContent content;
    for (const BillLine &l : bill.lines()) content << l;
    content << qint64(header.docType) << header.customerCode << header.user;
    const StoreOutcome outcome = RunStore(token, db, StoreKind::CounterSale, content, [&] {
        NumberLocks locks(header.docType, true);
        addStockLocks(locks, lines);
        try {
            locks.lock(db);
        } catch (const LockConflict &) {
            throw;
        } catch (const QvError &e) {
            if (e.number() == err::StatementFailed) checkStockColumns(db, lines);
            throw;
        }
        DrawnNumber drawn;
        if (ComputeNextDocumentNumber(locks.running(), header.stamp.date(), header.buddhist, drawn) != DrawOutcome::Drawn)
            throw QvError(err::DocumentNumber, QStringLiteral("kind %1 has no number format").arg(header.docType));
        out.number = drawn.number;
        out.billNo = int(locks.nextBill());
        out.firstLine = int(locks.nextLine());

        Stock stock = stockOf(locks, lines);
        // New rest rows are numbered above every glass stock number ever given, so a counter line
        // that names a rest used up and deleted never names a new one. Only a bill that may add a
        // rest row draws one: the largest given came with the locking read, and the full draw
        // runs only when the company keeps none yet or the numbers reach their top.
        const qint64 firstSheet = firstNewSheet(db, locks, lines, stock.nextSheet);
        stock.nextSheet = firstSheet;
        const qint64 firstOffcut = firstNewOffcut(db, locks, lines, stock.nextOffcut);
        stock.nextOffcut = firstOffcut;
        for (const Line &l : lines) {
            if (l.table == QLatin1String("aluinfo")) takeAluminium(stock, l);
            else if (l.table == QLatin1String("partprice")) takeParts(stock, l);
            else if (l.table == QLatin1String("glsprice")) takeGlass(stock, l);
        }

        // Every write of the bill goes to the server in one request, however many lines it has.
        std::vector<Statement> writes;
        writes.push_back({QStringLiteral("insert into jobsale values (?,?,?,?,?,?,?,?,?)"),
                          {out.billNo, header.customerCode, out.number, header.clockText, PlainText(total),
                           header.stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), header.user, QStringLiteral("0"),
                           PlainText(vat)}});
        if (!lines.empty()) {
            QStringList rows;
            QVariantList binds;
            int lineNo = out.firstLine;
            for (const Line &l : lines) {
                rows << QStringLiteral("(") + Db::placeholders(13) + QStringLiteral(")");
                binds << lineNo++ << out.billNo << out.number << l.table << l.field << l.desc << PlainText(l.qty)
                      << PlainText(l.price) << PlainText(l.discount) << PlainText(l.amount) << PlainText(l.vat)
                      << l.vatFlag << header.customerCode;
            }
            writes.push_back({QStringLiteral("insert into jobpos values ") + rows.join(QLatin1Char(',')), binds});
        }
        // The stock rows read under lock and changed go with the counts where the join allows;
        // new rows, and the rest, are inserted or updated table by table.
        std::vector<RowTable> rowTables{
            {QStringLiteral("glsstock"), QStringLiteral("g"), QStringLiteral("gs_no"), {gsAmount}, {QStringLiteral("gs_amount")}, &stock.sheets},
            {QStringLiteral("partstock"), QStringLiteral("s"), QStringLiteral("ps_no"), {psQty}, {QStringLiteral("ps_quatity")}, &stock.remainders},
            {QStringLiteral("alustock"), QStringLiteral("a"), QStringLiteral("as_no"), {asLong, asAmount},
             {QStringLiteral("as_long"), QStringLiteral("as_amount")}, &stock.offcuts}};
        writes.push_back(numberAndCounts(header.docType, drawn, stock, rowTables));
        upsert(writes, QStringLiteral("alustock"), 9, stock.offcuts, QStringLiteral("as_long=values(as_long), as_amount=values(as_amount)"),
               rowTables[2].updated);
        if (stock.nextOffcut > firstOffcut)
            writes.push_back(KeyGivenNote(catalogue::OffcutColumn(), stock.nextOffcut - 1));
        removeUsedUp(writes, QStringLiteral("alustock"), QStringLiteral("as_no"), stock.offcuts);
        upsert(writes, QStringLiteral("glsstock"), 7, stock.sheets, QStringLiteral("gs_amount=values(gs_amount)"), rowTables[0].updated);
        if (stock.nextSheet > firstSheet)
            writes.push_back(KeyGivenNote(catalogue::GlassSheetColumn(), stock.nextSheet - 1));
        removeUsedUp(writes, QStringLiteral("glsstock"), QStringLiteral("gs_no"), stock.sheets);
        upsert(writes, QStringLiteral("partstock"), 3, stock.remainders, QStringLiteral("ps_quatity=values(ps_quatity)"),
               rowTables[1].updated);
        // The profiles and parts whose stock the bill took name it as their last change (their
        // triggers moved their versions, naming no one): a price typed over the sale since is
        // refused naming the bill.
        for (const auto &[table, key, prefix, counts] :
             {std::tuple{QStringLiteral("aluinfo"), QStringLiteral("al_field"), QStringLiteral("al"), &stock.bars},
              std::tuple{QStringLiteral("partprice"), QStringLiteral("pt_field"), QStringLiteral("pt"), &stock.parts}}) {
            QVariantList keys{SaleSaveMark(out.number)};
            for (const auto &[k, c] : *counts)
                if (c.changed && !keys.contains(k.first)) keys << k.first;
            if (keys.size() > 1)
                writes.push_back({QStringLiteral("update %1 set %2_savedby=?,%2_savedat=now() where %3 in (%4)")
                                      .arg(table, prefix, key, Db::placeholders(keys.size() - 1)),
                                  keys});
        }
        try {
            ExecuteAll(db, writes);
        } catch (const NamedError &e) {
            // A stock count past its column names its material; any other column is the server's word.
            if (!e.name().isEmpty() || e.column().isEmpty()) throw;
            throw stockPastItsColumn(db, lines, stock, e);
        }
        return StoredRecord{QString::number(out.billNo), out.number};
    });
    if (outcome.foundByToken) {
        // Stored by an earlier run whose commit was never answered: the bill as stored.
        out = StoredSale{};
        out.billNo = outcome.record.key.toInt();
        out.number = outcome.record.number;
    }
    return out;
}

}  // namespace qv::sales
