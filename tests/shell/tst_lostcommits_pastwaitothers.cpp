// A server paused at a store's commit past the desk's wait: the clerk is told message 138, and
// the record, pressed again as it was once the server answers, is stored once and told as the
// store allows; for every kind but those of sales, accounts and the catalogue, which
// tst_lostcommits_pastwaitsales and _pastwaitcatalogue run (support/LostCommits.h).
#include <QtTest>
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsPastWaitOthers : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(false, false);
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }

    // Every kind but those of sales, accounts and the catalogue, the server paused past the wait.
    void lostCommitIsToldTheTruth_data() { storeCases({Fault::PausedPastTheWait}, OtherKind); }
    void lostCommitIsToldTheTruth() { storeMeetsItsFault(); }
};

QTEST_MAIN(TestLostCommitsPastWaitOthers)
#include "tst_lostcommits_pastwaitothers.moc"
