#include "designs/DesignStore.h"
#include <algorithm>
#include <QCryptographicHash>
#include <QDateTime>
#include <QThread>
#include <functional>
#include <optional>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/RecordVersion.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/GridModel.h"
#include "base/Login.h"
#include "base/NextKey.h"
#include "base/LaterBoxes.h"
#include "base/WriteToken.h"
#include "catalogue/SharedRecords.h"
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

// A design a save would write, deleted at another desk since the window read it: named as the
// editor's list shows it, nothing stored.
RecordGone goneDesign(const DesignSave &save, const QString &detail)
{
    return RecordGone(DesignNamed(save.listedAs.isEmpty() ? DesignLabel(save.code, save.name) : save.listedAs, save.designId),
                      detail);
}

// A design stored before origins were kept: its code stands for its origin.
QString originOfCode(const QString &code) { return QLatin1Char('~') + code; }

// The origin of the design in db, read under lock inside a save's turn; empty when not stored.
QString lockedOrigin(const QString &db, const QString &designId)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_origin,ji_jobcode from jobitem where ji_jobid=? for update"), {designId});
    if (rs.eof()) return QString();
    const QString origin = rs.textOr(QStringLiteral("ji_origin"));
    return origin.isEmpty() ? originOfCode(rs.textOr(QStringLiteral("ji_jobcode"))) : origin;
}

// ---- the publish journal (account database, table designpub) ----------------------------------
// A save over several companies is whole or nothing per company only: stopped part way, some
// companies hold the design and the others do not. The journal keeps, while that lasts, which id
// goes to which companies and with which pricing defaults, so that a later save of the design
// over the same companies finishes it under that id and prices it the same in every company.
//
// An entry belongs to its publish's company list (dj_list, the list's fingerprint): only a save
// whose own target list is that very list reads, changes or finishes it. Companies start with the
// same work types and first numbers, so another group, or a company of its own, has designs under
// the same ids and codes as a matter of course; their saves never see the entry. A save that
// writes one of the entry's companies only keeps off the number the entry holds there.

struct Publish {
    QString list, id, jobType, code;
    std::array<double, 5> pricing{};
    QStringList dbs;
};

