/*
 * Stores a new entry in each target database under one key, drawing the key and writing the turns
 * while a group draw is open. The GroupPress carries the key and the databases already written
 * from one call to the next, so a repeated call resumes the entry instead of storing it twice.
 */
#include "designs/EntryPress.h"
#include <QScopeGuard>
#include "base/LaterBoxes.h"
#include "catalogue/SaveLedger.h"

namespace qv::designs {

QString RunPress(const QStringList &targets, GroupPress *kept, const StoreContent &content,
                 const std::function<QString(const QStringList &draws)> &draw, const catalogue::GroupDraw::Read &read,
                 catalogue::TargetWork work, QString &key, const catalogue::ReplayOptions &options)
{
    catalogue::GroupDraw drawing(targets, options.drawOver, read);
    GroupPress own;
    GroupPress &press = kept ? *kept : own;
    // Both callbacks hold key by reference, because it gets its value only inside the press below,
    // before the turns run.
    work.alreadyDone = [&press, &key](const QString &db) { return press.holds(db, key); };
    work.write = [&press, &key, write = work.write](const QString &db) {
        write(db);
        press.wrote(db, key);
    };
    const catalogue::ReplayResult result = PressWithBoxesAfter([&] {
        // Ends the draw on every way out, including a throw from draw or from a turn.
        const auto letGo = qScopeGuard([&] { drawing.end(); });
        const QStringList &draws = drawing.begin();
        // A key the press stored nowhere names no entry of this press (another desk may have
        // stored one under it since): it is drawn afresh.
        press.learnUnknown();
        key = press.drawn() && press.holdsAnywhere(press.key()) ? press.key() : draw(draws);
        press.pressing({{key, content.digest()}});
        press.drew(key);
        return catalogue::RunPressTurns(press, targets, work, options);
    });
    const bool completed = result == catalogue::ReplayResult::Completed;
    if (completed) {
        press.done();
        drawing.tellCompleted();
    }
    return completed ? key : QString();
}

}  // namespace qv::designs
