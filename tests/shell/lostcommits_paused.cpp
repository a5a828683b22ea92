// A server paused at a store's commit (support/LostCommits.h), one program per fault and group of
// store kinds so that each stays within the test library's time for one function:
// - answering again within the desk's wait: every kind learns that its record is stored and tells
//   the clerk its number;
// - past the wait: the clerk is told message 138, and the record, pressed again as it was (or
//   changed on screen, or after another desk's save) once the server answers, is stored once
//   and told as the store allows, and never writes over the other desk's save without a word.
// QV_FAULT names the fault and QV_KINDS the kinds (CMakeLists.txt builds the programs).
#include <QtTest>
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsPaused : public test::LostCommits {
    Q_OBJECT

private slots:
    void lostCommitIsToldTheTruth_data() { storeCases({Fault::QV_FAULT}, QV_KINDS); }
    void lostCommitIsToldTheTruth() { storeMeetsItsFault(); }
};

QTEST_MAIN(TestLostCommitsPaused)
#include "lostcommits_paused.moc"