// The fingerprint of a company list: SHA-256 (hex) of the names in code-point order joined by
// ",". The journal's upgrade step computes the same in SQL for entries written before it.
QString listKey(QStringList targets)
{
    std::sort(targets.begin(), targets.end());
    return QString::fromLatin1(
        QCryptographicHash::hash(targets.join(QLatin1Char(',')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<Publish> readPublish(const QString &list, const QString &where, QVariantList binds)
{
    binds.prepend(list);
    Recordset rs;
    OpenAccountRecordset(rs,
                         QStringLiteral("select dj_jobid,dj_db,dj_jobtype,dj_jobcode,dj_mk3,dj_mk4,dj_mk5,dj_mk6,dj_mk7 "
                                        "from designpub where dj_list=? and ") + where + QStringLiteral(" order by dj_jobid,dj_db"),
                         binds);
    if (rs.eof()) return std::nullopt;
    Publish p;
    p.list = list;
    p.id = rs.textOr(QStringLiteral("dj_jobid"));
    p.jobType = rs.textOr(QStringLiteral("dj_jobtype"));
    p.code = rs.textOr(QStringLiteral("dj_jobcode"));
    for (int i = 0; i < 5; ++i) p.pricing[size_t(i)] = rs.numberOr(QStringLiteral("dj_mk%1").arg(i + 3));
    // One publish at a time per design id: the rows of the first id found.
    for (; !rs.eof() && rs.textOr(QStringLiteral("dj_jobid")) == p.id; rs.moveNext())
        p.dbs << rs.textOr(QStringLiteral("dj_db"));
    return p;
}

// The unfinished publish of a design id over exactly these companies, if any.
std::optional<Publish> publishOfId(const QStringList &targets, const QString &designId)
{
    return readPublish(listKey(targets), QStringLiteral("dj_jobid=?"), {designId});
}

// The unfinished publish over these companies of the work type's design with this code: the
// same design created again in another editor window after the first one stopped.
std::optional<Publish> publishOfCode(const QStringList &targets, const QString &jobTypeCode, const QString &code)
{
    return readPublish(listKey(targets), QStringLiteral("dj_jobtype=? and dj_jobcode=?"), {jobTypeCode, code});
}

// The largest design number of the work type that an unfinished publish holds in one of the
// targets, and a company it is held for: a new design never draws it there, even where no
// company stores it yet.
std::pair<int, QString> largestHeldNo(const QStringList &targets, const QString &jobTypeCode)
{
    QVariantList binds{jobTypeCode};
    QStringList marks;
    for (const QString &db : targets) {
        binds << db;
        marks << QStringLiteral("?");
    }
    if (marks.isEmpty()) return {0, QString()};
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select dj_jobid,dj_db from designpub where dj_jobtype=? and dj_db in (%1)")
                                 .arg(marks.join(QLatin1Char(','))),
                         binds);
    std::pair<int, QString> largest{0, QString()};
    for (; !rs.eof(); rs.moveNext()) {
        const QString id = rs.textOr(QStringLiteral("dj_jobid"));
        bool ok = false;
        const int n = id.mid(jobTypeCode.size()).toInt(&ok);
        if (ok && id.startsWith(jobTypeCode) && n > largest.first) largest = {n, rs.textOr(QStringLiteral("dj_db"))};
    }
    return largest;
}

// The work type has no number left in the company: the message names it.
[[noreturn]] void workTypeFull(const QString &jobTypeCode, const QString &db)
{
    KeyRangeFull({.list = QStringLiteral("แบบงานของประเภท %1 ในบริษัท %2").arg(jobTypeCode, CompaniesText({db})), .top = 99});
}

// The number a new design of the work type gets in every target: free in each company and held
// by no unfinished publish there.
int freeDesignNo(const QStringList &targets, const QString &jobTypeCode)
{
    const auto [held, heldIn] = largestHeldNo(targets, jobTypeCode);
    int designNo = held + 1;
    for (const QString &db : targets) designNo = std::max(designNo, NextDesignNo(db, jobTypeCode));
    // Every company had room, but the journal holds the 99th number in one of them: that one is
    // full.
    if (designNo > 99) workTypeFull(jobTypeCode, heldIn);
    return designNo;
}

// Every write of the journal is a store with a token of its own (RunStore): a commit whose
// answer went unanswered is learned by its token, never run again over rows the server kept. The
// clerk is never told "cannot connect" for a journal the server may hold: message 138 when it
// cannot be learned, and the window's next press finds the publish by its code or number.
const QString kJournal = QStringLiteral("publish");

// Records a new publish of `p.id` to `targets` before any company is written. A row of the same
// id and company (another desk's publish recorded a moment ago) refuses it with DuplicateKey and
// nothing is recorded.
void recordNewPublish(const Publish &p, const QStringList &targets)
{
    // One insert of every company's row, however many companies the group has.
    QVariantList rows;
    QStringList marks;
    for (const QString &db : targets) {
        rows << p.id << db << p.list << p.jobType << p.code;
        for (double v : p.pricing) rows << v;
        marks << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,0)");
    }
    if (marks.isEmpty()) return;
    RunStore(Db::accountDbName(), kJournal, [&] {
        Db::executeAccount(QStringLiteral("insert into designpub (dj_jobid,dj_db,dj_list,dj_jobtype,dj_jobcode,"
                                          "dj_mk3,dj_mk4,dj_mk5,dj_mk6,dj_mk7,dj_done) values ") + marks.join(QLatin1Char(',')),
                           rows);
    });
}

// An unfinished publish brought up to date: its code and pricing defaults hold for every company
// of the publish, those written already too.
void updatePublish(const Publish &p)
{
    QVariantList values{p.code};
    for (double v : p.pricing) values << v;
    values << p.list << p.id;
    RunStore(Db::accountDbName(), kJournal, [&] {
        Db::executeAccount(QStringLiteral("update designpub set dj_jobcode=?,dj_mk3=?,dj_mk4=?,dj_mk5=?,dj_mk6=?,dj_mk7=? "
                                          "where dj_list=? and dj_jobid=?"),
                           values);
    });
}

void dropPublish(const Publish &p)
{
    RunStore(Db::accountDbName(), kJournal, [&] { Db::executeAccount(QStringLiteral("delete from designpub where dj_list=? and dj_jobid=?"), {p.list, p.id}); });
}

// A new publish of the work type's next free number, recorded in the journal before any company
// is written. Two desks publishing at the same moment draw the same number: the one whose record
// comes second, or whose number a publish finished meanwhile stored, draws again.
Publish reserveNewPublish(const QStringList &targets, const QStringList &draws, const DesignSave &save)
{
    Publish p{listKey(targets), QString(), save.jobTypeCode, save.code, save.pricing, targets};
    for (int attempt = 0;; ++attempt) {
        const int designNo = freeDesignNo(draws, save.jobTypeCode);
        p.id = DesignId(save.jobTypeCode, designNo);
        try {
            recordNewPublish(p, targets);
        } catch (const QvError &e) {
            if (e.number() != err::DuplicateKey || attempt >= 20) throw;
            continue;
        }
        // The number is held now; a publish that stored it and left the journal before our
        // record shows in the companies.
        bool free = true;
        for (const QString &db : draws) free = free && NextDesignNo(db, save.jobTypeCode) <= designNo;
        if (free) return p;
        dropPublish(p);
        if (attempt >= 20) KeyTaken(QStringLiteral("design id taken: ") + p.id);
    }
}

// After a save: each company of the publish that holds the design is done; when all are, the
// publish is finished and its rows go.
void settlePublish(const QStringList &targets, const QString &id)
try {
    const std::optional<Publish> p = publishOfId(targets, id);
    if (!p) return;
    QVariantList storedIn;
    for (const QString &db : p->dbs)
        if (designIsStored(db, id)) storedIn << db;
    // Every company's row in one statement, however many companies the group has.
    RunRepeatable(Db::accountDbName(), [&] {
        if (storedIn.size() == p->dbs.size())
            Db::executeAccount(QStringLiteral("delete from designpub where dj_list=? and dj_jobid=?"), {p->list, id});
        else if (storedIn.isEmpty())
            Db::executeAccount(QStringLiteral("update designpub set dj_done=0 where dj_list=? and dj_jobid=?"), {p->list, id});
        else
            Db::executeAccount(QStringLiteral("update designpub set dj_done=(dj_db in (%1)) where dj_list=? and dj_jobid=?")
                                   .arg(Db::placeholders(storedIn.size())),
                               QVariantList(storedIn) << p->list << id);
    });
} catch (const QvError &) {
    // The companies hold what the save wrote; rows left here are settled by the design's next
    // save over the same companies, which finds every company done.
}

// The pictures of the design as `db` stores them, for those the save does not bring.
void fillMissingPictures(const QString &db, const QString &designId, DesignSave &save)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_image,ji_bigimg,ji_horimg,ji_verimg from jobitem where ji_jobid=?"),
                  {designId});
    if (rs.eof()) return;
    const std::pair<const char *, QByteArray *> pictures[] = {
        {"ji_image", &save.image}, {"ji_bigimg", &save.bigImage}, {"ji_horimg", &save.horImage}, {"ji_verimg", &save.verImage}};
    for (const auto &[column, bytes] : pictures)
        if (bytes->isNull()) *bytes = rs.bytes(QLatin1String(column));
}

