// Line work against a small catalogue on the test server: aluminium prices, colours and
// thicknesses, curved pieces and weights, bar categories of the material run, the stock-bar
// bands, part rules, glass panes and sheets, glass processing, and what a run does with an item
// that fails.
#include <QtTest>
#include "EngineFixture.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "engine/GlassShape.h"
#include "engine/GlassSheet.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;
using namespace qv::engine::test;

namespace {

// Rows the tests count on, so a changed number here changes expected values below. The second
// UPDATE must follow the first: the general one sets dis01=0 for the whole table, then al_no 1
// gets its 10 % discount and al_no 2 its own prices. Group UG has three members with al_uncl 280,
// 360 and 640, group U2 stops after two, and profiles 8 and 9 differ in al_both. The price columns
// such as p0110 must already exist when this text runs; initTestCase adds them first.
const char *kCatalogue = R"SQL(
INSERT INTO alucolor (ac_no, ac_id, ac_desc) VALUES (1,'01','ขาว'),(2,'03','ชา'),(3,'07','ดำ');
INSERT INTO aluinfo (al_no, al_field, al_group, al_both, al_uncl, al_usegroup, al_usegls) VALUES
 (1,'F0001',1,'1',600,'','00'),
 (2,'F0002',5,'1',600,'ไม่ระบุ','00'),
 (3,'U0280',1,'1',280,'UG','00'),
 (4,'U0360',1,'1',360,'UG','00'),
 (5,'U0640',1,'1',640,'UG','00'),
 (6,'G0005',1,'1',600,'GG','.05'),
 (7,'G0006',1,'1',600,'GG','.06.08'),
 (8,'B0640',1,'1',640,'',''),
 (9,'B0641',1,'0',640,'',''),
 (10,'U2280',1,'1',280,'U2','00'),
 (11,'U2360',1,'1',360,'U2','00');
UPDATE aluinfo SET dis01=0, p0110=600, p0112=1200, wxx10=0.5, wxx12=0.6, dis03=0, p0310=900, dis07=0, p0710=700;
UPDATE aluinfo SET dis01=10 WHERE al_no=1;
UPDATE aluinfo SET p0110=300, p0310=999 WHERE al_no=2;
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_partno, pt_use, pt_setgroup, pt_untag, pt_uncl, pt_unsb, pt00, pt01) VALUES
 (1,'P001',1,0,0,'','0','','0',1,'ตัว',2,3),
 (2,'P002',1,1,0,'','0','','1',1,'เมตร',50,60),
 (3,'SG01',2,0,7,'0','0','1','0',1,'',0,0),
 (4,'S005',1,0,7,'','05','','1',1,'',10,12),
 (5,'SG02',2,0,8,'1','0','2','0',1,'',0,0),
 (6,'H040',1,0,8,'','0-40','','0',1,'',100,110),
 (7,'H080',1,0,8,'','40-80','','0',1,'',150,160),
 (8,'HG44',44,0,0,'','0','','0',1,'',5,5),
 (9,'HX01',1,0,0,'','0','','0',1,'',70,80);
INSERT INTO glsprice (gp_no, gp_id, gp_msktype, gp_gt_code, gp_desc, gp_price, gp_curve, gp_discount, gp_weight) VALUES
 (1,'01','01','05','ใส 5 มม.',40,100,10,0.3),
 (2,'02','01','06','ชาดำ 6 มม.',60,120,0,0.4);
INSERT INTO glsprocess (gc_no, gc_code, gc_desc, gc_bypr) VALUES (1,'01','เจียร',1),(2,'02','เจาะรู',0),(3,'03','ขัดมัน',2);
)SQL";

// One job with what a run needs and what it leaves behind. Tests read results from `materials`,
// whose lists are indexed by catalogue number (ProfileLength[8] belongs to al_no 8), and from
// `e->s`, which holds the state of the last item calculated. Once engine() has been called, its
// callback holds `this`, so a Run must not be moved afterwards.
struct Run {
    JobItems items;
    std::unique_ptr<CatalogueCache> catalogue;
    JobMaterialLists materials;
    RunSettings cfg;
    // Declared after the objects it is built from, so that it is destroyed before them. Null until
    // engine() is first called, which is why tests use `r.e->` only after a run.
    std::unique_ptr<Engine> e;
    // Row numbers, counted from 1, in the order in which the engine reported them as priced.
    // Failed rows do not appear, so {1, 4} means that rows 2 and 3 gave no price.
    QList<int> priced;

    // A multiplier of 1 sets up a run in centimetres and 10 a run in millimetres; the unit label
    // and area factor follow from it. Callers that pass 10 pass 1 for the second multiplier. The
    // cache is only created here: decodeOnly relies on no statement having been sent until
    // something needs the catalogue.
    Run(const QString &db, int lengthMultiplier = 1, int lengthMultiplierX = 10)
    {
        cfg.DataDbName = db;
        cfg.LengthMultiplier = lengthMultiplier;
        cfg.LengthMultiplierX = lengthMultiplierX;
        cfg.AreaUnitFactor = lengthMultiplier == 10 ? 1000 : 100;
        cfg.LengthUnitLabel = lengthMultiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
        catalogue = std::make_unique<CatalogueCache>(db);
    }
    // Built on first use, so a test can still change `cfg` after constructing the Run, as
    // curvedPieceAndWeight does with the area factor. Make such changes before the first run() or
    // engine() call. Later calls return the same engine, which lets booked3 do a price run and
    // then a material run on one object.
    Engine &engine()
    {
        if (!e) {
            e = std::make_unique<Engine>(cfg, items.items, *catalogue, materials);
            e->Price2Show = [this](Engine &, WorkState &, int row) { priced << row; };
        }
        return *e;
    }
    // The run by its letter: "P" price, "A" material requirement, "C" cutting list, "D" detail.
    Engine::RunResult run(const char *mode = "P")
    {
        // Only the first letter counts, and a letter other than A, C or D falls through to a price
        // run.
        const char m = mode[0];
        return engine().runItems(m == 'A' ? RunMode::Materials : m == 'C' ? RunMode::Cutting
                                 : m == 'D' ? RunMode::Detail : RunMode::Price);
    }
};

}  // namespace

// The slots share one database, created once in initTestCase, and store their designs in it under
// new ids. A slot that changes the catalogue tables must put them back, since the slots after it
// compare against the same rows; laterReadFollowsTheColumns and recordByNumberMatchesTheQuery do
// so.
class TstLines : public QObject {
    Q_OBJECT
    std::unique_ptr<qv::test::TestDb> db_;
    // Goes up with each stored design, data rows included, and is not reset, so ids do not
    // collide: the first is u01A0101. failedItemDoesNotStopTheRun uses the endings 98 and 99 for a
    // broken and an absent design, so the count has to stay below 98.
    int designNo_ = 0;
    // Stores the lines as a new design and returns its id for use in an item code. `options` lists
    // the option codes the design offers, for example "0,3". The tempered glass test passes its
    // own prefix, which still takes its number from the shared counter.
    QString design(const std::vector<PieceRecord> &lines, const QString &options = QStringLiteral("0"),
                   const QString &prefix = QStringLiteral("u01A01"))
    {
        ++designNo_;
        const QString id = prefix + QStringLiteral("%1").arg(designNo_, 2, 10, QLatin1Char('0'));
        storeDesign(db_->company(), designNo_, id, lines, options);
        return id;
    }
    QString db() const { return db_->company(); }

private slots:
    void initTestCase();
    void cleanupTestCase() { db_.reset(); }
    void aluminiumPrice_data();
    void aluminiumPrice();
    void thicknessCarriesToTheNextFrameLine();
    void sashThicknessAfterTheNames();
    void curvedPieceAndWeight();
    void glassThicknessMember();
    void barCategories_data();
    void barCategories();
    void noAluminiumTotalsForThePartnerGroup();
    void stockBarBands_data();
    void stockBarBands();
    void stockBarOnlyFirstLineOfAProfile();
    void stockBarGroupTooSmall();
    void partRules_data();
    void partRules();
    void glassPane();
    void glassSheets_data();
    void glassSheets();
    void shapeTable_data();
    void shapeTable();
    void glassProcessingItem();
    void failedItemDoesNotStopTheRun();
    void outOfRangeReferences_data();
    void outOfRangeReferences();
    void colourDoesNotLeakToTheNextItem();
    void temperedGlassItem();
    void catalogueReadOncePerRun();
    void laterReadFollowsTheColumns();
    void lookupsMatchTheQueries();
    void recordByNumberMatchesTheQuery();
    void decodeOnly();
};

