/*
 * Runs the maintenance console dialog. showModal checks the login's right and then blocks in exec
 * while the buttons post the notice, run the correction or step through the databases. Both
 * database runs report to the same progress bar and label.
 */
#include "catalogue/forms/frmSQLEdit.h"
#include "base/Errors.h"
#include "base/LineNotify.h"
#include "catalogue/MaintenanceConsole.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/RunProgress.h"
#include "ui_frmSQLEdit.h"

namespace qv {

frmSQLEdit::frmSQLEdit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSQLEdit>())
{
    ui->setupUi(this);
    // Fixed when the window is built, so one left open past midnight keeps the earlier date unless
    // setNoticeDate changes it.
    noticeDate_ = QDate::currentDate();
    ui->txtSQL->setPlainText(ConsoleAnnouncement());
    connect(ui->cmdNotify, &QPushButton::clicked, this, &frmSQLEdit::cmdNotify_Click);
    connect(ui->cmdRun, &QPushButton::clicked, this, &frmSQLEdit::cmdRun_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmSQLEdit::OKButton_Click);
    // cmdDrop and cmdAddField have no action.
}

frmSQLEdit::~frmSQLEdit() = default;

void frmSQLEdit::showModal(QWidget *parent)
{
    const App &app = App::instance();
    // Checked here and not in the constructor, so code that builds the window directly bypasses
    // this check.
    if (!MaintenanceConsoleOffered(app.login, app.settings)) {
        ShowError(err::NoRights);
        return;
    }
    frmSQLEdit w(parent);
    w.exec();
}

void frmSQLEdit::cmdNotify_Click()
{
    const Settings &settings = App::instance().settings;
    // The box is read at the press, so edits to the prefilled announcement are sent.
    const QString text = ConsoleNoticeText(noticeDate_, settings.buddhistCalendar(), ui->txtSQL->toPlainText());
    // A failed post has been reported by SendLineNotify; the window stays open so the notice can
    // be sent again, rather than claiming it went out.
    if (!SendLineNotify(LineNotifyToken(settings), text, settings))
        return;
    Prompt::current().message(QStringLiteral("ส่ง Notify Update เรียบร้อย"), ProgramTitle(),
                              Prompt::Icon::Information);
    accept();
}

void frmSQLEdit::cmdRun_Click()
{
    RunOrShowError([&] {
        RunConsoleCorrection(App::instance().settings,
                             ProgressOn(ui->prgProcess, ui->Label2));
    });
}

// Unlike a sent notice, this run doesn't call accept, whether it succeeds or fails.
void frmSQLEdit::OKButton_Click()
{
    const App &app = App::instance();
    RunOrShowError([&] {
        StepConsoleDatabases(app.login, app.settings,
                             ProgressOn(ui->prgProcess, ui->Label2));
    });
}

}  // namespace qv