// Message 140 for a company whose copy of the design was saved at another desk since this window
// read it or wrote it there: names the company and that save.
[[noreturn]] void changedIn(const QString &db, const QString &login, const QDateTime &at, const QString &detail)
{
    catalogue::ChangedInCompany(db, login, at, detail);
}

void setPricing(const QString &db, const QString &designId, const std::array<double, 5> &pricing)
{
    QVariantList values;
    for (double v : pricing) values << v;
    values << designId;
    Db::execute(db, QStringLiteral("update maker set mk_3=?,mk_4=?,mk_5=?,mk_6=?,mk_7=? where mk_cod=?"), values);
}

}  // namespace

QString DesignLabel(const QString &code, const QString &name) { return code + QStringLiteral(" : ") + name; }

QString DesignNamed(const QString &label, const QString &designId)
{
    return RecordKindText(QStringLiteral("design")) + QLatin1Char(' ') + (label.simplified().isEmpty() ? designId : label.simplified());
}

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
    // The design id keeps the number in two digits, and stored jobs keep design ids: none is given twice.
    if (next > 99) workTypeFull(jobTypeCode, db);
    return next;
}

catalogue::GroupDraw::Read DesignDrawReads(const QString &jobTypeCode)
{
    return catalogue::DrawReads({QStringLiteral("jobitem")}, [jobTypeCode](const QStringList &dbs) {
        for (const QString &db : dbs) NextDesignNo(db, jobTypeCode);
    });
}

int NewDesignNo(const QStringList &targets, const QString &jobTypeCode)
{
    return freeDesignNo(targets, jobTypeCode);
}

QString DesignOrigin(const QString &db, const QString &designId)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_origin,ji_jobcode from jobitem where ji_jobid=?"), {designId});
    if (rs.eof()) return QString();
    const QString origin = rs.textOr(QStringLiteral("ji_origin"));
    return origin.isEmpty() ? originOfCode(rs.textOr(QStringLiteral("ji_jobcode"))) : origin;
}

QString DesignId(const QString &jobTypeCode, int designNo)
{
    return jobTypeCode + QStringLiteral("%1").arg(designNo, 2, 10, QLatin1Char('0'));
}

OpenedDesign OpenDesign(const QString &db, const QString &designId, const QString &listedAs)
{
    Recordset rs;
    OpenPickedRecord(db, rs,
                     QStringLiteral("select ji_jobid,ji_jobcode,ji_name,ji_comment,ji_image,ji_source,ji_version,ji_origin,ji_ruleform from jobitem where ji_jobid=?"),
                     {designId}, DesignNamed(listedAs, designId));
    OpenedDesign d;
    d.id = rs.textOr(QStringLiteral("ji_jobid"));
    d.code = rs.textOr(QStringLiteral("ji_jobcode"));
    d.name = rs.textOr(QStringLiteral("ji_name"));
    d.comment = rs.textOr(QStringLiteral("ji_comment"));
    d.origin = rs.textOr(QStringLiteral("ji_origin"));
    if (d.origin.isEmpty()) d.origin = originOfCode(d.code);
    d.image = rs.bytes(QStringLiteral("ji_image"));
    d.version = rs.integer(QStringLiteral("ji_version"));
    d.records = engine::parseSource(rs.textOr(QStringLiteral("ji_source")));
    d.ruleForm = engine::ruleFormOf(qint64(rs.numberOr(QStringLiteral("ji_ruleform"))));
    return d;
}

