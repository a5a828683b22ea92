#include "catalogue/forms/ReplayEdits.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/Prompt.h"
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

ReplayResult ReplayEdits(ChangeList &edits, const std::function<std::vector<Statement>()> &build,
                         const ReplayOptions &options)
{
    std::vector<Statement> statements;
    if (!RunOrShowError([&] {
        statements = build();
    }))
        return ReplayResult::Cancelled;
    App &app = App::instance();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ReplayResult result =
        RunOnTargetDatabases(app.login, MaintainerLogin(app.settings), StatementWork(std::move(statements)), options);
    QApplication::restoreOverrideCursor();
    if (result == ReplayResult::Completed)
        edits.clear();
    return result;
}

}  // namespace qv::catalogue
