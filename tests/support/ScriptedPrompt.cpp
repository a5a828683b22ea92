/*
 * Stands in for the boxes a clerk would see: each call is recorded in `shown`, checked for locks
 * still held, and answered at once from a queue, so nothing waits for a person. Questions, retry
 * and ok/cancel boxes draw on one queue in the order they come, and both file boxes share another.
 * The derived prompt runs a test's step first and then hands over to the same recording and
 * answering.
 */
#include "support/ScriptedPrompt.h"

#include <QCursor>
#include <QGuiApplication>
#include "base/ServerLock.h"

namespace qv::test {

namespace {
bool busyCursor() {
    // The override cursor belongs to a GUI application; under a plain QCoreApplication, or none,
    // the cast gives null and the answer is false.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// Marks the box just recorded when a server lock is held while it waits.
void noteLocks(QList<ScriptedPrompt::Shown> &shown)
{
    // Marks the last entry, so the caller must append its box first.
    if (shown.isEmpty() || (OpenTransactions() == 0 && HeldLocks() == 0))
        return;
    shown.last().underLock = true;
    qWarning("a box waits for the clerk while a server lock is held: %s", qPrintable(shown.last().title + QLatin1String(": ") + shown.last().text));
}
}  // namespace

QList<ScriptedPrompt::Shown> ScriptedPrompt::shownUnderLock() const
{
    QList<Shown> out;
    for (const Shown &s : shown)
        if (s.underLock)
            out << s;
    return out;
}

namespace {
// The step is moved out and its slot emptied before it runs, so a step that raises the same kind
// of box does not start itself again, and one that sets a new step keeps it for the next box.
void runOnce(std::function<void()> &step)
{
    if (!step)
        return;
    auto run = std::move(step);
    step = nullptr;
    run();
}
}  // namespace

bool RetryStepPrompt::retryCancel(const QString &text, const QString &title)
{
    ++retries;
    // Runs before the box is recorded: boxes the step raises come earlier in `shown` and take
    // their answers first, and locks it leaves held count against this box.
    runOnce(atRetry);
    return ScriptedPrompt::retryCancel(text, title);
}

void RetryStepPrompt::message(const QString &text, const QString &title, Icon icon)
{
    runOnce(atMessage);
    ScriptedPrompt::message(text, title, icon);
}

bool RetryStepPrompt::ask(const QString &text, const QString &title, Answer preset)
{
    runOnce(atQuestion);
    return ScriptedPrompt::ask(text, title, preset);
}

// Prompts nest like a stack, so an inner one must be destroyed before the outer one.
ScriptedPrompt::ScriptedPrompt() : previous_(Prompt::installedPrompt()) { Prompt::install(this); }
ScriptedPrompt::~ScriptedPrompt() { Prompt::install(previous_); }

void ScriptedPrompt::message(const QString &text, const QString &title, Icon icon) {
    shown << Shown{QStringLiteral("message"), text, title, icon, Answer::Yes, busyCursor()};
    noteLocks(shown);
}
bool ScriptedPrompt::ask(const QString &text, const QString &title, Answer preset) {
    shown << Shown{QStringLiteral("question"), text, title, Icon::Question, preset, busyCursor()};
    noteLocks(shown);
    return answers.isEmpty() ? false : answers.dequeue();
}
bool ScriptedPrompt::retryCancel(const QString &text, const QString &title) {
    shown << Shown{QStringLiteral("retry"), text, title, Icon::Information, Answer::Yes, busyCursor()};
    noteLocks(shown);
    return answers.isEmpty() ? false : answers.dequeue();
}
bool ScriptedPrompt::okCancel(const QString &text, const QString &title, Icon icon) {
    shown << Shown{QStringLiteral("okcancel"), text, title, icon, Answer::Yes, busyCursor()};
    noteLocks(shown);
    return answers.isEmpty() ? false : answers.dequeue();
}
QString ScriptedPrompt::openFileName(const QString &caption, const QString &) {
    // The caption is kept as the text, where told() and lastText() look; the busy cursor is not
    // sampled for file and input boxes.
    shown << Shown{QStringLiteral("open"), caption, QString(), Icon::Information};
    noteLocks(shown);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}
QString ScriptedPrompt::saveFileName(const QString &caption, const QString &, const QString &proposedPath) {
    shown << Shown{QStringLiteral("save"), caption, QString(), Icon::Information};
    noteLocks(shown);
    proposedFile = proposedPath;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}
bool ScriptedPrompt::inputText(const QString &title, const QString &label, QString &text) {
    shown << Shown{QStringLiteral("input"), label, title, Icon::Information};
    noteLocks(shown);
    // Cancelled: the caller's text stays as it was.
    if (textAnswers.isEmpty()) return false;
    text = textAnswers.dequeue();
    return true;
}

}  // namespace qv::test
