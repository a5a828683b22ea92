#include "base/GroupPress.h"

#include "base/Errors.h"

namespace qv {

const QString &GroupPress::token()
{
    if (token_.value_.isEmpty()) token_.value_ = NewStoreToken();
    return token_.value_;
}

void GroupPress::drew(const QString &key)
{
    token();
    token_.key_ = key;
    token_.sent_ = true;
}

void RecordPress(const QString &db, GroupPress &press, const QString &kind)
{
    RecordStoreToken(db, press.token(), kind, {press.key(), press.key()});
}

QStringList GroupPress::storedUnderKey(const QStringList &targets) const
{
    return StoredUnderKey(targets, key(), token_.value_);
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

bool GroupPress::storedEverywhere(const QStringList &targets)
{
    if (!drawn()) return false;
    learnUnknown();
    for (const QString &db : targets)
        if (!holds(db, key())) return false;
    done();
    return true;
}

void GroupPress::wrote(const QString &db, const QString &key, std::optional<qint64> version)
{
    if (db != turnDb_) return;
    turnKeys_.insert(key);
    if (version) turnVersions_.insert(key, *version);
}

std::optional<qint64> GroupPress::versionLeft(const QString &db, const QString &key) const
{
    const auto in = versions_.constFind(db);
    if (in == versions_.constEnd() || !in->contains(key)) return std::nullopt;
    return in->value(key);
}

void GroupPress::adopt(const QString &db, const QSet<QString> &keys, const Versions &versions)
{
    stored_[db].unite(keys);
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        versions_[db].insert(it.key(), it.value());
}

void GroupPress::settle(bool committed)
{
    if (committed && !turnDb_.isEmpty()) adopt(turnDb_, turnKeys_, turnVersions_);
    turnDb_.clear();
    turnKeys_.clear();
    turnVersions_.clear();
}

void GroupPress::learnUnknown()
{
    for (auto it = unknown_.begin(); it != unknown_.end();) {
        const auto known = AskStoredWithinWait(it.key(), it->token);
        if (!known)
            throw QvError(err::StoreOutcomeUnknown, QStringLiteral("turn in %1: its commit was not answered").arg(it.key()));
        if (*known) adopt(it.key(), it->keys, it->versions);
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

bool GroupPress::turnBegins(const QString &db)
{
    // The list of turns moves on to another company only when the turn before committed, and comes
    // back to the same one only after it failed.
    settle(db != turnDb_);
    turnDb_ = db;
    const auto u = unknown_.constFind(db);
    if (u == unknown_.constEnd()) return false;
    // The last press's turn here was never answered: kept, its rows are this press's and the turn
    // is done; not kept, it is written as any turn. Not answerable: the box, and Retry asks again.
    const std::optional<StoredRecord> kept = StoredByToken(db, u->token);
    const Unknown turn = *u;
    unknown_.remove(db);
    if (!kept) return false;
    adopt(db, turn.keys, turn.versions);
    turnDb_.clear();
    return true;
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
