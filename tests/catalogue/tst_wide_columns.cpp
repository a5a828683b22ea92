// Adding a colour, a thickness, a frame group and a glass process end to end on a company
// database: the columns exist with their types and defaults, a column there already with its
// type is adopted and one of another type refused, and a failed add leaves nothing behind.
#include <QtTest>

#include "support/CatalogueRows.h"
#include "support/ErrorOf.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/Colours.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/WideColumns.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::errorOf;
using namespace qv::catalogue;
using qv::test::TestDb;

namespace {

QStringList familyColumns(const QString &db, const QString &table, const QStringList &fixed)
{
    QStringList cols = ExistingColumns(db, table);
    for (const QString &f : fixed)
        cols.removeAll(f);
    return cols;
}

const QStringList kAluinfoFixed{"al_no", "al_field", "al_pos", "al_group", "al_image", "al_bgimg", "al_both", "al_desc",
                                "al_uncl", "al_unit", "al_usegroup", "al_usegls", "al_code", "al_incvat", "al_type",
                                "al_version", "al_savedby", "al_savedat", "al_movedin", "al_origin"};
const QStringList kShortFixed{"al_no", "al_field", "al_code", "al_group"};

QString columnType(const QString &db, const QString &table, const QString &column)
{
    return Db::scalar(db,
                      QStringLiteral("select concat(column_type,' ',is_nullable,' ',coalesce(column_default,'none')) from "
                                     "information_schema.columns where table_schema=? and table_name=? and column_name=?"),
                      {db, table, column})
        .toString();
}

void seedProfileAndPart(const QString &db)
{
    ProfileRow p;
    p.field = QStringLiteral("00001");
    p.group = 1;
    p.desc = QStringLiteral("วงกบ");
    p.length = 600;
    test::InsertProfile(db, p);
    PartRow part;
    part.field = QStringLiteral("0001");
    part.group = 1;
    part.desc = QStringLiteral("สกรู");
    InsertPart(db, part);
}

}  // namespace

