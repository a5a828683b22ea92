#include "catalogue/SaveLedger.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/WriteToken.h"

namespace qv::catalogue {

bool SaveLedger::holds(const QString &db, const QString &key) const
{
    return stored_.value(db).contains(key);
}

bool SaveLedger::holdsAnywhere(const QString &key) const
{
    for (const QSet<QString> &keys : stored_)
        if (keys.contains(key))
            return true;
    return false;
}

void SaveLedger::wrote(const QString &db, const QString &key, std::optional<qint64> version)
{
    if (db != turnDb_)
        return;
    turnKeys_.insert(key);
    if (version)
        turnVersions_.insert(key, *version);
}

std::optional<qint64> SaveLedger::versionLeft(const QString &db, const QString &key) const
{
    const auto in = versions_.constFind(db);
    if (in == versions_.constEnd() || !in->contains(key))
        return std::nullopt;
    return in->value(key);
}

void SaveLedger::adopt(const QString &db, const QSet<QString> &keys, const Versions &versions)
{
    stored_[db].unite(keys);
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        versions_[db].insert(it.key(), it.value());
}

void SaveLedger::settle(bool committed)
{
    if (committed && !turnDb_.isEmpty())
        adopt(turnDb_, turnKeys_, turnVersions_);
    turnDb_.clear();
    turnKeys_.clear();
    turnVersions_.clear();
}

void SaveLedger::learnUnknown()
{
    for (auto it = unknown_.begin(); it != unknown_.end();) {
        const auto known = AskStoredWithinWait(it.key(), it->token);
        if (!known)
            throw QvError(err::StoreOutcomeUnknown, QStringLiteral("turn in %1: its commit was not answered").arg(it.key()));
        if (*known)
            adopt(it.key(), it->keys, it->versions);
        it = unknown_.erase(it);
    }
}

void SaveLedger::pressing(const QMap<QString, QByteArray> &rows)
{
    learnUnknown();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (holdsAnywhere(it.key()) && pressed_.contains(it.key()) && pressed_.value(it.key()) != it.value())
            throw StoredAsPressedBefore({it.key(), it.key()}, QStringLiteral("%1 is stored as first pressed").arg(it.key()));
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        pressed_.insert(it.key(), it.value());
}

ReplayResult SaveLedger::run(const QStringList &targets, TargetWork work, const ReplayOptions &options)
{
    // Each turn begins with alreadyDone: the list moves on to another database only when the turn
    // before committed, and comes back to the same one only after it failed.
    const auto own = work.alreadyDone;
    work.alreadyDone = [this, own](const QString &db) {
        settle(db != turnDb_);
        turnDb_ = db;
        if (const auto u = unknown_.constFind(db); u != unknown_.constEnd()) {
            // The last run's turn here was never answered: kept, its rows are ours and the turn is
            // done; not kept, it is written as any turn. Not answerable: the box, and Retry asks again.
            const std::optional<StoredRecord> kept = StoredByToken(db, u->token);
            const Unknown turn = *u;
            unknown_.remove(db);
            if (kept) {
                adopt(db, turn.keys, turn.versions);
                turnDb_.clear();
                return true;
            }
        }
        return own && own(db);
    };
    // A transaction run again after a conflict writes its rows again from the start.
    const auto write = work.write;
    work.write = [this, write](const QString &db) {
        turnKeys_.clear();
        turnVersions_.clear();
        if (write)
            write(db);
    };
    ReplayOptions withUnknown = options;
    withUnknown.turnUnknown = [this, own = options.turnUnknown](const QString &db, const QString &token) {
        if (db == turnDb_) unknown_[db] = {token, turnKeys_, turnVersions_};
        if (own) own(db, token);
    };
    const ReplayResult result = RunOnTargetDatabases(targets, work, withUnknown);
    settle(result == ReplayResult::Completed);
    return result;
}

void ShowSavedWithKeys(const SaveLedger &ledger)
{
    const ErrorText t = errorText(err::Saved);
    QString text = t.message;
    const QMap<QString, QString> &moved = ledger.redrawnKeys();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        if (moved.values().contains(it.key()))
            continue;  // a key drawn again twice is named once, from the key shown
        QString now = it.value();
        for (int i = 0; i < moved.size() && moved.contains(now); ++i)
            now = moved.value(now);
        text += QStringLiteral("\nรหัส ") + it.key() + QStringLiteral(" มีผู้ใช้แล้ว บันทึกเป็นรหัส ") + now;
    }
    Prompt::current().message(text, t.title, Prompt::Icon::Information);
}

bool KeyHeld(const QString &db, const QString &table, const QString &column, const QVariant &value)
{
    return Db::scalar(db,
                      QStringLiteral("select count(*) from ") + Db::checkedIdentifier(table) + QStringLiteral(" where ")
                          + Db::checkedIdentifier(column) + QStringLiteral("=? for update"),
                      {value})
               .toLongLong()
           > 0;
}

bool HeldInGroup(const SaveLedger &ledger, const QStringList &draws, const QString &key,
                 const std::function<bool(const QString &db)> &held)
{
    for (const QString &db : draws)
        if (!ledger.holds(db, key) && held(db))
            return true;
    return false;
}

bool KeyStillOurs(SaveLedger &ledger, const QString &db, QString &key, const KeyTakenCheck &takenByOther,
                  const std::function<QString(const QString &taken)> &redraw)
{
    if (ledger.holds(db, key))
        return false;
    // A few rounds at most: a key drawn under lock is free unless a desk stores it at this moment.
    for (int round = 0; round < 8 && takenByOther(db, key); ++round) {
        if (ledger.holdsAnywhere(key) || !redraw)
            KeyTaken(QStringLiteral("%1 taken by another record in %2").arg(key, db));
        const QString fresh = redraw(key);
        ledger.redrawn(key, fresh);
        key = fresh;
    }
    if (takenByOther(db, key))
        KeyTaken(QStringLiteral("%1 taken by another record in %2").arg(key, db));
    ledger.wrote(db, key);
    return true;
}

}  // namespace qv::catalogue
