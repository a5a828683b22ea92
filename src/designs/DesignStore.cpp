#include "designs/DesignStore.h"
#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/NextKey.h"
#include "catalogue/TargetDatabases.h"
#include "designs/DesignGrid.h"
#include "designs/LikePrefix.h"

namespace qv::designs {

namespace {

// The largest design number among the stored ids of the work type (key + digits).
int largestStoredNo(const QString &db, const QString &jobTypeCode, bool lock)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select ji_jobid from jobitem where ji_jobid like ?") +
                      (lock ? QStringLiteral(" for update") : QString()),
                  {LikePrefix(jobTypeCode)});
    int largest = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString id = rs.textOr(QStringLiteral("ji_jobid"));
        bool ok = false;
        const int n = id.mid(jobTypeCode.size()).toInt(&ok);
        if (ok && id.startsWith(jobTypeCode)) largest = std::max(largest, n);
    }
    return largest;
}

int runningNo(const QString &db, const QString &jobTypeCode, bool lock)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select jr_running from jobrunning where jr_type=?") +
                      (lock ? QStringLiteral(" for update") : QString()),
                  {jobTypeCode});
    return rs.eof() ? 0 : int(rs.integer(QStringLiteral("jr_running")));
}

bool designIsStored(const QString &db, const QString &designId)
{
    return Db::scalar(db, QStringLiteral("select count(*) from jobitem where ji_jobid=?"), {designId}).toLongLong() > 0;
}

}  // namespace

QList<DesignHeader> DesignsOfWorkType(const QString &db, const QString &jobTypeCode)
{
    QList<DesignHeader> list;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_jobid,ji_jobcode,ji_name from jobitem where ji_jobtype=? order by ji_no"),
                  {jobTypeCode});
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.textOr(QStringLiteral("ji_jobid")), rs.textOr(QStringLiteral("ji_jobcode")),
                     rs.textOr(QStringLiteral("ji_name"))});
    return list;
}

QList<DesignHeader> DesignsOfWorkTypePrefix(const QString &db, const QString &prefix)
{
    QList<DesignHeader> list;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_jobid,ji_jobcode,ji_name from jobitem where ji_jobtype like ? order by ji_no"),
                  {LikePrefix(prefix)});
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.textOr(QStringLiteral("ji_jobid")), rs.textOr(QStringLiteral("ji_jobcode")),
                     rs.textOr(QStringLiteral("ji_name"))});
    return list;
}

QString DesignComment(const QString &db, const QString &designId)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_comment from jobitem where ji_jobid=?"), {designId});
    return rs.eof() ? QString() : rs.textOr(QStringLiteral("ji_comment"));
}

int NextDesignNo(const QString &db, const QString &jobTypeCode)
{
    const int next = std::max(runningNo(db, jobTypeCode, false), largestStoredNo(db, jobTypeCode, false)) + 1;
    if (next > 99) throw QvError(err::InvalidValue, QStringLiteral("a work type holds at most 99 designs"));
    return next;
}

QString DesignId(const QString &jobTypeCode, int designNo)
{
    return jobTypeCode + QStringLiteral("%1").arg(designNo, 2, 10, QLatin1Char('0'));
}

OpenedDesign OpenDesign(const QString &db, const QString &designId)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select ji_jobid,ji_jobcode,ji_name,ji_comment,ji_image,ji_source from jobitem where ji_jobid=?"),
                  {designId});
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no design ") + designId);
    OpenedDesign d;
    d.id = rs.textOr(QStringLiteral("ji_jobid"));
    d.code = rs.textOr(QStringLiteral("ji_jobcode"));
    d.name = rs.textOr(QStringLiteral("ji_name"));
    d.comment = rs.textOr(QStringLiteral("ji_comment"));
    d.image = rs.bytes(QStringLiteral("ji_image"));
    d.records = engine::parseSource(rs.textOr(QStringLiteral("ji_source")));
    return d;
}

DesignText BuildDesignText(const DesignSave &save, const GridModel &grid, const QString &designId)
{
    if (save.name.trimmed().isEmpty()) throw QvError(err::InvalidValue, QStringLiteral("design name is empty"));
    if (!engine::isStorableFieldText(save.code) || !engine::isStorableFieldText(designId))
        throw QvError(err::InvalidValue, QStringLiteral("separator in the design code"));
    if (!save.addMode && designId.isEmpty()) throw QvError(108, QStringLiteral("no design is open"));
    CheckDesignRows(grid);
    DesignText t;
    t.option = engine::optionListFromDesignGrid(grid);
    t.source = engine::sourceFromDesignGrid(grid, designId, save.code, save.lengthMultiplier);
    return t;
}