void TstLines::initTestCase()
{
    db_ = std::make_unique<qv::test::TestDb>();
    // Price columns exist for colours 01, 03 and 07 only, and thickness 12 for colour 01 only. The
    // row "colour without price columns" in outOfRangeReferences depends on 05 being left out.
    // These calls come before the catalogue text, because its UPDATEs write to the new columns.
    addWideColumns(db(), QStringLiteral("01"), {QStringLiteral("10"), QStringLiteral("12")});
    addWideColumns(db(), QStringLiteral("03"), {QStringLiteral("10")});
    addWideColumns(db(), QStringLiteral("07"), {QStringLiteral("10")});
    for (const char *code : {"01", "02", "03"}) {
        // The name and type come from the catalogue's own naming function, so the columns are the
        // ones the program itself would use for processes 01 to 03.
        const auto c = qv::catalogue::names::processColumnDef(QString::fromLatin1(code));
        Db::execute(db(), QStringLiteral("alter table glsthick add column %1 %2").arg(c.name, c.type));
    }
    db_->runSql(db(), QString::fromUtf8(kCatalogue));
    // Process prices at glass thickness 05: 20 for process 01 and 15 for process 02. gt_03 is left
    // without a price on purpose, as glassPane and glassProcessingItem expect 0 for it. The
    // statement changes an existing row, so glsthick must already hold code 05.
    Db::execute(db(), QStringLiteral("update glsthick set gt_01=20, gt_02=15 where gt_code='05'"));
}

void TstLines::aluminiumPrice_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("colour2");
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<QString>("colourName");
    QTest::addColumn<QString>("profileColour2");
    // Bar price 600, discount 10, bar 600, millimetres: 0.09 per millimetre.
    QTest::newRow("bar price per length") << "1" << "F" << "01" << "AN" << 0.09 << "ขาว" << "";
    // Profile 2 is in al_group 5. The item asks for colour 03, priced 999, yet the price is taken
    // from colour 01: 300 / 6000 mm = 0.05. Had colour 03 been used, the result would be 0.1665.
    QTest::newRow("group 5 always colour 01") << "2" << "F" << "03" << "AN" << 0.05 << "ขาว" << "";
    // The bar is priced and named in the second colour, 07: 700 / 6000 = 0.11666..., kept as
    // 0.1167 because stored values have four decimals.
    QTest::newRow("two-tone in the second colour") << "1" << "N" << "03" << "07" << 0.1167 << "ดำ" << "07";
    // With both colours equal the piece is treated as plain: 900 / 6000 = 0.15, and no second
    // colour is recorded for the profile.
    QTest::newRow("two-tone of one colour") << "1" << "N" << "03" << "03" << 0.15 << "ชา" << "";
}

void TstLines::aluminiumPrice()
{
    QFETCH(QString, profile);
    QFETCH(QString, kind);
    QFETCH(QString, colour);
    QFETCH(QString, colour2);
    PieceRecord l = line({{PieceField::KindTag, "A"}, {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"},
                          {PieceField::Logic1Value, "1"}});
    l[PieceField::MaterialNo] = profile;
    l[PieceField::Kind] = kind;
    const QString id = design({l});
    Run r(db(), 10, 1);
    r.items.add(designCode(id, colour, "10", "10", "GN", "GN", "0", colour2), 1000, 1000, 1);
    QCOMPARE(r.run().calculated, 1);
    const WorkState &s = r.e->s;
    QTEST(s.LineUnitPrice[1].toDouble(), "unitPrice");
    QCOMPARE(s.LineLength[1].toDouble(), 1000.0);
    // The amount comes from the unit price after it has been rounded to four decimals, so the
    // two-tone row gives 0.1167 x 1000 = 116.7 and not 116.6667. Multiplying before rounding would
    // fail here.
    QCOMPARE(s.LineAmount[1], store(s.LineUnitPrice[1].toDouble() * 1000));
    QCOMPARE(s.LineClass[1], QStringLiteral("A"));
    QTEST(r.materials.ProfileColourName[size_t(profile.toInt())], "colourName");
    QTEST(r.materials.ProfileColour2[size_t(profile.toInt())], "profileColour2");
    QCOMPARE(r.priced, QList<int>{1});
}

// Two frame lines, of which only the first names a thickness. Its code 12 prices that line, and
// the second line, having none, is priced at the item's own 10. The thickness of one line
// therefore must not stay in force for the next.
void TstLines::thicknessCarriesToTheNextFrameLine()
{
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::ThickCode, "12"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}}),
                               line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "8"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}})});
    Run r(db());
    r.items.add(designCode(id), 100, 100, 1);
    QCOMPARE(r.run().calculated, 1);
    QCOMPARE(r.e->s.LineUnitPrice[1].toDouble(), 1.8);  // 1200 less 10 % over 600 cm, thickness 12
    QCOMPARE(r.materials.ProfileThickId[1], QStringLiteral("12"));
    QCOMPARE(r.e->s.LineUnitPrice[2].toDouble(), 0.9375);  // 600 over 640, the item's thickness 10
    QCOMPARE(r.materials.ProfileThickId[8], QStringLiteral("10"));
    QCOMPARE(r.materials.ProfileThickName[8], QStringLiteral("1.7"));
}

// For a line of kind W the thickness name and LineSpec stay at the item's 10, while the price and
// the recorded thickness id use the line's 12. The mixed result is what this test holds fixed, so
// moving the point at which the line's own code takes effect would show up here.
void TstLines::sashThicknessAfterTheNames()
{
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "W"}, {PieceField::ThickCode, "12"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}})});
    Run r(db());
    r.items.add(designCode(id, "01", "10", "10"), 100, 100, 1);
    QCOMPARE(r.run("P").calculated, 1);
    QCOMPARE(r.materials.ProfileThickName[1], QStringLiteral("1.7"));  // named at the item's 10
    QCOMPARE(r.e->s.LineSpec, QStringLiteral("0110"));
    QCOMPARE(r.e->s.LineUnitPrice[1].toDouble(), 1.8);               // priced at 12
    QCOMPARE(r.materials.ProfileThickId[1], QStringLiteral("12"));
    QCOMPARE(r.materials.ProfileKind[1], QStringLiteral("W"));
}

void TstLines::curvedPieceAndWeight()
{
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::XY, "C"},
                                     {PieceField::LengthRef, "02B"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}}),
                               line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::LengthRef, "00G"},
                                     {PieceField::Logic1, "+"}, {PieceField::Logic1Value, "1500"}, {PieceField::WeightCount, "2"}})});
    DesignItemCode code = DesignItemCode::unpack(designCode(id));
    code.panels[1] = {1000, 500, 0, 0};
    // The constructor sets an area factor of 100 for centimetres; the next line raises it to 1000
    // before the engine exists, so that the weight below is worked out per 1000 units of length.
    Run r(db(), 1, 1);
    r.cfg.AreaUnitFactor = 1000;
    r.items.add(code.pack(), 100, 100, 1);
    QCOMPARE(r.run().calculated, 1);
    // The curved piece spans panel 1, 1000 by 500, and the expected length equals 3.14159 x (1000
    // + 500) / 2. A more exact value of pi would give 2356.1945 and fail.
    QCOMPARE(r.e->s.LineLength[1].toDouble(), 2356.1925);
    QCOMPARE(r.e->s.LineLength[2].toDouble(), 1500.0);
    // Only the second line carries a weight count: 1500 long x 2 pieces / 1000 x 0.5 (wxx10) =
    // 1.5. The curved line has none and adds nothing.
    QCOMPARE(r.e->s.WeighedWeight.toDouble(), 1.5);
}

