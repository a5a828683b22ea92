#include "base/forms/frmAbout.h"
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include "base/CompanyProfile.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/Version.h"
#include "base/forms/WidgetPrompt.h"

namespace qv {

namespace {
const QString DefaultWebAddress = QStringLiteral("https://www.quorvane.example");
}

QString frmAbout::webAddress()
{
    return App::instance().settings.value(QStringLiteral("MakerWebAddress"), DefaultWebAddress);
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    auto make = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblTitle_ = make("lblTitle");
    QFont f = lblTitle_->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    lblTitle_->setFont(f);
    lblVersion_ = make("lblVersion");
    lblLicensed_ = make("lblLicensed");
    lblDisclaimer_ = make("lblDisclaimer");
    lblDisclaimer_->setWordWrap(true);
    lblwww_ = make("lblwww");
    lblwww_->setCursor(Qt::PointingHandCursor);
    lblwww_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblwww_->installEventFilter(this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    auto *v = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(lblTitle_), static_cast<QWidget *>(lblVersion_),
                       static_cast<QWidget *>(lblLicensed_), static_cast<QWidget *>(lblDisclaimer_),
                       static_cast<QWidget *>(lblwww_)})
        v->addWidget(w);
    v->addWidget(cmdOK_, 0, Qt::AlignRight);
}

void frmAbout::load()
{
    setWindowTitle(QStringLiteral("About ") + ProgramTitle());
    lblTitle_->setText(ProgramTitle());
    lblVersion_->setText(QStringLiteral("Version") + VersionText());
    lblDisclaimer_->setText(QStringLiteral(
        "โปรแกรมนี้ได้รับความคุ้มครองตามกฎหมายลิขสิทธิ์\n"
        "ห้ามทำซ้ำ ดัดแปลง หรือเผยแพร่ส่วนใดส่วนหนึ่งโดยไม่ได้รับอนุญาต\n"
        "ผลการคำนวณเป็นค่าประมาณ กรุณาตรวจสอบก่อนใช้งานจริง"));
    lblwww_->setText(webAddress());
    try {
        lblLicensed_->setText(LicensedText(App::instance().login.DataDbName));
    } catch (const QvError &e) {
        lblLicensed_->clear();
        ShowError(e.number());
    }
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblwww_ && event->type() == QEvent::MouseButtonRelease) {
        OpenWebAddress(webAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
