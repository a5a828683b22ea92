// The progress-payment window as the office keeps it: projects by status in the tree (each node
// carrying its running number), a project's details and boxes, a schedule of four terms worked
// out as the office works it, saved whole (again replacing it) with the project's new status,
// which the next opening shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <map>
#include "accounts/forms/frmPayTerm.h"
#include "accounts/PayTerm.h"
#include "base/Database.h"
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "job/JobStore.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::accounts::payterm;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

class TestPayTermWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    static QTreeWidgetItem *find(QTreeWidget *tree, const QString &key)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }
    static QTreeWidgetItem *projectOf(QTreeWidget *tree, const QString &running)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == running) return *it;
        return nullptr;
    }
private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
    }
    void init()
    {
        db->runSql(co, QStringLiteral(
            "delete from jobhist; delete from payterm; delete from payplan;"
            "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values"
            " (1,'C0002','QT-69-0001','อาคารสำนักงาน ชั้น 1',100000,'2026-03-15','2',4,1,0,1,''),"
            " (2,'C0001','QT-69-0002','บ้านพักอาศัย',0,'2026-04-01','1',0,0,0,0,''),"
            " (3,'C0003','QT-69-0003','งานไม่อนุมัติ',5000,'2026-04-02','4',0,0,0,0,''),"
            " (4,'C0003','QT-69-0004','สถานะแปลก',5000,'2026-04-02','7',0,0,0,0,'');"));
    }

    void menuIsNeverRefused()
    {
        const auto run = qv::test::runCommandDenied(QStringLiteral("mnuDataPayTerm"), QStringLiteral(".41.43.45.46."));
        QCOMPARE(run.opened, QStringLiteral("frmPayTerm"));
        QCOMPARE(run.title, QStringLiteral("ระบบบริหารเงินเบิกงวดงาน"));
    }

    void treeByStatus()
    {
        frmPayTerm w;
        QVERIFY(w.load());
        auto *tree = child<QTreeWidget>(w, "trvJob");
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("Shop"));
        QCOMPARE(tree->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("Non"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
        QTreeWidgetItem *first = find(tree, QStringLiteral("2Infinish1"));
        QVERIFY(first);
        QCOMPARE(first->text(0), QStringLiteral("QT-69-0001 อาคารสำนักงาน ชั้น 1"));
        QVERIFY(find(tree, QStringLiteral("4Non1")));
        QVERIFY(!find(tree, QStringLiteral("7")));   // an unknown status has no group
    }

    // Budget 100,000.00, four terms, all boxes ticked: the worked example of the office.
    void scheduleWorkedOutSavedAndReopened()
    {
        ScriptedPrompt prompt;
        {
            frmPayTerm w;
            QVERIFY(w.load());
            w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
            QCOMPARE(child<QLabel>(w, "lblCustDetail_1")->text(), QStringLiteral("คุณประสิทธิ์ มั่นคง"));
            QCOMPARE(child<QLabel>(w, "lblJobDetail_2")->text(), QStringLiteral("100,000.00"));
            QCOMPARE(child<QComboBox>(w, "cboJobStatus")->currentIndex(), 2);
            QCOMPARE(child<QLineEdit>(w, "txtPayTerm")->text(), QStringLiteral("4"));
            QVERIFY(child<QCheckBox>(w, "chkTax_0")->isChecked());
            QVERIFY(!child<QCheckBox>(w, "chkTax_1")->isChecked());
            QCOMPARE(formatPlain(double(toSatang(w.rates().retention, 100, 1)) / 10000), QStringLiteral("0.05"));
            child<QCheckBox>(w, "chkTax_1")->setChecked(true);
            child<QComboBox>(w, "cboOption")->setEditText(QStringLiteral("แบบ A"));
            child<QPushButton>(w, "cmdCreate")->click();
            GridModel &g = w.schedule();
            QCOMPARE(g.rows(), 5);
            QCOMPARE(g.rowTexts(4).mid(0, 3), (QStringList{"4", "", "แบบ A"}));
            QCOMPARE(g.text(4, Balance), QStringLiteral("100,000.00"));
            auto *view = child<GridView>(w, "mfgPayTerm");
            qv::test::typeInto(view, 1, Percent, QStringLiteral("10"));
            QCOMPARE(g.rowTexts(1).mid(Amount), (QStringList{"10,000.00", "300.00", "700.00", "500.00", "8,500.00", "90,000.00"}));
            qv::test::typeInto(view, 2, Amount, QStringLiteral("25000"));
            QCOMPARE(g.text(2, Percent), QStringLiteral("25.00"));
            QCOMPARE(g.text(2, Balance), QStringLiteral("65,000.00"));
            child<QComboBox>(w, "cboJobStatus")->setCurrentIndex(3);
            // Terms that share out 35 % of the budget are refused, as the contract refuses them.
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! (ชำระ % งวดที่ 1, 2, 3, 4 รวม 35 % ต้องรวมได้ 100 %)"));
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running='QT-69-0001'")).toInt(), 0);
            qv::test::typeInto(view, 3, Percent, QStringLiteral("30"));
            qv::test::typeInto(view, 4, Percent, QStringLiteral("35"));
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            child<QPushButton>(w, "cmdSave")->click();   // saved again: replaced, not doubled
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running='QT-69-0001'")).toInt(), 4);
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_percent from payterm where pt_term=2")).toDouble(), 25.0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payplan")).toInt(), 1);
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(jh_status, jh_tax7) from jobhist where jh_no=1")).toString(), QStringLiteral("31"));
        frmPayTerm again;
        QVERIFY(again.load());
        QVERIFY(find(child<QTreeWidget>(again, "trvJob"), QStringLiteral("3Finish1")));
    }

    // The VAT box charges the company's own rate (cp_tax of profile 1: 7 %, none, 10 %) and names
    // it, as the VAT column does; a term works its VAT out at it, and the saved schedule shows the
    // same figures when the project is chosen again. Unticked, no rate charges anything.
    void vatBoxTakesTheCompanyRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("row");   // amount, withholding, VAT, retention, net, balance
        using L = QStringList;
        QTest::newRow("7 ticked") << 7 << true << L{"10,000.00", "300.00", "700.00", "500.00", "8,500.00", "90,000.00"};
        QTest::newRow("7 unticked") << 7 << false << L{"10,000.00", "300.00", "0.00", "500.00", "9,200.00", "90,000.00"};
        QTest::newRow("0 ticked") << 0 << true << L{"10,000.00", "300.00", "0.00", "500.00", "9,200.00", "90,000.00"};
        QTest::newRow("0 unticked") << 0 << false << L{"10,000.00", "300.00", "0.00", "500.00", "9,200.00", "90,000.00"};
        QTest::newRow("10 ticked") << 10 << true << L{"10,000.00", "300.00", "1,000.00", "500.00", "8,200.00", "90,000.00"};
        QTest::newRow("10 unticked") << 10 << false << L{"10,000.00", "300.00", "0.00", "500.00", "9,200.00", "90,000.00"};
    }
    void vatBoxTakesTheCompanyRate()
    {
        QFETCH(int, rate);
        QFETCH(bool, ticked);
        QFETCH(QStringList, row);
        const QVariant before = Db::scalar(co, QStringLiteral("select cp_tax from company where cp_no=1"));
        db->runSql(co, QStringLiteral("update company set cp_tax=%1 where cp_no=1;").arg(rate));
        const auto restore = qScopeGuard([&] {
            db->runSql(co, QStringLiteral("update company set cp_tax=%1 where cp_no=1;").arg(before.toInt()));
        });
        const QString caption = QStringLiteral("ภาษีมูลค่าเพิ่ม %1%").arg(rate);
        const QString header = QStringLiteral("Vat %1%").arg(rate);
        ScriptedPrompt prompt;
        {
            frmPayTerm w;
            QVERIFY(w.load());
            QCOMPARE(child<QCheckBox>(w, "chkTax_1")->text(), caption);
            QCOMPARE(w.schedule().text(0, Vat), header);
            w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
            child<QCheckBox>(w, "chkTax_1")->setChecked(ticked);
            child<QPushButton>(w, "cmdCreate")->click();
            qv::test::typeInto(child<GridView>(w, "mfgPayTerm"), 1, Percent, QStringLiteral("10"));
            QCOMPARE(w.schedule().rowTexts(1).mid(Amount), row);
            for (int term = 2; term <= 4; ++term)
                qv::test::typeInto(child<GridView>(w, "mfgPayTerm"), term, Percent, QStringLiteral("30"));
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select jh_tax7 from jobhist where jh_no=1")).toInt(), ticked ? 1 : 0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_percent from payterm where pt_jh_running='QT-69-0001' and pt_term=1"))
                     .toDouble(), 10.0);
        frmPayTerm again;
        QVERIFY(again.load());
        again.chooseNode(find(child<QTreeWidget>(again, "trvJob"), QStringLiteral("2Infinish1")));
        QCOMPARE(child<QCheckBox>(again, "chkTax_1")->isChecked(), ticked);
        QCOMPARE(again.schedule().text(0, Vat), header);
        QCOMPARE(again.schedule().rowTexts(1).mid(Amount), row);
    }

    // Profile 1 holding a rate no term can be worked out at (150 %): the company's rate is read by
    // its one reader, whose message names it and its range; no window.
    void impossibleCompanyRateIsRefused()
    {
        const QVariant before = Db::scalar(co, QStringLiteral("select cp_tax from company where cp_no=1"));
        db->runSql(co, QStringLiteral("update company set cp_tax=150 where cp_no=1;"));
        const auto restore = qScopeGuard([&] {
            db->runSql(co, QStringLiteral("update company set cp_tax=%1 where cp_no=1;").arg(before.toInt()));
        });
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(!w.load());
        QVERIFY2(prompt.lastText().endsWith(QStringLiteral(") กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"))
                     && prompt.lastText().contains(QStringLiteral("0 ถึง 100")), qPrintable(prompt.lastText()));
    }

    // A project with a stored schedule: choosing it shows the schedule worked out; saving it as it
    // stands, or replaced by a new one, asks nothing. A schedule another desk saved since the window
    // read it is not written over: the save is refused naming that desk, and its terms stay.
    void storedScheduleShownAndKept()
    {
        db->runSql(co, QStringLiteral(
            "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values"
            " (5,'C0002','QT-69-3001','โกดังสินค้า',200000,'2026-05-01','1',3,0,0,0,'');"
            "insert into payterm values (1,'แบบ B','',1,'QT-69-3001','2026-06-01','มัดจำ',0,10,1),"
            " (2,'แบบ B','',2,'QT-69-3001','','',0,25,1), (3,'แบบ B','',3,'QT-69-3001','','',0,65,1);"));
        const QString percents = QStringLiteral(
            "select group_concat(round(pt_percent) order by pt_term) from payterm where pt_jh_running='QT-69-3001'");
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *tree = child<QTreeWidget>(w, "trvJob");
        QTreeWidgetItem *project = find(tree, QStringLiteral("1Start2"));
        QVERIFY(project);
        project->parent()->setExpanded(true);
        tree->scrollToItem(project);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project).center());
        QCOMPARE(child<QLabel>(w, "lblJobDetail_0")->text(), QStringLiteral("QT-69-3001"));
        GridModel &g = w.schedule();
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.rowTexts(1).mid(0, 8), (QStringList{"1", "01/06/2569", "แบบ B", "", "มัดจำ", "0", "10.00", "20,000.00"}));
        QCOMPARE(g.text(2, Amount), QStringLiteral("50,000.00"));
        QCOMPARE(g.text(2, Balance), QStringLiteral("130,000.00"));
        QCOMPARE(g.text(3, Balance), QStringLiteral("0.00"));

        child<QPushButton>(w, "cmdSave")->click();   // as it stands: nothing to ask
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, percents).toString(), QStringLiteral("10,25,65"));

        child<QPushButton>(w, "cmdCreate")->click();   // three new terms over the stored ones
        QCOMPARE(g.text(1, Percent), QStringLiteral("0.00"));
        child<QPushButton>(w, "cmdSave")->click();      // of 0 %: refused before anything is asked
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! (ชำระ % งวดที่ 1, 2, 3 รวม 0 % ต้องรวมได้ 100 %)"));
        auto *view = child<GridView>(w, "mfgPayTerm");
        qv::test::typeInto(view, 1, Percent, QStringLiteral("20"));
        qv::test::typeInto(view, 2, Percent, QStringLiteral("30"));
        qv::test::typeInto(view, 3, Percent, QStringLiteral("50"));
        const qsizetype asked = prompt.shown.size();
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.shown.size(), asked + 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, percents).toString(), QStringLiteral("20,30,50"));

        // Another desk reads the schedule as stored now and saves its own percents.
        GridModel other;
        accounts::TermLines otherLines;
        accounts::LayoutPayTermGrid(other, 7);
        QVERIFY(accounts::LoadStoredSchedule(co, QStringLiteral("QT-69-3001"), other, otherLines, int64_t(20000000),
                                             accounts::TermRates{}, true));
        otherLines[0].percent = ExactDecimal{40, 0};
        otherLines[1].percent = ExactDecimal{10, 0};
        accounts::ScheduleHeader h;
        h.running = QStringLiteral("QT-69-3001");
        h.terms = 3;
        h.readVersion = ReadRecordVersion(co, QStringLiteral("pay schedule"), h.running);
        h.login = QStringLiteral("somchai");
        accounts::SaveSchedule(co, otherLines, h);
        qv::test::typeInto(view, 1, Percent, QStringLiteral("25"));
        qv::test::typeInto(view, 2, Percent, QStringLiteral("25"));
        child<QPushButton>(w, "cmdSave")->click();
        QVERIFY2(prompt.lastText().contains(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("บันทึกโดย somchai")), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(co, percents).toString(), QStringLiteral("40,10,50"));
    }

    // What a term's cells read of the typed keys is what the save stores: the invoice grouped, a
    // percent with its two decimals and the largest, the percent a typed amount gives; one past
    // the range, a minus, a third decimal or letters are refused at the cell with message 100
    // (naming the column, or the term).
    void typedCellsAreStoredAsRead_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // the first term's column as stored; empty: refused
        QTest::newRow("invoice grouped") << int(Invoice) << "1,200" << "1200";
        QTest::newRow("invoice letters") << int(Invoice) << "12abc" << "";
        QTest::newRow("invoice five places") << int(Invoice) << "1.00001" << "";
        QTest::newRow("invoice past its column") << int(Invoice) << "1,000,000,000,000,000" << "";
        QTest::newRow("percent decimal point") << int(Percent) << "33.5" << "33.5";
        QTest::newRow("percent largest") << int(Percent) << "100" << "100";
        QTest::newRow("percent one past") << int(Percent) << "100.01" << "";
        QTest::newRow("percent minus") << int(Percent) << "-1" << "";
        QTest::newRow("percent third decimal") << int(Percent) << "33.333" << "";
        // an amount typed gives its term the percent it is of the budget (100,000.00)
        QTest::newRow("amount grouped") << int(Amount) << "33,333.33" << "33.33";
        QTest::newRow("amount decimal point") << int(Amount) << "12500.5" << "12.5";
        QTest::newRow("amount one past") << int(Amount) << "1,000,000,000" << "";
        QTest::newRow("amount minus") << int(Amount) << "-5" << "";
        QTest::newRow("amount third decimal") << int(Amount) << "1.005" << "";
    }
    void typedCellsAreStoredAsRead()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
        child<QLineEdit>(w, "txtPayTerm")->setText(QStringLiteral("2"));
        child<QPushButton>(w, "cmdCreate")->click();
        auto *view = child<GridView>(w, "mfgPayTerm");
        const auto told = prompt.shown.size();
        QLineEdit *editor = qv::test::keyInto(view, 1, col, typed);
        QVERIFY(editor);
        if (stored.isEmpty()) {
            QCOMPARE(prompt.shown.size(), told + 1);
            QVERIFY2(prompt.lastText().contains(errorText(err::InvalidValue).message), qPrintable(prompt.lastText()));
            QCOMPARE(view->activeEditor(), editor);
            return;
        }
        QCOMPARE(prompt.shown.size(), told);
        // The percents make 100 whatever the first term took.
        const QString first = col == Percent ? typed : col == Amount ? stored : QStringLiteral("40");
        if (col == Invoice) qv::test::keyInto(view, 1, Percent, first);
        qv::test::keyInto(view, 2, Percent, QString::number(100 - first.toDouble()));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const QString column = col == Invoice ? QStringLiteral("pt_invoice") : QStringLiteral("pt_percent");
        QCOMPARE(Db::scalar(co, QStringLiteral("select %1 from payterm where pt_jh_running='QT-69-0001' and pt_term=1").arg(column))
                     .toString(),
                 stored);
    }

    // A save writes its terms in one statement: two terms cost the server what fifty do (each
    // measured on a schedule saved once already, so both claim a version that exists).
    void saveCostDoesNotGrowWithTerms()
    {
        std::map<int, qv::test::Exchanges> byTerms;
        for (const int n : {2, 50}) {
            GridModel grid;
            accounts::TermLines lines;
            accounts::LayoutPayTermGrid(grid, 7);
            accounts::CreateSchedule(grid, lines, n, QString(), int64_t(10000000), accounts::TermRates{});
            for (accounts::TermLine &l : lines) l.percent = ExactDecimal{100 / n, 0};
            accounts::ScheduleHeader h;
            h.running = QStringLiteral("QT-69-0001");
            h.terms = n;
            h.login = QStringLiteral("somchai");
            for (int pass = 0; pass < 2; ++pass) {
                h.readVersion = ReadRecordVersion(co, QStringLiteral("pay schedule"), h.running);
                byTerms[n] = qv::test::ExchangesOf(co, [&] { accounts::SaveSchedule(co, lines, h); });
            }
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running=? and pt_percent=?"),
                                {h.running, 100 / n}).toLongLong(),
                     qint64(n));
        }
        QVERIFY2(byTerms[2] == byTerms[50],
                 qPrintable(QStringLiteral("%1/%2 against %3/%4").arg(byTerms[2].sent).arg(byTerms[2].server)
                                .arg(byTerms[50].sent).arg(byTerms[50].server)));
    }

    // Two projects picked in turn in the tree, the way the office switches: each shows its own
    // schedule, or an empty grid when it has none; a save on the empty one stores nothing, and the
    // other project's terms are never stored under it.
    void eachProjectShowsItsOwnSchedule()
    {
        db->runSql(co, QStringLiteral(
            "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values"
            " (5,'C0002','QT-68-0903','โกดังสินค้า',200000,'2026-05-01','1',4,0,0,0,''),"
            " (6,'C0001','QT-68-0902','บ้านเดี่ยว',150000,'2026-05-02','1',3,0,0,0,'');"
            "insert into payterm values (1,'แบบ B','',1,'QT-68-0903','2026-06-01','มัดจำ',0,10,1),"
            " (2,'แบบ B','',2,'QT-68-0903','','',0,20,1), (3,'แบบ B','',3,'QT-68-0903','','',0,30,1),"
            " (4,'แบบ B','',4,'QT-68-0903','','',0,40,1);"));
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *tree = child<QTreeWidget>(w, "trvJob");
        const auto pick = [&](const QString &running) {
            QTreeWidgetItem *project = nullptr;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, Qt::UserRole + 1).toString() == running) project = *it;
            QVERIFY(project);
            project->parent()->setExpanded(true);
            tree->scrollToItem(project);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project).center());
            QCOMPARE(child<QLabel>(w, "lblJobDetail_0")->text(), running);
        };
        GridModel &g = w.schedule();
        pick(QStringLiteral("QT-68-0903"));
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.text(4, Percent), QStringLiteral("40.00"));
        pick(QStringLiteral("QT-68-0902"));
        QCOMPARE(g.rows(), 2);
        QCOMPARE(g.rowTexts(1).join(QString()), QString());
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("เพิ่มข้อมูล"));   // message 118: no schedule to save
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running='QT-68-0902'")).toInt(), 0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select jh_payterm from jobhist where jh_running='QT-68-0902'")).toInt(), 3);
        pick(QStringLiteral("QT-68-0903"));
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.text(1, Detail), QStringLiteral("มัดจำ"));
        // Its own schedule made and saved: three terms, stored under it alone.
        pick(QStringLiteral("QT-68-0902"));
        child<QPushButton>(w, "cmdCreate")->click();
        QCOMPARE(g.rows(), 4);
        for (int term = 1; term <= 3; ++term)
            qv::test::typeInto(child<GridView>(w, "mfgPayTerm"), term, Percent, term == 3 ? QStringLiteral("40") : QStringLiteral("30"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running='QT-68-0902'")).toInt(), 3);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running='QT-68-0903'")).toInt(), 4);
    }

    // A schedule saved for a project deleted at another desk since it was shown: the message names
    // the job by its number and name, nothing is stored, and the project leaves the window and the
    // tree (read again), so nothing more is typed for it.
    void savedAfterItsProjectWasDeleted()
    {
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        w.show();
        auto *tree = child<QTreeWidget>(w, "trvJob");
        QTreeWidgetItem *project = projectOf(tree, QStringLiteral("QT-69-0002"));
        QVERIFY(project);
        project->parent()->setExpanded(true);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project).center());
        QCOMPARE(child<QLabel>(w, "lblJobDetail_0")->text(), QStringLiteral("QT-69-0002"));
        child<QLineEdit>(w, "txtPayTerm")->setText(QStringLiteral("2"));
        child<QPushButton>(w, "cmdCreate")->click();
        for (int term = 1; term <= 2; ++term) qv::test::typeInto(child<GridView>(w, "mfgPayTerm"), term, Percent, QStringLiteral("50"));
        db->runSql(co, QStringLiteral("delete from jobhist where jh_running='QT-69-0002';"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(),
                 NamedErrorText(err::RecordNotFound, QStringLiteral("งาน QT-69-0002 บ้านพักอาศัย ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก")).message);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm where pt_jh_running='QT-69-0002'")).toInt(), 0);
        QVERIFY(!projectOf(tree, QStringLiteral("QT-69-0002")));
        QCOMPARE(child<QLabel>(w, "lblJobDetail_0")->text(), QString());
        QCOMPARE(w.schedule().text(1, Term), QString());
    }

    // A project without budget, or stored while rows waited for a price run (its stored amount is
    // no budget): the schedule is made, nothing is worked out, nothing breaks.
    void noBudgetComputesNothing_data()
    {
        QTest::addColumn<bool>("waiting");  // jh_waiting of the project
        QTest::addColumn<QString>("shown");
        QTest::newRow("budget 0") << false << "0.00";
        QTest::newRow("waiting for a price run") << true << job::WaitingBudgetText();
    }
    void noBudgetComputesNothing()
    {
        QFETCH(bool, waiting);
        QFETCH(QString, shown);
        if (waiting)
            Db::execute(co, QStringLiteral("update jobhist set jh_jobamt=80000, jh_waiting=1 where jh_no=2"));
        frmPayTerm w;
        QVERIFY(w.load());
        w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("1Start1")));
        QCOMPARE(child<QLabel>(w, "lblJobDetail_2")->text(), shown);
        child<QLineEdit>(w, "txtPayTerm")->setText(QStringLiteral("2"));
        child<QPushButton>(w, "cmdCreate")->click();
        auto *view = child<GridView>(w, "mfgPayTerm");
        qv::test::typeInto(view, 1, Percent, QStringLiteral("50"));
        QCOMPARE(w.schedule().text(1, Percent), QStringLiteral("50"));
        QCOMPARE(w.schedule().text(1, Amount), QStringLiteral("0"));
    }

    // A 20-digit percent is past the range of money: message 100 on the cell, the editor stays,
    // and the corrected percent is what the schedule stores.
    void percentPastTheRangeIsRefused()
    {
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
        child<QPushButton>(w, "cmdCreate")->click();
        auto *view = child<GridView>(w, "mfgPayTerm");
        view->setCurrentCell(1, Percent);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());
        auto *percent = child<QLineEdit>(w, "txtPercent");
        QCOMPARE(view->activeEditor(), percent);
        percent->selectAll();
        QTest::keyClicks(percent, QStringLiteral("12345678901234567890"));
        QTest::keyClick(percent, Qt::Key_Return);
        QCOMPARE(prompt.lastText(), QStringLiteral("(% เบิก: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(view->row(), 1);
        QCOMPARE(view->col(), int(Percent));
        QTest::keyClicks(percent, QStringLiteral("10"));
        QTest::keyClick(percent, Qt::Key_Return);
        QCOMPARE(w.schedule().text(1, Amount), QStringLiteral("10,000.00"));
        for (int term = 2; term <= 4; ++term)
            qv::test::typeInto(view, term, Percent, QStringLiteral("30"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_percent from payterm where pt_term=1")).toDouble(), 10.0);
    }

    // A percent typed key by key into a term of the schedule (budget 100,000.00): a term's percent
    // keeps two decimals (as the contract's), so it is stored exactly as typed, point and all; a
    // third place is refused with a message naming the column and the term keeps its 0. Never a
    // point dropped into 335.
    void typedPercentIsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");    // pt_percent of term 1
        QTest::addColumn<QString>("cell");     // the percent shown: the same number
        QTest::addColumn<QString>("amount");   // empty: refused
        QTest::addColumn<QString>("rest");     // typed into term 2, so that the terms add up to 100 %
        QTest::newRow("33.5") << "33.5" << 33.5 << "33.50" << "33,500.00" << "66.5";
        QTest::newRow("33.50") << "33.50" << 33.5 << "33.50" << "33,500.00" << "66.5";
        QTest::newRow("100") << "100" << 100.0 << "100.00" << "100,000.00" << "";
        QTest::newRow("0.5") << "0.5" << 0.5 << "0.50" << "500.00" << "99.5";
        QTest::newRow("33.555") << "33.555" << 0.0 << "0.00" << "" << "100";
        QTest::newRow("12.3456") << "12.3456" << 0.0 << "0.00" << "" << "100";
        QTest::newRow("33.55555") << "33.55555" << 0.0 << "0.00" << "" << "100";
        QTest::newRow("1.2.3") << "1.2.3" << 0.0 << "0.00" << "" << "100";
    }
    void typedPercentIsStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, cell);
        QFETCH(QString, amount);
        QFETCH(QString, rest);
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
        child<QPushButton>(w, "cmdCreate")->click();
        auto *percent = qv::test::keyInto(child<GridView>(w, "mfgPayTerm"), 1, Percent, typed);
        QCOMPARE(percent, child<QLineEdit>(w, "txtPercent"));
        if (amount.isEmpty()) {
            // refused at the cell by its kind: a term's percent keeps two places
            QCOMPARE(prompt.lastText(), QStringLiteral("(% เบิก: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            QTest::keyClick(percent, Qt::Key_Escape);
        } else {
            QVERIFY(prompt.shown.isEmpty());
            QCOMPARE(w.schedule().text(1, Amount), amount);
        }
        QCOMPARE(w.schedule().text(1, Percent), cell);
        if (!rest.isEmpty())
            qv::test::typeInto(child<GridView>(w, "mfgPayTerm"), 2, Percent, rest);
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_percent from payterm where pt_term=1")).toDouble(), stored);
    }

    // The number of terms keeps a typed point: "3.5" makes no 35 terms, it is refused with message
    // 100 and the schedule stays as it was; the save refuses it too.
    void termCountKeepsItsPoint()
    {
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
        child<QPushButton>(w, "cmdCreate")->click();
        QCOMPARE(w.schedule().rows(), 5);
        auto *count = child<QLineEdit>(w, "txtPayTerm");
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("3.5"));
        QCOMPARE(count->text(), QStringLiteral("3.5"));
        const QString named = QStringLiteral("(กำหนดงวดเบิก: จำนวนเต็ม 1 ถึง 999) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
        child<QPushButton>(w, "cmdCreate")->click();
        QCOMPARE(prompt.lastText(), named);
        QCOMPARE(w.schedule().rows(), 5);
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), named);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm")).toInt(), 0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select jh_payterm from jobhist where jh_no=1")).toInt(), 4);
    }

    // An amount typed for a term (budget 3,170.00, three terms, all boxes ticked) gives the term its
    // percent, which alone is stored: the term shows what that percent gives back, its taxes worked
    // from that, so the schedule read again shows what was saved. An amount past the budget is
    // refused at the cell naming the budget, as a percent past 100 is.
    void typedAmountIsShownAsStored()
    {
        db->runSql(co, QStringLiteral(
            "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values"
            " (5,'C0001','QT-68-0002','ห้องประชุม',3170,'2025-11-20','1',3,1,1,1,'')"));
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        w.chooseNode(projectOf(child<QTreeWidget>(w, "trvJob"), QStringLiteral("QT-68-0002")));
        child<QPushButton>(w, "cmdCreate")->click();
        auto *view = child<GridView>(w, "mfgPayTerm");
        QLineEdit *amount = qv::test::keyInto(view, 1, Amount, QStringLiteral("999,999,999.99"));
        QVERIFY(amount);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("(จำนวนเงิน: 0 ถึง 3,170 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QTest::keyClick(amount, Qt::Key_Escape);
        QCOMPARE(w.schedule().text(1, Percent), QStringLiteral("0.00"));
        qv::test::keyInto(view, 1, Amount, QStringLiteral("1,000.5"));
        QCOMPARE(prompt.shown.size(), 1);
        const auto row = [&](int r) {
            QStringList cells;
            for (int c = Percent; c <= Balance; ++c) cells << w.schedule().text(r, c);
            return cells;
        };
        const QStringList first{"31.56", "1,000.45", "30.01", "70.03", "50.02", "850.39", "2,169.55"};
        QCOMPARE(row(1), first);
        qv::test::keyInto(view, 2, Percent, QStringLiteral("30"));
        qv::test::keyInto(view, 3, Percent, QStringLiteral("38.44"));
        QCOMPARE(row(1), first);
        QCOMPARE(w.schedule().text(3, Amount), QStringLiteral("1,218.55"));
        QCOMPARE(w.schedule().text(3, Balance), QStringLiteral("0.00"));
        const QList<QStringList> saved{row(1), row(2), row(3)};
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select pt_percent from payterm where pt_jh_running='QT-68-0002' and pt_term=1"))
                     .toDouble(),
                 31.56);
        // read again in a window of its own: the schedule as it was shown when saved
        frmPayTerm again;
        QVERIFY(again.load());
        again.chooseNode(projectOf(child<QTreeWidget>(again, "trvJob"), QStringLiteral("QT-68-0002")));
        QList<QStringList> read;
        for (int r = 1; r <= 3; ++r) {
            QStringList cells;
            for (int c = Percent; c <= Balance; ++c) cells << again.schedule().text(r, c);
            read << cells;
        }
        QCOMPARE(read, saved);
    }

    // An invoice cell of letters: refused at the cell with the message naming the term, nothing stored.
    void badRowStoresNothing()
    {
        ScriptedPrompt prompt;
        frmPayTerm w;
        QVERIFY(w.load());
        w.chooseNode(find(child<QTreeWidget>(w, "trvJob"), QStringLiteral("2Infinish1")));
        child<QPushButton>(w, "cmdCreate")->click();
        qv::test::typeInto(child<GridView>(w, "mfgPayTerm"), 3, Invoice, QStringLiteral("INV-3"));
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! งวดที่ 3"));
        QCOMPARE(w.schedule().text(3, Invoice), QStringLiteral("0"));
        child<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from payterm")).toInt(), 0);
    }
};

QTEST_MAIN(TestPayTermWindow)
#include "tst_paytermwindow.moc"
