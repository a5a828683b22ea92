#include "designs/EntryPress.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/LaterBoxes.h"
#include "base/WriteToken.h"

namespace qv::designs {

QString RunPress(const QStringList &targets, const QStringList &draws, StoreKind kind, WriteToken *kept,
                 const StoreContent &content, const std::function<QString()> &draw, catalogue::TargetWork work, QString &key,
                 const catalogue::ReplayOptions &options)
{
    WriteToken own;
    WriteToken &token = kept ? *kept : own;
    QStringList done;
    work.alreadyDone = [&done](const QString &db) { return done.contains(db); };
    work.write = [&token, write = work.write](const QString &db) {
        write(db);
        RecordGroupPress(db, token);
    };
    const catalogue::ReplayResult result = PressWithBoxesAfter([&] {
        const catalogue::GroupDrawLock drawing(draws);
        done = BeginGroupPress(targets, kind, token, content, draw);
        key = token.key();
        return catalogue::RunOnTargetDatabases(targets, work, options);
    });
    const bool completed = result == catalogue::ReplayResult::Completed;
    EndGroupPress(token, completed);
    return completed ? key : QString();
}

}  // namespace qv::designs