// Profiles 6 and 7 share use group GG and differ in the glass thicknesses they list, .05 against
// .06.08. Glass 02/01 has thickness 06, so a line naming profile 6 ends up with profile 7.
void TstLines::glassThicknessMember()
{
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "6"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}})});
    Run r(db());
    r.items.add(designCode(id, "01", "10", "10", "02", "01"), 100, 100, 1);  // glass of thickness 06
    // The item without glass comes second on purpose. The state shows the last item, so the check
    // below also proves that the thickness 06 of the item before it is not carried over.
    r.items.add(designCode(id, "01", "10", "10", "GN", "GN"), 100, 100, 1);
    QCOMPARE(r.run().calculated, 2);
    QCOMPARE(r.e->s.LineMaterialNo[1], QStringLiteral("6"));  // no glass: the named profile stays
    Run r2(db());
    r2.items.add(designCode(id, "01", "10", "10", "02", "01"), 100, 100, 1);
    QCOMPARE(r2.run().calculated, 1);
    QCOMPARE(r2.e->s.LineMaterialNo[1], QStringLiteral("7"));
}

void TstLines::barCategories_data()
{
    QTest::addColumn<QString>("profile");   // 8: bars serve both directions, 9: only its own part
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("length");    // the piece as typed (00G)
    QTest::addColumn<double>("cut");
    QTest::addColumn<double>("bars");
    // Expected values are for three pieces. For profile 8 with its 640 cm bar, lengths up to about
    // half a bar are summed as cut length (300 x 3 = 900), while longer ones count in half bars:
    // 400 takes 0.5 each and 700 takes 1.5 each. The rows 320.4 and 320.5 pin the exact switch at
    // half a bar. A piece goes into either the cut length or the bars, not both.
    QTest::newRow("both: 300 cm to cut length") << "8" << 1 << "300" << 900.0 << 0.0;
    QTest::newRow("both: 400 cm half a bar") << "8" << 1 << "400" << 0.0 << 1.5;
    QTest::newRow("both: 640 cm one bar") << "8" << 1 << "640" << 0.0 << 3.0;
    QTest::newRow("both: 700 cm one and a half") << "8" << 1 << "700" << 0.0 << 4.5;
    QTest::newRow("both: 320.4 cm to cut length") << "8" << 1 << "320.4" << 961.2 << 0.0;
    QTest::newRow("both: 320.5 cm half a bar") << "8" << 1 << "320.5" << 0.0 << 1.5;
    // Profile 9 has al_both '0' and is charged more bar for the same piece: 400 cm takes a whole
    // bar instead of a half, and 640 cm takes one and a half instead of one.
    QTest::newRow("own: 300 cm to cut length") << "9" << 1 << "300" << 900.0 << 0.0;
    QTest::newRow("own: 400 cm one bar") << "9" << 1 << "400" << 0.0 << 3.0;
    QTest::newRow("own: 640 cm one and a half") << "9" << 1 << "640" << 0.0 << 4.5;
    // The typed 300 gives the same 900 in a millimetre run, so the totals of the material lists
    // stay in centimetres whatever unit the run uses.
    QTest::newRow("millimetres: 3000 mm is 300 cm") << "8" << 10 << "300" << 900.0 << 0.0;
}

void TstLines::barCategories()
{
    QFETCH(QString, profile);
    QFETCH(int, multiplier);
    QFETCH(QString, length);
    PieceRecord l = line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::XY, "X"},
                          {PieceField::LengthRef, "00G"}, {PieceField::Logic1, "+"}, {PieceField::Logic3Value, "3"}});
    l[PieceField::MaterialNo] = profile;
    l[PieceField::Logic1Value] = length;
    // The same line again but curved. The expected totals cover only the straight line, so a
    // curved piece must not be booked into these two lists; if it were, the first row would give
    // 1800 instead of 900.
    PieceRecord curved = l;
    curved[PieceField::XY] = QStringLiteral("C");
    const QString id = design({l, curved});
    Run r(db(), multiplier, multiplier == 10 ? 1 : 10);
    r.items.add(designCode(id), 100, 100, 1);
    r.items.add(QStringLiteral("ext01500"), 0, 0, 1);  // an extra charge adds nothing
    // Two items were added but one is counted, since the extra charge is not a calculated item.
    // The price callback belongs to the price run, so `priced` stays empty in a material run.
    QCOMPARE(r.run("A").calculated, 1);
    QVERIFY(r.priced.isEmpty());
    const size_t m = size_t(profile.toInt());
    QTEST(r.materials.ProfileLength[m].toDouble(), "cut");
    QTEST(r.materials.ProfileBars[m].toDouble(), "bars");
}

void TstLines::noAluminiumTotalsForThePartnerGroup()
{
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "8"},
                                     {PieceField::XY, "X"}, {PieceField::LengthRef, "00G"}, {PieceField::Logic1, "+"},
                                     {PieceField::Logic1Value, "300"}}),
                               line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}, {PieceField::LengthRef, "0"},
                                     {PieceField::Logic3Value, "4"}})});
    for (const QString &group : {QStringLiteral("Dorvask"), QStringLiteral("Other")}) {
        Run r(db());
        r.cfg.OemGroup = group;
        r.items.add(designCode(id), 100, 100, 2);
        QCOMPARE(r.run("A").calculated, 1);
        // For the group named in the setting the profile list stays empty. Otherwise the piece is
        // booked for both items: 300 x 2 = 600. The part line books 4 x 2 = 8 in either case, so
        // the exception touches aluminium totals alone.
        QCOMPARE(r.materials.ProfileLength[8].toDouble(), group == QLatin1String("Dorvask") ? 0.0 : 600.0);
        QCOMPARE(r.materials.PartQty[1].toDouble(), 8.0);  // parts are still booked
    }
    // The partner code is a setting.
    Settings st;
    st.setValue(QString::fromLatin1(NoAluminiumTotalsGroupKey), QStringLiteral("Norvik"));
    LoginValues login;
    QCOMPARE(RunSettings::from(login, st).NoAluminiumTotalsGroup, QStringLiteral("Norvik"));
    // A new Settings object falls back to the default although `st` was given another value above,
    // so the value set there does not reach other objects.
    QCOMPARE(RunSettings::from(login, Settings()).NoAluminiumTotalsGroup, QStringLiteral("Dorvask"));
}

