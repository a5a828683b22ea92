// The job window and its main window as a clerk uses them, driven by object names: the rights of a
// login from menus, toolbar and pop-ups, the catalogue and its double-click, in-cell editing, and
// the job file commands with the customer picker and the job name dialog.
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QScopeGuard>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include "support/ItemRows.h"
#include "base/Version.h"
#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "parties/forms/frmFileName.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "shell/forms/frmMain.h"
#include "shell/forms/mdiMain.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;
using qv::test::ScriptedPrompt;

namespace {
const QString kNoRights = QStringLiteral("สิทธิ์ของท่านไม่เพียงพอสำหรับการทำรายการนี้ กรุณาติดต่อ Admin");
const QString kTitle = QStringLiteral("Quorvane") + qv::VersionText();

bool refusedWith111(const ScriptedPrompt &p) {
    for (const auto &s : p.shown)
        if (s.text == kNoRights) return true;
    return false;
}

// Closes every modal window at once and notes its name.
struct ModalLog {
    QStringList opened;
    std::function<int(QDialog *)> act;
    ModalRunner previous;
    ModalLog() {
        previous = SetModalRunner([this](QDialog *d) {
            opened << d->objectName();
            return act ? act(d) : int(QDialog::Rejected);
        });
    }
    ~ModalLog() { SetModalRunner(previous); }
};
}  // namespace

class TestJobWindow : public test::JobWindowTest {
    Q_OBJECT

