#include "designs/CatalogueEntries.h"
#include "base/CompanyProfile.h"
#include "base/RecordVersion.h"
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include "base/ListRows.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Login.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/WriteToken.h"
#include "catalogue/RecordOrigins.h"
#include "catalogue/SameOrigin.h"
#include "catalogue/SaveLedger.h"
#include <QCryptographicHash>
#include "catalogue/StoredPartWay.h"
#include "designs/LikePrefix.h"

namespace qv::designs {

namespace {

// The largest two-digit counter after prefix among the keys of column in table (0 when none).
int largestCounter(const QString &db, const QString &table, const QString &column, const QString &prefix, bool lock)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1 from %2 where %1 like ?").arg(Db::checkedIdentifier(column), Db::checkedIdentifier(table)) +
                      (lock ? QStringLiteral(" for update") : QString()),
                  {LikePrefix(prefix)});
    int largest = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = rs.textOr(column);
        const QString digits = key.mid(prefix.size());
        if (digits.size() == 2 && isAllDigits(digits)) largest = std::max(largest, digits.toInt());
    }
    return largest;
}

// A group's key opens the keys of its work types, and a work type's key opens its designs' ids,
// which stored jobs keep: no key is given twice, and the 99th is the last.
QString nextKey(const QStringList &targets, const QString &table, const QString &column, const QString &prefix,
                const QString &list)
{
    int largest = 0;
    for (const QString &db : targets) largest = std::max(largest, largestCounter(db, table, column, prefix, false));
    if (largest >= 99) KeyRangeFull({.list = list, .top = 99});
    return prefix + QStringLiteral("%1").arg(largest + 1, 2, 10, QLatin1Char('0'));
}

const QRegularExpression &keyPattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
    return re;
}

// In a target's turn: the key is still free there (nobody took it since it was drawn). The keys
// of the prefix are read under lock. A larger key stored there since is no hindrance: the key was
// drawn over the whole group, so a login of this company that added an entry meanwhile drew above
// it, and a save stopped part way finishes under its key.
void requireFree(const QString &db, const QString &table, const QString &column, const QString &prefix, const QString &key)
{
    largestCounter(db, table, column, prefix, true);
    RequireKeyAbsent(db, table, column, key);
}

QString thickSetOf(const QString &typed) { return typed == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"); }

QByteArray pictureOrEmpty(const QByteArray &b) { return b.isNull() ? QByteArray("") : b; }
QString picturePath(const QString &key) { return QStringLiteral("\\Images\\") + key + QStringLiteral(".jpg"); }

// A press that finishes an entry stored part way writes its copies with that entry's origin.
QString originOf(const GroupPress *press, const QStringList &targets, const QString &key)
{
    return press ? catalogue::OriginOf(*press, targets, key) : catalogue::OriginOf(targets, key);
}

}  // namespace

std::vector<JobTypeEntry> JobTypes(const QString &db)
{
    std::vector<JobTypeEntry> out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select jt_code,jt_desc from jobtype order by jt_no"));
    for (; !rs.eof(); rs.moveNext()) out.push_back({rs.textOr(QStringLiteral("jt_code")), rs.textOr(QStringLiteral("jt_desc"))});
    return out;
}

QString NextGroupKey(const QStringList &targets)
{
    return nextKey(targets, QStringLiteral("imggroup"), QStringLiteral("ig_key"), QStringLiteral("u"), QStringLiteral("กลุ่มแบบงาน"));
}

QString NextWorkTypeKey(const QStringList &targets, const QString &groupKey, const QString &jobTypeCode)
{
    if (groupKey.size() != 3 || jobTypeCode.size() != 1 || !keyPattern().match(groupKey + jobTypeCode).hasMatch())
        throw QvError(err::InvalidValue, QStringLiteral("bad group key or job type"));
    return nextKey(targets, QStringLiteral("images"), QStringLiteral("im_key"), groupKey + jobTypeCode,
                   QStringLiteral("ประเภทงานของกลุ่ม ") + groupKey);
}

