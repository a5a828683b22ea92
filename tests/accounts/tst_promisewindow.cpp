// The work contract as a clerk draws it up: reached from the job window with its right, a picked
// job fills the parties and the budget, terms of 30/40/30 % get their amounts, each step its own
// duration, and the print stages both lists and previews the contract; a term without a percent
// or a contract without a first step prints nothing. Through the program's own picker a job stored
// with rows waiting for a price run gives no budget.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include "accounts/forms/frmInvoice.h"
#include "accounts/forms/frmPromise.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "printing/PrintFixture.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobStore.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "shell/forms/JobPickers.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

class TestPromiseWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QWidget *askedBy = nullptr;  // the window that asked the stub picker

    // A contract of three terms and two steps for the picked job.
    static void fill(frmPromise &w, bool secondPercent = true, bool firstStep = true)
    {
        auto *terms = child<GridView>(w, "mfgTerm");
        const QStringList percents{"30", secondPercent ? "40" : "", "30"};
        for (int r = 1; r <= 3; ++r) {
            emit terms->cellClicked(r, 1);
            qv::test::typeInto(terms, r, 1, QStringLiteral("งวดที่ %1").arg(r));
            if (!percents[r - 1].isEmpty()) qv::test::typeInto(terms, r, 2, percents[r - 1]);
        }
        auto *steps = child<GridView>(w, "mfgTimeline");
        emit steps->cellClicked(1, 1);
        emit steps->cellClicked(2, 1);
        if (firstStep) qv::test::typeInto(steps, 1, 1, QStringLiteral("วัดพื้นที่และผลิต"));
        qv::test::typeInto(steps, 2, 1, QStringLiteral("ติดตั้ง"));
        qv::test::pickInto(steps, 1, 2, QDate(2026, 1, 1));
        qv::test::pickInto(steps, 1, 3, QDate(2026, 1, 10));
        qv::test::pickInto(steps, 2, 2, QDate(2026, 1, 11));   // step 2's start alone: no duration from step 1
        qv::test::pickInto(steps, 2, 3, QDate(2026, 1, 11));
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        App::instance().login.DataDbName = db->company();
    }
    // The job picker as a stub: the window it was asked from, and one job.
    frmInvoice::JobPicker stub()
    {
        return [this](QWidget *owner) {
            askedBy = owner;
            accounts::PickedJob j;
            j.customerId = QStringLiteral("C0002");
            j.name = QStringLiteral("คุณประสิทธิ์ มั่นคง");
            j.address = QStringLiteral("88 หมู่ 4 ตำบลบางพูด");
            j.running = QStringLiteral("QT-69-0007");
            j.jobName = QStringLiteral("หน้าต่างอาคารสำนักงาน");
            j.jobAmount = QStringLiteral("125000.0000");
            return std::optional<accounts::PickedJob>(j);
        };
    }

    // The contract's own pick, as the clerk makes it: the search button, the customer's row in the
    // register, its job history from the register's menu by the keys, a double-click on the job.
    // A job stored while rows waited for a price run leaves the budget empty with message 103 (its
    // list shows a word where the figure would be, which is no budget); a priced job gives the
    // amount it was stored with.
    void realPickTakesOnlyAPricedBudget_data()
    {
        QTest::addColumn<int>("mark");  // jh_waiting
        QTest::addColumn<QString>("budget");
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored waiting for a price run") << 1 << "" << true;
        QTest::newRow("priced") << 0 << "12,345.50" << false;
    }
    void realPickTakesOnlyAPricedBudget()
    {
        QFETCH(int, mark);
        QFETCH(QString, budget);
        QFETCH(bool, refused);
        const QString co = db->company();
        Db::execute(co, QStringLiteral("delete from jobhist where jh_no=9901"));
        Db::execute(co,
                    QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_upcost, "
                                   "jh_jobdate, jh_user, jh_profile, jh_waiting) "
                                   "values (9901,'C0002','QT-69-9901','งานรอคำนวณ',12345.5,0,'2026-03-05','ธุรการ','',?)"),
                    {mark});
        ScriptedPrompt prompt;
        QStringList opened;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened << d->objectName();
            d->show();
            if (d->objectName() == QLatin1String("frmCustomer")) {
                auto *grid = child<GridView>(*d, "mfgCust");
                int row = 0;
                for (int r = 1; r < grid->grid()->rows() && !row; ++r)
                    if (grid->grid()->text(r, 1) == QLatin1String("C0002")) row = r;
                [&] { QVERIFY(row > 0); }();
                const QRect cell = grid->visualRect(grid->model()->index(row - 1, 4));
                QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
                auto *menu = d->findChild<QMenu *>(QStringLiteral("mnuPop"));
                QTest::keyClick(menu, Qt::Key_Down);  // the first command open here: the job history
                QTest::keyClick(menu, Qt::Key_Return);
            } else if (d->objectName() == QLatin1String("frmJobHistory")) {
                auto *grid = child<GridView>(*d, "mfgJobHistory");
                int row = 0;
                for (int r = 1; r < grid->grid()->rows() && !row; ++r)
                    if (grid->grid()->text(r, 2) == QLatin1String("QT-69-9901")) row = r;
                [&] { QVERIFY(row > 0); }();
                const QRect cell = grid->visualRect(grid->model()->index(row - 1, 4));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            }
            return d->result();
        });
        frmPromise w(nullptr, DocumentJobPicker(QStringLiteral("P")));
        QVERIFY(w.load());
        w.show();
        auto *box = child<QLineEdit>(w, "txtPromise_8");
        box->setText(QStringLiteral("9,999.00"));  // an earlier pick's budget is no budget of this job
        QTest::mouseClick(child<QPushButton>(w, "cmdCustomer"), Qt::LeftButton);
        SetModalRunner(previous);
        Db::execute(co, QStringLiteral("delete from jobhist where jh_no=9901"));
        QCOMPARE(opened, (QStringList{"frmCustomer", "frmJobHistory"}));
        QCOMPARE(child<QLineEdit>(w, "txtPromise_5")->text(), QStringLiteral("QT-69-9901"));
        QCOMPARE(box->text(), budget);
        if (refused) {
            QCOMPARE(prompt.shown.size(), 1);
            QCOMPARE(prompt.lastText(), job::WaitingBudgetMessage());
            QCOMPARE(prompt.lastTitle(), errorText(103).title);
        } else {
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        }
    }

    void menuOpensWithItsRight()
    {
        const auto allowed = qv::test::runCommandDenied(QStringLiteral("mnuWorkAgreement"), QString());
        QCOMPARE(allowed.opened, QStringLiteral("frmPromise"));
        QCOMPARE(allowed.title, QStringLiteral("รายละเอียดสัญญา"));
        const auto refused = qv::test::runCommandDenied(QStringLiteral("mnuWorkAgreement"), QStringLiteral(".43."));
        QVERIFY(refused.opened.isEmpty());
        QCOMPARE(refused.lastBoxTitle, QStringLiteral("การอนุญาตเข้าใช้งาน"));
    }

    void pickedJobTermsAndTimelinePrint()
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        QVERIFY(!child<QLineEdit>(w, "txtPromise_0")->text().isEmpty());
        child<QPushButton>(w, "cmdCustomer")->click();
        QCOMPARE(askedBy, &w);
        QCOMPARE(child<QLineEdit>(w, "txtPromise_3")->text(), QStringLiteral("หน้าต่างอาคารสำนักงาน"));
        QCOMPARE(child<QLineEdit>(w, "txtPromise_4")->text(), QStringLiteral("88 หมู่ 4 ตำบลบางพูด"));
        QCOMPARE(child<QLineEdit>(w, "txtPromise_8")->text(), QStringLiteral("125,000.00"));
        fill(w);
        QCOMPARE(w.terms().rowTexts(1).mid(2), (QStringList{"30", "37,500.00"}));
        QCOMPARE(w.terms().text(2, 3), QStringLiteral("50,000.00"));
        QCOMPARE(w.timeline().text(1, 4), QStringLiteral("10 วัน"));
        QCOMPARE(w.timeline().text(2, 4), QStringLiteral("1 วัน"));

        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        const QStringList p = print.viewer.requests[0].parameters;
        QCOMPARE(p.size(), 15);
        QCOMPARE(p[8], QStringLiteral("125000.00"));
        QCOMPARE(p[12], QStringLiteral("หนึ่งแสนสองหมื่นห้าพันบาทถ้วน"));
        QCOMPARE(qv::test::stagedRows(print.folder.path(), QStringLiteral("payterm")).size(), 3);
        QCOMPARE(qv::test::stagedRows(print.folder.path(), QStringLiteral("process"))[0],
                 (QVariantList{1, "วัดพื้นที่และผลิต", FormatDisplayDate(QDate(2026, 1, 1), true),
                               FormatDisplayDate(QDate(2026, 1, 10), true), "10 วัน"}));
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QString());
        for (const QString &want : {QStringLiteral("สัญญาจ้างงาน"), QStringLiteral("37,500.00"), QStringLiteral("ติดตั้ง"),
                                    QStringLiteral("หนึ่งแสนสองหมื่นห้าพันบาทถ้วน"), QStringLiteral("QT-69-0007")})
            QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
    }

    // A term as a clerk enters it with the mouse and keys: one click on the blank row starts the
    // term with its editor open; a percent confirmed again after the budget was typed gets its amount.
    void termByClickThenBudget()
    {
        ScriptedPrompt prompt;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *terms = child<GridView>(w, "mfgTerm");
        auto *percent = child<QLineEdit>(w, "txtPercent");
        const auto clickCell = [&](int row, int col) {
            const QRect cell = terms->visualRect(terms->model()->index(row - 1, col));  // header row apart
            QTest::mouseClick(terms->viewport(), Qt::LeftButton, {}, cell.center());
        };
        clickCell(1, 2);
        QCOMPARE(w.terms().text(1, 0), QStringLiteral("1"));
        QVERIFY(percent->isVisible());   // editing at once, no second click
        QTest::keyClicks(percent, QStringLiteral("30"));
        QTest::keyClick(percent, Qt::Key_Return);
        QCOMPARE(w.terms().text(1, 2), QStringLiteral("30"));
        QCOMPARE(w.terms().text(1, 3), QString());   // no budget yet
        auto *budget = child<QLineEdit>(w, "txtPromise_8");
        budget->setFocus();
        QTest::keyClicks(budget, QStringLiteral("125000"));
        clickCell(1, 2);
        QVERIFY(percent->isVisible());
        QCOMPARE(percent->text(), QStringLiteral("30"));
        QTest::keyClick(percent, Qt::Key_Return);   // confirmed unchanged
        QCOMPARE(w.terms().text(1, 3), QStringLiteral("37,500.00"));
    }

    // The budget changed by the clerk after the terms were entered: every term follows it at once,
    // and the paper shows the new budget beside the new amounts, never the old ones.
    void termsFollowTheBudgetToThePaper()
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        child<QPushButton>(w, "cmdCustomer")->click();   // the job's 125,000.00
        fill(w);
        QCOMPARE(w.terms().text(1, 3), QStringLiteral("37,500.00"));
        auto *budget = child<QLineEdit>(w, "txtPromise_8");
        budget->setFocus();
        budget->selectAll();
        QTest::keyClicks(budget, QStringLiteral("250,000.00"));
        QCOMPARE(w.terms().text(1, 3), QStringLiteral("75,000.00"));
        QCOMPARE(w.terms().text(2, 3), QStringLiteral("100,000.00"));
        QCOMPARE(w.terms().text(3, 3), QStringLiteral("75,000.00"));
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(print.viewer.requests[0].parameters[8], QStringLiteral("250000.00"));
        QCOMPARE(qv::test::stagedRows(print.folder.path(), QStringLiteral("payterm"))[0],
                 (QVariantList{1, "งวดที่ 1", 30.0, 75000.0}));
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QString());
        for (const QString &want : {QStringLiteral("250,000.00"), QStringLiteral("75,000.00"), QStringLiteral("100,000.00")})
            QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
        QVERIFY2(!text.contains(QStringLiteral("37,500.00")), qPrintable(text));
    }

    // The budget typed key by key is what the paper prints: a budget its box takes, as read; one
    // it refuses (past the range, a third decimal, a minus) is refused naming the box, and nothing
    // is printed.
    void typedBudgetIsPrintedAsRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");   // parameter 9, or empty when refused
        QTest::newRow("grouped") << "250,000" << "250000.00";
        QTest::newRow("decimal point") << "125000.5" << "125000.50";
        QTest::newRow("the largest") << "999,999,999.99" << "999999999.99";
        QTest::newRow("one past the range") << "1,000,000,000" << "";
        QTest::newRow("a third decimal") << "125000.555" << "";
        QTest::newRow("minus") << "-5" << "";
    }
    void typedBudgetIsPrintedAsRead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        child<QPushButton>(w, "cmdCustomer")->click();
        fill(w);
        auto *budget = child<QLineEdit>(w, "txtPromise_8");
        budget->setFocus();
        budget->selectAll();
        QTest::keyClicks(budget, typed);
        child<QPushButton>(w, "OKButton")->click();
        if (printed.isEmpty()) {
            QCOMPARE(prompt.lastText(), QStringLiteral("(งบประมาณ: 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) "
                                                       "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            QVERIFY(print.viewer.pdfs.isEmpty());
            return;
        }
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(print.viewer.requests[0].parameters[8], printed);
    }

    // A budget its box does not take is refused as the box is left, with the message the print
    // gives it, and the box has the focus again: a term's percent is never left without its
    // amount and nothing said. Corrected, the budget gives the term its amount.
    void budgetRefusedWhenLeft()
    {
        ScriptedPrompt prompt;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        auto *budget = child<QLineEdit>(w, "txtPromise_8");
        budget->setFocus();
        QTRY_VERIFY(budget->hasFocus());
        QTest::keyClicks(budget, QStringLiteral("1,250,000.555"));
        QTest::keyClick(budget, Qt::Key_Tab);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("(งบประมาณ: 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) "
                                                   "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QTRY_VERIFY(budget->hasFocus());
        QCOMPARE(budget->selectedText(), budget->text());
        QTest::keyClick(budget, Qt::Key_End);
        QTest::keyClick(budget, Qt::Key_Backspace);
        QTest::keyClick(budget, Qt::Key_Tab);
        QCOMPARE(prompt.shown.size(), 1);
        auto *terms = child<GridView>(w, "mfgTerm");
        emit terms->cellClicked(1, 2);
        QVERIFY(qv::test::keyInto(terms, 1, 2, QStringLiteral("40")));
        QCOMPARE(w.terms().text(1, 3), QStringLiteral("500,000.22"));
    }

    // Terms whose percents do not make 100 % (the message names the terms and their sum, never
    // the budget, whatever the budget is), an amount typed against its percent, or a percent the
    // paper cannot hold: message 100 naming the fault, and nothing printed.
    void contradictingContractPrintsNothing_data()
    {
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<QString>("typedAmount");   // typed over term 1's amount; empty: none
        QTest::addColumn<QString>("message");
        const QString m100 = QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
        QTest::newRow("40 % alone") << "10,000.00" << QStringList{"40"} << ""
                                    << m100 + " (ชำระ % งวดที่ 1 รวม 40 % ต้องรวมได้ 100 %)";
        QTest::newRow("short of 100 %") << "10,000.00" << QStringList{"30", "40"} << ""
                                        << m100 + " (ชำระ % งวดที่ 1, 2 รวม 70 % ต้องรวมได้ 100 %)";
        QTest::newRow("past 100 %") << "10,000.00" << QStringList{"30", "40", "50"} << ""
                                    << m100 + " (ชำระ % งวดที่ 1, 2, 3 รวม 120 % ต้องรวมได้ 100 %)";
        QTest::newRow("40 % of a budget of 0") << "0" << QStringList{"40"} << ""
                                               << m100 + " (ชำระ % งวดที่ 1 รวม 40 % ต้องรวมได้ 100 %)";
        QTest::newRow("40 % of a budget of 1 satang") << "0.01" << QStringList{"40"} << ""
                                                      << m100 + " (ชำระ % งวดที่ 1 รวม 40 % ต้องรวมได้ 100 %)";
        QTest::newRow("amount against its percent") << "10,000.00" << QStringList{"30", "40", "30"} << "40000"
                                                     << m100 + " งวดที่ 1";
        // refused at the cell by its kind, naming the column and what it takes
        QTest::newRow("percent past 2,147,483,647") << "10,000.00" << QStringList{"2147483648"} << ""
                                                    << "(ชำระ %: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %) " + m100;
    }
    void contradictingContractPrintsNothing()
    {
        QFETCH(QString, budget);
        QFETCH(QStringList, percents);
        QFETCH(QString, typedAmount);
        QFETCH(QString, message);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        child<QLineEdit>(w, "txtPromise_8")->setText(budget);
        auto *terms = child<GridView>(w, "mfgTerm");
        for (int r = 1; r <= percents.size(); ++r) {
            emit terms->cellClicked(r, 1);
            qv::test::typeInto(terms, r, 2, percents[r - 1]);
        }
        if (!typedAmount.isEmpty()) qv::test::typeInto(terms, 1, 3, typedAmount);
        auto *steps = child<GridView>(w, "mfgTimeline");
        emit steps->cellClicked(1, 1);
        qv::test::typeInto(steps, 1, 1, QStringLiteral("ติดตั้ง"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), message);
        QVERIFY(print.viewer.pdfs.isEmpty());
    }

    // A percent typed key by key into the term's percent editor: a term's percent keeps two
    // decimals (as the pay-term window's), so a third is refused with a message naming the column
    // (the cell keeps what it held), and a number it holds is taken as typed; never a point
    // dropped into 335. An amount typed with a point keeps it.
    void typedPercentIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");     // empty: refused
        QTest::addColumn<QString>("amount");   // of a budget of 10,000.00
        QTest::newRow("33.5") << "33.5" << "33.5" << "3,350.00";
        QTest::newRow("33.50") << "33.50" << "33.50" << "3,350.00";
        QTest::newRow("0.5") << "0.5" << "0.5" << "50.00";
        QTest::newRow("33.555") << "33.555" << "" << "";
        QTest::newRow("1.2.3") << "1.2.3" << "" << "";
        QTest::newRow("100") << "100" << "100" << "10,000.00";
        QTest::newRow("33.00") << "33.00" << "33.00" << "3,300.00";
        QTest::newRow("33") << "33" << "33" << "3,300.00";
    }
    void typedPercentIsTakenOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, amount);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        child<QLineEdit>(w, "txtPromise_8")->setText(QStringLiteral("10,000.00"));
        auto *terms = child<GridView>(w, "mfgTerm");
        emit terms->cellClicked(1, 2);
        auto *percent = qv::test::keyInto(terms, 1, 2, typed);
        QCOMPARE(percent, child<QLineEdit>(w, "txtPercent"));
        if (cell.isEmpty()) {
            // Refused by the column's kind, a term's percent.
            QCOMPARE(prompt.lastText(), QStringLiteral("(ชำระ %: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            QTest::keyClick(percent, Qt::Key_Escape);   // the clerk gives up: the cell as it was
            QCOMPARE(w.terms().text(1, 2), QString());
            QCOMPARE(w.terms().text(1, 3), QString());
            return;
        }
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(w.terms().text(1, 2), cell);
        QCOMPARE(w.terms().text(1, 3), amount);
        if (cell != QLatin1String("100")) return;
        // The whole budget in one term prints: 100 on the paper.
        auto *steps = child<GridView>(w, "mfgTimeline");
        emit steps->cellClicked(1, 1);
        qv::test::typeInto(steps, 1, 1, QStringLiteral("ติดตั้ง"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(qv::test::stagedRows(print.folder.path(), QStringLiteral("payterm"))[0], (QVariantList{1, "", 100.0, 10000.0}));
    }

    // An amount typed over a term's own with a point keeps it; a third decimal is refused.
    void typedAmountKeepsItsPoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");   // empty: refused
        QTest::newRow("1500.50") << "1500.50" << "1,500.50";
        QTest::newRow("1500.5") << "1500.5" << "1,500.50";
        QTest::newRow("1500.555") << "1500.555" << "";
    }
    void typedAmountKeepsItsPoint()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        ScriptedPrompt prompt;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        QVERIFY(qv::test::ShownActive(w));
        auto *terms = child<GridView>(w, "mfgTerm");
        emit terms->cellClicked(1, 3);
        QCOMPARE(qv::test::keyInto(terms, 1, 3, typed), child<QLineEdit>(w, "txtKeyNum"));
        if (cell.isEmpty()) {
            QCOMPARE(prompt.lastText(), QStringLiteral("(จำนวนเงิน: 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            return;
        }
        QCOMPARE(w.terms().text(1, 3), cell);
    }

    void faultsPrintNothing_data()
    {
        QTest::addColumn<bool>("secondPercent");
        QTest::addColumn<bool>("firstStep");
        QTest::addColumn<QString>("message");
        QTest::newRow("term without percent") << false << true << "กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! งวดที่ 2";
        QTest::newRow("no first step") << true << false
                                       << "กรุณาเพิ่มรายการข้อมูลอย่างน้อย 1 รายการ ก่อนทำการบันทึก (ระยะเวลาดำเนินงาน)";
    }
    void faultsPrintNothing()
    {
        QFETCH(bool, secondPercent);
        QFETCH(bool, firstStep);
        QFETCH(QString, message);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w(nullptr, stub());
        QVERIFY(w.load());
        child<QLineEdit>(w, "txtPromise_8")->setText(QStringLiteral("10000"));
        fill(w, secondPercent, firstStep);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), message);
        QVERIFY(print.viewer.pdfs.isEmpty());
    }
};

QTEST_MAIN(TestPromiseWindow)
#include "tst_promisewindow.moc"