QHash<QString, qint64> DesignVersions(const QStringList &targets, const QString &designId)
{
    QHash<QString, qint64> versions;
    for (const QString &db : targets) {
        try {
            // A company without the design then is noted at 0: a copy made there since is new to the window.
            versions.insert(db, Db::scalar(db, QStringLiteral("select ji_version from jobitem where ji_jobid=?"), {designId}).toLongLong());
        } catch (const QvError &e) {
            // A company that does not answer is left unread: the design opens, and a save finding
            // a copy there refuses to write over it (146) until the design is opened again.
            if (e.number() != err::ConnectionFailed) throw;
        }
    }
    return versions;
}

std::optional<qint64> DesignClaim(const QString &db, const DesignSave &save, const QString &designId)
{
    // Where this window's own write stored the design (the first run of a new design's save too),
    // a copy saved at another desk since is not written over when the save is finished.
    if (save.press)
        if (const std::optional<qint64> left = save.press->versionLeft(db, designId)) return left;
    // A new design's save writes elsewhere only what its own press stored (its token says where).
    if (save.readDb.isEmpty()) return std::nullopt;
    if (db == save.readDb) return save.readVersion;
    if (const auto read = save.readVersions.constFind(db); read != save.readVersions.cend()) return *read;
    catalogue::NotReadInCompany(db, QStringLiteral("design %1 in %2 was not read").arg(designId, db));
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

SavedDesign SaveNewDesignIn(const QString &db, const DesignSave &save, int designNo, const DesignText &text,
                            bool numberHeld)
{
    SavedDesign out;
    out.designId = DesignId(save.jobTypeCode, designNo);
    // The work type's running number is locked for the rest of the save.
    const int running = runningNo(db, save.jobTypeCode, true);
    const int stored = largestStoredNo(db, save.jobTypeCode, true);
    if (!numberHeld && (running >= designNo || stored >= designNo))
        KeyTaken(QStringLiteral("design id taken: ") + out.designId);
    // A publish recorded since this save drew its number holds it in this company.
    if (!numberHeld && Db::scalar(Db::accountDbName(), QStringLiteral("select count(*) from designpub where dj_jobid=? and dj_db=?"),
                                  {out.designId, db}).toLongLong() > 0)
        KeyTaken(QStringLiteral("design id held by a publish: ") + out.designId);
    RequireKeyAbsent(db, QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), out.designId);
    // A held number may lie below designs drawn since: the running number never goes back.
    if (running >= designNo) {
    } else if (Db::execute(db, QStringLiteral("update jobrunning set jr_running=? where jr_type=?"), {designNo, save.jobTypeCode}) == 0) {
        const qint64 jrNo = NextFreeKey(db, {.table = QStringLiteral("jobrunning"), .column = QStringLiteral("jr_no"), .lock = true});
        Db::execute(db, QStringLiteral("insert into jobrunning (jr_no,jr_type,jr_running) values (?,?,?)"),
                    {jrNo, save.jobTypeCode, designNo});
    }
    const qint64 jiNo = NextFreeKey(db, {.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_no"), .lock = true});
    auto picture = [](const QByteArray &b) { return b.isNull() ? QVariant(QByteArray("")) : QVariant(b); };
    Db::execute(db,
                QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_comment,ji_image,"
                               "ji_bigimg,ji_horimg,ji_verimg,ji_option,ji_source,ji_origin,ji_ruleform) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {jiNo, save.jobTypeCode, out.designId, save.code, save.name, save.comment, picture(save.image),
                 picture(save.bigImage), picture(save.horImage), picture(save.verImage), text.option, text.source,
                 save.origin.isEmpty() ? db + QLatin1Char('/') + out.designId : save.origin, int(engine::kRuleForm)});
    KeyTextsChanged(db, QStringLiteral("jobitem"), QStringLiteral("ji_source"), {}, {text.source});
    out.makerId = NextFreeKey(db, {.table = QStringLiteral("maker"), .column = QStringLiteral("mk_id"), .lock = true});
    Db::execute(db,
                QStringLiteral("insert into maker (mk_id,mk_cod,mk_jobcode,mk_name,mk_3,mk_4,mk_5,mk_6,mk_7,mk_report) "
                               "values (?,?,?,?,?,?,?,?,?,'')"),
                {out.makerId, out.designId, save.code, save.name, save.pricing[0], save.pricing[1], save.pricing[2],
                 save.pricing[3], save.pricing[4]});
    return out;
}

qint64 SaveDesignChangesIn(const QString &db, const DesignSave &save, const DesignText &text)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_jobcode,ji_name,ji_origin,ji_version from jobitem where ji_jobid=? for update"),
                  {save.designId});
    if (rs.eof()) throw goneDesign(save, QStringLiteral("the design is not in ") + db);
    qint64 version = rs.integer(QStringLiteral("ji_version")) + 1;
    if (const std::optional<qint64> claim = DesignClaim(db, save, save.designId)) {
        // A copy saved at another desk since this window read it, or since its own write, is not
        // written over.
        try {
            version = ClaimRecordVersion(db, QStringLiteral("jobitem"), save.designId, *claim, save.login);
        } catch (const RecordChanged &e) {
            changedIn(db, e.login(), e.at(), e.detail());
        }
    } else {
        // Without a claim the version moves on all the same: a desk of that company that opened
        // the design before is told of this save (140) instead of writing it back.
        const VersionedRecord &r = VersionedRecordOf(QStringLiteral("jobitem"));
        Db::execute(db,
                    QStringLiteral("update jobitem set %1=%1+1,%2=?,%3=now() where ji_jobid=?")
                        .arg(r.versionColumn(), r.savedByColumn(), r.savedAtColumn()),
                    {save.login, save.designId});
    }
    // A design stored before origins were kept keeps the one its code gives it, before a rename.
    if (rs.textOr(QStringLiteral("ji_origin")).isEmpty())
        Db::execute(db, QStringLiteral("update jobitem set ji_origin=? where ji_jobid=?"),
                    {originOfCode(rs.textOr(QStringLiteral("ji_jobcode"))), save.designId});
    // Renames compare with what is stored, so a rename is never lost to a copy taken earlier.
    if (rs.textOr(QStringLiteral("ji_jobcode")) != save.code) {
        Db::execute(db, QStringLiteral("update jobitem set ji_jobcode=? where ji_jobid=?"), {save.code, save.designId});
        Db::execute(db, QStringLiteral("update maker set mk_jobcode=? where mk_cod=?"), {save.code, save.designId});
    }
    if (rs.textOr(QStringLiteral("ji_name")) != save.name) {
        Db::execute(db, QStringLiteral("update jobitem set ji_name=? where ji_jobid=?"), {save.name, save.designId});
        Db::execute(db, QStringLiteral("update maker set mk_name=? where mk_cod=?"), {save.name, save.designId});
    }
    const QVariant before = Db::scalar(db, QStringLiteral("select ji_source from jobitem where ji_jobid=?"), {save.designId});
    Db::execute(db, QStringLiteral("update jobitem set ji_source=?, ji_option=?, ji_comment=?, ji_ruleform=? where ji_jobid=?"),
                {text.source, text.option, save.comment, int(engine::kRuleForm), save.designId});
    KeyTextsChanged(db, QStringLiteral("jobitem"), QStringLiteral("ji_source"), {before.toString()}, {text.source});
    const std::pair<const char *, const QByteArray *> pictures[] = {
        {"ji_image", &save.image}, {"ji_bigimg", &save.bigImage}, {"ji_horimg", &save.horImage}, {"ji_verimg", &save.verImage}};
    for (const auto &[column, bytes] : pictures)
        if (!bytes->isNull())
            Db::execute(db, QStringLiteral("update jobitem set %1=? where ji_jobid=?").arg(QLatin1String(column)),
                        {*bytes, save.designId});
    return version;
}

