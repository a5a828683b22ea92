/*
 * Works out which catalogue columns a database lacks and adds them with ALTER TABLE, taking back
 * earlier tables' columns when a later ALTER is refused. Control runs in three steps: a plan
 * function lists the columns wanted, ColumnsToAdd leaves out those already there, and AddColumns
 * groups the rest by table and sends them. The Add functions run the steps at once, the Work
 * functions hand over a callable that makes the plan for each database, and WideColumnsFirst
 * splits them into hold, add and undo. RepairWideColumns filters by name alone, so a column of
 * another type does not stop it.
 */
#include "catalogue/WideColumns.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/PressClock.h"
#include "base/WriteToken.h"

namespace qv::catalogue {

QStringList ExistingColumns(const QString &db, const QString &table)
{
    // The result is dropped: the name is checked here although the query below binds it as a
    // parameter.
    Db::checkedIdentifier(db);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select column_name as name from information_schema.columns "
                                 "where table_schema=? and table_name=? order by ordinal_position"),
                  {db, table});
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("name"));
    rs.close();
    return names;
}

bool ColumnExists(const QString &db, const QString &table, const QString &column)
{
    return ExistingColumns(db, table).contains(column, Qt::CaseInsensitive);
}

// Only reads, so a throw from here leaves the tables untouched. The first column found with
// another type ends the run, whatever was collected in `missing` before it.
std::vector<WideColumn> ColumnsToAdd(const QString &db, const std::vector<WideColumn> &columns)
{
    // Two entries of one list naming the same column (ids differing in letter case only).
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = i + 1; j < columns.size(); ++j)
            if (columns[i].table == columns[j].table
                && columns[i].name.compare(columns[j].name, Qt::CaseInsensitive) == 0)
                throw QvError(err::StatementFailed,
                              QStringLiteral("column %1 named twice").arg(columns[i].name));
    // Filled once per table, so ten columns of one table cost one query. Names are lowered on both
    // sides because std::map compares letter case.
    std::map<QString, std::map<QString, QString>> existing;  // table -> lower-case name -> type
    std::vector<WideColumn> missing;
    for (const WideColumn &c : columns) {
        auto it = existing.find(c.table);
        if (it == existing.end()) {
            Recordset rs;
            OpenRecordset(db, rs,
                          QStringLiteral("select column_name as name, column_type as type from information_schema.columns "
                                         "where table_schema=? and table_name=?"),
                          {Db::checkedIdentifier(db), c.table});
            // A table the schema query finds no rows for gives an empty map, and all its columns
            // then count as missing.
            std::map<QString, QString> types;
            for (; !rs.eof(); rs.moveNext())
                types[rs.text(QStringLiteral("name")).toLower()] = rs.text(QStringLiteral("type")).toLower();
            it = existing.emplace(c.table, std::move(types)).first;
        }
        const auto found = it->second.find(c.name.toLower());
        if (found == it->second.end()) {
            missing.push_back(c);
            continue;
        }
        // The naming module's clause starts with the data type: "decimal(7,2) null default 0".
        const QString wanted = c.type.section(QLatin1Char(' '), 0, 0).toLower();
        // Only the data type is compared, not nullability or default: a stored decimal(7,2) is
        // adopted for "decimal(7,2) null default 0", while decimal(8,2) throws.
        if (found->second != wanted)
            throw QvError(err::StatementFailed, QStringLiteral("column %1 of %2 in %3 is %4, not %5")
                                                    .arg(c.name, c.table, db, found->second, wanted));
    }
    return missing;
}

namespace {

// Tables in order of first appearance, each with its columns in list order.
std::vector<std::pair<QString, std::vector<WideColumn>>> byTable(const std::vector<WideColumn> &columns)
{
    // A vector with a linear search instead of a map, since a map would sort the tables by name.
    // Columns of tables X, Y, X come out as X with the first and third, then Y with the second.
    std::vector<std::pair<QString, std::vector<WideColumn>>> out;
    for (const WideColumn &c : columns) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == c.table; });
        if (it == out.end()) {
            out.push_back({c.table, {}});
            // push_back may move the elements, so the iterator is taken afresh.
            it = out.end() - 1;
        }
        it->second.push_back(c);
    }
    return out;
}

