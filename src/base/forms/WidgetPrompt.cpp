/*
 * Puts the program's questions to the user through Qt's modal dialogs, placed over whichever
 * window is active at the call. The message and question methods all go through showBox, which
 * blocks until a button is chosen, and turn its button code into a plain answer. The file and text
 * prompts call Qt's ready-made dialogs directly.
 */
#include "base/forms/WidgetPrompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include "base/StandardDialogs.h"
#include "base/WebAddress.h"

namespace qv {

namespace {
QMessageBox::Icon boxIcon(Prompt::Icon icon) {
    switch (icon) {
    case Prompt::Icon::Critical: return QMessageBox::Critical;
    case Prompt::Icon::Question: return QMessageBox::Question;
    case Prompt::Icon::Warning: return QMessageBox::Warning;
    default: return QMessageBox::Information;
    }
}
QString titleOr(const QString &title) { return title.isEmpty() ? ProgramTitle() : title; }

// Returns the code of the button that ended the box. A preset of NoButton leaves the default
// button to Qt's own choice.
int showBox(QMessageBox::Icon icon, const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton preset = QMessageBox::NoButton) {
    QMessageBox box(icon, titleOr(title), text, buttons, QApplication::activeWindow());
    // A fixed frame as every dialog's: a caption with its close box only, the hints said explicitly.
    box.setWindowFlags(box.windowFlags() | Qt::CustomizeWindowHint);
    if (preset != QMessageBox::NoButton) box.setDefaultButton(preset);
    return box.exec();
}
}  // namespace

void WidgetPrompt::message(const QString &text, const QString &title, Icon icon) {
    showBox(boxIcon(icon), text, title, QMessageBox::Ok);
}

// Enter takes the preset, which is Yes unless the caller passes No. Esc or the close box counts as
// No, so leaving the box unanswered gives false.
bool WidgetPrompt::ask(const QString &text, const QString &title, Answer preset) {
    return showBox(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No,
                   preset == Answer::No ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

bool WidgetPrompt::retryCancel(const QString &text, const QString &title) {
    return showBox(QMessageBox::Information, text, title, QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry;
}

bool WidgetPrompt::okCancel(const QString &text, const QString &title, Icon icon) {
    return showBox(boxIcon(icon), text, title, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString WidgetPrompt::openFileName(const QString &caption, const QString &filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, FileDialogStartFolder(filter), filter);
}

// A proposed path replaces the start folder altogether; if it ends in a file name, the dialog
// opens with that name filled in. Cancelling returns an empty string.
QString WidgetPrompt::saveFileName(const QString &caption, const QString &filter, const QString &proposedPath) {
    const QString start = proposedPath.isEmpty() ? FileDialogStartFolder(filter) : proposedPath;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, start, filter);
}

bool WidgetPrompt::inputText(const QString &title, const QString &label, QString &text) {
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), label,
                                                 QLineEdit::Normal, text, &ok);
    // getText returns an empty string on Cancel, so the caller's text, which also prefilled the
    // box, is overwritten only after OK.
    if (ok) text = answer;
    return ok;
}

bool OpenWebAddress(const QString &address) {
    // openUrl would hand other schemes, such as file, to whatever program the desktop has for
    // them, so the check must come first.
    if (!IsWebAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(address.trimmed()));
}

}  // namespace qv