QString AddCatalogueGroup(const QStringList &targets, const QString &name, const QString &thickSet,
                          const QByteArray &picture, const catalogue::ReplayOptions &options, GroupPress *press)
{
    const QString thick = thickSetOf(thickSet);
    StoreContent content;
    content << name << thick << picture;
    QString key;
    catalogue::TargetWork work;
    work.write = [&](const QString &db) {
        requireFree(db, QStringLiteral("imggroup"), QStringLiteral("ig_key"), QStringLiteral("u"), key);
        const qint64 no = NextFreeKey(db, {.table = QStringLiteral("imggroup"), .column = QStringLiteral("ig_no"), .lock = true});
        const qint64 sort = NextFreeKey(db, {.table = QStringLiteral("imggroup"), .column = QStringLiteral("ig_sort"), .lock = true});
        Db::execute(db,
                    QStringLiteral("insert into imggroup (ig_no,ig_key,ig_src,ig_desc,ig_img,ig_sort,ig_thickset,ig_origin) "
                                   "values (?,?,?,?,?,?,?,?)"),
                    {no, key, picturePath(key), name, pictureOrEmpty(picture), sort, thick, originOf(press, targets, key)});
    };
    return RunPress(targets, press, content, NextGroupKey,
                    catalogue::DrawReads({QStringLiteral("imggroup")}, [](const QStringList &dbs) { NextGroupKey(dbs); }), work,
                    key, options);
}

QString AddWorkType(const QStringList &targets, const QString &groupKey, const QString &jobTypeCode, const QString &name,
                    const QByteArray &picture, const catalogue::ReplayOptions &options, GroupPress *press)
{
    const QString prefix = groupKey + jobTypeCode;
    // A bad group key or job type is refused before anything is written.
    NextWorkTypeKey(targets, groupKey, jobTypeCode);
    StoreContent content;
    content << prefix << name << picture;
    QString key;
    catalogue::TargetWork work;
    work.write = [&](const QString &db) {
        requireFree(db, QStringLiteral("images"), QStringLiteral("im_key"), prefix, key);
        const qint64 no = NextFreeKey(db, {.table = QStringLiteral("images"), .column = QStringLiteral("im_no"), .lock = true});
        const qint64 sort = Db::scalar(db, QStringLiteral("select count(*) from images")).toLongLong() + 1;
        Db::execute(db,
                    QStringLiteral("insert into images (im_no,im_group,im_key,im_inp,im_desc,im_img,im_sort,im_origin) "
                                   "values (?,?,?,?,?,?,?,?)"),
                    {no, groupKey, key, picturePath(key), name, pictureOrEmpty(picture), sort, originOf(press, targets, key)});
    };
    const auto draw = [&](const QStringList &draws) { return NextWorkTypeKey(draws, groupKey, jobTypeCode); };
    return RunPress(targets, press, content, draw, catalogue::DrawReads({QStringLiteral("images")}, draw), work, key, options);
}

std::optional<PartWayRecord> CatalogueGroupPartWay(const QStringList &targets, const QString &name, const QString &thickSet)
{
    const auto found = catalogue::FindStoredPartWay(targets, catalogue::SharedWorkGroups(), QStringLiteral("ig_no"),
                                                    {{QStringLiteral("ig_desc"), name}, {QStringLiteral("ig_thickset"), thickSetOf(thickSet)}});
    return found ? std::optional<PartWayRecord>(*found) : std::nullopt;
}

std::optional<PartWayRecord> WorkTypePartWay(const QStringList &targets, const QString &groupKey, const QString &jobTypeCode,
                                             const QString &name)
{
    // Its key opens with the group's key and the job type's code: a work type of the same name
    // under another job type is another entry.
    const auto found = catalogue::FindStoredPartWay(targets, catalogue::SharedWorkTypes(), QStringLiteral("im_no"),
                                                    {{QStringLiteral("im_group"), groupKey}, {QStringLiteral("im_desc"), name}},
                                                    groupKey + jobTypeCode);
    return found ? std::optional<PartWayRecord>(*found) : std::nullopt;
}

CataloguePictureRead ReadCataloguePicture(const QStringList &targets, const QString &kind, const QString &key)
{
    const bool group = kind == QLatin1String("L");
    CataloguePictureRead read;
    for (const QString &db : targets) {
        try {
            Recordset rs;
            OpenRecordset(db, rs,
                          group ? QStringLiteral("select ig_no as no,ig_version as version from imggroup where ig_key=?")
                                : QStringLiteral("select im_no as no,im_version as version from images where im_key=?"),
                          {key});
            if (!rs.eof())
                read.rows.insert(db, {rs.textOr(QStringLiteral("no")), rs.integer(QStringLiteral("version"))});
        } catch (const QvError &e) {
            if (e.number() != err::ConnectionFailed)
                throw;
        }
    }
    return read;
}

