// A server that stops answering (its machine frozen, a network that drops packets, a process
// paused): every statement's wait is bounded, a read and a store come back with the connection's
// message within the wait, a store whose commit was under way is not sent again, and work goes
// on once the server answers. A server of its own, paused with SIGSTOP.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/ServerWaits.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"
#include "support/ErrorOf.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using qv::test::errorOf;

namespace {
// The shortest wait the desk takes (a second past the lock wait), and a report's wait that a server
// answering again a few seconds past the desk's still meets.
constexpr int WaitSeconds = LockWaitSeconds + 1;
constexpr int ReportWaitSeconds = WaitSeconds + 9;
}

class TestServerWait : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestServer> server;
    std::unique_ptr<test::TestDb> db;

    void useWait() {
        Settings s = Db::settings();
        s.setValue(QStringLiteral("DbWaitSeconds"), QString::number(WaitSeconds));
        s.setValue(QStringLiteral("DbReportWaitSeconds"), QString::number(ReportWaitSeconds));
        Db::configure(s);
    }
    // After the server answers again: past the moment of its silence (the same statement's
    // reopening), the program asks it again.
    void resumeAndWait() {
        server->resume();
        QTest::qWait(2500);
    }

private slots:
    void initTestCase() {
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings());
        useWait();
        Db::execute(db->company(), QStringLiteral("create table w (id int primary key, note varchar(40) null)"));
    }

    // What the desk sends while the server is frozen: a read, a statement of its own, a store.
    void frozenServerEndsWithinTheWait_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("read") << 0;
        QTest::newRow("write") << 1;
        QTest::newRow("store") << 2;
    }
    void frozenServerEndsWithinTheWait() {
        QFETCH(int, what);
        const QString co = db->company();
        int runs = 0;
        server->pause();
        QElapsedTimer t;
        t.start();
        const int error = errorOf([&] {
            if (what == 0)
                Db::scalar(co, QStringLiteral("select count(*) from w"));
            else if (what == 1)
                Db::execute(co, QStringLiteral("insert into w (id) values (?)"), {100 + what});
            else
                RunTransaction(co, [&] {
                    ++runs;
                    Db::execute(co, QStringLiteral("insert into w (id) values (?)"), {100 + what});
                });
        });
        const qint64 took = t.elapsed();
        resumeAndWait();
        QCOMPARE(error, err::ConnectionFailed);
        QVERIFY(took >= (WaitSeconds - 1) * 1000);
        QVERIFY(runs <= 1);
        // The server answers again: the desk goes on.
        QCOMPARE(Db::scalar(co, QStringLiteral("select 1+1")).toInt(), 2);
    }

    // Frozen while the commit was on its way: the server may have kept it or not, so the store
    // says the connection failed and is never run a second time.
    void frozenDuringTheCommitIsNotRunAgain() {
        const QString co = db->company();
        int runs = 0;
        const int error = errorOf([&] {
            RunTransaction(co, [&] {
                ++runs;
                Db::execute(co, QStringLiteral("insert into w (id, note) values (7, 'commit')"));
                server->pause();
            });
        });
        resumeAndWait();
        QCOMPARE(error, err::ConnectionFailed);
        QCOMPARE(runs, 1);
        QVERIFY(Db::scalar(co, QStringLiteral("select count(*) from w where id = 7")).toInt() <= 1);
    }

    // The only server, paused and answering again: the desk's next try asks it at once, never
    // "cannot connect" without asking for the rest of the wait.
    void resumedServerIsAskedAtOnce() {
        const QString co = db->company();
        server->pause();
        QCOMPARE(errorOf([&] { Db::scalar(co, QStringLiteral("select count(*) from w")); }), err::ConnectionFailed);
        server->resume();
        QTest::qWait(2500);
        int two = 0;
        QCOMPARE(errorOf([&] { two = Db::scalar(co, QStringLiteral("select 1+1")).toInt(); }), 0);
        QCOMPARE(two, 2);
    }

    // A long statement that the server answers in time is no frozen server.
    void slowAnswerWithinTheWaitIsKept() {
        QCOMPARE(Db::scalar(db->company(), QStringLiteral("select sleep(%1) + 5").arg(WaitSeconds - 2)).toInt(), 5);
    }

    // A print reads longer than a desk's statement may wait: a server that answers after the
    // desk's wait but within the report's is waited for, and the print stages what it read.
    void printWaitsTheReportsLongerLimit() {
        const QString co = db->company();
        test::ProgramFolder pf;
        // The report's connection is open before the server stops answering, as after a first print.
        printing::xCmp2Mdb(pf.path(), co);
        Db::execute(co, QStringLiteral("update company set cp_comp='ร้านรอรายงาน' where cp_no=1"));
        server->pause();
        QThread *resumer = QThread::create([this] {
            QThread::msleep((WaitSeconds + 4) * 1000);
            server->resume();
        });
        resumer->start();
        QElapsedTimer t;
        t.start();
        const int error = errorOf([&] { printing::xCmp2Mdb(pf.path(), co); });
        const qint64 took = t.elapsed();
        resumer->wait();
        delete resumer;
        QCOMPARE(error, 0);
        QVERIFY2(took >= (WaitSeconds + 3) * 1000, qPrintable(QStringLiteral("took %1 ms").arg(took)));
        QCOMPARE(test::stagedRows(pf.path(), QStringLiteral("logocmp")).value(0).value(1).toString(), QStringLiteral("ร้านรอรายงาน"));
    }

    // A server frozen for good still ends a report's read, within the report's own wait; the
    // desk's statements outside it keep their shorter one.
    void frozenServerEndsAReportWithinItsWait() {
        const QString co = db->company();
        {
            const LongReads report;
            QCOMPARE(Db::scalar(co, QStringLiteral("select 2")).toInt(), 2);
        }
        server->pause();
        QElapsedTimer t;
        t.start();
        const int error = errorOf([&] {
            const LongReads report;
            Db::scalar(co, QStringLiteral("select count(*) from w"));
        });
        const qint64 took = t.elapsed();
        resumeAndWait();
        QCOMPARE(error, err::ConnectionFailed);
        QVERIFY2(took >= (ReportWaitSeconds - 1) * 1000,
                 qPrintable(QStringLiteral("took %1 ms").arg(took)));
        QCOMPARE(Db::scalar(co, QStringLiteral("select 1+1")).toInt(), 2);
    }

    // The desk has just found the server silent (a read ended by the wait): a report's read that
    // follows is not handed the report's longer wait over the same silence, which would freeze the
    // desk for minutes after the clerk was told. It ends with the desk's wait on the desk's
    // connection: the report's own, open from before, is neither waited on nor dropped.
    void reportAfterSilenceTakesTheDesksWait() {
        const QString co = db->company();
        QTest::qWait(WaitSeconds * 1000);  // past the desk's wait since an earlier test's silence
        {
            const LongReads report;
            QCOMPARE(Db::scalar(co, QStringLiteral("select 2")).toInt(), 2);
        }
        const auto reportConnectionOpen = [] {
            const QStringList names = QSqlDatabase::connectionNames();
            return std::any_of(names.begin(), names.end(), [](const QString &name) {
                return name.endsWith(QLatin1String(":long")) && QSqlDatabase::database(name, false).isOpen();
            });
        };
        QVERIFY(reportConnectionOpen());
        server->pause();
        const int desk = errorOf([&] { Db::scalar(co, QStringLiteral("select count(*) from w")); });
        const int report = errorOf([&] {
            const LongReads longer;
            Db::scalar(co, QStringLiteral("select count(*) from w"));
        });
        const bool untouched = reportConnectionOpen();
        resumeAndWait();
        QCOMPARE(desk, err::ConnectionFailed);
        QCOMPARE(report, err::ConnectionFailed);
        QVERIFY2(untouched, "the report's read waited out its own longer wait on a server just found silent");
    }

    void cleanupTestCase() {
        db.reset();
        server.reset();
    }
};

QTEST_GUILESS_MAIN(TestServerWait)
#include "tst_server_wait.moc"
