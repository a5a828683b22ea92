/*
 * Reads, checks and inserts the rows of partprice and draws the keys and numbers that new parts
 * get. Reads pass through readRows, which turns a recordset into PartRow values. A single new part
 * runs through PartCheck, the test for a free key, the draw of its number if it has none, the
 * insert, and last the notes of the key and number given. The batch path, NewPartStatements, only
 * builds statements and leaves checks, keys and transaction to its caller. Both inserts bind by
 * position against kFixedColumns, so that list and the two bind lists change together. Units of
 * count are read and added here too.
 */
#include "catalogue/PartTable.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/RecordOrigins.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/SqlText.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

namespace {

// Throws, so the code after a failed test is not reached; PartCheck relies on this when it
// dereferences a lookup after testing it.
void refuse(const QString &detail) { throw QvError(err::InvalidValue, detail); }

// Seventeen columns, in the order both inserts bind them; pt_origin is appended as the eighteenth.
// A column added here needs a bind at the same place in NewPartStatements and InsertPartRow, one
// more placeholder in each, and a place in PartColumns and readRow.
const QString kFixedColumns = QStringLiteral(
    "pt_no,pt_field,pt_group,pt_nocol,pt_rubber,pt_desc,pt_partno,pt_use,pt_untag,pt_image,pt_unit,pt_unct,"
    "pt_uncl,pt_unsb,pt_incvat,pt_setgroup,pt_pos");
// A list of parts reads nothing of the pictures, not even their length: the server would read
// every stored photograph of the group for it. A part's picture is read when it is shown.
const QString kListColumns = QStringLiteral(
    "pt_no,pt_field,pt_group,pt_nocol,pt_rubber,pt_desc,pt_partno,pt_use,pt_untag,"
    "pt_unit,pt_unct,pt_uncl,pt_unsb,pt_incvat,pt_setgroup,pt_pos");

// A group's list runs to thousands of rows: each column's place is found once, not by name in
// every row.
struct PartColumns {
    // The pairs tie each column to its member by name, so their order is free. readRow takes a
    // negative place to mean "not selected" for pt_image alone; the other sixteen columns must
    // therefore stand in both select lists.
    explicit PartColumns(const Recordset &rs)
    {
        for (auto &[at, name] : std::initializer_list<std::pair<int *, const char *>>{
                 {&no, "pt_no"}, {&field, "pt_field"}, {&group, "pt_group"}, {&noColour, "pt_nocol"},
                 {&rubber, "pt_rubber"}, {&desc, "pt_desc"}, {&partNo, "pt_partno"}, {&use, "pt_use"},
                 {&unTag, "pt_untag"}, {&image, "pt_image"}, {&unitCount, "pt_unit"}, {&mainUnit, "pt_unct"},
                 {&subCount, "pt_uncl"}, {&subUnit, "pt_unsb"}, {&incVat, "pt_incvat"}, {&setGroup, "pt_setgroup"},
                 {&pos, "pt_pos"}})
            *at = rs.fieldIndex(QLatin1String(name));
    }
    int no, field, group, noColour, rubber, desc, partNo, use, unTag, image, unitCount, mainUnit, subCount, subUnit,
        incVat, setGroup, pos;
};

QString textAt(const Recordset &rs, int i)
{
    const QVariant v = rs.value(i);
    return v.isNull() ? QString() : v.toString();
}

// As Recordset::numberOr and Recordset::integer read a column: NULL gives the fallback, or is
// refused when there is none; text that is no number is refused, blank text is 0.
double numberAt(const Recordset &rs, int i, std::optional<double> fallback = 0)
{
    // Leaving out the fallback means 0, while passing nullopt means NULL is refused; the two are
    // not the same call.
    const QVariant v = rs.value(i);
    if (v.isNull()) {
        if (!fallback)
            throw QvError(err::NullValue, rs.fieldName(i));
        return *fallback;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    // Blank text does not convert to a number, so it gets here with ok false and counts as 0;
    // "abc" goes on to the throw, which names the column.
    if (v.toString().trimmed().isEmpty())
        return 0;
    throw QvError(err::TypeMismatch, rs.fieldName(i));
}

// Reads through a double and rounds to the nearest whole number, so 2.6 gives 3. Whole numbers are
// exact up to 2^53, far above the top of PartNumberRange. NULL throws, since nullopt leaves no
// fallback.
qint64 integerAt(const Recordset &rs, int i) { return qint64(std::llround(numberAt(rs, i, std::nullopt))); }

// Number, group, colour flag and selection group must be present, so NULL there stops the whole
// read. The counts take NULL as 0 and the texts take it as empty.
PartRow readRow(const Recordset &rs, const PartColumns &c)
{
    PartRow r;
    r.no = integerAt(rs, c.no);
    r.field = textAt(rs, c.field);
    r.group = integerAt(rs, c.group);
    r.noColour = int(integerAt(rs, c.noColour));
    r.rubber = integerAt(rs, c.rubber);
    r.desc = textAt(rs, c.desc);
    r.partNo = textAt(rs, c.partNo);
    r.use = textAt(rs, c.use);
    r.unTag = textAt(rs, c.unTag);
    // Without pictures the column is not selected and r.image stays empty, which looks the same as
    // a part that has no picture. A row from a list is therefore no proof that the part has none.
    if (c.image >= 0) {
        const QVariant v = rs.value(c.image);
        r.image = v.isNull() ? QByteArray() : v.toByteArray();
    }
    r.unitCount = numberAt(rs, c.unitCount);
    r.mainUnit = textAt(rs, c.mainUnit);
    r.subCount = numberAt(rs, c.subCount);
    r.subUnit = textAt(rs, c.subUnit);
    r.incVat = textAt(rs, c.incVat);
    r.setGroup = textAt(rs, c.setGroup);
    r.pos = textAt(rs, c.pos);
    return r;
}

// `where` goes into the statement as it stands and may carry the order as well, so callers pass
// fixed text and put every value in `binds`, one for each question mark in turn.
std::vector<PartRow> readRows(const QString &db, const QString &where, const QVariantList &binds, bool pictures = false)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ") + (pictures ? kFixedColumns : kListColumns) + QStringLiteral(" from partprice ") + where,
                  binds);
    const PartColumns columns(rs);
    std::vector<PartRow> out;
    out.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        out.push_back(readRow(rs, columns));
    return out;
}

