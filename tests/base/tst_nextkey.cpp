// The next free key of a numbered record: above the largest stored and ever given, counted as numbers
// even where the column keeps digits as text, within a condition, and over several databases;
// at the top of a fixed width, the lowest number that neither the list nor a referring row holds,
// else the message that names the full list.
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Prompt.h"
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include "support/ScriptedPrompt.h"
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
            db->runSql(co, QStringLiteral("create table numbered (no int, field varchar(5), kind int); "
                                          "create table referring (ref varchar(5)); create table designtext (source text)"));
    }

    void init()
    {
        for (const QString &co : {db->company(), second})
            db->runSql(co, QStringLiteral("delete from numbered; delete from referring"));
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
        QCOMPARE(ShownFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no")}), qint64(41));
        QCOMPARE(ShownFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("field"), .digitsText = true}), qint64(11));
        QCOMPARE(ShownFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no"),
                                   .where = QStringLiteral("kind=?"), .binds = {1}}), qint64(8));
        {
            test::PlainTransaction tx(co);  // rolled back when it ends
            QCOMPARE(NextFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no"), .lock = true}), qint64(41));
        }
        // The draw rolled back with its transaction: the number is not given.
        QCOMPARE(ShownFreeKey(co, {.table = QStringLiteral("numbered"), .column = QStringLiteral("no")}), qint64(41));
    }

    void largestOfEveryDatabase()
    {
        db->runSql(db->company(), QStringLiteral("insert into numbered values (5,'1',1)"));
        db->runSql(second, QStringLiteral("insert into numbered values (12,'1',1)"));
        const KeyColumn no{.table = QStringLiteral("numbered"), .column = QStringLiteral("no")};
        QCOMPARE(NextFreeKey(QStringList{db->company(), second}, no), qint64(13));
        // Drawn (and kept, here with no transaction around it), it is not drawn again.
        QCOMPARE(NextFreeKey(QStringList{db->company(), second}, no), qint64(14));
        QCOMPARE(LargestKey(QStringList{db->company()}, no), qint64(5));
    }

    // A list of two-digit keys 01..09 (top 9 for a small fixture) holding `stored`; `referred`
    // kept elsewhere; `count` keys drawn over both databases (the second holds 05).
    void atTheTop_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("referred");
        QTest::addColumn<bool>("reuse");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("drawn");  // empty: the list is full
        QTest::newRow("room above the largest") << "01,02" << "" << true << 2 << "6,7";
        QTest::newRow("the top, then the lowest gap") << "01,02,04,08" << "" << true << 3 << "9,3,6";
        QTest::newRow("a referred gap is passed over") << "02,04,06,07,08,09" << "01,3" << true << 1 << "3";
        QTest::newRow("a number in the other database is taken") << "01,02,03,04,06,07,08,09" << "" << true << 1 << "";
        QTest::newRow("never given twice") << "01,09" << "" << false << 1 << "";
        QTest::newRow("the last one left") << "01,02,03,04,06,07,09" << "" << true << 1 << "8";
        QTest::newRow("more than are left") << "01,02,03,04,06,07,09" << "" << true << 2 << "";
        // A design's piece records name the key among other fields: "|1;x;03;5;120" holds 03, the
        // only gap, so the list is full.
        QTest::newRow("a gap named in a design's text is passed over") << "01,02,04,06,07,08,09" << "" << true << 1 << "";
    }
    void atTheTop()
    {
        QFETCH(QString, stored);
        QFETCH(QString, referred);
        QFETCH(bool, reuse);
        QFETCH(int, count);
        QFETCH(QString, drawn);
        for (const QString &k : stored.split(QLatin1Char(',')))
            Db::execute(db->company(), QStringLiteral("insert into numbered (field) values (?)"), {k});
        Db::execute(second, QStringLiteral("insert into numbered (field) values ('05')"));
        // "3" is not the key "03": only the key's own text refers to it.
        for (const QString &k : referred.split(QLatin1Char(','), Qt::SkipEmptyParts))
            Db::execute(db->company(), QStringLiteral("insert into referring values (?)"), {k});
        Db::execute(db->company(), QStringLiteral("delete from designtext"));
        if (QByteArray(QTest::currentDataTag()).contains("design"))
            Db::execute(db->company(), QStringLiteral("insert into designtext values ('|1;x;03;5;120|2;y;05;0;0')"));
        const KeyRange range{.list = QStringLiteral("ทดสอบ"), .top = 9, .width = 2, .reuse = reuse,
                             .referrers = {{.table = QStringLiteral("referring"), .column = QStringLiteral("ref"), .digitsText = true},
                                           {.table = QStringLiteral("designtext"), .column = QStringLiteral("source"), .inText = true}}};
        const KeyColumn field{.table = QStringLiteral("numbered"), .column = QStringLiteral("field"), .digitsText = true};
        QStringList got;
        test::ScriptedPrompt prompt;
        const bool ran = RunOrShowError([&] {
            for (qint64 k : DrawKeys({db->company(), second}, field, range, 0, count))
                got << QString::number(k);
        });
        QCOMPARE(got.join(QLatin1Char(',')), drawn);
        QCOMPARE(ran, !drawn.isEmpty() || count == 0);
        if (!ran) {
            // A full list's own message (no typing fault), with the list and its limit under it.
            QCOMPARE(prompt.lastText(), QStringLiteral("รายการนี้มีครบตามจำนวนสูงสุดแล้ว ไม่สามารถเพิ่มรายการใหม่ได้ ข้อมูลยังไม่ได้ถูกบันทึก\nทดสอบ เต็มแล้ว: มีได้สูงสุด 9 รายการ"));
        }
    }

    // Books kept before the largest key given was kept: the upgrade keeps the largest key each
    // whole-table list holds, so its top record deleted never lends its number to the next one.
    void upgradeKeepsTheKeysBooksHold_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const KeyColumn &k : OpenKeyColumns())
            QTest::addRow("%s.%s", qPrintable(k.table), qPrintable(k.column)) << k.table << k.column;
    }
    void upgradeKeepsTheKeysBooksHold()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const auto holds = [&](const QString &in) {
            return Db::scalar(in, QStringLiteral("select count(*) from information_schema.tables where table_schema=? and table_name=?"),
                              {in, table}).toLongLong() > 0;
        };
        const QString in = holds(db->company()) ? db->company() : Db::accountDbName();
        QVERIFY2(holds(in), qPrintable(table));
        const KeyColumn key{.table = table, .column = column};
        Db::execute(in, QStringLiteral("delete from keymark where km_list=?"), {KeyListId(key)});
        // Rows of the key alone: the other columns take what a lenient server gives them.
        db->runSql(in, QStringLiteral("set session sql_mode=''; delete from %1; insert into %1 (%2) values (2901);")
                           .arg(table, column));
        KeepLargestKeysHeld(in);
        Db::execute(in, QStringLiteral("delete from %1 where %2=2901").arg(table, column));
        QCOMPARE(ShownFreeKey(in, key), qint64(2902));
    }

    // Every list a store draws over a whole table (NextFreeKey, ShownFreeKey) is one the upgrade
    // keeps: read from the checkout, each call's key named in the call or by a KeyColumn of its file.
    void everyWholeTableDrawIsKept()
    {
        QSet<QString> kept;
        for (const KeyColumn &k : OpenKeyColumns())
            kept << k.table + QLatin1Char('.') + k.column;
        for (const KeyList &l : KeyLists())
            kept << l.key.table + QLatin1Char('.') + l.key.column;
        static const QRegularExpression call(QStringLiteral(R"re((?:NextFreeKey|ShownFreeKey)\(\s*[^,]+,\s*(\{[^}]*\}|[A-Za-z_][A-Za-z_0-9]*(?:\(\))?))re"));
        static const QRegularExpression named(QStringLiteral(R"re(\.table = QStringLiteral\("(\w+)"\),\s*\.column = QStringLiteral\("(\w+)"\))re"));
        QStringList missing;
        int seen = 0;
        QDirIterator it(TestDb::sourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/base/NextKey.cpp"))) continue;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();) {
                QString arg = m.next().captured(1);
                if (!arg.startsWith(QLatin1Char('{'))) {
                    // A KeyColumn defined in the file, or a function of it returning one.
                    const QString name = QString(arg).remove(QStringLiteral("()"));
                    const QRegularExpression def(QStringLiteral(R"re((?:KeyColumn\s+%1\s*(?:\([^)]*\))?\s*(?:=\s*)?|%1\(\)\s*\{\s*return\s*)(\{[^}]*\}))re").arg(name));
                    const QRegularExpressionMatch d = def.match(text);
                    if (!d.hasMatch()) continue;  // a key handed in from elsewhere: its maker's file is read
                    arg = d.captured(1);
                }
                const QRegularExpressionMatch n = named.match(arg);
                if (!n.hasMatch() || arg.contains(QLatin1String(".where"))) continue;
                ++seen;
                const QString list = n.captured(1) + QLatin1Char('.') + n.captured(2);
                if (!kept.contains(list)) missing << list + QStringLiteral(" (") + QFileInfo(path).fileName() + QLatin1Char(')');
            }
        }
        QVERIFY(seen > 10);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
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
