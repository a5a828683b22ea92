/*
 * Drives the job window as a clerk would, so that a test can look at the windows its commands
 * open. The session is set up in the shared App instance (login, job and settings), a demo job is
 * priced and saved through the window itself, and then commands are run one at a time. Dialogs are
 * caught by swapping the modal runner for a lambda that handles them on the spot, and the earlier
 * runner is put back afterwards. Dialogs that run their own event loop bypass that runner, so a
 * timer looks for those during the walk.
 */
#include "support/ItemRows.h"
#include "support/WindowWalk.h"

#include <QtTest>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "job/JobWorkspace.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"
#include "support/DemoItems.h"

namespace qv::test {

namespace {

// What a clerk does first in a window before its buttons mean anything: the counter sale looks
// its customer up, and its F3 opens its bill list; the pay-term window shows a project's customer
// and schedule once one is chosen and its number of terms typed.
bool firstStep(QDialog *d)
{
    if (d->objectName() == QLatin1String("frmSale")) {
        auto *customer = d->findChild<QComboBox *>(QStringLiteral("cboCustomer_0"));
        customer->setEditText(kLongCustomer);
        QTest::keyClick(customer->lineEdit(), Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_F3);  // the list is checked as it opens
        return true;
    }
    if (d->objectName() == QLatin1String("frmPayTerm")) {
        auto *tree = d->findChild<QTreeWidget *>(QStringLiteral("trvJob"));
        QTreeWidgetItem *project = nullptr;
        // A project is a leaf below another item. The space after the number keeps a longer one
        // out: "QT-68-0901 ..." matches, "QT-68-09012 ..." does not.
        for (QTreeWidgetItemIterator it(tree); *it && !project; ++it)
            if ((*it)->parent() && (*it)->childCount() == 0 && (*it)->text(0).startsWith(kLongCustomerProject + QLatin1Char(' ')))
                project = *it;
        if (!project) return false;
        // An item under a collapsed parent or scrolled out of sight has no usable rectangle in the
        // viewport, so both steps come before the click.
        tree->expandItem(project->parent());
        tree->scrollToItem(project);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project).center());
        // three terms, which its schedule button lays out
        auto *terms = d->findChild<QLineEdit *>(QStringLiteral("txtPayTerm"));
        // Selected first, so that the typed 3 replaces what the field holds instead of being added
        // to it.
        terms->selectAll();
        QTest::keyClicks(terms, QStringLiteral("3"));
        return true;
    }
    return false;
}

}  // namespace

void LoginClerk(const QString &company, int lengthMultiplier)
{
    LoginValues &v = App::instance().login;
    // Starts from empty values, so that nothing of an earlier test's login remains in the fields
    // not set below.
    v = LoginValues();
    v.DataDbName = company;
    v.LoginName = QStringLiteral("clerk");
    v.UserCode = QStringLiteral("admin");
    // 10 gives the millimetre label; any other multiplier gets the centimetre label, though its
    // number is still stored as passed.
    v.LengthUnitLabel = lengthMultiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
    v.LengthMultiplier = qint16(lengthMultiplier);
    v.LengthMultiplierX = 10;
    v.PosFlag = QStringLiteral("0");
    v.OemGroup = QStringLiteral("G1");
    v.LanguageCode = QStringLiteral("1");
    v.AccountDisplayName = QStringLiteral("ผู้ดูแลระบบ");
    App::instance().job = JobState();
}

QStringList WalkedCommands()
{
    QStringList out;
    // An entry counts when it has a function to open it and a non-empty window name; the two named
    // items are left out by hand.
    for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
        if (c->open && *c->window && QByteArray(c->item) != "mnuFileExit" && QByteArray(c->item) != "mnuHelpClip")
            out << QString::fromLatin1(c->item);
    return out;
}

void ConfigureForCommand(const QString &company, const QString &command)
{
    Settings &settings = App::instance().settings;
    // For the other commands both settings are overwritten too, so a special command walked
    // earlier leaves nothing behind.
    const bool special = command == QLatin1String("mnuFileSql") || command == QLatin1String("cmdGlsTemper");
    settings.setValue(QStringLiteral("SpecialCompanyDb"), special ? company : QStringLiteral("tavrix00000"));
    settings.setValue(kMaintainerLoginKey, special ? App::instance().login.LoginName : QString());
}

