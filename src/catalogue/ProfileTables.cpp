/*
 * Turns profile and off-cut rows into SQL for aluinfo, alustockm, alucost and alustock, and reads
 * profiles back. Keys and numbers are drawn first, then the rows are checked and inserted, and
 * last the largest key given is noted for later draws. New profiles leave here as a list of
 * statements for the caller to run in order, while AddOffcutRows runs its own on the caller's
 * connection. The key columns and ranges defined here are shared by the draws, the notes and
 * DeclareProfileKeyLists, so a change to one reaches all three.
 */
#include "catalogue/ProfileTables.h"

#include <QRegularExpression>
#include <algorithm>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/RecordOrigins.h"
#include "catalogue/SqlText.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

namespace {

void refuse(const QString &detail) { throw QvError(err::InvalidValue, detail); }

// An exact, case-sensitive match: "i" is not "I", and an empty text matches nothing unless it is
// listed.
bool isOneOf(const QString &v, std::initializer_list<const char *> allowed)
{
    for (const char *a : allowed)
        if (v == QLatin1String(a))
            return true;
    return false;
}

// Reads the recordset's current row by column name, so it serves both column lists below; the
// caller checks eof first. The version and the glass description are left at their defaults.
ProfileRow readRow(const Recordset &rs)
{
    ProfileRow r;
    r.no = rs.integer(QStringLiteral("al_no"));
    r.field = rs.textOr(QStringLiteral("al_field"));
    r.pos = rs.textOr(QStringLiteral("al_pos"));
    r.group = rs.integer(QStringLiteral("al_group"));
    // The one probe stands for both picture columns: a column list must name al_image and al_bgimg
    // together or neither.
    if (rs.fieldIndex(QStringLiteral("al_image")) >= 0) {
        r.image = rs.bytes(QStringLiteral("al_image"));
        r.bgImage = rs.bytes(QStringLiteral("al_bgimg"));
    }
    r.both = rs.textOr(QStringLiteral("al_both"));
    r.desc = rs.textOr(QStringLiteral("al_desc"));
    r.length = rs.numberOr(QStringLiteral("al_uncl"));
    r.unit = rs.textOr(QStringLiteral("al_unit"));
    r.useGroup = rs.textOr(QStringLiteral("al_usegroup"));
    r.useGlass = rs.textOr(QStringLiteral("al_usegls"));
    r.code = rs.textOr(QStringLiteral("al_code"));
    r.incVat = rs.textOr(QStringLiteral("al_incvat"));
    r.type = rs.textOr(QStringLiteral("al_type"));
    return r;
}

// The order is a contract with NewProfileStatements, which fills its cells by position and counts
// on the number and the key being the first two.
const QString kFixedColumns = QStringLiteral(
    "al_no,al_field,al_pos,al_group,al_image,al_bgimg,al_both,al_desc,al_uncl,al_unit,al_usegroup,al_usegls,"
    "al_code,al_incvat,al_type");
// A group's list leaves the pictures out: its window reads them for the rows it draws.
const QString kListColumns = QStringLiteral(
    "al_no,al_field,al_pos,al_group,al_both,al_desc,al_uncl,al_unit,al_usegroup,al_usegls,al_code,al_incvat,al_type");

}  // namespace

// Throws at the first check that fails, with a detail naming it. The key is a text of fixed width:
// "00042" passes, "42" is refused for its size.
void ValidateProfile(const ProfileRow &row)
{
    // Told without a pattern: a save of thousands of rows checks each row more than once.
    if (row.field.size() != 5 || !isAllDigits(row.field))
        refuse(QStringLiteral("profile key ") + row.field);
    // 32767 is also the top of ProfileNumberRange. 0 passes here, since it stands for a number not
    // yet drawn.
    if (row.no < 0 || row.no > 32767)
        refuse(QStringLiteral("profile number"));
    // Group 0 is a real group: the profiles of no system.
    if (row.group < 0)
        refuse(QStringLiteral("profile group"));
    if (!isOneOf(row.pos, {"0", "1"}) || !isOneOf(row.both, {"0", "1"}))
        refuse(QStringLiteral("profile flags"));
    if (!isOneOf(row.incVat, {"I", "E", "N"}) || !isOneOf(row.type, {"H", "S"}))
        refuse(QStringLiteral("profile tax mode or type"));
    // The code's size counts UTF-16 units, so a Thai vowel or tone mark written over a letter
    // takes one of the 15 as well. A length of 0 is accepted.
    if (row.code.size() > 15 || row.length < 0)
        refuse(QStringLiteral("profile code or length"));
}

