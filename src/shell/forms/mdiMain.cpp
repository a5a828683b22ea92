#include "shell/forms/mdiMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/Version.h"
#include "base/forms/ShowModal.h"
#include "base/forms/StoredText.h"
#include "base/forms/frmLanguage.h"
#include "ui_mdiMain.h"
#include "shell/forms/frmMain.h"

namespace qv {

namespace {

// The toolbar's pictures, drawn here so that the program folder needs no picture files for them.
QIcon toolbarPicture(int n) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    switch (n) {
    case 1: {  // a blank sheet with a folded corner: new job
        QPainterPath sheet;
        sheet.moveTo(7, 3); sheet.lineTo(20, 3); sheet.lineTo(26, 9); sheet.lineTo(26, 29); sheet.lineTo(7, 29);
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
        p.setPen(QPen(QColor(0, 140, 60), 2.5));
        p.drawLine(QPointF(16.5, 14), QPointF(16.5, 24));
        p.drawLine(QPointF(11.5, 19), QPointF(21.5, 19));
        break;
    }
    case 2:  // a disk: save
        p.setBrush(QColor(40, 90, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    case 3:  // an opened folder: open a stored job
        p.setBrush(QColor(230, 180, 60));
        p.drawRect(QRectF(3, 8, 22, 18));
        p.setBrush(QColor(250, 210, 100));
        p.drawPolygon(QPolygonF({QPointF(7, 13), QPointF(29, 13), QPointF(25, 26), QPointF(3, 26)}));
        break;
    case 4:  // a coin and a spanner: labour and profit
        p.setBrush(QColor(240, 200, 40));
        p.drawEllipse(QRectF(3, 11, 16, 16));
        p.drawText(QRectF(3, 11, 16, 16), Qt::AlignCenter, QStringLiteral("฿"));
        p.setPen(QPen(QColor(90, 90, 90), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 13), QPointF(28, 4));
        break;
    case 5:  // a person: customers
        p.setBrush(QColor(70, 130, 200));
        p.drawEllipse(QRectF(11, 4, 10, 10));
        p.drawPie(QRectF(5, 16, 22, 22), 0, 180 * 16);
        break;
    case 6:  // a key: users and rights
        p.setBrush(QColor(200, 160, 40));
        p.drawEllipse(QRectF(3, 9, 13, 13));
        p.setPen(QPen(QColor(120, 90, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 15.5), QPointF(29, 15.5));
        p.drawLine(QPointF(25, 15.5), QPointF(25, 21));
        break;
    case 7:  // a cart: counter sale
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawPolyline(QPolygonF({QPointF(2, 5), QPointF(7, 5), QPointF(10, 21), QPointF(26, 21), QPointF(29, 9),
                                  QPointF(8, 9)}));
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QRectF(10, 24, 4, 4));
        p.drawEllipse(QRectF(22, 24, 4, 4));
        break;
    default:
        break;
    }
    return QIcon(pm);
}

// The toolbar's buttons and the job window's commands they start; the tooltip is the command's caption.
struct ToolbarButton {
    const char *key;
    const char *command;
};
constexpr ToolbarButton kToolbar[] = {
    {"b1", "mnuFileNew"}, {"b2", "mnuFileJob"}, {"b3", "mnuFileOpen"}, {"b4", "mnuSetMaker"},
    {"b5", "mnuDataCust"}, {"b6", "mnuDataUse"}, {"b7", "mnuFileSale"},
};

}  // namespace

mdiMain::mdiMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::mdiMain>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *bar = statusBar();
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("stbMain_%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        bar->addPermanentWidget(panels_[i], i == 0 ? 3 : 1);
    }
    panels_[1]->setAlignment(Qt::AlignCenter);
    // The account's display name as typed into the account: one line, the whole in the tooltip.
    CapLabel(panels_[0], 1);
    // The label menu of the main window: kept hidden, as no user action pops it up here.
    ui->mnuLanguage->menuAction()->setVisible(false);
    connect(ui->mnuLanguageEdit, &QAction::triggered, this, [this] {
        // "lgu" lists the labels of the main window, its menus and the shared ones.
        frmLanguage::open(this, QStringLiteral("lgu"), job_ ? job_->windowTitle() : QString());
    });
    for (QAction *b : ui->tblMainFile->actions())
        connect(b, &QAction::triggered, this, [this, b] { tblMainFile_ButtonClick(b->objectName()); });
    load();
}

mdiMain::~mdiMain() = default;

QMdiArea *mdiMain::mdiArea() const { return ui->mdiArea; }
QToolBar *mdiMain::toolbar() const { return ui->tblMainFile; }

QWidget *mdiMain::openAfterLogin() {
    const LoginValues &login = App::instance().login;
    auto *main = new mdiMain();
    main->setStatusPanels(AccountPanelText(login.AccountDisplayName, login.OemGroup, App::instance().settings.publicGroupCode()),
                          login.CompanyNumber, login.LoginDate);
    main->showMaximized();
    return main;
}

void mdiMain::load() {
    App &app = App::instance();
    setWindowState(windowState() | Qt::WindowMaximized);
    const bool shaded = app.login.OemGroup == app.settings.shadedGroupCode();
    ui->mdiArea->setBackground(shaded ? QColor(157, 159, 162) : QColor(0x9C, 0x9C, 0x9C));
    QString count;
    try {
        count = DesignCountText(app.login.DataDbName);
    } catch (const QvError &e) {
        // A null or a failed count leaves the caption without it; the window still opens.
        if (e.number() != err::NullValue) count.clear();
    }
    app.login.AppTitleText = ProgramTitle() + VersionText();
    setWindowTitle(app.login.AppTitleText + count);
    // The job window fills the frame without a frame of its own: the user can neither move nor
    // close it, so the main window never stands empty.
    job_ = new frmMain();
    jobSub_ = ui->mdiArea->addSubWindow(job_, Qt::FramelessWindowHint);
    jobSub_->setObjectName(QStringLiteral("frmMainFrame"));
    jobSub_->setSystemMenu(nullptr);
    jobSub_->installEventFilter(this);
    jobSub_->showMaximized();
    // A login bound to one group's position sees only that group's work: the caption names it.
    if (app.login.PosFlag != QLatin1String("0")) setWindowTitle(windowTitle() + QStringLiteral("/ ") + app.login.OemGroup);
    setUpToolbar();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());  // maximised even where no window manager does it
}

