// The aluminium price window's logic on the demo company: the thicknesses a colour offers in a
// group, the columns of each kind, price edits stored in the profile and column they were made in,
// values beyond a column refused, off-cuts stored once in millimetres, the allowance and the unit.
#include <QtTest>

#include "base/Database.h"
#include "base/RecordVersion.h"
#include "base/Grid.h"
#include "catalogue/AluPrices.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/ProfileTables.h"
#include "support/CatalogueRows.h"
#include "support/ErrorOf.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::errorOf;
using qv::test::TestDb;

// The slots share one demo database that initTestCase makes, and Qt Test runs them in the order
// they are declared, so what one slot saves is there for the slots after it. A new slot should
// read its starting figure first, or use a profile that no earlier slot edits. A slot whose name
// ends in _data feeds its rows to the slot of the same name, which runs once for each row.
class TestAluPrices : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    // A null or non-numeric result converts to 0, so a check that expects 0 through this helper
    // cannot tell a stored zero from a missing value.
    double num(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds).toDouble(); }

private slots:
    // Qt Test calls this once, ahead of the first slot. The server is asked for before the
    // database is made, and the company name is kept in a member because nearly every call under
    // test takes it as its first argument.
    void initTestCase()
    {
        TestDb::requireServer();
        db = std::make_unique<TestDb>(true);
        co = db->company();
    }

    void thicknessOffer_data()
    {
        QTest::addColumn<QString>("acThick");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("error");
        // The same list of positions goes through both system types: "1" takes the last entry, 17,
        // and "0" takes the entries before it, 0 and 3.
        QTest::newRow("System group: the last entry") << "00,03,17" << "1" << QList<int>{17} << 0;
        QTest::newRow("general group: all but the last") << "00,03,17" << "0" << QList<int>{0, 3} << 0;
        QTest::newRow("unknown system type: none") << "00,03,17" << "2" << QList<int>{} << 0;
        // The two failing lists give different codes: 13 for an empty list under "1", and 5 for a
        // single entry under "0", where dropping the last entry leaves nothing to offer.
        QTest::newRow("System group, empty list") << "" << "1" << QList<int>{} << 13;
        QTest::newRow("general group, one entry") << "17" << "0" << QList<int>{} << 5;
    }
    void thicknessOffer()
    {
        QFETCH(QString, acThick);
        QFETCH(QString, system);
        QFETCH(QList<int>, positions);
        QFETCH(int, error);
        QList<int> got;
        // The list is assigned only when the call returns, so on a failing row it stays empty and
        // the second comparison holds there as well. Error 0 stands for a call that ended
        // normally.
        QCOMPARE(errorOf([&] { got = OfferedThicknessPositions(acThick, system); }), error);
        QCOMPARE(got, positions);
    }

    void demoOffersThicknessesOfTheGroupsSystem()
    {
        // Natural anodised has 02,04,07,17: the sliding group (general) offers 1.0, 1.2 and 1.5 mm.
        QStringList ids;
        // Positions and ids differ by one here: the positions 02, 04 and 07 come back as the ids
        // 03, 05 and 08, and the last position, 17, is left out because the group is a general
        // one. Price and stock columns are named with the id, not with the position.
        for (const ThicknessChoice &t : OfferedThicknesses(co, QStringLiteral("01"), 3))
            ids << t.id;
        QCOMPARE(ids, QStringList({"03", "05", "08"}));
        // A colour that does not exist ends in error 3021 and not in an empty list, so a caller
        // can tell it from a colour with nothing to offer.
        QCOMPARE(errorOf([&] { OfferedThicknesses(co, QStringLiteral("77"), 3); }), 3021);
    }

    void columnsPerKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("group");
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<int>("rows");
        // Kind A joins colour 01 and thickness 05 into 0105, while its discount column carries the
        // colour alone, so one discount serves the thicknesses of a colour. Kinds F and C use
        // their letter and the group number, as in f7 and disf7.
        QTest::newRow("A: colour and thickness") << "A" << qint64(3) << "0105" << "dis01" << 7;
        QTest::newRow("F: the frame group") << "F" << qint64(7) << "f7" << "disf7" << 2;
        QTest::newRow("C: the frame group") << "C" << qint64(8) << "c8" << "disc8" << 2;
    }
    void columnsPerKind()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, group);
        QFETCH(QString, spec);
        QFETCH(QString, discount);
        QFETCH(int, rows);
        // Colour 01 and thickness 05 are passed for the frame kinds too, which shows that these
        // ignore them and build the column from kind and group.
        const PriceSpec s = MakePriceSpec(kind, group, QStringLiteral("01"), QStringLiteral("05"));
        QCOMPARE(s.spec, spec);
        QCOMPARE(s.discountColumn, discount);
        const std::vector<PriceRow> found = SearchPrices(co, group, s, false);
        // The count is compared before front() is called: a failed QCOMPARE leaves the slot, so
        // the lines below are not reached with an empty vector.
        QCOMPARE(int(found.size()), rows);
        QVERIFY(found.front().price > 0);
        QVERIFY(found.front().price > found.front().cost);
    }

    void counterSaleOnlyAndMissingColumns()
    {
        // The last argument keeps counter-sale profiles only: the same group gives two rows in
        // columnsPerKind with false and one row here with true. The size_t is needed because
        // QCOMPARE wants the same type on both sides.
        QCOMPARE(SearchPrices(co, 8, MakePriceSpec(QStringLiteral("C"), 8, {}, {}), true).size(), size_t(1));
        // Colour 01 has no 2.0 mm (12) columns: the server refuses the search.
        QCOMPARE(errorOf([&] { SearchPrices(co, 3, MakePriceSpec(QStringLiteral("A"), 3, "01", "12"), false); }),
                 err::StatementFailed);
    }

    void editsKeptAcrossSearchesGoToTheirOwnColumns()
    {
        // An edit under 1.2 mm, then a search of 1.5 mm and an edit there: each value lands in the
        // profile and column it was typed for, whatever the grid shows at the save.
        ChangeList edits;
        // The names helpers turn colour and thickness into a column, so this edit goes to p0105 of
        // profile 00003. The other edits belong to profile 00005 and mix stock, discount and cost,
        // which makes one save cover two tables, aluinfo and alustockm.
        edits.record(QStringLiteral("00003"), names::priceColumn("01", "05"), 999.5);
        edits.record(QStringLiteral("00005"), names::stockColumn("01", "08"), 17.0);
        edits.record(QStringLiteral("00005"), names::discountColumn("01"), 7.5);
        edits.record(QStringLiteral("00005"), names::costColumn("01", "08"), 1234.25);
        {
            ReadVersions read;  // the profiles as this desk reads them now
            // The versions are read for just the profiles the edits name, and before the save,
            // which takes them together with the stock figure noted below.
            read.note(ReadRecordVersions(co, QStringLiteral("aluinfo"), EditedKeys(edits)));
            // and the stock it shows: the save stores what was typed over it
            read.noteFigure(QStringLiteral("00005"), names::stockColumn("01", "08"), test::ProfileStock(co, "00005", "0108"));
            SavePriceEdits(co, edits, read, QStringLiteral("admin"));
        }
        QCOMPARE(test::ProfilePrice(co, "00003", "0105"), 999.5);
        QCOMPARE(test::ProfilePrice(co, "00003", "0108"), 720.0);  // untouched
        QCOMPARE(test::ProfileStock(co, "00005", "0108"), 17.0);
        QCOMPARE(test::ProfileCost(co, "00005", "0108"), 1234.25);
        QCOMPARE(num("select dis01 from aluinfo where al_field='00005'"), 7.5);
    }

    void bulkUpdatesKeepTheLastValueOfACell()
    {
        // 1,201 stock cells and one price cell typed twice: one statement for each table, and the
        // price's last value counts.
        std::vector<CellUpdate> cells;
        // The keys 0 to 1200 are made up and only give the list its length. They do no harm
        // because the statement built from them is not run.
        for (int i = 0; i < 1201; ++i)
            cells.push_back({QStringLiteral("alustockm"), QStringLiteral("s0103"), QString::number(i), i});
        cells.push_back({QStringLiteral("aluinfo"), QStringLiteral("p0103"), QStringLiteral("00006"), 1.5});
        cells.push_back({QStringLiteral("aluinfo"), QStringLiteral("p0103"), QStringLiteral("00006"), 2.5});
        const std::vector<Statement> s = UpdateStatements(QStringLiteral("al_field"), cells);
        QCOMPARE(int(s.size()), 2);
        // The second statement is the one for aluinfo, as its table came second in the list.
        // Running it alone leaves the stock table untouched.
        ExecuteTogether(co, {s[1]});
        QCOMPARE(test::ProfilePrice(co, "00006", "0103"), 2.5);
        cells.push_back({QStringLiteral("aluinfo; drop"), QStringLiteral("p0103"), QStringLiteral("1"), 1});
        // One table name that is no plain name makes the whole call fail, although the 1,203 cells
        // before it are good.
        QCOMPARE(errorOf([&] { UpdateStatements(QStringLiteral("al_field"), cells); }), err::InvalidValue);
    }

    void valuesBeyondTheirColumnAreRefusedAndNothingIsStored_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // The first values past the range are used: 999 still fits the stock column, 1000 does
        // not.
        QTest::newRow("stock 1000") << "s0105" << QVariant(1000.0);
        QTest::newRow("discount 1000") << "dis01" << QVariant(1000.0);
        QTest::newRow("price 100000") << "p0105" << QVariant(100000.0);
        // A text is no typed value: the window hands the number its reader gave.
        QTest::newRow("text") << "c0105" << QVariant(QStringLiteral("12"));
        QTest::newRow("negative stock") << "s0105" << QVariant(-1.0);
    }
    // The save has to be all or nothing. The first edit would be accepted alone, so if the values
    // were written one after the other before the bad one was met, the stock would read 999 at the
    // end and not stockBefore.
    void valuesBeyondTheirColumnAreRefusedAndNothingIsStored()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        const double stockBefore = test::ProfileStock(co, "00002", "0105");
        ChangeList edits;
        edits.record(QStringLiteral("00002"), QStringLiteral("s0105"), 999.0);  // fits, comes first
        edits.record(QStringLiteral("00002"), column, value);
        QCOMPARE(errorOf([&] {
            ReadVersions read;  // the profiles as this desk reads them now
            read.note(ReadRecordVersions(co, QStringLiteral("aluinfo"), EditedKeys(edits)));
            // The figure noted is the one stored at this moment, so the refusal expected here
            // comes from the value and not from a stock that changed in between.
            read.noteFigure(QStringLiteral("00002"), QStringLiteral("s0105"), stockBefore);
            SavePriceEdits(co, edits, read, QStringLiteral("admin"));
        }), err::InvalidValue);
        QCOMPARE(test::ProfileStock(co, "00002", "0105"), stockBefore);
    }

    void offcutsStoredOnceInMillimetres()
    {
        // New off-cuts are numbered upwards from the highest number present, so the expected
        // numbers are worked out from it and do not depend on how many the demo holds.
        const qint64 before = Db::scalar(co, QStringLiteral("select max(as_no) from alustock")).toLongLong();
        std::vector<NewOffcut> rows = {
            {"00002", "SL-102", "05", "01", "160", "3", "ชั้น B"},
            {"00003", "SL-103", "08", "02", "1,234.5", "1", ""},  // added under another colour
        };
        // The 10 is the number of typed units in a centimetre: 160 mm is stored as 16.0 and
        // 1,234.5 mm, its thousands comma accepted, as 123.45.
        const QList<qint64> numbers = SaveNewOffcuts(co, 3, rows, 10);
        QCOMPARE(numbers, QList<qint64>({before + 1, before + 2}));
        QCOMPARE(num("select as_long from alustock where as_no=?", {before + 1}), 16.0);
        QCOMPARE(num("select as_long from alustock where as_no=?", {before + 2}), 123.45);
        QCOMPARE(Db::scalar(co, "select as_color from alustock where as_no=?", {before + 2}).toString(), QStringLiteral("02"));
        // The list is asked for colour 01, so the row saved under colour 02 is not in it and the
        // last entry is the first of the two new numbers. Its thickness text and description were
        // not part of the saved row: the listing supplies them from the ids.
        const auto listed = ListOffcuts(co, 3, QStringLiteral("01"));
        QCOMPARE(listed.back().no, QString::number(before + 1));
        QCOMPARE(listed.back().length * 10, 160.0);
        QCOMPARE(listed.back().thicknessDesc, QStringLiteral("1.2"));
        QCOMPARE(listed.back().desc, QStringLiteral("วงกบล่าง (รางเลื่อน) บานเลื่อน"));
    }

    void offcutLengthAndCountMustBePositiveNumbers_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("count");
        QTest::newRow("empty length") << "" << "1";
        QTest::newRow("zero length") << "0" << "1";
        QTest::newRow("two points") << "1.2.3" << "1";
        QTest::newRow("empty count") << "100" << "";
        QTest::newRow("zero count") << "100" << "0";
        QTest::newRow("count 2.5") << "100" << "2.5";
        // A comma is taken only where it parts thousands. 1,234.5 is a good length in the slot
        // above, whereas 1,5 is refused and not read as 15 or 1.5.
        QTest::newRow("length 1,5") << "1,5" << "1";
        QTest::newRow("negative length") << "-50" << "1";
    }
    // A good row stands in front of the bad one, so an unchanged row count proves that the refusal
    // covers the whole call and not just the row at fault.
    void offcutLengthAndCountMustBePositiveNumbers()
    {
        QFETCH(QString, length);
        QFETCH(QString, count);
        const qint64 rowsBefore = Db::scalar(co, QStringLiteral("select count(*) from alustock")).toLongLong();
        std::vector<NewOffcut> rows = {{"00002", "SL-102", "05", "01", "50", "1", ""},
                                       {"00002", "SL-102", "05", "01", length, count, ""}};
        QCOMPARE(errorOf([&] { SaveNewOffcuts(co, 3, rows, 1); }), err::InvalidValue);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from alustock")).toLongLong(), rowsBefore);
    }

    void allowanceInTheLoginsUnit()
    {
        // Each save as its window makes it: at the version read, with a token of its press.
        const auto save = [&](const QString &typed, int multiplier) {
            qint64 version = 0;
            ReadAllowance(co, &version);
            WriteToken press;
            SaveAllowance(co, typed, multiplier, version, QStringLiteral("keeper"), press);
        };
        QCOMPARE(ReadAllowance(co), 10.0);  // the demo's 10 cm, shown as 100 under millimetres
        // The typed figure is divided by the multiplier: 30 mm with 10 gives 3.0 cm. ReadAllowance
        // answers in centimetres whatever unit was typed.
        save(QStringLiteral("30"), 10);
        QCOMPARE(ReadAllowance(co), 3.0);
        QCOMPARE(errorOf([&] { save(QStringLiteral("abc"), 10); }), err::InvalidValue);
        QCOMPARE(errorOf([&] { save(QString(), 1); }), err::InvalidValue);
        QCOMPARE(errorOf([&] { save(QStringLiteral("30.55"), 10); }), err::InvalidValue);  // mm keep one decimal
        QCOMPARE(ReadAllowance(co), 3.0);
        // With multiplier 1 the figure is taken as centimetres, which puts the demo's 10 cm back.
        save(QStringLiteral("10"), 1);
    }

    void unitOfLengthWritesTheCompanysLoginsOnly()
    {
        const QString other = db->addCompany(QStringLiteral("00002"));
        // Two logins belong to the company under test and the third to another one. The insert
        // leaves the unit columns out, so u3 shows at the end what the table gives a new login.
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_db) values (91,'u1',?),(92,'u2',?),(93,'u3',?)"),
                           {co, co, other});
        const auto save = [&](int index, const QString &language) {
            WriteToken press;
            SaveLengthUnit(co, LengthUnitChoice(index, language), ReadLengthUnit(co), QStringLiteral("keeper"), press);
        };
        save(1, QStringLiteral("1"));
        const auto unitOf = [](const QString &login) {
            Recordset rs;
            OpenAccountRecordset(rs, QStringLiteral("select d2_metrestr,d2_metremulti,d2_metremultix,d2_metresqu from db2go where d2_musra=?"),
                                 {login});
            return QStringList{rs.text("d2_metrestr"), rs.text("d2_metremulti"), rs.text("d2_metremultix"),
                               QString::number(rs.number("d2_metresqu"))};
        };
        // Index 1 is millimetres, which sets the four columns together: label, multiplier 10,
        // inverse multiplier 1 and 1000. They have to change as a set, because a label that
        // disagrees with its multiplier would show lengths ten times off.
        QCOMPARE(unitOf("u1"), QStringList({"มม.", "10", "1", "1000"}));
        QCOMPARE(unitOf("u2"), QStringList({"มม.", "10", "1", "1000"}));
        QCOMPARE(unitOf("u3"), QStringList({"ซม.", "1", "10", "100"}));
        // Index 0 goes back to centimetres, and language 2 gives the label as Cm. where language 1
        // has the Thai one.
        save(0, QStringLiteral("2"));
        QCOMPARE(unitOf("u1"), QStringList({"Cm.", "1", "10", "100"}));
    }
};

// This main makes no GUI application, so slots added here cannot use widgets. The moc include
// below is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAluPrices)
#include "tst_alu_prices.moc"