namespace {
KeyColumn profileKeyColumn()
{
    return {.table = QStringLiteral("aluinfo"), .column = QStringLiteral("al_field"), .digitsText = true};
}
}  // namespace

// Flattens the rows into one array of cells (row r, column c at r * Columns + c), finds the
// columns whose value is the same in every row, and builds one insert around that split. Nothing
// is sent from here. No rows give no statements; otherwise there are five, and their order
// matters.
std::vector<Statement> NewProfileStatements(const std::vector<const ProfileRow *> &rows, const QStringList &origins)
{
    std::vector<Statement> out;
    if (rows.empty())
        return out;
    // Comes before the loop because origins[i] is read there for every row without a further
    // bounds check.
    RequireOrigins(origins, rows.size());
    // A row's cells in the order of kFixedColumns, then its origin.
    constexpr int Columns = 16;
    // The 15 fixed columns and al_origin make the 16 of Columns. A new column has to be added to
    // the names, the cells and the count alike.
    static const QStringList names = (kFixedColumns + QStringLiteral(",al_origin")).split(QLatin1Char(','));
    std::vector<QVariant> cells;
    cells.reserve(rows.size() * Columns);
    qint64 largestKey = 0, largestNo = 0;
    std::vector<qint64> numbers;
    numbers.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ProfileRow &row = *rows[i];
        ValidateProfile(row);
        for (const QVariant &cell : {QVariant(row.no), QVariant(row.field), QVariant(row.pos), QVariant(row.group), sqlBytes(row.image),
                                sqlBytes(row.bgImage), QVariant(row.both), sqlText(row.desc), QVariant(row.length),
                                sqlText(row.unit), sqlText(row.useGroup), sqlText(row.useGlass), sqlText(row.code),
                                QVariant(row.incVat), QVariant(row.type), QVariant(origins[qsizetype(i)])})
            cells.push_back(cell);
        numbers.push_back(row.no);
        // The key is compared and noted as a number: "00042" counts as 42.
        largestKey = std::max(largestKey, row.field.toLongLong());
        largestNo = std::max(largestNo, row.no);
    }
    // A column every new row gives the same value (a group, a length, the flags, no picture) is
    // bound once for the whole insert; the rows list only the cells that tell them apart, the
    // number and the key always. Of a save of thousands the server spent longer parsing the cells
    // than storing the rows.
    const auto same = [&](int c) {
        // The type is compared as well as the value, because QVariant can call values of different
        // types equal. With a single row the loop does not run, so every column counts as the
        // same.
        const QVariant &first = cells[size_t(c)];
        for (size_t r = 1; r < rows.size(); ++r) {
            const QVariant &v = cells[r * Columns + size_t(c)];
            if (v.typeId() != first.typeId() || v != first)
                return false;
        }
        return true;
    };
    std::vector<int> listed, once;
    // Two rows that differ only in number, key, description and origin list columns 0, 1, 7 and 15
    // and bind the other 12 once. Keeping the first two listed also means that v has a column even
    // for a single row.
    for (int c = 0; c < Columns; ++c)
        (c < 2 || !same(c) ? listed : once).push_back(c);
    // The target names and the selected expressions are built in the same order, listed columns
    // before shared ones, since the insert pairs them by position.
    QStringList target, aliases, selected;
    for (size_t i = 0; i < listed.size(); ++i) {
        target << names[listed[i]];
        aliases << QStringLiteral("c%1").arg(i);
    }
    selected = aliases;
    for (int c : once) {
        target << names[c];
        selected << QStringLiteral("?");
    }
    const QString cellsOfRow = QLatin1Char('(') + Db::placeholders(qsizetype(listed.size())) + QLatin1Char(')');
    // The finished text has the form: insert into aluinfo (al_no,al_field,al_pos) with v (c0,c1)
    // as (values (?,?),(?,?)) select c0,c1,? from v.
    Statement info{QStringLiteral("insert into aluinfo (%1) with v (%2) as (values ").arg(target.join(QLatin1Char(',')), aliases.join(QLatin1Char(','))), {}};
    info.sql.reserve(info.sql.size() + qsizetype(rows.size()) * (cellsOfRow.size() + 1) + 64);
    info.binds.reserve(qsizetype(rows.size() * listed.size() + once.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r)
            info.sql += QLatin1Char(',');
        info.sql += cellsOfRow;
        for (int c : listed)
            info.binds << cells[r * Columns + size_t(c)];
    }
    info.sql += QStringLiteral(") select %1 from v").arg(selected.join(QLatin1Char(',')));
    // The shared values are taken from the first row and bound after all the rows' cells, because
    // their placeholders stand in the select that follows the values.
    for (int c : once)
        info.binds << cells[size_t(c)];
    // The stock and cost rows are the new profiles' own, copied by the server from the rows just
    // inserted (found by their numbers' ranges along the primary key) instead of sent twice more.
    std::sort(numbers.begin(), numbers.end());
    QStringList runs;
    QVariantList runBinds;
    // Joins consecutive numbers into one range each: 7, 8, 9 and 12 become "between 7 and 9" and
    // "between 12 and 12". This needs the numbers sorted.
    for (size_t i = 0; i < numbers.size();) {
        size_t end = i + 1;
        while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1)
            ++end;
        runs << QStringLiteral("al_no between ? and ?");
        runBinds << numbers[i] << numbers[end - 1];
        i = end;
    }
    const QString copied = QStringLiteral(" (al_no,al_field,al_code,al_group) select al_no,al_field,al_code,al_group from aluinfo where ")
                           + runs.join(QStringLiteral(" or "));
    // The aluinfo insert has to run first: the next two statements select the rows it stored. Both
    // copies use the same ranges and therefore the same binds.
    out.push_back(std::move(info));
    out.push_back({QStringLiteral("insert into alustockm") + copied, runBinds});
    out.push_back({QStringLiteral("insert into alucost") + copied, runBinds});
    out.push_back(KeyGivenNote(profileKeyColumn(), largestKey));
    out.push_back(KeyGivenNote({.table = QStringLiteral("aluinfo"), .column = QStringLiteral("al_no")}, largestNo));
    return out;
}

