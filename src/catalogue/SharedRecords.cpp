#include "catalogue/SharedRecords.h"

#include <QSet>
#include <algorithm>

#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"

namespace qv::catalogue {

const SharedTable &SharedParts()
{
    static const SharedTable t{QStringLiteral("partprice"), QStringLiteral("pt_field"), QStringLiteral("pt_origin"),
                               QStringLiteral("pt_desc"), QStringLiteral("pt_partno")};
    return t;
}

const SharedTable &SharedProfiles()
{
    static const SharedTable t{QStringLiteral("aluinfo"), QStringLiteral("al_field"), QStringLiteral("al_origin"),
                               QStringLiteral("al_desc"), QStringLiteral("al_code")};
    return t;
}

namespace {

// A row's identity from its origin and description columns.
QString identityOf(const QVariant &origin, const QVariant &desc)
{
    const QString o = origin.toString();
    return o.isEmpty() ? QLatin1Char('~') + desc.toString() : o;
}

// Whether a row's origin and description make `identity` (identityOf), told without making it:
// a group save compares 10,000 rows of each company.
bool isIdentity(const QVariant &origin, const QVariant &desc, const QString &identity)
{
    const QString o = origin.toString();
    if (!o.isEmpty())
        return o == identity;
    const QString d = desc.toString();
    return identity.size() == d.size() + 1 && identity.startsWith(QLatin1Char('~')) && QStringView(identity).sliced(1) == d;
}

// Where a row's origin and description stand in the rows a replay reads of a company.
constexpr int IdentityAt = 2;

// A record's code as the windows show it: with its key beside it where the table says so.
QString codeShown(const SharedTable &t, const QString &code, const QString &key)
{
    return t.codeWithKey ? QStringLiteral("%1 (%2)").arg(code, key) : code;
}

}  // namespace

QString OriginOf(const QStringList &targets, const QString &key) { return targets.value(0) + QLatin1Char('/') + key; }

QString OriginOf(const GroupPress &press, const QStringList &targets, const QString &key)
{
    const QString taken = press.originTakenUp(key);
    return taken.isEmpty() ? OriginOf(targets, key) : taken;
}

namespace {

// Below this many keys a list costs the server less than a range that may hold other rows.
constexpr qsizetype RangeFrom = 200;
// At most this many keys are listed in one read of the companies together (the server's bound
// values are 65,535): a longer list is read company by company.
constexpr qsizetype ListedTogether = 60000;

// The condition on t's key that reads the versions of `keys`: keys of digits of one width, many of
// them, by the range they span (the rows read are then kept for the keys asked); else by a list.
struct KeyCondition {
    QString sql;
    QVariantList binds;
    bool byRange = false;
};

bool allDigits(const QString &k)
{
    return !k.isEmpty() && std::all_of(k.cbegin(), k.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

KeyCondition keyCondition(const SharedTable &t, const QStringList &keys)
{
    const QString &key = Db::checkedIdentifier(t.keyColumn);
    const qsizetype width = keys.value(0).size();
    bool byRange = keys.size() >= RangeFrom;
    QString low, high;
    for (const QString &k : keys) {
        if (!byRange)
            break;
        byRange = k.size() == width && allDigits(k);
        if (low.isEmpty() || k < low)
            low = k;
        if (high.isEmpty() || k > high)
            high = k;
    }
    if (byRange)
        return {key + QStringLiteral(" between ? and ?"), {low, high}, true};
    return {key + QStringLiteral(" in (") + Db::placeholders(keys.size()) + QLatin1Char(')'),
            QVariantList(keys.cbegin(), keys.cend()), false};
}

// What a company that answered gave for the keys asked. A key it does not hold was not there
// then (AbsentWhenRead). An edited key this company was not read
// for before (it did not answer then) stays unread: its version at the edit is not known, and the
// one found now may be a save made since.
void noteCompany(ReadVersions &versions, QHash<QString, qint64> read, const QStringList &keys, const QStringList &edited)
{
    for (const QString &key : keys)
        if (!read.contains(key))
            read.insert(key, AbsentWhenRead);
    for (const QString &key : edited)
        if (!versions.has(key))
            read.remove(key);
    versions.note(read, edited);
}

// One company's versions of the keys, read by company by company (ReadSharedVersionsIn), noted.
void readOneCompany(GroupVersions &versions, const QString &db, const SharedTable &t, const QStringList &keys,
                    const QStringList &edited)
{
    try {
        noteCompany(versions[db], ReadSharedVersionsIn(db, t, keys), keys, edited);
    } catch (const QvError &e) {
        if (e.number() != err::ConnectionFailed)
            throw;
    }
}

}  // namespace

QHash<QString, qint64> ReadSharedVersionsIn(const QString &db, const SharedTable &t, const QStringList &keys)
{
    const KeyCondition where = keyCondition(t, keys);
    if (!where.byRange)
        return ReadRecordVersions(db, t.table, keys);
    const QSet<QString> asked(keys.cbegin(), keys.cend());
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1,%2 from %3 where %4")
                      .arg(Db::checkedIdentifier(t.keyColumn), Db::checkedIdentifier(VersionedRecordOf(t.table).versionColumn()),
                           Db::checkedIdentifier(t.table), where.sql),
                  where.binds);
    QHash<QString, qint64> out;
    out.reserve(keys.size());
    for (const QVariantList &row : rs.rows()) {
        const QString key = row[0].toString();
        if (asked.contains(key))
            out.insert(key, row[1].toLongLong());
    }
    return out;
}

void ReadGroupVersions(GroupVersions &versions, const QStringList &targets, const QString &except, const SharedTable &t,
                       const QStringList &keys, const QStringList &edited)
{
    QStringList members;
    for (const QString &db : targets)
        if (db != except)
            members << db;
    if (members.isEmpty())
        return;
    const KeyCondition where = keyCondition(t, keys);
    if (keys.isEmpty() || (!where.byRange && keys.size() * members.size() > ListedTogether)) {
        for (const QString &db : members)
            readOneCompany(versions, db, t, keys, edited);
        return;
    }
    // Every company's copies in one read, on the server they all share: a window over a group of
    // companies opens after one exchange, not one a company.
    QStringList parts;
    QVariantList binds;
    for (int i = 0; i < members.size(); ++i) {
        parts << QStringLiteral("select %1 as qv_company,%2,%3 from `%4`.`%5` where %6")
                     .arg(QString::number(i), Db::checkedIdentifier(t.keyColumn),
                          Db::checkedIdentifier(VersionedRecordOf(t.table).versionColumn()),
                          Db::checkedIdentifier(members[i]), Db::checkedIdentifier(t.table), where.sql);
        binds << where.binds;
    }
    std::vector<QHash<QString, qint64>> read(size_t(members.size()));
    for (QHash<QString, qint64> &company : read)
        company.reserve(keys.size());
    try {
        Recordset rs;
        OpenRecordset(except.isEmpty() ? members.first() : except, rs, parts.join(QStringLiteral(" union all ")), binds);
        const QSet<QString> asked(keys.cbegin(), keys.cend());
        for (const QVariantList &row : rs.rows()) {
            const QString key = row[1].toString();
            const qsizetype company = row[0].toLongLong();
            if (company >= 0 && company < members.size() && asked.contains(key))
                read[size_t(company)].insert(key, row[2].toLongLong());
        }
    } catch (const QvError &) {
        // A company gone or not answering (or a server refusing the read): each is read apart, so
        // the ones that answer are noted as before and the others left unread.
        for (const QString &db : members)
            readOneCompany(versions, db, t, keys, edited);
        return;
    }
    for (int i = 0; i < members.size(); ++i)
        noteCompany(versions[members[i]], read[size_t(i)], keys, edited);
}

void ChangedInCompany(const QString &db, const QString &login, const QDateTime &at, const QString &detail)
{
    throw NamedError(err::RecordChangedElsewhere, QStringLiteral("บริษัท %1 ").arg(CompaniesText({db})) + SavedByText(login, at),
                     QString(), detail);
}

void NotReadInCompany(const QString &db, const QString &detail)
{
    throw NamedError(err::RecordNotRead, QStringLiteral("บริษัท %1").arg(CompaniesText({db})), QString(), detail);
}

SameRecordReplay::SameRecordReplay(const SharedTable &t, const QString &readDb, const ChangeList &edits, GroupVersions &versions,
                                   GroupPress &press)
    : t_(t), readDb_(readDb), edits_(edits), keys_(EditedKeys(edits)), keySet_(keys_.cbegin(), keys_.cend()),
      versions_(versions), press_(press)
{
}

QStringList SameRecordReplay::sameKeys(const QString &db, const std::vector<QVariantList> &rows)
{
    const QStringList &keys = keys_;
    // The window's own rows: a record changed or gone there since is the claim's to name.
    if (db == readDb_)
        return keys;
    QHash<QString, bool> there;  // key -> whether the row db holds under it is the record read
    there.reserve(qsizetype(rows.size()));
    for (const QVariantList &row : rows) {
        const QString key = row[0].toString();
        there.insert(key, isIdentity(row[IdentityAt], row[IdentityAt + 1], identities_.value(key)));
    }
    const auto read = versions_.constFind(db);
    QStringList same, other, gone;
    same.reserve(keys.size());
    for (const QString &key : keys) {
        if (const auto at = there.constFind(key); at != there.cend())
            (*at ? same : other) << key;
        else if (read != versions_.cend() && read->has(key) && read->of(key) != AbsentWhenRead)
            gone << key;  // the window read it there: deleted since, and the clerk is told so
        // else: not in this company when the window read it either, nothing to write
    }
    const auto note = [&db](QMap<QString, QStringList> &by, const QStringList &keys) {
        if (keys.isEmpty())
            by.remove(db);
        else
            by.insert(db, keys);
    };
    note(leftAlone_.foreign, other);
    note(leftAlone_.gone, gone);
    return same;
}

std::vector<QVariantList> SameRecordReplay::rowsIn(const QString &db, bool lock) const
{
    const QStringList identity{t_.originColumn, t_.descColumn};
    // In the window's own company every edited record is the record the window read (sameKeys asks
    // no identity there): its claim reads key and version only.
    if (lock)
        return LockRecordRows(db, t_.table, keys_, db == readDb_ ? QStringList() : identity);
    return readRows(db, identity);
}

std::vector<QVariantList> SameRecordReplay::readRows(const QString &db, const QStringList &identity) const
{
    const QStringList &keys = keys_;
    // Before the turns nothing is locked: many keys of digits are read by the range they span.
    if (keys.isEmpty())
        return {};
    const VersionedRecord &r = VersionedRecordOf(t_.table);
    const KeyCondition where = keyCondition(t_, keys);
    QStringList columns{r.keyColumn, r.versionColumn()};
    columns << identity;
    for (QString &c : columns)
        c = Db::checkedIdentifier(c);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1 from %2 where %3").arg(columns.join(QLatin1Char(',')), Db::checkedIdentifier(t_.table), where.sql),
                  where.binds);
    if (!where.byRange)
        return rs.rows();
    std::vector<QVariantList> out;
    out.reserve(size_t(keys.size()));
    for (const QVariantList &row : rs.rows())
        if (keySet_.contains(row[0].toString()))
            out.push_back(row);
    return out;
}

const ChangeList &SameRecordReplay::claimIn(const QString &db, QStringList &same, ChangeList &some,
                                            std::optional<ReadVersions> *ahead)
{
    if (ahead)
        ahead->reset();
    // What run read ahead serves one turn only: a turn run again reads under lock.
    const std::optional<Ahead> read = readAhead_.contains(db) ? std::optional(readAhead_.take(db)) : std::nullopt;
    if (ahead && read) {
        // The records are those run read ahead: a save since, a record gone or made anew under the
        // key, has moved its version on, and the write that claims them finds it.
        same = read->same;
        ahead->emplace(read->claimed);
    } else {
        // One locking read gives both what each record is there and the version it stands at.
        const std::vector<QVariantList> rows = rowsIn(db, true);
        same = sameKeys(db, rows);
        try {
            left(db, CompareRecordVersions(db, t_.table, same, rows, claimedIn(db, same)));
        } catch (const RecordChanged &e) {
            ChangedInCompany(db, e.login(), e.at(), e.detail());
        }
    }
    if (same.size() == keys_.size())
        return edits_;  // every edited record is the same record there
    const QSet<QString> sameSet(same.begin(), same.end());
    some.clear();
    for (const ChangeList::Entry &e : edits_.entries())
        if (sameSet.contains(e.key))
            some.record(e.key, e.column, e.value);
    return some;
}

ReadVersions SameRecordReplay::claimedIn(const QString &db, const QStringList &keys) const
{
    QHash<QString, qint64> claimed;
    claimed.reserve(keys.size());
    const auto read = versions_.constFind(db);
    for (const QString &key : keys) {
        // The window's versions hold what this save's turns left (noteLeft) and what the window
        // moved since (its price run); the press's hold what it learned of a turn left unanswered,
        // also outside a save (the window closing). A record's version only ever moves on: the
        // later of the two is the one this window last left it at.
        const bool wasRead = read != versions_.cend() && read->has(key);
        const std::optional<qint64> left = press_.versionLeft(db, key);
        if (wasRead && left)
            claimed.insert(key, std::max(read->of(key), *left));
        else if (wasRead)
            claimed.insert(key, read->of(key));
        else if (left)
            claimed.insert(key, *left);
        else
            NotReadInCompany(db, QStringLiteral("%1 %2 in %3 was not read").arg(VersionedRecordOf(t_.table).kind, key, db));
    }
    ReadVersions out;
    out.note(claimed);
    return out;
}

void SameRecordReplay::left(const QString &db, const QHash<QString, qint64> &versions)
{
    press_.wrote(db, versions);
}

void SameRecordReplay::claimAhead(const QStringList &targets, const QStringList &due)
{
    const VersionedRecord &r = VersionedRecordOf(t_.table);
    // The window's own company first: what each record is there is what the others are compared
    // with, so a failure to read it ends the save before any turn.
    QStringList order{readDb_};
    for (const QString &db : targets)
        if (db != readDb_)
            order << db;
    // What an earlier run read ahead serves no turn of this one.
    readAhead_.clear();
    for (const QString &db : order) {
        // A company the press stored the edits in is passed over: what a desk there saved since is
        // not the window's to claim.
        if (db != readDb_ && !due.contains(db))
            continue;
        // The window's company gives the codes its rows are shown by with the same read.
        const bool withCodes = db == readDb_ && !t_.codeColumn.isEmpty();
        std::vector<QVariantList> rows;
        try {
            rows = withCodes ? readRows(db, {t_.originColumn, t_.descColumn, t_.codeColumn}) : rowsIn(db, false);
        } catch (const QvError &e) {
            if (db == readDb_ || e.number() != err::ConnectionFailed)
                throw;
            continue;
        }
        if (db == readDb_) {
            identities_.clear();
            codesRead_.clear();
            for (const QVariantList &row : rows) {
                const QString key = row[0].toString();
                identities_.insert(key, identityOf(row[IdentityAt], row[IdentityAt + 1]));
                if (withCodes)
                    if (const QString code = row[IdentityAt + 2].toString(); !code.isEmpty())
                        codesRead_.insert(key, codeShown(t_, code, key));
            }
            if (!due.contains(db))
                continue;
        }
        Ahead &ahead = readAhead_[db];
        ahead.same = sameKeys(db, rows);
        ahead.claimed = claimedIn(db, ahead.same);
        const ReadVersions &claimed = ahead.claimed;
        const bool everyKey = ahead.same.size() == keys_.size();
        const QSet<QString> sameSet = everyKey ? QSet<QString>() : QSet<QString>(ahead.same.cbegin(), ahead.same.cend());
        for (const QVariantList &row : rows) {
            // A record gone is named by its turn's claim.
            const QString key = row[0].toString();
            const qint64 now = row[1].toLongLong();
            if ((!everyKey && !sameSet.contains(key)) || now == claimed.of(key))
                continue;
            const RecordChanged e = SavedByWhom(db, t_.table, key,
                                                QStringLiteral("%1 %2 in %3 read at version %4, stored %5")
                                                    .arg(r.kind, key, db).arg(claimed.of(key)).arg(now));
            ChangedInCompany(db, e.login(), e.at(), e.detail());
        }
        // A record gone from the window's own company refuses the save here, as its turn would,
        // before any company is written: the companies whose turns come before the window's own
        // would otherwise hold edits the own company can never take.
        if (db == readDb_) {
            QSet<QString> there;
            there.reserve(qsizetype(rows.size()));
            for (const QVariantList &row : rows)
                there.insert(row[0].toString());
            const bool anyMissing = std::any_of(ahead.same.cbegin(), ahead.same.cend(),
                                                [&there](const QString &key) { return !there.contains(key); });
            // A key written otherwise than it is stored is found as its turn finds it.
            if (anyMissing) try {
                CompareRecordVersions(db, t_.table, ahead.same, rows, claimed);
            } catch (const RecordChanged &e) {
                ChangedInCompany(db, e.login(), e.at(), e.detail());
            }
        }
    }
}

ReplayResult SameRecordReplay::run(const QStringList &targets, TargetWork work, const ReplayOptions &options)
{
    // A save refused before its first turn shows no progress of the save before it.
    if (options.progress && !options.progressWord.isEmpty())
        options.progress(0, int(targets.size()), QString());
    // A company that holds every edit as it is now, stored by an earlier save of this press (one
    // that stopped part way), is passed over: written again, its versions would move on and a desk
    // there that read the edit would be refused for nothing, and what a desk there saved since
    // would be written over. That later save stands, and is named with the saved message.
    const GroupPress::Content content = editContent();
    QStringList due;
    try {
        // What an earlier press's unanswered turn stored is this press's own: learned before the
        // versions are compared, the versions its write left are claimed, not taken for another
        // desk's save.
        const LeftVersions before = leftBy(targets);
        press_.learnUnknown();
        noteLeft(targets, before);
        due = TurnsDue(press_, targets, content);
        claimAhead(targets, due);
    } catch (const QvError &e) {
        ShowError(e);
        return RefusedAsChanged(e) ? ReplayResult::Changed : ReplayResult::Cancelled;
    }
    QStringList passed;
    for (const QString &db : targets)
        if (!due.contains(db))
            passed << db;
    noteSavedSince(passed);
    const LeftVersions before = leftBy(targets);
    const ReplayResult result = RunDueTurns(press_, targets, due, content, std::move(work), options);
    noteLeft(targets, before);
    nameLeftAlone();
    // Stored everywhere: the versions it left are the window's read ones now.
    if (result == ReplayResult::Completed)
        press_.drop();
    return result;
}

void SameRecordReplay::noteSavedSince(const QStringList &passed)
{
    leftAlone_.savedSince.clear();
    for (const QString &db : passed) {
        QHash<QString, qint64> now;
        try {
            now = ReadSharedVersionsIn(db, t_, keys_);
        } catch (const QvError &) {
            continue;  // not answering now: its copies stay as the press left them, unnamed
        }
        const auto read = versions_.constFind(db);
        for (const QString &key : keys_) {
            const std::optional<qint64> left = press_.versionLeft(db, key);
            if (!left || !now.contains(key))
                continue;
            // The later of the press's write and the window's own move since (its price run).
            const qint64 own = read != versions_.cend() && read->has(key) ? std::max(*left, read->of(key)) : *left;
            if (now.value(key) == own)
                continue;
            try {
                const RecordChanged by = SavedByWhom(db, t_.table, key, QString());
                leftAlone_.savedSince[db].insert(key, SavedByText(by.login(), by.at()));
            } catch (const QvError &) {
            }
        }
    }
}

GroupPress::Content ContentOf(const ChangeList &edits)
{
    // A bulk save edits one cell of most records: such a record's digest is its cell, made once;
    // only a record of several cells gathers them to sort and join.
    const auto cellText = [](const ChangeList::Entry &e) { return e.column + QLatin1Char('=') + e.value.toString(); };
    GroupPress::Content out;
    out.reserve(edits.entries().size());
    QHash<QString, QStringList> several;
    for (const ChangeList::Entry &e : edits.entries()) {
        QByteArray &digest = out[e.key];
        if (digest.isNull()) {
            digest = cellText(e).toUtf8();
            continue;
        }
        QStringList &cells = several[e.key];
        if (cells.isEmpty())
            cells << QString::fromUtf8(digest);
        cells << cellText(e);
    }
    for (auto it = several.begin(); it != several.end(); ++it) {
        it->sort();
        out.insert(it.key(), it->join(QLatin1Char('\n')).toUtf8());
    }
    return out;
}

GroupPress::Content SameRecordReplay::editContent() const { return ContentOf(edits_); }

SameRecordReplay::LeftVersions SameRecordReplay::leftBy(const QStringList &targets) const
{
    LeftVersions out;
    for (const QString &db : targets)
        out.insert(db, press_.versionsLeftIn(db));
    return out;
}

void SameRecordReplay::noteLeft(const QStringList &targets, const LeftVersions &before)
{
    // The versions this press's turns left since `before` are the window's own: its next save,
    // and anything else of the window that claims them, claims those, wherever the save stopped.
    // Those left before were noted then, and the window may have moved them on since.
    const LeftVersions now = leftBy(targets);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const QHash<QString, qint64> earlier = before.value(it.key());
        // A press that left nothing there before: every version it left is new, noted as it is.
        if (earlier.isEmpty()) {
            if (!it->isEmpty())
                versions_[it.key()].note(*it);
            continue;
        }
        if (*it == earlier)
            continue;
        QHash<QString, qint64> left;
        for (auto v = it->cbegin(); v != it->cend(); ++v)
            if (!earlier.contains(v.key()) || earlier.value(v.key()) != v.value())
                left.insert(v.key(), v.value());
        if (!left.isEmpty())
            versions_[it.key()].note(left);
    }
}

