/*
 * Stores a new entry over several databases and recognises its own earlier work by a token written
 * beside each copy. RunPress first asks through StoredByPress where the token is known, then
 * either resumes under the kept key or starts a new press, and RecordPress marks each turn that
 * wrote.
 */
#include "designs/KeptPress.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/LaterBoxes.h"
#include "base/WriteToken.h"

namespace qv::designs {

QStringList StoredByPress(const QStringList &targets, const KeptPress &press)
{
    QStringList stored;
    if (!press.drawn() || press.token.isEmpty()) return stored;
    for (const QString &db : targets) {
        const auto known = AskStoredWithinWait(db, press.token);
        // An unanswered target must not pass for one without the entry: the press could then draw
        // a second key for it.
        if (!known)
            throw QvError(err::StoreOutcomeUnknown, QStringLiteral("press %1 in %2: not answered").arg(press.token, db));
        if (*known && (*known)->key == press.key) stored << db;
    }
    return stored;
}

void RecordPress(const QString &db, const KeptPress &press, const QString &kind)
{
    RecordStoreToken(db, press.token, kind, {press.key, press.key});
}

QString RunPress(const QStringList &targets, const QStringList &draws, KeptPress *kept, const QByteArray &content,
                 const QString &kind, const std::function<QString()> &draw, catalogue::TargetWork work, QString &key,
                 const catalogue::ReplayOptions &options)
{
    KeptPress own;
    KeptPress &press = kept ? *kept : own;
    QStringList done;
    // Held by reference, as done is filled only under the lock. With A stored out of A, B and C,
    // only B and C are written.
    work.alreadyDone = [&done](const QString &db) { return done.contains(db); };
    work.write = [&press, &kind, write = work.write](const QString &db) {
        write(db);
        RecordPress(db, press, kind);
    };
    const catalogue::ReplayResult result = PressWithBoxesAfter([&] {
        const catalogue::GroupDrawLock drawing(draws);
        done = StoredByPress(targets, press);
        if (done.isEmpty()) {
            press = {draw(), NewStoreToken(), content};
        } else if (press.content != content) {
            throw QvError(err::StoredAsFirstPressed, QStringLiteral("%1 %2 is stored as first pressed").arg(kind, press.key));
        }
        key = press.key;
        return catalogue::RunOnTargetDatabases(targets, work, options);
    });
    if (result != catalogue::ReplayResult::Completed) return QString();
    // Dropped only on completion; a cancelled press keeps its key and token for the next call.
    press.drop();
    return key;
}

}  // namespace qv::designs
