// A server paused at a store's commit past the desk's wait: the clerk is told message 138, and
// the record, changed on screen and pressed again once the server answers, is stored once and
// told as the store allows; for the catalogue's kinds (support/LostCommits.h).
#include <QtTest>
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsEditedPastWaitCatalogue : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(false, false);
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }

    // The catalogue's kinds, the server paused past the wait, changed on screen.
    void lostCommitIsToldTheTruth_data() { storeCases({Fault::PausedPastTheWaitEdited}, CatalogueKind); }
    void lostCommitIsToldTheTruth() { storeMeetsItsFault(); }
};

QTEST_MAIN(TestLostCommitsEditedPastWaitCatalogue)
#include "tst_lostcommits_editedpastwaitcatalogue.moc"
