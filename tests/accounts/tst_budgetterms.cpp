// One budget split into terms the same way in both windows that show it: the pay-term window
// (what MariaDB keeps of a schedule is its percents, shown again when the project is chosen) and
// the contract window (what its paper prints). The terms add up to the budget to the satang, the
// last term taking what the others leave, and both windows take and refuse the same percents.
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include "accounts/forms/frmPayTerm.h"
#include "accounts/forms/frmPromise.h"
#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "printing/PrintFixture.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
QTreeWidgetItem *projectNode(QTreeWidget *tree, const QString &running)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toString() == running) return *it;
    return nullptr;
}
}  // namespace

class TestBudgetTerms : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    // The project QT-69-5001 of the given budget, with no schedule yet.
    void project(const QString &budget)
    {
        db->runSql(co, QStringLiteral("delete from jobhist; delete from payterm; delete from payplan;"
                                      "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, "
                                      "jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values "
                                      "(1,'C0002','QT-69-5001','อาคารสามงวด',%1,'2026-03-15','1',0,0,0,0,'');")
                           .arg(budget));
    }
    // The pay-term window with the project chosen and a schedule of n terms created.
    static void chooseProject(frmPayTerm &w, int n)
    {
        QVERIFY(w.load());
        w.chooseNode(projectNode(child<QTreeWidget>(w, "trvJob"), QStringLiteral("QT-69-5001")));
        auto *terms = child<QLineEdit>(w, "txtPayTerm");
        terms->setText(QString::number(n));
        child<QPushButton>(w, "cmdCreate")->click();
        QCOMPARE(w.schedule().rows(), n + 1);
    }
    // The contract window with the budget typed and n terms started.
    static void startContract(frmPromise &w, const QString &budget, int n)
    {
        QVERIFY(w.load());
        child<QLineEdit>(w, "txtPromise_8")->setText(budget);
        auto *terms = child<GridView>(w, "mfgTerm");
        for (int r = 1; r <= n; ++r) {
            emit terms->cellClicked(r, 1);
            qv::test::typeInto(terms, r, 1, QStringLiteral("งวดที่ %1").arg(r));
        }
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
    }

    // A budget in terms, typed percent by percent into each window: every term's amount, the
    // pay-term window's last balance, what MariaDB keeps of the schedule and what the pay-term
    // window shows again from it, and what the contract prints.
    // 33.33 % of 100,000.01 is 33,330.0033, so 33,330.00 twice; the last term takes the rest,
    // 100,000.01 - 66,660.00 = 33,340.01. 0.01 % of 0.99 is nothing: the last takes 0.99.
    void budgetSharedToTheSatang_data()
    {
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("thirds of 100,000.01") << "100000.01" << QStringList{"33.33", "33.33", "33.34"}
                                              << QStringList{"33,330.00", "33,330.00", "33,340.01"};
        QTest::newRow("whole percents of 100,000.01") << "100000.01" << QStringList{"33", "33", "34"}
                                                      << QStringList{"33,000.00", "33,000.00", "34,000.01"};
        QTest::newRow("a budget short of a satang a term") << "0.99" << QStringList{"0.01", "0.01", "99.98"}
                                                           << QStringList{"0.00", "0.00", "0.99"};
        QTest::newRow("halves of 999,999,999.99") << "999999999.99" << QStringList{"50", "50"}
                                                  << QStringList{"500,000,000.00", "499,999,999.99"};
    }
    void budgetSharedToTheSatang()
    {
        QFETCH(QString, budget);
        QFETCH(QStringList, percents);
        QFETCH(QStringList, amounts);
        const int n = int(percents.size());
        project(budget);
        ScriptedPrompt prompt;
        {
            frmPayTerm w;
            chooseProject(w, n);
            auto *view = child<GridView>(w, "mfgPayTerm");
            for (int r = 1; r <= n; ++r) qv::test::typeInto(view, r, accounts::payterm::Percent, percents[r - 1]);
            for (int r = 1; r <= n; ++r)
                QCOMPARE(w.schedule().text(r, accounts::payterm::Amount), amounts[r - 1]);
            QCOMPARE(w.schedule().text(n, accounts::payterm::Balance), QStringLiteral("0.00"));
            child<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        QStringList stored;
        for (int r = 1; r <= n; ++r)
            stored << formatPlain(Db::scalar(co, QStringLiteral("select pt_percent from payterm where pt_term=?"), {r}).toDouble());
        QStringList typed;
        for (const QString &p : percents) typed << formatPlain(p.toDouble());
        QCOMPARE(stored, typed);
        {
            // The stored percents give back the same amounts.
            frmPayTerm again;
            QVERIFY(again.load());
            again.chooseNode(projectNode(child<QTreeWidget>(again, "trvJob"), QStringLiteral("QT-69-5001")));
            for (int r = 1; r <= n; ++r)
                QCOMPARE(again.schedule().text(r, accounts::payterm::Amount), amounts[r - 1]);
        }

        qv::test::PrintFolder print;
        frmPromise contract;
        startContract(contract, budget, n);
        auto *terms = child<GridView>(contract, "mfgTerm");
        for (int r = 1; r <= n; ++r) qv::test::typeInto(terms, r, 2, percents[r - 1]);
        QVERIFY2(prompt.shown.size() == 1, qPrintable(prompt.lastText()));   // only the pay-term save's
        for (int r = 1; r <= n; ++r) QCOMPARE(contract.terms().text(r, 3), amounts[r - 1]);
        auto *steps = child<GridView>(contract, "mfgTimeline");
        emit steps->cellClicked(1, 1);
        qv::test::typeInto(steps, 1, 1, QStringLiteral("ติดตั้ง"));
        child<QPushButton>(contract, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QLatin1Char('\n'));
        for (int r = 0; r < n; ++r) {
            bool found = false;
            for (const QString &line : text.split(QLatin1Char('\n')))
                found = found || (line.contains(QStringLiteral("งวดที่ %1").arg(r + 1)) && line.contains(percents[r])
                                  && line.trimmed().endsWith(amounts[r]));
            QVERIFY2(found, qPrintable(percents[r] + QLatin1Char(' ') + amounts[r] + QLatin1Char('\n') + text));
        }
    }

    // Both windows take a term's percent by the same kind: two decimals, 0 to 100. What one takes
    // the other takes; what one refuses (with message 100 naming the column) the other refuses.
    void bothWindowsTakeTheSamePercents_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("whole") << "33" << true;
        QTest::newRow("two decimals") << "33.33" << true;
        QTest::newRow("one decimal") << "12.5" << true;
        QTest::newRow("all of it") << "100" << true;
        QTest::newRow("three decimals") << "33.333" << false;
        QTest::newRow("four decimals") << "12.3456" << false;
        QTest::newRow("past 100") << "100.01" << false;
        QTest::newRow("two points") << "1.2.3" << false;
    }
    void bothWindowsTakeTheSamePercents()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        project(QStringLiteral("10000"));
        QStringList refusals;
        {
            ScriptedPrompt prompt;
            frmPayTerm w;
            chooseProject(w, 2);
            QVERIFY(qv::test::ShownActive(w));
            auto *editor = qv::test::keyInto(child<GridView>(w, "mfgPayTerm"), 1, accounts::payterm::Percent, typed);
            QVERIFY(editor);
            QCOMPARE(prompt.shown.isEmpty(), taken);
            if (!taken) {
                refusals << prompt.lastText();
                QTest::keyClick(editor, Qt::Key_Escape);
            }
        }
        {
            ScriptedPrompt prompt;
            frmPromise w;
            startContract(w, QStringLiteral("10,000.00"), 2);
            QVERIFY(qv::test::ShownActive(w));
            auto *editor = qv::test::keyInto(child<GridView>(w, "mfgTerm"), 1, 2, typed);
            QVERIFY(editor);
            QCOMPARE(prompt.shown.isEmpty(), taken);
            if (!taken) {
                refusals << prompt.lastText();
                QTest::keyClick(editor, Qt::Key_Escape);
            }
        }
        for (const QString &r : refusals)
            QVERIFY2(r.contains(QStringLiteral("0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง")), qPrintable(r));
    }
};

QTEST_MAIN(TestBudgetTerms)
#include "tst_budgetterms.moc"
