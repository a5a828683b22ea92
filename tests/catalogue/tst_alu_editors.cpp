// The aluminium catalogue editors' saves: bulk profile edits, group names, weights with the bar
// prices derived from them, colour names and prices per kilogram, and new profiles, over the
// maintainer's three demo companies where the save fans out (a failing target, Retry, Cancel and
// a save again that reaches every company once).
#include <QtTest>

#include "base/Database.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "catalogue/AluEditors.h"
#include "catalogue/AluPrices.h"
#include "catalogue/Colours.h"
#include "support/CatalogueRows.h"
#include "support/ErrorOf.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::errorOf;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

// Drives the catalogue's save functions against three demo company databases on a test server and
// reads the rows back with SQL. initTestCase makes the companies and their login rows once; the
// slots then run in the order they stand and share that data, so what one slot stores is what
// later ones find. Saves that fan out go through RunOnTargetDatabases or SaveProfiles, with
// ScriptedPrompt giving the answers to Retry and Cancel and keeping what was shown. A slot that
// breaks a table to make one company fail mends it again before it saves a second time.
class TestAluEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // The companies' database names, set by initTestCase. Their name order is c1, c2, c3, and the
    // part-way tests lean on it: c2 is the one made to fail, so c1 is already written and c3 not
    // yet reached.
    QString c1, c2, c3;

    // The login name equals the maintainer name given to RunOnTargetDatabases, and the group is
    // that of the three db2go rows, so a save under this login goes to all three companies. The
    // clerk login in bulkEditsGiveTheirStatements has another name and leaves c1 as it was.
    LoginValues maintainer() const
    {
        LoginValues l;
        l.LoginName = QStringLiteral("Maint");
        l.OemGroup = QStringLiteral("G7");
        l.DataDbName = c1;
        return l;
    }
    static double num(const QString &co, const QString &sql, const QVariantList &binds = {})
    {
        return Db::scalar(co, sql, binds).toDouble();
    }

