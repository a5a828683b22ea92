// Eight workstations storing counter sales, tax invoices, first job saves and number draws on one
// company at the same moment, as a busy day puts them: no store fails, no document, bill, line or
// job number is issued twice or skipped, every bar, part and sheet sold is counted once, and the
// stores take their locks in one order, so none had to be run again after a deadlock. With every
// other store kind mixed in (keys of their own, the month's time stamps) no error reaches a clerk
// either and every key runs without a gap; a record another desk holds makes a store give up
// after a few seconds with the busy message, having stored nothing.
#include <QtTest>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "parties/Credit.h"
#include "parties/Customers.h"
#include "people/Stamps.h"
#include "support/StoreLoad.h"
#include "support/TestDb.h"

using namespace qv;

class TestConcurrentStores : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

private slots:
    void initTestCase() { db_ = std::make_unique<test::TestDb>(); }
    void cleanupTestCase() { db_.reset(); }

    void eightWorkstationsMixingStores()
    {
        test::StoreLoad load(db_->company());
        const qint64 retriesBefore = Db::transactionRetries();
        const test::StoreLoad::Result r = load.run(12);
        const QString wrong = load.check(r);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(r.sales, 8 * 12);
        QCOMPARE(r.invoices, 8 * 12);
        QCOMPARE(r.jobs, 8 * 12);
        QCOMPARE(r.draws, 8 * 12);
        QCOMPARE(Db::transactionRetries() - retriesBefore, 0);
    }

    void eightWorkstationsOnEveryStoreKind()
    {
        test::TestDb db;
        test::StoreLoad load(db.company());
        load.everyStoreKind(db.account());
        const qint64 retriesBefore = Db::transactionRetries();
        const test::StoreLoad::Result r = load.run(12);
        const QString wrong = load.check(r);
        qInfo("every store kind: %lld runs again after a conflict", Db::transactionRetries() - retriesBefore);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        for (const int done : {r.sales, r.invoices, r.jobs, r.draws, r.customers, r.suppliers, r.credits, r.units})
            QCOMPARE(done, 8 * 12);
        QCOMPARE(r.cashEntries, 2 * 8 * 12);
    }

    // Another desk is in the middle of a store and holds the row this one must lock (it has not
    // committed yet): the store waits a few seconds, then reports message 131 and stores nothing.
    void recordHeldByAnotherDeskIsReportedBusy_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("held");  // the other desk's locking read
        QTest::addColumn<QString>("count"); // what the store would have added
        QTest::newRow("customer add") << "customer" << "select max(cs_no) from customer for update"
                                      << "select count(*) from customer";
        QTest::newRow("credit entry") << "credit" << "select max(cd_no) from %account.db2credit for update"
                                      << "select count(*) from %account.db2credit";
        QTest::newRow("number draw") << "draw" << "select * from runningid where rn_id=2 for update"
                                     << "select rn_running from runningid where rn_id=2";
        QTest::newRow("month's time stamps") << "month" << "select max(st_no) from stamp for update"
                                             << "select count(*) from stamp";
    }
    void recordHeldByAnotherDeskIsReportedBusy()
    {
        QFETCH(QString, store);
        QFETCH(QString, held);
        QFETCH(QString, count);
        const QString co = db_->company();
        held.replace(QStringLiteral("%account"), db_->account());
        count.replace(QStringLiteral("%account"), db_->account());
        Db::execute(co, QStringLiteral("insert ignore into depart (dp_id, dp_desc) values ('01','ผลิต')"));
        Db::execute(co, QStringLiteral("insert ignore into employee (ep_id, ep_name, ep_dp_id) values ('0001','สมชาย','01')"));
        const std::map<QString, std::function<void()>> stores = {
            {QStringLiteral("customer"), [&] { parties::AddCustomer(co, {.code = QStringLiteral("C0100"), .name = QStringLiteral("คุณสมใจ")}); }},
            {QStringLiteral("credit"), [&] { parties::SaveCredit(db_->account(), {.name = QStringLiteral("ร้านค้า"), .amount = QStringLiteral("500")},
                                                                 QStringLiteral("U01"), QStringLiteral("ช่าง")); }},
            {QStringLiteral("draw"), [&] { QString n; NextDocumentNumber(co, 2, n, QDate(2025, 3, 1), true); }},
            {QStringLiteral("month"), [&] { people::GenerateMonth(co, QDate(2025, 4, 1)); }},
        };
        const QString before = Db::scalar(co, count).toString();
        {
            QSqlDatabase other = test::TestDb::otherWorkstation(db_->settings(), QStringLiteral("other"), co);
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("start transaction")));
            QVERIFY2(q.exec(held), qPrintable(q.lastError().text()));
            int error = 0;
            try {
                stores.at(store)();
            } catch (const QvError &e) {
                error = e.number();
            }
            q.exec(QStringLiteral("rollback"));
            other.close();
            QCOMPARE(error, err::RecordBusy);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(Db::scalar(co, count).toString(), before);
        QCOMPARE(errorText(err::RecordBusy).message,
                 QStringLiteral("มีผู้ใช้งานเครื่องอื่นกำลังทำรายการข้อมูลเดียวกันนี้อยู่ ข้อมูลยังไม่ได้ถูกบันทึก กรุณาลองบันทึกอีกครั้ง"));
    }
};

QTEST_GUILESS_MAIN(TestConcurrentStores)
#include "tst_concurrentstores.moc"
