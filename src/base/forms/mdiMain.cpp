#include "base/forms/mdiMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/Version.h"
#include "base/forms/ShowModal.h"
#include "base/forms/frmLanguage.h"
#include "workspace/forms/frmMain.h"

namespace qv {

mdiMain::mdiMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(area_);
    tblMainFile_ = addToolBar(QStringLiteral("tblMainFile"));
    tblMainFile_->setObjectName(QStringLiteral("tblMainFile"));
    auto *bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("stbMain_%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        bar->addPermanentWidget(panels_[i], i == 0 ? 3 : 1);
    }
    panels_[1]->setAlignment(Qt::AlignCenter);
    // The label menu of the main window: kept hidden, as no user action pops it up here.
    QMenu *mnuLanguage = menuBar()->addMenu(QStringLiteral("ภาษา"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguage->menuAction()->setVisible(false);
    QAction *edit = mnuLanguage->addAction(QStringLiteral("แก้ไขป้ายข้อความ"));
    edit->setObjectName(QStringLiteral("mnuLanguageEdit"));
    connect(edit, &QAction::triggered, this, [this] {
        // "lgu" lists the labels of the main window, its menus and the shared ones.
        App::instance().dialog.LangSection = QStringLiteral("lgu");
        frmLanguage w(this);
        w.load();
        w.setWindowTitle(w.windowTitle() + QStringLiteral(" : : ") + (job_ ? job_->windowTitle() : QString()));
        ShowModal(&w);
    });
    load();
}

void mdiMain::load() {
    App &app = App::instance();
    setWindowState(windowState() | Qt::WindowMaximized);
    const bool shaded = app.login.OemGroup == app.settings.shadedGroupCode();
    area_->setBackground(shaded ? QColor(157, 159, 162) : QColor(0x9C, 0x9C, 0x9C));
    QString count;
    try {
        count = DesignCountText(app.login.DataDbName);
    } catch (const QvError &e) {
        // A null or a failed count leaves the caption without it; the window still opens.
        if (e.number() != err::NullValue) count.clear();
    }
    app.login.AppTitleText = ProgramTitle() + VersionText();
    setWindowTitle(app.login.AppTitleText + count);
    job_ = new frmMain();
    jobSub_ = area_->addSubWindow(job_);
    jobSub_->resize(job_->size());
    job_->show();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());  // maximised even where no window manager does it
}

void mdiMain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Centre the job window once the frame has its size; a little above the middle.
    QTimer::singleShot(0, this, [this] {
        if (!jobSub_) return;
        const QSize inner = area_->size(), size = jobSub_->size();
        jobSub_->move(std::max(0, (inner.width() - size.width()) / 2), std::max(0, (inner.height() - size.height()) / 2 - 11));
    });
}

void mdiMain::setStatusPanels(const QString &account, const QString &company, const QDate &loginDate) {
    panels_[0]->setText(account);
    panels_[1]->setText(company);
    panels_[2]->setText(FormatDisplayDate(loginDate, App::instance().settings.buddhistCalendar()));
}

void mdiMain::closeEvent(QCloseEvent *event) {
    if (!closed_) {
        closed_ = true;
        try {
            MarkOffline(App::instance().login.UserCode);
        } catch (const QvError &e) {
            ShowError(e.number());  // the window closes all the same
        }
    }
    event->accept();
    App::quit();
}

}  // namespace qv
