#include "base/LaterBoxes.h"
#include <utility>

namespace qv {

// Installed for its own thread: another thread's work (a second desk in a test) keeps its own boxes.
LaterBoxes::LaterBoxes() : replaced_(Prompt::threadPrompt()), installed_(true)
{
    Prompt::installForThread(this);
}

LaterBoxes::~LaterBoxes() { putBack(); }

void LaterBoxes::putBack()
{
    if (!installed_) return;
    installed_ = false;
    if (Prompt::threadPrompt() == this) Prompt::installForThread(replaced_);
}

Prompt &LaterBoxes::outer()
{
    // The thread's prompt replaced, or the one installed for every thread.
    if (replaced_) return *replaced_;
    Prompt::installForThread(nullptr);
    Prompt &installed = Prompt::current();
    Prompt::installForThread(this);
    return installed;
}

bool LaterBoxes::show()
{
    putBack();
    bool retry = false;
    const QList<Box> boxes = std::exchange(kept_, {});
    for (const Box &b : boxes) {
        // The boxes after a Retry/Cancel box tell what its Cancel, answered for the clerk while the
        // lock was held, left (where a group save stopped part way stands): his Retry runs the
        // press again instead, so they are not his to read.
        if (retry) break;
        if (b.retry)
            retry = Prompt::current().retryCancel(b.text, b.title);
        else
            Prompt::current().message(b.text, b.title, b.icon);
    }
    return retry;
}

void LaterBoxes::message(const QString &text, const QString &title, Icon icon)
{
    kept_.append({text, title, icon, false});
}

bool LaterBoxes::retryCancel(const QString &text, const QString &title)
{
    kept_.append({text, title, Icon::Information, true});
    return false;
}

bool LaterBoxes::ask(const QString &text, const QString &title, Answer preset) { return outer().ask(text, title, preset); }
bool LaterBoxes::okCancel(const QString &text, const QString &title, Icon icon) { return outer().okCancel(text, title, icon); }
QString LaterBoxes::openFileName(const QString &caption, const QString &filter) { return outer().openFileName(caption, filter); }
QString LaterBoxes::saveFileName(const QString &caption, const QString &filter, const QString &proposedPath)
{
    return outer().saveFileName(caption, filter, proposedPath);
}
bool LaterBoxes::inputText(const QString &title, const QString &label, QString &text) { return outer().inputText(title, label, text); }

}  // namespace qv
