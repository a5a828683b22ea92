// Backups crafted to carry code that the books never hold (triggers, views, routines, events): a
// trigger whose login the server lacks makes every store of its table fail, and would be carried
// into every later backup. Each is refused before the books are touched.
#include <QtTest>
#include "base/CraftedBackups.h"

using namespace qv;

class TestBackupCraftedCode : public test::CraftedBackups {
    Q_OBJECT

private slots:
    void initTestCase() { makeBooks(false); }
    void cleanupTestCase() { dropBooks(); }

    void craftedBackupRunsNoCodeOfItsOwn_data() { craftedCases(Crafted::Code); }
    void craftedBackupRunsNoCodeOfItsOwn() { craftedBackupIsRefused(QStringLiteral("crafted.sql")); }
};

QTEST_MAIN(TestBackupCraftedCode)
#include "tst_backupcraftedcode.moc"
