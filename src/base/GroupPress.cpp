#include "base/GroupPress.h"

#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"

namespace qv {

namespace {

QString notKnownIn(const QStringList &dbs, const QStringList &among)
{
    return QStringLiteral("ไม่ทราบว่าบันทึกแล้วหรือไม่ที่บริษัท ") + CompaniesText(dbs, among);
}

// The message of `number` (a record added) or `editNumber` (an edit) naming where `s` stands.
ErrorText standingText(const StandingPartWay &s, int number, int editNumber)
{
    // Two companies of one message sharing a name are told apart, wherever each is named.
    const QStringList among = s.holding + s.missing + s.unknown;
    const auto companiesText = [&](const QStringList &dbs) { return CompaniesText(dbs, among); };
    ErrorText text = errorText(s.edited.isEmpty() ? number : editNumber);
    if (s.holding.isEmpty() && !s.unknown.isEmpty()) {
        // Held by no company the press knows of: only those not known may hold it, and saying it
        // stands "only in" none of them would tell the clerk nothing is there to finish.
        text.message = notKnownIn(s.unknown, among) + QStringLiteral(" ยังไม่ได้บันทึกในบริษัท ") + companiesText(s.missing);
        if (!s.edited.isEmpty())
            text.message = QStringLiteral("การแก้ไข %1 ").arg(s.edited.join(QStringLiteral(", "))) + text.message;
        return text;
    }
    // A company not known either way is not said to miss it; it is named as not known.
    const QStringList missing = s.missing.isEmpty() ? s.unknown : s.missing;
    text.message = text.message.arg(companiesText(s.holding), companiesText(missing));
    // Every record is named, however many a price run edited: the clerk finishes an edit some
    // companies miss by typing each of them again, and a record left unnamed would stay out of step.
    if (!s.edited.isEmpty())
        text.message = text.message.arg(s.edited.join(QStringLiteral(", ")));
    if (!s.unknown.isEmpty())
        text.message += QLatin1Char('\n') + notKnownIn(s.unknown, among);
    return text;
}

}  // namespace

QString NotKnownInText(const QStringList &dbs)
{
    return notKnownIn(dbs, {});
}

void TellStandsPartWay(const StandingPartWay &standing)
{
    const ErrorText told = standingText(standing, err::StandsPartWay,
                                        standing.onScreen ? err::EditStandsPartWay : err::EditLeftPartWay);
    Prompt::current().message(told.message, told.title);
}

bool AskToFinishPartWay(const StandingPartWay &standing)
{
    const ErrorText ask = standingText(standing, err::StoredPartWay, err::EditStoredPartWay);
    if (Prompt::current().question(ask.message, ask.title)) return true;
    StandingPartWay left = standing;
    left.onScreen = false;  // the window closes with it
    TellStandsPartWay(left);
    return false;
}


void GroupPress::drew(const QString &key)
{
    token_.key_ = key;
    token_.sent_ = true;
}

QStringList GroupPress::storedUnderKey(const QStringList &targets)
{
    QStringList stored;
    if (!drawn()) return stored;
    learnUnknown();
    for (const QString &db : targets)
        if (holds(db, key())) stored << db;
    return stored;
}

bool GroupPress::holds(const QString &db, const QString &key) const
{
    return stored_.value(db).contains(key);
}

bool GroupPress::holdsAnywhere(const QString &key) const
{
    for (const QSet<QString> &keys : stored_)
        if (keys.contains(key)) return true;
    return false;
}

bool GroupPress::storedEverywhere(const QStringList &targets, const QStringList &keys)
{
    const QStringList rows = keys.isEmpty() && drawn() ? QStringList{key()} : keys;
    if (rows.isEmpty() || (empty() && !unknownLeft())) return false;
    learnUnknown();
    for (const QString &db : targets)
        for (const QString &k : rows)
            if (!holds(db, k)) return false;
    done();
    return true;
}

void GroupPress::wrote(const QString &db, const QString &key, std::optional<qint64> version)
{
    if (db != turnDb_) return;
    turnKeys_.insert(key);
    if (version) turnVersions_.insert(key, *version);
}

void GroupPress::wrote(const QString &db, const Versions &versions)
{
    if (db != turnDb_) return;
    // A turn's one write of 10,000 records: its versions are the turn's as they are.
    if (turnVersions_.isEmpty())
        turnVersions_ = versions;
    else
        for (auto it = versions.cbegin(); it != versions.cend(); ++it) turnVersions_.insert(it.key(), it.value());
    turnKeys_.reserve(turnKeys_.size() + versions.size());
    for (auto it = versions.keyBegin(); it != versions.keyEnd(); ++it) turnKeys_.insert(*it);
}

std::optional<qint64> GroupPress::versionLeft(const QString &db, const QString &key) const
{
    const auto in = versions_.constFind(db);
    if (in == versions_.constEnd() || !in->contains(key)) return std::nullopt;
    return in->value(key);
}

void GroupPress::adopt(const QString &db, const QSet<QString> &keys, const Versions &versions)
{
    // A turn of 10,000 records into a company the press stored nothing in yet shares its set.
    QSet<QString> &stored = stored_[db];
    if (stored.isEmpty())
        stored = keys;
    else
        stored.unite(keys);
    Versions &left = versions_[db];
    if (left.isEmpty()) {
        left = versions;
        return;
    }
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        left.insert(it.key(), it.value());
}

void GroupPress::settle(bool committed)
{
    if (committed && !turnDb_.isEmpty()) adopt(turnDb_, turnKeys_, turnVersions_);
    turnDb_.clear();
    turnKeys_.clear();
    turnVersions_.clear();
}

bool GroupPress::kept(const QString &db, const QString &turnToken)
{
    const auto known = AskStoredWithinWait(db, turnToken);
    if (!known)
        throw QvError(err::StoreOutcomeUnknown, QStringLiteral("turn in %1: its commit was not answered").arg(db));
    return known->has_value();
}

bool GroupPress::learn(const QString &db, const Unknown &turn)
{
    if (!kept(db, turn.token)) return false;
    adopt(db, turn.keys, turn.versions);
    return true;
}

void GroupPress::turnsBegin()
{
    runToken_ = NewStoreToken();
}

void GroupPress::turnRuns(const QString &db, ColumnsFirst *columns, const std::function<void()> &write) const
{
    if (columns) {
        columns->hold();
        columns->add();
    }
    try {
        RunTransaction(db, [&] {
            write();
            RecordStoreToken(db, runToken_, QStringLiteral("turn"), StoredRecord{});
        });
    } catch (const CommitUnanswered &) {
        // The rows may be kept, in these very columns: they stay, and a turn run again adopts them.
        throw;
    } catch (const QvError &e) {
        if (columns) columns->undo(e);
        throw;
    }
}

void GroupPress::learnUnknown()
{
    for (auto it = unknown_.begin(); it != unknown_.end();) {
        learn(it.key(), *it);
        it = unknown_.erase(it);
    }
}

void GroupPress::pressing(const QMap<QString, QByteArray> &rows)
{
    learnUnknown();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (holdsAnywhere(it.key()) && pressed_.contains(it.key()) && pressed_.value(it.key()) != it.value())
            throw StoredAsPressedBefore({it.key(), it.key()}, QStringLiteral("%1 is stored as first pressed").arg(it.key()));
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        pressed_.insert(it.key(), it.value());
}

void GroupPress::storedAs(const QString &db, const Content &rows)
{
    Content &there = storedAs_[db];
    // The companies of one save are stored as the one content: they share it.
    if (there.isEmpty()) {
        there = rows;
        return;
    }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        there.insert(it.key(), it.value());
}

bool GroupPress::holdsAsPressed(const QString &db, const Content &rows) const
{
    const QSet<QString> held = stored_.value(db);
    const Content there = storedAs_.value(db);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const auto stored = there.constFind(it.key());
        if (stored == there.cend() || *stored != it.value() || !held.contains(it.key()))
            return false;
    }
    return !rows.isEmpty();
}

bool GroupPress::turnBegins(const QString &db)
{
    // A turn that committed was settled at its commit (turnStored): one still under way here did
    // not, and what it wrote is not the press's.
    settle(false);
    turnDb_ = db;
    const auto u = unknown_.constFind(db);
    if (u == unknown_.constEnd()) return false;
    // The last press's turn here was never answered: kept, its rows are this press's and the turn
    // is done; not kept, it is written as any turn. Not answerable: 138, and Retry asks again.
    const Unknown turn = *u;
    const bool kept = learn(db, turn);
    unknown_.remove(db);
    if (kept) turnDb_.clear();
    return kept;
}

void GroupPress::turnStored(const QString &db)
{
    if (db == turnDb_) settle(true);
}

void GroupPress::turnWrites()
{
    turnKeys_.clear();
    turnVersions_.clear();
}

void GroupPress::turnUnknown(const QString &db, const QString &turnToken)
{
    if (db == turnDb_) unknown_[db] = {turnToken, turnKeys_, turnVersions_};
}

}  // namespace qv
