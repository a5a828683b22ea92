#pragma once
// A prompt service for tests: records every box shown and answers questions from queues
// (an empty queue answers No / Cancel / empty).
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include "base/Prompt.h"

namespace qv::test {

class ScriptedPrompt : public Prompt {
public:
    struct Shown {
        QString kind;  // "message", "question", "retry", "okcancel", "open", "save", "input"
        QString text;
        QString title;
        Icon icon = Icon::Information;
        Answer preset = Answer::Yes;  // a question's answer a reflex Enter gives
        bool busyCursor = false;      // the program's windows showed the busy cursor as it came
        // A transaction or a named server lock was still held while the box waited: another desk
        // would have waited for the clerk.
        bool underLock = false;
    };
    ScriptedPrompt();   // installs itself
    ~ScriptedPrompt();  // puts the previous prompt back

    QList<Shown> shown;
    QQueue<bool> answers;         // question, retryCancel, okCancel
    QQueue<QString> fileAnswers;  // openFileName, saveFileName
    QQueue<QString> textAnswers;  // inputText (no entry: cancelled)
    QString proposedFile;         // the path the last saveFileName proposed

    void message(const QString &text, const QString &title, Icon icon) override;
    bool ask(const QString &text, const QString &title, Answer preset) override;
    bool retryCancel(const QString &text, const QString &title) override;
    bool okCancel(const QString &text, const QString &title, Icon icon) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &proposedPath = {}) override;
    bool inputText(const QString &title, const QString &label, QString &text) override;

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
    Answer lastPreset() const { return shown.isEmpty() ? Answer::Yes : shown.last().preset; }
    // Whether a box from the `from`-th on told the text.
    bool told(const QString &text, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < shown.size(); ++i)
            if (shown[i].text.contains(text)) return true;
        return false;
    }

    // The boxes that came while a transaction or a named server lock was held.
    QList<Shown> shownUnderLock() const;

private:
    Prompt *previous_;
};

// A scripted prompt whose next Retry/Cancel box (or next message box, or next question) first runs
// a step (another desk's work while the box is up; the server paused as the clerk answers, so that
// the save his answer starts meets it), then answers from the queue.
class RetryStepPrompt : public ScriptedPrompt {
public:
    std::function<void()> atRetry, atMessage, atQuestion;
    int retries = 0;
    bool retryCancel(const QString &text, const QString &title) override;
    void message(const QString &text, const QString &title, Icon icon) override;
    bool ask(const QString &text, const QString &title, Answer preset) override;
};

}  // namespace qv::test
