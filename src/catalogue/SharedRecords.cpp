#include "catalogue/SharedRecords.h"

#include <QRegularExpression>
#include <QSet>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"

namespace qv::catalogue {

const SharedTable &SharedParts()
{
    static const SharedTable t{QStringLiteral("partprice"), QStringLiteral("pt_field"), QStringLiteral("pt_origin"),
                               QStringLiteral("pt_desc")};
    return t;
}

const SharedTable &SharedProfiles()
{
    static const SharedTable t{QStringLiteral("aluinfo"), QStringLiteral("al_field"), QStringLiteral("al_origin"),
                               QStringLiteral("al_desc")};
    return t;
}

namespace {

// Key -> identity of the rows db holds under the keys.
QHash<QString, QString> identities(const QString &db, const SharedTable &t, const QStringList &keys, bool lock)
{
    QHash<QString, QString> out;
    if (keys.isEmpty())
        return out;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1,%2,%3 from %4 where %1 in (%5)%6")
                      .arg(Db::checkedIdentifier(t.keyColumn), Db::checkedIdentifier(t.originColumn),
                           Db::checkedIdentifier(t.descColumn), Db::checkedIdentifier(t.table), Db::placeholders(keys.size()),
                           lock ? QStringLiteral(" for update") : QString()),
                  QVariantList(keys.begin(), keys.end()));
    for (; !rs.eof(); rs.moveNext()) {
        const QString origin = rs.value(1).toString();
        out.insert(rs.value(0).toString(), origin.isEmpty() ? QLatin1Char('~') + rs.value(2).toString() : origin);
    }
    return out;
}

}  // namespace

QString OriginOf(const QStringList &targets, const QString &key) { return targets.value(0) + QLatin1Char('/') + key; }

QHash<QString, qint64> ReadSharedVersionsIn(const QString &db, const SharedTable &t, const QStringList &keys)
{
    // Below this many keys a list costs the server less than a range that may hold other rows.
    constexpr qsizetype RangeFrom = 200;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+\\z"));
    const qsizetype width = keys.value(0).size();
    bool byRange = keys.size() >= RangeFrom;
    QString low, high;
    for (const QString &key : keys) {
        if (!byRange)
            break;
        byRange = key.size() == width && digits.match(key).hasMatch();
        if (low.isEmpty() || key < low)
            low = key;
        if (high.isEmpty() || key > high)
            high = key;
    }
    if (!byRange)
        return ReadRecordVersions(db, t.table, keys);
    const QSet<QString> asked(keys.cbegin(), keys.cend());
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1,%2 from %3 where %1 between ? and ?")
                      .arg(Db::checkedIdentifier(t.keyColumn), Db::checkedIdentifier(VersionedRecordOf(t.table).versionColumn()),
                           Db::checkedIdentifier(t.table)),
                  {low, high});
    QHash<QString, qint64> out;
    out.reserve(keys.size());
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = rs.value(0).toString();
        if (asked.contains(key))
            out.insert(key, rs.value(1).toLongLong());
    }
    return out;
}

void ReadGroupVersions(GroupVersions &versions, const QStringList &targets, const QString &except, const SharedTable &t,
                       const QStringList &keys, const QStringList &edited)
{
    for (const QString &db : targets) {
        if (db == except)
            continue;
        try {
            versions[db].note(ReadSharedVersionsIn(db, t, keys), edited);
        } catch (const QvError &e) {
            if (e.number() != err::ConnectionFailed)
                throw;
        }
    }
}

void ChangedInCompany(const QString &db, const QString &login, const QDateTime &at, const QString &detail)
{
    throw NamedError(err::RecordChangedElsewhere, QStringLiteral("บริษัท %1 ").arg(CompanyNumberText(db)) + SavedByText(login, at),
                     QString(), detail);
}

SameRecordReplay::SameRecordReplay(const SharedTable &t, const QString &readDb, const ChangeList &edits, GroupVersions &versions)
    : t_(t), readDb_(readDb), edits_(edits), versions_(versions), identities_(identities(readDb, t, EditedKeys(edits), false))
{
}

QStringList SameRecordReplay::sameKeys(const QString &db, bool lock)
{
    const QStringList keys = EditedKeys(edits_);
    // The window's own rows: a record changed or gone there since is the claim's to name.
    if (db == readDb_)
        return keys;
    const QHash<QString, QString> there = identities(db, t_, keys, lock);
    QStringList same, other;
    for (const QString &key : keys) {
        if (!there.contains(key))
            continue;  // not in this company: nothing to write
        (there.value(key) == identities_.value(key) ? same : other) << key;
    }
    if (other.isEmpty())
        foreign_.remove(db);
    else
        foreign_.insert(db, other);
    return same;
}

