/*
 * Reads and adds glass types, items, stock sheets and processes, and reads thicknesses. Each add
 * runs its body through RunStore with the press's token and a content built from the caller's
 * input; the body draws the keys, inserts the row, notes the drawn key as given and returns the
 * stored record. If the press turns out to be stored already, the result comes from that record
 * instead of the local values. The key columns and ranges at the top are shared by the adds and by
 * DeclareGlassKeyLists, so both follow the same numbering rules. A process also needs a price
 * column in glsthick, prepared ahead of its row.
 */
#include "catalogue/GlassTables.h"

#include <QRegularExpression>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/SqlText.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/WideColumns.h"

namespace qv::catalogue {

namespace {

// Never returns, which callers rely on: AddGlassStock uses the item it looked up straight after
// the refusal for a missing one.
void refuse(const QString &detail) { throw QvError(err::InvalidValue, detail); }

// Pads but never cuts: 7 gives "07" and 100 would give "100". Item numbers stay at two digits
// because glassItemRange stops at 99.
QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Whole-number value of a stored two- or three-digit id; 100 when it is none.
qint64 idNumber(const QString &id)
{
    // The pattern ends in \z because $ would also accept a trailing line break. At most three
    // digits pass, so the conversion below cannot overflow; "007" gives 7.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,3}\\z"));
    if (!re.match(id).hasMatch())
        refuse(QStringLiteral("stored id ") + id);
    return id.toLongLong();
}

// A glass type's id is two digits, as every item code keeps it; an id no item or stock row carries
// (none is ever deleted, so only a gap left by an import) may be given again.
const KeyRange &glassTypeRange()
{
    // The referrers are the places where an id can still be in use without a glstype row: items,
    // stock, and job history, where it sits inside text and is found by the "snapshot" reader. A
    // new table that stores type ids has to be listed here, or an id it still uses could be given
    // out again.
    static const KeyRange range{
        .list = QStringLiteral("ประเภทกระจก"), .top = names::kGlassTypeTop, .width = 2, .reuse = true,
        .referrers = {{.table = QStringLiteral("glsprice"), .column = QStringLiteral("gp_id"), .digitsText = true},
                      {.table = QStringLiteral("glsstock"), .column = QStringLiteral("gs_id"), .digitsText = true},
                      {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                       .reader = QStringLiteral("snapshot")}}};
    return range;
}

// The items of one type are numbered in two digits; a number no stock row of the type carries may
// be given again.
KeyRange glassItemRange(const QString &typeId)
{
    // Item numbers repeat from type to type, so the stock referrer is narrowed by gs_id: a sheet
    // of item 05 under type 02 does not hold back 05 under type 01. The range therefore depends on
    // the type and is built per call, where the other ranges are static.
    return {.list = QStringLiteral("รายการกระจกของประเภท ") + typeId, .top = 99, .width = 2, .reuse = true,
            .referrers = {{.table = QStringLiteral("glsstock"), .column = QStringLiteral("gs_gp_mark"), .digitsText = true,
                           .where = QStringLiteral("gs_id=?"), .binds = {typeId}},
                          {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                       .reader = QStringLiteral("snapshot")}}};
}

KeyColumn glassTypeColumn()
{
    return {.table = QStringLiteral("glstype"), .column = QStringLiteral("gt_id"), .digitsText = true};
}

KeyColumn glassItemColumn(const QVariantList &binds)
{
    // The condition has one placeholder, the type id. The adds pass it in binds;
    // DeclareGlassKeyLists leaves binds empty because its declaration serves all types.
    return {.table = QStringLiteral("glsprice"), .column = QStringLiteral("gp_msktype"), .digitsText = true,
            .where = QStringLiteral("gp_id=?"), .binds = binds};
}

// A design's glass-process pieces look the process up by its record number.
const KeyRange &processNumberRange()
{
    static const KeyRange range{.list = QStringLiteral("งานแปรรูปกระจก"), .top = 2147483647, .reuse = true,
                                .referrers = {{.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_source"),
                                               .inText = true, .reader = QStringLiteral("pieces")}}};
    return range;
}

KeyColumn processNumberColumn()
{
    return {.table = QStringLiteral("glsprocess"), .column = QStringLiteral("gc_no")};
}

// Expects a row with all the columns named here, gp_version included; both queries that feed it
// ask for that column by name besides the star. The version read here is what a later price save
// is checked against.
GlassItem readItem(const Recordset &rs)
{
    GlassItem g;
    g.no = rs.integer(QStringLiteral("gp_no"));
    g.typeId = rs.textOr(QStringLiteral("gp_id"));
    g.itemNo = rs.textOr(QStringLiteral("gp_msktype"));
    g.thicknessCode = rs.textOr(QStringLiteral("gp_gt_code"));
    g.desc = rs.textOr(QStringLiteral("gp_desc"));
    g.costPrice = rs.numberOr(QStringLiteral("gp_pricei"));
    g.price = rs.numberOr(QStringLiteral("gp_price"));
    g.curvePrice = rs.numberOr(QStringLiteral("gp_curve"));
    g.discount = rs.numberOr(QStringLiteral("gp_discount"));
    g.weight = rs.numberOr(QStringLiteral("gp_weight"));
    g.version = rs.integer(QStringLiteral("gp_version"));
    return g;
}

}  // namespace

std::vector<GlassType> ReadGlassTypes(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gt_no,gt_id,gt_desc from glstype order by gt_no"));
    std::vector<GlassType> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(QStringLiteral("gt_no")), rs.textOr(QStringLiteral("gt_id")), rs.textOr(QStringLiteral("gt_desc"))});
    return out;
}