// P in the row names is 2 x (w + h): 100 by 40 gives 280. The band of P, and in some bands whether
// the quantity is odd or even, picks the member of the use group that replaces the profile. Some
// rows are easy to follow: P 280 books 280 x 3 = 840, P 320 with an odd quantity books 360 x 3 =
// 1080, and P 600 books 640 x 2 = 1280.
void TstLines::stockBarBands_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("member");   // 0: the profile stays
    QTest::addColumn<double>("booked");
    QTest::newRow("P 280 first band") << 1 << 100.0 << 40.0 << 3.0 << 1 << 840.0;
    QTest::newRow("P 320 odd quantity") << 1 << 80.0 << 80.0 << 3.0 << 2 << 1080.0;
    QTest::newRow("P 320 even quantity") << 1 << 80.0 << 80.0 << 2.0 << 3 << 1440.0;
    QTest::newRow("P 400 even") << 1 << 100.0 << 100.0 << 4.0 << 1 << 1680.0;
    QTest::newRow("P 400 odd") << 1 << 100.0 << 100.0 << 3.0 << 1 << 420.0;
    // A P of 520 is halved to 260, which falls in the 280 band, and each item then needs two
    // pieces per half: 280 x 2 x 2 items = 1120.
    QTest::newRow("P 520 becomes 260") << 1 << 130.0 << 130.0 << 2.0 << 1 << 1120.0;
    QTest::newRow("P 600") << 1 << 150.0 << 150.0 << 2.0 << 3 << 1280.0;
    // Even when halved, 700 is longer than the longest member, 640. The profile named on the line
    // stays and nothing is booked.
    QTest::newRow("P 1400 becomes 700") << 1 << 350.0 << 350.0 << 2.0 << 0 << 0.0;
    QTest::newRow("P 40") << 1 << 10.0 << 10.0 << 2.0 << 1 << 0.0;
    QTest::newRow("millimetres 1000 x 400") << 10 << 1000.0 << 400.0 << 1.0 << 1 << 280.0;
}

void TstLines::stockBarBands()
{
    QFETCH(int, k);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, q);
    QFETCH(int, member);
    QFETCH(double, booked);
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "3"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}})});
    Run r(db(), k, k == 10 ? 1 : 10);
    r.items.add(designCode(id), w, h, q);
    QCOMPARE(r.run("C").calculated, 1);
    const int alNo = member ? member + 2 : 3;  // members 1..3 are al_no 3..5
    QCOMPARE(r.e->s.LineMaterialNo[1], QString::number(alNo));
    QCOMPARE(r.materials.ProfileLength[size_t(alNo)].toDouble(), booked);
    // Slot 0 is unused, so three members make a size of 4. The lengths are held as text in the
    // unit of the run: "640" in centimetres and "6400" in millimetres.
    QCOMPARE(r.e->s.UseGroupLengths.size(), size_t(4));
    QCOMPARE(r.e->s.UseGroupLengths[3], QString::number(640 * k));

    // Beside rows of the same item in a quantity of the other evenness and of its own, which a
    // price run that keeps its items calculates once for each evenness, the item books in the
    // material run what each row calculated alone books.
    const auto booked3 = [&](bool keep) {
        Run t(db(), k, k == 10 ? 1 : 10);
        // For q = 3 the quantities are 4, 3 and 5: one of the other evenness, then two of the
        // same. Evenness can decide the member, so a kept calculation may be shared between 3 and
        // 5 but not with 4.
        for (const double each : {q + 1, q, q + 2})
            t.items.add(designCode(id), w, h, each);
        t.engine().keepCalculations = keep;
        // The price run comes first so that there are calculations to keep. The material run on
        // the same engine must then book the same lengths whether it reuses them or not.
        t.run("P");
        t.run("A");
        QList<double> lengths;
        for (const Fixed &l : t.materials.ProfileLength)
            lengths << l.toDouble();
        return lengths;
    };
    QCOMPARE(booked3(true), booked3(false));
}

void TstLines::stockBarOnlyFirstLineOfAProfile()
{
    const PieceRecord l = line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "3"},
                                {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}});
    const QString id = design({l, l});
    Run r(db());
    r.items.add(designCode(id), 100, 40, 3);
    QCOMPARE(r.run("C").calculated, 1);
    QCOMPARE(r.e->s.LineMaterialNo[1], QStringLiteral("3"));
    QCOMPARE(r.e->s.LineMaterialNo[2], QStringLiteral("3"));
    // Two identical lines share one stock bar: 280 x 3 = 840. Booking both would give 1680.
    QCOMPARE(r.materials.ProfileLength[3].toDouble(), 840.0);  // booked once
}

// The first item, 150 by 150 with quantity 2, has P 600 and needs member 3, as the "P 600" band
// row shows, but group U2 ends at two. That must surface as a subscript error for this item alone,
// while the second item, in the first band, is still priced.
void TstLines::stockBarGroupTooSmall()
{
    qv::test::ScriptedPrompt prompt;
    // A use group of two members and an item whose band wants member 3.
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "10"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}})});
    Run r(db());
    r.items.add(designCode(id), 150, 150, 2);
    r.items.add(designCode(id), 100, 40, 1);
    const auto result = r.run("P");
    QCOMPARE(result.calculated, 1);
    QCOMPARE(result.failedRows, QList<int>{1});
    QCOMPARE(prompt.shown.size(), 1);
    // The message opens with the place of the failure, in Thai: item row, design id and formula
    // line. The error's own text follows, so the two ends are checked separately.
    QVERIFY(prompt.lastText().startsWith(QStringLiteral("(รายการที่ 1 รหัสแบบ ") + id + QStringLiteral(" สูตรบรรทัดที่ 1 ) ")));
    QVERIFY(prompt.lastText().endsWith(errorText(err::Subscript).message));
    QCOMPARE(r.priced, QList<int>{2});
}

void TstLines::partRules_data()
{
    QTest::addColumn<QString>("xy");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("lengthRef");
    QTest::addColumn<QString>("l3");
    QTest::addColumn<QString>("v3");
    QTest::addColumn<QString>("l4");
    QTest::addColumn<QString>("v4");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("glass");
    QTest::addColumn<QString>("handle");
    QTest::addColumn<QString>("usedMaterial");
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("amount");
    // The count is the whole spacings plus one for the far end: 100 / 30 gives 3, so 4 pieces.
    // Part 1 has pt_nocol 0 and takes pt00 = 2, hence 4 x 2 = 8.
    QTest::newRow("spaced pieces 100/30") << "R" << "1" << "00A" << "/" << "30" << "" << "0" << 100.0 << "GN" << "xxxx" << "1" << 2.0 << 4.0 << 8.0;
    // The factor applies after the end piece is added: (3 + 1) x 2 = 8, not 3 x 2 + 1 = 7.
    QTest::newRow("spaced pieces times 2") << "R" << "1" << "00A" << "/" << "30" << "*" << "2" << 100.0 << "GN" << "xxxx" << "1" << 2.0 << 8.0 << 16.0;
    // An exact division still gets its end piece: 90 / 30 = 3 gives 4, the same as for 100. Plain
    // rounding up would give 3 here.
    QTest::newRow("spaced pieces 90/30") << "R" << "1" << "00A" << "/" << "30" << "" << "0" << 90.0 << "GN" << "xxxx" << "1" << 2.0 << 4.0 << 8.0;
    // Part 2 is sold by the metre, so 250 cm becomes 2.5. Its pt_nocol is 1, so the price comes
    // from the colour column pt01 = 60, giving 150.
    QTest::newRow("metre part on item size") << "Y" << "2" << "00A" << "=" << "1" << "" << "0" << 250.0 << "GN" << "xxxx" << "2" << 60.0 << 2.5 << 150.0;
    QTest::newRow("counted part without reference") << "Y" << "1" << "0" << "=" << "6" << "" << "0" << 100.0 << "GN" << "xxxx" << "1" << 2.0 << 6.0 << 12.0;
    // The line names the group entry SG01, and the glass thickness 05 finds member S005 at 10. The
    // quantity stays 100 cm while the amount is per metre: 1 x 10 = 10. The material number keeps
    // naming the group entry. Without glass no member is found and the price is 0, as in the next
    // row.
    QTest::newRow("seal by glass thickness") << "Y" << "3" << "00A" << "=" << "1" << "" << "0" << 100.0 << "01" << "xxxx" << "3" << 10.0 << 100.0 << 10.0;
    QTest::newRow("seal without glass") << "Y" << "3" << "00A" << "=" << "1" << "" << "0" << 100.0 << "GN" << "xxxx" << "3" << 0.0 << 100.0 << 0.0;
    // A width of 40 sits on the border of "0-40" and "40-80" and takes the lower range. The price
    // found is for the item as a whole: the amount is 100 although the quantity reads 40.
    QTest::newRow("range member 0-40") << "Y" << "5" << "00A" << "=" << "1" << "" << "0" << 40.0 << "GN" << "xxxx" << "5" << 100.0 << 40.0 << 100.0;
    QTest::newRow("range member 40-80") << "Y" << "5" << "00A" << "=" << "1" << "" << "0" << 60.0 << "GN" << "xxxx" << "5" << 150.0 << 60.0 << 150.0;
    QTest::newRow("handle group without handle") << "Y" << "8" << "0" << "=" << "1" << "" << "0" << 100.0 << "GN" << "xxxx" << "8" << 0.0 << 1.0 << 0.0;
    // A handle in the item code replaces the group entry, so part 8 becomes part 9. The line still
    // costs nothing here, even though HX01 has prices of its own in the catalogue.
    QTest::newRow("handle group with handle") << "Y" << "8" << "0" << "=" << "1" << "" << "0" << 100.0 << "GN" << "HX01" << "9" << 0.0 << 1.0 << 0.0;
}

