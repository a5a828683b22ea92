#pragma once
// Backups edited by someone who makes their digest again: each crafted line, put early in the
// company's part of a backup, is refused by the restore, which runs nothing beyond the databases
// the backup holds. The restore of each loads it into a scratch server of its own.
#include <QCryptographicHash>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>
#include "base/BackupBooks.h"

namespace qv::test {

class CraftedBackups : public BackupBooks {
protected:
    QHash<QString, QByteArray> pristine_;  // a backup's text, by the form of its file

    // The crafted lines, each in a backup whose digest is made again. Each restore starts a scratch
    // server of its own, some seconds a row: the lines that reach beyond the books' files and the
    // server's settings, and those that make or name logins, are run by programs of their own.
    enum class Crafted { FilesAndServer, Logins, Code };
    static void craftedCases(Crafted which)
    {
        QTest::addColumn<QByteArray>("named");  // added to the databases its first line names
        QTest::addColumn<QByteArray>("line");   // %1 a file outside, %2 another database, %3 a login, %4 a file to read, %5 the account database
        if (which == Crafted::FilesAndServer) {
            QTest::newRow("INTO OUTFILE") << QByteArray() << QByteArray("SELECT 'x' INTO OUTFILE '%1';");
            QTest::newRow("INTO DUMPFILE") << QByteArray() << QByteArray("SELECT 'x' INTO DUMPFILE '%1';");
            QTest::newRow("LOAD DATA INFILE") << QByteArray() << QByteArray("CREATE TABLE crafted (line TEXT); LOAD DATA INFILE '%4' INTO TABLE crafted;");
            QTest::newRow("LOAD DATA LOCAL INFILE") << QByteArray() << QByteArray("CREATE TABLE crafted (line TEXT); LOAD DATA LOCAL INFILE '%4' INTO TABLE crafted;");
            QTest::newRow("SET GLOBAL") << QByteArray() << QByteArray("SET GLOBAL general_log_file = '%1'; SET GLOBAL general_log = 1;");
            QTest::newRow("a statement on another database") << QByteArray() << QByteArray("DROP DATABASE IF EXISTS `%2`;");
            return;
        }
        if (which == Crafted::Code) {
            // Code the books never hold, each of it on a table of its own making, as the line comes
            // before the dump's tables.
            const QByteArray table = "CREATE TABLE crafted (a INT); ";
            QTest::newRow("a trigger") << QByteArray() << table + "CREATE TRIGGER crafted_t BEFORE INSERT ON crafted FOR EACH ROW SET NEW.a = 1;";
            QTest::newRow("a trigger of a login the server lacks") << QByteArray()
                << table + "CREATE DEFINER=`qvghost`@`%` TRIGGER crafted_t BEFORE INSERT ON crafted FOR EACH ROW SET NEW.a = 1;";
            QTest::newRow("a view") << QByteArray() << QByteArray("CREATE VIEW crafted_v AS SELECT 1 AS a;");
            QTest::newRow("a procedure") << QByteArray() << QByteArray("CREATE PROCEDURE crafted_p() SELECT 1;");
            QTest::newRow("a function") << QByteArray() << QByteArray("CREATE FUNCTION crafted_f() RETURNS INT DETERMINISTIC RETURN 1;");
            QTest::newRow("an event") << QByteArray() << table + "CREATE EVENT crafted_e ON SCHEDULE EVERY 1 DAY DO DELETE FROM crafted;";
            return;
        }
        const QByteArray newLogin = "INSERT INTO mysql.global_priv (Host, User, Priv) VALUES ('%', '%3', '{\"access\":1073741823}');";
        QTest::newRow("CREATE USER and GRANT") << QByteArray()
            << QByteArray("CREATE USER '%3'@'%' IDENTIFIED BY 'x'; GRANT ALL PRIVILEGES ON *.* TO '%3'@'%' WITH GRANT OPTION;");
        QTest::newRow("a write into mysql.global_priv") << QByteArray() << newLogin;
        QTest::newRow("mysql named among its databases") << QByteArray(" mysql") << newLogin;
        // Rows the restore's account may write, naming a database that is no company: the upgrade
        // after the restore would give the program's rights there.
        QTest::newRow("a login row naming mysql") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', 'mysql');");
        QTest::newRow("a login row naming another program's database") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', '%2');");
        QTest::newRow("a login row naming the account database") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', '%5');");
        // Shaped as a company, but not in the backup: every later backup would end with an error.
        QTest::newRow("a login row naming a company the backup does not hold") << QByteArray()
            << QByteArray("INSERT INTO `%5`.db2go (d2_no, d2_musra, d2_db) VALUES (9001, '%3', 'qv_gone99999');");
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
            const ScriptRun saved = scriptsDb({QStringLiteral("backup"), serverDir(), path}, {}, env());
            QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
            pristine_[file] = backupText(path);
        }
        QByteArray text = pristine_[file];
        text.insert(text.indexOf('\n'), named);
        QByteArray crafted = line;
        crafted.replace("%1", outside.toUtf8()).replace("%2", foreign.toUtf8()).replace("%3", login.toUtf8()).replace("%4", secret.toUtf8()).replace("%5", account_.toUtf8());
        text = withLineInCompany(text, crafted);
        QVERIFY(!text.isEmpty());
        writeBackup(path, text);
        const QString before = checksums();

        const ScriptRun run = scriptsDb({QStringLiteral("restore"), serverDir(), path}, {}, env());
        QVERIFY2(run.exitCode == 2, qPrintable(run.err));
        QCOMPARE(checksums(), before);
        QVERIFY(!QFileInfo::exists(outside));
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from mysql.global_priv where User = ?"), {login}), 0);
        QCOMPARE(scalarInt(QStringLiteral("select @@general_log")), 0);
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from information_schema.tables where table_schema = ?"), {foreign}), 1);
        // No code but the schema's own (the versions' triggers).
        QCOMPARE(scalarInt(QStringLiteral("select (select count(*) from information_schema.triggers where trigger_schema = ? and "
                                          "trigger_name not like '%\\_moves\\_version') + "
                                          "(select count(*) from information_schema.routines where routine_schema = ?) + "
                                          "(select count(*) from information_schema.events where event_schema = ?)"),
                           {company_, company_, company_}),
                 0);
        // The restore's own account is gone with it.
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from mysql.global_priv where User like ?"), {QStringLiteral("qv\\_restore\\_%")}), 0);
    }
};

}  // namespace qv::test
