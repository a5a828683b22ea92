// The calculation detail of one item: its material rows, the ten summary rows, the weight rows and
// the rows of gypsum, composite and glass-processing items; the right that opens it.
//
// sl2s0101 of the demo (160 x 110 cm, see tst_demodesigns): material 2,301.5924, price per set
// 4,509.4723, one glass line of 2 panes of clear 5 mm at 45 per sq ft.
#include <QScopeGuard>
#include <QtTest>
#include "base/Grid.h"
#include "engine/CalcDetail.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "EngineFixture.h"
#include "FixedItemsFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

// Hand takes its settings from here and leaves loginUnits at its default unit. JobRun passes its
// own millimetres flag, so a change here does not reach the tests built on JobRun.
RunSettings cmLogin(const QString &db) { return qv::engine::test::loginUnits(db); }

// Column texts of a detail row, joined by " | ".
QString rowText(const GridModel &g, int row)
{
    // Empty cells keep their place between the separators, so an expected text always has to name
    // every column: a row without a code reads "ค่าแรงผลิต |  | 250 บาท/ตรม.", with two spaces
    // between the bars.
    QStringList t;
    for (int c = 0; c < DetailCol::Count; ++c)
        t << g.text(row, c);
    return t.join(QStringLiteral(" | "));
}

}  // namespace

// The tests work at two levels. Those on JobRun price a real item through RunCalcDetail; those on
// Hand fill the working state themselves and call Calc_Report, so one figure can be checked
// without a price run. They share one database, so a test that changes the catalogue must put it
// back.
class TestCalcDetail : public QObject {
    Q_OBJECT
    std::unique_ptr<qv::test::TestDb> db_;
    // One prompt serves all the tests and keeps what it was shown. A test that looks at the
    // messages clears them just before its run, or it would read those of an earlier test.
    qv::test::ScriptedPrompt prompt_;

