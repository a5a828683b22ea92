// A backup or a restore stopped part way (Ctrl-C, a time limit, kill -9), or left by a server that
// stops answering or a table held by another program: nothing half made is left, and what is said
// tells the administrator what the books are.
#include <QtTest>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>
#include "base/BackupBooks.h"
#include "support/TestServer.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::scriptsDb;
using qv::test::serverDir;

class TestBackupStopped : public test::BackupBooks {
    Q_OBJECT

    static QByteArray gzipped(const QByteArray &bytes)
    {
        QProcess gz;
        gz.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
        gz.write(bytes);
        gz.closeWriteChannel();
        gz.waitForFinished(60000);
        return gz.readAllStandardOutput();
    }

private slots:
    void initTestCase() { makeBooks(); }
    void cleanupTestCase() { dropBooks(); }

    // A backup stopped part way (Ctrl-C: INT; a time limit: TERM; kill -9), or left by a server that
    // stops answering (paused, its machine frozen) for longer than the backup's wait, ends its dump
    // and leaves neither the file nor its .part, nor the new folders it made for them, and says why. Another program holds a table, so
    // the dump waits until then; the paused server is one of the case's own.
    void stoppedBackupLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("TERM") << QStringLiteral("TERM");
        QTest::newRow("INT") << QStringLiteral("INT");
        QTest::newRow("KILL") << QStringLiteral("KILL");
        QTest::newRow("server paused") << QStringLiteral("paused");
        QTest::newRow("table held past the backup's lock wait") << QStringLiteral("held");
    }
    void stoppedBackupLeavesNothing()
    {
        QFETCH(QString, how);
        const bool paused = how == QLatin1String("paused");
        // Into folders that are not there yet: the backup makes them.
        const QString made = dir_.filePath(how + QStringLiteral(" backups"));
        const QString path = made + QStringLiteral("/nightly/") + how + QStringLiteral(".sql.gz");
        std::unique_ptr<test::TestServer> server;
        std::unique_ptr<test::TestDb> books;
        QString account = account_, dataDir = serverDir(), lockedDb = company_, lockedTable = QStringLiteral("customer");
        Settings address = test::TestDb::serverFromEnvironment();
        if (paused) {
            server = std::make_unique<test::TestServer>();
            books = std::make_unique<test::TestDb>(server->settings());
            account = books->account();
            dataDir = server->path();
            lockedDb = account;
            lockedTable = QStringLiteral("db2log");  // the companies are listed from db2go first
            address = server->settings();
        }
        // The paused server answers again whatever the case's end.
        auto resume = qScopeGuard([&] { if (server) server->resume(); });
        const QString holderName = QStringLiteral("dumpholder");
        auto dropHolder = qScopeGuard([&] { QSqlDatabase::removeDatabase(holderName); });
        QSqlDatabase holder = test::TestDb::otherWorkstation(address, holderName, lockedDb);
        QSqlQuery q(holder);
        QVERIFY2(q.exec(QStringLiteral("lock tables %1 write").arg(lockedTable)), qPrintable(q.lastError().text()));
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_ACCOUNT_DB"), account);
        e.insert(QStringLiteral("QV_DB_BACKUP_WAIT_SECONDS"), QStringLiteral("4"));
        const bool held = how == QLatin1String("held");
        if (held) e.insert(QStringLiteral("QV_DB_BACKUP_LOCK_SECONDS"), QStringLiteral("6"));
        p.setProcessEnvironment(e);
        p.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")), {QStringLiteral("backup"), dataDir, path});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path + QStringLiteral(".part")), 120000);
        // The dump itself runs, waiting for the table.
        QTRY_VERIFY_WITH_TIMEOUT(!dumpsOfTheBooks(account).isEmpty(), 30000);
        if (paused) {
            // Longer than the backup's wait: the server was answering while the table was held.
            QTest::qWait(6000);
            QVERIFY(!dumpsOfTheBooks(account).isEmpty());
            server->pause();
        } else if (held) {
            // Nobody stops it: the backup gives up on the table by itself.
        } else if (how == QLatin1String("KILL")) {
            p.kill();
        } else if (how == QLatin1String("INT")) {
            ::kill(pid_t(p.processId()), SIGINT);
        } else {
            p.terminate();
        }
        QVERIFY2(p.waitForFinished(60000), "the backup still waits");
        QTRY_VERIFY_WITH_TIMEOUT(dumpsOfTheBooks(account).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path + QStringLiteral(".part")), 20000);
        QVERIFY(!QFile::exists(path));
        QTRY_VERIFY2_WITH_TIMEOUT(!QFileInfo::exists(made), qPrintable(made + QStringLiteral(" is left")), 20000);
        const QString said = QString::fromUtf8(p.readAllStandardError());
        if (how == QLatin1String("TERM") || how == QLatin1String("INT")) {
            // As a shell reports a command the signal ended: Ctrl-C 130, kill 143.
            QCOMPARE(p.exitCode(), how == QLatin1String("INT") ? 130 : 143);
            QVERIFY2(said.contains(QStringLiteral("stopped")), "no word of the stop");
        } else if (paused) {
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 1);
            QVERIFY2(said.contains(QStringLiteral("did not answer for 4 seconds")) && said.contains(path), qPrintable(said));
        } else if (held) {
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 1);
            const QString table = QStringLiteral("the table %1.%2").arg(lockedDb, lockedTable);
            QVERIFY2(said.contains(QStringLiteral("has waited")) && said.contains(table), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("waited 6 seconds for ") + table) && said.contains(path), qPrintable(said));
        }
        if (server) server->resume();
        q.exec(QStringLiteral("unlock tables"));
        holder.close();
    }

    // Ctrl-C or the terminal closing early in a verb, while a program it runs waits (a ping of a
    // server that does not answer, the new books' server being made): the signal reaches that
    // program too, and its failure is the stop's. Every verb ends as stopped (130, 129), in the
    // command's own words saying what is left and what to run, never a reason of the dead
    // program's (a server that did not answer) nor a dump of its output.
    void everyVerbStoppedEarlyEndsAsStopped_data()
    {
        QTest::addColumn<QStringList>("call");   // the verb, then what follows the folder
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("waiting");  // the program the verb runs when the stop comes
        QTest::addColumn<QString>("says");
        const QStringList backup{QStringLiteral("backup"), QStringLiteral("stopped.sql.gz")};
        QTest::newRow("backup, Ctrl-C") << backup << SIGINT << QByteArray("mariadb-admin") << QStringLiteral("nothing was saved");
        QTest::newRow("backup, terminal closed") << backup << SIGHUP << QByteArray("mariadb-admin") << QStringLiteral("nothing was saved");
        QTest::newRow("upgrade, Ctrl-C") << QStringList{QStringLiteral("upgrade")} << SIGINT << QByteArray("mariadb-admin")
                                         << QStringLiteral("upgrade %1 again, which finishes it");
        QTest::newRow("newcompany, Ctrl-C") << QStringList{QStringLiteral("newcompany"), QStringLiteral("หยุด"), QStringLiteral("stopper")}
                                            << SIGINT << QByteArray("mariadb-admin") << QStringLiteral("the company was not made");
        QTest::newRow("create of new books, Ctrl-C while they are made") << QStringList{QStringLiteral("create")} << SIGINT
                                                                         << QByteArray("mariadbd") << QStringLiteral("remove the folder (rm -r %1)");
    }
    void everyVerbStoppedEarlyEndsAsStopped()
    {
        QFETCH(QStringList, call);
        QFETCH(int, signal);
        QFETCH(QByteArray, waiting);
        QFETCH(QString, says);
        // A server that does not answer, or none yet where the books are made.
        std::unique_ptr<test::TestServer> server;
        QTemporaryDir fresh;
        QString dir = fresh.filePath(QStringLiteral("books"));
        if (waiting == "mariadb-admin") {
            server = std::make_unique<test::TestServer>();
            dir = server->path();
            server->pause();
        }
        auto resume = qScopeGuard([&] { if (server) server->resume(); });
        QProcess p;
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_DB_CONNECT_SECONDS"), QStringLiteral("3"));
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(fresh.path());
        p.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")), QStringList{call[0], dir} + call.mid(1));
        p.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(!processes(waiting, dir.toUtf8()).isEmpty(), 60000);
        ::kill(-pid_t(p.processId()), signal);
        QVERIFY2(p.waitForFinished(60000), "the verb went on after its stop");
        const QString said = QString::fromUtf8(p.readAllStandardError()).trimmed();
        QVERIFY2(p.exitCode() == 128 + signal && said.contains(QStringLiteral("stopped")) && said.contains(says.arg(dir)), qPrintable(said));
        for (const QString &line : said.split(QLatin1Char('\n')))
            QVERIFY2(line.startsWith(QStringLiteral("scripts/db: ")) && !line.contains(QStringLiteral("did not answer")), qPrintable(said));
        if (server) server->resume();
        QTRY_VERIFY_WITH_TIMEOUT(processes("mariadbd", fresh.path().toUtf8()).isEmpty(), 20000);
    }

    // A restore stopped (TERM: Ctrl-C, a time limit) while it loads ends its load at once, even
    // one waiting on a table another program holds, says what the books are now, and the same
    // restore run again brings them back whole.
    void stoppedRestoreEndsItsLoad()
    {
        const QString path = dir_.filePath(QStringLiteral("to-stop.sql.gz"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const QString before = checksums();
        const QString holderName = QStringLiteral("restoreholder");
        auto dropHolder = qScopeGuard([&] { QSqlDatabase::removeDatabase(holderName); });
        QSqlDatabase holder = test::TestDb::otherWorkstation(test::TestDb::serverFromEnvironment(), holderName, company_);
        QSqlQuery q(holder);
        QVERIFY2(q.exec(QStringLiteral("lock tables customer write")), qPrintable(q.lastError().text()));
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_ACCOUNT_DB"), account_);
        p.setProcessEnvironment(e);
        p.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")), {QStringLiteral("restore"), serverDir(), path});
        const auto dropWaiting = QStringLiteral("select count(*) from information_schema.processlist where id <> connection_id() and info like ?");
        const QVariantList company = {QStringLiteral("%DROP DATABASE%") + company_ + QLatin1Char('%')};
        QTRY_VERIFY_WITH_TIMEOUT(scalarInt(dropWaiting, company) > 0, 180000);
        p.terminate();
        const bool ended = p.waitForFinished(20000);
        q.exec(QStringLiteral("unlock tables"));
        holder.close();
        QVERIFY2(ended, "the restore went on after TERM");
        QCOMPARE(p.exitCode(), 143);
        const QString said = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("stopped part way")) && said.contains(QStringLiteral("run the same restore again")), qPrintable(said));
        QCOMPARE(scalarInt(dropWaiting, company), 0);
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from mysql.global_priv where User like ?"), {QStringLiteral("qv\\_restore\\_%")}), 0);

        // Until it is run again, the books are refused by every command that would use them as
        // whole (an upgrade would fill a half-loaded company's missing tables with nothing, a
        // backup would save it so), each naming the restore to run again, and nothing is written.
        const QString mark = serverDir() + QStringLiteral("/restore-unfinished");
        auto dropMark = qScopeGuard([&] { QFile::remove(mark); });
        const QString second = dir_.filePath(QStringLiteral("while-unfinished.sql.gz"));
        const QString login = QStringLiteral("halfway%1").arg(QCoreApplication::applicationPid());
        const QList<QStringList> refused = {
            {QStringLiteral("upgrade")}, {QStringLiteral("backup"), second}, {QStringLiteral("create")},
            {QStringLiteral("grant"), company_}, {QStringLiteral("newcompany"), QStringLiteral("ครึ่งทาง"), login},
            {QStringLiteral("newlogin"), login, company_}, {QStringLiteral("passwd"), QStringLiteral("bakclerk%1").arg(QCoreApplication::applicationPid())},
            {QStringLiteral("dropdemo"), QStringLiteral("--yes")}, {QStringLiteral("appini")}, {QStringLiteral("testuser")}};
        const QString between = checksums();
        for (const QStringList &call : refused) {
            const test::ScriptRun run = scriptsDb(QStringList{call[0], serverDir()} + call.mid(1), "รหัส-3\n", env());
            QVERIFY2(run.exitCode == 2 && run.err.contains(QStringLiteral("stopped part way")) &&
                         run.err.contains(QStringLiteral("restore %1 %2").arg(serverDir(), path)) && run.out.isEmpty(),
                     qPrintable(call[0] + QStringLiteral(": ") + run.err + run.out));
        }
        QVERIFY(!QFile::exists(second));
        QCOMPARE(checksums(), between);

        const test::ScriptRun again = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QCOMPARE(checksums(), before);
        QVERIFY(!QFile::exists(mark));
    }

    // Ctrl-C typed while the restore reads its file through (a large compressed backup, still
    // being scanned by gzip) or checks it in a scratch server (a statement of the file holds the
    // check's load where it stands), the terminal's signal reaching the restore and every program
    // it runs in its group: it ends as stopped (130), saying that nothing was restored, never that
    // the file is broken, the books as they were and no scratch server left running.
    void interruptedCheckChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("busy");  // the program the restore is in when the stop comes
        QTest::newRow("scan of a large backup") << QStringLiteral("big.sql.gz") << QByteArrayLiteral("gzip");
        QTest::newRow("check in the scratch server") << QStringLiteral("slow-check.sql") << QByteArrayLiteral("mariadb");
    }
    void interruptedCheckChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, busy);
        const QString path = dir_.filePath(name);
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        if (busy == "gzip") {
            // A gigabyte of comment lines after the first line, as gzip members of their own
            // (gzip -dc reads them as one text): the file stays small, its scan long.
            const QByteArray text = backupText(path);
            const qsizetype head = text.indexOf('\n') + 1;
            const QByteArray filler = gzipped(QByteArray("--\n").repeated(8 << 20));
            writeAll(path, gzipped(text.left(head)) + filler.repeated(40) + gzipped(text.mid(head)));
        } else {
            const QByteArray slow = withLineInCompany(backupText(path), "DO SLEEP(600);");
            QVERIFY(!slow.isEmpty());
            writeBackup(path, slow);
        }
        const QString before = checksums();
        QProcess p;
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QV_ACCOUNT_DB"), account_);
        // The scratch server and the check's client told from other programs' by their folder.
        const QByteArray tmp = dir_.filePath(QStringLiteral("tmp")).toUtf8();
        QVERIFY(QDir().mkpath(QString::fromUtf8(tmp)));
        e.insert(QStringLiteral("TMPDIR"), QString::fromUtf8(tmp));
        p.setProcessEnvironment(e);
        p.start(test::TestDb::sourcePath(QStringLiteral("scripts/db")), {QStringLiteral("restore"), serverDir(), path});
        const QByteArray busyWith = busy == "gzip" ? path.toUtf8() : tmp + "/quorvane-restore-work";
        QTRY_VERIFY_WITH_TIMEOUT(!processes(busy, busyWith).isEmpty(), 180000);
        ::kill(-pid_t(p.processId()), SIGINT);
        QVERIFY2(p.waitForFinished(60000), "the restore went on after Ctrl-C");
        const QString said = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 130 && said.contains(QStringLiteral("stopped before it changed anything")), qPrintable(said));
        QTRY_VERIFY_WITH_TIMEOUT(processes(busy, busyWith).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(processes("mariadbd", tmp).isEmpty(), 20000);
        QCOMPARE(checksums(), before);
        QVERIFY(!QFile::exists(serverDir() + QStringLiteral("/restore-unfinished")));
    }
};

QTEST_MAIN(TestBackupStopped)
#include "tst_backupstopped.moc"
