#include "catalogue/CatalogueGroups.h"

#include <optional>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/LaterBoxes.h"
#include "base/Prompt.h"
#include "base/WriteToken.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/SqlText.h"
#include "catalogue/WideColumns.h"

namespace qv::catalogue {

namespace {
KeyColumn groupColumn(bool lock = false)
{
    return {.table = QStringLiteral("alugroup"), .column = QStringLiteral("ag_no"), .lock = lock};
}
// A deleted group's number lives on in its profiles and parts, in the price, stock and cost
// columns named after it, and in the frame group of a stored job's ceiling and cladding rows: the
// number is never given again.
KeyRange groupRange()
{
    return {.list = QStringLiteral("กลุ่มอลูมิเนียม"),
            .top = 99999,
            .reuse = false,
            .referrers = {{.table = QStringLiteral("aluinfo"), .column = QStringLiteral("al_group")},
                          {.table = QStringLiteral("partprice"), .column = QStringLiteral("pt_group")},
                          {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                           .reader = QStringLiteral("job keys")}}};
}
}  // namespace

qint64 NextGroupNumber(const QString &db)
{
    return DrawKey(db, groupColumn(), groupRange());
}

std::vector<CatalogueGroup> ReadGroups(const QString &db, const QString &kind)
{
    Recordset rs;
    if (kind.isEmpty())
        OpenRecordset(db, rs, QStringLiteral("select *,ag_version from alugroup order by ag_no"));
    else
        OpenRecordset(db, rs, QStringLiteral("select *,ag_version from alugroup where ag_group=? order by ag_no"), {kind});
    std::vector<CatalogueGroup> out;
    for (; !rs.eof(); rs.moveNext()) {
        CatalogueGroup g;
        g.no = rs.integer(QStringLiteral("ag_no"));
        g.kind = rs.textOr(QStringLiteral("ag_group"));
        g.desc = rs.textOr(QStringLiteral("ag_desc"));
        g.flag = rs.textOr(QStringLiteral("ag_flag"));
        g.system = rs.textOr(QStringLiteral("ag_system"));
        g.version = rs.integer(QStringLiteral("ag_version"));
        out.push_back(g);
    }
    rs.close();
    return out;
}

namespace {

// A save of this very group (kind, name and mark) that an earlier visit left part way: stored in
// some target databases but not in all. Its number is taken again, so the save started afresh
// finishes it where it is missing (adopting the columns a crashed turn left behind) instead of
// drawing a new number beside them. 0 when there is none. `origin` gets where it was made: the
// maintainer's save, or a plain desk's in its own company, whose copies keep it.
qint64 halfSavedGroup(const QStringList &targets, const QString &kind, const QString &name, bool system, QString &origin)
{
    if (targets.size() < 2)
        return 0;
    qint64 found = 0;
    int holding = 0;
    for (const QString &db : targets) {
        Recordset rs;
        OpenRecordset(Db::checkedIdentifier(db),
                      rs, QStringLiteral("select ag_no,ag_origin from alugroup where ag_group=? and ag_desc=? and ag_system=? "
                                         "order by ag_no desc limit 1"),
                      {kind, name, system ? QStringLiteral("1") : QStringLiteral("0")});
        if (rs.eof())
            continue;
        const qint64 no = rs.value(0).toLongLong();
        if (found != 0 && found != no)
            return 0;  // two different groups of that name: not one save's leftover
        found = no;
        if (origin.isEmpty()) origin = rs.value(1).toString();
        ++holding;
    }
    return holding > 0 && holding < int(targets.size()) ? found : 0;
}

}  // namespace

namespace {

ReplayResult saveNewGroupOnce(const QStringList &targets, const QString &kind, const QString &name, bool system,
                              const ReplayOptions &options, qint64 *numberOut, qint64 fixedNumber, GroupPress &stored)
{
    bool leftover = false;
    if (!names::isCatalogueKind(kind)) {
        ShowError(err::InvalidValue);
        return ReplayResult::Cancelled;
    }
    qint64 number = 1;
    std::optional<GroupDraw> drawing;
    try {
        // A press after one not completed finishes the group under its number where its own turns
        // stored it. A number it stored nowhere names no record of this press (another desk may
        // have stored a group under it since): the number is drawn afresh.
        stored.learnUnknown();
        if (fixedNumber <= 0 && stored.drawn()) fixedNumber = stored.key().toLongLong();
        if (fixedNumber > 0 && !stored.holdsAnywhere(QString::number(fixedNumber))) fixedNumber = 0;
        if (fixedNumber <= 0) {
            QString origin;
            fixedNumber = halfSavedGroup(targets, kind, name, system && kind == QLatin1String("A"), origin);
            leftover = fixedNumber > 0;
            if (leftover) stored.keepsOrigin(QString::number(fixedNumber), origin);
        }
        if (fixedNumber > 0)
            number = fixedNumber;
        else {
            // Free in every company of the group, not only those written: a group number means
            // one group wherever the group's saves reach.
            drawing.emplace(targets, options.drawOver,
                            DrawReads({QStringLiteral("alugroup")},
                                      [](const QStringList &dbs) { DrawKey(dbs, groupColumn(), groupRange()); }));
            number = DrawKey(drawing->begin(), groupColumn(), groupRange());
        }
        names::groupColumns(kind, number);  // checks the number before any name is built
        stored.pressing({{QString::number(number), (StoreContent() << kind << name << qint64(system)).digest()}});
        stored.drew(QString::number(number));
    } catch (const QvError &e) {
        ShowError(e);
        return ReplayResult::Cancelled;
    }
    if (numberOut)
        *numberOut = number;
    const QString systemText = (system && kind == QLatin1String("A")) ? QStringLiteral("1") : QStringLiteral("0");

    TargetWork work;
    // A database where this save stored the group has it. Only a leftover of an earlier visit,
    // which no window remembers, is recognised by what it holds (number, kind, name and mark).
    const QString numberKey = QString::number(number);
    work.alreadyDone = [=, &stored](const QString &db) {
        if (stored.holds(db, numberKey))
            return true;
        if (!leftover)
            return false;
        const qint64 same = Db::scalar(db,
                                       QStringLiteral("select count(*) from alugroup where ag_no=? and ag_group=? and "
                                                      "ag_desc=? and ag_system=?"),
                                       {number, kind, sqlText(name), systemText})
                                .toLongLong();
        if (same == 0)
            return false;
        for (const WideColumn &c : names::groupColumns(kind, number))
            if (!ColumnExists(db, c.table, c.name))
                return false;
        return true;
    };
    work.check = [number](const QString &db) { RequireKeyAbsent(db, QStringLiteral("alugroup"), QStringLiteral("ag_no"), number); };
    work.columns = [kind, number](const QString &) { return names::groupColumns(kind, number); };
    work.write = [=, &stored](const QString &db) {
        // Read again under lock inside the transaction: another user may have taken the number
        // since the check.
        RequireKeyStillFree(db, {.table = QStringLiteral("alugroup"), .column = QStringLiteral("ag_no")}, number);
        // Where it was made, the same in every company: a later edit of its name reaches it only.
        Db::execute(db,
                    QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc,ag_flag,ag_system,ag_origin) values (?,?,?,?,?,?)"),
                    {number, kind, sqlText(name), QStringLiteral("1"), systemText, OriginOf(stored, targets, numberKey)});
        NoteKeyGiven(db, groupColumn(), number);
        stored.wrote(db, numberKey);
    };
    const ReplayResult result = RunPressTurns(stored, targets, work, options);
    if (result == ReplayResult::Completed && drawing)
        drawing->tellCompleted();
    return result;
}

}  // namespace

ReplayResult SaveNewGroup(const QStringList &targets, const QString &kind, const QString &name, bool system,
                          const ReplayOptions &options, qint64 *numberOut, qint64 fixedNumber, GroupPress *press)
{
    GroupPress own;
    GroupPress &stored = press ? *press : own;
    // A Retry is a new press that finishes the group under the number this one drew.
    return PressWithBoxesAfter([&] {
        qint64 number = 0;
        const ReplayResult result = saveNewGroupOnce(targets, kind, name, system, options, &number, fixedNumber, stored);
        if (number > 0) {
            fixedNumber = number;
            if (numberOut) *numberOut = number;
        }
        if (result == ReplayResult::Completed) stored.done();
        return result;
    });
}

void DeclareGroupKeyList()
{
    DeclareKeyList({.name = QStringLiteral("catalogue groups"), .key = groupColumn(),
                   .range = [](const QVariantList &) { return groupRange(); }});
}

}  // namespace qv::catalogue
