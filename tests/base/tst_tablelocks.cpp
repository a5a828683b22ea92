// Another program holds a whole table: the stores a workstation's windows make, and the reads,
// wait a few seconds, then end with the busy message and store nothing (support/TableLocks.h).
#include <QtTest>
#include "support/TableLocks.h"
#include "support/TestDb.h"

using namespace qv;

class TestTableLocks : public test::TableLocks {
    Q_OBJECT

private slots:
    void initTestCase() { setUp(); }
    void cleanupTestCase() { tearDown(); }

    // The stores a workstation's windows make (as the load test drives them), and the reads.
    void storeUnderAnotherProgramsTableLock_data() { storeCases(Stores::WorkstationAndReads); }
    void storeUnderAnotherProgramsTableLock() { storeMeetsTheLock(); }
};

QTEST_MAIN(TestTableLocks)
#include "tst_tablelocks.moc"