// Reads the full column list, pictures included, but not the glass thickness's name. A key without
// a row gives nullopt, not an error.
std::optional<ProfileRow> ReadProfile(const QString &db, const QString &field)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ") + kFixedColumns + QStringLiteral(" from aluinfo where al_field=?"), {field});
    if (rs.eof())
        return std::nullopt;
    return readRow(rs);
}

std::vector<ProfileRow> ReadProfilesOfGroup(const QString &db, qint64 group)
{
    // The left join keeps a profile whose al_usegls matches no glass thickness; an inner join
    // would drop it from the group's list.
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select ") + kListColumns
                      + QStringLiteral(",glsthick.gt_desc from aluinfo left join glsthick on glsthick.gt_code=aluinfo.al_usegls"
                                       " where al_group=? order by al_no"),
                  {group});
    std::vector<ProfileRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        ProfileRow row = readRow(rs);
        // Left as nullopt when the join found nothing, which keeps that case apart from a
        // thickness whose name is an empty text.
        if (!rs.isNull(QStringLiteral("gt_desc")))
            row.useGlassDesc = rs.text(QStringLiteral("gt_desc"));
        out.push_back(std::move(row));
    }
    return out;
}

// The keys 1 to 99999 fill the five digits that ValidateProfile asks for. As keys may be reused,
// the referrers name the other columns where a profile's key can still stand, some of them inside
// a longer text (inText); a new column that stores profile keys belongs in this list.
const KeyRange &ProfileKeyRange()
{
    auto field = [](const char *table, const char *column) {
        return KeyColumn{.table = QString::fromLatin1(table), .column = QString::fromLatin1(column), .digitsText = true};
    };
    static const KeyRange range{.list = QStringLiteral("รหัสอลูมิเนียม"), .top = 99999, .width = 5, .reuse = true,
                                .referrers = {field("alustock", "as_field"), field("alucost", "al_field"),
                                              field("alustockm", "al_field"), field("jobpos", "jp_field"),
                                              field("jobetc", "jp_field"),
                                              {.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_source"), .inText = true,
                       .reader = QStringLiteral("pieces")},
                                              {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                       .reader = QStringLiteral("snapshot")}}};
    return range;
}

