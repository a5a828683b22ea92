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
#include "base/forms/PressWindow.h"
#include "base/SharedState.h"

namespace qv::catalogue {

std::function<void(int, int, const QString &)> ProgressOn(QProgressBar *bar, QLabel *label)
{
    return [bar, label](int value, int maximum, const QString &text) {
        bar->setRange(0, std::max(1, maximum));
        bar->setValue(value);
        label->setText(text);
        label->repaint();
    };
}

namespace {

// The companies the signed-in login's saves reach.
QStringList targetsOfLogin()
{
    App &app = App::instance();
    return TargetDatabases(app.login, MaintainerLogin(app.settings));
}

}  // namespace

ReplayResult ReplayEdits(ChangeList &edits, const std::function<std::vector<Statement>(const ChangeList &)> &build,
                         const ReplayOptions &options, std::optional<SharedEdits> shared)
{
    std::vector<Statement> statements;
    App &app = App::instance();
    QStringList targets;
    std::optional<SameRecordReplay> replay;
    if (!RunOrShowError([&] {
        statements = build(edits);
        targets = targetsOfLogin();
        if (shared)
            replay.emplace(shared->table, app.login.DataDbName, edits, shared->versions, shared->press);
    }))
        return ReplayResult::Cancelled;
    TargetWork work = StatementWork(std::move(statements));
    ReplayOptions replayOptions = options;
    if (replay) {
        // Each company gets the edits of its copy of the records the window read only.
        work.write = [&](const QString &db) { WriteSameRecordEdits(*replay, db, app.login.UserCode, build); };
        replayOptions.showSavedMessage = false;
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
QStringList pressedKeys(const ChangeList &edits, const GroupPress &press)
{
    return press.empty() && !press.unknownLeft() ? QStringList() : EditedKeys(edits);
}

}  // namespace

bool DropEditsToReload(ReplayResult result, ChangeList &edits, GroupPress &press)
{
    if (result != ReplayResult::Changed || !AskToReload())
        return false;
    // Dropped, an earlier save of them stored part way would leave the group out of step unsaid.
    if (const QStringList keys = pressedKeys(edits, press); !keys.isEmpty())
        RunOrShowError([&] {
            QStringList holding, missing;
            for (const QString &db : targetsOfLogin())
                (std::any_of(keys.begin(), keys.end(), [&](const QString &k) { return press.holds(db, k); }) ? holding : missing) << db;
            if (!holding.isEmpty() && !missing.isEmpty())
                TellStandsPartWay(holding, missing);
        });
    edits.clear();
    press.drop();
    return true;
}

void TellEditsWhenClosed(QWidget *window, ChangeList &edits, GroupPress &press, std::function<void()> save)
{
    TellGroupPressWhenClosed(
        window, press, targetsOfLogin, [&edits, &press] { return pressedKeys(edits, press); },
        [&edits, &press](const QStringList &) {
            edits.clear();
            press.drop();
            ShowError(err::Saved);
        },
        std::move(save));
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
