// Backups crafted to run more than their books when restored, compressed: the lines of the plain
// ones that reach files or settings of the server (tst_backupcrafted), each in a .gz backup whose
// digest is made again; those that make or name logins are tst_backupcraftedgzlogins.
#include <QtTest>
#include "base/CraftedBackups.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::scriptsDb;
using qv::test::serverDir;

class TestBackupCraftedCompressed : public test::CraftedBackups {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(false); }
    void cleanupTestCase() { dropBooks(); }

    // The same crafted lines in a compressed backup.
    void craftedCompressedBackupRunsNothingBeyondItsBooks_data() { craftedCases(Crafted::FilesAndServer); }
    void craftedCompressedBackupRunsNothingBeyondItsBooks() { craftedBackupIsRefused(QStringLiteral("crafted.sql.gz")); }
};

QTEST_MAIN(TestBackupCraftedCompressed)
#include "tst_backupcraftedgz.moc"
