// Jobs stored by the earlier releases, written into MariaDB as each release wrote them, brought up
// by `scripts/db upgrade` and reopened in the job window. The releases before step 4 wrote a
// ceiling or cladding row with its last work set's count as the row's quantity (each set's count
// being in the item code as well): such a row becomes one item, a row of another quantity keeps
// it, both wait for a price run with a note naming them; the area and the price count every set
// once with its own count; saved again, the job names the version it is stored in and reopens as
// it was saved. The release that stored a job is told by the steps its books held, never by the
// job's figures: a job of the releases from step 4 on reopens with the quantities and figures it
// was stored with, and no job is marked waiting by the upgrade unless its reading changes.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/ItemCode.h"
#include "job/JobSnapshot.h"
#include "job/JobStore.h"
#include "job/RowCommands.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmJobHistory.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {


// A ceiling of three work sets, 600 x 400, 300 x 350 and 200 x 300 cm, the last made 3 times
// (area 24 + 10.5 + 3 x 6 = 52.5 m2 for one ceiling); a cladding of one set 300 x 240 made twice
// (14.4 m2).
QString ceilingCode()
{
    engine::GypsumItemCode g;
    g.frameGroupNo = 7;
    g.frameProfileField = QStringLiteral("00012");
    g.boltPartId = QStringLiteral("7004");
    g.sets.push_back({QStringLiteral("7031"), QStringLiteral("X"), {600, 400, 50, 1, 60, 40, 0, 0, 0}});
    g.sets.push_back({QStringLiteral("7031"), QStringLiteral("X"), {300, 350, 50, 1, 60, 40, 0, 0, 0}});
    g.sets.push_back({QStringLiteral("7031"), QStringLiteral("X"), {200, 300, 50, 3, 60, 40, 0, 0, 0}});
    return g.pack();
}
QString claddingCode()
{
    engine::GypsumItemCode g;
    g.composite = true;
    g.frameGroupNo = 8;
    g.frameProfileField = QStringLiteral("00014");
    g.sets.push_back({QStringLiteral("7032"), QStringLiteral("X"), {300, 240, 20, 2, 60, 60, 0, 4, 2}});
    return g.pack();
}

}  // namespace

class TestEarlierJobs : public test::JobWindowTest {
    Q_OBJECT


