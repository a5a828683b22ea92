#pragma once
// Every message box, question and file choice of the program goes through the current prompt
// service. The windows install one that shows real dialogs; tests install a scripted one, so no
// test ever waits on a modal box.
#include <QString>
#include <QStringList>
#include <utility>
#include "base/Errors.h"

namespace qv {

class Prompt {
public:
    enum class Icon { Information, Critical, Question, Warning };
    enum class Answer { Yes, No };
    virtual ~Prompt() = default;

    virtual void message(const QString &text, const QString &title, Icon icon = Icon::Information) = 0;
    // Yes/No question; true for Yes. preset: the answer the box starts on (its focused button,
    // the one a reflex Enter gives).
    virtual bool ask(const QString &text, const QString &title, Answer preset) = 0;
    // A question whose Yes keeps going (save, go on): Yes is preset.
    bool question(const QString &text, const QString &title) { return ask(text, title, Answer::Yes); }
    // A question whose Yes drops the clerk's unsaved work or deletes or overwrites stored
    // records: No, the answer that keeps them, is preset, so a reflex Enter loses nothing.
    bool askToDrop(const QString &text, const QString &title) { return ask(text, title, Answer::No); }
    // Retry/Cancel box after a failure, with the information icon; true for Retry.
    virtual bool retryCancel(const QString &text, const QString &title) = 0;
    // OK/Cancel box; true for OK.
    virtual bool okCancel(const QString &text, const QString &title, Icon icon = Icon::Information) = 0;
    // File choice; empty when cancelled. filter as QFileDialog takes it.
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
    // proposedPath: the folder and file name the choice starts from (empty: the usual folder).
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &proposedPath = {}) = 0;
    // Free text answer (the console's notice, a new name); empty and false when cancelled.
    virtual bool inputText(const QString &title, const QString &label, QString &text) = 0;

    static Prompt &current();
    static void install(Prompt *prompt);  // not owned; nullptr restores the console one
    static Prompt *installedPrompt();
    // A prompt that stands before the installed one in the calling thread alone (LaterBoxes, while
    // the thread's work holds a server lock); nullptr: none.
    static void installForThread(Prompt *prompt);
    static Prompt *threadPrompt();
};

// The handlers' pattern: message-table text and title for the number, information icon.
void ShowError(int number);
// The same for a failure: one that names its box or list (a NamedError) puts the name before the
// text, so a clerk facing a window of many boxes knows which one to correct.
void ShowError(const QvError &e);

// A handler's work, run the handlers' way: a failure (QvError) shows its message with ShowError and
// the window stays as it is; anything else goes on to the caller. True when the work ran through, so
// the handler knows whether to go on ("if (!RunOrShowError([&] { ... })) return;"). A return inside
// the work ends the work only.
template <typename Work>
bool RunOrShowError(Work &&work)
{
    try {
        std::forward<Work>(work)();
    } catch (const QvError &e) {
        ShowError(e);
        return false;
    }
    return true;
}
// Title-less boxes carry the program title.
QString ProgramTitle();

}  // namespace qv
