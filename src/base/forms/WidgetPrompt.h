#pragma once
#include "base/Prompt.h"

class QWidget;

namespace qv {

// The prompt service of the running program: real message boxes and file dialogs over the
// active window.
class WidgetPrompt : public Prompt {
public:
    void message(const QString &text, const QString &title, Icon icon) override;
    bool ask(const QString &text, const QString &title, Answer preset) override;
    bool retryCancel(const QString &text, const QString &title) override;
    bool okCancel(const QString &text, const QString &title, Icon icon) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &proposedPath = {}) override;
    bool inputText(const QString &title, const QString &label, QString &text) override;
};

// Opens an address in the desktop's browser; only http and https addresses are opened.
bool OpenWebAddress(const QString &address);

}  // namespace qv
