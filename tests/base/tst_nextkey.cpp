// The next free key of a numbered record: one more than the largest stored, counted as numbers
// even where the column keeps digits as text, within a condition, and over several databases.
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "support/PlainTransaction.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::TestDb;

class TestNextKey : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString second;

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        second = db->addCompany(QStringLiteral("00002"));
        for (const QString &co : {db->company(), second})
            db->runSql(co, QStringLiteral("create table numbered (no int, field varchar(5), kind int)"));
    }

    void init()
    {
        for (const QString &co : {db->company(), second})
            db->runSql(co, QStringLiteral("delete from numbered"));
    }

    void emptyTableStartsAtOne()
    {
        QCOMPARE(NextFreeKey(db->company(), {.table = QStringLiteral("numbered"), .column = QStringLiteral("no")}), qint64(1));
        QCOMPARE(LargestKey(db->company(), {.table = QStringLiteral("numbered"), .column = QStringLiteral("no")}), qint64(0));
    }

    void oneAfterTheLargest()
    {
        // "9" sorts after "10" as text: the key column is read as a number.
        db->runSql(db->company(), QStringLiteral("insert into numbered values (3,'9',1),(7,'10',1),(40,'2',2)"));
        const QString co = db->company();
        QCOMPARE(NextFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no")}), qint64(41));
        QCOMPARE(NextFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("field"), .digitsText = true}), qint64(11));
        QCOMPARE(NextFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no"),
                                  .where = QStringLiteral("kind=?"), .binds = {1}}), qint64(8));
        {
            test::PlainTransaction tx(co);  // rolled back when it ends
            QCOMPARE(NextFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no"), .lock = true}), qint64(41));
        }
    }

    void largestOfEveryDatabase()
    {
        db->runSql(db->company(), QStringLiteral("insert into numbered values (5,'1',1)"));
        db->runSql(second, QStringLiteral("insert into numbered values (12,'1',1)"));
        const KeyColumn no{.table = QStringLiteral("numbered"), .column = QStringLiteral("no")};
        QCOMPARE(NextFreeKey(QStringList{db->company(), second}, no), qint64(13));
        QCOMPARE(LargestKey(QStringList{db->company()}, no), qint64(5));
    }

    void namesAreChecked()
    {
        bool refused = false;
        try {
            NextFreeKey(db->company(), {.table = QStringLiteral("numbered; drop"), .column = QStringLiteral("no")});
        } catch (const QvError &) {
            refused = true;
        }
        QVERIFY(refused);
    }
};

QTEST_GUILESS_MAIN(TestNextKey)
#include "tst_nextkey.moc"