GlassType AddGlassType(const QString &db, const QString &desc, WriteToken &token)
{
    GlassType g;
    const StoreOutcome stored = RunStore(token, db, StoreKind::GlassType, StoreContent() << desc, [&] {
        // A type has two keys: gt_no, the record number that sets the order, and gt_id, the digits
        // that items and stock refer to. They are drawn separately and need not match.
        g.no = NextFreeKey(db, {.table = QStringLiteral("glstype"), .column = QStringLiteral("gt_no"), .lock = true});
        // The id proposed follows the type with the highest gt_no, not the highest id: after "07"
        // it is 8, written "08" if drawn. An empty table proposes 1. Whether the proposal fits the
        // range and is free is left to DrawKey.
        const QVariant last = Db::scalar(db, QStringLiteral("select gt_id from glstype order by gt_no desc limit 1"));
        const qint64 id = DrawKey(db, glassTypeColumn(), glassTypeRange(), last.isNull() ? 1 : idNumber(last.toString()) + 1);
        g.id = KeyText(id, glassTypeRange());
        g.desc = desc;
        // A last check inside the store, so that two types never share an id even if the draw gave
        // one already present.
        RequireKeyAbsent(db, QStringLiteral("glstype"), QStringLiteral("gt_id"), g.id);
        Db::execute(db, QStringLiteral("insert into glstype (gt_no,gt_id,gt_desc) values (?,?,?)"), {g.no, g.id, sqlText(g.desc)});
        NoteKeyGiven(db, glassTypeColumn(), id);
        return StoredRecord{QString::number(g.no), g.id};
    });
    // An earlier press already stored the type, so the answer is that row, found by its gt_no, and
    // not the values held in g.
    if (stored.foundByToken)
        for (const GlassType &t : ReadGlassTypes(db))
            if (QString::number(t.no) == stored.record.key)
                return t;
    return g;
}

std::vector<GlassThickness> ReadGlassThicknesses(const QString &db)
{
    Recordset rs;
    // Only the descriptive columns are read. The same table carries a price column per process,
    // which ReadProcessPrices and ProcessPrice read by process code.
    OpenRecordset(db, rs, QStringLiteral("select gt_no,gt_code,gt_desc from glsthick order by gt_no"));
    std::vector<GlassThickness> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(QStringLiteral("gt_no")), rs.textOr(QStringLiteral("gt_code")), rs.textOr(QStringLiteral("gt_desc"))});
    return out;
}

