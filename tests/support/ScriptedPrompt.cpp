#include "support/ScriptedPrompt.h"

#include <QCursor>
#include <QGuiApplication>

namespace qv::test {

namespace {
bool busyCursor() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}
}  // namespace

ScriptedPrompt::ScriptedPrompt() : previous_(Prompt::installedPrompt()) { Prompt::install(this); }
ScriptedPrompt::~ScriptedPrompt() { Prompt::install(previous_); }

void ScriptedPrompt::message(const QString &text, const QString &title, Icon icon) {
    shown << Shown{QStringLiteral("message"), text, title, icon, Answer::Yes, busyCursor()};
}
bool ScriptedPrompt::ask(const QString &text, const QString &title, Answer preset) {
    shown << Shown{QStringLiteral("question"), text, title, Icon::Question, preset, busyCursor()};
    return answers.isEmpty() ? false : answers.dequeue();
}
bool ScriptedPrompt::retryCancel(const QString &text, const QString &title) {
    shown << Shown{QStringLiteral("retry"), text, title, Icon::Information, Answer::Yes, busyCursor()};
    return answers.isEmpty() ? false : answers.dequeue();
}
bool ScriptedPrompt::okCancel(const QString &text, const QString &title, Icon icon) {
    shown << Shown{QStringLiteral("okcancel"), text, title, icon, Answer::Yes, busyCursor()};
    return answers.isEmpty() ? false : answers.dequeue();
}
QString ScriptedPrompt::openFileName(const QString &caption, const QString &) {
    shown << Shown{QStringLiteral("open"), caption, QString(), Icon::Information};
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}
QString ScriptedPrompt::saveFileName(const QString &caption, const QString &, const QString &proposedPath) {
    shown << Shown{QStringLiteral("save"), caption, QString(), Icon::Information};
    proposedFile = proposedPath;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}
bool ScriptedPrompt::inputText(const QString &title, const QString &label, QString &text) {
    shown << Shown{QStringLiteral("input"), label, title, Icon::Information};
    if (textAnswers.isEmpty()) return false;
    text = textAnswers.dequeue();
    return true;
}

}  // namespace qv::test
