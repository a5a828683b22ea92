#include "catalogue/forms/ReplayEdits.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <optional>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/Press.h"
#include "base/SharedState.h"
#include "base/StoreUnderWay.h"

namespace qv::catalogue {

namespace {

// The companies the signed-in login's saves reach.
QStringList targetsOfLogin()
{
    App &app = App::instance();
    return TargetDatabases(app.login, MaintainerLogin(app.settings));
}

// The records of `keys` as the window shows them, for the clerk told where a save stopped part way
// stands: by their shown codes where the table has them, a code edited on screen as typed (the
// clerk knows the record by it, whether the save reached his company or not), else by their keys;
// `codes` are those the window's company shows them by (ShownCodes).
QStringList shownCodes(const ChangeList &edits, const SharedTable &t, const QStringList &keys, QHash<QString, QString> codes)
{
    if (!t.codeColumn.isEmpty())
        for (const QString &key : keys)
            if (const ChangeList::Entry *e = edits.find(key, t.codeColumn); e && !e->value.toString().isEmpty())
                codes.insert(key, t.codeWithKey ? QStringLiteral("%1 (%2)").arg(e->value.toString(), key) : e->value.toString());
    QStringList out;
    for (const QString &key : keys) out << codes.value(key, key);
    return out;
}

// The same with the codes read now in the window's company.
QStringList shownCodes(const ChangeList &edits, const SharedTable &t, const QStringList &keys)
{
    return shownCodes(edits, t, keys, ShownCodes(App::instance().login.DataDbName, t, keys));
}

}  // namespace

QStringList EditedCodes(const ChangeList &edits, const SharedTable &t)
{
    return shownCodes(edits, t, EditedKeys(edits));
}

ReplayResult ReplayEdits(ChangeList &edits, const std::function<std::vector<Statement>(const ChangeList &)> &build,
                         const ReplayOptions &options, std::optional<SharedEdits> shared)
{
    // The versions the replay reads ahead of its turns are the save's own reads: one that waits out
    // another program's lock stops the save (131, nothing stored), not a window's read (135).
    const StoreUnderWay storing;
    std::vector<Statement> statements;
    App &app = App::instance();
    QStringList targets;
    std::optional<SameRecordReplay> replay;
    ReplayOptions replayOptions = options;
    if (!RunOrShowError([&] {
        statements = build(edits);
        targets = targetsOfLogin();
        if (shared)
            replay.emplace(shared->table, app.login.DataDbName, edits, shared->versions, shared->press.group());
        if (!shared)
            replayOptions.edited = EditedKeys(edits);
    }))
        return ReplayResult::Cancelled;
    TargetWork work = StatementWork(std::move(statements));
    if (replay) {
        // Each company gets the edits of its copy of the records the window read only.
        work.write = [&](const QString &db) { WriteSameRecordEdits(*replay, db, app.login.UserCode, build); };
        replayOptions.showSavedMessage = false;
        // Named as the window's company showed them when the replay read its records.
        replayOptions.editedWhenStopped = [&] { return shownCodes(edits, replay->table(), EditedKeys(edits), replay->codesRead()); };
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ReplayResult result = replay ? replay->run(targets, work, replayOptions) : RunOnTargetDatabases(targets, work, replayOptions);
    QApplication::restoreOverrideCursor();
    if (result == ReplayResult::Completed) {
        edits.clear();
        if (replay && options.showSavedMessage)
            ShowSavedNaming(replay->leftAlone());
    }
    return result;
}

namespace {

// The edited keys of a save that left something this window must tell of: none when it stored
// nothing and left no turn unanswered.
template <class Turns>
QStringList pressedKeys(const ChangeList &edits, const Turns &press)
{
    return press.empty() && !press.unknownLeft() ? QStringList() : EditedKeys(edits);
}

// Where the edits of `keys` the press stored part way stand in `companies` now: a company holds
// them where every copy the press wrote there is still at the version the window's own writes left
// (its save's, or a later price run's): a member who saved over its copy since holds that save,
// not the edit. Named by the codes the window shows.
StandingPartWay editsStanding(const SharedEdits &shared, const ChangeList &edits, const QStringList &companies,
                              const QStringList &keys)
{
    StandingPartWay out;
    for (const QString &db : companies) {
        QHash<QString, qint64> left;
        for (const QString &key : keys)
            if (const std::optional<qint64> v = shared.press.group().versionLeft(db, key))
                left.insert(key, std::max(*v, shared.versions.value(db).of(key)));
        bool holds = !left.isEmpty();
        if (holds) {
            const QHash<QString, qint64> now = ReadSharedVersionsIn(db, shared.table, left.keys());
            holds = std::all_of(left.keyBegin(), left.keyEnd(), [&](const QString &k) { return now.value(k, AbsentWhenRead) == left.value(k); });
        }
        (holds ? out.holding : out.missing) << db;
    }
    out.edited = shownCodes(edits, shared.table, keys);
    return out;
}

// A save the window makes as it closes, finishing its edits in the companies they miss: refused,
// there is no window left to read the records again into.
bool closingSave = false;

}  // namespace

bool DropEditsToReload(ReplayResult result, ChangeList &edits, const SharedEdits &shared)
{
    if (result != ReplayResult::Changed || (!closingSave && !AskToReload()))
        return false;
    // Dropped, an earlier save of them stored part way would leave the group out of step unsaid.
    if (const QStringList keys = pressedKeys(edits, shared.press.group()); !keys.isEmpty())
        RunOrShowError([&] {
            const StandingPartWay stands = editsStanding(shared, edits, targetsOfLogin(), keys);
            if (!stands.holding.isEmpty() && !stands.missing.isEmpty())
                TellStandsPartWay(stands);
        });
    edits.clear();
    shared.press.drop();
    return true;
}

void TellEditsWhenClosed(QWidget *window, ChangeList &edits, const SharedEdits &shared, std::function<void()> save)
{
    Press<> &press = shared.press;
    HoldPress(window, press, GroupLeaving{targetsOfLogin, [&edits, &press] { return pressedKeys(edits, press.group()); },
        [&edits, &press](const QStringList &) {
            edits.clear();
            press.drop();
            ShowError(err::Saved);
        },
        [save = std::move(save)] {
            // Refused (140), the edits are dropped and the clerk told where they stand (150), never
            // asked to read again a window that is closing, nor asked to finish them again.
            struct Closing {
                Closing() { closingSave = true; }
                ~Closing() { closingSave = false; }
            } closing;
            save();
        },
        [shared, &edits](const QStringList &companies, const QStringList &keys) { return editsStanding(shared, edits, companies, keys); }});
}

void ReadSharedVersions(GroupVersions &versions, const SharedTable &t, const QStringList &keys, const QStringList &edited)
{
    App &app = App::instance();
    const QString own = app.login.DataDbName;
    const QStringList targets = targetsOfLogin();
    versions[own].note(ReadSharedVersionsIn(own, t, keys), edited);
    ReadGroupVersions(versions, targets, own, t, keys, edited);
}

void NoteSharedVersions(GroupVersions &versions, const SharedTable &t, const QHash<QString, qint64> &own,
                        const QStringList &edited)
{
    App &app = App::instance();
    const QString db = app.login.DataDbName;
    versions[db].note(own, edited);
    ReadGroupVersions(versions, targetsOfLogin(), db, t, own.keys(), edited);
}

}  // namespace qv::catalogue