    // An engine on a one-item job, its working state filled by hand.
    struct Hand {
        // The order of these members matters: job, cat and materials are constructor arguments of
        // e, and members are initialised in the order they are declared, so e has to stay last.
        qv::test::JobItems job;
        CatalogueCache cat;
        JobMaterialLists materials;
        Engine e;
        Hand(const QString &db, const QString &code)
            : cat(db), e(cmLogin(db), job.items, cat, materials)
        {
            // The item becomes row 1 of the job, which is the row CurrentRow is set to below. A
            // second item added here would not be the one reported.
            job.add(QString(), QStringLiteral("item"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"), code);
            cat.load();
            e.s.CurrentRow = 1;
            e.s.ItemDesignId = code.left(8);
            // The maker row is that of sl2s0101 whatever code was passed in. A test giving Hand
            // another design would still get this design's labour row.
            e.MakerRs = cat.maker(QStringLiteral("sl2s0101"));
        }
    };

private slots:
    void initTestCase()
    {
        qv::test::TestDb::requireServer();
        db_ = std::make_unique<qv::test::TestDb>(true);
        // Both sets of rows are added once for the whole run. Glass 09 costs 50 flat and 80
        // curved, less 10 %, which gives the 45 and 72 expected in glassLinesAndWeights.
        db_->runSql(db_->company(),
                    qv::test::fixedItemsCatalogueSql() +
                        QStringLiteral("INSERT INTO glsprice (gp_no, gp_id, gp_msktype, gp_desc, gp_price, gp_curve, gp_discount) "
                                       "VALUES (90, '09', '09', 'test glass', 50, 80, 10);"));
    }
    void cleanupTestCase() { db_.reset(); }

    void rights_data()
    {
        // The column lists the rights taken away, so an empty list means full access. Each of 22,
        // 23 and 24 is tried alone because one of them is enough to close the detail; 25 shows
        // that the next number does not.
        QTest::addColumn<QList<int>>("denied");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("none") << QList<int>{} << true;
        QTest::newRow("others") << QList<int>{3, 18, 25} << true;
        QTest::newRow("cost") << QList<int>{22} << false;
        QTest::newRow("labour") << QList<int>{23} << false;
        QTest::newRow("profit") << QList<int>{24} << false;
    }
    void rights()
    {
        QFETCH(QList<int>, denied);
        QTEST(CalcDetailAllowed(QSet<int>(denied.begin(), denied.end())), "allowed");
    }

    // A priced demo item end to end: its lines, the summary and the weight rows with their colours.
    void demoItem()
    {
        qv::engine::test::JobRun job(db_->company());
        job.add(QStringLiteral("window"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2"),
                qv::engine::test::demoItemCode(QStringLiteral("sl2s0101")));
        Engine &e = job.e;
        // The discount text is set by hand because the discount row of the summary prints it as it
        // stands, as checked at summary + 7.
        e.discountHeader = QStringLiteral("ส่วนลด 0 %");
        GridModel g;
        prompt_.shown.clear();
        const CalcDetailResult r = RunCalcDetail(e, 1, g);
        QVERIFY(r.completed);
        QVERIFY(prompt_.shown.isEmpty());
        // Three weight rows are there for any item, and each pane of glass adds its own: 3 + 2 = 5
        // here.
        QCOMPARE(r.weightRows, 3 + 2);  // one glass line of two panes
        const int R = g.rows();
        // The grid is a heading row 0, the material rows, ten summary rows and then the weight
        // rows. Counting back from the end finds the first summary row without fixing how many
        // material rows the design has.
        const int summary = R - r.weightRows - 10;
        // The amount is price by length by count: 1.0032 x 160 x 1 = 160.512, shown as 160.51.
        QCOMPARE(rowText(g, 1), QStringLiteral("1 | วงกบบน บานเลื่อน | SL-101 | 1.0032 บาท/ซม. | 160 ซม. | 1 | 160.51"));
        QCOMPARE(g.text(summary, 1), QStringLiteral("ต้นทุนวัสดุ/อุปกรณ์"));
        QCOMPARE(g.text(summary, 6), QStringLiteral("2,301.59"));
        // The labour is for one set although the job asks for two: 1.6 x 1.1 = 1.76 m2, and 250 x
        // 1.76 = 440.00.
        QCOMPARE(rowText(g, summary + 2), QString::number(summary + 2) + QStringLiteral(" | ค่าแรงผลิต |  | 250 บาท/ตรม. | 1.76 ตรม. | 1 | 440.00"));
        QCOMPARE(g.text(summary + 6, 6), QStringLiteral("4,509.47"));  // before the rounding step
        QCOMPARE(g.text(summary + 7, 3), QStringLiteral("ส่วนลด 0 %"));
        QCOMPARE(g.text(summary + 8, 6), QStringLiteral("4,509.47"));
        QCOMPARE(g.text(summary + 9, 6), QStringLiteral("2,562.20"));  // 4,509.47 / 1.76
        // The count is only compared on a row whose price text matches. Without this flag the loop
        // would pass when no glass row was found.
        bool glass = false;
        for (int row = 1; row < summary; ++row)
            if (g.text(row, 3) == QStringLiteral("45 บาท/ตรฟ.")) {
                glass = true;
                QCOMPARE(g.text(row, 5), QStringLiteral("2"));
            }
        QVERIFY(glass);
        QCOMPARE(g.text(R - 1, 1), QStringLiteral("น้ำหนักรวมทั้งหมด"));
        // The eighth character is the space after the word for weight. The totals run on without a
        // space there, so this tells a pane's row from a total.
        QCOMPARE(g.text(R - 2, 1).left(8), QStringLiteral("น้ำหนัก "));
        QVERIFY(g.text(R - 2, 1).endsWith(QStringLiteral(" แผ่นที่ 2")));
        QCOMPARE(g.rowColor(summary), QColor(0, 0, 184));
        QCOMPARE(g.rowColor(summary + 7), QColor(0, 0, 184));
        QCOMPARE(g.rowColor(summary + 8), QColor(255, 0, 12));
        QCOMPARE(g.rowColor(summary + 9), QColor(255, 0, 12));
        QCOMPARE(g.rowColor(R - r.weightRows), QColor(0, 101, 24));
        // A design item is captioned by its width and height, so the empty area passed here does
        // not show. The gypsum item below is captioned by quantity instead.
        QCOMPARE(CalcDetailCaption(job.job[1], Fixed(), QStringLiteral("ซม.")), QStringLiteral("sl2s0101 - window ขนาด 160x110 ซม."));
    }

    // The weight totals of a priced item are the sum of its pieces: every profile piece of one set
    // (its length in metres x its count x the profile's kilograms per metre), every glass sheet
    // (the sheet rows above the total), and the design's total is one set times the quantity.
    // The demo designs weigh no line for the hinges (weight count 0), which must not empty them.
    void weightTotalsAreTheSumOfThePieces_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<int>("qty");
        // Both rows describe the same window, 160 cm being 1600 mm, so a wrong unit factor shows
        // up in one of them. The quantities differ to exercise the total for the whole order.
        QTest::newRow("sliding window, cm") << QStringLiteral("sl2s0101") << QStringLiteral("160") << QStringLiteral("110") << false << 2;
        QTest::newRow("sliding window, mm") << QStringLiteral("sl2s0101") << QStringLiteral("1600") << QStringLiteral("1100") << true << 3;
    }
    void weightTotalsAreTheSumOfThePieces()
    {
        QFETCH(QString, design);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, millimetres);
        QFETCH(int, qty);
        qv::engine::test::JobRun job(db_->company(), millimetres);
        job.add(QStringLiteral("window"), width, height, QString::number(qty), qv::engine::test::demoItemCode(design));
        Engine &e = job.e;
        GridModel g;
        prompt_.shown.clear();
        const CalcDetailResult r = RunCalcDetail(e, 1, g);
        QVERIFY2(r.completed, qPrintable(prompt_.lastText()));
        const int R = g.rows();
        auto weightAt = [&](int row) { return QString(g.text(row, 6)).remove(QLatin1Char(',')).toDouble(); };
        for (int row = R - r.weightRows; row < R; ++row)
            QCOMPARE(g.text(row, 3), QStringLiteral("กิโลกรัม"));

        double alu = 0;
        int profiles = 0;
        for (size_t i = 1; i < e.s.LineClass.size(); ++i) {
            if (e.s.LineClass[i] != QLatin1String("A"))
                continue;
            const CatRow *profile = job.cat.profileByNo(e.s.LineMaterialNo[i].toDouble());
            QVERIFY(profile);
            // Two characters of the line's specs complete the name of the weight column, wxx05
            // being one such column.
            const double perMetre = profile->number(QStringLiteral("wxx") + e.s.LineSpecs[i].mid(2, 2));
            QVERIFY(perMetre > 0);
            // Dividing by the unit factor turns the length into metres: with a factor of 100, 160
            // becomes 1.6 m.
            alu += e.s.LineLength[i].toDouble() / e.cfg.AreaUnitFactor * perMetre * e.s.LineCount[i];
            ++profiles;
        }
        QVERIFY(profiles > 0);
        double glass = 0;
        // The first two weight rows and the last are totals, so only the rows between them are
        // single sheets. Including a total would count its weight twice.
        for (int row = R - r.weightRows + 2; row < R - 1; ++row)
            glass += weightAt(row);
        QVERIFY(glass > 0);

        QCOMPARE(g.text(R - r.weightRows + 1, 1), QStringLiteral("น้ำหนักรวมเฉพาะอลูมิเนียม"));
        // The grid shows three decimals, so the texts differ slightly from the unrounded sum. The
        // margin widens where rounded sheets are added in, and again with the quantity.
        QVERIFY2(qAbs(weightAt(R - r.weightRows + 1) - alu) < 0.0015, qPrintable(g.text(R - r.weightRows + 1, 6)));
        QCOMPARE(g.text(R - r.weightRows, 1), QStringLiteral("น้ำหนักรวมของบาน (กระจกและอลูมิเนียม)"));
        QVERIFY2(qAbs(weightAt(R - r.weightRows) - (alu + glass)) < 0.003, qPrintable(g.text(R - r.weightRows, 6)));
        QCOMPARE(g.text(R - 1, 1), QStringLiteral("น้ำหนักรวมทั้งหมด"));
        QVERIFY2(qAbs(weightAt(R - 1) - qty * (alu + glass)) < 0.003 * qty, qPrintable(g.text(R - 1, 6)));
    }