namespace {

// The number of the design the window's press drew for a new design of this work type; 0 when it
// drew none (or one of another work type).
int DrawnDesignNo(const DesignSave &save)
{
    if (!save.addMode || !save.press || !save.press->drawn()) return 0;
    const QString &id = save.press->key();
    const int no = id.mid(save.jobTypeCode.size()).toInt();
    return no > 0 && DesignId(save.jobTypeCode, no) == id ? no : 0;
}

// One save of a design over the companies it goes to: what each company's turn writes is decided
// once, before the turns run (a new design's number and the publish journal that carries it over
// several companies, or the edit of a stored one), then the turns run and the journal is settled.
class DesignSaveRun {
public:
    DesignSaveRun(const QStringList &targets, const DesignSave &save, const GridModel &grid,
                  const catalogue::ReplayOptions &options)
        : targets_(targets), save_(save), grid_(grid), options_(options), press_(*save.press),
          // A new number is free in every company of the group, not only in those this save
          // writes: a number drawn by a plain login of one company would otherwise name another
          // company's different design, which the maintainer's next save would take for his.
          draw_(targets, options.drawOver, DesignDrawReads(save.jobTypeCode))
    {
    }

    SaveOutcome run()
    {
        // Only a new design draws; an edit keeps its id.
        if (save_.addMode) draw_.begin();
        // A turn of the window's last save whose outcome was not learned is asked after first:
        // stored, the version it left is the window's own.
        press_.learnUnknown();
        if (save_.addMode)
            planNew();
        else
            planEdit();
        try {
            claimAhead();
        } catch (const QvError &e) {
            if (!catalogue::RefusedAsChanged(e)) throw;
            ShowError(e);
            out_.changedElsewhere = true;
            return out_;
        }
        catalogue::ReplayOptions replay = options_;
        if (publish_) replay.retryNote = [this](const QString &failed, bool unanswered) { return retryNote(failed, unanswered); };
        // A publish tells where it stands itself (its Retry/Cancel box, then the window); an edit
        // of a stored design is told by its code.
        replay.tellStanding = !publish_;
        if (!save_.addMode) replay.edited = {save_.code};
        const catalogue::ReplayResult result = RunPressTurns(press_, targets_, work_, replay);
        out_.completed = result == catalogue::ReplayResult::Completed;
        out_.changedElsewhere = result == catalogue::ReplayResult::Changed;
        if (out_.completed) draw_.tellCompleted();
        try {
            if (publish_) settlePublish(targets_, out_.designId);
            if (!out_.completed && publish_)
                for (const QString &db : targets_)
                    if (!designIsStored(db, out_.designId)) out_.missing << db;
        } catch (const QvError &) {
            // A save cancelled while the server does not answer: the journal keeps the publish and
            // the window its number, so the next save finishes it; which companies lack it is not known.
            if (out_.completed) throw;
        }
        return out_;
    }

private:
    // Every company's copy of the design is claimed before any company is written: one saved at
    // another desk since this window read it (or since its own write there) refuses the whole save
    // with 140 naming that company, so the group keeps one design and nothing is lost without a
    // word. A company that does not answer now is left to its turn, which claims again inside its
    // transaction (and offers Retry).
    void claimAhead() const
    {
        const VersionedRecord &r = VersionedRecordOf(QStringLiteral("jobitem"));
        for (const QString &db : targets_) {
            Recordset rs;
            try {
                OpenRecordset(db, rs,
                              QStringLiteral("select %1,%2,%3 from jobitem where ji_jobid=?")
                                  .arg(r.versionColumn(), r.savedByColumn(), r.savedAtColumn()),
                              {out_.designId});
            } catch (const QvError &e) {
                if (e.number() != err::ConnectionFailed) throw;
                continue;
            }
            // A company holding another design under the id is left alone by its turn.
            if (rs.eof() || DesignOrigin(db, out_.designId) != out_.origin) continue;
            // Asked only of a company holding the same design: a copy the window never read refuses (146).
            const std::optional<qint64> claim = DesignClaim(db, save_, out_.designId);
            if (!claim) continue;
            if (const qint64 now = rs.value(0).toLongLong(); now != *claim)
                changedIn(db, rs.value(1).toString(), rs.value(2).toDateTime(),
                          QStringLiteral("design %1 in %2 claimed at version %3, stored %4").arg(out_.designId, db).arg(*claim).arg(now));
        }
    }

