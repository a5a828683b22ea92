// Backups crafted to run more than their books when restored (plain files): statements that reach
// files or settings of the server beyond the databases they hold, and the client's own commands;
// the lines that make or name logins are tst_backupcraftedlogins. The books are a company without
// the catalogue: what is refused is the crafted line, whatever the size of the books around it.
#include <QtTest>
#include <QCryptographicHash>
#include <QFileInfo>
#include "base/CraftedBackups.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::scriptsDb;
using qv::test::serverDir;

class TestBackupCrafted : public test::CraftedBackups {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(false); }
    void cleanupTestCase() { dropBooks(); }

    // A backup edited by someone who makes its digest again runs nothing beyond the databases it
    // holds: no file written or read on the server's machine, no setting of the server changed, no
    // other database touched. It is refused before the books are touched.
    void craftedPlainBackupRunsNothingBeyondItsBooks_data() { craftedCases(Crafted::FilesAndServer); }
    void craftedPlainBackupRunsNothingBeyondItsBooks() { craftedBackupIsRefused(QStringLiteral("crafted.sql")); }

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
};

QTEST_MAIN(TestBackupCrafted)
#include "tst_backupcrafted.moc"
