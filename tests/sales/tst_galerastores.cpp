// The concurrent stores on a three-node Galera cluster (./test --galera starts one): eight
// workstations spread over the nodes store counter sales, tax invoices, first job saves and number
// draws at once. The cluster reports a write that lost to another node's as a deadlock; the stores
// run again, so no error reaches a clerk, and every number, key and stock figure comes out exact:
// a store reports success only for what the cluster committed. With the nodes named as the
// servers of the settings, a node stopped in the middle of the load leaves its workstations
// working on the others, and so does a workstation whose node is cut off from its cluster while it
// reads or stores. A node that crashed joins its cluster again when started, and a cluster
// whose nodes all stopped is founded again by the one that committed last, losing no row. Without
// a cluster the program ends as skipped.
#include <QtTest>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>
#include "base/Database.h"
#include "catalogue/PartTable.h"
#include "support/ErrorOf.h"
#include "support/StoreLoad.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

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
    // ones working on it go on with another node. While the cluster lets the node go, its writes
    // may wait: a store told busy or not answered is pressed again as its message tells the clerk,
    // and every store is then stored exactly once. The same when the node first stops answering
    // (its machine frozen) long enough for the others to leave it out, then wakes outside the
    // cluster with commits under way, and is shut down.
    void nodeStoppedMidRun_data()
    {
        QTest::addColumn<int>("frozenMs");
        QTest::newRow("shut down") << 0;
        QTest::newRow("frozen, then shut down") << 9000;
    }
    void nodeStoppedMidRun()
    {
        QFETCH(int, frozenMs);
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
        load.pressAgainAsTold();
        bool stopped = false;
        QThread *stopper = QThread::create([&] {
            QThread::msleep(1500);
            if (frozenMs > 0) {
                QFile pidFile(QStringLiteral("%1/node3/mysqld.pid").arg(dir));
                const pid_t pid = pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toLongLong()) : 0;
                if (pid > 0 && ::kill(pid, SIGSTOP) == 0) {
                    QThread::msleep(quint64(frozenMs));
                    ::kill(pid, SIGCONT);
                }
            }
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
        // Started again before anything is checked, so that a failure leaves the next tests three nodes.
        const int started = QProcess::execute(QStringLiteral(QV_SOURCE_DIR "/scripts/galera"), {QStringLiteral("start"), dir});
        QVERIFY(stopped);
        Db::configure(node1_);
        Db::execute(db.company(), QStringLiteral("set session wsrep_sync_wait=1"));
        const QString wrong = load.check(r);
        qInfo("node stopped: %d stores, %lld errors, %d pressed again, %lld numbers in doubt", r.sales + r.invoices + r.jobs + r.draws,
              qint64(r.errors.size()), r.pressedAgain, qint64(r.numbersInDoubt.size()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(r.sales + r.invoices + r.jobs + r.draws + r.numbersInDoubt.size(), 4 * 8 * 12);
        QCOMPARE(started, 0);
    }

    // The workstation's node is cut off from the other two (its network, a shutdown under way) after
    // its connection was made: it refuses work, and even a read of nothing fails its wait for the
    // cluster, which it reports as a lock wait. Each kind of statement goes on with the next node
    // of the settings' list, and what it stores reaches the cluster once.
    void workOnACutOffNodeGoesToTheNext_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("a read of a table") << 0;
        QTest::newRow("a read of the server's catalogue of columns") << 1;
        QTest::newRow("a statement of its own that stores") << 2;
        QTest::newRow("a transaction") << 3;
        QTest::newRow("a unit added in the catalogue") << 4;
    }
    void workOnACutOffNodeGoesToTheNext()
    {
        QFETCH(int, kind);
        if (ports_.size() < 3)
            QSKIP("needs three nodes");
        test::TestDb db(node1_);
        const QString co = db.company();
        Db::execute(co, QStringLiteral("create table probe (id int primary key, node int)"));
        Settings nodes = node1_;
        nodes.DbServer = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2,127.0.0.1:%3").arg(ports_.at(2)).arg(ports_.at(0)).arg(ports_.at(1));
        Db::configure(nodes);
        Db::useServerInThisThread(QStringLiteral("127.0.0.1"), ports_.at(2));
        const auto restore = qScopeGuard([&] {
            Db::useServerInThisThread(QString(), 0);
            cutOff(3, false);
            Db::configure(node1_);
        });
        QCOMPARE(Db::scalar(co, QStringLiteral("select @@port")).toInt(), ports_.at(2));
        cutOff(3, true);
        QString got;
        const int error = test::errorOf([&] {
            switch (kind) {
            case 0:
                got = Db::scalar(co, QStringLiteral("select count(*) from probe")).toString();
                break;
            case 1:
                got = Db::scalar(co, QStringLiteral("select count(*) from information_schema.columns "
                                                    "where table_schema=? and table_name='probe'"), {co}).toString();
                break;
            case 2:
                got = QString::number(Db::execute(co, QStringLiteral("insert into probe values (1, 3)")));
                break;
            case 3:
                RunTransaction(co, [&] { got = QString::number(Db::execute(co, QStringLiteral("insert into probe values (1, 3)"))); });
                break;
            default:
                got = QString::number(catalogue::AddUnit(co, QStringLiteral("0"), QStringLiteral("ถาดรอง")));
            }
        });
        QCOMPARE(error, 0);
        QVERIFY(Db::scalar(co, QStringLiteral("select @@port")).toInt() != ports_.at(2));
        const QStringList expected = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QString()};
        if (kind < 4)
            QCOMPARE(got, expected.at(kind));
        cutOff(3, false);
        if (kind == 2 || kind == 3)
            for (int node : {1, 2, 3})
                QCOMPARE(rowsOn(node, co), QStringLiteral("1"));
        if (kind == 4)
            QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from unit where un_desc=?"), {QStringLiteral("ถาดรอง")}).toInt(), 1);
    }

    // Node 1 crashes (a power cut, kill -9) while the others go on: started again it joins them,
    // so a row written on it reaches nodes 2 and 3, and the cluster counts three nodes again.
    void crashedNodeRejoinsItsCluster()
    {
        const QString dir = clusterDir();
        if (dir.isEmpty())
            QSKIP("QV_GALERA_DIR names no cluster folder to stop nodes in");
        test::TestDb db(node1_);
        Db::execute(db.company(), QStringLiteral("create table probe (id int primary key, node int)"));
        crash(dir, 1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(galera({QStringLiteral("start"), dir}), 0);
        Db::closeAll();
        Db::execute(db.company(), QStringLiteral("insert into probe values (1, 1)"));
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select variable_value from information_schema.global_status "
                                                         "where variable_name='wsrep_cluster_size'")).toInt(), 3);
        for (int node : {2, 3})
            QCOMPARE(rowsOn(node, db.company()), QStringLiteral("1"));
    }

    // Every node stopped, node 2 last and by a crash (its grastate.dat holds no position): start
    // founds the cluster again from node 2, which committed last, so every row is on every node.
    void allStoppedStartsFromTheLastCommitted()
    {
        const QString dir = clusterDir();
        if (dir.isEmpty())
            QSKIP("QV_GALERA_DIR names no cluster folder to stop nodes in");
        test::TestDb db(node1_);
        const QString co = db.company();
        Db::execute(co, QStringLiteral("create table probe (id int primary key, node int)"));
        Db::execute(co, QStringLiteral("insert into probe values (1, 1)"));
        QCOMPARE(galera({QStringLiteral("stop"), dir, QStringLiteral("1")}), 0);
        Settings second = node1_;
        second.DbPort = ports_.at(1);
        Db::configure(second);
        Db::execute(co, QStringLiteral("insert into probe values (2, 2)"));
        QCOMPARE(galera({QStringLiteral("stop"), dir, QStringLiteral("3")}), 0);
        Db::execute(co, QStringLiteral("insert into probe values (3, 2)"));
        Db::closeAll();
        crash(dir, 2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(galera({QStringLiteral("start"), dir}), 0);
        Db::configure(node1_);
        for (int node : {1, 2, 3})
            QCOMPARE(rowsOn(node, co), QStringLiteral("1,2,3"));
    }

private:
    QString clusterDir() const { return ports_.size() < 3 ? QString() : qEnvironmentVariable("QV_GALERA_DIR"); }
    static int galera(const QStringList &args)
    {
        return QProcess::execute(QStringLiteral(QV_SOURCE_DIR "/scripts/galera"), args);
    }
    // Kills the node's server at once, as a power cut would, and waits until it is gone.
    static void crash(const QString &dir, int node)
    {
        QFile pidFile(QStringLiteral("%1/node%2/mysqld.pid").arg(dir).arg(node));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(QString::fromLatin1(pidFile.readAll()).trimmed().toLongLong());
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid, SIGKILL), 0);
        for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
            QThread::msleep(50);
    }
    // Cuts node n off from the others (its group communication isolated) until it has left the
    // cluster's primary part, or joins it again and waits until the cluster counts three nodes.
    void cutOff(int node, bool off)
    {
        Settings s = node1_;
        s.DbPort = ports_.at(node - 1);
        const QString name = QStringLiteral("isolate%1").arg(node);
        {
            QSqlDatabase c = test::TestDb::otherWorkstation(s, name);
            QSqlQuery q(c);
            QVERIFY2(q.exec(QStringLiteral("set session wsrep_sync_wait=0"))
                         && q.exec(QStringLiteral("set global wsrep_provider_options='gmcast.isolate=%1'").arg(off ? 1 : 0)),
                     qPrintable(q.lastError().text()));
            const QString want = off ? QStringLiteral("OFF") : QStringLiteral("ON");
            QString ready, size;
            // A node joining again under load (a build beside the tests) may take a minute or more.
            for (int i = 0; i < 1200; ++i) {
                if (q.exec(QStringLiteral("show status like 'wsrep_ready'")) && q.next())
                    ready = q.value(1).toString();
                if (q.exec(QStringLiteral("show status like 'wsrep_cluster_size'")) && q.next())
                    size = q.value(1).toString();
                if (ready == want && (off || size == QLatin1String("3")))
                    break;
                QThread::msleep(250);
            }
            QCOMPARE(ready, want);
        }
        QSqlDatabase::removeDatabase(name);
    }
    // The probe rows a node holds once it has applied everything the cluster committed.
    QString rowsOn(int node, const QString &company)
    {
        Settings s = node1_;
        s.DbPort = ports_.at(node - 1);
        const QString name = QStringLiteral("node%1").arg(node);
        QString rows;
        {
            QSqlDatabase c = test::TestDb::otherWorkstation(s, name, company);
            QSqlQuery q(c);
            if (q.exec(QStringLiteral("set session wsrep_sync_wait=1"))
                && q.exec(QStringLiteral("select group_concat(id order by id) from probe")) && q.next())
                rows = q.value(0).toString();
            else
                rows = q.lastError().text();
        }
        QSqlDatabase::removeDatabase(name);
        return rows;
    }
};

QTEST_GUILESS_MAIN(TestGaleraStores)
#include "tst_galerastores.moc"