bool isRange(const QString &use)
{
    // Captures 1 and 3 are the two bounds; 2 and 4 only hold their decimals. "10-20.5" and "5-5"
    // pass, "20-10" fails on order, and "-5-10", "5 - 10" and ".5-1" fail on form. \z also turns
    // away a trailing line break, which $ would let through.
    static const QRegularExpression re(QStringLiteral("^([0-9]+(\\.[0-9]+)?)-([0-9]+(\\.[0-9]+)?)\\z"));
    const auto m = re.match(use);
    return m.hasMatch() && m.captured(1).toDouble() <= m.captured(3).toDouble();
}

double partValue(const QString &db, const QString &column, const QString &field)
{
    // A column name cannot be bound as a value, so it is checked as an identifier before it joins
    // the statement; the part key is bound. A NULL price or cost reads as 0.
    const QVariant v = Db::scalar(db, QStringLiteral("select ") + Db::checkedIdentifier(column)
                                          + QStringLiteral(" from partprice where pt_field=?"),
                                  {field});
    return v.isNull() ? 0 : v.toDouble();
}

}  // namespace

// The code is not the kind's own number: Length is kind 2 but has the code "9". Side and None
// share "0", so the kind cannot be told back from the code; pt_setgroup keeps it.
QString ReferenceCode(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::SashWeight: return QStringLiteral("8");
    case ReferenceKind::GlassThickness: return QStringLiteral("1");
    case ReferenceKind::Length: return QStringLiteral("9");
    case ReferenceKind::Side:
    case ReferenceKind::None: return QStringLiteral("0");
    }
    return QStringLiteral("0");
}

// The kind is stored twice, as reference code in partNo and as number in setGroup: Length gives
// "9" and "2". `no` stays 0, so InsertPartRow draws the number, and `use` stays empty because the
// condition belongs to the members.
PartRow MakeSelectionGroup(const QString &field, qint64 number, const QString &name, ReferenceKind kind, int noColour)
{
    PartRow r;
    r.field = field;
    r.group = kSelectionGroupsGroup;
    r.noColour = noColour;
    r.rubber = number;
    r.desc = name;
    r.partNo = ReferenceCode(kind);
    r.unTag = QStringLiteral("1");
    r.mainUnit = QStringLiteral("-");
    r.subUnit = QStringLiteral("-");
    r.setGroup = QString::number(int(kind));
    return r;
}

// Only GlassThickness looks at glassCodes, so with the default empty list every condition of that
// kind fails. None demands an empty text, and a value outside the enum accepts nothing.
bool IsUsageCondition(ReferenceKind kind, const QString &use, const QStringList &glassCodes)
{
    switch (kind) {
    case ReferenceKind::SashWeight:
    case ReferenceKind::Length: return isRange(use);
    case ReferenceKind::GlassThickness: return glassCodes.contains(use);
    case ReferenceKind::Side:
        return use == QLatin1String("xxxR") || use == QLatin1String("xxxL") || use == QLatin1String("xxxH");
    case ReferenceKind::None: return use.isEmpty();
    }
    return false;
}

