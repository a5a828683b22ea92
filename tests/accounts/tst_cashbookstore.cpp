// The cash book on the company database: a month's entries, saving new ones, closing a month and
// the balance the next month brings forward.
#include <QtTest>
#include <map>
#include "accounts/CashBook.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::accounts;
using qv::test::TestDb;

namespace {
CashEntry entry(const QString &date, const QString &desc, int64_t income, int64_t payment, int64_t other = 0) {
    CashEntry e;
    e.date = date;
    e.desc = desc;
    e.income = income;
    e.payment = payment;
    e.other = other;
    return e;
}
}  // namespace

class TestCashBookStore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    qint64 count(const QString &sql) { return Db::scalar(co, sql).toLongLong(); }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(false);
        co = db->company();
    }
    void init() { db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;")); }

    void monthOfOneCompany()
    {
        SaveEntries(co, 1, QStringLiteral("clerk"),
                    {entry(QStringLiteral("2567-06-20"), QStringLiteral("ขายหน้าต่าง"), 1234567, 0),
                     entry(QStringLiteral("2567-06-02"), QStringLiteral("ซื้ออลูมิเนียม"), 0, 50050, 1000)}, true);
        SaveEntries(co, 3, QStringLiteral("clerk"), {entry(QStringLiteral("2567-06-03"), QStringLiteral("อื่น"), 100, 0)}, true);
        SaveEntries(co, 1, QStringLiteral("clerk"), {entry(QStringLiteral("2567-07-01"), QStringLiteral("ก.ค."), 100, 0)}, true);
        const auto june = LoadMonth(co, 1, QStringLiteral("2567-06"));
        QCOMPARE(int(june.size()), 2);
        QCOMPARE(june[0].desc, QStringLiteral("ซื้ออลูมิเนียม"));   // by date
        QCOMPARE(june[0].no, 2);
        QCOMPARE(june[0].payment, 50050);
        QCOMPARE(june[1].income, 1234567);
        QCOMPARE(count(QStringLiteral("select max(cb_no) from cashbook")), 4);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_user='clerk'")), 4);
    }

    // A save sends its entries in one statement: two entries cost the server what sixty do, and
    // every entry is stored with its number and figures.
    void saveCostDoesNotGrowWithEntries()
    {
        std::map<int, test::Exchanges> byEntries;
        for (const int n : {2, 60}) {
            init();
            std::vector<CashEntry> entries;
            for (int i = 1; i <= n; ++i)
                entries.push_back(entry(QStringLiteral("2567-06-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("รายการ %1").arg(i), i * 100 + 1, 0, i));
            byEntries[n] = test::ExchangesOf(co, [&] { SaveEntries(co, 1, QStringLiteral("clerk"), entries, true); });
            QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_other*100 = cb_income - 0.01 "
                                          "and cb_desc = concat('รายการ ', cast(cb_income - 0.01 as unsigned))")),
                     qint64(n));
        }
        QVERIFY2(byEntries[2] == byEntries[60],
                 qPrintable(QStringLiteral("%1/%2 against %3/%4").arg(byEntries[2].sent).arg(byEntries[2].server)
                                .arg(byEntries[60].sent).arg(byEntries[60].server)));
    }

    // Closing sums the stored entries onto the balance brought forward; closing again replaces it,
    // and the next month brings the latest closing of its previous month only.
    void closingAndBroughtForward()
    {
        SaveEntries(co, 1, QStringLiteral("clerk"),
                    {entry(QStringLiteral("2566-12-05"), QStringLiteral("ธ.ค."), 500000, 100000)}, true);
        QCOMPARE(BroughtForward(co, 1, QStringLiteral("2567-01")), 0);
        QVERIFY(!IsClosed(co, 1, QStringLiteral("2566-12")));
        Closing c = CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"));
        QCOMPARE(c.balance, 400000);
        QCOMPARE(count(QStringLiteral("select cb_no from cashbalance")), 0);   // the first closing is 0
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_date from cashbalance")).toString(), QStringLiteral("2566-12-31"));

        SaveEntries(co, 1, QStringLiteral("clerk"),
                    {entry(QStringLiteral("2566-12-06"), QStringLiteral("ธ.ค. 2"), 0, 0, 25)}, true);
        QVERIFY(IsClosed(co, 1, QStringLiteral("2566-12")));
        c = CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"));
        QCOMPARE(c.income, 500000);
        QCOMPARE(c.payment, 100025);
        QCOMPARE(c.balance, 399975);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 1);

        QCOMPARE(BroughtForward(co, 1, QStringLiteral("2567-01")), 399975);   // across the year
        QCOMPARE(BroughtForward(co, 3, QStringLiteral("2567-01")), 0);        // another company
        QCOMPARE(BroughtForward(co, 1, QStringLiteral("2567-02")), 0);        // January not closed

        SaveEntries(co, 1, QStringLiteral("clerk"), {entry(QStringLiteral("2567-01-10"), QStringLiteral("ม.ค."), 25, 0)}, true);
        c = CloseMonth(co, 1, QStringLiteral("2567-01"), QStringLiteral("clerk"));
        QCOMPARE(c.balance, 400000);
        QCOMPARE(count(QStringLiteral("select max(cb_no) from cashbalance")), 2);
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_balance from cashbalance where cb_date like '2567-01%'")).toDouble(), 4000.0);
    }

    // Every store that writes an entry keeps the closings true: an entry saved into a closed month
    // closes it again, and each closed month after it brings the new balance forward; closing a
    // month again does the same for the months after it. December 2566: 5,000.00 in; January
    // 2567: 1,000.00 out; February: nothing; all three closed.
    // A closing's number is never given again: its month closed again (the closing replaced), or
    // the last closing deleted by another program, and then a month closed: a number of its own.
    void closingNumberIsNeverGivenAgain_data()
    {
        QTest::addColumn<bool>("deletedElsewhere");
        QTest::newRow("month closed again") << false;
        QTest::newRow("last closing deleted elsewhere") << true;
    }
    void closingNumberIsNeverGivenAgain()
    {
        QFETCH(bool, deletedElsewhere);
        CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"));
        const qint64 given = count(QStringLiteral("select max(cb_no) from cashbalance"));
        if (deletedElsewhere) {
            db->runSql(co, QStringLiteral("delete from cashbalance where cb_no=%1;").arg(given));
            CloseMonth(co, 1, QStringLiteral("2567-01"), QStringLiteral("clerk"));
        } else {
            CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"));
        }
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 1);
        QVERIFY2(count(QStringLiteral("select max(cb_no) from cashbalance")) > given, "a closing's number was given again");
    }

    void closingsFollowEveryStore()
    {
        SaveEntries(co, 1, QStringLiteral("clerk"), {entry(QStringLiteral("2566-12-05"), QStringLiteral("ธ.ค."), 500000, 0),
                                                     entry(QStringLiteral("2567-01-05"), QStringLiteral("ม.ค."), 0, 100000)}, true);
        for (const char *m : {"2566-12", "2567-01", "2567-02"}) CloseMonth(co, 1, QString::fromLatin1(m), QStringLiteral("clerk"));
        const auto balances = [&] {
            QStringList out;
            for (const char *m : {"2566-12", "2567-01", "2567-02"})
                out << QString::number(Db::scalar(co, QStringLiteral("select cb_balance from cashbalance where cb_date like ?"),
                                  {QString::fromLatin1(m) + QStringLiteral("-%")}).toDouble());
            return out;
        };
        QCOMPARE(balances(), (QStringList{"5000", "4000", "4000"}));

        const std::vector<CashEntry> late{entry(QStringLiteral("2566-12-31"), QStringLiteral("ธ.ค. ช้า"), 25050, 0, 50)};
        const auto asked = ClosingsChangedBy(co, 1, late, QString(), QStringLiteral("clerk"), true);
        QCOMPARE(int(asked.size()), 3);
        QCOMPARE(asked[0].monthKey, QStringLiteral("2566-12"));
        QCOMPARE(asked[2].after.balance, 425000);
        QVERIFY(ClosingsQuestion(asked, true).contains(QStringLiteral("ธันวาคม 2566, มกราคม 2567, กุมภาพันธ์ 2567")));
        QCOMPARE(balances(), (QStringList{"5000", "4000", "4000"}));   // asking wrote nothing

        const auto changed = SaveEntries(co, 1, QStringLiteral("clerk"), late, true);
        QCOMPARE(int(changed.size()), 3);
        QCOMPARE(balances(), (QStringList{"5250", "4250", "4250"}));
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_income*100 + cb_payment from cashbalance where cb_date like '2566-12%'")).toDouble(),
                 525050.5);
        QVERIFY(ClosingsChangedBy(co, 1, {}, QString(), QStringLiteral("clerk"), true).empty());
        // An entry of another company changes none of company 1's closings.
        QVERIFY(SaveEntries(co, 3, QStringLiteral("clerk"), {entry(QStringLiteral("2566-12-31"), QStringLiteral("x"), 100, 0)}, true).empty());

        // A closing of December made with rows not saved yet: stored with it, and January and
        // February follow.
        const Closing c = CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"),
                                     {entry(QStringLiteral("2566-12-20"), QStringLiteral("ธ.ค. ค้าง"), 0, 25000)});
        QCOMPARE(c.balance, 500000);
        QCOMPARE(balances(), (QStringList{"5000", "4000", "4000"}));
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='ธ.ค. ค้าง' and cb_user='clerk'")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 3);
    }

    // A write that changes a closed month's figures needs the right to close that month (an
    // administrator, or the login that closed it): otherwise the month keeps its figures and its
    // author and waits for its closing, and the months after it bring forward what it keeps. It
    // never closes a month again under another login's name. December 2569: 127,000.00 in;
    // January 2570: nothing; both closed (December by `decBy`, January by `janBy`); 100.00 is
    // saved into December, or November is closed with 100.00 in it, by `login`.
    void derivedWritesNeedTheClosingRight_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("decBy");
        QTest::addColumn<QString>("janBy");
        QTest::addColumn<bool>("closeNovember");   // else a save into December
        QTest::addColumn<QStringList>("after");    // December's and January's balance and author
        QTest::addColumn<QStringList>("waiting");  // the months left waiting for their closing
        QTest::newRow("clerk's save into the administrator's month")
            << "clerk" << false << "admin" << "admin" << false
            << QStringList{"127000", "admin", "127000", "admin"} << QStringList{"2569-12"};
        // January brings forward December's new balance: the administrator's January waits.
        QTest::newRow("clerk's save into its own month, the next the administrator's")
            << "clerk" << false << "clerk" << "admin" << false
            << QStringList{"127100", "clerk", "127000", "admin"} << QStringList{"2570-01"};
        QTest::newRow("administrator's save into the clerk's months")
            << "admin" << true << "clerk" << "clerk" << false
            << QStringList{"127100", "admin", "127100", "admin"} << QStringList{};
        QTest::newRow("clerk's closing of the month before the administrator's")
            << "clerk" << false << "admin" << "admin" << true
            << QStringList{"127000", "admin", "127000", "admin"} << QStringList{"2569-12"};
        QTest::newRow("administrator's closing of the month before the clerk's")
            << "admin" << true << "clerk" << "clerk" << true
            << QStringList{"127100", "admin", "127100", "admin"} << QStringList{};
    }
    void derivedWritesNeedTheClosingRight()
    {
        QFETCH(QString, login);
        QFETCH(bool, administrator);
        QFETCH(QString, decBy);
        QFETCH(QString, janBy);
        QFETCH(bool, closeNovember);
        QFETCH(QStringList, after);
        QFETCH(QStringList, waiting);
        db->runSql(co, QStringLiteral("insert into cashbook values (1,'2569-12-05','งานอาคาร',127000,0,0,'','admin','1');"
                                      "insert into cashbalance values (0,'2569-12-31',127000,0,127000,'%1','1'),"
                                      "(1,'2570-01-31',0,0,127000,'%2','1');")
                           .arg(decBy, janBy));
        QVERIFY(!ClosingWaits(co, 1, QStringLiteral("2569-12")));
        const CashEntry hundred = entry(closeNovember ? QStringLiteral("2569-11-20") : QStringLiteral("2569-12-20"),
                                        QStringLiteral("เพิ่ม"), 10000, 0);
        const auto asked = ClosingsChangedBy(co, 1, {hundred}, closeNovember ? QStringLiteral("2569-11") : QString(), login,
                                             administrator);
        if (closeNovember)
            CloseMonth(co, 1, QStringLiteral("2569-11"), login, {hundred}, administrator);
        else
            SaveEntries(co, 1, login, {hundred}, administrator);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_desc='เพิ่ม'")), 1);
        QStringList stored;
        for (const char *m : {"2569-12", "2570-01"}) {
            Recordset rs;
            OpenRecordset(co, rs, QStringLiteral("select cb_balance, cb_user from cashbalance where cb_date like ?"),
                          {QString::fromLatin1(m) + QStringLiteral("-%")});
            stored << QString::number(rs.value(QStringLiteral("cb_balance")).toDouble()) << rs.textOr(QStringLiteral("cb_user"));
        }
        QCOMPARE(stored, after);
        QStringList waits, askedWaiting;
        for (const char *m : {"2569-12", "2570-01"})
            if (ClosingWaits(co, 1, QString::fromLatin1(m))) waits << QString::fromLatin1(m);
        QCOMPARE(waits, waiting);
        // The question before the store named those months as waiting, not as closed again.
        for (const ClosingChange &c : asked)
            if (c.waits) askedWaiting << c.monthKey;
        QCOMPARE(askedWaiting, waiting);
        QCOMPARE(ClosingsQuestion(asked, true).contains(QStringLiteral("รอบันทึกสรุปรายได้ใหม่")), !waiting.isEmpty());
    }

    void badMonthWritesNothing()
    {
        bool refused = false;
        try {
            CloseMonth(co, 1, QStringLiteral("2567-13"), QStringLiteral("clerk"));
        } catch (const QvError &e) {
            refused = e.number() == err::InvalidValue;
        }
        QVERIFY(refused);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 0);
    }
};

QTEST_GUILESS_MAIN(TestCashBookStore)
#include "tst_cashbookstore.moc"
