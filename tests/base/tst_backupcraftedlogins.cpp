// Backups crafted to make or name logins when restored (plain files): a login made or written into
// the server's own tables, and login rows of the account database that name a database which is
// no company. The books are a company without the catalogue.
#include <QtTest>
#include "base/CraftedBackups.h"
#include "support/TestDb.h"

using namespace qv;

class TestBackupCraftedLogins : public test::CraftedBackups {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(false); }
    void cleanupTestCase() { dropBooks(); }

    // A backup edited by someone who makes its digest again makes no login on the server, and no
    // login row of its books names a database beyond them. It is refused before the books are touched.
    void craftedPlainBackupMakesNoLogin_data() { craftedCases(Crafted::Logins); }
    void craftedPlainBackupMakesNoLogin() { craftedBackupIsRefused(QStringLiteral("crafted.sql")); }
};

QTEST_MAIN(TestBackupCraftedLogins)
#include "tst_backupcraftedlogins.moc"