GlassItem AddGlassItem(const QString &db, const QString &typeId, const QString &thicknessCode, const QString &desc,
                       double price, double weight, WriteToken &token)
{
    // Refused before the store begins, so bad input uses up no number. Zero is accepted for both.
    if (price < 0 || weight < 0)
        refuse(QStringLiteral("glass price or weight"));
    GlassItem g;
    StoreContent content;
    // The content holds the five inputs and none of the drawn numbers: those are picked inside the
    // body and could differ when the same press is tried again.
    content << typeId << thicknessCode << desc << price << weight;
    const StoreOutcome stored = RunStore(token, db, StoreKind::GlassItem, content, [&] {
        // Type and thickness must both exist, or the item would belong to no type or have no row
        // to take processing prices from. A refusal here leaves the body before anything is
        // inserted.
        if (Db::scalar(db, QStringLiteral("select count(*) from glstype where gt_id=?"), {typeId}).toLongLong() == 0)
            refuse(QStringLiteral("glass type ") + typeId);
        if (Db::scalar(db, QStringLiteral("select count(*) from glsthick where gt_code=?"), {thicknessCode}).toLongLong() == 0)
            refuse(QStringLiteral("glass thickness ") + thicknessCode);
        g.no = NextFreeKey(db, {.table = QStringLiteral("glsprice"), .column = QStringLiteral("gp_no"), .lock = true});
        // Locks the latest item of the type, so a second desk adding to that type waits instead of
        // reading the same last number. After "04" the proposal is 5, stored as "05"; a type
        // without items starts at 1.
        const QVariant last = Db::scalar(
            db, QStringLiteral("select gp_msktype from glsprice where gp_id=? order by gp_no desc limit 1 for update"), {typeId});
        const KeyColumn items = glassItemColumn({typeId});
        const qint64 next = DrawKey(db, items, glassItemRange(typeId), last.isNull() ? 1 : idNumber(last.toString()) + 1);
        g.typeId = typeId;
        g.itemNo = twoDigits(next);
        g.thicknessCode = thicknessCode;
        g.desc = desc;
        g.price = price;
        g.weight = weight;
        // An earlier item of the type may carry a higher number than the last one: never two items
        // under one name.
        if (Db::scalar(db, QStringLiteral("select count(*) from glsprice where gp_id=? and gp_msktype=?"), {typeId, g.itemNo}).toLongLong() > 0)
            KeyTaken(QStringLiteral("glass item %1/%2 exists").arg(typeId, g.itemNo));
        // Cost price, curve price and discount start at 0 and are filled in later through
        // SaveGlassChanges. That leaves seven bound values for the ten columns, in column order.
        Db::execute(db,
                    QStringLiteral("insert into glsprice (gp_no,gp_id,gp_msktype,gp_gt_code,gp_desc,gp_pricei,gp_price,gp_curve,"
                                   "gp_discount,gp_weight) values (?,?,?,?,?,0,?,0,0,?)"),
                    {g.no, g.typeId, g.itemNo, g.thicknessCode, sqlText(g.desc), g.price, g.weight});
        // Noted with the same type-bound key column the number was drawn from, because the
        // numbering is separate for each type.
        NoteKeyGiven(db, items, next);
        return StoredRecord{QString::number(g.no), g.itemNo};
    });
    // An item number is unique only within its type, so the lookup needs typeId as well as the
    // stored number.
    if (stored.foundByToken)
        if (const std::optional<GlassItem> found = ReadGlassItem(db, typeId, stored.record.number))
            return *found;
    return g;
}

std::vector<GlassItem> ReadGlassItems(const QString &db, const QString &typeId)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select *,gp_version from glsprice where gp_id=? order by gp_no"), {typeId});
    std::vector<GlassItem> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(readItem(rs));
    return out;
}

std::optional<GlassItem> ReadGlassItem(const QString &db, const QString &typeId, const QString &itemNo)
{
    Recordset rs;
    // A type and item number name one item, so only the first row is looked at. No row gives
    // nullopt, which AddGlassStock turns into a refusal.
    OpenRecordset(db, rs, QStringLiteral("select *,gp_version from glsprice where gp_id=? and gp_msktype=?"), {typeId, itemNo});
    if (rs.eof())
        return std::nullopt;
    return readItem(rs);
}

KeyColumn GlassSheetColumn(bool lock)
{
    // The lock is asked for when a number is drawn for an insert. Noting and declaring the key
    // only need to name the column.
    return {.table = QStringLiteral("glsstock"), .column = QStringLiteral("gs_no"), .lock = lock};
}

