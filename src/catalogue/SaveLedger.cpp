#include "catalogue/SaveLedger.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/WriteToken.h"

namespace qv::catalogue {

ReplayResult RunPressTurns(GroupPress &press, const QStringList &targets, TargetWork work, const ReplayOptions &options)
{
    const auto own = work.alreadyDone;
    work.alreadyDone = [&press, own](const QString &db) { return press.turnBegins(db) || (own && own(db)); };
    // A transaction run again after a conflict writes its rows again from the start.
    work.write = [&press, write = work.write](const QString &db) {
        press.turnWrites();
        if (write) write(db);
    };
    ReplayOptions withUnknown = options;
    withUnknown.turnUnknown = [&press, own = options.turnUnknown](const QString &db, const QString &token) {
        press.turnUnknown(db, token);
        if (own) own(db, token);
    };
    const ReplayResult result = RunOnTargetDatabases(targets, work, withUnknown);
    press.turnsEnd(result == ReplayResult::Completed);
    return result;
}

void ShowSavedWithKeys(const GroupPress &press)
{
    const ErrorText t = errorText(err::Saved);
    QString text = t.message;
    const QMap<QString, QString> &moved = press.redrawnKeys();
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

bool HeldInGroup(const GroupPress &ledger, const QStringList &draws, const QString &key,
                 const std::function<bool(const QString &db)> &held)
{
    for (const QString &db : draws)
        if (!ledger.holds(db, key) && held(db))
            return true;
    return false;
}

bool KeyStillOurs(GroupPress &ledger, const QString &db, QString &key, const KeyTakenCheck &takenByOther,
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
