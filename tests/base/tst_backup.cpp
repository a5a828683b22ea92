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
#include <QDir>
#include <QtTest>
#include "base/Database.h"
#include "base/Login.h"
#include "base/SchemaVersion.h"
#include "base/SharedState.h"
#include "base/BackupBooks.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using qv::test::scriptsDb;
using qv::test::serverDir;

class TestBackup : public test::BackupBooks {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(); }
    void cleanupTestCase() { dropBooks(); }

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

    // A company made after the backup would lose its logins to the restored account database and
    // drop out of later backups: the restore refuses, names it and touches nothing.
    void companyMadeAfterTheBackup()
    {
        const QString path = dir_.filePath(QStringLiteral("before-new.sql.gz"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const QString before = checksums();  // of the books the backup holds, as they stay
        // The login number the new company takes stays given (kept in keymark): put back with the
        // rest of what the new company made, so the books compare as the backup holds them.
        const QVariant loginTop = Db::scalar(account_, QStringLiteral("select km_top from keymark where km_list='db2go.d2_no'"));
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
        Db::execute(account_, loginTop.isNull() ? QStringLiteral("delete from keymark where km_list='db2go.d2_no' and ? is null")
                                                : QStringLiteral("update keymark set km_top=? where km_list='db2go.d2_no'"),
                    {loginTop});
        QCOMPARE(run.exitCode, 2);
        // Named, and no advice to back up the server as it is and restore that: that file would
        // not hold the books being restored.
        QVERIFY2(run.err.contains(later) && !run.err.contains(QStringLiteral("new backup")), qPrintable(run.err));
        QCOMPARE(loginsAfter, logins);
        QCOMPARE(checksums(), before);
    }

    // A backup of a company a newer Quorvane upgraded: restored as it is, left as it is by the upgrade
    // that follows, and the restore ends with 3 as create and upgrade do (its company cannot be
    // opened by this program).
    void restoreOfANewerCompanyEndsAsNewer()
    {
        const int known = KnownCompanySchemaVersion();
        db_->runSql(company_, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known + 1));
        const auto back = qScopeGuard([&] { db_->runSql(company_, QStringLiteral("UPDATE schemaversion SET sv_version = %1").arg(known)); });
        const QString path = dir_.filePath(QStringLiteral("newer.sql"));
        const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const test::ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(company_ + QStringLiteral(" is of schema version %1, newer").arg(known + 1)), qPrintable(run.err));
        QCOMPARE(StoredSchemaVersion(company_), known + 1);
    }

    // A disk that fills under a verb (here: a file size limit, as a disk with that much room): the
    // verb ends at once, saying the disk is full, with its free space, what is left of the books and
    // what to do, in one line of its own; nothing it began is left behind.
    void aFullDiskIsSaid_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("file");       // the backup's file, the restore's, or the new books' folder
        QTest::addColumn<qint64>("room");        // bytes a file may grow to
        QTest::addColumn<QString>("books");      // what the words say of the books
        QTest::newRow("backup to a plain file") << "backup" << "full.sql" << qint64(64 * 1024) << "nothing was saved and the partial file is removed";
        QTest::newRow("backup compressed") << "backup" << "full.sql.gz" << qint64(4 * 1024) << "nothing was saved and the partial file is removed";
        QTest::newRow("restore") << "restore" << "whole.sql" << qint64(4 << 20) << "the books are untouched, nothing was restored";
        QTest::newRow("start of new books") << "start" << "newbooks" << qint64(4 << 20) << "nothing was done";
    }
    void aFullDiskIsSaid()
    {
        QFETCH(QString, verb);
        QFETCH(QString, file);
        QFETCH(qint64, room);
        QFETCH(QString, books);
        const QString path = dir_.filePath(file);
        if (verb == QStringLiteral("restore")) {
            const test::ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
            QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        }
        const QString before = checksums();
        QTemporaryDir scratch;  // the restore's scratch copy goes there
        const QStringList args = verb == QStringLiteral("start") ? QStringList{verb, path} : QStringList{verb, serverDir(), path};
        const test::ScriptRun run = scriptsDb(args, {}, env() << QStringLiteral("TMPDIR=") + scratch.path(), room);
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = run.err.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(lines.size() == 1 && run.err.contains(QStringLiteral(" MB free")) && run.err.contains(books), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("full")) && run.err.contains(QStringLiteral("room")), qPrintable(run.err));
        QCOMPARE(checksums(), before);
        QVERIFY(!QFileInfo::exists(serverDir() + QStringLiteral("/restore-unfinished")));
        if (verb == QStringLiteral("backup")) QVERIFY(!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".part")));
        if (verb == QStringLiteral("start")) QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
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

};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