class TestWideColumns : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        co = db->company();
        seedProfileAndPart(co);
    }

    // Runs first (alphabetical order is not used by QtTest: slots run in declaration order).
    void addColourEndToEnd()
    {
        const ColourRow c = AddColour(co, QStringLiteral("สีบรอนซ์ 'ชา'"), {3, 0}, 110, 140, 115, 150);
        QCOMPARE(c.no, 1);
        QCOMPARE(c.id, QStringLiteral("01"));
        QCOMPARE(c.thick, QStringLiteral("00,03,17"));
        // Columns in the order they are added: the colour's, then p, wxx per thickness position.
        QCOMPARE(familyColumns(co, QStringLiteral("aluinfo"), kAluinfoFixed),
                 QStringList({"dis01", "p0101", "wxx01", "p0104", "wxx04", "p0118", "wxx18"}));
        QCOMPARE(familyColumns(co, QStringLiteral("alustockm"), kShortFixed), QStringList({"s0101", "s0104", "s0118"}));
        QCOMPARE(familyColumns(co, QStringLiteral("alucost"), kShortFixed), QStringList({"c0101", "c0104", "c0118"}));
        for (const char *col : {"pt01", "pti01", "ptm01", "pts01"})
            QVERIFY(ColumnExists(co, QStringLiteral("partprice"), QLatin1String(col)));
        QCOMPARE(columnType(co, QStringLiteral("aluinfo"), QStringLiteral("p0104")), QStringLiteral("decimal(7,2) YES 0.00"));
        QCOMPARE(columnType(co, QStringLiteral("alustockm"), QStringLiteral("s0104")), QStringLiteral("decimal(3,0) YES 0"));
        QCOMPARE(columnType(co, QStringLiteral("aluinfo"), QStringLiteral("wxx01")), QStringLiteral("decimal(5,3) YES 0.000"));
        QCOMPARE(columnType(co, QStringLiteral("partprice"), QStringLiteral("pts01")), QStringLiteral("decimal(6,1) YES 0.0"));
        // Rows that existed read 0 in the new colour.
        QCOMPARE(test::ProfilePrice(co, QStringLiteral("00001"), QStringLiteral("0104")), 0.0);
        QCOMPARE(test::ProfileStock(co, QStringLiteral("00001"), QStringLiteral("0118")), 0.0);
        QCOMPARE(test::ProfileCost(co, QStringLiteral("00001"), QStringLiteral("0101")), 0.0);
        QCOMPARE(PartPrice(co, QStringLiteral("0001"), QStringLiteral("01")), 0.0);
        const auto stored = ReadColours(co);
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(stored[0].desc, QStringLiteral("สีบรอนซ์ 'ชา'"));
        QCOMPARE(stored[0].hollowPrice, 150.0);
    }

    // Columns there already with their type (left by an add cut off halfway) are adopted: the add
    // completes without adding anything twice.
    void existingColumnsOfTheSameTypeAreAdopted()
    {
        const QStringList before = ExistingColumns(co, QStringLiteral("aluinfo"));
        AddColourColumns(co, QStringLiteral("01"), {QStringLiteral("01")});
        AddThicknessColumns(co, QStringLiteral("01"), QStringLiteral("04"));
        QCOMPARE(ExistingColumns(co, QStringLiteral("aluinfo")), before);
        // Thickness ids differing only in letter case name the same column on the server.
        AddThicknessColumns(co, QStringLiteral("01"), QStringLiteral("0a"));
        AddThicknessColumns(co, QStringLiteral("01"), QStringLiteral("0A"));
        QStringList after = ExistingColumns(co, QStringLiteral("aluinfo"));
        for (const char *c : {"p010a", "wxx0a"})
            QCOMPARE(after.removeAll(QLatin1String(c)), 1);
        QCOMPARE(after, before);
        // A thickness the colour lists already is still refused by its row, as a code stored already.
        QCOMPARE(errorOf([&] { AddColourThickness(co, QStringLiteral("01"), 3); }), err::DuplicateKey);
    }

    void secondColourSharesOnlyTheWeightColumns()
    {
        const ColourRow c = AddColour(co, QStringLiteral("สีขาว"), {3, 5});
        QCOMPARE(c.id, QStringLiteral("02"));
        QCOMPARE(familyColumns(co, QStringLiteral("aluinfo"), kAluinfoFixed).mid(9),
                 QStringList({"dis02", "p0204", "p0206", "wxx06", "p0218"}));
    }

    void addThicknessToAColour()
    {
        AddColourThickness(co, QStringLiteral("01"), 5);
        QCOMPARE(ReadColours(co)[0].thick, QStringLiteral("00,03,05,17"));
        QVERIFY(ColumnExists(co, QStringLiteral("aluinfo"), QStringLiteral("p0106")));
        QVERIFY(ColumnExists(co, QStringLiteral("alustockm"), QStringLiteral("s0106")));
        QVERIFY(ColumnExists(co, QStringLiteral("alucost"), QStringLiteral("c0106")));
        // The colour's own columns were not touched again.
        QCOMPARE(ExistingColumns(co, QStringLiteral("partprice")).filter(QStringLiteral("01")).size(), 4);
    }

    void groupColumns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("columns");  // table.column
        QTest::newRow("F 12") << "F" << 12 << QStringList{"aluinfo.disf12", "aluinfo.pf12", "alustockm.sf12", "alucost.cf12"};
        QTest::newRow("C 7") << "C" << 7 << QStringList{"aluinfo.disc7", "aluinfo.pc7", "alustockm.sc7", "alucost.cc7"};
        QTest::newRow("A 8") << "A" << 8 << QStringList{};
        QTest::newRow("P 9") << "P" << 9 << QStringList{};
    }
    void groupColumns()
    {
        QFETCH(QString, kind);
        QFETCH(int, group);
        QFETCH(QStringList, columns);
        const int before = ExistingColumns(co, QStringLiteral("aluinfo")).size();
        AddGroupColumns(co, kind, group);
        for (const QString &tc : columns)
            QVERIFY2(ColumnExists(co, tc.section('.', 0, 0), tc.section('.', 1)), qPrintable(tc));
        QCOMPARE(ExistingColumns(co, QStringLiteral("aluinfo")).size(), before + (columns.isEmpty() ? 0 : 2));
        // Again: the columns there are adopted, none is added twice.
        AddGroupColumns(co, kind, group);
        QCOMPARE(ExistingColumns(co, QStringLiteral("aluinfo")).size(), before + (columns.isEmpty() ? 0 : 2));
    }

    void glassProcessAddsItsPriceColumn()
    {
        const GlassProcess first = AddGlassProcess(co, QStringLiteral("เจียรขอบ"), 1);
        const GlassProcess second = AddGlassProcess(co, QStringLiteral("เจียรขอบ"), 2);
        QCOMPARE(first.code, QStringLiteral("01"));
        QCOMPARE(second.code, QStringLiteral("02"));
        QCOMPARE(second.no, 2);
        QCOMPARE(columnType(co, QStringLiteral("glsthick"), QStringLiteral("gt_02")), QStringLiteral("decimal(6,2) YES NULL"));
        QVERIFY(Db::scalar(co, QStringLiteral("select gt_01 from glsthick where gt_code='05'")).isNull());
        QCOMPARE(ProcessPrice(co, QStringLiteral("05"), QStringLiteral("01")), 0.0);
        // A column of the next code made by hand with another type: the process is refused and no
        // row is stored. With the process column's own type it is adopted.
        Db::execute(co, QStringLiteral("alter table glsthick add column gt_03 decimal(5,1)"));
        QCOMPARE(errorOf([&] { AddGlassProcess(co, QStringLiteral("เจาะรู"), 0); }), err::StatementFailed);
        QCOMPARE(int(ReadGlassProcesses(co).size()), 2);
        Db::execute(co, QStringLiteral("alter table glsthick modify column gt_03 decimal(6,2)"));
        QCOMPARE(AddGlassProcess(co, QStringLiteral("เจาะรู"), 0).code, QStringLiteral("03"));
        QCOMPARE(int(ReadGlassProcesses(co).size()), 3);
        QCOMPARE(errorOf([&] { AddGlassProcess(co, QStringLiteral("x"), 3); }), err::InvalidValue);
    }

    // MariaDB commits each ALTER on its own: a failure on a later table must take back the
    // columns already added to the earlier ones, and no colour row may be left.
    void failedAddLeavesNothing()
    {
        const QString other = db->addCompany(QStringLiteral("00002"));
        db->runSql(other, QStringLiteral("drop table alucost"));
        const QStringList aluinfo = ExistingColumns(other, QStringLiteral("aluinfo"));
        const QStringList partprice = ExistingColumns(other, QStringLiteral("partprice"));
        const QStringList stockm = ExistingColumns(other, QStringLiteral("alustockm"));
        QCOMPARE(errorOf([&] { AddColour(other, QStringLiteral("สีดำ"), {3}); }), err::StatementFailed);
        QCOMPARE(ExistingColumns(other, QStringLiteral("aluinfo")), aluinfo);
        QCOMPARE(ExistingColumns(other, QStringLiteral("partprice")), partprice);
        QCOMPARE(ExistingColumns(other, QStringLiteral("alustockm")), stockm);
        QVERIFY(ReadColours(other).empty());
    }

    void existingColumnOfAnotherTypeIsReported_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("error");
        QTest::newRow("same type: adopted") << QStringLiteral("decimal(7,2) null default 0") << 0;
        QTest::newRow("same type, no default: adopted") << QStringLiteral("decimal(7,2)") << 0;
        QTest::newRow("other scale") << QStringLiteral("decimal(7,1) null default 0") << int(err::StatementFailed);
        QTest::newRow("text") << QStringLiteral("varchar(10)") << int(err::StatementFailed);
    }
    void existingColumnOfAnotherTypeIsReported()
    {
        QFETCH(QString, type);
        QFETCH(int, error);
        static int number = 10;
        const QString other = db->addCompany(QStringLiteral("%1").arg(number++, 5, 10, QLatin1Char('0')));
        Db::execute(other, QStringLiteral("alter table alucost add column c0104 ") + type);
        QCOMPARE(errorOf([&] { AddColour(other, QStringLiteral("สีเงิน"), {3}); }), error);
        QCOMPARE(ColumnExists(other, QStringLiteral("aluinfo"), QStringLiteral("p0104")), error == 0);
        QCOMPARE(int(ReadColours(other).size()), error == 0 ? 1 : 0);
        QVERIFY(ColumnExists(other, QStringLiteral("alucost"), QStringLiteral("c0104")));
    }

    // When the undo of a failed add fails as well, that failure is reported, not swallowed: the
    // caller learns that the database kept columns.
    void failedUndoIsReported()
    {
        const QString other = db->addCompany(QStringLiteral("00009"));
        const std::vector<WideColumn> plan = names::groupColumns(QStringLiteral("F"), 40);
        QvError caught(0);
        try {
            WideColumnsFirst columns(other, [&] { return plan; });
            RunStore(other, QStringLiteral("columns"), [&] {
                Db::execute(other, QStringLiteral("alter table alucost drop column cf40"));  // the undo will miss it
                throw QvError(err::InvalidValue, QStringLiteral("the save's own failure"));
            }, &columns);
        } catch (const QvError &e) {
            caught = e;
        }
        QCOMPARE(caught.number(), err::StatementFailed);
        QVERIFY(caught.detail().contains(QStringLiteral("could not be taken back")));
        QVERIFY(caught.detail().contains(QStringLiteral("the save's own failure")));
    }

    void hundredthColourIsRefused()
    {
        const QString other = db->addCompany(QStringLiteral("00004"));
        Db::execute(other, QStringLiteral("insert into alucolor (ac_no,ac_id,ac_desc) values (99,'99','last')"));
        const QStringList before = ExistingColumns(other, QStringLiteral("aluinfo"));
        QCOMPARE(errorOf([&] { AddColour(other, QStringLiteral("one too many"), {}); }), err::ListFull);
        QCOMPARE(ExistingColumns(other, QStringLiteral("aluinfo")), before);
    }
};

QTEST_GUILESS_MAIN(TestWideColumns)
#include "tst_wide_columns.moc"