const KeyRange &GlassSheetRange()
{
    static const KeyRange range{
        .list = QStringLiteral("สต็อกกระจก"), .top = 2147483647, .reuse = true,
        .referrers = {{.table = QStringLiteral("jobpos"), .column = QStringLiteral("jp_field"), .where = QStringLiteral("jp_table=?"),
                       .binds = {QStringLiteral("glsprice")}}}};
    return range;
}

// Unlike types and items, no number is proposed here; the choice is left to DrawKey and the range.
qint64 DrawGlassSheetNumber(const QString &db) { return DrawKey(db, GlassSheetColumn(true), GlassSheetRange()); }

qint64 AddGlassStock(const QString &db, const QString &typeId, const QString &itemNo, int fullSize,
                     const QString &size, double amount, WriteToken &token)
{
    // The kind is a flag stored as 0 or 1, and ReadGlassStock selects by exactly that value. An
    // amount of 0 is allowed.
    if ((fullSize != 0 && fullSize != 1) || amount < 0)
        refuse(QStringLiteral("glass stock kind or amount"));
    StoreContent content;
    content << typeId << itemNo << qint64(fullSize) << size << amount;
    // The key in the record is the sheet number whether the row was stored now or by an earlier
    // press, so this add needs no second read.
    return RunStore(token, db, StoreKind::GlassStock, content, [&] {
        // The item is read inside the store because the new sheet copies its thickness code from
        // it. The caller cannot pass a thickness that disagrees with the item.
        const std::optional<GlassItem> item = ReadGlassItem(db, typeId, itemNo);
        if (!item)
            refuse(QStringLiteral("no glass item %1/%2").arg(typeId, itemNo));
        const qint64 no = DrawGlassSheetNumber(db);
        Db::execute(db,
                    QStringLiteral("insert into glsstock (gs_no,gs_id,gs_gp_mark,gs_gt_code,gs_fullsize,gs_size,gs_amount) "
                                   "values (?,?,?,?,?,?,?)"),
                    {no, item->typeId, item->itemNo, item->thicknessCode, fullSize, sqlText(size), amount});
        NoteKeyGiven(db, GlassSheetColumn(), no);
        return StoredRecord{QString::number(no), QString::number(no)};
    }).record.key.toLongLong();
}

std::vector<GlassStockRow> ReadGlassStock(const QString &db, const QString &typeId, const QString &itemNo, int fullSize)
{
    Recordset rs;
    // Filters on type, item and kind only, so sheets whose amount has fallen to 0 are returned
    // too.
    OpenRecordset(db, rs,
                  QStringLiteral("select * from glsstock where gs_id=? and gs_gp_mark=? and gs_fullsize=? order by gs_no"),
                  {typeId, itemNo, fullSize});
    std::vector<GlassStockRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        GlassStockRow r;
        r.no = rs.integer(QStringLiteral("gs_no"));
        r.typeId = rs.textOr(QStringLiteral("gs_id"));
        r.itemNo = rs.textOr(QStringLiteral("gs_gp_mark"));
        r.thicknessCode = rs.textOr(QStringLiteral("gs_gt_code"));
        r.fullSize = int(rs.integer(QStringLiteral("gs_fullsize")));
        r.size = rs.textOr(QStringLiteral("gs_size"));
        r.amount = rs.numberOr(QStringLiteral("gs_amount"));
        out.push_back(r);
    }
    return out;
}

std::vector<GlassProcess> ReadGlassProcesses(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gc_no,gc_code,gc_desc,gc_bypr from glsprocess order by gc_no"));
    std::vector<GlassProcess> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(QStringLiteral("gc_no")), rs.textOr(QStringLiteral("gc_code")),
                       rs.textOr(QStringLiteral("gc_desc")), int(rs.integer(QStringLiteral("gc_bypr")))});
    return out;
}

