/*
 * Starts the desktop program, shows the login window and runs the event loop until something quits
 * it. The settings read here configure the database layer, and the prompt, the quit action and the
 * login's hand-over are registered before the loop starts, so the windows find them in place.
 */
#include <QApplication>
#include <QFont>
#include <QIcon>
#include "base/Database.h"
#include "base/Memory.h"
#include "base/ReportData.h"
#include "base/SharedState.h"
#include "base/StandardDialogs.h"
#include "base/forms/WaitCursor.h"
#include "base/forms/WidgetPrompt.h"
#include "base/forms/frmLogin.h"
#include "shell/KeyLists.h"
#include "shell/forms/mdiMain.h"
#include "printing/forms/frmPreview.h"

int main(int argc, char *argv[]) {
    qv::KeepFreedMemory();
    qv::shell::RegisterKeyLists();
    QApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // A Thai font for every window (TLWG fonts come with the set-up).
    QFont font(QStringLiteral("Loma"));
    font.setPointSize(10);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/quorvane.png")));

    qv::App &app = qv::App::instance();
    // Qt knows this directory only once the QApplication above exists.
    app.programDir = QCoreApplication::applicationDirPath();
    // Without the file the standard buttons stay English; the program still works.
    qv::InstallQtThai(app.programDir);
    qv::ReportData::removeLeftovers();
    app.settings = qv::Settings::load();
    qv::Db::configure(app.settings);
    qv::ShowServerWaits();
    qv::WidgetPrompt prompt;
    qv::Prompt::install(&prompt);
    qv::printing::InstallPreviewWindow();
    qv::App::setQuitAction([] { QCoreApplication::exit(0); });

    // Registered before the login window is shown, so that a sign-in already has its next step.
    qv::SetLoginHandOver(&qv::mdiMain::openAfterLogin);
    qv::frmLogin login;
    login.show();
    const int rc = a.exec();
    // The prompt is a local of main, so its registered pointer is withdrawn before it is
    // destroyed.
    qv::Prompt::install(nullptr);
    return rc;
}
