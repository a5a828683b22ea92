// Eight workstations storing counter sales, tax invoices, first job saves and number draws on one
// company at the same moment, as a busy day puts them: no store fails, no document, bill, line or
// job number is issued twice or skipped, every bar, part and sheet sold is counted once, and the
// stores take their locks in one order, so none had to be run again after a deadlock.
#include <QtTest>
#include "base/Database.h"
#include "support/StoreLoad.h"
#include "support/TestDb.h"

using namespace qv;

class TestConcurrentStores : public QObject {
    Q_OBJECT

private slots:
    void eightWorkstationsMixingStores()
    {
        test::TestDb db;
        test::StoreLoad load(db.company());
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
};

QTEST_GUILESS_MAIN(TestConcurrentStores)
#include "tst_concurrentstores.moc"
