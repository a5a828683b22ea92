// The concurrent stores on a three-node Galera cluster (./test --galera starts one): eight
// workstations spread over the nodes store counter sales, tax invoices, first job saves and number
// draws at once. The cluster reports a write that lost to another node's as a deadlock; the stores
// run again, so no error reaches a clerk, and every number, key and stock figure comes out exact:
// a store reports success only for what the cluster committed. With the nodes named as the
// servers of the settings, a node stopped in the middle of the load leaves its workstations
// working on the others. Without a cluster the program ends as skipped.
#include <QtTest>
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>
#include "base/Database.h"
#include "support/StoreLoad.h"
#include "support/TestDb.h"

using namespace qv;

class TestGaleraStores : public QObject {
    Q_OBJECT
    QList<int> ports_;
    Settings node1_;

private slots:
    void initTestCase()
    {
        for (const QString &p : qEnvironmentVariable("QV_GALERA_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ports_ << p.toInt();
        if (ports_.size() < 2) {
            std::fprintf(stderr, "SKIP: no Galera cluster (QV_GALERA_PORTS): run ./test --galera\n");
            std::fflush(stderr);
            std::_Exit(77);
        }
        node1_.DbServer = QStringLiteral("127.0.0.1");
        node1_.DbPort = ports_.first();
        node1_.DbUser = qEnvironmentVariable("QV_GALERA_USER");
        node1_.DbPassword = qEnvironmentVariable("QV_GALERA_PASSWORD");
    }

    void eightWorkstationsOverThreeNodes()
    {
        test::TestDb db(node1_);
        test::StoreLoad load(db.company());
        load.spreadOver(ports_);
        const qint64 retriesBefore = Db::transactionRetries();
        QElapsedTimer clock;
        clock.start();
        const test::StoreLoad::Result r = load.run(12);
        const qint64 ms = clock.elapsed();
        // Read back once every node has applied what the others wrote.
        Db::execute(db.company(), QStringLiteral("set session wsrep_sync_wait=1"));
        const QString wrong = load.check(r);
        qInfo("galera: %d stores in %lld ms over %lld nodes, %lld runs again after a conflict",
              r.sales + r.invoices + r.jobs + r.draws, ms, qint64(ports_.size()), Db::transactionRetries() - retriesBefore);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(r.sales, 8 * 12);
        QCOMPARE(r.invoices, 8 * 12);
        QCOMPARE(r.jobs, 8 * 12);
        QCOMPARE(r.draws, 8 * 12);
    }

    // The settings name the three nodes. The third is shut down while the workstations store: the
    // ones working on it go on with another node, and every store either reports an error or
    // is stored exactly once.
    void nodeStoppedMidRun()
    {
        const QString dir = qEnvironmentVariable("QV_GALERA_DIR");
        if (dir.isEmpty() || ports_.size() < 3)
            QSKIP("QV_GALERA_DIR names no cluster folder to start the node again from");
        test::TestDb db(node1_);
        Settings nodes = node1_;
        QStringList servers;
        for (int p : ports_)
            servers << QStringLiteral("127.0.0.1:%1").arg(p);
        nodes.DbServer = servers.join(QLatin1Char(','));
        Db::configure(nodes);
        test::StoreLoad load(db.company());
        load.spreadOver(ports_);
        bool stopped = false;
        QThread *stopper = QThread::create([&] {
            QThread::msleep(1500);
            {
                Settings third = node1_;
                third.DbPort = ports_.at(2);
                QSqlDatabase c = test::TestDb::otherWorkstation(third, QStringLiteral("third"));
                stopped = c.isOpen() && QSqlQuery(c).exec(QStringLiteral("shutdown"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("third"));
        });
        stopper->start();
        const test::StoreLoad::Result r = load.run(12);
        stopper->wait();
        delete stopper;
        QVERIFY(stopped);
        const int started = QProcess::execute(QStringLiteral(QV_SOURCE_DIR "/scripts/galera"), {QStringLiteral("start"), dir});
        Db::configure(node1_);
        Db::execute(db.company(), QStringLiteral("set session wsrep_sync_wait=1"));
        const QString wrong = load.check(r);
        qInfo("node stopped: %d stores, %lld errors", r.sales + r.invoices + r.jobs + r.draws, qint64(r.errors.size()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(r.sales + r.invoices + r.jobs + r.draws, 4 * 8 * 12);
        QCOMPARE(started, 0);
    }
};

QTEST_GUILESS_MAIN(TestGaleraStores)
#include "tst_galerastores.moc"
