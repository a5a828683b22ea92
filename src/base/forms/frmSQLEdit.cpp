/*
 * Shows a modal window from which a notice is posted and two database jobs are started. The
 * constructor builds the widgets in code and fills the text box with a prepared announcement,
 * which the notify button sends as it then stands. The correction and step-through buttons hand
 * showProgress to their job as a callback, so the bar and label follow the job while the click
 * handler is still running. A QvError from a job becomes a message and leaves the window open.
 */
#include "base/forms/frmSQLEdit.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include "base/Errors.h"
#include "base/LineNotify.h"
#include "base/MaintenanceConsole.h"
#include "base/Prompt.h"
#include "base/SharedState.h"

namespace qv {

namespace {
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default in Qt, so Enter in txtDatabase would press one of
    // them; with this off it starts nothing.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

frmSQLEdit::frmSQLEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSQLEdit"));
    setWindowTitle(QStringLiteral("แก้ไขข้อมูลรายกลุ่มผ่าน SQL"));
    noticeDate_ = QDate::currentDate();

    Label1_ = new QLabel(QStringLiteral("คำสั่ง SQL/ข้อความ :"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    txtSQL_ = new QPlainTextEdit(this);
    txtSQL_->setObjectName(QStringLiteral("txtSQL"));
    txtSQL_->setPlainText(ConsoleAnnouncement());
    cmdNotify_ = button(this, "cmdNotify", QStringLiteral("ส่ง Notify"));
    cmdRun_ = button(this, "cmdRun", QStringLiteral("แก้ไข"));
    cmdDrop_ = button(this, "cmdDrop", QStringLiteral("Drop"));
    cmdAddField_ = button(this, "cmdAddField", QStringLiteral("เพิ่มฟิลด์ต้นทุน"));
    OKButton_ = button(this, "OKButton", QStringLiteral("ดำเนินการ"));
    txtDatabase_ = new QLineEdit(this);
    txtDatabase_->setObjectName(QStringLiteral("txtDatabase"));
    prgProcess_ = new QProgressBar(this);
    prgProcess_->setObjectName(QStringLiteral("prgProcess"));
    prgProcess_->setVisible(false);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setVisible(false);

    connect(cmdNotify_, &QPushButton::clicked, this, &frmSQLEdit::cmdNotify_Click);
    connect(cmdRun_, &QPushButton::clicked, this, &frmSQLEdit::cmdRun_Click);
    connect(OKButton_, &QPushButton::clicked, this, &frmSQLEdit::OKButton_Click);
    // cmdDrop and cmdAddField have no action.

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdNotify_, cmdRun_, cmdDrop_, cmdAddField_, OKButton_})
        buttons->addWidget(b);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Label1_);
    outer->addWidget(txtSQL_, 1);
    outer->addWidget(txtDatabase_);
    outer->addLayout(buttons);
    outer->addWidget(prgProcess_);
    outer->addWidget(Label2_);
    resize(640, 420);
}

void frmSQLEdit::showModal(QWidget *parent)
{
    const App &app = App::instance();
    // Checked before the window is constructed, so a refused login gets the message and no window.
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
    // The box is read at the click, so edits made to the announcement go out with the notice.
    const QString text = ConsoleNoticeText(noticeDate_, settings.buddhistCalendar(), txtSQL_->toPlainText());
    // A failed post has been reported by SendLineNotify; the window stays open so the notice can
    // be sent again, rather than claiming it went out.
    if (!SendLineNotify(LineNotifyToken(settings), text, settings))
        return;
    Prompt::current().message(QStringLiteral("ส่ง Notify Update เรียบร้อย"), ProgramTitle(),
                              Prompt::Icon::Information);
    accept();
}

void frmSQLEdit::showProgress(int value, int maximum, const QString &label)
{
    prgProcess_->setVisible(true);
    Label2_->setVisible(true);
    // The range goes in before the value because QProgressBar ignores a value outside its range:
    // after a job of 5 steps, step 8 of 12 would be dropped if the value were set first.
    prgProcess_->setMinimum(0);
    // An empty list keeps an empty bar (a maximum of 0 would make it a busy indicator).
    prgProcess_->setMaximum(maximum > 0 ? maximum : 1);
    prgProcess_->setValue(value);
    Label2_->setText(label);
    // setText alone only schedules a paint for when the event loop next runs; repaint draws the
    // new label at once.
    Label2_->repaint();
}

void frmSQLEdit::cmdRun_Click()
{
    // The error is turned into a message here because Qt does not support exceptions leaving a
    // slot.
    try {
        RunConsoleCorrection(App::instance().settings,
                             [this](int v, int m, const QString &l) { showProgress(v, m, l); });
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

void frmSQLEdit::OKButton_Click()
{
    const App &app = App::instance();
    try {
        StepConsoleDatabases(app.login, app.settings,
                             [this](int v, int m, const QString &l) { showProgress(v, m, l); });
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

}  // namespace qv