// The type clause is one of the fixed texts of the naming module; refuse anything else.
const QString &checkedType(const QString &type)
{
    // One digit on each side of the comma: "decimal(7,2)" passes, "decimal(10,2)" is refused. The
    // \z allows no trailing newline, which $ would.
    static const QRegularExpression re(QStringLiteral("^decimal\\([0-9],[0-9]\\)( null default 0)?\\z"));
    if (!re.match(type).hasMatch())
        throw QvError(err::InvalidValue, QStringLiteral("column type ") + type);
    return type;
}

// Takes back the columns added before `failure`; when that fails too, the undo's own failure is
// what the caller hears (the database keeps columns, which a retry adopts).
void undoAfter(const QString &db, const std::vector<WideColumn> &added, const QvError &failure)
{
    // Returns normally when the columns are dropped, so the caller still has to report `failure`
    // itself.
    try {
        UndoColumns(db, added);
    } catch (const QvError &e) {
        throw QvError(e.number(), QStringLiteral("columns added in %1 could not be taken back (%2) after: %3")
                                      .arg(db, e.detail(), failure.detail()));
    }
}

}  // namespace

// The returned list is what UndoColumns needs to reverse the call. An empty list sends no
// statement and returns empty.
std::vector<WideColumn> AddColumns(const QString &db, const std::vector<WideColumn> &columns)
{
    std::vector<WideColumn> added;
    for (const auto &[table, cols] : byTable(columns)) {
        QStringList parts;
        for (const WideColumn &c : cols)
            parts << QStringLiteral("add column ") + Db::checkedIdentifier(c.name) + QLatin1Char(' ') + checkedType(c.type);
        // Identifiers and type clauses cannot be bound as parameters, so each piece passes its
        // check before it is joined into the text.
        const QString sql = QStringLiteral("alter table ") + Db::checkedIdentifier(table) + QLatin1Char(' ')
            + parts.join(QStringLiteral(", "));
        try {
            Db::execute(db, sql);
        } catch (const QvError &e) {
            // `added` holds the earlier tables only. When the third table's ALTER is refused, the
            // columns of the first two are dropped and the third has nothing to take back.
            undoAfter(db, added, e);
            // Reached only when the undo worked; it passes on the ALTER's own error.
            throw;
        }
        // Recorded only after the ALTER succeeded, so the undo never tries to drop a column that
        // was not added.
        added.insert(added.end(), cols.begin(), cols.end());
    }
    return added;
}

// One ALTER per table, stopping at the first one refused: the tables after it keep their columns.
// An empty list sends nothing.
void UndoColumns(const QString &db, const std::vector<WideColumn> &added)
{
    for (const auto &[table, cols] : byTable(added)) {
        QStringList parts;
        for (const WideColumn &c : cols)
            parts << QStringLiteral("drop column ") + Db::checkedIdentifier(c.name);
        Db::execute(db, QStringLiteral("alter table ") + Db::checkedIdentifier(table) + QLatin1Char(' ')
                            + parts.join(QStringLiteral(", ")));
    }
}

// The lock sits in a member so that it outlasts this call and still covers add, the rows written
// after it and undo. It is let go with the object at the latest.
void WideColumnsFirst::hold()
{
    drawing_.emplace(QStringList{db_});
}

void WideColumnsFirst::add()
{
    // plan_ runs here and not in the constructor, so a key it draws is drawn after hold has taken
    // the lock.
    added_ = AddColumns(db_, ColumnsToAdd(db_, plan_()));
}

// Harmless before add, when the list is empty. It is cleared after a successful drop, so a second
// call drops nothing; if the drop throws, the list is kept.
void WideColumnsFirst::undo(const QvError &failure)
{
    undoAfter(db_, added_, failure);
    added_.clear();
}