    // Inside a company's turn: whether the design it holds under the id is the one saved (the
    // same origin). A different design under the same number is left as it is and named.
    bool sameDesign(const QString &db, const QString &designId, const QString &origin)
    {
        const QString stored = lockedOrigin(db, designId);
        if (stored == origin) return true;
        return named(db);
    }
    // The company holds another design under the id: named in the saved message. False.
    bool named(const QString &db)
    {
        if (!out_.foreign.contains(db)) out_.foreign << db;
        return false;
    }

    // Inside a turn: the edit of the design stored in db, the version it leaves kept in the
    // window's press.
    void saveChanges(const QString &db, const DesignText &text)
    {
        const qint64 v = SaveDesignChangesIn(db, save_, text);
        press_.wrote(db, save_.designId, v);
        if (db == save_.readDb) out_.version = v;
    }
    // Inside a turn: the design inserted in db, at the version a new row has.
    void insertNew(const QString &db, const DesignSave &made, int designNo, const DesignText &text, bool held)
    {
        const SavedDesign saved = SaveNewDesignIn(db, made, designNo, text, held);
        out_.makerId = saved.makerId;
        press_.wrote(db, saved.designId, ReadRecordVersion(db, QStringLiteral("jobitem"), saved.designId));
    }

    // The origin of the design as the first target holding it stores it (a save of a design
    // stored already); empty when none holds it.
    QString heldOrigin(const QString &designId) const
    {
        for (const QString &db : targets_)
            if (const QString origin = DesignOrigin(db, designId); !origin.isEmpty()) return origin;
        return QString();
    }

    // The number of a new design: an unfinished publish of this design over these very companies
    // is finished under its id, with its pricing defaults; a save that stopped part way under its
    // own id. Sets finishing when the number is one stored or journalled before.
    int newDesignNo(bool &finishing)
    {
        const int pendingNo = DrawnDesignNo(save_);
        if (pendingNo > 0) publish_ = publishOfId(targets_, DesignId(save_.jobTypeCode, pendingNo));
        if (!publish_) publish_ = publishOfCode(targets_, save_.jobTypeCode, save_.code);
        int designNo = 1;
        finishing = false;
        if (publish_) {
            designNo = publish_->id.mid(save_.jobTypeCode.size()).toInt(&finishing);
            // The defaults typed for this save are the design's, in every company of the publish.
            publish_->pricing = save_.pricing;
            publish_->code = save_.code;
            if (!finishing) publish_.reset();
        }
        if (!publish_ && pendingNo > 0) {
            // A save that stopped part way is finished under its own id where this press stored
            // it (its turns' token rows say so), so no company gets the design twice; a design another desk
            // stored under the number meanwhile is not this one. Stored nowhere, a number is
            // drawn afresh.
            ours_ = press_.storedUnderKey(targets_);
            finishing = !ours_.isEmpty();
            if (finishing) designNo = pendingNo;
        }
        // What the grid holds is refused before the journal or any company is written.
        BuildDesignText(save_, grid_, DesignId(save_.jobTypeCode, finishing ? designNo : 1));
        // Several companies may stop part way: the journal holds the id and its defaults first.
        if (publish_) {
            updatePublish(*publish_);
        } else if (targets_.size() > 1) {
            if (finishing) {
                publish_ = Publish{listKey(targets_), DesignId(save_.jobTypeCode, designNo), save_.jobTypeCode, save_.code,
                                   save_.pricing, targets_};
                recordNewPublish(*publish_, targets_);
            } else {
                publish_ = reserveNewPublish(targets_, draw_.draws(), save_);
                designNo = publish_->id.mid(save_.jobTypeCode.size()).toInt();
            }
        } else if (!finishing) {
            designNo = freeDesignNo(draw_.draws(), save_.jobTypeCode);
        }
        return designNo;
    }

