#include "base/forms/frmLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/ReportData.h"
#include "base/SharedState.h"
#include "base/Version.h"
#include "base/forms/frmUpdate.h"

namespace qv {

namespace {
LoginHandOver &handOver() {
    static LoginHandOver h;
    return h;
}
}  // namespace

void SetLoginHandOver(LoginHandOver h) { handOver() = std::move(h); }

frmLogin::frmLogin(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *form = new QFormLayout;
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("ชื่อผู้ใช้ :"), txtUserName);
    form->addRow(QStringLiteral("รหัสผ่าน :"), txtPassword);
    cmdOK = new QPushButton(QStringLiteral("ตกลง"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ยกเลิก"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    // Esc and the window frame end the program, as Cancel does.
    connect(this, &QDialog::rejected, this, &frmLogin::cmdCancel_Click);
    load();
}

void frmLogin::load() {
    setWindowTitle(QStringLiteral("ลงชื่อเข้าใช้งาน") + VersionText());
    for (const QString &m : ReportData::ensure(App::instance().programDir))
        Prompt::current().okCancel(m, ProgramTitle(), Prompt::Icon::Critical);
    txtUserName->setText(ReadLastLoginName(App::instance().programDir));
    if (!txtUserName->text().isEmpty()) txtPassword->setFocus();
}

void frmLogin::cmdOK_Click() {
    App &app = App::instance();
    try {
        const LoginResult r = attemptLogin(txtUserName->text(), txtPassword->text(), VersionText(), app.settings,
                                           LocalTimeZoneBias());
        switch (r.outcome) {
        case LoginResult::Outcome::BadCredentials:
            Prompt::current().message(QStringLiteral("รหัสผู้ใช้ และ/หรือรหัสผ่านไม่ถูกต้อง!"), QStringLiteral("Login"),
                                      Prompt::Icon::Critical);
            txtUserName->setFocus();
            return;
        case LoginResult::Outcome::UpdateNotice: {
            frmUpdate notice(r.noticeVersion, r.noticeText, r.noticeLink, this);
            notice.exec();
            return;  // the notice has ended the program
        }
        case LoginResult::Outcome::LoggedIn:
            break;
        }
        app.login = r.values;
        WriteLastLoginName(app.programDir, txtUserName->text());
    } catch (const QvError &e) {
        ShowError(e.number());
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