void TstLines::partRules()
{
    QFETCH(QString, xy);
    QFETCH(QString, material);
    QFETCH(QString, lengthRef);
    QFETCH(QString, l3);
    QFETCH(QString, v3);
    QFETCH(QString, l4);
    QFETCH(QString, v4);
    QFETCH(double, width);
    QFETCH(QString, glass);
    QFETCH(QString, handle);
    PieceRecord l = line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}, {PieceField::Logic1, "*"},
                          {PieceField::Logic1Value, "1"}});
    l[PieceField::XY] = xy;
    l[PieceField::MaterialNo] = material;
    l[PieceField::LengthRef] = lengthRef;
    l[PieceField::Logic3] = l3;
    l[PieceField::Logic3Value] = v3;
    l[PieceField::Logic4] = l4;
    l[PieceField::Logic4Value] = v4;
    const QString id = design({l});
    DesignItemCode code = DesignItemCode::unpack(designCode(id, "01", "10", "10", glass, glass == QLatin1String("GN") ? "GN" : "01"));
    code.handlePartId = handle;
    Run r(db());
    r.items.add(code.pack(), width, 100, 1);
    QCOMPARE(r.run("A").calculated, 1);
    const WorkState &s = r.e->s;
    QTEST(s.LineMaterialNo[1], "usedMaterial");
    QTEST(s.LineUnitPrice[1].toDouble(), "unitPrice");
    QTEST(s.LineLength[1].toDouble(), "quantity");
    QTEST(s.LineAmount[1].toDouble(), "amount");
    QCOMPARE(s.LineClass[1], QStringLiteral("P"));
}

void TstLines::glassPane()
{
    // The order of the lines matters. The two processing lines come after the panes because a
    // charge per square foot takes its area from the latest pane. The second line is the curved
    // one and uses gp_curve, 100, in place of gp_price, 40.
    const QString id = design({line({{PieceField::KindTag, "G"}, {PieceField::Kind, "G"}, {PieceField::MaterialNo, "00A"},
                                     {PieceField::LengthRef, "00B"}, {PieceField::Logic1, "+"}, {PieceField::Logic2, "+"},
                                     {PieceField::WeightCount, "1"}, {PieceField::Logic3Value, "2"}}),
                               line({{PieceField::KindTag, "C"}, {PieceField::Kind, "C"}, {PieceField::MaterialNo, "00A"},
                                     {PieceField::LengthRef, "00B"}, {PieceField::Logic1, "+"}, {PieceField::Logic2, "+"}}),
                               line({{PieceField::KindTag, "J"}, {PieceField::Kind, "J"}, {PieceField::MaterialNo, "3"}}),
                               line({{PieceField::KindTag, "J"}, {PieceField::Kind, "J"}, {PieceField::MaterialNo, "2"},
                                     {PieceField::Logic3Value, "4"}})});
    Run r(db());
    r.items.add(designCode(id, "01", "10", "10", "01", "01"), 59.6, 100, 3);
    QCOMPARE(r.run("A").calculated, 1);
    const WorkState &s = r.e->s;
    QCOMPARE(s.GlassCount, 2);
    // 59.6 cm = 23.46 in (tenths 0.4) -> 24 in sheet; 100 cm = 39.37 in -> 42 in sheet.
    QCOMPARE(s.GlassSheetText[1], QStringLiteral("24*42"));
    QCOMPARE(s.GlassSizeText[1], QStringLiteral("23.4*39.3 นิ้ว (59.6 x 100 ซม.)"));
    QCOMPARE(s.GlassAreaSqFt[1].toDouble(), 7.0);
    QCOMPARE(s.GlassPiecePrice[1].toDouble(), 252.0);   // (40 - 10 %) x 7
    QCOMPARE(s.LineAmount[1].toDouble(), 504.0);        // two panes
    QCOMPARE(s.GlassPiecePrice[2].toDouble(), 630.0);   // curved: (100 - 10 %) x 7
    QCOMPARE(s.LineClass[2], QStringLiteral("G"));
    QCOMPARE(s.GlassQty[1], int16_t(2));
    QVERIFY(s.WeighedWeight > Fixed());
    // Per square foot: the area of the latest pane, not multiplied by the count.
    QCOMPARE(s.LineClass[3], QStringLiteral("J"));
    QCOMPARE(s.LineLength[3].toDouble(), 7.0);
    QCOMPARE(s.LineAmount[3].toDouble(), 0.0);          // gt_03 has no price: 0
    // Per point: 4 drillings at 15.
    QCOMPARE(s.LineAmount[4].toDouble(), 60.0);
    // Material run: one glass-list entry per glass line, ending with its glass item.
    QCOMPARE(r.materials.GlassList.size(), size_t(3));
    // The third field is the count for the whole item: 2 panes x quantity 3 = 6, with 252 the
    // price of one pane. The curved pane below has a count of 1 x 3 = 3 and an added note in the
    // text. Slot 0 of the list is unused, hence the size of 3.
    QCOMPARE(r.materials.GlassList[1], QStringLiteral("ใส 5 มม./24*42/6/252/(แบบงานที่ 1)/01/01"));
    QCOMPARE(r.materials.GlassList[2], QStringLiteral("ใส 5 มม./24*42/3/630/(แบบงานที่ 1) *ดัดโค้ง*/01/01"));
}

void TstLines::glassSheets_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("sheetText");
    QTest::addColumn<double>("area");
    QTest::newRow("36.25 x 48") << 36.25 << 48.0 << "36.2*48 นิ้ว" << "42*48" << 14.0;
    QTest::newRow("59.37 x 23.62") << 59.37 << 23.62 << "59.3*23.5 นิ้ว" << "24*60" << 10.0;
    QTest::newRow("12 x 12") << 12.0 << 12.0 << "12*12 นิ้ว" << "12*12" << 1.0;
    // 400 is beyond the largest sheet, so that side becomes 0, and with it the area. No error is
    // raised; a zero area is the only sign.
    QTest::newRow("beyond 312") << 400.0 << 20.0 << "400*20 นิ้ว" << "24*0" << 0.0;
    // 30.05 has 0 tenths and still fits the 30 inch sheet, while 30.95 moves up to 36: 30 x 36 /
    // 144 = 7.5.
    QTest::newRow("30.95 takes 36") << 30.95 << 30.05 << "30.7*30 นิ้ว" << "30*36" << 7.5;
    QTest::newRow("order by inches and eighths") << 25.1 << 24.9 << "25.1*24.7 นิ้ว" << "30*30" << 6.25;
}

