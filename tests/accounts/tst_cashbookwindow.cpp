// The cash-book window as a clerk keeps it: this month of the first company with the balance
// brought forward from last month's closing, new rows typed and saved once, stored rows left
// alone, a company choice that asks before dropping typed rows, the month closed and printed.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include "accounts/forms/frmCashBook.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/ThaiDate.h"
#include "base/WriteToken.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "printing/PrintFixture.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
QString key(const QDate &d) { return QStringLiteral("%1-%2").arg(DisplayYear(d, true)).arg(d.month(), 2, 10, QLatin1Char('0')); }
// "มิถุนายน 2567", as the month list names a month key.
QString caption(const QString &key) { return ThaiMonthName(key.mid(5, 2).toInt()) + QLatin1Char(' ') + key.left(4); }
}

class TestCashBookWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;
    QString thisMonth, lastMonth;

    qint64 count(const QString &sql) { return Db::scalar(co, sql).toLongLong(); }
    // A click on the row first: on the entry row it adds the next one.
    static void click(GridView *view, int row) { emit view->cellClicked(row, 1); }
    // A new row typed key by key into its editors: date, description, income, goods, other
    // (an empty text leaves the cell alone).
    static void typeRow(GridView *view, int row, const QStringList &cells)
    {
        click(view, row);
        for (int c = 0; c < cells.size(); ++c) {
            if (cells[c].isEmpty()) continue;
            view->setCurrentCell(row, c);
            if (!view->activeEditor()) QVERIFY(view->beginEdit());
            QWidget *editor = view->activeEditor();
            if (auto *line = qobject_cast<QLineEdit *>(editor)) line->selectAll();
            QTest::keyClicks(editor, cells[c]);
            QVERIFY(view->commitEditor());
        }
    }
    // The closing stored for a month of company 1 ("-" when the month is not closed).
    QString closing(const QString &monthKey)
    {
        const QVariant v = Db::scalar(co, QStringLiteral("select cb_balance from cashbalance where cb_comp='1' and "
                                                         "cb_date like ? order by cb_no desc limit 1"),
                                      {monthKey + QStringLiteral("-%")});
        return v.isNull() ? QStringLiteral("-") : formatMoney(v.toDouble());
    }
    static QString dayOf(const QString &monthKey, int day)
    {
        return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(monthKey.mid(5, 2), monthKey.left(4));
    }