    // The company's books as the release that held schema steps up to `step` kept them: the
    // columns later steps add are not there yet, and no step is recorded as applied.
    void booksOfRelease(int step)
    {
        db->runSql(db->company(),
                    test::TestDb::versionTriggerDrops(db->company()) +
                    QStringLiteral("DELETE FROM jobhist; DELETE FROM schemastep; "
                                   "ALTER TABLE jobhist DROP COLUMN IF EXISTS jh_snapver, DROP COLUMN IF EXISTS jh_version, "
                                   "DROP COLUMN IF EXISTS jh_savedby, DROP COLUMN IF EXISTS jh_savedat; "
                                   "ALTER TABLE runningid DROP COLUMN IF EXISTS rn_period; "
                                   "UPDATE schemaversion SET sv_version=%1")
                        .arg(step));
        if (step < 9)
            db->runSql(db->company(), QStringLiteral("ALTER TABLE jobhist DROP COLUMN IF EXISTS jh_waiting"));
        if (step < 7)
            db->runSql(db->company(), QStringLiteral("ALTER TABLE jobhist DROP COLUMN IF EXISTS jh_profile_md5"));
    }
    // A job of the first customer as the release's first save stored it, every row priced.
    void storeAsRelease(int step, const QString &snapshot, double amount)
    {
        const QVariantList values{1, QStringLiteral("C0001"), QStringLiteral("Q6912-0001"), QStringLiteral("ฝ้าบ้านคุณวิภา"), amount, 0,
                                  QStringLiteral("2026-12-01"), QStringLiteral("ผู้ดูแลระบบ")};
        if (step < 9)
            Db::execute(db->company(), QStringLiteral("insert into jobhist values(?,?,?,?,?,?,?,?,'1',0,0,0,0,?,'',?,?,?)"),
                        values + QVariantList{QStringLiteral(""), snapshot, QString(), QStringLiteral("0")});
        else
            Db::execute(db->company(),
                        QStringLiteral("insert into jobhist (jh_no,jh_cs_id,jh_running,jh_jobname,jh_jobamt,jh_upcost,"
                                       "jh_jobdate,jh_user,jh_status,jh_payterm,jh_tax3,jh_tax7,jh_warr,jh_spare1,"
                                       "jh_spare2,jh_profile,jh_comment,jh_produce,jh_waiting) "
                                       "values(?,?,?,?,?,?,?,?,'1',0,0,0,0,'','',?,?,?,?)"),
                        values + QVariantList{snapshot, QString(), QStringLiteral("0"), 0});
    }
    // The books of step 9's release upgraded by the release of step 13 (8a46791), as its steps 11
    // and 12 read then: the job's version and saving columns added empty, every job stored so far
    // given snapshot version 0 and, when it holds a ceiling or cladding, marked waiting. No step
    // was recorded as applied.
    void upgradedByStep13Release()
    {
        db->runSql(db->company(),
                   QStringLiteral("ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_version INT NOT NULL DEFAULT 0 INVISIBLE, "
                                  "ADD COLUMN IF NOT EXISTS jh_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE, "
                                  "ADD COLUMN IF NOT EXISTS jh_savedat DATETIME NULL INVISIBLE; "
                                  "ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_snapver INT NOT NULL DEFAULT 0 AFTER jh_waiting; "
                                  "UPDATE jobhist SET jh_waiting = 1 "
                                  " WHERE jh_snapver = 0 AND (jh_profile LIKE '%;etcgyp%' OR jh_profile LIKE '%;etccmp%'); "
                                  "UPDATE schemaversion SET sv_version=13"));
    }
    // The job stored, the books brought up by `scripts/db upgrade` (after the release of step 13
    // upgraded them first when `throughStep13`): what the job holds then, its waiting mark and
    // snapshot version ("1 0"), or the upgrade's failure.
    QString storedAndUpgraded(int step, const QString &snapshot, double amount, bool throughStep13 = false)
    {
        storeAsRelease(step, snapshot, amount);
        if (throughStep13)
            upgradedByStep13Release();
        const test::ScriptRun up = test::scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {},
                                                   {QStringLiteral("QV_ACCOUNT_DB=") + db->account()});
        if (up.exitCode != 0)
            return up.err;
        return storedState();
    }
    QString storedState()
    {
        return Db::scalar(db->company(), QStringLiteral("select concat(jh_waiting, ' ', jh_snapver) from jobhist where jh_no=1"))
            .toString();
    }
    // The administrator opens the job through the customer register (the Clerk answers it).
    std::unique_ptr<frmMain> openFirstJob()
    {
        test::LoginAsAdmin(db->company());
        auto w = std::make_unique<frmMain>();
        w->show();
        run(*w, QStringLiteral("mnuFileOpen"));
        return w;
    }

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::Unchanged);
        db->runSql(db->account(), QStringLiteral("UPDATE db2go SET d2_db='%1'").arg(db->company()));
    }
    void cleanupTestCase() { endJobWindowTests(); }

    void ceilingOfSeveralSetsReopensAsOneItem()
    {
        // The previous version's company: no snapshot version, and the job as it stored it: the
        // ceiling's row showing its last set (200 x 300 cm) and that set's count 3 as its
        // quantity, priced 17,682.11 a ceiling; the cladding's quantity 5, typed by the clerk.
        booksOfRelease(3);
        const QString snapshot =
            QStringLiteral("|1;%1;ฝ้าเพดาน;2000;3000;3;9000;2000;6682.11;17682.11;0;53046.33;010000010001;010110100101;;7000;1000;2000"
                           "|2;%2;ผนังคอมโพสิต;3000;2400;5;4000;1000;1000;6000;0;30000;010000010001;010110100101;;500;500;1000")
                .arg(ceilingCode(), claddingCode());
        // The job holds a ceiling the earlier way: it waits for a price run.
        QCOMPARE(storedAndUpgraded(3, snapshot, 83046.33), QStringLiteral("1 0"));

        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        {
            const std::unique_ptr<frmMain> opened = openFirstJob();
            frmMain &w = *opened;
            QCOMPARE(App::instance().job.JobNo, 1);
            JobWorkspace &ws = w.workspace();
            // The note names both rows.
            QCOMPARE(prompt.shown.size(), 1);
            QVERIFY2(prompt.lastText().contains(QStringLiteral("รายการที่ 1 (ฝ้าเพดาน)")) &&
                         prompt.lastText().contains(QStringLiteral("รายการที่ 2 (ผนังคอมโพสิต)")),
                     qPrintable(prompt.lastText()));
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Qty), QStringLiteral("1"));
            QCOMPARE(ws.mfgPrice.text(2, PriceCol::Qty), QStringLiteral("5"));
            QCOMPARE(waitingMarks(w), QStringLiteral("ww"));
            // One ceiling of 52.5 m2 and five claddings of 14.4 m2 (not 3 x 52.5 = 157.5 for the ceiling).
            QCOMPARE(ws.mfgPrice.text(ws.totalsRow(), PriceCol::Desc), QStringLiteral("รวมเงินทั้งหมด (พื้นที่ 124.5 ตรม.)"));

            // Priced, the ceiling is one ceiling at the price of the same ceiling added today.
            ws.writeItemRow(0, test::RowInput(QString(), QStringLiteral("ฝ้าเพดาน"), QStringLiteral("200"), QStringLiteral("300"),
                                QStringLiteral("1"), ceilingCode(), QStringLiteral("010000010001"), QStringLiteral("010110100101")));
            run(w, QStringLiteral("cmdPrice"));
            QCOMPARE(waitingMarks(w), QStringLiteral("---"));
            QVERIFY(!ws.mfgPrice.text(1, PriceCol::Price).isEmpty());
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Price), ws.mfgPrice.text(3, PriceCol::Price));
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), ws.mfgPrice.text(1, PriceCol::Price));
            QVERIFY(DeleteItemRow(ws, 3));
            run(w, QStringLiteral("mnuFileJob"));
        }
        QCOMPARE(storedState(), QStringLiteral("0 %1").arg(kSnapshotVersion));

        // Saved by this version, it reopens as saved, without a note.
        prompt.shown.clear();
        frmMain w;
        run(w, QStringLiteral("mnuFileOpen"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(w.workspace().mfgPrice.text(1, PriceCol::Qty), QStringLiteral("1"));
        QCOMPARE(w.workspace().mfgPrice.text(2, PriceCol::Qty), QStringLiteral("5"));
        QCOMPARE(waitingMarks(w), QStringLiteral("--"));
    }

    // One job of each release, as it stored it: the quantities and figures it was stored with
    // come back unless the release wrote a quantity that today means otherwise.
    void jobsOfTheLastTwoReleases_data()
    {
        QTest::addColumn<int>("step");        // the last schema step the release held
        QTest::addColumn<QString>("row");     // the stored row from its quantity on
        QTest::addColumn<QString>("stored");  // jh_waiting and jh_snapver after the upgrade
        QTest::addColumn<QString>("qty");     // the reopened row
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("throughStep13");  // upgraded by 8a46791's release before today's
        const QString two = QStringLiteral("2;6000;1000;1000;8000;0;16000");
        const QString one = QStringLiteral("1;6000;1000;1000;8000;0;8000");
        // Step 9's release: the cladding's quantity counts claddings, each set's count in its code.
        QTest::newRow("step 9: two claddings of one set made twice")
            << 9 << two << "0 1" << "2" << "8,000.00" << "16,000.00" << "-" << false << false;
        QTest::newRow("step 9: one cladding") << 9 << one << "0 1" << "1" << "8,000.00" << "8,000.00" << "-" << false << false;
        // The same books upgraded by the release of step 13 first, which gave every job version 0:
        // the jobs were saved before any step was recorded, in books that held step 4 already.
        QTest::newRow("step 9 then 13: two claddings of one set made twice")
            << 9 << two << "0 1" << "2" << "8,000.00" << "16,000.00" << "-" << false << true;
        QTest::newRow("step 9 then 13: one cladding") << 9 << one << "0 1" << "1" << "8,000.00" << "8,000.00" << "-" << false << true;
        // Step 3's release: the quantity was the last set's count.
        QTest::newRow("step 3: the last set's count as quantity")
            << 3 << two << "1 0" << "1" << "8,000.00" << "8,000.00" << "w" << true << false;
        QTest::newRow("step 3: one cladding of a set made once")
            << 3 << QStringLiteral("1;6000;1000;1000;8000;0;8000") << "0 0" << "1" << "8,000.00" << "8,000.00" << "-" << false << false;
    }
    void jobsOfTheLastTwoReleases()
    {
        QFETCH(int, step);
        QFETCH(QString, row);
        QFETCH(QString, stored);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QString, mark);
        QFETCH(bool, note);
        QFETCH(bool, throughStep13);
        booksOfRelease(step);
        // The cladding's one set is made twice in the row that stores two; once in the others.
        QString code = claddingCode();
        if (!row.startsWith(QLatin1String("2;")))
            code.replace(QStringLiteral(":300:240:20:2:"), QStringLiteral(":300:240:20:1:"));
        const QString snapshot = QStringLiteral("|1;%1;ผนังคอมโพสิต;3000;2400;%2;010000010001;010110100101;;500;500;1000").arg(code, row);
        QCOMPARE(storedAndUpgraded(step, snapshot, row.section(QLatin1Char(';'), -1).toDouble(), throughStep13), stored);

        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        const std::unique_ptr<frmMain> w = openFirstJob();
        QCOMPARE(App::instance().job.JobNo, 1);
        const auto &g = w->workspace().mfgPrice;
        QCOMPARE(QStringList({g.text(1, PriceCol::Qty), g.text(1, PriceCol::Price), g.text(1, PriceCol::Amount), waitingMarks(*w)}),
                 QStringList({qty, price, amount, mark}));
        QCOMPARE(!prompt.shown.isEmpty(), note);
    }

    // A ceiling of three, as step 9's release stored it (its quantity counting ceilings, each set's
    // count in its code: 3 x 17,682.11 = 53,046.33), reopens as stored whether the books came
    // straight to today or through the release of step 13 first: three ceilings at the stored
    // price, priced, without a note.
    void ceilingsOfStep9ReopenAsStored_data()
    {
        QTest::addColumn<bool>("throughStep13");
        QTest::newRow("straight") << false;
        QTest::newRow("through step 13") << true;
    }
    void ceilingsOfStep9ReopenAsStored()
    {
        QFETCH(bool, throughStep13);
        booksOfRelease(9);
        const QString snapshot =
            QStringLiteral("|1;%1;ฝ้าเพดาน;2000;3000;3;9000;2000;6682.11;17682.11;0;53046.33;010000010001;010110100101;;7000;1000;2000")
                .arg(ceilingCode());
        QCOMPARE(storedAndUpgraded(9, snapshot, 53046.33, throughStep13), QStringLiteral("0 1"));

        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        const std::unique_ptr<frmMain> w = openFirstJob();
        QCOMPARE(App::instance().job.JobNo, 1);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const auto &g = w->workspace().mfgPrice;
        QCOMPARE(QStringList({g.text(1, PriceCol::Qty), g.text(1, PriceCol::Price), g.text(1, PriceCol::Amount), waitingMarks(*w)}),
                 QStringList({QStringLiteral("3"), QStringLiteral("17,682.11"), QStringLiteral("53,046.33"), QStringLiteral("-")}));
    }
};

QTEST_MAIN(TestEarlierJobs)
#include "tst_earlierjobs.moc"
