#include "base/forms/frmLogin.h"

#include <QApplication>
#include <QFontMetrics>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/IniAccess.h"
#include "base/Login.h"
#include "base/NamedMessage.h"
#include "base/PrivateServer.h"
#include "base/Prompt.h"
#include "base/ReportData.h"
#include "base/SharedState.h"
#include "base/Version.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/frmUpdate.h"
#include "base/forms/WaitCursor.h"
#include "ui_frmLogin.h"

namespace qv {

namespace {
LoginHandOver &handOver() {
    static LoginHandOver h;
    return h;
}
}  // namespace

void SetLoginHandOver(LoginHandOver h) { handOver() = std::move(h); }

namespace {
// The private server that is not running and could not be started.
constexpr int PrivateServerDown = 137;
// The ini is there but not this user's to read; the message names it.
constexpr int IniUnreadable = 139;
// The private server's books hold files of another user (root's), which its server cannot open;
// the message names the command that gives them back, run as root.
constexpr int BooksOfAnotherUser = 143;
// A restore stopped part way on the private server's books; the message names the restore to run again.
constexpr int RestoreUnfinished = 142;
}  // namespace

frmLogin::frmLogin(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmLogin>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    // Esc and the window frame end the program, as Cancel does.
    connect(this, &QDialog::rejected, this, &frmLogin::cmdCancel_Click);
    load();
}

frmLogin::~frmLogin() = default;

void frmLogin::load()
{
    setWindowTitle(QStringLiteral("ลงชื่อเข้าใช้งาน") + VersionText());
    // The caption with its version must not be cut off: the window is at least as wide as the
    // caption in the title font, plus room for the frame's close box.
    // The frame is fixed to its layout, so the text boxes are widened to make the room.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    const int wanted = title.horizontalAdvance(windowTitle()) + 3 * title.height() + 60;
    const int besideBoxes =
        sizeHint().width() - qMax(ui->txtUserName->minimumWidth(), ui->txtUserName->sizeHint().width());
    ui->txtUserName->setMinimumWidth(qMax(ui->txtUserName->minimumWidth(), wanted - besideBoxes));
    for (const QString &m : ReportData::ensure(App::instance().programDir))
        Prompt::current().okCancel(m, ProgramTitle(), Prompt::Icon::Critical);
    ui->txtUserName->setText(ReadLastLoginName(App::instance().programDir));
    if (!ui->txtUserName->text().isEmpty())
        ui->txtPassword->setFocus();
}

void frmLogin::cmdOK_Click()
{
    App &app = App::instance();
    if (const QString ini = UnreadableIni(); !ini.isEmpty()) {
        ShowNamedError(IniUnreadable, ini);
        return;
    }
    // The ini was mended since it was read (a mistyped server folder or port corrected, or root gave
    // the user a file it could not read then): the press again reads what it says now.
    if (app.settings.iniChangedSinceRead()) {
        app.settings = Settings::load();
        Db::configure(app.settings);
    }
    // Partly replaced books are not opened, not even to sign on: a company half loaded would be
    // worked in and saved over as if whole.
    if (const QString restore = UnfinishedRestore(app.settings); !restore.isEmpty()) {
        ShowNamedError(RestoreUnfinished, restore);
        return;
    }
    try {
        const auto attempt = [&] {
            const WaitCursor waiting;
            return attemptLogin(ui->txtUserName->text(), ui->txtPassword->text(), VersionText(), app.settings,
                                LocalTimeZoneBias());
        };
        LoginResult r;
        try {
            r = attempt();
        } catch (const QvError &e) {
            // The one-PC shop after a reboot: its own server is started, as ./run would, and the
            // login tried once more; one that does not start says why, and what to do.
            if (e.number() != err::ConnectionFailed || PrivateServerFolder(app.settings).isEmpty())
                throw;
            QString why;
            const WaitCursor starting;
            if (!StartPrivateServer(app.settings, app.programDir, why)) {
                qWarning("the private server did not start: %s", qPrintable(why));
                const QString folder = PrivateServerFolder(app.settings);
                // A start again would meet them again: root gives them back first.
                if (const QString giveBack = GiveBooksBack(folder); !giveBack.isEmpty())
                    throw NamedError(BooksOfAnotherUser, giveBack, QString(), why);
                // The box gives the reason in Thai words that say what to do (a mistyped folder in
                // the ini, a port taken, no command, a full disk, the server's log to look at): a
                // fixed advice to start the server would lead to new empty books or to the same
                // refusal.
                throw NamedError(PrivateServerDown, why, QString(), why);
            }
            // A port another program had taken meanwhile was drawn anew: the server's own word.
            app.settings.DbPort = PrivateServerPort(app.settings, app.settings.DbPort);
            Db::configure(app.settings);
            r = attempt();
        }
        switch (r.outcome) {
        case LoginResult::Outcome::BadCredentials:
            Prompt::current().message(QStringLiteral("รหัสผู้ใช้ และ/หรือรหัสผ่านไม่ถูกต้อง!"), QStringLiteral("Login"),
                                      Prompt::Icon::Critical);
            ui->txtUserName->setFocus();
            return;
        case LoginResult::Outcome::SchemaTooNew:
        case LoginResult::Outcome::NotACompany:
            Prompt::current().message(r.refusal, QStringLiteral("Login"), Prompt::Icon::Critical);
            return;
        case LoginResult::Outcome::UpdateNotice: {
            frmUpdate::open(this, r.noticeVersion, r.noticeText, r.noticeLink);
            return;  // the notice has ended the program
        }
        case LoginResult::Outcome::LoggedIn:
            break;
        }
        app.login = r.values;
        WriteLastLoginName(app.programDir, ui->txtUserName->text());
    } catch (const QvError &e) {
        // No save was under way: a lock waited for in vain says that the account could not be
        // read, never that something was not saved.
        if (e.number() == err::RecordBusy)
            ShowError(err::ReadBusy);
        else
            ShowError(e);
        return;
    }
    // The dialog is done; the main window takes over (it reports its own failures).
    disconnect(this, &QDialog::rejected, this, &frmLogin::cmdCancel_Click);
    hide();
    if (handOver()) main_ = handOver()();
    accept();
}

void frmLogin::cmdCancel_Click() { App::quit(); }

}  // namespace qv
