// A store whose commit's answer is lost after the server kept it, or whose commit is lost before it
// reached the server: every store kind of the registry tells the clerk the truth and stores one
// record a press (support/LostCommits.h). The paused servers, the windows and a group's save are
// the other tst_lostcommits_* programs.
#include <QtTest>
#include <algorithm>
#include "support/LostCommits.h"
#include "support/RegisteredStores.h"
#include "support/SourceScan.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommits : public test::LostCommits {
    Q_OBJECT

private slots:
    // Every kind of the registry has its driver here: a new store kind cannot go untested.
    void everyKindIsDriven()
    {
        const auto all = drivers();
        for (const StoreKindInfo &k : StoreKinds())
            QVERIFY2(all.count(k.kind), qPrintable(QStringLiteral("no driver for the store kind ") + k.name));
    }

    // Every transaction of the program runs through a store with a token, or stands in a store of
    // the registry (support/RegisteredStores.h) that says why running it again after an unanswered
    // commit is harmless: a new RunTransaction in a file the registry does not name fails here (and
    // tst_writesintransaction follows it to its function and checks what the store says of itself).
    void everyStoreCarriesAToken()
    {
        const auto sources = test::ScanSources(test::TestDb::sourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp")});
        QVERIFY2(sources.size() > 100, "the program's sources were not found");
        QStringList wrong;
        for (const test::ScannedSource &s : sources) {
            if (s.file == QLatin1String("base/Database.cpp")
                || (s.callsOf(QStringLiteral("RunTransaction")).empty() && s.callsOf(QStringLiteral("RunRepeatable")).empty()))
                continue;
            if (std::none_of(std::begin(test::kRegisteredStores), std::end(test::kRegisteredStores),
                             [&](const test::RegisteredStore &r) { return s.file == QLatin1String(r.file); }))
                wrong << s.file + QStringLiteral(": transactions of no registered store");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Every kind, its answer or its commit lost.
    void lostCommitIsToldTheTruth_data() { storeCases({Fault::ReplyLost, Fault::LostOnTheWay}, AnyKind); }
    void lostCommitIsToldTheTruth() { storeMeetsItsFault(); }
};

QTEST_MAIN(TestLostCommits)
#include "tst_lostcommits.moc"