void TstLines::glassSheets()
{
    QFETCH(double, w);
    QFETCH(double, h);
    Fixed wi, wf, hi, hf, area;
    inchesAndTenths(w, wi, wf);
    inchesAndTenths(h, hi, hf);
    QString size, sheet;
    qv::GlassSizeInches(size, sheet, area, wi, wf, hi, hf);
    QTEST(size, "sizeText");
    QTEST(sheet, "sheetText");
    QTEST(area.toDouble(), "area");
    // Called directly, the rounding sees the full value, so even 12.0001 moves up, and to 24,
    // because there is no step at 18. Above 48 the next step is 60, not 54. Past 312 the result is
    // 0.
    QCOMPARE(qv::RoundUpGlassInches(Fixed::fromDouble(12.0001)).toDouble(), 24.0);
    QCOMPARE(qv::RoundUpGlassInches(Fixed::fromDouble(48.5)).toDouble(), 60.0);
    QCOMPARE(qv::RoundUpGlassInches(Fixed::fromDouble(312.1)).toDouble(), 0.0);
}

void TstLines::shapeTable_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("edge");   // -1: no edge length for that tag
    // A=120, B=80, C=30, D=40, E=100, H=60
    QTest::newRow("01 all round") << "01" << "AA" << 120.0 << 80.0 << 0.96 << 800.0;
    QTest::newRow("01 edge C") << "01" << "2C" << 120.0 << 80.0 << 0.96 << 30.0;
    QTest::newRow("01 other tag") << "01" << "04" << 120.0 << 80.0 << 0.96 << -1.0;
    QTest::newRow("02 edge D is B") << "02" << "2D" << 60.0 << 120.0 << 0.96 << 80.0;
    QTest::newRow("03 all round") << "03" << "AA" << 100.0 << 30.0 << 0.3 << 540.0;
    QTest::newRow("04 any tag is A") << "04" << "07" << 60.0 << 120.0 << 0.72 << 120.0;
    QTest::newRow("04 all round") << "04" << "AA" << 60.0 << 120.0 << 0.72 << 960.0;
    QTest::newRow("05 edge C is A") << "05" << "2C" << 80.0 << 120.0 << 12.2762 << 120.0;
    QTest::newRow("05 edge D none") << "05" << "2D" << 80.0 << 120.0 << 12.2762 << -1.0;
    // A is the radius here: the width is 2 x 120 = 240 and the edge 2 x 3.14 x 120 = 753.6. This
    // edge uses the short 3.14, unlike the curved aluminium piece, so a more exact pi would fail.
    QTest::newRow("06 circle") << "06" << "2B" << 240.0 << 240.0 << 48.2681 << 753.6;
    QTest::newRow("07 ellipse") << "07" << "AA" << 240.0 << 160.0 << 32.1787 << 640.4369;
    QTest::newRow("unknown shape") << "08" << "AA" << 0.0 << 0.0 << 0.0 << -1.0;
}

void TstLines::shapeTable()
{
    QFETCH(QString, shape);
    QFETCH(QString, tag);
    QFETCH(double, edge);
    const GlassShapeSizes sizes{120, 80, 30, 40, 100, 60};
    const GlassShapeGeometry g = glassShapeGeometry(shape, sizes);
    QTEST(store(g.width).toDouble(), "width");
    QTEST(store(g.height).toDouble(), "height");
    QTEST(store(g.area).toDouble(), "area");
    const auto e = glassEdgeLength(shape, tag, sizes);
    // An absent edge length differs from a length of 0, so presence is compared first and the
    // value only where there is one.
    QCOMPARE(e.has_value(), edge >= 0);
    if (e)
        QCOMPARE(store(*e).toDouble(), edge);
}

void TstLines::glassProcessingItem()
{
    GlassProcessItemCode g;
    g.glassTypeId = QStringLiteral("01");
    g.glassSpec = QStringLiteral("01");
    g.thickCode = QStringLiteral("05");
    g.sizes = {120.0, 80.0, 0, 0, 0, 0};
    g.processes = {{"01", "AA"}, {"01", "2A"}, {"01", "2C"}, {"02", "04"}, {"03", "AA"}};
    Run r(db());
    int calls = 0;
    // Called once for each glass processing item, when its state is ready. This first run only
    // counts the calls, because after the run the state shows the last item alone.
    r.engine().Calculate_GlassProcess = [&](Engine &) { ++calls; };
    r.items.add(g.pack(), 120, 80, 2);
    g.shape = QStringLiteral("06");
    g.sizes = {30.0, 0, 0, 0, 0, 0};
    g.processes = {{"01", "2B"}};
    r.items.add(g.pack(), 60, 60, 1);
    QCOMPARE(r.run("P").calculated, 2);
    QCOMPARE(calls, 2);
    const WorkState &s = r.e->s;  // the circle, the last item
    QCOMPARE(s.GpjWidth.toDouble(), 60.0);
    // The circle has radius 30: 2 x 3.14 x 30 = 188.4.
    QCOMPARE(s.ProcessQty[1].toDouble(), 188.4);

    Run one(db());
    // The checks run inside the callback, while the state belongs to this item. A failing QCOMPARE
    // leaves only the lambda; Qt still records the failure and the test is reported as failed.
    one.engine().Calculate_GlassProcess = [](Engine &e) {
        const WorkState &st = e.s;
        QCOMPARE(st.GpjWidth.toDouble(), 120.0);
        QCOMPARE(st.GpjHeight.toDouble(), 80.0);
        QCOMPARE(st.GpjArea.toDouble(), 0.96);
        QCOMPARE(st.ProcessQty[1].toDouble(), 800.0);
        QCOMPARE(st.ProcessQty[2].toDouble(), 120.0);
        // Edge C has length 0 in this item's sizes, so its processing has quantity 0 while edge A
        // gives 120.
        QCOMPARE(st.ProcessQty[3].toDouble(), 0.0);
        // For process 02, with gc_bypr 0, the tag is a number of points and not an edge: "04"
        // means 4.
        QCOMPARE(st.ProcessQty[4].toDouble(), 4.0);
        QCOMPARE(st.ProcessBasis[4], int16_t(0));
        QCOMPARE(st.LineUnitPrice[1].toDouble(), 20.0);
        QCOMPARE(st.LineUnitPrice[5].toDouble(), 0.0);  // no price at this thickness
        QCOMPARE(st.GpjGlassPrice[1].toDouble(), 36.0);
        QCOMPARE(st.GlassQty[1], int16_t(2));
    };
    // `g` still describes the circle from above, so shape, sizes and processes are all set back to
    // those of the first item.
    g.shape = QStringLiteral("01");
    g.sizes = {120.0, 80.0, 0, 0, 0, 0};
    g.processes = {{"01", "AA"}, {"01", "2A"}, {"01", "2C"}, {"02", "04"}, {"03", "AA"}};
    one.items.add(g.pack(), 120, 80, 2);
    QCOMPARE(one.run("P").calculated, 1);
}

void TstLines::failedItemDoesNotStopTheRun()
{
    qv::test::ScriptedPrompt prompt;
    const QString good = design({line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}, {PieceField::Logic3Value, "2"}})});
    Run r(db());
    r.items.add(designCode(good), 100, 100, 1);
    r.items.add(designCode(QStringLiteral("u01A0199")), 100, 100, 1);       // no such design
    r.items.add(designCode(good).left(292), 100, 100, 1);                  // code too short
    r.items.add(designCode(good), 100, 100, 1);
    const auto result = r.run("P");
    QCOMPARE(result.calculated, 2);
    QCOMPARE(result.failed, 2);
    QCOMPARE(result.failedRows, (QList<int>{2, 3}));
    QCOMPARE(r.priced, (QList<int>{1, 4}));  // the item after the failures is still priced
    QCOMPARE(prompt.shown.size(), 2);      // one message per failed item
    QCOMPARE(prompt.shown[0].text, errorText(err::NoCurrentRow).message);
    QCOMPARE(prompt.shown[1].text, errorText(err::InvalidArgument).message);
    QVERIFY(r.e->CalcErrorShown);
    QCOMPARE(r.e->s.LineAmount[1].toDouble(), 4.0);  // 2 pieces at 2

    // A stored design whose record lost a field is refused for its own items only.
    Db::execute(db(), QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_option,ji_source) values (?,?,?,?,?)"),
                {900, QStringLiteral("u01A01"), QStringLiteral("u01A0198"), QStringLiteral("0"), QStringLiteral("|1;2;3")});
    // The broken design was written straight to the table, past the helper, with a number and id
    // clear of the counter. The designs of a job are read together, so this also shows that one
    // unreadable record does not spoil the others: row 2 is still priced.
    Run broken(db());
    broken.items.add(designCode(QStringLiteral("u01A0198")), 100, 100, 1);
    broken.items.add(designCode(good), 100, 100, 1);
    const auto again = broken.run("P");
    QCOMPARE(again.failedRows, QList<int>{1});
    QCOMPARE(broken.priced, QList<int>{2});
    QCOMPARE(prompt.lastText(), errorText(err::Subscript).message);
}