SavedDesign SaveNewDesignIn(const QString &db, const DesignSave &save, int designNo, const DesignText &text)
{
    SavedDesign out;
    out.designId = DesignId(save.jobTypeCode, designNo);
    // The work type's running number is locked for the rest of the save.
    const int running = runningNo(db, save.jobTypeCode, true);
    const int stored = largestStoredNo(db, save.jobTypeCode, true);
    if (running >= designNo || stored >= designNo)
        throw QvError(err::StatementFailed, QStringLiteral("design id taken: ") + out.designId);
    catalogue::RequireKeyAbsent(db, QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), out.designId);
    if (Db::execute(db, QStringLiteral("update jobrunning set jr_running=? where jr_type=?"), {designNo, save.jobTypeCode}) == 0) {
        const qint64 jrNo = NextFreeKey(db, {.table = QStringLiteral("jobrunning"), .column = QStringLiteral("jr_no"), .lock = true});
        Db::execute(db, QStringLiteral("insert into jobrunning (jr_no,jr_type,jr_running) values (?,?,?)"),
                    {jrNo, save.jobTypeCode, designNo});
    }
    const qint64 jiNo = NextFreeKey(db, {.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_no"), .lock = true});
    auto picture = [](const QByteArray &b) { return b.isNull() ? QVariant(QByteArray("")) : QVariant(b); };
    Db::execute(db,
                QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_comment,ji_image,"
                               "ji_bigimg,ji_horimg,ji_verimg,ji_option,ji_source) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                {jiNo, save.jobTypeCode, out.designId, save.code, save.name, save.comment, picture(save.image),
                 picture(save.bigImage), picture(save.horImage), picture(save.verImage), text.option, text.source});
    out.makerId = NextFreeKey(db, {.table = QStringLiteral("maker"), .column = QStringLiteral("mk_id"), .lock = true});
    Db::execute(db,
                QStringLiteral("insert into maker (mk_id,mk_cod,mk_jobcode,mk_name,mk_3,mk_4,mk_5,mk_6,mk_7,mk_report) "
                               "values (?,?,?,?,?,?,?,?,?,'')"),
                {out.makerId, out.designId, save.code, save.name, save.pricing[0], save.pricing[1], save.pricing[2],
                 save.pricing[3], save.pricing[4]});
    return out;
}

void SaveDesignChangesIn(const QString &db, const DesignSave &save, const DesignText &text)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_jobcode,ji_name from jobitem where ji_jobid=? for update"),
                  {save.designId});
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("the design is not in ") + db);
    // Renames compare with what is stored, so a rename is never lost to a copy taken earlier.
    if (rs.textOr(QStringLiteral("ji_jobcode")) != save.code) {
        Db::execute(db, QStringLiteral("update jobitem set ji_jobcode=? where ji_jobid=?"), {save.code, save.designId});
        Db::execute(db, QStringLiteral("update maker set mk_jobcode=? where mk_cod=?"), {save.code, save.designId});
    }
    if (rs.textOr(QStringLiteral("ji_name")) != save.name) {
        Db::execute(db, QStringLiteral("update jobitem set ji_name=? where ji_jobid=?"), {save.name, save.designId});
        Db::execute(db, QStringLiteral("update maker set mk_name=? where mk_cod=?"), {save.name, save.designId});
    }
    Db::execute(db, QStringLiteral("update jobitem set ji_source=?, ji_option=?, ji_comment=? where ji_jobid=?"),
                {text.source, text.option, save.comment, save.designId});
    const std::pair<const char *, const QByteArray *> pictures[] = {
        {"ji_image", &save.image}, {"ji_bigimg", &save.bigImage}, {"ji_horimg", &save.horImage}, {"ji_verimg", &save.verImage}};
    for (const auto &[column, bytes] : pictures)
        if (!bytes->isNull())
            Db::execute(db, QStringLiteral("update jobitem set %1=? where ji_jobid=?").arg(QLatin1String(column)),
                        {*bytes, save.designId});
}

SaveOutcome SaveDesign(const QStringList &targets, const DesignSave &save, const GridModel &grid,
                       const catalogue::ReplayOptions &options)
{
    SaveOutcome out;
    catalogue::TargetWork work;
    if (save.addMode) {
        if (save.name.trimmed().isEmpty()) throw QvError(err::InvalidValue, QStringLiteral("design name is empty"));
        int designNo = 1;
        bool finishing = false;
        if (save.pendingDesignNo > 0) {
            // A save that stopped part way is finished under its own id, so no company gets the
            // design twice; when it reached no company after all, a number is drawn afresh.
            const QString pendingId = DesignId(save.jobTypeCode, save.pendingDesignNo);
            for (const QString &db : targets)
                finishing = finishing || designIsStored(db, pendingId);
            if (finishing) designNo = save.pendingDesignNo;
        }
        if (!finishing)
            for (const QString &db : targets) designNo = std::max(designNo, NextDesignNo(db, save.jobTypeCode));
        out.designNo = designNo;
        out.designId = DesignId(save.jobTypeCode, designNo);
        const DesignText text = BuildDesignText(save, grid, out.designId);
        work.write = [&, designNo, text, finishing](const QString &db) {
            if (finishing && designIsStored(db, out.designId)) {
                DesignSave changes = save;
                changes.addMode = false;
                changes.designId = out.designId;
                SaveDesignChangesIn(db, changes, text);
                return;
            }
            out.makerId = SaveNewDesignIn(db, save, designNo, text).makerId;
        };
    } else {
        out.designId = save.designId;
        const DesignText text = BuildDesignText(save, grid, save.designId);
        work.write = [&save, text](const QString &db) { SaveDesignChangesIn(db, save, text); };
    }
    out.completed = catalogue::RunOnTargetDatabases(targets, work, options) == catalogue::ReplayResult::Completed;
    return out;
}

}  // namespace qv::designs