private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.AccountDisplayName = QStringLiteral("นางสาวบัญชี");
        const QDate today = QDate::currentDate();
        thisMonth = key(today);
        lastMonth = key(today.addMonths(-1));
    }
    void init()
    {
        // The books' keeper: an administrator, who may close again a month another login closed.
        App::instance().login.UserAdminFlag = QStringLiteral("Y");
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("buddhist"));
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"
                                      "insert into cashbalance values (0,'%1-28',5000,1000,4000,'x','1');"
                                      "insert into cashbalance values (1,'%1-30',101000,1000,100000,'x','1');"
                                      "insert into cashbook values (1,'%2-05','ขายหน้าต่าง',12000,0,0,'','สมชาย','1'),"
                                      "(2,'%2-03','ซื้อกระจก',0,2500.5,499.5,'เงินสด','สมชาย','1'),"
                                      "(3,'%2-04','สาขา',100,0,0,'','สมชาย','3');")
                           .arg(lastMonth, thisMonth));
    }

    void menuOpensWithItsRight()
    {
        const auto allowed = qv::test::runCommandDenied(QStringLiteral("mnuDataCashBook"), QString());
        QCOMPARE(allowed.opened, QStringLiteral("frmCashBook"));
        QCOMPARE(allowed.title, QStringLiteral("บัญชีรายรับ-รายจ่าย"));
        const auto refused = qv::test::runCommandDenied(QStringLiteral("mnuDataCashBook"), QStringLiteral(".41."));
        QVERIFY(refused.opened.isEmpty());
        QCOMPARE(refused.lastBoxTitle, QStringLiteral("การอนุญาตเข้าใช้งาน"));
    }

    // This month of company 1 by date, with the latest closing of last month brought forward.
    void thisMonthWithItsBroughtForward()
    {
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(w.load());
        QCOMPARE(w.monthKey(), thisMonth);
        QCOMPARE(w.storedRows(), 2);
        QCOMPARE(w.sheet().rows(), 5);
        QCOMPARE(w.sheet().text(2, 1), QStringLiteral("ซื้อกระจก"));
        QCOMPARE(w.sheet().text(2, 0), QStringLiteral("03 %1 %2").arg(QStringList{"ม.ค.","ก.พ.","มี.ค.","เม.ย.","พ.ค.","มิ.ย.","ก.ค.","ส.ค.","ก.ย.","ต.ค.","พ.ย.","ธ.ค."}[QDate::currentDate().month() - 1], thisMonth.left(4)));
        QCOMPARE(w.sheet().text(2, 6), QStringLiteral("สมชาย"));
        QCOMPARE(child<QLabel>(w, "lblUpBalance")->text(), QStringLiteral("100,000.00"));
        QCOMPARE(child<QLabel>(w, "lblIncome")->text(), QStringLiteral("12,000.00"));
        QCOMPARE(child<QLabel>(w, "lblPayment")->text(), QStringLiteral("3,000.00"));
        QCOMPARE(child<QLabel>(w, "lblBalance")->text(), QStringLiteral("109,000.00"));
        // A stored entry takes no editor.
        auto *view = child<GridView>(w, "mfgCashbook");
        view->setCurrentCell(2, 1);
        QVERIFY(!view->beginEdit());
    }

    // Two rows typed, the second without a date: both stored under the first's date, the month
    // reloaded with them, and a second press stores nothing again.
    void newRowsAreSavedOnce()
    {
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 7);
        emit view->cellClicked(4, 0);
        qv::test::pickInto(view, 4, 0, day);
        QCOMPARE(w.sheet().text(4, 7), thisMonth + QStringLiteral("-07"));
        click(view, 4); qv::test::typeInto(view, 4, 1, QStringLiteral("รับมัดจำ"));
        click(view, 4); qv::test::typeInto(view, 4, 2, QStringLiteral("1500"));
        QCOMPARE(w.sheet().text(4, 2), QStringLiteral("1,500.00"));
        click(view, 5); qv::test::typeInto(view, 5, 1, QStringLiteral("ค่าน้ำมัน"));
        click(view, 5); qv::test::typeInto(view, 5, 4, QStringLiteral("250.25"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_date='%1-07' and cb_comp='1' and cb_user='นางสาวบัญชี'").arg(thisMonth)), 2);
        QCOMPARE(count(QStringLiteral("select max(cb_no) from cashbook")), 5);
        QCOMPARE(w.storedRows(), 4);
        QCOMPARE(child<QLabel>(w, "lblIncome")->text(), QStringLiteral("13,500.00"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 5);
    }

    // A first new row without a date, or a company change answered No, writes nothing and keeps
    // the typed row.
    // An income past the range of money is refused with message 100 on its cell, never shown or
    // stored as 0.00; the editor stays on the cell and the corrected amount is stored.
    void amountPastTheRangeIsRefused()
    {
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 9);
        emit view->cellClicked(4, 0);
        qv::test::pickInto(view, 4, 0, day);
        click(view, 4); qv::test::typeInto(view, 4, 1, QStringLiteral("รับเงินงวด"));
        click(view, 4);
        view->setCurrentCell(4, 2);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());
        auto *amount = child<QLineEdit>(w, "txtNum");
        QCOMPARE(view->activeEditor(), amount);
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("9223372036854775808"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(prompt.lastText(), QStringLiteral("(รายรับ: 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(view->row(), 4);
        QCOMPARE(view->col(), 2);
        QCOMPARE(amount->selectedText(), QStringLiteral("9223372036854775808"));
        QTest::keyClicks(amount, QStringLiteral("1500"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='รับเงินงวด' and cb_income=1500")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='รับเงินงวด'")), 1);
    }

    void unsavedRowsAreKept()
    {
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        click(view, 4); qv::test::typeInto(view, 4, 1, QStringLiteral("ไม่มีวันที่"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 3);
        prompt.answers.enqueue(false);
        child<QComboBox>(w, "cboShop_0")->setCurrentIndex(1);
        QCOMPARE(prompt.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(child<QComboBox>(w, "cboShop_0")->currentIndex(), 0);
        QCOMPARE(w.sheet().text(4, 1), QStringLiteral("ไม่มีวันที่"));
        prompt.answers.enqueue(true);
        child<QComboBox>(w, "cboShop_0")->setCurrentIndex(1);
        QCOMPARE(w.companyNo(), 3);
        QCOMPARE(w.storedRows(), 1);
        QCOMPARE(w.sheet().text(2, 1), QStringLiteral("สาขา"));
    }

    // Closing the chosen month from its stored entries; closing again asks and replaces it.
    void closingThenPrinting()
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmCashBook w;
        QVERIFY(w.load());
        child<QPushButton>(w, "cmdSaveBalance")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_balance from cashbalance where cb_date like '%1-%'").arg(thisMonth)).toDouble(), 109000.0);
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "cmdSaveBalance")->click();
        QCOMPARE(prompt.shown[prompt.shown.size() - 2].kind, QStringLiteral("question"));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date like '%1-%'").arg(thisMonth)), 1);

        child<QPushButton>(w, "cmdPrint")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(print.viewer.requests[0].parameters[3], QStringLiteral("นางสาวบัญชี"));
        QCOMPARE(print.viewer.requests[0].parameters[1], QStringLiteral("0133561000123"));
        const auto staged = qv::test::stagedRows(print.folder.path(), QStringLiteral("cashbook"));
        QCOMPARE(staged.size(), 2);
        QCOMPARE(staged[0][2].toString(), QStringLiteral("ขายหน้าต่าง"));   // by entry number
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QString());
        for (const QString &want : {QStringLiteral("ขายหน้าต่าง"), QStringLiteral("12,000.00"), QStringLiteral("2,500.50"),
                                    child<QComboBox>(w, "cboMonth_0")->currentText()})
            QVERIFY2(text.contains(want), qPrintable(want + QLatin1Char('\n') + text));
        // The print ends on the window's profit or loss: brought forward + income - payments.
        const QStringList lines = qv::test::pdfPages(print.viewer.pdfs[0]).last().split(QLatin1Char('\n'));
        QString profit;
        for (const QString &l : lines)
            if (l.contains(QStringLiteral("กำไร/ขาดทุน"))) profit = l;
        QVERIFY2(profit.contains(child<QLabel>(w, "lblBalance")->text()), qPrintable(profit + QLatin1Char('\n') + text));
        QVERIFY2(text.contains(child<QLabel>(w, "lblUpBalance")->text()), qPrintable(text));
        // Each of the month's totals stands under its own column's heading.
        const QStringList headings{QStringLiteral("รายรับ"), QStringLiteral("ซื้อสินค้า"), QStringLiteral("รายจ่ายอื่นๆ"),
                                   QStringLiteral("หมายเหตุ")};
        const QList<QPair<QString, QString>> totals{{child<QLabel>(w, "lblIncome")->text(), headings[0]},
                                                    {QStringLiteral("2,500.50"), headings[1]},
                                                    {QStringLiteral("499.50"), headings[2]}};
        for (const auto &[figure, heading] : totals)
            QVERIFY2(qv::test::headingOver(print.viewer.pdfs[0], headings, QStringLiteral("รวม"), figure) == heading,
                     qPrintable(figure + QStringLiteral(" is not under ") + heading + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
    }

    // The month closed with a new row typed, the closing's commit kept by the server and its answer
    // lost: the clerk is told it is saved, never that it could not connect; the row and the month's
    // income are stored once, and a second press stores the row no more.
    void closingWithANewRowAfterALostAnswer()
    {
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        emit view->cellClicked(4, 0);
        qv::test::pickInto(view, 4, 0, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 7));
        click(view, 4); qv::test::typeInto(view, 4, 1, QStringLiteral("รับเงินงวด"));
        click(view, 4); qv::test::typeInto(view, 4, 2, QStringLiteral("700"));
        auto once = std::make_shared<int>(1);
        test::SetCommitHook([once] { return (*once)-- > 0 ? test::CommitFault::ReplyLost : test::CommitFault::None; });
        const auto off = qScopeGuard([] { test::SetCommitHook({}); });
        child<QPushButton>(w, "cmdSaveBalance")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        const QString income = QStringLiteral("select cb_income from cashbalance where cb_comp='1' and cb_date like '%1-%'").arg(thisMonth);
        QCOMPARE(Db::scalar(co, income).toDouble(), 12700.0);
        prompt.answers.enqueue(true);  // the month closed again, as it stands
        child<QPushButton>(w, "cmdSaveBalance")->click();
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='รับเงินงวด'")), 1);
        QCOMPARE(Db::scalar(co, income).toDouble(), 12700.0);
    }

    // A date typed into the date cell is stored as typed, in the login's calendar, read against
    // the date the cell showed (today): a lone day keeps this month, a day and month this year.
    void typedDateIsStoredAsTyped_data()
    {
        QTest::addColumn<bool>("buddhist");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QDate today = QDate::currentDate();
        for (const bool buddhist : {true, false}) {
            // Typed in the desk's calendar, stored in the books' era (Buddhist) at either desk.
            const int y = DisplayYear(today, buddhist), b = DisplayYear(today, true);
            const QString era = buddhist ? QStringLiteral("buddhist ") : QStringLiteral("christian ");
            const QString month = QStringLiteral("%1-%2").arg(b).arg(today.month(), 2, 10, QLatin1Char('0'));
            QTest::newRow(qPrintable(era + "day")) << buddhist << QStringLiteral("28") << month + QStringLiteral("-28");
            QTest::newRow(qPrintable(era + "day/month")) << buddhist << QStringLiteral("5/5") << QStringLiteral("%1-05-05").arg(b);
            QTest::newRow(qPrintable(era + "whole")) << buddhist << QStringLiteral("05/05/%1").arg(y) << QStringLiteral("%1-05-05").arg(b);
            QTest::newRow(qPrintable(era + "digits")) << buddhist << QStringLiteral("0105%1").arg(y) << QStringLiteral("%1-05-01").arg(b);
            QTest::newRow(qPrintable(era + "short year")) << buddhist << QStringLiteral("1/2/%1").arg((y - 1) % 100, 2, 10, QLatin1Char('0'))
                                                          << QStringLiteral("%1-02-01").arg(b - 1);
        }
        // 29 February 2024 is 29/02/2567: the leap day follows the Christian year.
        QTest::newRow("buddhist leap day") << true << QStringLiteral("29/02/2567") << QStringLiteral("2567-02-29");
    }
    void typedDateIsStoredAsTyped()
    {
        QFETCH(bool, buddhist);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        App::instance().settings.setValue(QStringLiteral("calendar"), buddhist ? QStringLiteral("buddhist") : QStringLiteral("christian"));
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        view->setCurrentCell(2, 0);
        QWidget *date = view->activeEditor();
        QVERIFY(qobject_cast<EraDateEdit *>(date));
        QTest::keyClicks(date, typed);
        QTest::keyClick(date, Qt::Key_Tab);
        QWidget *desc = view->activeEditor();
        QVERIFY(qobject_cast<QLineEdit *>(desc));
        QTest::keyClicks(desc, QStringLiteral("power bill"));
        QTest::keyClick(desc, Qt::Key_Tab);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("100"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Return);
        prompt.answers.enqueue(true);   // stored in its own month all the same
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_date from cashbook where cb_desc='power bill'")).toString(), stored);
        // A day of another month leaves the sheet once stored: the save said so first.
        bool asked = false;
        for (const auto &s : prompt.shown) asked = asked || s.kind == QLatin1String("question");
        QCOMPARE(asked, stored.left(7) != w.monthKey());
    }

    // A day of another month typed into a new row: the save names the month it is kept under (or
    // that the list offers no such month) and asks; No stores nothing and keeps the row typed.
    void dayOfAnotherMonthIsNamedAtTheSave_data()
    {
        QTest::addColumn<int>("monthsBack");
        QTest::addColumn<QString>("words");
        QTest::newRow("last month") << 1 << QStringLiteral("จะแสดงในเดือน");
        QTest::newRow("outside the month list") << 30 << QStringLiteral("ไม่อยู่ในรายการเดือนที่เลือกได้");
    }
    void dayOfAnotherMonthIsNamedAtTheSave()
    {
        QFETCH(int, monthsBack);
        QFETCH(QString, words);
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        const QDate day = QDate::currentDate().addMonths(-monthsBack);
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        view->setCurrentCell(2, 0);
        QTest::keyClicks(view->activeEditor(), FormatDisplayDate(QDate(day.year(), day.month(), 1), true));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("rent"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("100"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Return);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.shown.last().kind, QStringLiteral("question"));
        QVERIFY2(prompt.lastText().contains(words), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("01 ")), qPrintable(prompt.lastText()));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 0);
        QCOMPARE(w.sheet().text(2, 1), QStringLiteral("rent"));
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 1);
    }

    // Shift+Tab walks back over the cells Tab walks forward, as the clerk corrects the date of
    // the row being typed.
    void shiftTabGoesBack()
    {
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        view->setCurrentCell(2, 0);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("3"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("water"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        QCOMPARE(view->col(), 2);
        QTest::keyClick(view->activeEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(view->col(), 1);
        QCOMPARE(w.sheet().text(2, 1), QStringLiteral("water"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(view->row(), 2);
        QCOMPARE(view->col(), 0);
        QVERIFY(qobject_cast<EraDateEdit *>(view->activeEditor()));
    }

    // A date cell reopened shows its date as "5 พ.ค. 2569": the editor starts from that date, so
    // a lone day typed next is a day of May, and Esc leaves the date as it was, in both
    // calendars; never today's month in its place.
    void reopenedDateStartsFromItsDate_data()
    {
        QTest::addColumn<bool>("buddhist");
        QTest::newRow("buddhist") << true;
        QTest::newRow("christian") << false;
    }
    void reopenedDateStartsFromItsDate()
    {
        QFETCH(bool, buddhist);
        App::instance().settings.setValue(QStringLiteral("calendar"), buddhist ? QStringLiteral("buddhist") : QStringLiteral("christian"));
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        const QDate today = QDate::currentDate();
        // A month other than today's, so that a start from today shows.
        const int month = today.month() == 5 ? 6 : 5;
        const int y = DisplayYear(today, true);  // the books' era, whatever the desk's
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        view->setCurrentCell(2, 0);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("3/%1").arg(month));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("power bill"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        QTest::keyClicks(view->activeEditor(), QStringLiteral("100"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Return);
        const QString shown = w.sheet().text(2, 0);
        QVERIFY2(!shown.contains(QLatin1Char('/')), qPrintable(shown));  // "3 พ.ค. 2569"
        // Back on the date: Esc keeps it.
        view->setCurrentCell(2, 0);
        QVERIFY(qobject_cast<EraDateEdit *>(view->activeEditor()));
        QTest::keyClick(view->activeEditor(), Qt::Key_Escape);
        QCOMPARE(w.sheet().text(2, 0), shown);
        // And a lone day is a day of the month shown.
        view->setCurrentCell(2, 0);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());  // the cell is current still
        QTest::keyClicks(view->activeEditor(), QStringLiteral("28"));
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        prompt.answers.enqueue(true);   // another month than the sheet's: stored all the same
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_date from cashbook where cb_desc='power bill'")).toString(),
                 QStringLiteral("%1-%2-28").arg(y).arg(month, 2, 10, QLatin1Char('0')));
    }

    // Esc on the date of the empty entry row leaves it empty, after an impossible date too, and
    // the save then stores no entry.
    void escapeOnAnEmptyDateStoresNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("impossible date refused") << QStringLiteral("29/02/2568");
    }
    void escapeOnAnEmptyDateStoresNothing()
    {
        QFETCH(QString, typed);
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        const qint64 stored = count(QStringLiteral("select count(*) from cashbook"));
        auto *view = child<GridView>(w, "mfgCashbook");
        const int row = w.storedRows() + 2;  // the empty entry row under the brought-forward row and the entries
        QCOMPARE(w.sheet().text(row, 0), QString());
        QCOMPARE(w.sheet().text(row, 1), QString());
        view->setCurrentCell(row, 0);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());
        QVERIFY(qobject_cast<EraDateEdit *>(view->activeEditor()));
        if (!typed.isEmpty()) {
            QTest::keyClicks(view->activeEditor(), typed);
            QTest::keyClick(view->activeEditor(), Qt::Key_Return);
            QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        }
        QTest::keyClick(view->activeEditor(), Qt::Key_Escape);
        QCOMPARE(w.sheet().text(row, 0), QString());
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), stored);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc=''")), qint64(0));
    }

    // The cash book has no close command: Esc, pressed where the clerk is, leaves it open.
    void escapeKeepsTheWindowOpen()
    {
        ScriptedPrompt prompt;
        bool openAfterEscape = false;
        QString opened;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened = d->objectName();
            d->show();
            QWidget *at = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(at, Qt::Key_Escape);
            openAfterEscape = d->isVisible();
            return int(QDialog::Rejected);
        });
        {
            frmMain w;
            w.runCommand(QStringLiteral("mnuDataCashBook"));
        }
        SetModalRunner(previous);
        QCOMPARE(opened, QStringLiteral("frmCashBook"));
        QVERIFY(openAfterEscape);
    }

    // Four rows typed and not saved, then บันทึกสรุปรายได้: the closing holds what the sheet
    // shows. The rows are stored with it, the balance is brought forward + income - payments of
    // stored and typed rows alike, a closed month after it brings the new balance forward, and a
    // row the save would refuse stops the closing with its message, nothing stored.
    void closingHoldsTheRowsOnScreen_data()
    {
        QTest::addColumn<bool>("closedBefore");   // this month closed already (a stale closing)
        QTest::addColumn<bool>("nextClosed");     // next month closed too
        QTest::addColumn<bool>("firstDated");     // the first typed row has its date
        QTest::newRow("open month") << false << false << true;
        QTest::newRow("closed before") << true << false << true;
        QTest::newRow("next month closed") << true << true << true;
        QTest::newRow("first row without a date") << false << false << false;
    }
    void closingHoldsTheRowsOnScreen()
    {
        QFETCH(bool, closedBefore);
        QFETCH(bool, nextClosed);
        QFETCH(bool, firstDated);
        const QString nextMonth = key(QDate::currentDate().addMonths(1));
        // Stale figures: the month as it stood before the four rows.
        if (closedBefore)
            db->runSql(co, QStringLiteral("insert into cashbalance values (2,'%1-28',12000,3000,109000,'x','1');").arg(thisMonth));
        if (nextClosed)
            db->runSql(co, QStringLiteral("insert into cashbalance values (3,'%1-28',0,0,109000,'x','1');").arg(nextMonth));
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        QCOMPARE(child<QLabel>(w, "lblBalance")->text(), QStringLiteral("109,000.00"));
        // 100,000.00 brought forward; stored 12,000.00 in, 3,000.00 out.
        typeRow(view, 4, {firstDated ? dayOf(thisMonth, 10) : QString(), QStringLiteral("deposit 1"), QStringLiteral("5000.25")});
        typeRow(view, 5, {dayOf(thisMonth, 11), QStringLiteral("aluminium"), QString(), QStringLiteral("1200.50")});
        typeRow(view, 6, {QString(), QStringLiteral("transport"), QString(), QString(), QStringLiteral("99.75")});
        typeRow(view, 7, {dayOf(thisMonth, 12), QStringLiteral("deposit 2"), QStringLiteral("3100.03")});
        if (closedBefore) prompt.answers.enqueue(true);   // replace the earlier closing
        child<QPushButton>(w, "cmdSaveBalance")->click();
        if (!firstDated) {
            QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง ! แถวที่ 3"));
            QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 3);
            QCOMPARE(closing(thisMonth), QStringLiteral("-"));
            QCOMPARE(w.sheet().text(4, 1), QStringLiteral("deposit 1"));
            return;
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        if (nextClosed) {
            // The question named the month after, whose balance brought forward follows.
            QVERIFY2(prompt.shown[prompt.shown.size() - 2].text.contains(caption(nextMonth)),
                     qPrintable(prompt.shown[prompt.shown.size() - 2].text));
        }
        // income 12,000.00 + 5,000.25 + 3,100.03 = 20,100.28; payments 3,000.00 + 1,200.50 + 99.75
        // = 4,300.25; 100,000.00 + 20,100.28 - 4,300.25 = 115,800.03.
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_comp='1'")), 6);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='transport' and cb_date='%1-11'").arg(thisMonth)), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date like '%1-%'").arg(thisMonth)), 1);
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_income*100000 + cb_payment from cashbalance where cb_date like '%1-%'")
                                    .arg(thisMonth)).toDouble(),
                 2010028000.0 + 4300.25);
        QCOMPARE(closing(thisMonth), QStringLiteral("115,800.03"));
        QCOMPARE(closing(nextMonth), nextClosed ? QStringLiteral("115,800.03") : QStringLiteral("-"));
        // The sheet shows them stored: a save stores nothing again.
        QCOMPARE(w.storedRows(), 6);
        QCOMPARE(child<QLabel>(w, "lblBalance")->text(), QStringLiteral("115,800.03"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 7);
    }

    // An entry saved into a closed month: the save names the closed months whose figures change
    // (that month and each later closed one whose balance brought forward follows) and asks; Yes
    // stores the entry and works those closings out again, No stores nothing. Three months,
    // each with one entry: two months ago 10,000.00 in; last month 2,000.00 in and 500.00 out;
    // this month 300.00 in. 1,000.50 is typed into the month chosen.
    void saveIntoClosedMonthFollows_data()
    {
        QTest::addColumn<QString>("closed");       // which of the three months are closed: "123", "13" ...
        QTest::addColumn<int>("into");             // 1 two months ago, 2 last month, 3 this month
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("named");        // the months the question names
        QTest::addColumn<QStringList>("after");    // each month's closing after the save
        QTest::newRow("first of three closed") << "123" << 1 << true << "123"
                                               << QStringList{"11,000.50", "12,500.50", "12,800.50"};
        QTest::newRow("last closed month") << "123" << 3 << true << "3"
                                           << QStringList{"10,000.00", "11,500.00", "12,800.50"};
        QTest::newRow("middle closed month") << "123" << 2 << true << "23"
                                             << QStringList{"10,000.00", "12,500.50", "12,800.50"};
        // Last month open: this month brought forward nothing, and still does.
        QTest::newRow("gap after it") << "13" << 1 << true << "1" << QStringList{"11,000.50", "-", "300.00"};
        QTest::newRow("open month before closed ones") << "23" << 1 << true << ""
                                                       << QStringList{"-", "1,500.00", "1,800.00"};
        QTest::newRow("declined") << "123" << 1 << false << "123"
                                  << QStringList{"10,000.00", "11,500.00", "11,800.00"};
    }
    void saveIntoClosedMonthFollows()
    {
        QFETCH(QString, closed);
        QFETCH(int, into);
        QFETCH(bool, yes);
        QFETCH(QString, named);
        QFETCH(QStringList, after);
        const QDate today = QDate::currentDate();
        const QStringList months{key(today.addMonths(-2)), key(today.addMonths(-1)), key(today)};
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"
                                      "insert into cashbook values (1,'%1-05','ม1',10000,0,0,'','x','1'),"
                                      "(2,'%2-05','ม2',2000,500,0,'','x','1'),(3,'%3-05','ม3',300,0,0,'','x','1');")
                           .arg(months[0], months[1], months[2]));
        // Closings worked out by hand from the entries: a month after an open one brings nothing.
        const QStringList figures = closed == QLatin1String("13")   ? QStringList{"10000", "", "300"}
                                    : closed == QLatin1String("23") ? QStringList{"", "1500", "1800"}
                                                                    : QStringList{"10000", "11500", "11800"};
        const QStringList totals{"10000,0", "2000,500", "300,0"};   // each month's income and payments
        for (int m = 0; m < 3; ++m)
            if (!figures[m].isEmpty())
                db->runSql(co, QStringLiteral("insert into cashbalance values (%1,'%2-28',%3,%4,'x','1');")
                                   .arg(m).arg(months[m], totals[m], figures[m]));
        const QStringList before{closing(months[0]), closing(months[1]), closing(months[2])};
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *monthList = child<QComboBox>(w, "cboMonth_1");
        child<QComboBox>(w, "cboMonth_0")->setCurrentIndex(monthList->findText(months[into - 1]));
        QCOMPARE(w.monthKey(), months[into - 1]);
        QCOMPARE(w.storedRows(), 1);
        typeRow(child<GridView>(w, "mfgCashbook"), 3, {dayOf(months[into - 1], 15), QStringLiteral("extra"), QStringLiteral("1000.50")});
        prompt.answers.enqueue(yes);
        child<QPushButton>(w, "OKButton")->click();
        bool asked = false;
        for (const auto &shown : prompt.shown) {
            if (shown.kind != QLatin1String("question")) continue;
            asked = true;
            for (int m = 0; m < 3; ++m)
                QVERIFY2(shown.text.contains(caption(months[m])) == named.contains(QChar(u'1' + m)),
                         qPrintable(shown.text));
        }
        QCOMPARE(asked, !named.isEmpty());
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='extra'")), yes ? 1 : 0);
        QCOMPARE((QStringList{closing(months[0]), closing(months[1]), closing(months[2])}), yes ? after : before);
        if (!yes) return;
        // Each month then brings forward its month before's closing as it now stands.
        for (int m = 1; m < 3; ++m) {
            child<QComboBox>(w, "cboMonth_0")->setCurrentIndex(monthList->findText(months[m]));
            QCOMPARE(child<QLabel>(w, "lblUpBalance")->text(), after[m - 1] == QLatin1String("-") ? QStringLiteral("0.00") : after[m - 1]);
        }
    }

    // A clerk who may not close a month another login closed saves a row into it: the row is
    // stored, the closing keeps its figures and its author, and the sheet says the month waits for
    // its closing. An administrator's save closes it again under its own name.
    // 127,000.00 in this month, closed by the administrator; 100.00 typed.
    void saveIntoAnotherLoginsClosedMonth_data()
    {
        QTest::addColumn<QString>("adminFlag");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("waits");
        QTest::newRow("clerk") << "N" << "127,000.00" << "ผู้ดูแลระบบ" << true;
        QTest::newRow("administrator") << "Y" << "127,100.00" << "นางสาวบัญชี" << false;
    }
    void saveIntoAnotherLoginsClosedMonth()
    {
        QFETCH(QString, adminFlag);
        QFETCH(QString, balance);
        QFETCH(QString, author);
        QFETCH(bool, waits);
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"
                                      "insert into cashbook values (1,'%1-05','งานอาคาร',127000,0,0,'','ผู้ดูแลระบบ','1');"
                                      "insert into cashbalance values (0,'%1-28',127000,0,127000,'ผู้ดูแลระบบ','1');")
                           .arg(thisMonth));
        App::instance().login.UserAdminFlag = adminFlag;
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        // The clerk cannot close it.
        if (adminFlag == QLatin1String("N")) {
            child<QPushButton>(w, "cmdSaveBalance")->click();
            QCOMPARE(prompt.lastText(), errorText(err::NoRights).message);
            QCOMPARE(closing(thisMonth), QStringLiteral("127,000.00"));
        }
        QVERIFY(!child<QLabel>(w, "lblWaits")->isVisible());
        typeRow(child<GridView>(w, "mfgCashbook"), 3, {dayOf(thisMonth, 15), QStringLiteral("extra"), QStringLiteral("100")});
        prompt.answers.enqueue(true);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='extra'")), 1);
        QCOMPARE(closing(thisMonth), balance);
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_user from cashbalance")).toString(), author);
        QCOMPARE(child<QLabel>(w, "lblWaits")->isVisible(), waits);
        QCOMPARE(child<QLabel>(w, "lblBalance")->text(), QStringLiteral("127,100.00"));
    }

    // An amount is taken as typed or refused with message 100 naming the column and what it takes,
    // never rounded to the satang or put back without a word; the save stores what the column's
    // kind read.
    void typedAmountIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");   // empty: refused
        QTest::addColumn<QString>("stored");  // cb_income after the save
        QTest::newRow("one decimal") << "1500.5" << "1,500.50" << "1500.5";
        QTest::newRow("grouped") << "1,200" << "1,200.00" << "1200";
        QTest::newRow("largest") << "999,999,999.99" << "999,999,999.99" << "999999999.99";
        // money keeps two places: a third is refused, a zero too, as in every money box
        QTest::newRow("trailing zeros") << "1500.500" << "" << "";
        QTest::newRow("third decimal") << "1500.555" << "" << "";
        QTest::newRow("two points") << "1.2.3" << "" << "";
        QTest::newRow("lone point") << "." << "" << "";
        QTest::newRow("one past") << "1,000,000,000" << "" << "";
        QTest::newRow("minus") << "-5" << "" << "";
    }
    void typedAmountIsTakenOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, stored);
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        typeRow(view, 4, {dayOf(thisMonth, 9), QStringLiteral("cash in")});
        view->setCurrentCell(4, 2);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());
        QTest::keyClicks(view->activeEditor(), typed);
        QTest::keyClick(view->activeEditor(), Qt::Key_Return);
        if (cell.isEmpty()) {
            QCOMPARE(prompt.lastText(), QStringLiteral("(รายรับ: 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            QCOMPARE(view->col(), 2);   // the editor stays on the refused amount
            return;
        }
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(w.sheet().text(4, 2), cell);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_income from cashbook where cb_desc='cash in'")).toString(), stored);
    }

    // A cell of a typed row clicked (the click adds the next entry row) and keyed as the clerk
    // keys it: the click opens the cell's editor, so what is typed is the cell's. An amount
    // emptied shows 0.00 without a word; a date typed with its slashes is the date typed, the
    // amounts left alone; the same date typed into an amount by mistake is refused by its name,
    // never read as the digits left without its slashes; a date typed after Esc closed its editor
    // keeps its first digit.
    void clickedCellTakesWhatIsTyped_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("escFirst");
        QTest::addColumn<QString>("keys");   // empty: Backspace over the cell's text
        QTest::addColumn<QString>("cell");   // empty: refused by message 100, the cell as it was
        const QString date = QStringLiteral("15/12/2569");
        QTest::newRow("goods emptied") << 3 << false << "" << "0.00";
        QTest::newRow("income emptied") << 2 << false << "" << "0.00";
        QTest::newRow("date with slashes") << 0 << false << date << "15 ธ.ค. 2569";
        QTest::newRow("date after Esc") << 0 << true << date << "15 ธ.ค. 2569";
        QTest::newRow("date into other payments") << 4 << false << date << "";
    }
    void clickedCellTakesWhatIsTyped()
    {
        QFETCH(int, col);
        QFETCH(bool, escFirst);
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("buddhist"));
        ScriptedPrompt prompt;
        frmCashBook w;
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(w.load());
        auto *view = child<GridView>(w, "mfgCashbook");
        typeRow(view, 4, {dayOf(thisMonth, 9), QStringLiteral("cash"), QStringLiteral("500"), QStringLiteral("500"),
                          QStringLiteral("500")});
        QStringList before;
        for (int c = 0; c < 8; ++c) before << w.sheet().text(4, c);
        // The view shows the entries below its two header rows.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(4 - 2, col)).center());
        QCOMPARE(w.sheet().rows(), 6);
        if (escFirst) QTest::keyClick(view->activeEditor() ? view->activeEditor() : view, Qt::Key_Escape);
        if (keys.isEmpty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QStringList after = before;
        if (cell.isEmpty()) {
            QVERIFY2(prompt.lastText().endsWith(errorText(err::InvalidValue).message), qPrintable(prompt.lastText()));
        } else {
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            after[col] = cell;
            if (col == 0) after[7] = QStringLiteral("2569-12-15");
        }
        for (int c = 0; c < 8; ++c) QCOMPARE(w.sheet().text(4, c), after[c]);
    }

    void emptyMonthPrintsNothing()
    {
        ScriptedPrompt prompt;
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        frmCashBook w;
        QVERIFY(w.load());
        QCOMPARE(w.sheet().rows(), 3);
        QCOMPARE(child<QLabel>(w, "lblIncome")->text(), QStringLiteral("0.00"));
        child<QPushButton>(w, "cmdPrint")->click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("บันทึกข้อมูล"));
    }
};

QTEST_MAIN(TestCashBookWindow)
#include "tst_cashbookwindow.moc"
