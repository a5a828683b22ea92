#include "sales/SaleStore.h"

#include <algorithm>
#include <QSet>
#include <tuple>
#include <cmath>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/WideColumns.h"
#include "sales/SaleBill.h"

namespace qv::sales {

namespace names = catalogue::names;

namespace {

enum class Source { Whole, Cut, Remainder };  // empty code, "M", "C"

// One line as the store needs it, every number read and every name checked before the
// transaction begins.
struct Line {
    int row = 0;
    QString table, field, code, desc, vatFlag, group, spec;
    Fixed qty, price, discount, amount, vat;
    Source source = Source::Whole;
    Fixed rest;         // aluminium and parts: what is left after the cut
    QString restSize;   // glass: size of the rest of each sheet
    qint64 sheets = 0;  // glass: whole sheets cut (column 12)
    QString stockColumn;  // s<spec> or pts<colour>
};

Fixed strictNumber(const QString &text, int row)
{
    const auto v = text.trimmed().isEmpty() ? std::nullopt : parseNumber(text);
    if (!v) throw QvError(err::TypeMismatch, QStringLiteral("bill line %1: ").arg(row) + text);
    return Fixed::fromDouble(*v);
}

qint64 wholeOf(Fixed v) { return qint64(std::floor(v.toDouble())); }

[[noreturn]] void shortStock(const Line &l)
{
    throw QvError(381, QStringLiteral("line %1: the cut is longer than what is left").arg(l.row));
}

// Columns already found in this store: a bill of many lines of one spec asks the server once.
using KnownColumns = QSet<QString>;

Line readLine(const QString &db, const GridModel &bill, int row, KnownColumns &known)
{
    Line l;
    l.row = row;
    l.table = bill.text(row, colTable);
    l.field = bill.text(row, colField);
    l.code = bill.text(row, colCode);
    l.desc = bill.text(row, colDesc);
    l.vatFlag = bill.text(row, colVatFlag);
    l.group = bill.text(row, colGroup);
    l.spec = bill.text(row, colSpec);
    l.qty = strictNumber(bill.text(row, colQty), row);
    l.price = strictNumber(bill.text(row, colPrice), row);
    l.discount = strictNumber(bill.text(row, colDiscount), row);
    l.amount = strictNumber(bill.text(row, colAmount), row);
    l.vat = strictNumber(bill.text(row, colVat), row);
    const QString code = bill.text(row, colStock);
    if (code.startsWith(QLatin1Char('M'))) l.source = Source::Cut;
    else if (code.startsWith(QLatin1Char('C'))) l.source = Source::Remainder;
    const QString value = code.mid(1);

    const auto needColumn = [&](const QString &table, const QString &column) {
        const QString key = table + QLatin1Char('.') + column;
        if (known.contains(key)) return;
        if (catalogue::ColumnExists(db, table, column)) known.insert(key);
        else
            throw QvError(err::NoCurrentRow, QStringLiteral("line %1: no column %2").arg(row).arg(column));
    };
    if (l.table == QLatin1String("aluinfo")) {
        if (!names::isItemSpec(l.spec)) throw QvError(err::NoCurrentRow, QStringLiteral("line %1: spec").arg(row));
        l.stockColumn = names::stockColumnForSpec(l.spec);
        needColumn(QStringLiteral("alustockm"), l.stockColumn);
        if (l.source != Source::Whole) l.rest = strictNumber(value, row);
        if (l.source == Source::Remainder) strictNumber(l.group, row);
    } else if (l.table == QLatin1String("partprice")) {
        const QString colour = l.spec.left(2);
        if (!names::isColourId(colour)) throw QvError(err::NoCurrentRow, QStringLiteral("line %1: colour").arg(row));
        l.stockColumn = names::partSubStockColumn(colour);
        needColumn(QStringLiteral("partprice"), l.stockColumn);
        if (l.source != Source::Whole) l.rest = strictNumber(value, row);
    } else if (l.table == QLatin1String("glsprice")) {
        strictNumber(l.field, row);
        if (l.source == Source::Cut) {
            l.restSize = value;
            l.sheets = wholeOf(strictNumber(l.spec, row));
            if (l.code.size() < 5) throw QvError(err::Subscript, QStringLiteral("line %1: glass code").arg(row));
        }
    }
    if (l.source != Source::Whole && l.table != QLatin1String("glsprice") && l.rest < Fixed()) shortStock(l);
    return l;
}

// The next key of a table, reading its last row with a lock held to the end of the transaction.
qint64 lockedNext(const QString &db, const QString &table, const QString &column)
{
    const QVariant v = Db::scalar(db, QStringLiteral("select ") + column + QStringLiteral(" from ") + table
                                          + QStringLiteral(" order by ") + column + QStringLiteral(" desc limit 1 for update"));
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

// A stock value read under the row's lock: 3021 when the row is gone, 94 when it is empty.
Fixed lockedValue(const QString &db, const QString &sql, const QVariantList &binds)
{
    Recordset rs;
    OpenRecordset(db, rs, sql, binds);
    if (rs.eof()) throw QvError(err::NoCurrentRow, sql);
    if (rs.value(0).isNull()) throw QvError(err::NullValue, sql);
    return Fixed::fromDouble(rs.number(rs.fieldName(0)));
}

QString countText(Fixed v) { return QString::number(toCount(v.toDouble())); }

// A whole-unit stock count lowered by what was taken, the difference rounded half to even. It may
// fall below zero and is stored so.
void lowerCount(const QString &db, const QString &table, const QString &column, const QString &keyColumn,
                const QVariant &key, Fixed taken)
{
    const Fixed stored = lockedValue(db, QStringLiteral("select ") + column + QStringLiteral(" from ") + table
                                             + QStringLiteral(" where ") + keyColumn + QStringLiteral("=? for update"), {key});
    Db::execute(db, QStringLiteral("update ") + table + QStringLiteral(" set ") + column + QStringLiteral("=? where ")
                        + keyColumn + QStringLiteral("=?"),
                {countText(stored - taken), key});
}

struct Lock {
    QString table, key, sql;
    QVariantList binds;
};

std::vector<Lock> locksOf(const std::vector<Line> &lines)
{
    std::vector<Lock> locks;
    for (const Line &l : lines) {
        if (l.table == QLatin1String("aluinfo")) {
            if (l.source != Source::Remainder)
                locks.push_back({QStringLiteral("alustockm"), l.field,
                                 QStringLiteral("select al_no from alustockm where al_field=? for update"), {l.field}});
            if (l.source == Source::Cut)
                locks.push_back({QStringLiteral("alustock"), QStringLiteral("~") + l.field + l.spec,
                                 QStringLiteral("select as_no from alustock where as_field=? and as_color=? and "
                                                "as_thick=? and as_long<80 for update"),
                                 {l.field, l.spec.left(2), l.spec.right(2)}});
            if (l.source == Source::Remainder)
                locks.push_back({QStringLiteral("alustock"), l.group.rightJustified(12, QLatin1Char('0')),
                                 QStringLiteral("select as_no from alustock where as_no=? for update"),
                                 {wholeOf(Fixed::fromDouble(parseNumber(l.group).value_or(0)))}});
        } else if (l.table == QLatin1String("partprice")) {
            if (l.source != Source::Remainder)
                locks.push_back({QStringLiteral("partprice"), l.field,
                                 QStringLiteral("select pt_no from partprice where pt_field=? for update"), {l.field}});
            if (l.source != Source::Whole)
                locks.push_back({QStringLiteral("partstock"), l.field,
                                 QStringLiteral("select ps_no from partstock where ps_pt_field=? for update"), {l.field}});
        } else if (l.table == QLatin1String("glsprice")) {
            locks.push_back({QStringLiteral("glsstock"), l.field.rightJustified(12, QLatin1Char('0')),
                             QStringLiteral("select gs_no from glsstock where gs_no=? for update"),
                             {wholeOf(Fixed::fromDouble(parseNumber(l.field).value_or(0)))}});
            if (l.source == Source::Cut)
                locks.push_back({QStringLiteral("glsstock"), QStringLiteral("~") + l.code + l.restSize,
                                 QStringLiteral("select gs_no from glsstock where gs_id=? and gs_gp_mark=? and "
                                                "gs_gt_code=? and gs_size=? for update"),
                                 {l.code.left(l.code.size() - 4), l.code.mid(l.code.size() - 4, 2), l.code.right(2),
                                  l.restSize}});
        }
    }
    std::sort(locks.begin(), locks.end(), [](const Lock &a, const Lock &b) {
        return std::tie(a.table, a.key) < std::tie(b.table, b.key);
    });
    return locks;
}

void deductAluminium(const QString &db, const Line &l)
{
    const QString color = l.spec.left(2), thick = l.spec.right(2);
    if (l.source != Source::Remainder)
        lowerCount(db, QStringLiteral("alustockm"), l.stockColumn, QStringLiteral("al_field"), l.field,
                   l.source == Source::Cut ? Fixed::fromInt(1) : l.qty);
    if (l.source == Source::Cut) {
        const QVariant scrap = Db::scalar(db, QStringLiteral("select as_no from alustock where as_field=? and as_color=? and "
                                                             "as_thick=? and as_long<80 order by as_no limit 1 for update"),
                                          {l.field, color, thick});
        if (!scrap.isNull()) {
            Db::execute(db, QStringLiteral("update alustock set as_long=?, as_amount=1 where as_no=?"),
                        {PlainText(l.rest), scrap});
        } else {
            Db::execute(db, QStringLiteral("insert into alustock values (?,?,?,?,?,?,?,?,?)"),
                        {lockedNext(db, QStringLiteral("alustock"), QStringLiteral("as_no")), l.field, l.code,
                         strictNumber(l.group.isEmpty() ? QStringLiteral("0") : l.group, l.row).toDouble(), thick,
                         color, PlainText(l.rest), 1, QStringLiteral("A")});
        }
    } else if (l.source == Source::Remainder) {
        const qint64 asNo = wholeOf(strictNumber(l.group, l.row));
        Recordset rs;
        OpenRecordset(db, rs, QStringLiteral("select * from alustock where as_no=? and as_field=? for update"),
                      {asNo, l.field});
        if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("off-cut %1").arg(asNo));
        const Fixed length = Fixed::fromDouble(rs.number(QStringLiteral("as_long")));
        const Fixed cut = l.qty;
        Fixed rest = l.rest;
        // The off-cut may have been shortened since it was listed: cut from what it is now.
        if (length < rest + cut) rest = length - cut;
        if (rest < Fixed()) shortStock(l);
        const double pieces = rs.number(QStringLiteral("as_amount"));
        if (pieces > 1) {
            Db::execute(db, QStringLiteral("update alustock set as_amount=? where as_no=?"), {pieces - 1, asNo});
            Db::execute(db, QStringLiteral("insert into alustock values (?,?,?,?,?,?,?,?,?)"),
                        {lockedNext(db, QStringLiteral("alustock"), QStringLiteral("as_no")), l.field,
                         rs.textOr(QStringLiteral("as_code")), rs.value(QStringLiteral("as_group")),
                         rs.textOr(QStringLiteral("as_thick")), rs.textOr(QStringLiteral("as_color")), PlainText(rest), 1,
                         QStringLiteral("A")});
        } else {
            Db::execute(db, QStringLiteral("update alustock set as_long=? where as_no=?"), {PlainText(rest), asNo});
        }
    }
}

void deductParts(const QString &db, const Line &l)
{
    if (l.source != Source::Remainder)
        lowerCount(db, QStringLiteral("partprice"), l.stockColumn, QStringLiteral("pt_field"), l.field,
                   l.source == Source::Cut ? Fixed::fromInt(1) : l.qty);
    if (l.source == Source::Whole) return;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ps_no,ps_quatity from partstock where ps_pt_field=? for update"),
                  {l.field});
    if (l.source == Source::Cut) {
        if (rs.eof())
            Db::execute(db, QStringLiteral("insert into partstock values (?,?,?)"),
                        {lockedNext(db, QStringLiteral("partstock"), QStringLiteral("ps_no")), l.field, PlainText(l.rest)});
        else  // the opened unit's rest joins what was left of the earlier one
            Db::execute(db, QStringLiteral("update partstock set ps_quatity=? where ps_pt_field=?"),
                        {PlainText(Fixed::fromDouble(rs.number(QStringLiteral("ps_quatity"))) + l.rest), l.field});
        return;
    }
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no remainder of part ") + l.field);
    const Fixed left = Fixed::fromDouble(rs.number(QStringLiteral("ps_quatity")));
    Fixed rest = l.rest;
    if (left < rest + l.qty) rest = left - l.qty;
    if (rest < Fixed()) shortStock(l);
    Db::execute(db, QStringLiteral("update partstock set ps_quatity=? where ps_pt_field=?"), {PlainText(rest), l.field});
}

void deductGlass(const QString &db, const Line &l)
{
    const qint64 gsNo = wholeOf(strictNumber(l.field, l.row));
    if (l.source != Source::Cut) {
        lowerCount(db, QStringLiteral("glsstock"), QStringLiteral("gs_amount"), QStringLiteral("gs_no"), gsNo, l.qty);
        return;
    }
    const Fixed stored = lockedValue(db, QStringLiteral("select gs_amount from glsstock where gs_no=? for update"), {gsNo});
    Db::execute(db, QStringLiteral("update glsstock set gs_amount=? where gs_no=?"),
                {PlainText(stored - Fixed::fromInt(l.sheets)), gsNo});
    const QString id = l.code.left(l.code.size() - 4), mark = l.code.mid(l.code.size() - 4, 2), thick = l.code.right(2);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select gs_no,gs_amount from glsstock where gs_id=? and gs_gp_mark=? and gs_gt_code=? "
                                 "and gs_size=? order by gs_no limit 1 for update"),
                  {id, mark, thick, l.restSize});
    if (rs.eof()) {
        Db::execute(db, QStringLiteral("insert into glsstock values (?,?,?,?,?,?,?)"),
                    {lockedNext(db, QStringLiteral("glsstock"), QStringLiteral("gs_no")), id, mark, thick, 0, l.restSize,
                     l.sheets});
    } else if (l.sheets > 0) {
        Db::execute(db, QStringLiteral("update glsstock set gs_amount=? where gs_no=?"),
                    {rs.number(QStringLiteral("gs_amount")) + double(l.sheets), rs.value(QStringLiteral("gs_no"))});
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

StoredSale StoreSale(const QString &db, const GridModel &bill, const SaleHeader &header, const QString &totalText,
                     const QString &vatText)
{
    const Fixed total = strictNumber(totalText, 0);
    const Fixed vat = strictNumber(vatText, 0);
    std::vector<Line> lines;
    KnownColumns known;
    for (int r = 1; r <= BillLineCount(bill); ++r) lines.push_back(readLine(db, bill, r, known));

    Transaction tx(db);
    const RunningRow running = LockRunningRow(db, header.docType);
    DrawnNumber drawn;
    if (ComputeNextDocumentNumber(running, header.stamp.date(), header.buddhist, drawn) != DrawOutcome::Drawn)
        throw QvError(err::DocumentNumber, QStringLiteral("kind %1 has no number format").arg(header.docType));
    StoredSale out;
    out.number = drawn.number;
    out.billNo = int(lockedNext(db, QStringLiteral("jobsale"), QStringLiteral("js_no")));
    out.firstLine = int(lockedNext(db, QStringLiteral("jobpos"), QStringLiteral("jp_no")));
    for (const Lock &lock : locksOf(lines)) {
        Recordset rs;
        OpenRecordset(db, rs, lock.sql, lock.binds);
    }

    Db::execute(db, QStringLiteral("insert into jobsale values (?,?,?,?,?,?,?,?,?)"),
                {out.billNo, header.customerCode, out.number, header.clockText, PlainText(total),
                 header.stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), header.user, QStringLiteral("0"),
                 PlainText(vat)});
    int lineNo = out.firstLine;
    for (const Line &l : lines) {
        Db::execute(db, QStringLiteral("insert into jobpos values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {lineNo++, out.billNo, out.number, l.table, l.field, l.desc, PlainText(l.qty), PlainText(l.price),
                     PlainText(l.discount), PlainText(l.amount), PlainText(l.vat), l.vatFlag, header.customerCode});
        if (l.table == QLatin1String("aluinfo")) deductAluminium(db, l);
        else if (l.table == QLatin1String("partprice")) deductParts(db, l);
        else if (l.table == QLatin1String("glsprice")) deductGlass(db, l);
    }
    StoreRunningNumber(db, header.docType, out.number, drawn.monthValue, drawn.yearValue);
    tx.commit();
    return out;
}

}  // namespace qv::sales
