// The cash book on the company database: a month's entries, saving new ones, closing a month and
// the balance the next month brings forward.
#include <QtTest>
#include "accounts/CashBook.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "support/TestDb.h"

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
                     entry(QStringLiteral("2567-06-02"), QStringLiteral("ซื้ออลูมิเนียม"), 0, 50050, 1000)});
        SaveEntries(co, 3, QStringLiteral("clerk"), {entry(QStringLiteral("2567-06-03"), QStringLiteral("อื่น"), 100, 0)});
        SaveEntries(co, 1, QStringLiteral("clerk"), {entry(QStringLiteral("2567-07-01"), QStringLiteral("ก.ค."), 100, 0)});
        const auto june = LoadMonth(co, 1, QStringLiteral("2567-06"));
        QCOMPARE(int(june.size()), 2);
        QCOMPARE(june[0].desc, QStringLiteral("ซื้ออลูมิเนียม"));   // by date
        QCOMPARE(june[0].no, 2);
        QCOMPARE(june[0].payment, 50050);
        QCOMPARE(june[1].income, 1234567);
        QCOMPARE(count(QStringLiteral("select max(cb_no) from cashbook")), 4);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbook where cb_user='clerk'")), 4);
    }

    // Closing sums the stored entries onto the balance brought forward; closing again replaces it,
    // and the next month brings the latest closing of its previous month only.
    void closingAndBroughtForward()
    {
        SaveEntries(co, 1, QStringLiteral("clerk"),
                    {entry(QStringLiteral("2566-12-05"), QStringLiteral("ธ.ค."), 500000, 100000)});
        QCOMPARE(BroughtForward(co, 1, QStringLiteral("2567-01")), 0);
        QVERIFY(!IsClosed(co, 1, QStringLiteral("2566-12")));
        Closing c = CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"));
        QCOMPARE(c.balance, 400000);
        QCOMPARE(count(QStringLiteral("select cb_no from cashbalance")), 0);   // the first closing is 0
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_date from cashbalance")).toString(), QStringLiteral("2566-12-31"));

        SaveEntries(co, 1, QStringLiteral("clerk"),
                    {entry(QStringLiteral("2566-12-06"), QStringLiteral("ธ.ค. 2"), 0, 0, 25)});
        QVERIFY(IsClosed(co, 1, QStringLiteral("2566-12")));
        c = CloseMonth(co, 1, QStringLiteral("2566-12"), QStringLiteral("clerk"));
        QCOMPARE(c.income, 500000);
        QCOMPARE(c.payment, 100025);
        QCOMPARE(c.balance, 399975);
        QCOMPARE(count(QStringLiteral("select count(*) from cashbalance")), 1);

        QCOMPARE(BroughtForward(co, 1, QStringLiteral("2567-01")), 399975);   // across the year
        QCOMPARE(BroughtForward(co, 3, QStringLiteral("2567-01")), 0);        // another company
        QCOMPARE(BroughtForward(co, 1, QStringLiteral("2567-02")), 0);        // January not closed

        SaveEntries(co, 1, QStringLiteral("clerk"), {entry(QStringLiteral("2567-01-10"), QStringLiteral("ม.ค."), 25, 0)});
        c = CloseMonth(co, 1, QStringLiteral("2567-01"), QStringLiteral("clerk"));
        QCOMPARE(c.balance, 400000);
        QCOMPARE(count(QStringLiteral("select max(cb_no) from cashbalance")), 2);
        QCOMPARE(Db::scalar(co, QStringLiteral("select cb_balance from cashbalance where cb_date like '2567-01%'")).toDouble(), 4000.0);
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