// Builds a new PartCheck each time, so each call may read the selection groups and glass codes
// again. For many rows, keep one PartCheck and call it row by row.
void ValidatePart(const QString &db, const PartRow &row) { PartCheck{db}(row); }

// The tests that need only the row come first, so a malformed row is refused before any query.
// Whether the key is free is not tested here; InsertPartRow does that itself.
void PartCheck::operator()(const PartRow &row)
{
    static const QRegularExpression key(QStringLiteral("^[0-9]{4}\\z"));
    if (!key.match(row.field).hasMatch())
        refuse(QStringLiteral("part key ") + row.field);
    // Zero is allowed for `no`, meaning a number still to be drawn, and for `rubber`, meaning no
    // selection group.
    if (row.no < 0 || row.group < 1 || row.rubber < 0 || (row.noColour != 0 && row.noColour != 1))
        refuse(QStringLiteral("part numbers"));
    if (row.unTag != QLatin1String("0") && row.unTag != QLatin1String("1"))
        refuse(QStringLiteral("part unit tag"));
    if (row.incVat != QLatin1String("I") && row.incVat != QLatin1String("E") && row.incVat != QLatin1String("N"))
        refuse(QStringLiteral("part tax mode"));
    if (row.pos != QLatin1String("0") && row.pos != QLatin1String("1"))
        refuse(QStringLiteral("part ready-for-sale flag"));
    if (row.unitCount < 0 || row.subCount < 0)
        refuse(QStringLiteral("part counts"));
    // In a selection group's own row pt_rubber is the number it is known by, so it must be at
    // least 1 and is not looked up among the existing groups.
    if (row.group == kSelectionGroupsGroup) {
        static const QRegularExpression kind(QStringLiteral("^[0-4]\\z"));
        if (!kind.match(row.setGroup).hasMatch() || row.rubber < 1)
            refuse(QStringLiteral("selection group kind or number"));
        return;
    }
    if (!row.setGroup.isEmpty())
        refuse(QStringLiteral("reference kind on an ordinary part"));
    if (row.rubber == 0)
        return;  // no selection group: a side code (kind 3 without group), a family letter or nothing
    // Read once and kept for the life of this object: a selection group inserted after the first
    // lookup is not found by it. When a group and its members are made together, check the members
    // with a PartCheck that first looks after the group is stored.
    if (!kinds_) {
        kinds_.emplace();
        Recordset rs;
        OpenRecordset(db_, rs, QStringLiteral("select pt_rubber,pt_setgroup from partprice where pt_group=?"),
                      {kSelectionGroupsGroup});
        for (; !rs.eof(); rs.moveNext())
            if (!kinds_->contains(rs.integer(QStringLiteral("pt_rubber"))))
                kinds_->insert(rs.integer(QStringLiteral("pt_rubber")),
                               ReferenceKind(rs.textOr(QStringLiteral("pt_setgroup")).toInt()));
    }
    const auto found = kinds_->constFind(row.rubber);
    if (found == kinds_->cend())
        refuse(QStringLiteral("no selection group %1").arg(row.rubber));
    // Queried only when a member of a glass thickness group turns up, so a save without one does
    // not read glsthick.
    if (*found == ReferenceKind::GlassThickness && !glassCodes_) {
        glassCodes_.emplace();
        Recordset rs;
        OpenRecordset(db_, rs, QStringLiteral("select gt_code from glsthick order by gt_no"));
        for (; !rs.eof(); rs.moveNext())
            *glassCodes_ << rs.textOr(QStringLiteral("gt_code"));
    }
    // For the other kinds the codes may be unread, and the empty list given instead is not looked
    // at. A Length member with "600-1200" passes; with "1200-600" it is refused with 109.
    if (!IsUsageCondition(*found, row.use, glassCodes_.value_or(QStringList())))
        throw QvError(109, QStringLiteral("usage condition ") + row.use);
}