namespace {

// Appends up to four columns in the order p, weight, s, c. `aluinfoColumns` is a list the caller
// read beforehand, so a plan of many thicknesses needs one query.
void appendThickness(std::vector<WideColumn> &plan, const QStringList &aluinfoColumns,
                     const QString &colourId, const QString &thicknessId)
{
    const std::vector<WideColumn> cols = names::thicknessColumns(colourId, thicknessId);
    plan.push_back(cols[0]);  // p
    const WideColumn weight = names::weightColumnDef(thicknessId);
    const bool planned = std::any_of(plan.begin(), plan.end(), [&](const WideColumn &c) {
        return c.table == weight.table && c.name.compare(weight.name, Qt::CaseInsensitive) == 0;
    });
    // A weight column left out here never reaches ColumnsToAdd, so its type is not compared. One
    // already planned must not be repeated either, as ColumnsToAdd throws on a name listed twice.
    if (!planned && !aluinfoColumns.contains(weight.name, Qt::CaseInsensitive))
        plan.push_back(weight);
    plan.push_back(cols[1]);  // s
    plan.push_back(cols[2]);  // c
}

}  // namespace

// The colour's own columns come first, then each thickness's group in the order of the ids. With
// no thicknesses the plan is the colour's columns alone.
std::vector<WideColumn> ColourColumnPlan(const QString &db, const QString &colourId, const QStringList &thicknessIds)
{
    // Every id is checked before the database is asked anything.
    names::colourId(colourId);
    for (const QString &t : thicknessIds)
        names::thicknessId(t);
    if (colourId == QLatin1String("00"))
        throw QvError(err::InvalidValue, QStringLiteral("colour 00 is the fixed no-colour id"));
    std::vector<WideColumn> plan = names::colourColumns(colourId);
    const QStringList aluinfo = ExistingColumns(db, QStringLiteral("aluinfo"));
    for (const QString &t : thicknessIds)
        appendThickness(plan, aluinfo, colourId, t);
    return plan;
}

std::vector<WideColumn> ThicknessColumnPlan(const QString &db, const QString &colourId, const QString &thicknessId)
{
    // Called for its check of the two ids, ahead of the first query.
    names::itemSpec(colourId, thicknessId);
    std::vector<WideColumn> plan;
    appendThickness(plan, ExistingColumns(db, QStringLiteral("aluinfo")), colourId, thicknessId);
    return plan;
}

// Takes no draw lock; keeping other desks out during the check and the ALTER is left to the
// caller.
void AddColourColumns(const QString &db, const QString &colourId, const QStringList &thicknessIds)
{
    const std::vector<WideColumn> plan = ColourColumnPlan(db, colourId, thicknessIds);
    AddColumns(db, ColumnsToAdd(db, plan));
}

void AddThicknessColumns(const QString &db, const QString &colourId, const QString &thicknessId)
{
    const std::vector<WideColumn> plan = ThicknessColumnPlan(db, colourId, thicknessId);
    AddColumns(db, ColumnsToAdd(db, plan));
}

void AddGroupColumns(const QString &db, const QString &kind, qint64 groupNumber)
{
    const std::vector<WideColumn> plan = names::groupColumns(kind, groupNumber);
    // Some plans may be empty, and then the database is not asked anything.
    if (plan.empty())
        return;
    AddColumns(db, ColumnsToAdd(db, plan));
}

void AddProcessColumn(const QString &db, const QString &processCode)
{
    const std::vector<WideColumn> plan{names::processColumnDef(processCode)};
    AddColumns(db, ColumnsToAdd(db, plan));
}

