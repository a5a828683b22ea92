// Every window the job window's command table opens, on the workshop's 1366 x 768 screen (the
// offscreen platform set to that size, the program's font): each one fits the available screen,
// and every button and box lies whole inside the window and inside each frame that holds it.
// Windows opened by those windows at their load are checked the same way.
#include <QtTest>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobWorkspace.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"

using namespace qv;
constexpr int Price = qv::engine::PriceCol::Price;
constexpr int Amount = qv::engine::PriceCol::Amount;

namespace {

void noQuit() {}

// Why a window does not fit, or empty.
QString misfits(QWidget *window)
{
    QStringList out;
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!room.contains(frame))
        out << QStringLiteral("window %1x%2 at %3,%4 (at least %7x%8) beyond the screen %5x%6")
                   .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()).arg(room.width()).arg(room.height())
                   .arg(window->minimumSizeHint().width()).arg(window->minimumSizeHint().height());
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *c : controls) {
        const bool box = qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c) ||
                         qobject_cast<QComboBox *>(c) || qobject_cast<QAbstractSpinBox *>(c) ||
                         qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QTextEdit *>(c);
        if (!box || !c->isVisibleTo(window) || c->window() != window) continue;
        // Editors and lists laid over a grid's cells belong to the grid's viewport, which clips them.
        bool inGrid = false;
        for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<QAbstractScrollArea *>(p) != nullptr;
        if (inGrid) continue;
        // Inside every widget that holds it, up to the window.
        for (QWidget *p = c->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(c->mapTo(p, QPoint(0, 0)), c->size());
            if (!p->rect().contains(r)) {
                out << QStringLiteral("%1 (%2) cut by %3").arg(c->objectName(), QLatin1String(c->metaObject()->className()),
                                                               p->objectName());
                break;
            }
            if (p == window) break;
        }
    }
    // Grid headers show their whole caption in every column that is shown.
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisibleTo(window)) continue;
        QHeaderView *header = grid->horizontalHeader();
        if (!header->isVisible()) continue;
        const QFontMetrics fm(header->font());
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (caption.isEmpty()) continue;
            // A header shows one line: its caption and the style's margins on both sides.
            const int need = fm.horizontalAdvance(caption) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            if (need > header->sectionSize(c) || fm.height() > header->height()) {
                out << QStringLiteral("%1 header \"%2\" clipped (%3 px wide, needs %4)")
                           .arg(grid->objectName(), caption)
                           .arg(header->sectionSize(c))
                           .arg(need);
                break;
            }
        }
    }
    return out.join(QStringLiteral("; "));
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;

    void login()
    {
        LoginValues &v = App::instance().login;
        v = LoginValues();
        v.DataDbName = db->company();
        v.LoginName = QStringLiteral("clerk");
        v.UserCode = QStringLiteral("admin");
        v.LengthUnitLabel = QStringLiteral("ซม.");
        v.LengthMultiplier = 1;
        v.LengthMultiplierX = 10;
        v.PosFlag = QStringLiteral("0");
        v.OemGroup = QStringLiteral("G1");
        v.LanguageCode = QStringLiteral("1");
        v.AccountDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        App::instance().job = JobState();
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db = std::make_unique<test::TestDb>(true);
        App::instance().programDir = test::TestDb::sourcePath(QString());
        App::setQuitAction(noQuit);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(screen, QSize(1366, 768));
    }
    void cleanupTestCase() { db.reset(); }

    void everyWindowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");  // a button of the opened window that opens another
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (c->open && *c->window && QByteArray(c->item) != "mnuFileExit" && QByteArray(c->item) != "mnuHelpClip")
                QTest::newRow(c->item) << QString::fromLatin1(c->item) << QString();
        // The windows the catalogue and design windows open in turn.
        QTest::newRow("glass processes") << "mnuSupplyGlass" << "cmdGlsProcess";
        QTest::newRow("new glass") << "mnuSupplyGlass" << "cmdAddGlass";
        QTest::newRow("off-cut allowance") << "mnuAluPrice" << "cmdPlus";
        QTest::newRow("new unit") << "mnuSettingAddPart" << "cmdUnit";
        QTest::newRow("design description") << "mnuJobNameProfile" << "cmdComment";
    }
    void everyWindowFitsTheScreen()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        // A job of one sliding window, a work type remembered in the catalogue, the item pressed.
        GridModel &g = w.workspace().mfgPrice;
        const int a = engine::AddPriceRow(g, QStringLiteral("SW-2P"), QStringLiteral("ห้องนอน"), QStringLiteral("160"),
                                          QStringLiteral("110"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                          QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        g.setText(a, Price, QStringLiteral("1,250.00"));
        g.setText(a, Amount, QStringLiteral("2,500.00"));
        w.workspace().PopupRow = a;
        auto *lvMain = w.findChild<QListWidget *>(QStringLiteral("lvMain"));
        QVERIFY(lvMain);
        for (int grp = 0; grp < int(w.catalogue().size()) && !lvMain->currentItem(); ++grp) {
            w.showGroup(grp);
            for (int i = 0; i < lvMain->count(); ++i)
                if (lvMain->item(i)->data(Qt::UserRole).toString() == QLatin1String("sl2s01")) {
                    const QPoint at = lvMain->visualItemRect(lvMain->item(i)).center();
                    QTest::mouseClick(lvMain->viewport(), Qt::LeftButton, {}, at);
                }
        }

        QStringList opened, faults;
        auto check = [&](QDialog *d) {
            opened << d->objectName();
            const QString why = misfits(d);
            if (!why.isEmpty()) faults << d->objectName() + QStringLiteral(": ") + why;
        };
        int depth = 0;
        const auto previous = SetModalRunner([&](QDialog *d) {
            d->show();
            QApplication::processEvents();
            check(d);
            if (depth == 0 && !button.isEmpty()) {
                ++depth;
                auto *b = d->findChild<QAbstractButton *>(button);
                if (b) b->click();
                else faults << QStringLiteral("no button ") + button;
                --depth;
            }
            return int(QDialog::Rejected);
        });
        // A window that runs its own event loop is checked once it shows, then closed.
        QTimer modal;
        modal.setInterval(50);
        connect(&modal, &QTimer::timeout, this, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                check(d);
                d->reject();
            }
        });
        modal.start();
        RunJobCommand(w, command);
        modal.stop();
        SetModalRunner(previous);
        if (opened.isEmpty()) QSKIP(qPrintable(QStringLiteral("no window opened: ") + prompt.lastText()));
        if (!button.isEmpty()) QVERIFY2(opened.size() >= 2, qPrintable(opened.join(QLatin1Char(','))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    // The workshop's screen: the offscreen platform with one 1366 x 768 screen.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(R"({"screens":[{"name":"workshop","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Loma"));
    font.setPointSize(10);
    QApplication::setFont(font);
    test::TestDb::requireServer();
    TestWindowFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windowfit.moc"