void SameRecordReplay::nameLeftAlone()
{
    if (leftAlone_.empty() || t_.codeColumn.isEmpty())
        return;
    QStringList keys;
    for (const auto *by : {&leftAlone_.foreign, &leftAlone_.gone})
        for (const QStringList &k : *by)
            keys << k;
    for (const QMap<QString, QString> &k : leftAlone_.savedSince)
        keys << k.keys();
    // Named as the window's own company shows them; a failure to read leaves them by their keys.
    keys.removeDuplicates();
    try {
        leftAlone_.shownAs = ShownCodes(readDb_, t_, keys);
    } catch (const QvError &) {
    }
}

QHash<QString, QString> ShownCodes(const QString &db, const SharedTable &t, QStringList keys)
{
    QHash<QString, QString> out;
    if (t.codeColumn.isEmpty() || keys.isEmpty())
        return out;
    // The codes of a save of thousands of records are read by the range of their keys, as their
    // versions are, not by a list the server looks up key by key.
    KeyCondition where = keyCondition(t, keys);
    if (!where.byRange) {
        keys = keys.mid(0, 10000);
        where = keyCondition(t, keys);
    }
    const QSet<QString> asked(keys.cbegin(), keys.cend());
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1,%2 from %3 where %4")
                      .arg(Db::checkedIdentifier(t.keyColumn), Db::checkedIdentifier(t.codeColumn), Db::checkedIdentifier(t.table),
                           where.sql),
                  where.binds);
    for (const QVariantList &row : rs.rows()) {
        const QString key = row[0].toString(), code = row[1].toString();
        if (!code.isEmpty() && asked.contains(key))
            out.insert(key, codeShown(t, code, key));
    }
    return out;
}