// Gathers the wanted columns of all readable rows first, then takes the lock, compares and adds.
// Running it again after a full success finds nothing missing and returns 0.
qint64 RepairWideColumns(const QString &db)
{
    std::vector<WideColumn> plan;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_id,ac_thick from alucolor where ac_id<>'00' order by ac_no"));
    for (; !rs.eof(); rs.moveNext()) {
        // A row whose id or thickness list names no column (typed in by another program) is passed
        // over as far as it cannot be read: the upgrade of the rest goes on.
        const QString thick = rs.textOr(QStringLiteral("ac_thick")).trimmed();
        QStringList ids;
        try {
            if (!thick.isEmpty()) ids = ThicknessIdsOfPositions(db, thick);
        } catch (const QvError &) {
            // With no ids the colour still gets its own columns below; only those of its
            // thicknesses are passed over.
            ids.clear();
        }
        try {
            // The plan is complete before the loop starts, so a colour that throws adds none of
            // its columns to the list.
            for (const WideColumn &c : ColourColumnPlan(db, rs.text(QStringLiteral("ac_id")), ids))
                plan.push_back(c);
        } catch (const QvError &) {
        }
    }
    OpenRecordset(db, rs, QStringLiteral("select gc_code from glsprocess order by gc_no"));
    for (; !rs.eof(); rs.moveNext()) {
        try {
            plan.push_back(names::processColumnDef(rs.text(QStringLiteral("gc_code"))));
        } catch (const QvError &) {
        }
    }
    // Taken before the existing columns are read, so that no other holder of the lock can add one
    // between that reading and the ALTER.
    const GroupDrawLock drawing({db});
    // Only what is missing: a column there already, whatever its type, is left as it is; a column
    // two rows share (a thickness's weight) is added once.
    std::map<QString, QStringList> existing;
    std::vector<WideColumn> missing;
    for (const WideColumn &c : plan) {
        auto it = existing.find(c.table);
        if (it == existing.end()) it = existing.emplace(c.table, ExistingColumns(db, c.table)).first;
        if (it->second.contains(c.name, Qt::CaseInsensitive)) continue;
        // Noting the name as present is what drops repeats: if two colours both plan the same
        // missing weight column, the second finds it here. ColumnsToAdd would throw on such a
        // list.
        it->second << c.name;
        missing.push_back(c);
    }
    return qint64(AddColumns(db, missing).size());
}

// A malformed id throws here, before any database is touched. Colour "00" is refused later, when
// the callable runs ColourColumnPlan.
TargetWork ColourColumnsWork(const QString &colourId, const QStringList &thicknessIds)
{
    names::colourId(colourId);
    for (const QString &t : thicknessIds)
        names::thicknessId(t);
    TargetWork w;
    // Captured by value because the callable outlives this call's arguments. The plan is made per
    // database, since the weight columns present may differ between them.
    w.columns = [=](const QString &db) { return ColourColumnPlan(db, colourId, thicknessIds); };
    return w;
}

TargetWork ThicknessColumnsWork(const QString &colourId, const QString &thicknessId)
{
    names::itemSpec(colourId, thicknessId);
    TargetWork w;
    w.columns = [=](const QString &db) { return ThicknessColumnPlan(db, colourId, thicknessId); };
    return w;
}

TargetWork GroupColumnsWork(const QString &kind, qint64 groupNumber)
{
    const std::vector<WideColumn> plan = names::groupColumns(kind, groupNumber);
    TargetWork w;
    // This plan does not depend on the database, so it is made once and the argument is ignored.
    w.columns = [plan](const QString &) { return plan; };
    return w;
}

TargetWork ProcessColumnWork(const QString &processCode)
{
    const std::vector<WideColumn> plan{names::processColumnDef(processCode)};
    TargetWork w;
    w.columns = [plan](const QString &) { return plan; };
    return w;
}

// Ids come back in the order of the text, and a repeated position gives its id twice. One query is
// sent per position.
QStringList ThicknessIdsOfPositions(const QString &db, const QString &positions)
{
    // Two digits each, no blanks: "00,03" passes, "0,3" and an empty text throw. RepairWideColumns
    // therefore tests for empty before calling.
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}(,[0-9]{2})*\\z"));
    if (!re.match(positions).hasMatch())
        throw QvError(err::InvalidValue, QStringLiteral("thickness positions ") + positions);
    QStringList ids;
    for (const QString &p : positions.split(QLatin1Char(','))) {
        const int position = p.toInt();
        if (position > 17)
            throw QvError(err::InvalidValue, QStringLiteral("thickness position ") + p);
        // Positions count from 0 and at_no from 1: "03" looks up at_no 4, and the last one
        // allowed, "17", looks up 18.
        const QVariant id = Db::scalar(db, QStringLiteral("select at_id from aluthick where at_no=?"), {position + 1});
        if (id.isNull())
            throw QvError(err::InvalidValue, QStringLiteral("no thickness at position ") + p);
        ids << names::thicknessId(id.toString());
    }
    return ids;
}

}  // namespace qv::catalogue
