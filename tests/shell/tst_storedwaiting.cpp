// A stored job that waits for a price run says so in a column of its own (jh_waiting), and the
// spare column beside it stays empty. A job saved in the job window priced, waiting after a
// quantity typed, or never priced is stored either as this program stores it or as the earlier
// layout kept it (the mark "R" in jh_spare1, schema version 8) and then brought up by
// `scripts/db upgrade`; either way MariaDB holds the mark in jh_waiting, the customer's job list
// shows a word instead of the budget of a waiting job, the job reopens in the job window with the
// same rows waiting, and a price run and a save clear the mark.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "job/JobStore.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "parties/forms/frmJobHistory.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

class TestStoredWaiting : public test::JobWindowTest {
    Q_OBJECT

    // jh_waiting and jh_spare1 of the job, as MariaDB holds them (or why they cannot be read).
    QString stored(int jobNo)
    {
        try {
            Recordset rs;
            OpenRecordset(db->company(), rs, QStringLiteral("select jh_waiting,jh_spare1 from jobhist where jh_no=?"), {jobNo});
            return QStringLiteral("%1 '%2'").arg(rs.integer(QStringLiteral("jh_waiting"))).arg(rs.text(QStringLiteral("jh_spare1")));
        } catch (const QvError &e) {
            return e.detail();
        }
    }

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::Unchanged);
        // The upgrade reaches the companies the account database lists.
        db->runSql(db->account(), QStringLiteral("UPDATE db2go SET d2_db='%1'").arg(db->company()));
    }
    void cleanupTestCase() { endJobWindowTests(); }

    void markLivesInItsOwnColumn_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("earlierLayout");
        QTest::addColumn<QString>("rowMarks");  // after the reopen
        for (const bool earlier : {false, true}) {
            const char *layout = earlier ? "stored by the earlier layout, upgraded" : "stored";
            QTest::addRow("priced, %s", layout) << "priced" << earlier << "--";
            QTest::addRow("waiting after a quantity typed, %s", layout) << "waiting" << earlier << "w-";
            QTest::addRow("never priced, %s", layout) << "never" << earlier << "ww";
        }
    }
    void markLivesInItsOwnColumn()
    {
        QFETCH(QString, state);
        QFETCH(bool, earlierLayout);
        QFETCH(QString, rowMarks);
        const bool waits = state != QLatin1String("priced");
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        login();
        {
            frmMain w;
            w.show();
            for (const auto &[design, width, qty] : {std::tuple{"sl2s0101", "160", "2"}, std::tuple{"opno0101", "60", "1"}})
                w.workspace().writeItemRow(0, test::RowInput(QString(), QStringLiteral("หน้าต่าง"), QString::fromLatin1(width),
                                               QStringLiteral("110"), QString::fromLatin1(qty),
                                               test::demoDesignCode(QString::fromLatin1(design)),
                                               QStringLiteral("010000010001"), QStringLiteral("010105050101")));
            if (state != QLatin1String("never"))
                run(w, QStringLiteral("cmdPrice"));
            run(w, QStringLiteral("mnuFileJob"));
            if (state == QLatin1String("waiting")) {
                test::TypeIntoItemCell(w, 1, PriceCol::Qty, QStringLiteral("3"));
                run(w, QStringLiteral("mnuFileJob"));
            }
            QCOMPARE(waitingMarks(w), rowMarks);
        }
        const int jobNo = App::instance().job.JobNo;
        QVERIFY2(jobNo > 0, qPrintable(prompt.lastText()));
        const QString amount = formatMoney(
            Db::scalar(db->company(), QStringLiteral("select jh_jobamt from jobhist where jh_no=?"), {jobNo}).toDouble());

        if (earlierLayout) {
            // The table as schema version 8 made it, the mark where that layout kept it.
            db->runSql(db->company(), test::TestDb::versionTriggerDrops(db->company()) +
                                          QStringLiteral("ALTER TABLE jobhist DROP COLUMN IF EXISTS jh_waiting; "
                                                     "UPDATE jobhist SET jh_spare1='%1'; "
                                                     "UPDATE schemaversion SET sv_version=8")
                                          .arg(waits ? QStringLiteral("R") : QString()));
            const test::ScriptRun up = test::scriptsDb({QStringLiteral("upgrade"), test::serverDir()}, {},
                                                       {QStringLiteral("QV_ACCOUNT_DB=") + db->account()});
            QVERIFY2(up.exitCode == 0, qPrintable(up.err));
        }
        QCOMPARE(stored(jobNo), waits ? QStringLiteral("1 ''") : QStringLiteral("0 ''"));

        // Reopened from the customer's job list in a new job window.
        login();
        frmMain w;
        run(w, QStringLiteral("mnuFileOpen"));
        QCOMPARE(clerk.listedBudget, waits ? WaitingBudgetText() : amount);
        QCOMPARE(App::instance().job.JobNo, jobNo);
        QCOMPARE(waitingMarks(w), rowMarks);

        // The rows that wait are priced and the job saved: nothing waits any more.
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(waitingMarks(w), QStringLiteral("--"));
        QCOMPARE(stored(jobNo), QStringLiteral("0 ''"));
        run(w, QStringLiteral("mnuFileOpen"));
        QCOMPARE(clerk.listedBudget, w.workspace().mfgPrice.text(w.workspace().totalsRow(), PriceCol::Amount));
    }
};

QTEST_MAIN(TestStoredWaiting)
#include "tst_storedwaiting.moc"