std::vector<Statement> NewPartStatements(const std::vector<PartRow> &rows, const QStringList &origins)
{
    // No rows give no statements, since an insert with an empty values list is not valid SQL.
    std::vector<Statement> out;
    if (rows.empty())
        return out;
    RequireOrigins(origins, rows.size());
    // One insert carries all rows: three rows make three groups of 18 placeholders and 54 binds.
    Statement insert{QStringLiteral("insert into partprice (") + kFixedColumns + QStringLiteral(",pt_origin) values "), {}};
    const QString values = QLatin1Char('(') + Db::placeholders(18) + QLatin1Char(')');
    qint64 largestKey = 0, largestNo = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PartRow &row = rows[i];
        insert.sql += (i ? QStringLiteral(",") : QString()) + values;
        insert.binds << row.no << row.field << row.group << row.noColour << row.rubber << sqlText(row.desc) << sqlText(row.partNo)
                     << sqlText(row.use) << row.unTag << sqlBytes(row.image) << row.unitCount << sqlText(row.mainUnit)
                     << row.subCount << sqlText(row.subUnit) << row.incVat << sqlText(row.setGroup) << row.pos
                     << origins[qsizetype(i)];
        // Only the largest of each is noted, once for the batch: keys "0041", "0107" and "0093"
        // leave 107.
        largestKey = std::max(largestKey, row.field.toLongLong());
        largestNo = std::max(largestNo, row.no);
    }
    out.push_back(std::move(insert));
    out.push_back(KeyGivenNote(PartKeyColumn(), largestKey));
    out.push_back(KeyGivenNote(PartNumberColumn(), largestNo));
    return out;
}

// Call it inside a transaction: the test for a free key, the locked draw, the insert and the notes
// have to stand or fall together. The row is taken by value because a drawn number is written into
// it.
qint64 InsertPartRow(const QString &db, PartRow row)
{
    ValidatePart(db, row);
    RequireKeyAbsent(db, QStringLiteral("partprice"), QStringLiteral("pt_field"), row.field);
    if (row.no == 0)
        row.no = DrawKey(db, PartNumberColumn(true), PartNumberRange());
    // Made in this company alone: its origin says so.
    Db::execute(db, QStringLiteral("insert into partprice (") + kFixedColumns
                        + QStringLiteral(",pt_origin) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {row.no, row.field, row.group, row.noColour, row.rubber, sqlText(row.desc), sqlText(row.partNo),
                 sqlText(row.use), row.unTag, sqlBytes(row.image), row.unitCount, sqlText(row.mainUnit), row.subCount,
                 sqlText(row.subUnit), row.incVat, sqlText(row.setGroup), row.pos, OriginOf({db}, row.field)});
    static const QRegularExpression key(QStringLiteral("^[0-9]{4}\\z"));
    if (key.match(row.field).hasMatch())
        NoteKeyGiven(db, PartKeyColumn(), row.field.toLongLong());
    // Noted whether the number was drawn above or came with the row.
    NoteKeyGiven(db, PartNumberColumn(), row.no);
    return row.no;
}

// InsertPartRow works on its own copy, so a row given with number 0 draws afresh in each run and
// does not carry over a number from an earlier one.
qint64 InsertPart(const QString &db, PartRow row)
{
    // Each run of the transaction inserts the row as given.
    return RunRepeatable(db, [&] { return InsertPartRow(db, row); });
}