    void planNew()
    {
        if (save_.name.trimmed().isEmpty()) throw QvError(err::InvalidValue, QStringLiteral("design name is empty"));
        bool finishing = false;
        const int designNo = newDesignNo(finishing);
        // The number the journal holds for this publish (finished now, or recorded just above) is
        // its own in every company, whatever another desk drew there since: its Retry takes it.
        const bool held = publish_.has_value();
        out_.designNo = designNo;
        out_.designId = DesignId(save_.jobTypeCode, designNo);
        // A save finishing a design keeps the origin it was stored with; a new design's origin is
        // the first company it is made in.
        QString origin = !finishing ? QString() : ours_.isEmpty() ? heldOrigin(out_.designId) : DesignOrigin(ours_.first(), out_.designId);
        if (origin.isEmpty()) origin = targets_.value(0) + QLatin1Char('/') + out_.designId;
        out_.origin = origin;
        DesignSave made = save_;
        made.origin = origin;
        const DesignText text = BuildDesignText(save_, grid_, out_.designId);
        // The press's record goes under the id from now on: pressed again, it is finished there.
        press_.drew(out_.designId);
        work_.write = [this, made, designNo, text, finishing, held, origin](const QString &db) {
            if (finishing && designIsStored(db, out_.designId)) {
                // Without a publish's journal only what this press stored is finished; a publish's
                // companies hold its design under the number the journal keeps for it.
                if (publish_ ? !sameDesign(db, out_.designId, origin) : !ours_.contains(db) && !named(db)) return;
                DesignSave changes = made;
                changes.addMode = false;
                changes.designId = out_.designId;
                // What this press stored is finished from the version its own write left (a new
                // row's, when its turn's answer was lost), so a save another desk made over it
                // since is refused (140), never written over.
                if (!publish_ && ours_.contains(db)) {
                    changes.readDb = db;
                    changes.readVersion = 0;
                }
                press_.wrote(db, out_.designId, SaveDesignChangesIn(db, changes, text));
                setPricing(db, out_.designId, save_.pricing);
                return;
            }
            insertNew(db, made, designNo, text, held);
        };
    }

    void planEdit()
    {
        out_.designId = save_.designId;
        const DesignText text = BuildDesignText(save_, grid_, save_.designId);
        // The design the window opened; each company's design of the id is compared with it.
        const QString origin = save_.origin.isEmpty() ? heldOrigin(save_.designId) : save_.origin;
        out_.origin = origin;
        publish_ = publishOfId(targets_, save_.designId);
        if (publish_) {
            // Edit mode finishes the publish: the companies lacking the design get it under its
            // id, with the pictures a company holding it has and the journal's defaults; those
            // holding it get the same defaults.
            DesignSave insert = save_;
            insert.addMode = true;
            insert.jobTypeCode = publish_->jobType;
            insert.pricing = publish_->pricing;
            insert.origin = origin;
            for (const QString &db : targets_)
                if (DesignOrigin(db, save_.designId) == origin) {
                    fillMissingPictures(db, save_.designId, insert);
                    break;
                }
            const int designNo = save_.designId.mid(publish_->jobType.size()).toInt();
            work_.write = [this, insert, designNo, text, origin](const QString &db) {
                if (designIsStored(db, save_.designId)) {
                    if (!sameDesign(db, save_.designId, origin)) return;
                    saveChanges(db, text);
                    setPricing(db, save_.designId, insert.pricing);
                } else {
                    insertNew(db, insert, designNo, text, true);
                }
            };
        } else {
            // A company of the group that lacks the design (it joined the group later, or the
            // design was made before) is passed over and named at the end; the companies after it
            // are written all the same, so the design prices alike wherever it is. A company
            // holding another design under the id is left alone and named too. The design deleted
            // in the company the window read it from is gone: named, and no company is written.
            if (!save_.readDb.isEmpty() && !designIsStored(save_.readDb, save_.designId))
                throw goneDesign(save_, QStringLiteral("design %1 is not in %2").arg(save_.designId, save_.readDb));
            work_.write = [this, text, origin](const QString &db) {
                if (!designIsStored(db, save_.designId)) {
                    if (db == save_.readDb)
                        throw goneDesign(save_, QStringLiteral("design %1 is not in %2").arg(save_.designId, db));
                    if (!out_.skipped.contains(db)) out_.skipped << db;
                    return;
                }
                if (!sameDesign(db, save_.designId, origin)) return;
                saveChanges(db, text);
            };
        }
    }

