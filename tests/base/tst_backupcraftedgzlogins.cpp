// Backups crafted to make or name logins when restored, compressed: the lines of the plain ones
// (tst_backupcraftedlogins), each in a .gz backup whose digest is made again.
#include <QtTest>
#include "base/CraftedBackups.h"
#include "support/TestDb.h"

using namespace qv;

class TestBackupCraftedCompressedLogins : public test::CraftedBackups {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(false); }
    void cleanupTestCase() { dropBooks(); }

    // The same crafted lines in a compressed backup.
    void craftedCompressedBackupMakesNoLogin_data() { craftedCases(Crafted::Logins); }
    void craftedCompressedBackupMakesNoLogin() { craftedBackupIsRefused(QStringLiteral("crafted.sql.gz")); }
};

QTEST_MAIN(TestBackupCraftedCompressedLogins)
#include "tst_backupcraftedgzlogins.moc"