void TstLines::outOfRangeReferences_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("error");
    QTest::newRow("profile beyond the catalogue") << "material" << "99" << int(err::NoCurrentRow);
    QTest::newRow("count reference past the last line") << "qtyRef" << "5" << int(err::Subscript);
    QTest::newRow("count reference to line 0") << "qtyRef" << "0" << int(err::Subscript);
    QTest::newRow("option effect on a missing line") << "opRef" << "7" << int(err::Subscript);
    // No columns were added for colour 05, so there is no price to read. The next row has a quote
    // in the id and is refused as an invalid value, with a different error.
    QTest::newRow("colour without price columns") << "colour" << "05" << int(err::NoCurrentRow);
    QTest::newRow("colour id that is no id") << "colour" << "X'" << int(err::InvalidValue);
}

void TstLines::outOfRangeReferences()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    qv::test::ScriptedPrompt prompt;
    PieceRecord l = line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::LengthRef, "00A"},
                          {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}, {PieceField::OptionCode, "3"},
                          {PieceField::TallSashHeight, "0"}});
    QString colour = QStringLiteral("01");
    if (field == QLatin1String("material"))
        l[PieceField::MaterialNo] = value;
    else if (field == QLatin1String("qtyRef")) {
        l[PieceField::Logic3] = QStringLiteral("*");
        l[PieceField::Logic4] = QStringLiteral("*");
        l[PieceField::QtyRef] = value;
    } else if (field == QLatin1String("opRef"))
        l[PieceField::OpRef] = value;
    else
        colour = value;
    const QString id = design({l}, QStringLiteral("0,3"));
    Run r(db());
    // The design offers options 0 and 3, and its one line belongs to option 3. This item chooses
    // 3, so the bad reference is used and fails. The next item chooses 0, skips the line and
    // succeeds, which shows that a bad reference costs nothing until its line applies. In the
    // colour cases that item also has a valid colour.
    r.items.add(designCode(id, colour, "10", "10", "GN", "GN", "3"), 100, 100, 1);
    r.items.add(designCode(id, "01", "10", "10", "GN", "GN", "0"), 100, 100, 1);  // the line does not apply
    const auto result = r.run("P");
    QCOMPARE(result.failedRows, QList<int>{1});
    QCOMPARE(result.calculated, 1);
    QCOMPARE(prompt.shown.size(), 1);
    QFETCH(int, error);
    // Only the end is compared, because an error raised while working on a line carries the item
    // and line in front of its text.
    QVERIFY2(prompt.lastText().endsWith(errorText(error).message), qPrintable(prompt.lastText()));
}

void TstLines::colourDoesNotLeakToTheNextItem()
{
    // An item without aluminium colour ends on a part line; the next item's first line is
    // aluminium in its own colour and is priced.
    const QString noColour = design({line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}})});
    const QString framed = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "8"},
                                         {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}})});
    Run r(db());
    r.items.add(designCode(noColour, "AN", "AN", "AN"), 100, 100, 1);
    r.items.add(designCode(framed), 100, 100, 1);
    QCOMPARE(r.run("P").calculated, 2);
    QCOMPARE(r.e->s.LineAmount[1].toDouble(), 93.75);  // 600 / 640 per cm x 100 cm

    // An item without aluminium colour gets no aluminium work and books no bars.
    Run m(db());
    m.items.add(designCode(framed, "AN", "AN", "AN"), 100, 100, 1);
    // The item still counts as calculated: a missing aluminium colour, marked AN, leaves the line
    // at 0 and is no failure.
    QCOMPARE(m.run("A").calculated, 1);
    QCOMPARE(m.e->s.LineAmount[1].toDouble(), 0.0);
    QCOMPARE(m.materials.ProfileLength[8].toDouble(), 0.0);
}

void TstLines::temperedGlassItem()
{
    const QString id = design({line({{PieceField::KindTag, "G"}, {PieceField::Kind, "G"}, {PieceField::MaterialNo, "00E"},
                                     {PieceField::LengthRef, "00F"}, {PieceField::Logic1, "+"}, {PieceField::Logic2, "+"}})},
                              QStringLiteral("0"), QStringLiteral("etctmp"));
    TemperedGlassCode t;
    t.designId = id;
    t.sizes = {0, 0, 600, 900};  // positions of the fixed parts W1 and W2 hold sizes C and D
    t.glassTypeId = QStringLiteral("02");
    t.glassSpecId = QStringLiteral("01");
    Run r(db());
    r.items.add(t.pack(), 60, 90, 1);
    QCOMPARE(r.run("P").calculated, 1);
    const WorkState &s = r.e->s;
    QVERIFY(s.TemperedGlass);
    QCOMPARE(s.GlassWidth.toDouble(), 60.0);
    QCOMPARE(s.GlassHeight.toDouble(), 90.0);
    // Glass type 02 is priced on the exact area: 600 mm x 900 mm / 92900 x 60.
    const double a = 600.0 * 900.0 / 92900.0;
    QCOMPARE(s.GlassAreaSqFt[1], store(a));
    // The price comes from the unrounded area: 60 x 5.8127018 = 348.7621, whereas the stored area
    // 5.8127 would give 348.7620.
    QCOMPARE(s.GlassPiecePrice[1], store(60 * a));
    QCOMPARE(r.priced, QList<int>{1});
}

void TstLines::catalogueReadOncePerRun()
{
    const QString id = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "8"},
                                     {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "1"}}),
                               line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}})});
    Run r(db());
    for (int i = 0; i < 20; ++i)
        r.items.add(designCode(id), 100 + i, 100, 1);
    // Taken after the design is stored, since storing it makes round trips of its own that do not
    // belong to the run.
    const qint64 before = Db::roundTrips();
    QCOMPARE(r.run("P").calculated, 20);
    // The catalogue's columns, its seven tables in one round trip, the design and its pricing
    // defaults: nothing per item.
    QCOMPARE(r.catalogue->statements(), 4);
    QVERIFY(Db::roundTrips() - before <= 4);

    // A job of three designs reads them together, and their pricing defaults together: the
    // same four statements, not two more per design; and each item is priced from its own design.
    const QString other = design({line({{PieceField::KindTag, "A"}, {PieceField::Kind, "F"}, {PieceField::MaterialNo, "8"},
                                        {PieceField::LengthRef, "00A"}, {PieceField::Logic1, "*"}, {PieceField::Logic1Value, "2"}})});
    const QString third = design({line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}})});
    Run three(db());
    // `other` goes last so that the state left after the run is its own and can be compared with
    // the run on `other` alone. Its single line makes a size of 2, slot 0 being unused; lines left
    // over from the two-line design would make it larger.
    for (const QString &d : {id, third, other})
        three.items.add(designCode(d), 100, 100, 1);
    QCOMPARE(three.run("P").calculated, 3);
    QCOMPARE(three.catalogue->statements(), 4);
    Run alone(db());
    alone.items.add(designCode(other), 100, 100, 1);
    QCOMPARE(alone.run("P").calculated, 1);
    QCOMPARE(three.e->s.LineLength.size(), size_t(2));
    QVERIFY(three.e->s.LineLength == alone.e->s.LineLength);
    QVERIFY(three.e->s.LineAmount == alone.e->s.LineAmount);
}

