// The database server restarted under a running program (a crash, a power cut of the server
// machine) or a connection it killed: work goes on once it is back, a transaction cut off keeps
// nothing, and a write is never sent twice. A server of its own, so the kills touch no other test.
#include <QtTest>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "support/PlainTransaction.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using qv::test::errorOf;

class TestServerRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestServer> server;
    std::unique_ptr<test::TestDb> db;

private slots:
    void initTestCase() {
        server = std::make_unique<test::TestServer>();
        db = std::make_unique<test::TestDb>(server->settings());
    }

    void drawAfterTheServerRestarted() {
        test::ScriptedPrompt prompt;
        const QDate today(2025, 6, 1);
        QString n;
        QVERIFY(NextDocumentNumber(db->company(), 1, n, today, true));
        QCOMPARE(n, QStringLiteral("QT-68-0001"));
        server->kill();
        server->start();
        QVERIFY(NextDocumentNumber(db->company(), 1, n, today, true));
        QCOMPARE(n, QStringLiteral("QT-68-0002"));
        QVERIFY(prompt.shown.isEmpty());
    }

    void transactionCutOffKeepsNothing() {
        const QString co = db->company();
        Db::execute(co, QStringLiteral("create table if not exists cut (id int primary key)"));
        {
            test::PlainTransaction tx(co);
            Db::execute(co, QStringLiteral("insert into cut (id) values (1)"));
            server->kill();
            QCOMPARE(errorOf([&] { Db::execute(co, QStringLiteral("insert into cut (id) values (2)")); }),
                     err::ConnectionFailed);
            server->start();
            QCOMPARE(errorOf([&] { tx.commit(); }), err::ConnectionFailed);
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from cut")).toInt(), 0);
    }

    // The connection dies under a statement: a write is reported, never sent a second time.
    void lostConnectionIsReportedForWrites() {
        const QString co = db->company();
        Db::execute(co, QStringLiteral("create table if not exists t (id int primary key, name varchar(80) null)"));
        const auto killOwnConnection = [&] {
            const qint64 id = Db::scalar(co, QStringLiteral("select connection_id()")).toLongLong();
            Db::execute(db->account(), QStringLiteral("kill %1").arg(id));
        };
        killOwnConnection();
        QCOMPARE(errorOf([&] { Db::execute(co, QStringLiteral("insert into t (id,name) values (1,'once')")); }),
                 err::ConnectionFailed);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 0);
        {
            test::PlainTransaction tx(co);
            Db::execute(co, QStringLiteral("insert into t (id,name) values (2,'in')"));
            killOwnConnection();
            QCOMPARE(errorOf([&] { Db::scalar(co, QStringLiteral("select count(*) from t")); }), err::ConnectionFailed);
            QCOMPARE(errorOf([&] { tx.commit(); }), err::ConnectionFailed);
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 0);
        // The next transaction begins on a new connection.
        killOwnConnection();
        {
            test::PlainTransaction tx(co);
            Db::execute(co, QStringLiteral("insert into t (id,name) values (3,'after')"));
            tx.commit();
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from t")).toInt(), 1);
    }

    void droppedConnectionIsReopened() {
        const QString co = db->company();
        const qint64 id = Db::scalar(co, QStringLiteral("select connection_id()")).toLongLong();
        Db::execute(db->account(), QStringLiteral("kill %1").arg(id));
        QCOMPARE(Db::scalar(co, QStringLiteral("select 1+1")).toInt(), 2);
    }

    void cleanupTestCase() {
        db.reset();
        server.reset();
    }
};

QTEST_GUILESS_MAIN(TestServerRestart)
#include "tst_server_restart.moc"