    // A publish stopped at `failed`: the companies before it hold this save; it and those after it
    // hold the design only when an earlier save of the publish stored it there. A turn whose commit
    // went unanswered may still land: that company is not known to hold it or to lack it.
    QString retryNote(const QString &failed, bool unanswered) const
    {
        QStringList reached, missing, unknown;
        bool past = false;
        for (const QString &db : targets_) {
            past = past || db == failed;
            if (!past) {
                reached << db;
                continue;
            }
            if (unanswered && db == failed) {
                unknown << db;
                continue;
            }
            try {
                (designIsStored(db, out_.designId) ? reached : missing) << db;
            } catch (const QvError &) {
                // A company that does not answer may have kept its turn's commit: neither has nor lacks.
                unknown << db;
            }
        }
        return PublishRetryText(out_.designId, reached, missing, unknown);
    }

    const QStringList &targets_;
    const DesignSave &save_;
    const GridModel &grid_;
    const catalogue::ReplayOptions &options_;
    GroupPress &press_;
    catalogue::GroupDraw draw_;
    SaveOutcome out_;
    catalogue::TargetWork work_;
    std::optional<Publish> publish_;
    QStringList ours_;  // the targets where this press stored the design it finishes
};

}  // namespace

SaveOutcome SaveDesign(const QStringList &targets, const DesignSave &save, const GridModel &grid,
                       const catalogue::ReplayOptions &options)
{
    DesignSave press = save;
    // Kept over the Retries below: each claims the versions the writes before it left.
    GroupPress own;
    if (!press.press) press.press = &own;
    // A design of another work type is not this one's to finish: the press begins anew.
    if (press.addMode && press.press->drawn() && DrawnDesignNo(press) == 0) press.press->done();
    for (;;) {
        // The boxes of the turns wait until the draw lock is let go: a Retry is a new press, which
        // finishes the design under the number this one drew where it stored it.
        LaterBoxes boxes;
        SaveOutcome out = DesignSaveRun(targets, press, grid, options).run();
        // Stored in every company, the press is done with; otherwise the next press finishes it.
        if (out.completed && press.addMode) press.press->done();
        const bool retry = boxes.show();
        if (out.completed || !retry) return out;
    }
}

QString StoppedPublishText(const QString &designId, const QStringList &missing)
{
    if (missing.isEmpty()) return QString();
    return QStringLiteral("แบบงาน %1 ยังไม่ได้บันทึกที่บริษัท %2\nกดบันทึกอีกครั้งเพื่อบันทึกให้ครบทุกบริษัทด้วยรหัสเดิม")
        .arg(designId, CompaniesText(missing));
}

QString PublishRetryText(const QString &designId, const QStringList &reached, const QStringList &missing,
                         const QStringList &unknown)
{
    if (missing.isEmpty() && unknown.isEmpty()) return QString();
    // Two companies of the box sharing a name are told apart, wherever each is named.
    const QStringList among = reached + missing + unknown;
    const auto named = [&](const QStringList &dbs) { return CompaniesText(dbs, among); };
    QString cancel = QStringLiteral("ยกเลิก: แบบงาน %1 ").arg(designId);
    if (unknown.isEmpty())
        cancel += reached.isEmpty() ? QStringLiteral("ยังไม่ได้บันทึกที่บริษัทใด")
                                    : QStringLiteral("จะมีเฉพาะที่บริษัท %1 ที่บันทึกแล้ว").arg(named(reached));
    else {
        // Only what is known is said as stored or not: a company whose turn went unanswered may hold it.
        if (!reached.isEmpty()) cancel += QStringLiteral("บันทึกแล้วที่บริษัท %1 ").arg(named(reached));
        cancel += QStringLiteral("ไม่ทราบว่าบันทึกแล้วหรือไม่ที่บริษัท %1").arg(named(unknown));
        if (!missing.isEmpty()) cancel += QStringLiteral(" และยังไม่ได้บันทึกที่บริษัท %1").arg(named(missing));
    }
    QStringList ahead = missing + unknown;
    ahead.sort();  // the targets' order
    return QStringLiteral("ลองใหม่: บันทึกแบบงาน %1 ต่อให้ครบที่บริษัท %2\n").arg(designId, named(ahead)) +
           cancel + QStringLiteral(" กดบันทึกอีกครั้งในหน้าต่างนี้เพื่อบันทึกให้ครบทุกบริษัทด้วยรหัสเดิม");
}

QString ForeignDesignText(const QString &designId, const QStringList &foreign)
{
    if (foreign.isEmpty()) return QString();
    return QStringLiteral("รหัส %1 ในบริษัท ").arg(designId) + CompaniesText(foreign) +
           QStringLiteral(" เป็นแบบงานอื่น จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น");
}

QString SkippedCompaniesText(const QStringList &skipped)
{
    if (skipped.isEmpty()) return QString();
    return QStringLiteral("ไม่มีแบบงานนี้ในบริษัท ") + CompaniesText(skipped) +
           QStringLiteral(" จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น");
}

}  // namespace qv::designs