// A read after another sends the columns that one found with the tables' description, in one
// round trip; a column added or dropped meanwhile is found all the same.
void TstLines::laterReadFollowsTheColumns()
{
    CatalogueCache first(db());
    first.load();
    // A first read needs two statements: one to learn the columns and one for the tables. With an
    // earlier cache as a hint, the first of them is saved.
    QCOMPARE(first.statements(), 2);
    CatalogueLoadHints hints;
    hints.previous = &first;
    hints.barStock = true;
    CatalogueCache same(db());
    same.load(hints);
    QCOMPARE(same.statements(), 1);
    QVERIFY(first.sameAs(same));
    same.stockBarsByNo(1);
    same.glassStock(QStringLiteral("36x48"));
    QCOMPARE(same.statements(), 1);  // the stock came with the tables

    Db::execute(db(), QStringLiteral("alter table aluinfo add column al_later int not null default 5"));
    CatalogueCache added(db());
    // `same` was read before the column was added, so the columns it passes on are out of date.
    // The new column must still arrive, with its default of 5 in the existing rows.
    hints.previous = &same;
    added.load(hints);
    QCOMPARE(added.profileByNo(1)->number(QStringLiteral("al_later")), 5.0);
    QVERIFY(!same.sameAs(added));

    Db::execute(db(), QStringLiteral("alter table aluinfo drop column al_later"));
    CatalogueCache dropped(db());
    // The opposite case: `added` still knows a column that is gone, so a read that trusts its list
    // would ask for something that no longer exists. Dropping the column also restores the table,
    // so the result must match the very first read.
    hints.previous = &added;
    dropped.load(hints);
    QVERIFY(!dropped.profileByNo(1)->has(QStringLiteral("al_later")));
    QVERIFY(first.sameAs(dropped));
}

void TstLines::lookupsMatchTheQueries()
{
    CatalogueCache cache(db());
    cache.load();
    // Gives -1 for no row, as does `no` below, so a lookup that finds nothing, such as "ZZZZ", is
    // compared like the others.
    auto first = [this](const QString &sql, const QVariantList &binds) {
        const QVariant v = Db::scalar(db(), sql + QStringLiteral(" limit 1"), binds);
        return v.isNull() ? -1 : v.toInt();
    };
    auto no = [](const CatRow *r, const char *col) { return r ? int(r->number(QString::fromLatin1(col))) : -1; };
    for (const QString &use : {QStringLiteral("0"), QStringLiteral("05"), QStringLiteral("40-80"), QStringLiteral("9")})
        QCOMPARE(no(cache.partByUse(use), "pt_no"),
                 first(QStringLiteral("select pt_no from partprice where pt_use=? order by pt_no"), {use}));
    // Expected values are not written down: lower case and a trailing blank are judged by the
    // database's own comparison, and the cache has to agree with it.
    for (const QString &f : {QStringLiteral("p001"), QStringLiteral("HX01 "), QStringLiteral("ZZZZ")})
        QCOMPARE(no(cache.partByField(f), "pt_no"),
                 first(QStringLiteral("select pt_no from partprice where pt_field=? order by pt_no"), {f}));
    QCOMPARE(no(cache.glassPrice(QStringLiteral("02"), QStringLiteral("01")), "gp_no"),
             first(QStringLiteral("select gp_no from glsprice where gp_id=? and gp_msktype=? order by gp_no"),
                   {QStringLiteral("02"), QStringLiteral("01")}));
    QCOMPARE(no(cache.useGroupMemberForGlass(QStringLiteral("GG"), QStringLiteral("08")), "al_no"),
             first(QStringLiteral("select al_no from aluinfo where al_usegroup=? and al_usegls like ? order by al_no"),
                   {QStringLiteral("GG"), QStringLiteral("%.08%")}));
    QList<int> members;
    for (const CatRow *r : cache.useGroupMembers(QStringLiteral("UG")))
        members << no(r, "al_no");
    QCOMPARE(members, (QList<int>{3, 4, 5}));
    // Pictures are not read; wide columns are.
    QVERIFY(!cache.profileByNo(1)->has(QStringLiteral("al_image")));
    QVERIFY(!cache.partByNo(1)->has(QStringLiteral("pt_image")));
    QVERIFY(cache.profileByNo(1)->has(QStringLiteral("p0112")));
    QCOMPARE(cache.profileCount(), 11);
    QCOMPARE(cache.partCount(), 9);
}

// A profile or a part by its record number is the first row the statement would give, whether the
// numbers run close together or one lies far beyond the others; none for a number no row holds.
void TstLines::recordByNumberMatchesTheQuery()
{
    auto check = [this](const char *label) {
        CatalogueCache cache(db());
        cache.load();
        auto first = [this](const char *table, const char *column, double n) {
            const QVariant v = Db::scalar(db(), QStringLiteral("select %2 from %1 where %2=? order by %2 limit 1")
                                                    .arg(QLatin1String(table), QLatin1String(column)), {n});
            return v.isNull() ? -1.0 : v.toDouble();
        };
        auto no = [](const CatRow *r, const char *col) { return r ? r->number(QString::fromLatin1(col)) : -1.0; };
        // Below, between and beyond the stored numbers. 2.5 must not be cut to 2, 9000011 exists
        // only in the second pass, and 1e16 is too large for a 32-bit integer, so a lookup that
        // converts without a range check would fail.
        for (const double n : {-1.0, 0.0, 1.0, 2.0, 2.5, 9.0, 11.0, 12.0, 1024.0, 9000011.0, 9000012.0, 1e16}) {
            QVERIFY2(no(cache.profileByNo(n), "al_no") == first("aluinfo", "al_no", n), qPrintable(QStringLiteral("%1 profile %2").arg(QLatin1String(label)).arg(n)));
            QVERIFY2(no(cache.partByNo(n), "pt_no") == first("partprice", "pt_no", n), qPrintable(QStringLiteral("%1 part %2").arg(QLatin1String(label)).arg(n)));
        }
    };
    check("close together");
    // Moves one profile far from the others for the second pass. The destructor puts its number
    // back when the function ends, which keeps al_no 11 in place for the slots that follow.
    struct FarNumber {
        QString db;
        FarNumber(const QString &d) : db(d) { Db::execute(db, QStringLiteral("update aluinfo set al_no=9000011 where al_no=11")); }
        ~FarNumber() { Db::execute(db, QStringLiteral("update aluinfo set al_no=11 where al_no=9000011")); }
    } far(db());
    check("one far");
}

void TstLines::decodeOnly()
{
    const QString id = design({line({{PieceField::KindTag, "P"}, {PieceField::Kind, "P"}})});
    Run r(db());
    r.items.add(designCode(id, "03", "12", "10", "01", "01"), 100, 100, 1);
    Engine &e = r.engine();
    e.DecodeOnly = true;
    // Set by hand, because Extract_Code is called directly and no run steps through the rows.
    e.s.CurrentRow = 1;
    QVERIFY(e.Extract_Code());
    QCOMPARE(e.s.ColourId, QStringLiteral("03"));
    QCOMPARE(e.s.FrameThickId, QStringLiteral("12"));
    QCOMPARE(e.s.GlassTypeId, QStringLiteral("01"));
    QVERIFY(e.s.DesignLines.empty());  // neither the design nor its formula was read
    QCOMPARE(r.catalogue->statements(), 0);
    QVERIFY(r.priced.isEmpty());
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc file has to be
// included here because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstLines)
#include "tst_lines.moc"