void mdiMain::setUpToolbar() {
    int n = 0;
    for (const ToolbarButton &b : kToolbar) {
        QAction *button = findChild<QAction *>(QString::fromLatin1(b.key));
        button->setIcon(toolbarPicture(++n));
        const QAction *item = job_->findChild<QAction *>(QString::fromLatin1(b.command));
        const QString caption = item ? item->text() : QString();
        button->setText(caption);
        button->setToolTip(caption);
    }
}

void mdiMain::tblMainFile_ButtonClick(const QString &key) {
    if (!job_) return;
    for (const ToolbarButton &b : kToolbar)
        if (key == QLatin1String(b.key)) {
            job_->runCommand(QString::fromLatin1(b.command));
            return;
        }
}

bool mdiMain::eventFilter(QObject *watched, QEvent *event) {
    // The job window's frame closes only with the main window.
    if (watched == jobSub_ && event->type() == QEvent::Close && !closed_) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void mdiMain::setStatusPanels(const QString &account, const QString &company, const QDate &loginDate) {
    ShowStoredText(panels_[0], account);
    panels_[1]->setText(company);
    panels_[2]->setText(FormatDisplayDate(loginDate, App::instance().settings.buddhistCalendar()));
}

void mdiMain::closeEvent(QCloseEvent *event) {
    // The close box drops an unsaved job only when the clerk agrees, as Exit, New and Open do.
    if (!closed_ && job_ && !job_->mayDropJob()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        RunOrShowError([&] {
            MarkOffline(App::instance().login.UserCode);
        });  // the window closes all the same
    }
    event->accept();
    App::quit();
}

}  // namespace qv
