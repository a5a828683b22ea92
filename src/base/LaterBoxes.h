#pragma once
// No box waits for the clerk while the program holds a server lock (a group's draw lock, a
// transaction): a clerk gone to lunch with a box up would keep every other desk waiting. This is
// the program's one way of keeping that rule: the work done under the lock runs with a LaterBoxes
// installed, which keeps each message for later and answers a Retry/Cancel box Cancel at once;
// once the lock is let go, show() puts the kept boxes before the clerk, and a Retry chosen there
// is the caller's to run as a new press (PressWithBoxesAfter), which takes the lock again and
// sees whatever another desk stored while the box was up. Questions whose answer the work needs
// go on to the prompt it replaced.
#include <QList>
#include <type_traits>
#include "base/Prompt.h"

namespace qv {

class LaterBoxes : public Prompt {
public:
    LaterBoxes();   // installs itself for the calling thread
    ~LaterBoxes() override;  // puts back the prompt it replaced, if still installed
    LaterBoxes(const LaterBoxes &) = delete;
    LaterBoxes &operator=(const LaterBoxes &) = delete;

    // The lock is let go: the prompt replaced is current again. Then shows the kept boxes, in
    // order; true when a Retry/Cancel box was among them and the clerk chose Retry at the last
    // (the boxes after it, which told what its Cancel left, are then not shown).
    bool show();

    void message(const QString &text, const QString &title, Icon icon) override;
    bool retryCancel(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title, Answer preset) override;
    bool okCancel(const QString &text, const QString &title, Icon icon) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &proposedPath) override;
    bool inputText(const QString &title, const QString &label, QString &text) override;

private:
    Prompt &outer();
    void putBack();
    struct Box {
        QString text, title;
        Icon icon = Icon::Information;
        bool retry = false;  // a Retry/Cancel box
    };
    QList<Box> kept_;
    Prompt *replaced_ = nullptr;
    bool installed_ = false;
};

// Runs `press`, whose server locks are let go when it returns, with the boxes it raises kept until
// then; shows them, and runs it again while the clerk chooses Retry in one. Returns what the last
// press returned.
template <class Press>
auto PressWithBoxesAfter(Press &&press) -> std::invoke_result_t<Press &>
{
    for (;;) {
        LaterBoxes boxes;
        auto result = press();
        if (!boxes.show()) return result;
    }
}

}  // namespace qv
