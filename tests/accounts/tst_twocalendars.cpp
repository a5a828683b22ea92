// One set of books at two desks, one showing the Christian calendar and one the Buddhist (the
// default): what either desk types into the cash book is one month's book, closed once counting
// both desks' entries; every paper writes its dates in the era of the desk that prints it;
// books an earlier release kept at both desks are brought into one era by their upgrade step; and
// the number formats' sample is the number the series gives, whichever calendar the desk shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include "accounts/CashBook.h"
#include "accounts/forms/frmCashBook.h"
#include "accounts/forms/frmInvoice.h"
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/ThaiDate.h"
#include "base/forms/GridView.h"
#include "base/forms/frmDigit.h"
#include "sales/SaleMonth.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
void useDesk(bool buddhist)
{
    App::instance().settings.setValue(QStringLiteral("calendar"), buddhist ? QStringLiteral("buddhist") : QStringLiteral("christian"));
}
// The month of a date as the cash book keeps it: "2569-12" for December 2026.
QString booksMonth(const QDate &d) { return QStringLiteral("%1-%2").arg(d.year() + 543).arg(d.month(), 2, 10, QLatin1Char('0')); }
// A day of this month as a desk types it: "10/12/2026" or "10/12/2569".
QString typedDay(int day, bool buddhist)
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(DisplayYear(today, buddhist));
}
}  // namespace