const KeyRange &ProfileNumberRange()
{
    // A save of several profiles numbers them one after another from the first drawn, so numbers
    // are only drawn above the largest ever given.
    auto number = [](const char *table) { return KeyColumn{.table = QString::fromLatin1(table), .column = QStringLiteral("al_no")}; };
    // With no reuse, the gaps left by deleted profiles are not filled, and the list ends once
    // 32767 has been given.
    static const KeyRange range{.list = QStringLiteral("รายการอลูมิเนียม"), .top = 32767, .reuse = false,
                                .referrers = {number("alucost"), number("alustockm"),
                                              {.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_source"),
                                               .inText = true, .reader = QStringLiteral("pieces")}}};
    return range;
}

// The draw's form of the number column, with the lock set; the note in NewProfileStatements and
// the key-list declaration name the same column without it.
KeyColumn ProfileNumberColumn()
{
    return {.table = QStringLiteral("aluinfo"), .column = QStringLiteral("al_no"), .lock = true};
}

// Draws against all the targets in one call, so that one set of keys serves every database of the
// save. They come back as text of the range's width, ready for ProfileRow::field.
QStringList DrawProfileKeys(const QStringList &targets, int count)
{
    QStringList keys;
    for (qint64 k : DrawKeys(targets, profileKeyColumn(), ProfileKeyRange(), 0, count))
        keys << KeyText(k, ProfileKeyRange());
    return keys;
}

// Makes a key draw and a number draw and drops both results, so the caller learns something only
// from an exception.
void ReadProfileDraw(const QString &db)
{
    // The table itself first: another program holding it is met here, whatever the draw keeps.
    Db::scalar(db, QStringLiteral("select count(*) from aluinfo where 1=0"));
    DrawProfileKeys({db}, 1);
    DrawKeys({db}, ProfileNumberColumn(), ProfileNumberRange(), 0, 1);
}

// Off-cut numbers are 16-bit. A sale that uses an off-cut up deletes its row, and nothing keeps
// its number (a counter line keeps the profile's key), so a full list gives such numbers again.
const KeyRange &OffcutRange()
{
    // The same top is used by AddOffcutRows to refuse a number and by DrawOffcutNumbers in its
    // list-full message.
    static const KeyRange range{.list = QStringLiteral("เศษอลูมิเนียม"), .top = 32767};
    return range;
}

KeyColumn OffcutColumn(bool lock)
{
    return {.table = QStringLiteral("alustock"), .column = QStringLiteral("as_no"), .lock = lock};
}