    // A profile without a weight for its thickness still prices (no line of the demo design is
    // weighed for the hinges): it weighs nothing in the totals.
    void profileWithoutAWeightStillPrices()
    {
        db_->runSql(db_->company(), QStringLiteral("UPDATE aluinfo SET wxx05=NULL WHERE al_field='00001'"));
        // The guard also runs when a check fails and leaves the test early, so later tests do not
        // meet the NULL. The weight is written out, not read back, and must agree with the demo
        // catalogue.
        auto restore = qScopeGuard([&] {
            db_->runSql(db_->company(), QStringLiteral("UPDATE aluinfo SET wxx05=0.660 WHERE al_field='00001'"));
        });
        qv::engine::test::JobRun job(db_->company());
        job.add(QStringLiteral("window"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"),
                qv::engine::test::demoItemCode(QStringLiteral("sl2s0101")));
        GridModel g;
        prompt_.shown.clear();
        const CalcDetailResult r = RunCalcDetail(job.e, 1, g);
        QVERIFY2(r.completed, qPrintable(prompt_.lastText()));
        QVERIFY(prompt_.shown.isEmpty());
        const double alu = QString(g.text(g.rows() - r.weightRows + 1, 6)).remove(QLatin1Char(',')).toDouble();
        QVERIFY(alu > 0);  // the other profiles still weigh
    }

    // T 1,000.00 at 5 %: discount 50.00, net 950.00; over 2.5 m2, 380.00 a square metre.
    void summary()
    {
        Hand h(db_->company(), QStringLiteral("sl2s0101"));
        WorkState &s = h.e.s;
        // The six figures add up to the total of row 7: 600 + 20 + 50 + 30 + 0 + 300 = 1,000.
        s.MaterialCost = Fixed::fromInt(600);
        s.Consumables = Fixed::fromInt(20);
        s.ProductionLabour = Fixed::fromInt(50);
        s.InstallLabour = Fixed::fromInt(30);
        s.OperatingCost = Fixed::fromInt(0);
        s.Profit = Fixed::fromInt(300);
        s.Discount = Fixed::fromInt(50);
        s.ItemArea = Fixed::fromDouble(2.5);
        GridModel g;
        // Calc_Report is called directly, so the grid is prepared first. Tests going through
        // RunCalcDetail hand over a bare grid.
        InitCalcDetailGrid(g);
        const CalcDetailResult r = Calc_Report(h.e, g, QStringLiteral("ส่วนลด 5 %"));
        QVERIFY(r.completed);
        QCOMPARE(g.text(1, 1), QStringLiteral("ต้นทุนวัสดุ/อุปกรณ์"));  // no line rows
        QCOMPARE(rowText(g, 7), QStringLiteral("7 | รวมราคา |  |  | ต่อชุด | 1 | 1,000.00"));
        QCOMPARE(rowText(g, 8), QStringLiteral("8 | ส่วนลด |  | ส่วนลด 5 % | ต่อชุด | 1 | 50.00"));
        QCOMPARE(rowText(g, 9), QStringLiteral("9 | รวมสุทธิ |  |  | ต่อชุด | 1 | 950.00"));
        QCOMPARE(rowText(g, 10), QStringLiteral("10 | ราคาต่อตารางเมตร |  | เฉลี่ย | ต่อ ตรม. | 1 | 380.00"));
        QCOMPARE(g.rows(), 1 + 10 + 3);
    }

    // Area 0 ends the detail at row 10's amount with message 11; no weight rows follow.
    void areaZero()
    {
        Hand h(db_->company(), QStringLiteral("sl2s0101"));
        // ItemArea is left at zero, so the price per square metre has nothing to divide by.
        h.e.s.MaterialCost = Fixed::fromInt(100);
        GridModel g;
        InitCalcDetailGrid(g);
        prompt_.shown.clear();
        QVERIFY(!Calc_Report(h.e, g, QStringLiteral("ส่วนลด 0 %")).completed);
        QCOMPARE(prompt_.lastTitle(), QStringLiteral("ระบุข้อมูล"));
        // Heading plus ten summary rows: the last one has its label but no amount, and the report
        // stops there.
        QCOMPARE(g.rows(), 11);
        QCOMPARE(g.text(10, 1), QStringLiteral("ราคาต่อตารางเมตร"));
        QCOMPARE(g.text(10, 6), QString());
    }

    // Flat and curved glass lines less the discount; panes of 2 and 1 sheets give 6 weight rows.
    void glassLinesAndWeights()
    {
        Hand h(db_->company(), QStringLiteral("sl2s0101"));
        WorkState &s = h.e.s;
        s.GlassTypeId = s.GlassSpecId = QStringLiteral("09");
        s.DesignLines = {qv::engine::test::line({{PieceField::Kind, "G"}, {PieceField::PieceDesc, "upper"}}),
                         qv::engine::test::line({{PieceField::Kind, "C"}, {PieceField::PieceDesc, "arch"}})};
        s.LineLength = {Fixed(), Fixed::fromInt(1), Fixed::fromInt(1)};
        s.LineClass = {QString(), QStringLiteral("G"), QStringLiteral("G")};
        s.LineCount = {0, 2, 1};
        // The report prints these amounts as given and does not work them out again: 45 x 6 x 2
        // would be 540, yet row 1 shows 90.00.
        s.LineAmount = {Fixed(), Fixed::fromInt(90), Fixed::fromInt(72)};
        s.LineMaterialNo = s.LinePartUse = s.LineSpecs = {QString(), QString(), QString()};
        s.GlassDesc = {QString(), QStringLiteral("test glass"), QStringLiteral("test glass")};
        s.GlassSheetText = {QString(), QStringLiteral("24*36"), QStringLiteral("12*12")};
        s.GlassAreaSqFt = {Fixed(), Fixed::fromInt(6), Fixed::fromInt(1)};
        s.GlassPieceDesc = {QString(), QStringLiteral("upper"), QStringLiteral("arch")};
        s.GlassPieceWeight = {Fixed(), Fixed::fromDouble(1.5), Fixed::fromDouble(0.25)};
        s.GlassQty = {0, 2, 1};
        s.ItemArea = Fixed::fromInt(1);
        GridModel g;
        InitCalcDetailGrid(g);
        const CalcDetailResult r = Calc_Report(h.e, g, QStringLiteral("ส่วนลด 0 %"));
        QVERIFY(r.completed);
        QCOMPARE(rowText(g, 1), QStringLiteral("1 | test glass 24*36 นิ้ว | 0909 | 45 บาท/ตรฟ. | 6 ตรฟ. | 2 | 90.00"));
        QCOMPARE(rowText(g, 2), QStringLiteral("2 | test glass 12*12 นิ้ว | 0909 | 72 บาท/ตรฟ. | 1 ตรฟ. | 1 | 72.00"));
        QCOMPARE(r.weightRows, 6);
        QCOMPARE(g.rows(), 1 + 2 + 10 + 6);
        QStringList weights;
        for (int row = g.rows() - 6; row < g.rows(); ++row)
            weights << g.text(row, 1) + QLatin1Char('=') + g.text(row, 6);
        // The totals stay at 0.000 because only the pane weights were filled in; the report does
        // not add up the panes itself.
        QCOMPARE(weights, (QStringList{"น้ำหนักรวมของบาน (กระจกและอลูมิเนียม)=0.000", "น้ำหนักรวมเฉพาะอลูมิเนียม=0.000",
                                       "น้ำหนัก upper แผ่นที่ 1=1.500", "น้ำหนัก upper แผ่นที่ 2=1.500",
                                       "น้ำหนัก arch แผ่นที่ 1=0.250", "น้ำหนักรวมทั้งหมด=0.000"}));
    }

    // A gypsum item of two work sets: slot rows 1 to 12, then a board row a set (13, 14), each
    // row numbered once; the summary at grid row 15.
    void gypsumItem()
    {
        qv::engine::test::JobRun job(db_->company());
        job.add(QStringLiteral("ceiling"), QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("1"),
                QStringLiteral("etcgyp0100700090B001:GB01X:600:400:50:1:60:40:0:0:0:GB01X:300:400:50:1:60:40:0:0:0"));
        Engine &e = job.e;
        e.discountHeader = QStringLiteral("ส่วนลด 0 %");
        GridModel g;
        prompt_.shown.clear();
        const CalcDetailResult r = RunCalcDetail(e, 1, g);
        QVERIFY2(r.completed, qPrintable(prompt_.lastText()));
        QStringList numbers;
        for (int row = 1; row <= 14; ++row)
            numbers << g.text(row, 0);
        // Slots G01 to G11 take rows 1 to 11, the frame row 12 and the two boards 13 and 14. A
        // number repeated or skipped between these groups would show here.
        QCOMPARE(numbers.join(QLatin1Char(',')), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14"));
        QCOMPARE(g.text(15, 0), QStringLiteral("15"));
        QCOMPARE(g.text(15, 1), QStringLiteral("ต้นทุนวัสดุ/อุปกรณ์"));
        QCOMPARE(g.text(12, 1), QStringLiteral("gypsum frame"));
        QCOMPARE(g.text(12, 4), QStringLiteral("-"));
        QCOMPARE(g.text(13, 1), QStringLiteral("slot GB-9"));
        // G01 is the one slot sold by the box, so its description gains the pack size; 10 is its
        // pt_uncl.
        QCOMPARE(g.text(1, 1), QStringLiteral("slot G01 (10 ตัว/กล่อง)"));
        QCOMPARE(r.weightRows, 3);
        QCOMPARE(g.text(g.rows() - 1, 6), QStringLiteral("0.000"));
        QVERIFY(CalcDetailCaption(job.job[1], e.s.ItemArea, QStringLiteral("ซม.")).startsWith(QStringLiteral("ceiling ปริมาณ ")));
    }
};

// The detail is written to a grid model and no window is opened, so a core application is enough.
// A test that creates a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestCalcDetail)
#include "tst_calcdetail.moc"