    void login(const QString &deny, const QString &hide) {
        test::LoginAsAdmin(db->company(), kTitle);
        App::instance().login.RightsDenyList = deny;
        App::instance().login.MenuHideFlags = hide;
    }
    // A job of two items as the item dialogs write them.
    static void twoItems(frmMain &w) {
        auto &g = w.workspace().mfgPrice;
        const int a = test::AddItemRow(g, QStringLiteral("SW-2P"), QStringLiteral("ห้องนอน; หน้าต่าง"),
                                          QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"),
                                          QStringLiteral("sl2s0101"), QStringLiteral("010000010001"),
                                          QStringLiteral("01AN0101GNGN"));
        w.workspace().applyPriced({.row = a, .price = 1250, .discount = 50, .amount = 2400});  // the figures of a price run
        const int b = test::AddItemRow(g, QString(), QStringLiteral("ค่าขนส่ง | ไป-กลับ"), QStringLiteral("0"),
                                          QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("ext0500"));
        w.workspace().applyPriced({.row = b, .price = 500, .amount = 500});
    }
    QListWidgetItem *workType(frmMain &w, const QString &key) {
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        for (int g = 0; g < int(w.catalogue().size()); ++g) {
            w.showGroup(g);
            for (int i = 0; i < lvMain->count(); ++i)
                if (lvMain->item(i)->data(Qt::UserRole).toString() == key) return lvMain->item(i);
        }
        return nullptr;
    }
    void doubleClick(QListWidget *list, QListWidgetItem *item) {
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() {
        startJobWindowTests(Folder::Checkout);
    }
    void cleanupTestCase() { endJobWindowTests(); }

    // The rights of a login: which command refuses with 111, from the menu or the toolbar.
    void rightsFromMenuAndToolbar_data() {
        QTest::addColumn<QString>("deny");
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QString>("command");  // a menu item or button, or "b1".."b8" of the toolbar
        QTest::addColumn<bool>("refused");
        QTest::newRow("price denied") << ".14.22" << "" << "cmdPrice" << true;
        QTest::newRow("first code lost") << "14.22" << "" << "cmdPrice" << false;
        QTest::newRow("open hidden, toolbar works") << "" << ".1" << "b3" << false;
        QTest::newRow("open denied, menu") << ".1" << "" << "mnuFileOpen" << true;
        QTest::newRow("open denied, toolbar") << ".1" << "" << "b3" << true;
        QTest::newRow("sale hidden by 40, menu") << "" << ".40" << "mnuFileSale" << true;
        QTest::newRow("sale hidden by 40, toolbar") << "" << ".40" << "b7" << true;
        QTest::newRow("customers denied, toolbar") << ".9" << ".9" << "b5" << true;
        QTest::newRow("save denied, toolbar") << ".2" << "" << "b2" << true;
        QTest::newRow("save as follows save") << ".2" << "" << "mnuFileJobAs" << true;
        QTest::newRow("rename work type denied") << ".30.31" << "" << "mnuJobNameEdit" << true;
        QTest::newRow("edit design denied") << ".30.31" << "" << "mnuJobNameEditProfile" << true;
        QTest::newRow("profiles open read-only") << ".4.37" << "" << "mnuSettingProfile" << false;
        QTest::newRow("parts open read-only") << ".4.37" << "" << "mnuSettingAddPart" << false;
        QTest::newRow("add group denied by 4") << ".4.37" << "" << "mnuGroupNameAddGroup" << true;
        QTest::newRow("add work type denied by 4") << ".4.37" << "" << "mnuJobNameAddDetail" << true;
        QTest::newRow("aluminium prices denied") << ".7" << "" << "mnuAluPrice" << true;
        // The ceiling frames' window shows their purchase costs: the material prices' right governs it too.
        QTest::newRow("ceiling frames by 7 too") << ".7" << "" << "mnuSupplyLineWall" << true;
        QTest::newRow("ceiling frames by 34") << ".34" << "" << "mnuSupplyLineWall" << true;
        // The material prints test their rows before the right: an empty list gives 103.
        QTest::newRow("purchase order: rows before the list's tag") << ".18" << "" << "cmdPO" << false;
        QTest::newRow("bill of quantities by the quotation's tag") << ".17" << "" << "mnuExportBOQ" << true;
        QTest::newRow("users denied, toolbar") << ".10" << "" << "b6" << true;
        QTest::newRow("labour denied, toolbar") << ".6" << "" << "b4" << true;
        QTest::newRow("new never refuses") << ".1.2.3" << "" << "b1" << false;
        QTest::newRow("b8 does nothing") << ".1.2.3" << "" << "b8" << false;
        QTest::newRow("a piece with a blank") << ". 14" << "" << "cmdPrice" << false;
    }
    void rightsFromMenuAndToolbar() {
        QFETCH(QString, deny);
        QFETCH(QString, hide);
        QFETCH(QString, command);
        QFETCH(bool, refused);
        login(deny, hide);
        ScriptedPrompt prompt;
        ModalLog modal;
        auto *main = new mdiMain();
        frmMain &w = *main->jobWindow();
        if (command.startsWith(QLatin1Char('b')) && command.size() == 2)
            main->tblMainFile_ButtonClick(command);
        else if (QAction *a = w.action(command))
            a->trigger();
        else
            QTest::mouseClick(child<QPushButton>(w, command), Qt::LeftButton);
        QCOMPARE(refusedWith111(prompt), refused);
        if (refused) QVERIFY2(modal.opened.isEmpty(), qPrintable(modal.opened.join(',')));
        delete main;
    }

    void rightsHideControlsAndColumns() {
        login(QStringLiteral(".22.23.24.14"), QStringLiteral(".1.34.15.22.45"));
        ScriptedPrompt prompt;
        frmMain w;
        QVERIFY(!w.action(QStringLiteral("mnuFileOpen"))->isVisible());
        for (const char *name : {"mnuSettingAddLineWall", "mnuSettingGypsum", "mnuSupplyLineGypsum", "mnuSupplyLineWall",
                                 "mnuSettingSp1", "mnuSupply2"})
            QVERIFY2(!w.action(QString::fromLatin1(name))->isVisible(), name);
        QVERIFY(w.action(QStringLiteral("mnuSettingAddComposite"))->isVisible());
        QVERIFY(child<QPushButton>(w, QStringLiteral("cmdSupply"))->isHidden());
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmdPrice"))->isHidden());  // denied, not hidden
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        for (int c : {6, 7, 8}) QVERIFY(grid->isColumnHidden(c) || grid->columnWidth(c) == 0);
        QVERIFY(!grid->isColumnHidden(9));
        // A hidden money column cannot be dragged open again.
        grid->setColumnHidden(6, false);
        grid->horizontalHeader()->resizeSection(6, 120);
        QCOMPARE(grid->horizontalHeader()->sectionSize(6), 0);
        QVERIFY(prompt.shown.isEmpty());
    }

    void toolbarShowsTheMenuCaptions() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        auto *main = new mdiMain();
        const QList<QAction *> buttons = main->toolbar()->actions();
        QCOMPARE(buttons.size(), 8);
        const QStringList tips = {"แฟ้มใหม่", "บันทึก", "เปิด", "กำหนดกำไรและค่าแรงการทำงาน", "ข้อมูลลูกค้า",
                                  "กำหนดสิทธิ์ใช้งาน", "ขายหน้าร้าน"};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(buttons[i]->toolTip(), tips[i]);
            QVERIFY(!buttons[i]->icon().isNull());
        }
        QVERIFY(buttons[7]->icon().isNull());
        // The job window fills the main window and cannot be closed on its own.
        QMdiSubWindow *frame = main->mdiArea()->subWindowList().value(0);
        QVERIFY(frame);
        QVERIFY(!frame->close());
        QVERIFY(main->mdiArea()->subWindowList().size() == 1);
        QVERIFY(!(frame->windowFlags() & Qt::WindowCloseButtonHint) || (frame->windowFlags() & Qt::FramelessWindowHint));
        delete main;
    }

    void catalogueShowsGroupsAndCounts() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        auto *lvGroup = child<QListWidget>(w, QStringLiteral("lvGroup"));
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        QCOMPARE(lvGroup->count(), 4);
        QVERIFY2(lvGroup->item(0)->text().endsWith(QStringLiteral(" [1]")), qPrintable(lvGroup->item(0)->text()));
        QVERIFY(!lvGroup->item(0)->icon().isNull());
        QCOMPARE(lvMain->count(), 1);  // the first group's work types
        QTest::mouseClick(lvGroup->viewport(), Qt::LeftButton, {}, lvGroup->visualItemRect(lvGroup->item(3)).center());
        QCOMPARE(lvMain->count(), 4);
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(child<QTabWidget>(w, QStringLiteral("stabMain"))->count(), 5);
        QCOMPARE(child<QTabWidget>(w, QStringLiteral("stabMain"))->tabPosition(), QTabWidget::South);
    }

    // A work type and its group count the designs the work type holds, not its running number,
    // which a number held for a publish over several companies puts above them.
    void catalogueCountsTheDesignsHeld() {
        login(QString(), QString());
        const QString co = db->company();
        Db::execute(co, QStringLiteral("update jobrunning set jr_running=5 where jr_type='sl2s01'"));
        auto back = qScopeGuard([&] { Db::execute(co, QStringLiteral("update jobrunning set jr_running=1 where jr_type='sl2s01'")); });
        ScriptedPrompt prompt;
        frmMain w;
        auto *lvGroup = child<QListWidget>(w, QStringLiteral("lvGroup"));
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        QVERIFY(lvGroup->count() > 0 && lvMain->count() == 1);
        QVERIFY2(lvGroup->item(0)->text().endsWith(QStringLiteral(" [1]")), qPrintable(lvGroup->item(0)->text()));
        QVERIFY2(lvMain->item(0)->text().endsWith(QStringLiteral(" [1]")), qPrintable(lvMain->item(0)->text()));
    }

    void doubleClickRoutesByKeyEnd_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("gypsum") << "etcgyp" << "frmJobGypsum";
        QTest::newRow("composite") << "etccmp" << "frmJobGypsum";
        QTest::newRow("glass processing") << "etcgpj" << "frmJobGlsProcess";
        QTest::newRow("tempered") << "etctmp" << "frmJobTemper";
        QTest::newRow("design") << "sl2s01" << "frmJobDetail";
    }
    void doubleClickRoutesByKeyEnd() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        login(QString(), QString());
        ScriptedPrompt prompt;
        ModalLog modal;
        frmMain w;
        w.workspace().CustomerId = QStringLiteral("C0002");
        QListWidgetItem *item = workType(w, key);
        QVERIFY(item);
        doubleClick(child<QListWidget>(w, QStringLiteral("lvMain")), item);
        // Each kind opens its own dialog.
        QCOMPARE(modal.opened, QStringList{window});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(w.designWorkType(), key);
        QCOMPARE(w.workspace().CustomerId, QStringLiteral("C0002"));  // the customer stays
    }

    void designCommandsNeedAWorkType() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.action(QStringLiteral("mnuJobNameProfile"))->trigger();
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเลือกแบบอีกครั้ง/ข้อมูลไม่ครบถ้วน"));
    }

    void renameInPlaceStoresTheNameWithoutItsCount() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        QListWidgetItem *item = workType(w, QStringLiteral("etcgpj"));
        lvMain->setCurrentItem(item);
        w.renameWorkType();
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : lvMain->findChildren<QLineEdit *>())
            if (e->isVisible()) editor = e;
        QVERIFY(editor);
        editor->setText(QStringLiteral("งานกระจก 'พิเศษ' [1]"));
        QMetaObject::invokeMethod(lvMain, "commitData", Q_ARG(QWidget *, editor));
        QCOMPARE(item->text(), QStringLiteral("งานกระจก 'พิเศษ' [1]"));  // the list keeps the text as confirmed
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select im_desc from images where im_key='etcgpj'")).toString(),
                 QStringLiteral("งานกระจก 'พิเศษ'"));
        QVERIFY(prompt.shown.isEmpty());
    }

    // A rename in the catalogue's lists reaches the row of the entry whose label was edited, whatever
    // was clicked before it: a group nobody clicked, a group renamed a second time (a rename empties
    // the remembered group key), a work type renamed twice. A label the books cannot take (blanks)
    // goes back to the old one and the clerk is told; the list never shows a name nowhere stored.
    void renameReachesTheEntryRenamed_data() {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QStringList>("typed");  // one rename after the other
        QTest::addColumn<QString>("stored");     // empty: the stored name stays
        QTest::newRow("group never clicked") << true << false << QStringList{QStringLiteral("SlideB")} << "SlideB";
        QTest::newRow("group renamed twice") << true << true << QStringList{QStringLiteral("R1"), QStringLiteral("R2")} << "R2";
        QTest::newRow("work type renamed twice") << false << true << QStringList{QStringLiteral("W1"), QStringLiteral("W2")} << "W2";
        QTest::newRow("group named blanks") << true << false << QStringList{QStringLiteral("   ")} << "";
    }
    void renameReachesTheEntryRenamed() {
        QFETCH(bool, group);
        QFETCH(bool, clicked);
        QFETCH(QStringList, typed);
        QFETCH(QString, stored);
        login(QString(), QString());
        const QString co = db->company();
        const QString table = group ? QStringLiteral("imggroup") : QStringLiteral("images");
        const QString name = group ? QStringLiteral("ig_desc") : QStringLiteral("im_desc");
        const QString key = group ? QStringLiteral("ig_key") : QStringLiteral("im_key");
        const QString read = QStringLiteral("select %1 from %2 where %3=?").arg(name, table, key);
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *list = child<QListWidget>(w, group ? QStringLiteral("lvGroup") : QStringLiteral("lvMain"));
        // Not the group shown first: the one a remembered key could stand for by chance.
        QListWidgetItem *item = list->item(group ? 2 : 0);
        QVERIFY(item);
        const QString entry = item->data(Qt::UserRole).toString();
        const QString before = Db::scalar(co, read, {entry}).toString();
        auto back = qScopeGuard([&] { Db::execute(co, QStringLiteral("update %1 set %2=? where %3=?").arg(table, name, key), {before, entry}); });
        if (clicked)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        else
            list->setCurrentItem(item);  // shown chosen, never clicked
        for (const QString &text : typed) {
            const QString shown = item->text();
            w.action(group ? QStringLiteral("mnuGroupRename") : QStringLiteral("mnuJobNameEdit"))->trigger();
            QLineEdit *editor = nullptr;
            for (QLineEdit *e : list->findChildren<QLineEdit *>())
                if (e->isVisible()) editor = e;
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();  // the list takes the label after the key, as the loop runs on
            if (stored.isEmpty()) {
                QCOMPARE(item->text(), shown);  // the old label back
                QVERIFY2(prompt.told(errorText(err::InvalidValue).message), qPrintable(prompt.lastText()));
            } else {
                QCOMPARE(item->text(), text);
                QCOMPARE(Db::scalar(co, read, {entry}).toString(), text);
                QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            }
        }
        QCOMPARE(Db::scalar(co, read, {entry}).toString(), stored.isEmpty() ? before : stored);
    }

    void anEmptyCatalogueOpens() {
        const QString other = db->addCompany(QStringLiteral("00002"));
        login(QString(), QString());
        App::instance().login.DataDbName = other;
        ScriptedPrompt prompt;
        frmMain w;
        QCOMPARE(child<QListWidget>(w, QStringLiteral("lvGroup"))->count(), 0);
        QCOMPARE(child<QListWidget>(w, QStringLiteral("lvMain"))->count(), 0);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }

    void quantityEditRecomputesTheRow() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        twoItems(w);
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(1, PriceCol::Qty);
        auto *txtInput = child<QLineEdit>(w, QStringLiteral("txtInput"));
        QVERIFY(txtInput->isVisible());
        txtInput->setText(QString());
        QTest::keyClick(txtInput, Qt::Key_Return);  // an empty quantity: 100 naming the column, the editor stays
        QVERIFY(prompt.lastText().endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")));
        QVERIFY(txtInput->isVisible());
        txtInput->setText(QStringLiteral("3"));
        QTest::keyClick(txtInput, Qt::Key_Return);
        auto &g = w.workspace().mfgPrice;
        QCOMPARE(g.text(1, PriceCol::Qty), QStringLiteral("3"));
        // 3 x (1,250 - 50): while the row waits it shows what the price run will store.
        QCOMPARE(g.text(1, PriceCol::Amount), QStringLiteral("3,600.00"));
        QCOMPARE(g.text(3, PriceCol::Qty), QStringLiteral("4"));
        // A cost adjustment typed in its box reaches the next run without a save in between.
        // It reaches it once, when the box is committed: not per keystroke.
        auto *upCostBox = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
        upCostBox->setText(QStringLiteral("10"));
        QCOMPARE(w.workspace().upCost(), 0.0);
        QTest::keyClick(upCostBox, Qt::Key_Return);
        QCOMPARE(w.workspace().UpCostText, QStringLiteral("10"));
        QCOMPARE(w.workspace().upCost(), 10.0);
        QCOMPARE(grid->col(), int(PriceCol::Cost));  // Enter moves on to the next column
        // The editors move by the job window's own table: Shift+Tab to the previous column, Left
        // from the description to column 7 of the row above.
        auto *txtItem = child<QLineEdit>(w, QStringLiteral("txtItem"));
        grid->setCurrentCell(2, 2);
        QVERIFY(txtItem->isVisible());
        QTest::keyClick(txtItem, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->col(), 1);
        QTest::keyClick(txtItem, Qt::Key_Tab);
        QTest::keyClick(txtItem, Qt::Key_Left);
        QCOMPARE(grid->row(), 1);
        QCOMPARE(grid->col(), 7);
    }

    // The material and cutting lists fit their columns alike whether their run was made while
    // their own tab or another one was shown.
    void listColumnsFitAlikeWhicheverTabShowsTheRun() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        const QStringList lists{QStringLiteral("mfgSupply"), QStringLiteral("mfgParts"), QStringLiteral("mfgGlass"),
                                QStringLiteral("mfgCut")};
        // Each list's shown column widths, its runs made while the tab `during` shows (-1: its own).
        const auto widthsAfterRuns = [&](int during) {
            frmMain w;
            w.resize(1200, 700);
            w.show();
            if (!QTest::qWaitForWindowExposed(&w)) qFatal("job window not shown");
            test::AddItemRow(w.workspace().mfgPrice, QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"),
                             QStringLiteral("110"), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
            auto *tabs = child<QTabWidget>(w, QStringLiteral("stabMain"));
            QMap<QString, QList<int>> widths;
            for (const QString &name : lists) {
                auto *grid = child<GridView>(w, name);
                int own = 0;
                while (!tabs->widget(own)->isAncestorOf(grid)) ++own;
                if (during < 0 || widths.isEmpty()) {
                    tabs->setCurrentIndex(during < 0 ? own : during);
                    QCoreApplication::processEvents();
                    w.supplyRun();
                    w.cutRun();
                }
                tabs->setCurrentIndex(own);
                QCoreApplication::processEvents();
                QList<int> shown;
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    if (!grid->isColumnHidden(c)) shown << grid->columnWidth(c);
                widths[name] = shown;
            }
            return widths;
        };
        QCOMPARE(widthsAfterRuns(0), widthsAfterRuns(-1));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }

    // The item grid's editor reads each column by its kind, keystroke by keystroke as a clerk
    // types: a quantity of 2.5 (once read as 25, its point dropped by a key filter), a comma that
    // is no thousands grouping, a width past a length's range are refused naming the column, the
    // editor stays and the row keeps its amount; the cost adjustment is a whole percent, refused
    // at its box before a run prices with its whole part.
    void editorsReadByTheColumnsKind_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::newRow("quantity 2.5") << int(PriceCol::Qty) << "2.5";
        QTest::newRow("quantity 1,5") << int(PriceCol::Qty) << "1,5";
        QTest::newRow("quantity -3") << int(PriceCol::Qty) << "-3";
        QTest::newRow("price 1,2,3") << int(PriceCol::Price) << "1,2,3";
        QTest::newRow("price 12.345") << int(PriceCol::Price) << "12.345";
        QTest::newRow("width 1234567") << int(PriceCol::Width) << "1234567";
    }
    void editorsReadByTheColumnsKind() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        twoItems(w);
        auto &g = w.workspace().mfgPrice;
        const QString width = g.text(1, PriceCol::Width), amount = g.text(1, PriceCol::Amount);
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(1, col);
        auto *txtInput = child<QLineEdit>(w, QStringLiteral("txtInput"));
        QVERIFY(txtInput->isVisible());
        txtInput->selectAll();
        QTest::keyClicks(txtInput, typed);
        QCOMPARE(txtInput->text(), typed);
        QTest::keyClick(txtInput, Qt::Key_Return);
        const QString column = g.text(0, col).simplified();
        QVERIFY2(prompt.lastText().startsWith(QLatin1Char('(') + column), qPrintable(prompt.lastText()));
        QCOMPARE(grid->activeEditor(), txtInput);
        QCOMPARE(grid->col(), col);
        QCOMPARE(g.text(1, PriceCol::Amount), amount);
        txtInput->selectAll();
        QTest::keyClick(txtInput, Qt::Key_Escape);
        QCOMPARE(g.text(1, PriceCol::Width), width);

        prompt.shown.clear();
        auto *upCost = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
        upCost->setFocus();
        upCost->selectAll();
        QTest::keyClicks(upCost, QStringLiteral("7.5"));
        QCOMPARE(upCost->text(), QStringLiteral("7.5"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdPrice")), Qt::LeftButton);
        QVERIFY2(prompt.lastText().startsWith(QStringLiteral("(ปรับต้นทุน %")), qPrintable(prompt.lastText()));
        QCOMPARE(g.text(1, PriceCol::Amount), amount);
    }

    // A right-click on another item than the one pressed last: the row clicked becomes the
    // highlighted row and the menu names it and acts on it.
    void rightClickNamesTheRowClicked() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        twoItems(w);
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        auto cell = [grid](int row) { return grid->visualRect(grid->model()->index(row - 1, PriceCol::Width)).center(); };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(1));
        QCOMPARE(w.workspace().PopupRow, 1);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell(2));
        QCOMPARE(grid->row(), 2);
        QCOMPARE(w.workspace().PopupRow, 2);
        QCOMPARE(w.action(QStringLiteral("mnuPopDelete"))->text(), QStringLiteral("ลบรายการที่ 2"));
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }

    void popupNamesThePressedRowAndDeletes() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        frmMain w;
        twoItems(w);
        w.workspace().PopupRow = 2;
        w.setPopupCaptions();
        QCOMPARE(w.action(QStringLiteral("mnuPopDelete"))->text(), QStringLiteral("ลบรายการที่ 2"));
        QCOMPARE(w.action(QStringLiteral("mnuPopCalcSelect"))->text(), QStringLiteral("คำนวณราคาเฉพาะรายการที่ 2"));
        w.action(QStringLiteral("mnuPopDelete"))->trigger();
        QCOMPARE(w.workspace().mfgPrice.rows(), 3);
        QCOMPARE(w.workspace().mfgPrice.text(2, PriceCol::Qty), QStringLiteral("2"));
        // The totals row is no item: refused.
        w.workspace().PopupRow = 2;
        w.action(QStringLiteral("mnuPopDelete"))->trigger();
        QCOMPARE(w.workspace().mfgPrice.rows(), 3);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
        // Before any left press the commands of one item name row 0 and refuse it.
        const int shown = prompt.shown.size();
        w.workspace().PopupRow = 0;
        w.action(QStringLiteral("mnuPopCalcEdit"))->trigger();
        QCOMPARE(prompt.shown.size(), shown + 1);
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข"));
        // The whole job's spec change needs only an item.
        ModalLog modal;
        w.action(QStringLiteral("mnuPopAllEdit"))->trigger();
        QCOMPARE(modal.opened, QStringList{QStringLiteral("frmChangeSpec")});
    }

    void saveFlow() {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login(QString(), QString());
        ScriptedPrompt prompt;
        ModalLog modal;
        QString jobName = QStringLiteral("บ้านคุณประสิทธิ์");
        modal.act = [&](QDialog *d) {
            if (auto *register_ = qobject_cast<frmCustomer *>(d)) {
                register_->chooseRow(2);  // C0002, 5 %
                if (register_->windowTitle() == QStringLiteral("เปิดแฟ้มข้อมูล"))
                    register_->mnuPopHist_Click();
                else
                    register_->mnuPopSave_Click();
                return register_->result();
            }
            if (auto *history = qobject_cast<frmJobHistory *>(d)) {
                history->pickRow(1);
                return history->result();
            }
            if (auto *name = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*name, QStringLiteral("txtFileName"))->setText(jobName);
                QTest::mouseClick(child<QPushButton>(*name, QStringLiteral("OKButton")), Qt::LeftButton);
                return name->result();
            }
            return int(QDialog::Rejected);
        };
        frmMain w;
        // An empty job is not saved.
        w.action(QStringLiteral("mnuFileJob"))->trigger();
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาจัดทำข้อมูลราคาก่อนทำการบันทึก"));
        QVERIFY(modal.opened.isEmpty());

        twoItems(w);
        w.action(QStringLiteral("mnuFileJob"))->trigger();
        QCOMPARE(modal.opened, QStringList({"frmCustomer", "frmFileName"}));
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select count(*) from jobhist")).toInt(), 1);
        const QString docNo = App::instance().job.JobDocNo;
        QVERIFY2(docNo.startsWith(QStringLiteral("QT-")), qPrintable(docNo));
        QCOMPARE(w.windowTitle(), kTitle + QStringLiteral(" - (") + docNo + QStringLiteral(") ") + jobName);
        QVERIFY(App::instance().job.JobMode.startsWith(QLatin1Char('O')));
        QCOMPARE(w.workspace().mfgPrice.text(0, PriceCol::Discount), QStringLiteral("ส่วนลด 5  %"));

        // A later save updates the row; Save as adds one.
        modal.opened.clear();
        w.action(QStringLiteral("mnuFileJob"))->trigger();
        QVERIFY(modal.opened.isEmpty());
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select count(*) from jobhist")).toInt(), 1);
        jobName = QStringLiteral("สำเนา");
        w.action(QStringLiteral("mnuFileJobAs"))->trigger();
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select count(*) from jobhist")).toInt(), 2);

        // New asks before dropping changes; No keeps the job.
        const int rows = w.workspace().mfgPrice.rows();
        w.workspace().setItemInput(1, PriceCol::Desc, QStringLiteral("แก้แล้ว"));
        prompt.answers.enqueue(false);
        w.action(QStringLiteral("mnuFileNew"))->trigger();
        QCOMPARE(prompt.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(w.workspace().mfgPrice.rows(), rows);
        prompt.answers.enqueue(true);
        w.action(QStringLiteral("mnuFileNew"))->trigger();
        QCOMPARE(w.workspace().mfgPrice.rows(), 2);
        QCOMPARE(w.windowTitle(), kTitle);
        QCOMPARE(App::instance().job.JobMode, QStringLiteral("A"));

        // Open reopens the customer's first job through the picker.
        w.action(QStringLiteral("mnuFileOpen"))->trigger();
        QCOMPARE(w.workspace().mfgPrice.rows(), rows);
        QVERIFY2(w.windowTitle().startsWith(kTitle + QStringLiteral(" - (")), qPrintable(w.windowTitle()));
        QCOMPARE(w.workspace().mfgPrice.text(1, PriceCol::Desc), QStringLiteral("ห้องนอน; หน้าต่าง"));
    }

    // The main window's close box asks before dropping an unsaved job, as Exit does: No keeps the
    // window, its job and the login online; Yes closes and marks the login offline.
    void closeBoxAsksBeforeDroppingTheJob() {
        login(QString(), QString());
        ScriptedPrompt prompt;
        ModalLog modal;
        const auto online = [] {
            return Db::scalar(App::instance().settings.AccountDbName,
                              QStringLiteral("select d2_status from db2go where d2_musra='admin'")).toString();
        };
        Db::executeAccount(QStringLiteral("update db2go set d2_status='1' where d2_musra='admin'"));
        QCOMPARE(online(), QStringLiteral("1"));
        QPointer<mdiMain> main = new mdiMain();
        main->show();
        twoItems(*main->jobWindow());
        main->jobWindow()->workspace().markChanged();
        const int rows = main->jobWindow()->workspace().mfgPrice.rows();
        prompt.answers.enqueue(false);
        QVERIFY(!main->close());
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(prompt.shown.last().text, QStringLiteral("งานปัจจุบันยังไม่ได้บันทึก ต้องการละทิ้งการแก้ไขหรือไม่ ?"));
        QVERIFY(main->isVisible());
        QCOMPARE(main->jobWindow()->workspace().mfgPrice.rows(), rows);
        QCOMPARE(online(), QStringLiteral("1"));
        prompt.answers.enqueue(true);
        QVERIFY(main->close());
        QCOMPARE(online(), QStringLiteral("0"));
        delete main.data();
    }

    // Dropping an unsaved job asks first with No, the answer that keeps the job, preset: a
    // reflex Enter on the question loses nothing (Open asks the same question once a job is
    // picked).
    void droppingTheJobPresetsKeepingIt_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("New") << QStringLiteral("mnuFileNew");
        QTest::newRow("close box") << QString();
    }
    void droppingTheJobPresetsKeepingIt() {
        QFETCH(QString, how);
        login(QString(), QString());
        ScriptedPrompt prompt;
        ModalLog modal;
        QPointer<mdiMain> main = new mdiMain();
        main->show();
        twoItems(*main->jobWindow());
        main->jobWindow()->workspace().markChanged();
        const int rows = main->jobWindow()->workspace().mfgPrice.rows();
        prompt.answers.enqueue(false);
        if (how.isEmpty()) QVERIFY(!main->close());
        else main->jobWindow()->action(how)->trigger();
        QVERIFY(!prompt.shown.isEmpty());
        QCOMPARE(prompt.shown.first().kind, QStringLiteral("question"));
        QCOMPARE(prompt.shown.first().text, QStringLiteral("งานปัจจุบันยังไม่ได้บันทึก ต้องการละทิ้งการแก้ไขหรือไม่ ?"));
        QVERIFY(prompt.shown.first().preset == Prompt::Answer::No);
        QCOMPARE(main->jobWindow()->workspace().mfgPrice.rows(), rows);
        main->jobWindow()->workspace().markSaved();
        delete main.data();
    }

    void cancelledFirstSaveStoresNothing() {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login(QString(), QString());
        ScriptedPrompt prompt;
        ModalLog modal;  // every window closed without a choice
        frmMain w;
        twoItems(w);
        w.action(QStringLiteral("mnuFileJob"))->trigger();
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select count(*) from jobhist")).toInt(), 0);
        QCOMPARE(App::instance().job.JobMode, QStringLiteral("A"));
        QCOMPARE(w.windowTitle(), kTitle);
    }
};

QTEST_MAIN(TestJobWindow)
#include "tst_jobwindow.moc"
