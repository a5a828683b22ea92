// A part or a design saved over the companies of a group, a company's turn meeting a lost or paused
// commit (support/LostCommits.h).
#include <QtTest>
#include "catalogue/PartEntry.h"
#include "catalogue/SaveLedger.h"
#include "designs/DesignStore.h"
#include "support/DesignCopies.h"
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsGroupTurns : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(true, true);
    }
    void cleanup() { endFault(); }
    void cleanupTestCase() { tearDown(); }

    // A part or a design saved over the companies of a group: a company's turn whose commit's
    // answer is lost is asked after by the press's token and counts as done; a server paused at the
    // turn's commit past the wait shows message 138 in the Retry/Cancel box, and the clerk who
    // cancels and saves again, once the server answers, gets the turn found stored, not written
    // twice. Each company ends with the record once; "cannot connect" is never shown.
    void groupSaveTurns_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("fault");
        for (const char *store : {"part", "design"})
            for (const auto &[fault, name] : {std::pair{Fault::ReplyLost, "answer lost"},
                                              std::pair{Fault::LostOnTheWay, "commit lost on its way"},
                                              std::pair{Fault::PausedPastTheWait, "paused past the wait, saved again"}})
                QTest::addRow("%s, %s", store, name) << QString::fromLatin1(store) << int(fault);
    }
    void groupSaveTurns()
    {
        QFETCH(QString, store);
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;  // Retry/Cancel answered Cancel
        const QStringList group{co, groupMate};
        const QString name = QStringLiteral("รอคำตอบ %1 %2").arg(store).arg(fault);
        catalogue::ReplayOptions options;
        options.showSavedMessage = false;
        bool completed = false;
        QString counted;
        if (store == QLatin1String("part")) {
            catalogue::PartSave save;
            catalogue::PartRow row;
            row.group = 1;
            row.desc = name;
            row.mainUnit = row.subUnit = QStringLiteral("ตัว");
            row.unitCount = row.subCount = 1;
            save.rows.push_back(row);
            catalogue::AssignPartKeys(group, save.rows);
            catalogue::SaveLedger ledger;
            arm(Fault(fault));
            completed = catalogue::SaveParts(group, save, ledger, options) == catalogue::ReplayResult::Completed;
            if (Fault(fault) == Fault::PausedPastTheWait) {
                QVERIFY(!completed);
                resumeAfterThePause();
                disarm();
                completed = catalogue::SaveParts(group, save, ledger, options) == catalogue::ReplayResult::Completed;
            }
            counted = QStringLiteral("select count(*) from partprice where pt_desc=?");
        } else {
            GridModel grid;
            test::OpenDesignGrid(grid, co, QStringLiteral("sl2s0101"));
            designs::DesignSave save = test::NewDesignSave(QStringLiteral("sl2s01"), QStringLiteral("SW-L%1").arg(fault), name);
            // The publish journal's own commit comes first: the fault meets the first company's turn.
            arm(Fault(fault), 1);
            designs::SaveOutcome out = designs::SaveDesign(group, save, grid, options);
            if (Fault(fault) == Fault::PausedPastTheWait) {
                QVERIFY(!out.completed);
                resumeAfterThePause();
                disarm();
                save.pendingDesignNo = out.designNo;
                out = designs::SaveDesign(group, save, grid, options);
            }
            completed = out.completed;
            counted = QStringLiteral("select count(*) from jobitem where ji_name=?");
        }
        disarm();
        QVERIFY(completed);
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, counted, {name}).toInt(), 1);
        bool toldUnknown = false;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
            QVERIFY2(!s.text.contains(errorText(err::ConnectionFailed).message), "told it could not connect");
            toldUnknown = toldUnknown || s.text.contains(errorText(err::StoreOutcomeUnknown).message);
        }
        QCOMPARE(toldUnknown, Fault(fault) == Fault::PausedPastTheWait);
    }
};

QTEST_MAIN(TestLostCommitsGroupTurns)
#include "tst_lostcommits_groupturns.moc"
