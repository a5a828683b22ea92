/*
 * Chooses which prompt service answers a box and shows errors through it. A lookup takes the
 * calling thread's prompt first, then the program-wide one, then a console fallback, so callers
 * get a usable prompt even before one is installed. Both slots hold plain pointers, so an
 * installed prompt must outlive its stay there.
 */
#include "base/Prompt.h"

#include <QTextStream>
#include "base/Errors.h"
#include "base/FailedIn.h"
#include "base/NamedMessage.h"
#include "base/NotedError.h"
#include "base/ReadAgain.h"

namespace qv {

namespace {

// Before the windows install theirs (or in a tool without windows): print and answer No.
class ConsolePrompt : public Prompt {
public:
    void message(const QString &text, const QString &title, Icon) override { print(title, text); }
    bool ask(const QString &text, const QString &title, Answer) override { print(title, text); return false; }
    bool retryCancel(const QString &text, const QString &title) override { print(title, text); return false; }
    bool okCancel(const QString &text, const QString &title, Icon) override { print(title, text); return false; }
    QString openFileName(const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool inputText(const QString &, const QString &, QString &) override { return false; }

private:
    static void print(const QString &title, const QString &text) {
        QTextStream(stderr) << title << ": " << text << Qt::endl;
    }
};

// Returns the slot itself by reference, so install() assigns through the same variable that
// current() reads.
Prompt *&installed() {
    static Prompt *p = nullptr;
    return p;
}

Prompt *&threadInstalled() {
    // Starts as null in each thread, so a prompt set here leaves other threads on the installed
    // one.
    thread_local Prompt *p = nullptr;
    return p;
}

}  // namespace

Prompt &Prompt::current() {
    if (Prompt *t = threadInstalled()) return *t;
    static ConsolePrompt console;
    Prompt *p = installed();
    return p ? *p : console;
}

void Prompt::install(Prompt *prompt) { installed() = prompt; }

Prompt *Prompt::installedPrompt() { return installed(); }

void Prompt::installForThread(Prompt *prompt) { threadInstalled() = prompt; }

Prompt *Prompt::threadPrompt() { return threadInstalled(); }

void ShowError(int number) {
    NoteMessageTold(number);
    const ErrorText t = errorText(number);
    Prompt::current().message(WithHandledNote(number, t.message), t.title, Prompt::Icon::Information);
}

void ShowError(const QvError &e) {
    const auto *named = dynamic_cast<const NamedError *>(&e);
    // A NamedError's own name wins; when it is missing or empty, FailedCompanyName is tried, and
    // if that is empty too, the box shows the number's plain text.
    const QString name = named && !named->name().isEmpty() ? named->name() : FailedCompanyName(e);
    if (!name.isEmpty())
        ShowNamedError(e.number(), name);
    else
        ShowError(e.number());
}

QString ProgramTitle() { return QStringLiteral("Quorvane"); }

}  // namespace qv
