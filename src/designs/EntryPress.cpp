#include "designs/EntryPress.h"
#include "base/LaterBoxes.h"
#include "catalogue/SaveLedger.h"

namespace qv::designs {

QString RunPress(const QStringList &targets, const QStringList &draws, GroupPress *kept, const StoreContent &content,
                 const std::function<QString()> &draw, catalogue::TargetWork work, QString &key,
                 const catalogue::ReplayOptions &options)
{
    GroupPress own;
    GroupPress &press = kept ? *kept : own;
    work.alreadyDone = [&press, &key](const QString &db) { return press.holds(db, key); };
    work.write = [&press, &key, write = work.write](const QString &db) {
        write(db);
        press.wrote(db, key);
    };
    const catalogue::ReplayResult result = PressWithBoxesAfter([&] {
        const catalogue::GroupDrawLock drawing(draws);
        // A key the press stored nowhere names no entry of this press (another desk may have
        // stored one under it since): it is drawn afresh.
        press.learnUnknown();
        key = press.drawn() && press.holdsAnywhere(press.key()) ? press.key() : draw();
        press.pressing({{key, content.digest()}});
        press.drew(key);
        return catalogue::RunPressTurns(press, targets, work, options);
    });
    const bool completed = result == catalogue::ReplayResult::Completed;
    if (completed) press.done();
    return completed ? key : QString();
}

}  // namespace qv::designs