// The one read here that asks for the picture. An unknown key gives nullopt, not an empty row.
std::optional<PartRow> ReadPart(const QString &db, const QString &field)
{
    auto rows = readRows(db, QStringLiteral("where pt_field=?"), {field}, true);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<PartRow> ReadPartsOfGroup(const QString &db, qint64 group)
{
    return readRows(db, QStringLiteral("where pt_group=? order by pt_no"), {group});
}

std::vector<PartRow> ReadSelectionGroups(const QString &db)
{
    return ReadPartsOfGroup(db, kSelectionGroupsGroup);
}

std::vector<PartRow> ReadSelectionMembers(const QString &db, qint64 selectionGroup)
{
    // A selection group holds its own number in pt_rubber just as its members do, so group 2 is
    // left out to keep the group from being listed as its own member. Passing 0 would list every
    // ordinary part that has no selection group.
    return readRows(db, QStringLiteral("where pt_rubber=? and pt_group<>? order by pt_no"),
                    {selectionGroup, kSelectionGroupsGroup});
}

const KeyRange &PartKeyRange()
{
    // The referrers are the places outside partprice where a part key can still stand. Those
    // marked digitsText hold the key as the column's text; those marked inText hold it within a
    // longer text, which the named reader goes through. A new column that stores part keys belongs
    // in this list.
    static const KeyRange range{
        .list = QStringLiteral("รหัสอุปกรณ์"), .top = 9999, .width = 4, .reuse = true,
        .referrers = {{.table = QStringLiteral("partstock"), .column = QStringLiteral("ps_pt_field"), .digitsText = true},
                      {.table = QStringLiteral("jobpos"), .column = QStringLiteral("jp_field"), .digitsText = true},
                      {.table = QStringLiteral("jobetc"), .column = QStringLiteral("jp_field"), .digitsText = true},
                      {.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_source"), .inText = true,
                       .reader = QStringLiteral("pieces")},
                      {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                       .reader = QStringLiteral("snapshot")}}};
    return range;
}

// A design's part pieces look the part up by its record number: a number a piece names is never
// given to another part, even after the part's row is deleted.
const KeyRange &PartNumberRange()
{
    static const KeyRange range{
        .list = QStringLiteral("รายการอุปกรณ์"), .top = 2147483647, .reuse = true,
        .referrers = {{.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_source"), .inText = true,
                       .reader = QStringLiteral("pieces")}}};
    return range;
}

KeyColumn PartNumberColumn(bool lock)
{
    return {.table = QStringLiteral("partprice"), .column = QStringLiteral("pt_no"), .lock = lock};
}

// Unlike pt_no, pt_field holds its number as text, hence digitsText.
KeyColumn PartKeyColumn(bool lock)
{
    return {.table = QStringLiteral("partprice"), .column = QStringLiteral("pt_field"), .digitsText = true, .lock = lock};
}

// One draw covers all the targets, so the keys returned are common to them. KeyText turns each
// number into the text form of the range, four digits wide: 42 becomes "0042".
QStringList DrawPartKeys(const QStringList &targets, int count, bool lock)
{
    QStringList keys;
    for (qint64 k : DrawKeys(targets, PartKeyColumn(lock), PartKeyRange(), 0, count))
        keys << KeyText(k, PartKeyRange());
    return keys;
}

void ReadPartDraw(const QString &db)
{
    // The table itself first: another program holding it is met here, whatever the draw keeps.
    Db::scalar(db, QStringLiteral("select count(*) from partprice where 1=0"));
    // The results of both draws are dropped; they are made for the reads they do and the errors
    // these may raise.
    DrawPartKeys({db}, 1);
    DrawKeys({db}, PartNumberColumn(), PartNumberRange(), 0, 1);
}

QString NextPartKey(const QString &db)
{
    return DrawPartKeys({db}, 1).front();
}

// The colour selects the column and the key selects the row; PartCost works the same way on the
// cost columns.
double PartPrice(const QString &db, const QString &field, const QString &colour)
{
    return partValue(db, names::partPriceColumn(colour), field);
}

double PartCost(const QString &db, const QString &field, const QString &colour)
{
    return partValue(db, names::partCostColumn(colour), field);
}

std::vector<UnitRow> ReadUnits(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select un_no,un_tag,un_desc from unit order by un_no"));
    std::vector<UnitRow> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(QStringLiteral("un_no")), rs.textOr(QStringLiteral("un_tag")), rs.textOr(QStringLiteral("un_desc"))});
    return out;
}

qint64 AddUnit(const QString &db, const QString &tag, const QString &desc, WriteToken &token)
{
    // Both tests run before RunStore, so refused input starts no store and leaves the token
    // untouched. The trim serves the test alone; the name is passed on with its spaces.
    if (tag != QLatin1String("0") && tag != QLatin1String("1"))
        refuse(QStringLiteral("unit tag ") + tag);
    if (desc.trimmed().isEmpty())
        refuse(QStringLiteral("blank unit name"));  // a unit nobody can tell from the others
    return RunStore(token, db, StoreKind::Unit, StoreContent() << tag << desc, [&] {
        // The number is drawn with the lock inside the store, so that two desks adding units at
        // once do not take the same one.
        const qint64 no = NextFreeKey(db, {.table = QStringLiteral("unit"), .column = QStringLiteral("un_no"), .lock = true});
        Db::execute(db, QStringLiteral("insert into unit (un_no,un_tag,un_desc) values (?,?,?)"), {no, tag, sqlText(desc)});
        return StoredRecord{QString::number(no), QString::number(no)};
    }).record.key.toLongLong();
}

// Each range is wrapped in a function that ignores its arguments, because these two ranges are the
// same whatever the list is asked for.
void DeclarePartKeyLists()
{
    DeclareKeyList({.name = QStringLiteral("parts"), .key = PartKeyColumn(),
                   .range = [](const QVariantList &) { return PartKeyRange(); }});
    DeclareKeyList({.name = QStringLiteral("part numbers"), .key = PartNumberColumn(),
                   .range = [](const QVariantList &) { return PartNumberRange(); }});
}

}  // namespace qv::catalogue