namespace {

// Whether every key of `moved` is one of `same` (keys named once): a save's statements move as
// many records as it claims, each its own, and those are checked without a set of 10,000 made.
bool coversAll(const QStringList &same, const QSet<QString> &moved)
{
    if (moved.size() == same.size())
        return std::all_of(same.cbegin(), same.cend(), [&moved](const QString &k) { return moved.contains(k); });
    return QSet<QString>(same.cbegin(), same.cend()).contains(moved);
}

// The statements `build` makes of `edits` and the claimed records (`same`) they move themselves:
// inside a VersionMoves, so that each record is written once, and given the versions they are
// claimed at (`claimed`), set only at those; built plainly instead should they update another
// kind's records or records not claimed.
SameRecordReplay::TurnWrite buildTurnWrite(const VersionedRecord &r, const ChangeList &edits, const QStringList &same,
                                           const QString &login,
                                           const std::function<std::vector<Statement>(const ChangeList &)> &build,
                                           const ReadVersions *claimed = nullptr)
{
    SameRecordReplay::TurnWrite out;
    bool plainly = false;
    {
        std::optional<VersionMoves> moves;
        if (claimed)
            moves.emplace(login, r, *claimed);
        else
            moves.emplace(login);
        out.statements = build(edits);
        out.moved = moves->movedOf(r);
        out.comparing = moves->comparing();
        plainly = !moves->movesOnly(r) || !coversAll(same, out.moved);
    }
    if (plainly) {
        out = {};
        out.statements = build(edits);
    }
    return out;
}

// db's write of the claimed records (`same`) whose claim read them under lock: each record is
// written once, by the statements or else by a move of its version.
void writeClaimed(SameRecordReplay &replay, const QString &db, const QString &login,
                  const std::function<std::vector<Statement>(const ChangeList &)> &build, const ChangeList &edits,
                  const QStringList &same, bool everyEdit)
{
    const VersionedRecord &r = VersionedRecordOf(replay.table().table);
    SameRecordReplay::TurnWrite own;
    const SameRecordReplay::TurnWrite *write = &own;
    if (!everyEdit) {
        own = buildTurnWrite(r, edits, same, login, build);
    } else {
        // Every edited record is the same record here: the write built for another such company
        // serves as it is (a group save of 10,000 rows builds its statements once, not per company).
        auto &every = replay.everyEditWrite();
        if (!every || every->first != login)
            every.emplace(login, buildTurnWrite(r, edits, same, login, build));
        write = &every->second;
    }
    for (const Statement &s : write->statements)
        Db::execute(db, s.sql, s.binds);
    QStringList unmoved;
    for (const QString &key : same)
        if (!write->moved.contains(key))
            unmoved << key;
    if (!unmoved.isEmpty())
        MoveRecordVersions(db, r.table, unmoved, login);
}

// Whether the write claimed the records itself.
enum class ClaimedBy { Write, NoWrite, Refused };

// db's write of the claimed records (`same`) at the versions `claimed`, the write being the claim:
// one request, whatever the number of records, that sets each record only at its claimed version.
// Write when every record was set (their versions left noted); NoWrite, nothing sent, when the
// statements cannot claim every record themselves; Refused when a record was not at its claimed
// version, and whatever the write did undone.
ClaimedBy writeClaiming(SameRecordReplay &replay, const QString &db, const QString &login,
                        const std::function<std::vector<Statement>(const ChangeList &)> &build, const ChangeList &edits,
                        const QStringList &same, const ReadVersions &claimed)
{
    const VersionedRecord &r = VersionedRecordOf(replay.table().table);
    SameRecordReplay::TurnWrite write = buildTurnWrite(r, edits, same, login, build, &claimed);
    if (same.isEmpty() || write.comparing.isEmpty() || write.moved.size() != same.size())
        return ClaimedBy::NoWrite;
    // A claim found not to hold is undone to here, and the records are then claimed under lock,
    // which names the save that moved one on (or finds it gone, or another record now).
    static const QString mark = QStringLiteral("qv_claimed");
    Db::execute(db, QStringLiteral("savepoint ") + mark);
    qint64 set = 0;
    for (const Statement &s : write.statements) {
        const qint64 matched = Db::execute(db, s.sql, s.binds);
        if (write.comparing.contains(s.sql))
            set += matched;
    }
    if (set != qint64(write.moved.size())) {
        Db::execute(db, QStringLiteral("rollback to savepoint ") + mark);
        return ClaimedBy::Refused;
    }
    QHash<QString, qint64> left;
    left.reserve(same.size());
    for (const QString &key : same)
        left.insert(key, claimed.of(key) + 1);
    replay.left(db, left);
    return ClaimedBy::Write;
}

}  // namespace

void WriteSameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login,
                          const std::function<std::vector<Statement>(const ChangeList &)> &build)
{
    QStringList same;
    ChangeList some;
    std::optional<ReadVersions> claimed;
    const ChangeList *edits = &replay.claimIn(db, same, some, &claimed);
    if (claimed) {
        if (writeClaiming(replay, db, login, build, *edits, same, *claimed) == ClaimedBy::Write)
            return;
        // Nothing written (or undone): the records claimed as the locking read finds them, which
        // refuses the save when one was saved since, or leaves alone one now gone or another record.
        edits = &replay.claimIn(db, same, some);
    }
    writeClaimed(replay, db, login, build, *edits, same, edits != &some);
}

QString LeftAloneText(const LeftAlone &left)
{
    QStringList lines;
    const auto name = [&](const QMap<QString, QStringList> &by, const QString &why) {
        for (auto it = by.cbegin(); it != by.cend(); ++it) {
            QStringList shown;
            for (const QString &key : it.value())
                shown << left.shownAs.value(key, key);
            lines << why.arg(shown.join(QStringLiteral(", ")), CompaniesText({it.key()}));
        }
    };
    name(left.foreign, QStringLiteral("รหัส %1 ในบริษัท %2 เป็นรายการอื่น จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น"));
    name(left.gone, QStringLiteral("รหัส %1 ในบริษัท %2 ถูกลบไปแล้ว จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น"));
    for (auto it = left.savedSince.cbegin(); it != left.savedSince.cend(); ++it)
        for (auto k = it->cbegin(); k != it->cend(); ++k)
            lines << QStringLiteral("รหัส %1 ในบริษัท %2 %3 หลังการบันทึกครั้งก่อน จึงคงไว้ตามนั้น")
                         .arg(left.shownAs.value(k.key(), k.key()), CompaniesText({it.key()}), k.value());
    return lines.join(QLatin1Char('\n'));
}

void ShowSavedNaming(const LeftAlone &left)
{
    const ErrorText saved = errorText(err::Saved);
    const QString more = LeftAloneText(left);
    Prompt::current().message(more.isEmpty() ? saved.message : saved.message + QLatin1Char('\n') + more, saved.title,
                              Prompt::Icon::Information);
}

}  // namespace qv::catalogue
