#include "catalogue/forms/ReplayEdits.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <optional>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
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

ReplayResult ReplayEdits(ChangeList &edits, const std::function<std::vector<Statement>(const ChangeList &)> &build,
                         const ReplayOptions &options, std::optional<SharedEdits> shared)
{
    std::vector<Statement> statements;
    App &app = App::instance();
    QStringList targets;
    std::optional<SameRecordReplay> replay;
    if (!RunOrShowError([&] {
        statements = build(edits);
        targets = TargetDatabases(app.login, MaintainerLogin(app.settings));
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

bool DropEditsToReload(ReplayResult result, ChangeList &edits, GroupPress &press)
{
    if (result != ReplayResult::Changed || !AskToReload())
        return false;
    edits.clear();
    press.drop();
    return true;
}

void ReadSharedVersions(GroupVersions &versions, const SharedTable &t, const QStringList &keys, const QStringList &edited)
{
    App &app = App::instance();
    const QString own = app.login.DataDbName;
    const QStringList targets = TargetDatabases(app.login, MaintainerLogin(app.settings));
    versions[own].note(ReadSharedVersionsIn(own, t, keys), edited);
    ReadGroupVersions(versions, targets, own, t, keys, edited);
}

void NoteSharedVersions(GroupVersions &versions, const SharedTable &t, const QHash<QString, qint64> &own,
                        const QStringList &edited)
{
    App &app = App::instance();
    const QString db = app.login.DataDbName;
    versions[db].note(own, edited);
    ReadGroupVersions(versions, TargetDatabases(app.login, MaintainerLogin(app.settings)), db, t, own.keys(), edited);
}

}  // namespace qv::catalogue