// The number and code are settled together with the price column, and the row follows, because a
// process row without its column in glsthick would break each query that reads its price.
GlassProcess AddGlassProcess(const QString &db, const QString &desc, int byPrice, WriteToken &token, bool ownColumn)
{
    if (byPrice < 0 || byPrice > 2)
        refuse(QStringLiteral("pricing basis"));
    GlassProcess p;
    p.desc = desc;
    p.byPrice = byPrice;
    StoreContent content;
    content << desc << qint64(byPrice);
    // A press again after message 138 whose first press is not stored adopts the column that press
    // added: it is its own, not one left by hand.
    const bool again = token.pendingFor(StoreKind::GlassProcess);
    // The callback fills p, and the store body below reads p.no and p.code, so it has to run
    // before that body. It holds p, again and the other locals by reference; they are declared
    // earlier and so outlive this object.
    WideColumnsFirst columns(db, [&] {
        // Drawn under the draw lock: a desk adding at the same time waits, then takes the next code.
        Recordset rs;
        // The code continues from the process with the highest gc_no, while the number is drawn on
        // its own and may fill a gap. Number and code therefore need not advance together. With no
        // process yet, nextProcessCode gets an empty text.
        OpenRecordset(db, rs, QStringLiteral("select gc_no,gc_code from glsprocess order by gc_no desc limit 1"));
        p.no = DrawKey(db, processNumberColumn(), processNumberRange());
        p.code = names::nextProcessCode(rs.eof() ? QString() : rs.textOr(QStringLiteral("gc_code")));
        const WideColumn column = names::processColumnDef(p.code);
        // Without ownColumn an existing column is accepted and used. With it, an existing column
        // is refused unless this is a repeat of a pending press.
        if (ownColumn && !again && ColumnExists(db, column.table, column.name))
            refuse(QStringLiteral("price column of process %1 exists").arg(p.code));
        return std::vector<WideColumn>{column};
    });
    const StoreOutcome stored = RunStore(token, db, StoreKind::GlassProcess, content, [&] {
        // The number and code are read again under lock: on a cluster the draw lock holds nothing.
        RequireKeyStillFree(db, processNumberColumn(), p.no);
        // The code needs its own check because it is derived from the last row and not drawn. Two
        // processes with the same code would read and write the same price column.
        RequireKeyAbsent(db, QStringLiteral("glsprocess"), QStringLiteral("gc_code"), p.code);
        Db::execute(db, QStringLiteral("insert into glsprocess (gc_no,gc_code,gc_desc,gc_bypr) values (?,?,?,?)"),
                    {p.no, p.code, sqlText(p.desc), p.byPrice});
        NoteKeyGiven(db, processNumberColumn(), p.no);
        return StoredRecord{QString::number(p.no), p.code};
    }, &columns);
    // p holds what this press drew, which may not be what the earlier press stored, so the stored
    // process is looked up by its number.
    if (stored.foundByToken)
        for (const GlassProcess &g : ReadGlassProcesses(db))
            if (QString::number(g.no) == stored.record.key)
                return g;
    return p;
}

double ProcessPrice(const QString &db, const QString &thicknessCode, const QString &processCode)
{
    // A column name cannot be a bound value in SQL, so it is joined into the text through
    // processPriceColumn, while the thickness code is bound. A price never set and a thickness
    // that does not exist both come back as 0.
    const QVariant v = Db::scalar(db, QStringLiteral("select ") + names::processPriceColumn(processCode)
                                          + QStringLiteral(" from glsthick where gt_code=?"),
                                  {thicknessCode});
    return v.isNull() ? 0 : v.toDouble();
}

// Declares the four numberings with the same key columns and ranges the adds use, so a change to a
// range reaches both. Each range is given as a function of the binds, though only the items,
// numbered per type, make use of them.
void DeclareGlassKeyLists()
{
    DeclareKeyList({.name = QStringLiteral("glass process numbers"), .key = processNumberColumn(),
                   .range = [](const QVariantList &) { return processNumberRange(); }});
    DeclareKeyList({.name = QStringLiteral("glass types"), .key = glassTypeColumn(),
                   .range = [](const QVariantList &) { return glassTypeRange(); }});
    DeclareKeyList({.name = QStringLiteral("glass items"), .key = glassItemColumn({}),
                   .range = [](const QVariantList &binds) {
                       // The first bind is the type id, matching the single placeholder in
                       // glassItemColumn. Reading it with value(0) yields an empty id when no
                       // binds are given, where indexing would go out of range.
                       return glassItemRange(binds.value(0).toString());
                   }});
    DeclareKeyList({.name = QStringLiteral("glass sheets"), .key = GlassSheetColumn(),
                   .range = [](const QVariantList &) { return GlassSheetRange(); }});
}

}  // namespace qv::catalogue
