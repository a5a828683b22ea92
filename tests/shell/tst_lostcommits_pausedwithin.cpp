// A server paused at a store's commit that answers again within the desk's wait: every store kind
// learns that its record is stored and tells the clerk its number (support/LostCommits.h).
#include <QtTest>
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsPausedWithin : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(false, false);
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }

    // Every kind, the server answering again within the wait.
    void lostCommitIsToldTheTruth_data() { storeCases({Fault::PausedAnsweringWithinTheWait}, AnyKind); }
    void lostCommitIsToldTheTruth() { storeMeetsItsFault(); }
};

QTEST_MAIN(TestLostCommitsPausedWithin)
#include "tst_lostcommits_pausedwithin.moc"