private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        db = std::make_unique<TestDb>(true);
        c1 = db->company();
        c2 = db->addCompany(QStringLiteral("00002"), true);
        c3 = db->addCompany(QStringLiteral("00003"), true);
        // Entered out of order: the companies are worked in name order all the same.
        for (const QVariantList &r : {QVariantList{1, "clerk3", "G7", c3}, QVariantList{2, "Maint", "G7", c1},
                                      QVariantList{3, "clerk2", "G7", c2}})
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"), r);
        // Checked here once because the later slots name their targets by position: the rows went
        // in as c3, c1, c2 and must come back as c1, c2, c3.
        QCOMPARE(TargetDatabases(maintainer(), QStringLiteral("Maint")), QStringList({c1, c2, c3}));
    }

    void bulkEditsGiveTheirStatements()
    {
        ChangeList edits;
        edits.record(QStringLiteral("00004"), QStringLiteral("al_code"), QStringLiteral("SL-201A"));
        // The wording after the dash differs from what BothLabel gives for code 1, and still 1 is
        // what the column must hold.
        edits.record(QStringLiteral("00004"), QStringLiteral("al_both"), QStringLiteral("1-ใช้แนวตั้งและแนวนอน"));
        edits.record(QStringLiteral("00004"), QStringLiteral("al_incvat"), QStringLiteral("Exx"));
        edits.record(QStringLiteral("00004"), QStringLiteral("al_uncl"), 650.0);  // 6500 typed in a millimetre login
        // The quotes and the backslash would end or change an SQL literal if the text were pasted
        // into the statement; the same text must be read back below.
        edits.record(QStringLiteral("00004"), QStringLiteral("al_desc"), QStringLiteral("กรอบ 'บาน' \\ ตั้ง"));
        const std::vector<Statement> s = BulkProfileStatements(edits);
        // Five edits of one profile do not make five statements: they are gathered by table, and
        // only the code is kept in a second one.
        QCOMPARE(int(s.size()), 2);  // the code in two tables: aluinfo, then alustockm
        QVERIFY(s[1].sql.contains(QStringLiteral("alustockm")));
        ScriptedPrompt prompt;
        LoginValues clerk;
        clerk.LoginName = QStringLiteral("clerk2");
        clerk.DataDbName = c2;
        QCOMPARE(RunOnTargetDatabases(clerk, QStringLiteral("Maint"), StatementWork(s), {}), ReplayResult::Completed);
        QCOMPARE(Db::scalar(c2, "select al_code from alustockm where al_field='00004'").toString(), QStringLiteral("SL-201A"));
        // Both edits were recorded as longer texts, and only the leading code of each is stored: 1
        // from the label and E from Exx, which concat joins to 1E.
        QCOMPARE(Db::scalar(c2, "select concat(al_both,al_incvat) from aluinfo where al_field='00004'").toString(),
                 QStringLiteral("1E"));
        QCOMPARE(num(c2, "select al_uncl from aluinfo where al_field='00004'"), 650.0);
        QCOMPARE(Db::scalar(c2, "select al_desc from aluinfo where al_field='00004'").toString(), QStringLiteral("กรอบ 'บาน' \\ ตั้ง"));
        QCOMPARE(Db::scalar(c1, "select al_code from aluinfo where al_field='00004'").toString(), QStringLiteral("SL-201"));
    }

    // A length is the number its column's kind read: a text is never read again here, whatever it
    // holds ("1,5" would read as 15 by an older reader).
    void bulkCellsRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("code of 16 characters") << "al_code" << QVariant(QStringLiteral("ABCDEFGHIJKLMNOP"));
        QTest::newRow("length as text 6 m") << "al_uncl" << QVariant(QStringLiteral("6 m"));
        // 650 as a double is accepted in bulkEditsGiveTheirStatements, so it is the text type that
        // is refused here and not the figure.
        QTest::newRow("length as text 650") << "al_uncl" << QVariant(QStringLiteral("650"));
        QTest::newRow("length as text 1,5") << "al_uncl" << QVariant(QStringLiteral("1,5"));
        QTest::newRow("length as empty text") << "al_uncl" << QVariant(QString());
        QTest::newRow("length 0") << "al_uncl" << QVariant(0.0);
        QTest::newRow("length negative") << "al_uncl" << QVariant(-600.0);
        QTest::newRow("length past the kind") << "al_uncl" << QVariant(100000.0);
    }
    void bulkCellsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        // The same cell is refused twice over: when it is checked alone, and when the statements
        // are built from a list that nobody checked first. A caller that leaves out CheckBulkCell
        // still gets no statement.
        QCOMPARE(errorOf([&] { CheckBulkCell(column, value); }), err::InvalidValue);
        ChangeList edits;
        edits.record(QStringLiteral("00001"), column, value);
        QCOMPARE(errorOf([&] { BulkProfileStatements(edits); }), err::InvalidValue);
    }

    // A code with no label of its own comes back as it is, as Z and 7 do here, so an unexpected
    // stored value stays visible instead of turning into an empty text.
    void labelsOfStoredCodes()
    {
        QCOMPARE(PosLabel("1"), QStringLiteral("1-ใช่"));
        QCOMPARE(BothLabel("1"), QStringLiteral("1-ใช้แนวตั้ง+แนวนอน"));
        QCOMPARE(IncVatLabel("N"), QStringLiteral("N-สินค้าปลอดภาษี"));
        QCOMPARE(IncVatLabel("Z"), QStringLiteral("Z"));
        QCOMPARE(SystemLabel("1"), QStringLiteral("ระบบ System"));
        QCOMPARE(SystemLabel("7"), QStringLiteral("7"));
    }

    void groupNamesReachEveryCompanyInNameOrder()
    {
        ChangeList edits;
        edits.record(QStringLiteral("3"), QStringLiteral("ag_desc"), QStringLiteral("บานเลื่อน 'ใหม่'"));
        edits.record(QStringLiteral("4"), QStringLiteral("ag_system"), QStringLiteral("1"));
        ScriptedPrompt prompt;
        QStringList order;
        ReplayOptions options;
        options.progressWord = QStringLiteral("x(");
        options.progress = [&](int v, int, const QString &label) {
            // A progress call with value 0 is left out, so the list holds one label for each
            // company worked.
            if (v > 0)
                order << label;
        };
        options.withRetry = false;
        QCOMPARE(RunOnTargetDatabases(maintainer(), QStringLiteral("Maint"), StatementWork(GroupNameStatements(edits)), options),
                 ReplayResult::Completed);
        // The percentage is cut and not rounded: 2 of 3 is 66.67 and shows as 66. The progressWord
        // stands in front of each company's number.
        QCOMPARE(order, QStringList({"x(1)......33 %", "x(2)......66 %", "x(3)......100 %"}));
        for (const QString &c : {c1, c2, c3}) {
            QCOMPARE(Db::scalar(c, "select ag_desc from alugroup where ag_no=3").toString(), QStringLiteral("บานเลื่อน 'ใหม่'"));
            QCOMPARE(Db::scalar(c, "select ag_system from alugroup where ag_no=4").toString(), QStringLiteral("1"));
        }
        // Group 4 gets its old system back in all three companies because the later slots use the
        // same databases. The new name of group 3 stays.
        for (const QString &c : {c1, c2, c3})
            Db::execute(c, "update alugroup set ag_system='0' where ag_no=4");
    }

    // The last argument chooses the set of weight columns: 0 gives the three general ones, 1 the
    // single system one.
    void weightColumnsFollowTheGroupsSystem()
    {
        QStringList general, system;
        for (const WeightColumn &w : WeightColumns(c1, QStringLiteral("01"), QStringLiteral("0")))
            general << w.column;
        for (const WeightColumn &w : WeightColumns(c1, QStringLiteral("01"), QStringLiteral("1")))
            system << w.column;
        QCOMPARE(general, QStringList({"wxx03", "wxx05", "wxx08"}));
        QCOMPARE(system, QStringList({"wxx18"}));
        const auto rows = SearchWeights(c1, 3, WeightColumns(c1, QStringLiteral("01"), QStringLiteral("0")));
        QCOMPARE(int(rows.size()), 7);
        // The weights stand in the order of the columns asked for: 0.55 is wxx03, 0.66 is wxx05
        // and 0.825 is wxx08. The price run below relies on the same positions.
        QCOMPARE(rows.front().weights, std::vector<double>({0.55, 0.66, 0.825}));
    }

    void weightSaveOverThreeCompaniesWithAFailingOne()
    {
        ChangeList edits;
        edits.record(QStringLiteral("00002"), QStringLiteral("wxx05"), 0.9);
        edits.record(QStringLiteral("00003"), QStringLiteral("wxx08"), 1.25);
        // The second company lacks the weight column: its statement fails, Retry fails again,
        // Cancel leaves the first company written, the second and third untouched.
        Db::execute(c2, QStringLiteral("alter table aluinfo drop column wxx08"));
        ReplayOptions options;
        // Puts the number of the failing target at the end of the prompt's title, which the check
        // for a title ending in 2 needs.
        options.title = ReplayOptions::Title::NumberLast;
        {
            ScriptedPrompt prompt;
            // True answers Retry and false answers Cancel. With the closing message that makes
            // three prompts: the failure, the failure again after Retry, and where the save
            // stands.
            prompt.answers << true << false;
            QCOMPARE(RunOnTargetDatabases(maintainer(), QStringLiteral("Maint"), StatementWork(WeightStatements(edits)), options),
                     ReplayResult::Cancelled);
            QCOMPARE(prompt.shown.size(), 3);
            QVERIFY(prompt.shown[0].title.endsWith(QStringLiteral(" 2")));
            // Then where the save stands: in the first company only.
            QCOMPARE(prompt.shown[2].text, test::StandsText(err::StandsPartWay, {c1}, {c2, c3}));
        }
        QCOMPARE(num(c1, "select wxx05 from aluinfo where al_field='00002'"), 0.9);
        // The wxx05 edit does not touch the dropped column, so the old 0.84 shows that a company
        // takes all the edits or none.
        QCOMPARE(num(c2, "select wxx05 from aluinfo where al_field='00002'"), 0.84);  // rolled back whole
        QCOMPARE(num(c3, "select wxx05 from aluinfo where al_field='00002'"), 0.84);
        // Mended, the save again reaches all three.
        Db::execute(c2, QStringLiteral("alter table aluinfo add column wxx08 decimal(5,3) null default 0"));
        ScriptedPrompt prompt;
        QCOMPARE(RunOnTargetDatabases(maintainer(), QStringLiteral("Maint"), StatementWork(WeightStatements(edits)), options),
                 ReplayResult::Completed);
        // In the second company wxx08 was added again with default 0, so 1.25 there can only come
        // from this save. The first company gets the same fixed values a second time, which
        // changes nothing.
        for (const QString &c : {c1, c2, c3}) {
            QCOMPARE(num(c, "select wxx05 from aluinfo where al_field='00002'"), 0.9);
            QCOMPARE(num(c, "select wxx08 from aluinfo where al_field='00003'"), 1.25);
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        ChangeList tooHeavy;
        // A decimal(5,3), as wxx08 is declared above, holds at most 99.999, so 100 must be refused
        // before any statement is made.
        tooHeavy.record(QStringLiteral("00002"), QStringLiteral("wxx05"), 100.0);
        QCOMPARE(errorOf([&] { WeightStatements(tooHeavy); }), err::InvalidValue);
    }

    // The amount is price per kilogram times kilograms per metre times the length in metres, and
    // the length is given in centimetres: 150 x 0.85 x 600 / 100 = 765.
    void barAmountRoundsHalvesToEven_data()
    {
        QTest::addColumn<double>("perKg");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("lengthCm");
        QTest::addColumn<double>("expected");
        QTest::newRow("150 x 0.85 x 6 m") << 150.0 << 0.85 << 600.0 << 765.0;
        QTest::newRow("120 x 0.85 x 6 m") << 120.0 << 0.85 << 600.0 << 612.0;
        QTest::newRow("145 x 1.2 x 6.5 m") << 145.0 << 1.2 << 650.0 << 1131.0;
        // The rows with a half go in pairs, one falling to the even number below and one rising to
        // the even number above. Rounding halves up would pass 1131.5 to 1132 but turn 1130.5 into
        // 1131, so both rows of a pair are needed.
        QTest::newRow("1130.5 to 1130") << 1130.5 << 1.0 << 100.0 << 1130.0;
        QTest::newRow("1131.5 to 1132") << 1131.5 << 1.0 << 100.0 << 1132.0;
        QTest::newRow("12.5 to 12") << 125.0 << 0.1 << 100.0 << 12.0;
        QTest::newRow("13.5 to 14") << 135.0 << 0.1 << 100.0 << 14.0;
    }
    void barAmountRoundsHalvesToEven()
    {
        QFETCH(double, perKg);
        QFETCH(double, weight);
        QFETCH(double, lengthCm);
        QFETCH(double, expected);
        QCOMPARE(BarAmount(perKg, weight, lengthCm), expected);
    }

    void priceRunWritesBarPricesAndCostsOfTheColour()
    {
        // Natural anodised: hollow 160 / 124 per kilogram, solid 150 / 118. SL-101 (hollow) 0.66 kg/m
        // at 1.2 mm, 6 m: 160 x 0.66 x 6 = 633.6 -> 634, 124 x 0.66 x 6 = 491.04 -> 491. SL-301
        // (solid) 0.144 kg/m: 150 x 0.144 x 6 = 129.6 -> 130, 118 x 0.144 x 6 = 101.952 -> 102.
        const auto columns = WeightColumns(c3, QStringLiteral("01"), QStringLiteral("0"));
        // The run prices the rows it is handed, not the weights stored in the table, so the
        // changes made to them below take effect without being saved.
        auto rows = SearchWeights(c3, 3, columns);
        rows[1].weights = {0, -1, 0};   // SL-102: no weight, nothing priced
        rows[2].type = QStringLiteral("X");  // neither solid nor hollow: passed over
        // Read before the run, because SL-102 must keep whatever price it had.
        const double before102 = num(c3, "select p0105 from aluinfo where al_field='00002'");
        const PriceRunResult r = PriceRunFromWeights(c3, QStringLiteral("01"), columns, rows, QStringLiteral("admin"));
        // Two rows were changed so that they price nothing, but the count is 1: a row without
        // weights is not reported as a row of a wrong type is.
        QCOMPARE(r.skippedRows, 1);
        // The column name joins colour 01 with the 05 of wxx05. Prices go to the p column of
        // aluinfo and costs to the c column of alucost.
        QCOMPARE(num(c3, "select p0105 from aluinfo where al_field='00001'"), 634.0);
        QCOMPARE(num(c3, "select c0105 from alucost where al_field='00001'"), 491.0);
        QCOMPARE(num(c3, "select p0105 from aluinfo where al_field='00007'"), 130.0);
        QCOMPARE(num(c3, "select c0105 from alucost where al_field='00007'"), 102.0);
        QCOMPARE(num(c3, "select p0105 from aluinfo where al_field='00002'"), before102);
        QCOMPARE(num(c2, "select p0105 from aluinfo where al_field='00001'"), 633.6);  // working company only
        // A bar price beyond its column stores nothing at all.
        rows[0].weights = {500, 0.7, 0.7};
        // Column 03 would come to 160 x 500 x 6 = 480000. The 0.7 for wxx05 is a good weight and
        // would give 672, so the 634 still found afterwards shows that nothing of the run was
        // stored.
        QCOMPARE(errorOf([&] { PriceRunFromWeights(c3, QStringLiteral("01"), columns, rows, QStringLiteral("admin")); }), err::InvalidValue);
        QCOMPARE(num(c3, "select p0105 from aluinfo where al_field='00001'"), 634.0);
        // The rows still hold the weight of 500, and yet the error is 3021 and not InvalidValue:
        // the colour is refused before any bar price is worked out.
        QCOMPARE(errorOf([&] { PriceRunFromWeights(c3, QStringLiteral("09"), columns, rows, QStringLiteral("admin")); }), 3021);
    }

    void colourNamesAndPricesPerKilogram()
    {
        // As the colour window keeps them: the versions the list read, a press each for names and prices.
        ReadVersions read;
        QHash<QString, qint64> listed;
        for (const ColourRow &c : ReadColours(c1))
            listed.insert(c.id, c.version);
        read.note(listed);
        // Renaming and pricing are separate saves, so each has a press of its own, while both work
        // from the same versions in read.
        ClaimedPress names, prices;
        const QString clerk = QStringLiteral("admin");
        QCOMPARE(errorOf([&] { RenameColour(c1, QStringLiteral("02"), QString(), read, clerk, names); }), 9);
        // Uses the press that the refused empty name was given just before: a refusal leaves it
        // fit for the next try.
        RenameColour(c1, QStringLiteral("02"), QStringLiteral("ขาว 'มุก'"), read, clerk, names);
        QCOMPARE(ReadColours(c1)[1].desc, QStringLiteral("ขาว 'มุก'"));
        ChangeList edits;
        edits.record(QStringLiteral("02"), QStringLiteral("ac_solid"), 171.5);
        edits.record(QStringLiteral("03"), QStringLiteral("ac_holwin"), QStringLiteral("x"));
        QCOMPARE(errorOf([&] { SaveKilogramPrices(c1, edits, read, clerk, prices); }), err::InvalidValue);
        // The good price for colour 02 was in the same list as the bad cell for 03. It still reads
        // 165, so one refused cell holds back the whole list.
        QCOMPARE(ReadColours(c1)[1].solidPrice, 165.0);
        // Recording the same row and column again replaces the text x; were it kept beside the new
        // value, the next save would be refused too.
        edits.record(QStringLiteral("03"), QStringLiteral("ac_holwin"), 141.0);
        // Colour 02 was renamed since the list was read, and its price is saved with the same read
        // object without listing again. The clerk's own rename must not count as another desk's
        // change.
        SaveKilogramPrices(c1, edits, read, clerk, prices);
        QCOMPARE(ReadColours(c1)[1].solidPrice, 171.5);
        QCOMPARE(ReadColours(c1)[2].hollowCost, 141.0);
        QVERIFY(edits.isEmpty());  // the edits saved leave the window's list
    }

    void glassTagAndEntryChecks()
    {
        // A tag starts with a dot, and a single digit is filled with X to two places: 5 gives .5X
        // and 12 gives .12.
        QCOMPARE(GlassTagOfEntry(QStringLiteral("5 มม.")) + GlassTagOfEntry(QStringLiteral("12 มม.")), QStringLiteral(".5X.12"));
        QCOMPARE(GlassTagOfEntry(QString()), QString());
        // Two codes are told apart here: 104 for an empty second field or a length that reads but
        // is too small, 100 for a length that cannot be read or a code of 16 characters. errorOf
        // gives 0 when nothing is thrown, so an empty code is accepted.
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "", "1"); }), 104);
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "x", "0.5"); }), 104);
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "x", "."); }), 100);      // no length: the reader names it
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "x", "1.2.3"); }), 100);
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "x", "1,5"); }), 100);
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "x", "600.5", 10); }), 0);  // millimetres keep one decimal
        QCOMPARE(errorOf([] { CheckNewProfileEntry("A", "x", "600.55", 10); }), 100);
        // The last argument divides the typed length, and the result is in centimetres: 6005 / 10
        // = 600.5.
        QCOMPARE(CheckNewProfileEntry("A", "x", "6005", 10), 600.5);
        QCOMPARE(errorOf([] { CheckNewProfileEntry("ABCDEFGHIJKLMNOP", "x", "1"); }), 100);
        QCOMPARE(errorOf([] { CheckNewProfileEntry("", "x", "1.5"); }), 0);
    }

    void newProfilesGetOneKeyAndNumberInEveryCompany()
    {
        // The third company's numbers and the second company's keys reach further: both are drawn
        // over all of them.
        for (const char *t : {"aluinfo", "alustockm", "alucost"})
            Db::execute(c3, QStringLiteral("update %1 set al_no=40 where al_field='00011'").arg(QLatin1String(t)));
        ProfileRow far;
        far.field = QStringLiteral("00090");
        far.group = 3;
        // Lower than the 40 set in the third company, so the next number must be 41, while the key
        // 00090 here is the highest and makes the next key 00091. No single company holds both
        // maxima.
        far.no = 30;
        test::InsertProfile(c2, far);
        // The second company cannot take the rows (its cost table is away): Cancel.
        Db::execute(c2, QStringLiteral("rename table alucost to alucost_away"));

        ProfileRow a;
        a.field = QStringLiteral("00016");  // as the window gave it; the save draws the key again
        a.code = QStringLiteral("N-1");
        a.desc = QStringLiteral("ใหม่ 1");
        a.group = 3;
        a.length = 600;
        a.image = QByteArray("pic-a");
        // The copy takes over group, length and picture; only key, code and the large picture are
        // set apart below.
        ProfileRow b = a;
        b.field = QStringLiteral("00017");
        b.code = QStringLiteral("N-2");
        b.bgImage = QByteArray("big-b");
        std::vector<ProfileRow> rows = {a, b};
        QMap<QString, ProfilePictures> stored;
        // Pictures for a profile that already exists, saved together with the new rows: the small
        // one first, then the large one, which is empty here.
        stored.insert(QStringLiteral("00001"), {QByteArray("pic-1"), QByteArray()});
        ReplayOptions options;
        options.title = ReplayOptions::Title::NumberLast;
        GroupPress press;  // the window's, kept while its rows are not all saved: its key is the first number
        {
            ScriptedPrompt prompt;
            prompt.answers << true << false;  // Retry fails again, then Cancel
            // The drawn keys are written back into rows, and the press keeps the first number.
            // Both must outlive a cancelled save, or the next one would draw new keys and store
            // the first company's profiles twice.
            QCOMPARE(SaveProfiles({c1, c2, c3}, rows, stored, options, press), ReplayResult::Cancelled);
            QCOMPARE(prompt.shown.size(), 3);
            QCOMPARE(prompt.shown[2].text, test::StandsText(err::StandsPartWay, {c1}, {c2, c3}));
        }
        QCOMPARE(press.key(), QStringLiteral("41"));
        // The window's 00016 and 00017 are replaced by the two keys after 00090, and the numbers
        // run along with them: 41 for the first row and 42 for the second.
        QCOMPARE(rows[0].field, QStringLiteral("00091"));
        QCOMPARE(rows[1].field, QStringLiteral("00092"));
        QCOMPARE(num(c1, "select al_no from aluinfo where al_field='00092'"), 42.0);
        QCOMPARE(Db::scalar(c1, "select al_image from aluinfo where al_field='00001'").toByteArray(), QByteArray("pic-1"));
        // Only the cost table was away, so aluinfo itself could have taken the row; a count of 0
        // shows the company was rolled back as one.
        QCOMPARE(num(c2, "select count(*) from aluinfo where al_field='00091'"), 0.0);  // undone whole
        QCOMPARE(num(c3, "select count(*) from aluinfo where al_field='00092'"), 0.0);
        // Mended; saved again under the same keys and numbers, the first company is passed over.
        Db::execute(c2, QStringLiteral("rename table alucost_away to alucost"));
        ScriptedPrompt prompt;
        QCOMPARE(SaveProfiles({c1, c2, c3}, rows, stored, options, press), ReplayResult::Completed);
        for (const QString &c : {c1, c2, c3}) {
            // Exactly two in each company: the first one had them from the cancelled save and must
            // not get them again.
            QCOMPARE(num(c, "select count(*) from aluinfo where al_field in ('00091','00092')"), 2.0);
            QCOMPARE(num(c, "select al_no from alucost where al_field='00092'"), 42.0);
            QCOMPARE(Db::scalar(c, "select al_image from aluinfo where al_field='00091'").toByteArray(), QByteArray("pic-a"));
            QCOMPARE(Db::scalar(c, "select al_bgimg from aluinfo where al_field='00092'").toByteArray(), QByteArray("big-b"));
            QCOMPARE(Db::scalar(c, "select al_image from aluinfo where al_field='00001'").toByteArray(), QByteArray("pic-1"));
        }
    }
};

// Starts a QCoreApplication with no GUI, so the slots can use only what works without windows;
// prompts are answered by ScriptedPrompt.
QTEST_GUILESS_MAIN(TestAluEditors)
#include "tst_alu_editors.moc"