class TestTwoCalendars : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    qint64 count(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds).toLongLong(); }

    // A new entry typed into the cash book's entry row as the clerk types it: the date in the desk's
    // calendar, Tab, the description, Tab, the income, Return.
    static bool typeEntry(frmCashBook &w, const QString &date, const QString &desc, const QString &income)
    {
        auto *view = child<GridView>(w, "mfgCashbook");
        const int row = 2 + w.storedRows();
        emit view->cellClicked(row, 0);
        view->setCurrentCell(row, 0);
        if (!view->activeEditor()) view->beginEdit();
        auto *box = qobject_cast<EraDateEdit *>(view->activeEditor());
        if (!box) return false;
        QTest::keyClicks(box, date);
        QTest::keyClick(box, Qt::Key_Tab);
        if (!view->activeEditor()) return false;
        QTest::keyClicks(view->activeEditor(), desc);
        QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
        if (!view->activeEditor()) return false;
        QTest::keyClicks(view->activeEditor(), income);
        QTest::keyClick(view->activeEditor(), Qt::Key_Return);
        return true;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.AccountDisplayName = QStringLiteral("นางสาวบัญชี");
        App::instance().login.UserAdminFlag = QStringLiteral("Y");
        App::instance().login.LanguageCode = QStringLiteral("1");
    }
    void cleanup() { useDesk(true); }

    // The first desk saves an entry of this month, the second sees it, adds its own and closes the
    // month: one month in MariaDB, one closing holding both entries; the first desk then shows the
    // month whole in its own calendar, its closing holding, and closes it again to the same figures.
    void cashBookIsOneBookAtBothDesks_data()
    {
        QTest::addColumn<bool>("firstBuddhist");
        QTest::newRow("a Christian desk, then a Buddhist one") << false;
        QTest::newRow("a Buddhist desk, then a Christian one") << true;
    }
    void cashBookIsOneBookAtBothDesks()
    {
        QFETCH(bool, firstBuddhist);
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        const QDate today = QDate::currentDate();
        const QString month = booksMonth(today);
        ScriptedPrompt prompt;
        {
            useDesk(firstBuddhist);
            frmCashBook first;
            QVERIFY(first.load());
            QVERIFY(qv::test::ShownActive(first));
            QVERIFY(typeEntry(first, typedDay(10, firstBuddhist), QStringLiteral("first desk"), QStringLiteral("1000")));
            child<QPushButton>(first, "OKButton")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        {
            useDesk(!firstBuddhist);
            frmCashBook second;
            QVERIFY(second.load());
            QVERIFY(qv::test::ShownActive(second));
            QCOMPARE(second.storedRows(), 1);
            QVERIFY(typeEntry(second, typedDay(12, !firstBuddhist), QStringLiteral("second desk"), QStringLiteral("500")));
            child<QPushButton>(second, "cmdSaveBalance")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        // What MariaDB holds: both entries in the month of the books' era, one closing of 1,500.00.
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_date like ?"), {month + QStringLiteral("-%")}), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date like ? and cb_income=1500 and cb_balance=1500"),
                       {month + QStringLiteral("-%")}), 1);
        {
            useDesk(firstBuddhist);
            frmCashBook again;
            QVERIFY(again.load());
            QVERIFY(qv::test::ShownActive(again));
            const QString year = QString::number(DisplayYear(today, firstBuddhist));
            QCOMPARE(child<QComboBox>(again, "cboMonth_0")->currentText(), ThaiMonthName(today.month()) + QLatin1Char(' ') + year);
            QCOMPARE(again.storedRows(), 2);
            QVERIFY2(again.sheet().text(2, 0).endsWith(year), qPrintable(again.sheet().text(2, 0)));
            QVERIFY2(again.sheet().text(3, 0).endsWith(year), qPrintable(again.sheet().text(3, 0)));
            QCOMPARE(child<QLabel>(again, "lblIncome")->text(), QStringLiteral("1,500.00"));
            QCOMPARE(child<QLabel>(again, "lblBalance")->text(), QStringLiteral("1,500.00"));
            QVERIFY(child<QLabel>(again, "lblWaits")->isHidden());
            prompt.answers.enqueue(true);  // the month's closing is replaced
            child<QPushButton>(again, "cmdSaveBalance")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        }
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date like ? and cb_income=1500 and cb_balance=1500"),
                       {month + QStringLiteral("-%")}), 1);
    }

    // Every paper a desk prints writes its dates as that desk shows them, one era a paper: the
    // billing note (its own date, the due date picked in the desk's calendar, the day it was
    // printed) and the cash book's month (its caption and its entries' dates).
    void paperWritesTheDesksEra_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("buddhist");
        for (const char *paper : {"billing note", "cash book"})
            for (const bool buddhist : {false, true})
                QTest::addRow("%s, %s desk", paper, buddhist ? "Buddhist" : "Christian") << QString::fromLatin1(paper) << buddhist;
    }
    void paperWritesTheDesksEra()
    {
        QFETCH(QString, paper);
        QFETCH(bool, buddhist);
        useDesk(buddhist);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        if (paper == QLatin1String("billing note")) {
            frmInvoice w;
            QVERIFY(w.load(QStringLiteral("IV")));
            QVERIFY(qv::test::ShownActive(w));
            auto *view = child<GridView>(w, "mfgNote");
            emit view->cellClicked(1, 1);
            qv::test::typeInto(view, 1, 1, QStringLiteral("ค่าติดตั้งบานเลื่อน"));
            qv::test::typeInto(view, 1, 3, QStringLiteral("1000"));
            view->setCurrentCell(1, 2);
            if (!view->activeEditor()) QVERIFY(view->beginEdit());
            auto *due = qobject_cast<EraDateEdit *>(view->activeEditor());
            QVERIFY(due);
            QTest::keyClicks(due, typedDay(20, buddhist));
            QTest::keyClick(due, Qt::Key_Tab);
            child<QPushButton>(w, "OKButton")->click();
        } else {
            db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
            frmCashBook w;
            QVERIFY(w.load());
            QVERIFY(qv::test::ShownActive(w));
            QVERIFY(typeEntry(w, typedDay(20, buddhist), QStringLiteral("install"), QStringLiteral("1000")));
            child<QPushButton>(w, "OKButton")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            child<QPushButton>(w, "cmdPrint")->click();
        }
        QCOMPARE(print.viewer.pdfs.size(), 1);
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QLatin1Char('\n'));
        static const QRegularExpression year(QStringLiteral(R"((?<![\d,.])(20\d\d|25\d\d)(?![\d,.]))"));
        QStringList years;
        for (auto it = year.globalMatch(text); it.hasNext();) years << it.next().captured(1);
        years.removeDuplicates();
        // Every year printed is this year, in the era the desk shows.
        QCOMPARE(years, QStringList{QString::number(DisplayYear(QDate::currentDate(), buddhist))});
        QVERIFY2(text.contains(QStringLiteral("20/%1/").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')))
                     || text.contains(QStringLiteral("20 ")),
                 qPrintable(text));
    }

    // A tax invoice issued at each desk with the document's date typed in the desk's calendar: the
    // month's list of bills, at either desk, holds both in this month and totals them once each.
    void monthsBillsHoldBothDesks()
    {
        db->runSql(co, QStringLiteral("delete from jobsale; delete from jobpos; delete from jobsaletax;"));
        const QDate today = QDate::currentDate();
        for (const bool buddhist : {false, true}) {
            useDesk(buddhist);
            ScriptedPrompt prompt;
            qv::test::PrintFolder print;
            frmInvoice w;
            QVERIFY(w.load(QStringLiteral("IN")));
            QVERIFY(qv::test::ShownActive(w));
            auto *view = child<GridView>(w, "mfgInstall");
            emit view->cellClicked(1, 1);
            qv::test::typeInto(view, 1, 1, buddhist ? QStringLiteral("Buddhist desk") : QStringLiteral("Christian desk"));
            qv::test::typeInto(view, 1, 2, buddhist ? QStringLiteral("500") : QStringLiteral("1000"));
            auto *date = child<EraDateEdit>(w, "dptGenDate");
            date->setFocus(Qt::TabFocusReason);
            date->selectAll();
            QTest::keyClicks(date, typedDay(15, buddhist));
            QTest::keyClick(date, Qt::Key_Tab);
            child<QPushButton>(w, "OKButton")->click();
            QCOMPARE(print.viewer.pdfs.size(), 1);
        }
        QCOMPARE(count(QStringLiteral("select count(*) from jobsale where js_saledate like ?"), {today.toString(QStringLiteral("yyyy-MM-%"))}), 2);
        for (const bool buddhist : {false, true}) {
            const QString yearText = sales::SaleYearText(today, buddhist);
            const sales::MonthBills bills = sales::LoadMonthBills(co, today.year(), today.month(), yearText);
            QCOMPARE(int(bills.rows.size()), 2);
            QCOMPARE(bills.total.toDouble(), 1500.0);  // the stored amounts: 1,000.00 + 500.00
        }
    }

    // Books kept at both desks by an earlier release: December 2026 and December 2569 each with an
    // entry and a closing, November closed at the Christian desk. The upgrade step (run twice, as a
    // step stopped half way runs again) brings them into one era: one December of both entries, one
    // closing, which waits to be closed again; closed, it counts both and brings November forward.
    void upgradeBringsBothErasIntoOneBook()
    {
        db->runSql(co, QStringLiteral(
            "delete from cashbook; delete from cashbalance;"
            "insert into cashbook (cb_no, cb_date, cb_desc, cb_income, cb_payment, cb_other, cb_comment, cb_user, cb_comp) values "
            "(1,'2026-11-20','november',300,0,0,'','c','1'),"
            "(2,'2026-12-10','christian desk',1000,0,0,'','c','1'),"
            "(3,'2569-12-12','buddhist desk',500,0,100,'','b','1'),"
            "(4,'2569-12-13','another company',70,0,0,'','b','2');"
            "insert into cashbalance (cb_no, cb_date, cb_income, cb_payment, cb_balance, cb_user, cb_comp) values "
            "(0,'2026-11-30',300,0,300,'c','1'),"
            "(1,'2026-12-31',1000,0,1300,'c','1'),"
            "(2,'2569-12-31',500,100,400,'b','1');"));
        const QString step = TestDb::sourcePath(QStringLiteral("schema/upgrade/company/0031-cash-book-in-one-era.sql"));
        db->runFile(co, step);
        db->runFile(co, step);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_date < '2400'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date < '2400'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_date='2569-11-20' or cb_date='2569-12-10'")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date like '2569-12-%'")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date='2569-11-30' and cb_balance=300")), 1);

        const auto december = accounts::LoadMonth(co, 1, QStringLiteral("2569-12"));
        QCOMPARE(int(december.size()), 2);
        QCOMPARE(accounts::BroughtForward(co, 1, QStringLiteral("2569-12")), 30000);
        QVERIFY(accounts::ClosingWaits(co, 1, QStringLiteral("2569-12")));
        // Worked by hand: 300.00 brought forward + 1,000.00 + 500.00 - 100.00 = 1,700.00.
        const accounts::Closing closed = accounts::CloseMonth(co, 1, QStringLiteral("2569-12"), QStringLiteral("b"));
        QCOMPARE(closed, (accounts::Closing{150000, 10000, 170000}));
        QVERIFY(!accounts::ClosingWaits(co, 1, QStringLiteral("2569-12")));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance where cb_date like '2569-12-%'")), 1);
        // The month is the same month at a Christian desk: its caption and its entries' dates.
        QCOMPARE(accounts::MonthCaption(QStringLiteral("2569-12"), false), QStringLiteral("ธันวาคม 2026"));
        QCOMPARE(accounts::StoredDateText(december[0].date, false), QStringLiteral("10 ธ.ค. 2026"));
    }

    // The formats window's sample at a desk of either calendar, over series whose years are written
    // in the Buddhist era (as supplied) or the Christian: the sample writes the series' year, and
    // the number drawn after the save is the sample's, the counter restarted.
    void numberSampleIsTheSeriesNumber_data()
    {
        QTest::addColumn<bool>("deskBuddhist");
        QTest::addColumn<bool>("seriesBuddhist");
        QTest::newRow("Christian desk, Buddhist series") << false << true;
        QTest::newRow("Buddhist desk, Buddhist series") << true << true;
        QTest::newRow("Christian desk, Christian series") << false << false;
        QTest::newRow("Buddhist desk, Christian series") << true << false;
    }
    void numberSampleIsTheSeriesNumber()
    {
        QFETCH(bool, deskBuddhist);
        QFETCH(bool, seriesBuddhist);
        const QDate shop = Db::scalar(co, QStringLiteral("select curdate()")).toDate();
        const QString yy = YearText(shop, 2, seriesBuddhist);
        const char *const prefixes[] = {"QT-", "DN-", "IV-", "PO-", "BL-", "RC-"};
        for (int kind = 1; kind <= DocumentKinds; ++kind)
            Db::execute(co, QStringLiteral("update runningid set rn_dig1=?, rn_digm='', rn_dig2='yy-', rn_dig3='0000', "
                                           "rn_running=?, rn_dig5='', rn_dig4=?, rn_period=? where rn_id=?"),
                        {QString::fromLatin1(prefixes[kind - 1]), QString::fromLatin1(prefixes[kind - 1]) + yy + QStringLiteral("-0041"),
                         yy, shop.toString(QStringLiteral("yyyy-MM")), kind});
        useDesk(deskBuddhist);
        ScriptedPrompt prompt;
        frmDigit w;
        w.setToday(shop);
        QVERIFY(w.loadForm());
        QVERIFY(qv::test::ShownActive(w));
        child<QComboBox>(w, "cboDigit_1")->setCurrentIndex(3);  // a counter of 5 digits
        child<QPushButton>(w, "cmdPreview")->click();
        QCOMPARE(child<QLabel>(w, "lblPreview_0")->text(), QStringLiteral("QT-") + yy + QStringLiteral("-00000"));
        QCOMPARE(child<QLabel>(w, "lblPreview_1")->text(), QStringLiteral("DN-") + yy + QStringLiteral("-00000"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(ReadRunningRow(co, 1).running, QStringLiteral("QT-") + yy + QStringLiteral("-00000"));
        // Drawn at either desk: the sample's year.
        for (const bool desk : {deskBuddhist, !deskBuddhist}) {
            QString number;
            QVERIFY(NextDocumentNumber(co, 2, number, shop, desk));
            QVERIFY2(number.startsWith(QStringLiteral("DN-") + yy + QStringLiteral("-0000")), qPrintable(number));
        }
    }
};

QTEST_MAIN(TestTwoCalendars)
#include "tst_twocalendars.moc"