// Checks every row before the first request, then draws, tests and inserts, and notes the largest
// number last. Drawn numbers are written into `rows` before the insert runs.
std::vector<qint64> AddOffcutRows(const QString &db, std::vector<OffcutRow> &rows)
{
    // \z matches only at the very end, where $ would also accept a key followed by a line break.
    static const QRegularExpression key(QStringLiteral("^[0-9]{5}\\z"));
    int toDraw = 0;
    for (const OffcutRow &row : rows) {
        if (!key.match(row.field).hasMatch() || row.group < 0 || row.length <= 0 || row.amount < 0)
            refuse(QStringLiteral("off-cut"));
        names::itemSpec(row.colour, row.thickness);
        toDraw += row.no == 0 ? 1 : 0;
    }
    std::vector<qint64> numbers;
    if (rows.empty())
        return numbers;
    // The numbers drawn for every row at once, checked free by one statement and the rows inserted
    // by another: a save of thousands of off-cuts asks the server as often as a save of two.
    const std::vector<qint64> drawn = toDraw ? DrawOffcutNumbers(db, toDraw) : std::vector<qint64>();
    // There is one drawn number for each row that came with 0, taken in row order: rows 0, 50, 0
    // with 101 and 102 drawn become 101, 50, 102.
    auto next = drawn.begin();
    QVariantList all, values;
    qint64 largest = 0;
    for (OffcutRow &row : rows) {
        if (row.no == 0)
            row.no = *next++;
        all << row.no;
        if (row.no > OffcutRange().top)
            refuse(QStringLiteral("off-cut number beyond 32767"));
        largest = std::max(largest, row.no);
        numbers.push_back(row.no);
        values << row.no << row.field << sqlText(row.code) << row.group << row.thickness << row.colour << row.length
               << row.amount << sqlText(row.place);
    }
    // Tests given and drawn numbers alike. One hit is enough, as the message names a single
    // number; a null result means all are free.
    const QVariant taken = Db::scalar(db, QStringLiteral("select as_no from alustock where as_no in (%1) limit 1")
                                              .arg(Db::placeholders(all.size())), all);
    if (!taken.isNull())
        KeyTaken(QStringLiteral("alustock.as_no = %1 exists already in %2").arg(taken.toString(), db));
    QString sql = QStringLiteral("insert into alustock (as_no,as_field,as_code,as_group,as_thick,as_color,as_long,as_amount,as_stock) values ");
    const QString row = QLatin1Char('(') + Db::placeholders(9) + QLatin1Char(')');
    for (size_t i = 0; i < rows.size(); ++i)
        sql += (i ? QStringLiteral(",") : QString()) + row;
    Db::execute(db, sql, values);
    // Given numbers count too: a row entered as 500 moves the noted largest to at least 500.
    NoteKeyGiven(db, OffcutColumn(), largest);
    return numbers;
}

// Reads with the lock, so it belongs inside the writing transaction. Only a full range is turned
// into the clerk's message; other errors pass through unchanged.
std::vector<qint64> DrawOffcutNumbers(const QString &db, int count)
{
    try {
        return DrawKeys({db}, OffcutColumn(true), OffcutRange(), 0, count);
    } catch (const KeyRangeFullError &) {
        ThrowListFull(OffcutRange().list, OffcutRange().top);
    }
}

// The range functions ignore their arguments, because none of these lists is divided into parts
// with ranges of their own.
void DeclareProfileKeyLists()
{
    DeclareKeyList({.name = QStringLiteral("profiles"), .key = profileKeyColumn(),
                   .range = [](const QVariantList &) { return ProfileKeyRange(); }});
    DeclareKeyList({.name = QStringLiteral("profile numbers"),
                   .key = {.table = QStringLiteral("aluinfo"), .column = QStringLiteral("al_no")},
                   .range = [](const QVariantList &) { return ProfileNumberRange(); }});
    DeclareKeyList({.name = QStringLiteral("off-cuts"), .key = OffcutColumn(),
                   .range = [](const QVariantList &) { return OffcutRange(); }});
}

}  // namespace qv::catalogue
