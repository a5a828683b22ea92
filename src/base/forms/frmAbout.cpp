/*
 * Shows the program's title, version, licence holder and web address in a modal window. open
 * builds the window on the stack, fills it through load and only then shows it, so ShowModal
 * measures it with its texts in place. A click on the address label is caught by an event filter
 * and opens the browser.
 */
#include "base/forms/frmAbout.h"
#include <QApplication>
#include <QMouseEvent>
#include "base/CompanyProfile.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/Version.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/WidgetPrompt.h"
#include "base/forms/ShowModal.h"
#include "base/forms/StoredText.h"
#include "ui_frmAbout.h"

namespace qv {

namespace {
const QString DefaultWebAddress = QStringLiteral("https://www.quorvane.example");
}

QString frmAbout::webAddress()
{
    return App::instance().settings.value(QStringLiteral("MakerWebAddress"), DefaultWebAddress);
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    FixDialogFrame(this);
    // ShowModal's key filter reads this property and swallows Esc in a window that has neither it
    // nor a cancel button.
    setProperty("escCloses", true);  // its OK button closes it, and so does Esc
    ui->picIcon->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    ui->lblwww->installEventFilter(this);
    // The manager, the company and its address as the company profile holds them: five lines at
    // most, the whole in the tooltip.
    CapLabel(ui->lblLicensed, 5);
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here, where Ui::frmAbout is a complete type, as the unique_ptr needs to delete it.
frmAbout::~frmAbout() = default;

int frmAbout::open(QWidget *parent)
{
    frmAbout w(parent);
    w.load();
    return ShowModal(&w);
}

void frmAbout::load()
{
    setWindowTitle(QStringLiteral("About ") + ProgramTitle());
    ui->lblTitle->setText(ProgramTitle());
    ui->lblVersion->setText(QStringLiteral("Version") + VersionText());
    ui->lblDisclaimer->setText(QStringLiteral(
        "โปรแกรมนี้ได้รับความคุ้มครองตามกฎหมายลิขสิทธิ์\n"
        "ห้ามทำซ้ำ ดัดแปลง หรือเผยแพร่ส่วนใดส่วนหนึ่งโดยไม่ได้รับอนุญาต\n"
        "ผลการคำนวณเป็นค่าประมาณ กรุณาตรวจสอบก่อนใช้งานจริง"));
    ui->lblwww->setText(webAddress());
    try {
        // The label is still hidden, so the text is laid out unwrapped now and wrapped to the real
        // width when the label is shown.
        ShowStoredText(ui->lblLicensed, LicensedText(App::instance().login.DataDbName));
    } catch (const QvError &e) {
        // On failure the licence text is left empty and the error is reported before the window
        // appears; the window still opens afterwards.
        ShowStoredText(ui->lblLicensed, QString());
        ShowError(e);
    }
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lblwww && event->type() == QEvent::MouseButtonRelease) {
        OpenWebAddress(webAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