bool ReplaceCataloguePicture(const QStringList &targets, const QString &readDb, const QString &kind, const QString &key,
                             const QByteArray &picture, const catalogue::ReplayOptions &options, CataloguePictureRead &read,
                             const QString &login, catalogue::LeftAlone *left, GroupPress *press)
{
    if (picture.isEmpty()) throw QvError(err::TypeMismatch, QStringLiteral("no picture chosen"));
    const bool group = kind == QLatin1String("L");
    const QString table = group ? QStringLiteral("imggroup") : QStringLiteral("images");
    const QString sql = group ? QStringLiteral("update imggroup set ig_img=? where ig_no=?")
                              : QStringLiteral("update images set im_img=? where im_no=?");
    const QString what = RecordKindText(group ? QStringLiteral("design group") : QStringLiteral("work type"));
    // The entry the window shows, known by where it was made: another company's entry of another
    // identity under the key keeps its picture, and is named.
    std::optional<catalogue::SameOriginEdit> found;
    try {
        found.emplace(group ? catalogue::SharedWorkGroups() : catalogue::SharedWorkTypes(), readDb, QStringList{key}, what);
    } catch (const RecordGone &) {
        // Picked from a list filled before another desk deleted it: nothing was edited.
        throw RecordGone::opening(what + QLatin1Char(' ') + key, QStringLiteral("no catalogue entry ") + key);
    }
    catalogue::SameOriginEdit &same = *found;
    const GroupPress::Content content{{key, QCryptographicHash::hash(picture, QCryptographicHash::Sha1)}};
    // The entry in db as it stands now: its version, and who saved it last and when.
    struct Now {
        qint64 version;
        QString by;
    };
    auto entryNow = [&](const QString &db) -> std::optional<Now> {
        Recordset rs;
        OpenRecordset(db, rs,
                      group ? QStringLiteral("select ig_version as version,ig_savedby as savedby,ig_savedat as savedat from imggroup where ig_key=?")
                            : QStringLiteral("select im_version as version,im_savedby as savedby,im_savedat as savedat from images where im_key=?"),
                      {key});
        if (rs.eof())
            return std::nullopt;
        return Now{rs.integer(QStringLiteral("version")),
                   SavedByText(rs.textOr(QStringLiteral("savedby")), rs.value(QStringLiteral("savedat")).toDateTime())};
    };
    QStringList due = targets;
    // A company an earlier press stored this very picture in is passed over: a desk there that saved
    // the entry again since keeps its save, and the clerk is told whose it is.
    QMap<QString, QMap<QString, QString>> savedSince;
    if (press) {
        press->learnUnknown();
        due = catalogue::TurnsDue(*press, targets, content);
        for (const QString &db : targets) {
            const std::optional<qint64> own = press->versionLeft(db, key);
            if (due.contains(db) || !own)
                continue;
            try {
                if (const std::optional<Now> now = entryNow(db); now && now->version != *own)
                    savedSince[db].insert(key, now->by);
            } catch (const QvError &) {
                // Not answering now: its copy stays as the press left it, unnamed.
            }
        }
    }
    // Another desk's save in any company due is met before a company is written, so the group is
    // not left with the picture in some companies only; each turn claims again under lock.
    for (const QString &db : due) {
        const auto it = read.rows.constFind(db);
        if (it == read.rows.cend())
            continue;  // left to its turn: gone, another entry, or never read there
        std::optional<Now> now;
        try {
            now = entryNow(db);
        } catch (const QvError &e) {
            if (e.number() != err::ConnectionFailed)
                throw;
            continue;  // not answering now: left to its turn
        }
        const std::optional<qint64> own = press ? press->versionLeft(db, key) : std::nullopt;
        if (now && now->version != it->second && (!own || now->version != *own))
            throw NamedError(err::RecordChangedElsewhere, QStringLiteral("บริษัท %1 ").arg(CompaniesText({db})) + now->by, QString(),
                             QStringLiteral("%1 %2 in %3 saved since it was read").arg(what, key, db));
    }
    catalogue::TargetWork work;
    work.write = [&](const QString &db) {
        // Compared under lock first, written nothing yet: the entry's claim must meet the version
        // the window read, before the identity its copy takes moves it.
        const QStringList keys = same.compareIn(db);
        if (!same.goneIn(db).isEmpty())
            throw RecordGone::opening(what + QLatin1Char(' ') + key, QStringLiteral("no catalogue entry ") + key);
        if (keys.isEmpty()) {
            if (press) press->wrote(db, key);
            return;
        }
        // The copy the window read there, at the version it read: another desk's picture or name
        // saved since stands, and is named.
        const auto it = read.rows.constFind(db);
        if (it == read.rows.cend())
            catalogue::NotReadInCompany(db, QStringLiteral("%1 %2 in %3 was not read").arg(what, key, db));
        const QString no = it->first;
        // Where this press wrote before (another picture, pressed again), the version its own write left.
        const std::optional<qint64> own = press ? press->versionLeft(db, key) : std::nullopt;
        ReadVersions claimed;
        claimed.note({{no, own.value_or(it->second)}});
        qint64 version = 0;
        try {
            version = ClaimRecordVersions(db, table, {no}, claimed, login).value(no);
        } catch (const RecordChanged &e) {
            catalogue::ChangedInCompany(db, e.login(), e.at(), e.detail());
        }
        catalogue::KeysSameIn(same, db);
        Db::execute(db, sql, {picture, no});
        read.leftIn.insert(db, version);
        if (press) press->wrote(db, key, version);
    };
    // Stopped part way, the clerk is told which companies hold the new picture of this entry.
    catalogue::ReplayOptions replay = options;
    if (replay.edited.isEmpty()) replay.edited = {key};
    // With the window's press, the companies it stored this very picture in are passed over.
    const bool done = (press ? catalogue::PressEditsOverGroup(*press, targets, content, work, replay)
                             : catalogue::RunOnTargetDatabases(targets, work, replay))
                      == catalogue::ReplayResult::Completed;
    if (left) {
        *left = same.leftAlone();
        for (auto it = savedSince.cbegin(); it != savedSince.cend(); ++it)
            left->savedSince[it.key()].insert(it.value());
    }
    return done;
}