ChangeList SameRecordReplay::sameIn(const QString &db, QStringList &same)
{
    same = sameKeys(db, true);
    const QSet<QString> sameSet(same.begin(), same.end());
    ChangeList out;
    for (const ChangeList::Entry &e : edits_.entries())
        if (sameSet.contains(e.key))
            out.record(e.key, e.column, e.value);
    return out;
}

ReadVersions SameRecordReplay::claimedIn(const QString &db, const QStringList &keys) const
{
    ReadVersions out;
    const ReadVersions read = versions_.value(db);
    for (const QString &key : keys)
        out.note({{key, press_.versionLeft(db, key).value_or(read.of(key))}});
    return out;
}

void SameRecordReplay::left(const QString &db, const QHash<QString, qint64> &versions)
{
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        press_.wrote(db, it.key(), it.value());
}

void SameRecordReplay::claimAhead(const QStringList &targets)
{
    const VersionedRecord &r = VersionedRecordOf(t_.table);
    for (const QString &db : targets) {
        QStringList same;
        QHash<QString, qint64> now;
        try {
            same = sameKeys(db, false);
            now = ReadRecordVersions(db, t_.table, same);
        } catch (const QvError &e) {
            if (e.number() != err::ConnectionFailed)
                throw;
            continue;
        }
        const ReadVersions claimed = claimedIn(db, same);
        for (const QString &key : same) {
            // A record gone is named by its turn's claim.
            if (!now.contains(key) || now.value(key) == claimed.of(key))
                continue;
            Recordset rs;
            OpenRecordset(db, rs,
                          QStringLiteral("select %1,%2 from %3 where %4=?")
                              .arg(Db::checkedIdentifier(r.savedByColumn()), Db::checkedIdentifier(r.savedAtColumn()),
                                   Db::checkedIdentifier(r.table), Db::checkedIdentifier(r.keyColumn)),
                          {key});
            ChangedInCompany(db, rs.value(0).toString(), rs.value(1).toDateTime(),
                             QStringLiteral("%1 %2 in %3 read at version %4, stored %5")
                                 .arg(r.kind, key, db).arg(claimed.of(key)).arg(now.value(key)));
        }
    }
}

ReplayResult SameRecordReplay::run(const QStringList &targets, TargetWork work, const ReplayOptions &options)
{
    try {
        claimAhead(targets);
    } catch (const QvError &e) {
        ShowError(e);
        return e.number() == err::RecordChangedElsewhere ? ReplayResult::Changed : ReplayResult::Cancelled;
    }
    const ReplayResult result = RunPressTurns(press_, targets, std::move(work), options);
    // The versions this save's committed turns left are the window's own: its next save claims
    // them, wherever it stopped.
    const QStringList keys = EditedKeys(edits_);
    for (const QString &db : targets)
        for (const QString &key : keys)
            if (const std::optional<qint64> v = press_.versionLeft(db, key))
                versions_[db].note({{key, *v}});
    return result;
}

ChangeList SameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login)
{
    QStringList same;
    ChangeList out = replay.sameIn(db, same);
    try {
        replay.left(db, ClaimRecordVersions(db, replay.table().table, same, replay.claimedIn(db, same), login));
    } catch (const RecordChanged &e) {
        ChangedInCompany(db, e.login(), e.at(), e.detail());
    }
    return out;
}

void WriteSameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login,
                          const std::function<std::vector<Statement>(const ChangeList &)> &build)
{
    for (const Statement &s : build(SameRecordEdits(replay, db, login)))
        Db::execute(db, s.sql, s.binds);
}

QString ForeignRecordsText(const QMap<QString, QStringList> &foreign)
{
    QStringList lines;
    for (auto it = foreign.cbegin(); it != foreign.cend(); ++it)
        lines << QStringLiteral("รหัส %1 ในบริษัท %2 เป็นรายการอื่น จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น")
                     .arg(it.value().join(QStringLiteral(", ")), CompanyNumberText(it.key()));
    return lines.join(QLatin1Char('\n'));
}

void ShowSavedNaming(const QMap<QString, QStringList> &foreign)
{
    const ErrorText saved = errorText(err::Saved);
    const QString more = ForeignRecordsText(foreign);
    Prompt::current().message(more.isEmpty() ? saved.message : saved.message + QLatin1Char('\n') + more, saved.title,
                              Prompt::Icon::Information);
}

}  // namespace qv::catalogue
