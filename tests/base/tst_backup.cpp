// Backups of a workshop's books: `scripts/db backup` saves the account database (its logins
// included) and every company it names in one dump, `scripts/db restore` brings them back with
// every table's checksum as it was, and the owner signs in again through the program's account.
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include "base/Database.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using qv::test::scriptsDb;
using qv::test::serverDir;

class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QString account_;
    QString company_;
    QTemporaryDir dir_;
    QHash<QString, QByteArray> pristine_;  // a backup's text, by the form of its file

    QStringList env() const { return {QStringLiteral("QV_ACCOUNT_DB=") + account_}; }

    // CHECKSUM TABLE of every table of the account database and the company, as the client prints it.
    QString checksums() const
    {
        QStringList tables;
        for (const QString &d : {account_, company_}) {
            const QString names = Db::scalar(d, QStringLiteral("select group_concat(table_name order by table_name) "
                                                               "from information_schema.tables where table_schema=?"), {d}).toString();
            for (const QString &t : names.split(QLatin1Char(',')))
                tables << QStringLiteral("`%1`.`%2`").arg(d, t);
        }
        const test::ScriptRun run = scriptsDb({QStringLiteral("sql"), serverDir()},
                                              QStringLiteral("CHECKSUM TABLE %1 EXTENDED;").arg(tables.join(QLatin1Char(','))).toUtf8());
        return run.exitCode == 0 ? run.out : QStringLiteral("failed: ") + run.err;
    }

    LoginResult::Outcome ownerSignsIn(const QString &password)
    {
        Settings app = test::TestDb::serverFromEnvironment();
        app.DbUser = QStringLiteral("quorvane");
        QFile f(serverDir() + QStringLiteral("/app.password"));
        if (f.open(QIODevice::ReadOnly)) app.DbPassword = QString::fromUtf8(f.readAll()).trimmed();
        app.AccountDbName = account_;
        Db::closeAll();
        Db::configure(app);
        App::instance().settings = app;
        const auto outcome = attemptLogin(QStringLiteral("bak%1").arg(QCoreApplication::applicationPid()), password,
                                          QStringLiteral("1"), app, 0).outcome;
        Db::closeAll();
        Db::configure(db_->settings());
        App::instance().settings = db_->settings();
        return outcome;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    // The mariadb-dump processes of an account database (this test's own by default) still running.
    QStringList dumpsOfTheBooks(QString account = QString()) const
    {
        if (account.isEmpty()) account = account_;
        QStringList found;
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray cmd = f.readAll();
            if (cmd.startsWith("mariadb-dump") && cmd.contains(account.toUtf8())) found << pid;
        }
        return found;
    }

    // The crafted lines, each in a backup whose digest is made again.
    static void craftedCases()
    {
        QTest::addColumn<QByteArray>("named");  // added to the databases its first line names
        QTest::addColumn<QByteArray>("line");   // %1 a file outside, %2 another database, %3 a login, %4 a file to read, %5 the account database
        const QByteArray newLogin = "INSERT INTO mysql.global_priv (Host, User, Priv) VALUES ('%', '%3', '{\"access\":1073741823}');";
        QTest::newRow("INTO OUTFILE") << QByteArray() << QByteArray("SELECT 'x' INTO OUTFILE '%1';");
        QTest::newRow("INTO DUMPFILE") << QByteArray() << QByteArray("SELECT 'x' INTO DUMPFILE '%1';");
        QTest::newRow("LOAD DATA INFILE") << QByteArray() << QByteArray("CREATE TABLE crafted (line TEXT); LOAD DATA INFILE '%4' INTO TABLE crafted;");
        QTest::newRow("LOAD DATA LOCAL INFILE") << QByteArray() << QByteArray("CREATE TABLE crafted (line TEXT); LOAD DATA LOCAL INFILE '%4' INTO TABLE crafted;");
        QTest::newRow("CREATE USER and GRANT") << QByteArray()
            << QByteArray("CREATE USER '%3'@'%' IDENTIFIED BY 'x'; GRANT ALL PRIVILEGES ON *.* TO '%3'@'%' WITH GRANT OPTION;");
        QTest::newRow("a write into mysql.global_priv") << QByteArray() << newLogin;
        QTest::newRow("mysql named among its databases") << QByteArray(" mysql") << newLogin;
        QTest::newRow("SET GLOBAL") << QByteArray() << QByteArray("SET GLOBAL general_log_file = '%1'; SET GLOBAL general_log = 1;");
        QTest::newRow("a statement on another database") << QByteArray() << QByteArray("DROP DATABASE IF EXISTS `%2`;");
        // Rows the restore's account may write, naming a database that is no company: the upgrade
        // after the restore would give the program's rights there.
        QTest::newRow("a login row naming mysql") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', 'mysql');");
        QTest::newRow("a login row naming another program's database") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', '%2');");
        QTest::newRow("a login row naming the account database") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', '%5');");
    }
    void craftedBackupIsRefused(const QString &file)
    {
        QFETCH(QByteArray, named);
        QFETCH(QByteArray, line);
        const QString path = dir_.filePath(file);
        const QString outside = dir_.filePath(QStringLiteral("written-by-the-server"));
        const QString secret = dir_.filePath(QStringLiteral("a-file-of-the-machine"));
        writeAll(secret, "not for the books\n");
        const QString foreign = QStringLiteral("qvt%1foreign").arg(QCoreApplication::applicationPid());
        const QString login = QStringLiteral("qvtevil%1").arg(QCoreApplication::applicationPid());
        db_->runSql(QString(), QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`; CREATE TABLE IF NOT EXISTS `%1`.kept (a INT)").arg(foreign));
        const QString logFile = Db::scalar(QString(), QStringLiteral("select @@general_log_file")).toString();
        const auto cleanup = qScopeGuard([&] {
            db_->runSql(QString(), QStringLiteral("SET GLOBAL general_log = 0; SET GLOBAL general_log_file = '%1'; DROP USER IF EXISTS '%2'@'%'; "
                                                  "DELETE FROM mysql.global_priv WHERE User = '%2'; DROP DATABASE IF EXISTS `%3`")
                                      .arg(logFile, login, foreign));
            QFile::remove(outside);
            QDir(outside).removeRecursively();
        });

        if (!pristine_.contains(file)) {
            const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
            QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
            pristine_[file] = backupText(path);
        }
        QByteArray text = pristine_[file];
        text.truncate(text.lastIndexOf("-- Quorvane digest"));
        text.insert(text.indexOf('\n'), named);
        // Early in the company's part, after its database was dropped and made again.
        const QByteArray use = "\nUSE `" + company_.toUtf8() + "`;\n";
        QVERIFY(text.contains(use));
        QByteArray crafted = line;
        crafted.replace("%1", outside.toUtf8()).replace("%2", foreign.toUtf8()).replace("%3", login.toUtf8()).replace("%4", secret.toUtf8()).replace("%5", account_.toUtf8());
        text.insert(text.indexOf(use) + use.size(), crafted + '\n');
        text += "-- Quorvane digest: sha256 " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
        writeBackup(path, text);
        const QString before = checksums();

        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QVERIFY2(run.exitCode == 2, qPrintable(run.err));
        QCOMPARE(checksums(), before);
        QVERIFY(!QFileInfo::exists(outside));
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from mysql.global_priv where User = ?"), {login}), 0);
        QCOMPARE(scalarInt(QStringLiteral("select @@general_log")), 0);
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from information_schema.tables where table_schema = ?"), {foreign}), 1);
        // The restore's own account is gone with it.
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from mysql.global_priv where User like ?"), {QStringLiteral("qv\\_restore\\_%")}), 0);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>();
        account_ = QStringLiteral("qvt%1bakacc").arg(QCoreApplication::applicationPid());
        const test::ScriptRun made = scriptsDb({QStringLiteral("newcompany"), serverDir(), QStringLiteral("ร้าน 'สำรอง'"),
                                                QStringLiteral("bak%1").arg(QCoreApplication::applicationPid())},
                                               "รหัส-1\n", env());
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        company_ = made.out.split(QLatin1Char('\n')).last();
        const test::ScriptRun clerk = scriptsDb({QStringLiteral("newlogin"), serverDir(),
                                                 QStringLiteral("bakclerk%1").arg(QCoreApplication::applicationPid()), company_},
                                                "รหัส-2\n", env());
        QVERIFY2(clerk.exitCode == 0, qPrintable(clerk.err));
        db_->runSql(company_, QStringLiteral("INSERT INTO customer (cs_no, cs_id, cs_comp, cs_add, cs_image) "
                                             "VALUES (1, 'C0001', 'ลูกค้า \\'หนึ่ง\\'', 'บรรทัด 1\\nบรรทัด 2', X'00FF10');"));
    }
    void cleanupTestCase()
    {
        Db::closeAll();
        Db::configure(db_->settings());
        for (const QString &d : {account_, company_})
            if (!d.isEmpty()) db_->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(d));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QStringLiteral("books.sql");
        QTest::newRow("compressed") << QStringLiteral("books.sql.gz");
    }
    // Whatever happens to the books after the backup (rows changed and deleted, a table dropped, a
    // password changed), the restore brings back every table as it was.
    void roundTrip()
    {
        QFETCH(QString, file);
        const QString path = dir_.filePath(file);
        const QString before = checksums();
        QVERIFY2(!before.startsWith(QStringLiteral("failed")), qPrintable(before));

        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
        // The account database and its company, and nothing else of the server.
        // Said on standard output: a nightly cron job's mail carries only what went wrong.
        QVERIFY2(saved.out.contains(account_ + QLatin1Char(' ') + company_ + QStringLiteral(" saved in")), qPrintable(saved.out));

        db_->runSql(company_, QStringLiteral("DELETE FROM customer; UPDATE alucolor SET ac_desc = 'x'; DROP TABLE images;"));
        db_->runSql(account_, QStringLiteral("UPDATE db2go SET d2_passw = ''; DELETE FROM db2log;"));
        QVERIFY(checksums() != before);
        QCOMPARE(int(ownerSignsIn(QStringLiteral("รหัส-1"))), int(LoginResult::Outcome::BadCredentials));

        const test::ScriptRun restored = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        QCOMPARE(checksums(), before);
        QCOMPARE(int(ownerSignsIn(QStringLiteral("รหัส-1"))), int(LoginResult::Outcome::LoggedIn));
    }

    // A file that is not a backup, or none at all, restores nothing.
    void notABackup()
    {
        const QString before = checksums();
        const QString path = dir_.filePath(QStringLiteral("other.sql"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("DROP DATABASE `%1`;\n").arg(company_).toUtf8());
        f.close();
        for (const QString &p : {path, dir_.filePath(QStringLiteral("missing.sql"))}) {
            const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), p}, {}, env());
            QCOMPARE(run.exitCode, 2);
        }
        QCOMPARE(checksums(), before);
    }

    void cutShort_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("kept");
        QTest::newRow("plain, cut in the middle") << QStringLiteral("books.sql") << 0.6;
        QTest::newRow("compressed, cut in the middle") << QStringLiteral("books.sql.gz") << 0.6;
        QTest::newRow("plain, without its last line") << QStringLiteral("books.sql") << -1.0;
        // whole at both ends, damaged in the middle (a bad disk block): the dump would drop the
        // account database before it reached the damage
        QTest::newRow("plain, damaged in the middle") << QStringLiteral("books.sql") << -2.0;
    }
    // A backup cut short (a copy that did not finish) or damaged is refused before anything is
    // dropped: the books stay as they are.
    void cutShort()
    {
        QFETCH(QString, file);
        QFETCH(double, kept);
        const QString whole = dir_.filePath(QStringLiteral("whole-") + file);
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), whole}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        QFile in(whole);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        if (kept > 0) bytes.truncate(qsizetype(bytes.size() * kept));
        else if (kept < -1.5) bytes.replace(bytes.size() / 2, 64, QByteArray("\n)(;").repeated(16));
        else bytes.truncate(bytes.lastIndexOf('\n', bytes.size() - 2) + 1);
        const QString cut = dir_.filePath(QStringLiteral("cut-") + file);
        QFile out(cut);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();

        db_->runSql(company_, QStringLiteral("UPDATE alucolor SET ac_desc = 'หลังสำรอง'"));
        const QString before = checksums();
        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), cut}, {}, env());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("not whole")), qPrintable(run.err));
        QCOMPARE(checksums(), before);
    }

    // A backup stopped part way (Ctrl-C or a time limit: TERM; kill -9), or left by a server that
    // stops answering (paused, its machine frozen) for longer than the backup's wait, ends its dump
    // and leaves neither the file nor its .part, and says why. Another program holds a table, so
    // the dump waits until then; the paused server is one of the case's own.
    void stoppedBackupLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("TERM") << QStringLiteral("TERM");
        QTest::newRow("KILL") << QStringLiteral("KILL");
        QTest::newRow("server paused") << QStringLiteral("paused");
        QTest::newRow("table held past the backup's lock wait") << QStringLiteral("held");
    }
    void stoppedBackupLeavesNothing()
    {
        QFETCH(QString, how);
        const bool paused = how == QLatin1String("paused");
        const QString path = dir_.filePath(how + QStringLiteral(".sql.gz"));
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
        } else {
            p.terminate();
        }
        QVERIFY2(p.waitForFinished(60000), "the backup still waits");
        QTRY_VERIFY_WITH_TIMEOUT(dumpsOfTheBooks(account).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path + QStringLiteral(".part")), 20000);
        QVERIFY(!QFile::exists(path));
        const QString said = QString::fromUtf8(p.readAllStandardError());
        if (how == QLatin1String("TERM")) {
            QCOMPARE(p.exitCode(), 143);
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

    // A backup changed after it was made (a digit in a price, a bad disk block that still reads) is
    // refused by its digest before anything is dropped.
    void changedBackupIsRefused()
    {
        const QString path = dir_.filePath(QStringLiteral("changed.sql"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        QByteArray bytes = readAll(path);
        const qsizetype at = bytes.indexOf("'C0001'");
        QVERIFY(at > 0);
        bytes[at + 5] = '2';
        writeAll(path, bytes);
        db_->runSql(company_, QStringLiteral("UPDATE alucolor SET ac_desc = 'หลังสำรองอีก'"));
        const QString before = checksums();
        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("digest")), qPrintable(run.err));
        QCOMPARE(checksums(), before);
    }

    // A backup crafted with the client's own commands (a shell command, another file read) runs
    // none of them, even with a digest made to match: a restore runs as the server's administrator.
    void clientCommandsInABackupAreNeverRun_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("\\!") << QByteArray("\\! touch %1");
        QTest::newRow("system") << QByteArray("system touch %1");
        QTest::newRow("indented SYSTEM") << QByteArray("  SYSTEM touch %1");
    }
    void clientCommandsInABackupAreNeverRun()
    {
        QFETCH(QByteArray, line);
        const QString path = dir_.filePath(QStringLiteral("crafted.sql"));
        const QString marker = dir_.filePath(QStringLiteral("ran-a-shell-command"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        QByteArray bytes = readAll(path);
        bytes.truncate(bytes.lastIndexOf("-- Quorvane digest"));
        const qsizetype firstLineEnd = bytes.indexOf('\n') + 1;
        bytes.insert(firstLineEnd, QString::fromLatin1(line).arg(marker).toUtf8() + '\n');
        bytes += "-- Quorvane digest: sha256 " + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
        writeAll(path, bytes);
        const QString before = checksums();
        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!QFile::exists(marker));
        QCOMPARE(checksums(), before);
    }

    // The text of a backup, plain or compressed, and a text written back in the same form.
    static QByteArray backupText(const QString &path)
    {
        if (!path.endsWith(QStringLiteral(".gz"))) return readAll(path);
        QProcess gz;
        gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        gz.waitForFinished(60000);
        return gz.readAllStandardOutput();
    }
    static void writeBackup(const QString &path, const QByteArray &text)
    {
        if (!path.endsWith(QStringLiteral(".gz"))) return writeAll(path, text);
        QProcess gz;
        gz.setStandardOutputFile(path);
        gz.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
        gz.write(text);
        gz.closeWriteChannel();
        gz.waitForFinished(60000);
    }
    int scalarInt(const QString &sql, const QVariantList &binds = {}) const { return Db::scalar(QString(), sql, binds).toInt(); }

    // A backup edited by someone who makes its digest again runs nothing beyond the databases it
    // holds: no file written or read on the server's machine, no login made, no setting of the
    // server changed, no other database touched. It is refused before the books are touched.
    // Two functions, one per form of the file, each within the test library's time for one.
    void craftedPlainBackupRunsNothingBeyondItsBooks_data() { craftedCases(); }
    void craftedPlainBackupRunsNothingBeyondItsBooks() { craftedBackupIsRefused(QStringLiteral("crafted.sql")); }
    void craftedCompressedBackupRunsNothingBeyondItsBooks_data() { craftedCases(); }
    void craftedCompressedBackupRunsNothingBeyondItsBooks() { craftedBackupIsRefused(QStringLiteral("crafted.sql.gz")); }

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
        const auto dropWaiting = QStringLiteral("select count(*) from information_schema.processlist where info like ?");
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

        const test::ScriptRun again = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QCOMPARE(checksums(), before);
    }

    // A company made after the backup would lose its logins to the restored account database and
    // drop out of later backups: the restore refuses, names it and touches nothing.
    void companyMadeAfterTheBackup()
    {
        const QString path = dir_.filePath(QStringLiteral("before-new.sql.gz"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const QString before = checksums();  // of the books the backup holds, as they stay
        const test::ScriptRun made = scriptsDb({QStringLiteral("newcompany"), serverDir(), QStringLiteral("ร้านใหม่หลังสำรอง"),
                                                QStringLiteral("baknew%1").arg(QCoreApplication::applicationPid()), QStringLiteral("--empty")},
                                               "รหัส-3\n", env());
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        const QString later = made.out.split(QLatin1Char('\n')).last();
        const int logins = Db::scalar(account_, QStringLiteral("select count(*) from db2go where d2_db = ?"), {later}).toInt();

        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        const int loginsAfter = Db::scalar(account_, QStringLiteral("select count(*) from db2go where d2_db = ?"), {later}).toInt();
        db_->runSql(QString(), QStringLiteral("drop database if exists `%1`").arg(later));
        db_->runSql(account_, QStringLiteral("delete from db2go where d2_db = '%1'").arg(later));
        QCOMPARE(run.exitCode, 2);
        // Named, and no advice to back up the server as it is and restore that: that file would
        // not hold the books being restored.
        QVERIFY2(run.err.contains(later) && !run.err.contains(QStringLiteral("new backup")), qPrintable(run.err));
        QCOMPARE(loginsAfter, logins);
        QCOMPARE(checksums(), before);
    }

    // A company the account database names but the server lacks: the backup saves the others, but
    // says so and ends with an error, as a backup without it is no backup of the books.
    void backupNamesAMissingCompany()
    {
        const QString gone = QStringLiteral("qvt%1gone00009").arg(QCoreApplication::applicationPid());
        db_->runSql(account_, QStringLiteral("INSERT INTO db2go (d2_no, d2_musra, d2_db) SELECT MAX(d2_no) + 1, 'gone%1', '%2' FROM db2go")
                                  .arg(QCoreApplication::applicationPid()).arg(gone));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), dir_.filePath(QStringLiteral("lacking.sql"))}, {}, env());
        db_->runSql(account_, QStringLiteral("DELETE FROM db2go WHERE d2_db = '%1'").arg(gone));
        QVERIFY2(saved.exitCode != 0, qPrintable(saved.err));
        QVERIFY2(saved.err.contains(gone), qPrintable(saved.err));
    }

    // A backup taken while newcompany is finishing a company (its login stored, its privileges not
    // yet) holds the company without the unfinished mark: restored, no later create or newcompany
    // takes it for a cut-short run and drops it with its books.
    void backupLeavesOutTheUnfinishedMark()
    {
        db_->runSql(company_, QStringLiteral("CREATE TABLE qv_unfinished (host VARCHAR(255), pid INT, account VARCHAR(64), started DATETIME)"));
        const QString path = dir_.filePath(QStringLiteral("finishing.sql"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        db_->runSql(company_, QStringLiteral("DROP TABLE qv_unfinished"));
        QCOMPARE(saved.exitCode, 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray dump = f.readAll();
        QVERIFY(dump.contains("CREATE TABLE `customer`"));
        QVERIFY(!dump.contains("qv_unfinished"));
    }

    // A new machine: ./run made its server with the demo, then the workshop's backup (no demo in
    // it) is restored there. The demo as ./run made it gives way; a demo someone has saved work in
    // is kept and the restore refused, with advice that loses no books.
    void restoreOnANewMachine_data()
    {
        QTest::addColumn<bool>("demoWorkedIn");
        QTest::newRow("demo as ./run made it") << false;
        QTest::newRow("demo with work saved") << true;
    }
    void restoreOnANewMachine()
    {
        QFETCH(bool, demoWorkedIn);
        const QString path = dir_.filePath(QStringLiteral("to-new-machine.sql.gz"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));

        const QString machine = serverDir() + QStringLiteral("/fault-newmachine%1-%2").arg(QCoreApplication::applicationPid()).arg(int(demoWorkedIn));
        const auto sql = [&](const QString &text) { return scriptsDb({QStringLiteral("sql"), machine}, text.toUtf8()).out.split(QLatin1Char('\n')).last(); };
        const auto cleanup = qScopeGuard([&] {
            scriptsDb({QStringLiteral("stop"), machine});
            QDir(machine).removeRecursively();
        });
        QCOMPARE(scriptsDb({QStringLiteral("start"), machine}).exitCode, 0);
        const test::ScriptRun made = scriptsDb({QStringLiteral("create"), machine}, {}, env());  // as ./run does
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QCOMPARE(sql(QStringLiteral("select count(*) from qv_demo00001.jobhist")).toInt() > 0, true);
        if (demoWorkedIn)
            sql(QStringLiteral("INSERT INTO qv_demo00001.customer (cs_no, cs_id, cs_comp) VALUES (9001, 'T9001', 'ลูกค้าที่ลองใส่')"));

        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), machine, path}, {}, env());
        const QString demoThere = sql(QStringLiteral("select count(*) from information_schema.schemata where schema_name='qv_demo00001'"));
        const QString companyThere = sql(QStringLiteral("select count(*) from `%1`.customer where cs_id='C0001'").arg(company_));
        if (!demoWorkedIn) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QCOMPARE(companyThere, QStringLiteral("1"));
            QCOMPARE(demoThere, QStringLiteral("0"));
        } else {
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(QStringLiteral("qv_demo00001")) && run.err.contains(QStringLiteral("dropdemo"))
                         && !run.err.contains(QStringLiteral("new backup")),
                     qPrintable(run.err));
            QCOMPARE(demoThere, QStringLiteral("1"));
            QCOMPARE(sql(QStringLiteral("select cs_comp from qv_demo00001.customer where cs_no=9001")), QStringLiteral("ลูกค้าที่ลองใส่"));
        }
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