void FillOrderGrid(GridModel &grid, const QString &db, const QString &kind, CatalogueOrderRead *read)
{
    const bool groups = kind == QLatin1String("L");
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    LayoutGrid(grid, {{QStringLiteral("จัดเรียง"), 1000, centre},
                      {groups ? QStringLiteral("กลุ่ม/แบรนด์") : QStringLiteral("แบบงาน"), 2500},
                      {QString(), 0}});
    Recordset rs;
    if (groups)
        OpenRecordset(db, rs, QStringLiteral("select ig_sort,ig_desc,ig_no from imggroup order by ig_sort"));
    else
        OpenRecordset(db, rs, QStringLiteral("select im_sort,im_desc,im_no from images where im_group=? order by im_sort"), {kind.mid(1)});
    SetListRows(grid, int(rs.recordCount()));
    for (int r = 1; !rs.eof(); ++r, rs.moveNext())
        for (int c = 0; c < 3; ++c) grid.setText(r, c, rs.value(c).toString());
    ShadeGridRows(grid, 169, 169, 169);
    if (!read)
        return;
    *read = {};
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.text(r, 2).isEmpty())
            read->sorts.insert(grid.text(r, 2), grid.text(r, 0).toLongLong());
    read->versions.note(ReadRecordVersions(db, groups ? QStringLiteral("imggroup") : QStringLiteral("images"),
                                           read->sorts.keys()));
}

int SaveCatalogueOrder(const QString &db, const QString &kind, const TypedOrders &typed, CatalogueOrderRead &read,
                       const QString &login, ClaimedPress &press)
{
    const bool groups = kind == QLatin1String("L");
    const QString table = groups ? QStringLiteral("imggroup") : QStringLiteral("images");
    const QString keyColumn = groups ? QStringLiteral("ig_no") : QStringLiteral("im_no");
    const QString sortColumn = groups ? QStringLiteral("ig_sort") : QStringLiteral("im_sort");
    for (const auto &[no, sort] : typed)
        if (sort < 0 || sort > std::numeric_limits<qint32>::max())
            throw QvError(err::InvalidValue, QStringLiteral("row %1: order %2 outside the column").arg(no).arg(sort));
    return PressClaimedRows(press, db, StoreKind::CatalogueOrder, read.versions, login, [&]() -> std::optional<ClaimedRows> {
        // Only the rows changed here: a row left as read may hold another desk's order saved since.
        ClaimedRows changed{table};
        std::vector<ChangeList::Entry> cells;
        for (const auto &[no, sort] : typed) {
            const QString key = QString::number(no);
            if (read.sorts.contains(key) && read.sorts.value(key) == sort) continue;
            changed.keys << key;
            changed.content << key << sort;
            cells.push_back({key, sortColumn, sort});
        }
        if (cells.empty())
            return std::nullopt;
        // Built here, where the claim's scope is open: the one update moves the rows' versions too.
        changed.write = [&db, batches = RowUpdates(table, keyColumn, cells), rows = int(cells.size())] {
            for (const ChangeList::Batch &b : batches)
                Db::execute(db, b.sql, b.binds);
            return rows;
        };
        changed.saved = [&read, cells](const QSet<QString> &savedSince) {
            for (const ChangeList::Entry &c : cells)
                if (!savedSince.contains(c.key))
                    read.sorts.insert(c.key, c.value.toLongLong());
        };
        return changed;
    });
}

}  // namespace qv::designs