void OpenDemoJob(frmMain &w)
{
    w.resize(1366, 700);
    w.show();
    auto &g = w.workspace().mfgPrice;
    const int a = test::AddItemRow(g, QStringLiteral("SW-2P"), QStringLiteral("หน้าต่างห้องนอน"), QStringLiteral("160"),
                                      QStringLiteral("110"), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")),
                                      QStringLiteral("010000010001"), QStringLiteral("010105050101"));
    auto *lvMain = w.findChild<QListWidget *>(QStringLiteral("lvMain"));
    QVERIFY(lvMain != nullptr);
    // Goes through the catalogue groups until a click has made an item current, which ends the
    // outer loop.
    for (int grp = 0; grp < int(w.catalogue().size()) && !lvMain->currentItem(); ++grp) {
        w.showGroup(grp);
        for (int i = 0; i < lvMain->count(); ++i)
            if (lvMain->item(i)->data(Qt::UserRole).toString() == QLatin1String("sl2s01")) {
                // The item's rectangle is in viewport coordinates and the viewport receives the
                // mouse events, so the click goes there and not to the list itself.
                const QPoint at = lvMain->visualItemRect(lvMain->item(i)).center();
                QTest::mouseClick(lvMain->viewport(), Qt::LeftButton, {}, at);
            }
    }
    w.findChild<QCheckBox *>(QStringLiteral("chkReCalc"))->setChecked(true);
    w.priceRun();
    w.supplyRun();
    w.cutRun();
    // A failed check returns from this function but not from its caller; a test that must stop
    // there has to ask QTest::currentTestFailed().
    QVERIFY2(w.workspace().allItemsPriced(), "the demo job is priced");
    w.workspace().PopupRow = a;
    // Saved for the first customer under a name (the job's prints are of a saved job), and the
    // aluminium page's first supplier chosen for its order.
    const auto previous = SetModalRunner([](QDialog *d) {
        if (auto *customers = qobject_cast<frmCustomer *>(d)) {
            customers->chooseRow(1);
            customers->mnuPopSave_Click();
        } else if (auto *name = qobject_cast<frmFileName *>(d)) {
            name->findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(QStringLiteral("บ้านคุณวิภา"));
            name->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        }
        return d->result();
    });
    w.saveJob(false);
    // Put back before the check below, which may return early and would otherwise leave this
    // runner in place for later dialogs.
    SetModalRunner(previous);
    QVERIFY2(!App::instance().job.JobDocNo.isEmpty(), "the demo job is saved");
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("stabMain"));
    tabs->setCurrentIndex(1);
    for (const char *pair : {"cboPartner_0", "cboPartner_1"})
        w.findChild<QComboBox *>(QString::fromLatin1(pair))->setCurrentIndex(0);
    tabs->setCurrentIndex(0);
}

QStringList WindowWalk::run(frmMain &w, const QString &command)
{
    QStringList opened;
    // The job window counts as seen from the start, so it is not reported. QPointer turns null
    // when a window is destroyed, so a new window at the same address is not taken for the old
    // one.
    QList<QPointer<QWidget>> seen = {&w};
    auto check = [&](QWidget *d) {
        if (seen.contains(d)) return;
        seen << d;
        // Named before the callback runs, so that the callback and the returned list use the same
        // name.
        if (d->objectName().isEmpty()) d->setObjectName(QString::fromLatin1(d->metaObject()->className()));
        opened << d->objectName();
        if (this->opened) this->opened(d);
    };
    // Windows a button shows without waiting on them.
    auto checkShown = [&] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible() && !seen.contains(t) && !qobject_cast<QMenu *>(t) && t->isWindow() &&
                t->windowType() != Qt::ToolTip && t->windowType() != Qt::Popup) {
                check(t);
                t->close();
            }
    };
    // 0 while the command's own window is handled, 1 while its buttons are clicked. A dialog
    // opened by a button therefore is checked but has none of its own buttons clicked, which keeps
    // the walk from going deeper.
    int depth = 0;
    QList<QDialog *> running;  // the windows shown here, which the timer below leaves alone
    const auto previous = SetModalRunner([&](QDialog *d) {
        // Entered before the window shows, because processEvents below may fire the timer, which
        // would reject a modal dialog it does not find here.
        running << d;
        d->show();
        QApplication::processEvents();
        check(d);
        if (depth == 0) {
            ++depth;
            // Held by QPointer because a click may destroy other buttons of the window.
            QList<QPointer<QAbstractButton>> buttons;
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                if ((qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) && b->window() == d &&
                    b->isVisibleTo(d) && b->isEnabled())
                    buttons << b;
            // The window again after each step: what a step fills in is seen as well.
            auto after = [&](const QString &step) {
                checkShown();
                if (stepped) stepped(d, step);
            };
            if (firstStep(d)) after(kFirstStep);
            for (const QPointer<QAbstractButton> &b : buttons) {
                // An earlier click may have deleted, hidden or disabled this button. Visibility is
                // judged relative to the dialog, so the buttons still count once the dialog itself
                // is hidden.
                if (!b || !b->isVisibleTo(d) || !b->isEnabled()) continue;
                b->click();
                after(b->objectName());
            }
            --depth;
        }
        running.removeAll(d);
        // The opener sees a cancelled dialog, whatever the clicks did in it.
        return int(QDialog::Rejected);
    });
    // A window that runs its own event loop is seen once it shows, then closed.
    QTimer modal;
    modal.setInterval(50);
    // Fires inside the dialog's own event loop while the click or command that opened it is still
    // waiting; reject() ends that loop and lets the walk go on.
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && !running.contains(d)) {
            check(d);
            d->reject();
        }
    });
    modal.start();
    RunJobCommand(w, command);
    // Catches windows the command showed without waiting, which no button step has picked up.
    checkShown();
    modal.stop();
    // The runner refers to local variables of this call, so it must be gone before they are.
    SetModalRunner(previous);
    return opened;
}

}  // namespace qv::test
