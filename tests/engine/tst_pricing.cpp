// Item pricing (labour, consumables, operating cost, profit margin, discount, rounding step), the
// job's area and the item grid's layout.
#include <QtTest>
#include "base/Errors.h"
#include "base/GridModel.h"
#include "engine/Pricing.h"
#include "engine/ItemCode.h"
#include "engine/RowSize.h"
#include "support/GridShows.h"
#include "support/JobItems.h"

using namespace qv;
using namespace qv::engine;

namespace {

// The five defaults in the order used throughout the tests: production labour per m2, installation
// labour per m2, consumables %, operating cost %, and margin % on the selling price. They are
// variants so that a test can pass a null for a default that was left empty.
MakerDefaults maker(QVariant mk3, QVariant mk4, QVariant mk5, QVariant mk6, QVariant mk7)
{
    MakerDefaults m;
    m.mk3 = mk3;
    m.mk4 = mk4;
    m.mk5 = mk5;
    m.mk6 = mk6;
    m.mk7 = mk7;
    return m;
}

// The record of one design item (width, height, quantity as typed).
ItemInput oneItem(const QString &w, const QString &h, const QString &qty, const QString &code = QStringLiteral("wnd00101"))
{
    // The job exists only inside this function. The record at the row that add reports is returned
    // by value, so it stays valid after the job is gone.
    qv::test::JobItems job;
    return job[job.add(QStringLiteral("W1"), QStringLiteral("window"), w, h, qty, code)];
}

}  // namespace

class TestPricing : public QObject {
    Q_OBJECT
private slots:
    // The size every document names an item by, as entered and in the login's unit: a ceiling's
    // every work set with its count, a processed pane from its code, any other row its cells.
    void rowSizeAsEntered_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("perCm");
        QTest::addColumn<QString>("expected");
        // Each triple is width, height and count. In the packed numbers the count comes fourth,
        // after the fixed 50, and the other numbers play no part in the expected texts.
        auto ceiling = [](std::initializer_list<std::array<int, 3>> sets) {
            GypsumItemCode c;
            c.frameGroupNo = 1;
            c.frameProfileField = QStringLiteral("00090");
            for (const auto &s : sets) {
                WorkSetCode w;
                w.boardPartId = QStringLiteral("GB01");
                w.numbers = {s[0], s[1], 50, s[2], 60, 40, 0, 0, 0};
                c.sets.push_back(w);
            }
            return c.pack();
        };
        GlassProcessItemCode pane;
        pane.glassTypeId = QStringLiteral("01");
        pane.glassSpec = QStringLiteral("01");
        pane.thickCode = QStringLiteral("05");
        // The half centimetre shows how fractions are written: 80.5 in centimetres, and 805
        // without a decimal point in millimetres.
        pane.sizes = {120, 80.5, 0, 0, 0, 0};
        pane.processes = {{QStringLiteral("01"), QStringLiteral("AA")}};
        for (int perCm : {1, 10}) {
            const QString u = perCm == 1 ? QStringLiteral("ซม.") : QStringLiteral("มม.");
            // Takes whole centimetres, which is why the pane's 80.5 is written out separately for
            // each unit below.
            auto n = [&](int cm) { return QString::number(cm * perCm); };
            const QByteArray tag = perCm == 1 ? ", cm" : ", mm";
            // A single set made once is named by its size alone. The count appears when it is
            // above 1 or when there are several sets, and then a count of 1 is written too.
            QTest::newRow(("one set" + tag).constData()) << ceiling({{600, 400, 1}}) << perCm << n(600) + "x" + n(400) + " " + u;
            QTest::newRow(("one set made twice" + tag).constData()) << ceiling({{600, 400, 2}}) << perCm
                                                      << n(600) + "x" + n(400) + " " + u + " 2 ชุด";
            QTest::newRow(("sets of 1 and 2" + tag).constData()) << ceiling({{400, 500, 1}, {300, 350, 2}}) << perCm
                                                   << n(400) + "x" + n(500) + " " + u + " 1 ชุด, " + n(300) + "x" + n(350) + " " + u + " 2 ชุด";
            QTest::newRow(("processed pane" + tag).constData()) << pane.pack() << perCm
                                                  << n(120) + "x" + (perCm == 1 ? QStringLiteral("80.5") : QStringLiteral("805")) + " " + u;
            // The cells are already in the login's unit, so 160x110 is shown unchanged with either
            // unit. Sizes taken from a code are in centimetres and have to be multiplied.
            QTest::newRow(("window: its cells" + tag).constData()) << QStringLiteral("sl2s0101") << perCm << QStringLiteral("160x110 ") + u;
        }
    }
    void rowSizeAsEntered()
    {
        QFETCH(QString, code);
        QFETCH(int, perCm);
        const QString u = perCm == 1 ? QStringLiteral("ซม.") : QStringLiteral("มม.");
        GridModel g;
        InitPriceGrid(g, u);
        // All data rows get the same cells, 160 and 110. An expected 600x400 for a ceiling can
        // therefore come from the code alone.
        AddPriceRow(g, QString(), QStringLiteral("item"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"), code);
        QTEST(RowSizeText(g, 1, u, perCm), "expected");
    }

    void roundingStep_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("expected");
        // A value above zero always moves up to the next multiple, even from an exact one: 1234.56
        // and 1200 both give 1300 at step 100. Zero stays zero, so an empty charge doesn't turn
        // into a whole step, and step 0 switches the rounding off.
        QTest::newRow("100 up") << 1234.56 << 100 << 1300.0;
        QTest::newRow("100 exact multiple rises a step") << 1200.0 << 100 << 1300.0;
        QTest::newRow("100 just above") << 1200.01 << 100 << 1300.0;
        QTest::newRow("10 exact multiple") << 1230.0 << 10 << 1240.0;
        QTest::newRow("10 fraction") << 1231.4 << 10 << 1240.0;
        QTest::newRow("zero stays") << 0.0 << 100 << 0.0;
        QTest::newRow("step 0 none") << 1200.0 << 0 << 1200.0;
    }
    void roundingStep()
    {
        QFETCH(double, value);
        QFETCH(int, step);
        QFETCH(double, expected);
        QCOMPARE(RoundUpToStep(value, step), expected);
    }

    // The worked cases, each column as text: cost, labour, profit, price, discount, amount and
    // the hidden production labour, installation labour and operating cost.
    void priceRow_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<double>("material");
        // In the order production labour, installation labour, consumables, operating cost,
        // margin, as maker takes them.
        QTest::addColumn<QList<double>>("mk");  // mk_3 .. mk_7
        QTest::addColumn<double>("discount");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("expected");

        // Margin on the selling price: 700 / (1 - 0.30) = 1000, profit 300 (not a 910 mark-up).
        QTest::newRow("margin 30 %")
            << "0" << "0" << "1" << 700.0 << QList<double>{0, 0, 0, 0, 30} << 0.0 << 0
            << QStringList{"700.00", "0.00", "300.00", "1,000.00", "0.00", "1,000.00", "0.00",
                           "0.00", "0.00"};
        // The price column is for one piece; the quantity enters in the amount alone, 2 x 1,200 =
        // 2,400.
        QTest::newRow("margin 0: price is the cost")
            << "0" << "0" << "2" << 1200.0 << QList<double>{0, 0, 0, 0, 0} << 0.0 << 0
            << QStringList{"1,200.00", "0.00", "0.00", "1,200.00", "0.00", "2,400.00", "0.00",
                           "0.00", "0.00"};
        // The margin is a share of the price and not of the cost: 600 / (1 - 0.50) = 1,200, half
        // of which is profit.
        QTest::newRow("margin 50 doubles")
            << "0" << "0" << "1" << 600.0 << QList<double>{0, 0, 0, 0, 50} << 0.0 << 0
            << QStringList{"600.00", "0.00", "600.00", "1,200.00", "0.00", "1,200.00", "0.00",
                           "0.00", "0.00"};
        // The profit is worked out before the step is applied. It stays 0.00 although the price
        // rises from 1,200 to 1,300, so cost and profit don't add up to the rounded price.
        QTest::newRow("step 100 raises an exact multiple")
            << "0" << "0" << "1" << 1200.0 << QList<double>{0, 0, 0, 0, 0} << 0.0 << 100
            << QStringList{"1,200.00", "0.00", "0.00", "1,300.00", "0.00", "1,300.00", "0.00",
                           "0.00", "0.00"};
        // 100 x 200 cm = 2 m2: production 150/m2 = 300, installation 50/m2 = 100; material 1000,
        // consumables 5 % = 50, subtotal 1450, operating 10 % = 145, price 1595 / 0.7 =
        // 2278.5714, discount 10 % = 227.8571, profit 683.5714; step 10 rounds price, discount
        // and the hidden columns up (300 -> 310, 100 -> 110, 145 -> 150); amount 3 x (2280 - 230).
        QTest::newRow("labour, consumables, operating, discount, step 10")
            << "100" << "200" << "3" << 1000.0 << QList<double>{150, 50, 5, 10, 30} << 10.0 << 10
            << QStringList{"1,195.00", "400.00", "683.57", "2,280.00", "230.00", "6,150.00",
                           "310.00", "110.00", "150.00"};
        // The amount is built from the two-decimal figures that the row shows: 2,278.57 - 227.86 =
        // 2,050.71, times 3 = 6,152.13. With the unrounded price and discount it would be
        // 6,152.14, and the printed columns would no longer agree with each other.
        QTest::newRow("same without a step")
            << "100" << "200" << "3" << 1000.0 << QList<double>{150, 50, 5, 10, 30} << 10.0 << 0
            << QStringList{"1,195.00", "400.00", "683.57", "2,278.57", "227.86", "6,152.13",
                           "300.00", "100.00", "145.00"};
        // No installation labour: column 14 "0.00" whatever the step; column 7 is production only.
        QTest::newRow("no installation labour, step 100")
            << "100" << "100" << "1" << 0.0 << QList<double>{200, 0, 0, 0, 0} << 0.0 << 100
            << QStringList{"0.00", "200.00", "0.00", "300.00", "0.00", "300.00", "300.00",
                           "0.00", "0.00"};
        // Grid texts with grouping are read as numbers: 1,200 x 1,000 mm = 1.2 m2 (factor 1000 is
        // not used here: the login works in centimetres, so 1,200 cm x 1,000 cm = 120 m2).
        QTest::newRow("grouped cells")
            << "1,200.00" << "1,000" << "1" << 0.0 << QList<double>{1, 0, 0, 0, 0} << 0.0 << 0
            << QStringList{"0.00", "120.00", "0.00", "120.00", "0.00", "120.00", "120.00",
                           "0.00", "0.00"};
    }
    void priceRow()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, qty);
        QFETCH(double, material);
        QFETCH(QList<double>, mk);
        QFETCH(double, discount);
        QFETCH(int, step);
        QFETCH(QStringList, expected);

        const ItemInput item = oneItem(width, height, qty);
        // The material is split into a quarter and three quarters, 700 into 175 and 525, so the
        // cost can be right only if the line amounts are summed.
        const std::vector<Fixed> lines{Fixed::fromDouble(material * 0.25),
                                       Fixed::fromDouble(material * 0.75)};
        PriceInput in;
        in.designId = QStringLiteral("wnd00101");
        in.lineAmounts = lines;
        PricingContext ctx;
        ctx.discountPercent = discount;
        ctx.roundingStep = step;
        ItemPricing out;
        // The second argument is the grid row, which comes back in the result. The working figures
        // go to out, while the money columns are in the returned value, which is empty when
        // nothing is to be written.
        const auto priced = PriceItem(item, 1, in, maker(mk[0], mk[1], mk[2], mk[3], mk[4]), ctx, out);
        QVERIFY(priced);
        QCOMPARE(priced->row, 1);
        // Compares the formatted texts, so grouping and the two decimals are part of what has to
        // match.
        QCOMPARE(qv::test::JobItems::moneyTexts(*priced), expected);
        QCOMPARE(out.ItemMaterialCost, Fixed::fromDouble(material));
        // The profit is what is left of the unrounded price.
        QCOMPARE(out.ItemProfit, out.ItemPrice - out.ItemOperating - out.ItemSubtotal);
    }

    void onlyThePriceRunWrites()
    {
        const ItemInput item = oneItem(QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"));
        const std::vector<Fixed> lines{Fixed::fromInt(700)};
        PriceInput in;
        in.designId = QStringLiteral("wnd00101");
        in.lineAmounts = lines;
        PricingContext ctx;
        // In a run other than the price run the item is still calculated in full and out is
        // filled, but no row figures are returned. The other tests leave the mode at its default,
        // for which they do come back.
        ctx.calcMode = engine::RunMode::Detail;
        ItemPricing out;
        QVERIFY(!PriceItem(item, 1, in, maker(100, 0, 0, 0, 30), ctx, out));
        QCOMPARE(out.ItemArea, Fixed::fromInt(1));
        // 700 of material and 100 of production labour on 1 m2 make 800, and 800 / 0.7 =
        // 1142.8571. The raw part counts ten-thousandths, so the four decimals are compared
        // exactly without passing through a double.
        QCOMPARE(out.ItemPrice, Fixed::fromInt(1142) + Fixed::fromRaw(8571));  // 800 / 0.7
    }

    void areaAndCostByKind_data()
    {
        QTest::addColumn<QString>("designId");
        QTest::addColumn<double>("expectedArea");
        QTest::addColumn<double>("expectedMaterial");
        // Design items: width x height of the row (300 x 200 cm = 6 m2).
        QTest::newRow("design") << "wnd00101" << 6.0 << 100.0;
        // Ceiling and cladding: the sets' areas 1..WorkSetNo (2 of 3 sets so far: 4 + 5), not the
        // row's width and length (one set's, in centimetres whatever the login).
        QTest::newRow("gypsum") << "etcgyp01" << 9.0 << 100.0;
        QTest::newRow("composite") << "etccmp01" << 9.0 << 100.0;
        // Glass processing: the pane's area, and the pane's price added to the processes.
        QTest::newRow("glass processing") << "etcgpj01" << 0.96 << 145.5;
    }
    void areaAndCostByKind()
    {
        QFETCH(QString, designId);
        QFETCH(double, expectedArea);
        QFETCH(double, expectedMaterial);
        // Each kind gets the same row, lines, set areas and pane figures. The three possible
        // areas, 6, 9 and 0.96, all differ, so taking the area from the wrong source can't pass
        // unnoticed.
        const ItemInput item = oneItem(QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("1"), designId);
        const std::vector<Fixed> lines{Fixed::fromInt(60), Fixed::fromInt(40)};
        // The third area is filled in but lies beyond workSetNo. Adding it would give 16 instead
        // of 4 + 5 = 9.
        const std::vector<Fixed> areas{Fixed::fromInt(4), Fixed::fromInt(5), Fixed::fromInt(7)};
        PriceInput in;
        in.designId = designId;
        in.lineAmounts = lines;
        in.setAreas = areas;
        in.workSetNo = 2;
        in.gpjArea = Fixed::fromDouble(0.96);
        // Set for all kinds but added for glass processing alone: 60 + 40 + 45.5 = 145.5, while
        // the others stay at 100.
        in.glassPiecePrice = Fixed::fromDouble(45.5);
        PricingContext ctx;
        ItemPricing out;
        // The defaults are all zero and the returned row figures are ignored, as area and material
        // cost are read from out.
        PriceItem(item, 1, in, maker(0, 0, 0, 0, 0), ctx, out);
        QCOMPARE(out.ItemArea, Fixed::fromDouble(expectedArea));
        QCOMPARE(out.ItemMaterialCost, Fixed::fromDouble(expectedMaterial));
    }

    // A failing item gives no figures for its row (no half-written money columns).
    void failuresLeaveTheRow_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QVariant>("mk3");
        QTest::addColumn<QVariant>("mk7");
        QTest::addColumn<int>("roundingError");
        QTest::addColumn<int>("error");
        // The price is divided by 1 minus the margin, which is 0 at 100 %. This has to end as a
        // division error and not as an infinite price.
        QTest::newRow("margin 100 %") << "100" << QVariant(0) << QVariant(100) << 0 << int(err::DivisionByZero);
        // A null default is an error of its own and isn't read as 0, which would sell the item
        // without its labour.
        QTest::newRow("empty default") << "100" << QVariant() << QVariant(30) << 0 << int(err::NullValue);
        // "1x0" is refused as a whole; reading the leading 1 as the width would price a wrong
        // size.
        QTest::newRow("width not a number") << "1x0" << QVariant(0) << QVariant(30) << 0 << int(err::TypeMismatch);
        // The missing rounding row is recorded in the context as an error number, and the error is
        // raised when an item is priced. A job without priced items is therefore not stopped by it
        // here.
        QTest::newRow("no rounding row") << "100" << QVariant(0) << QVariant(30) << int(err::NoCurrentRow)
                                         << int(err::NoCurrentRow);
    }
    void failuresLeaveTheRow()
    {
        QFETCH(QString, width);
        QFETCH(QVariant, mk3);
        QFETCH(QVariant, mk7);
        QFETCH(int, roundingError);
        QFETCH(int, error);
        const ItemInput item = oneItem(width, QStringLiteral("100"), QStringLiteral("1"));
        const std::vector<Fixed> lines{Fixed::fromInt(700)};
        PriceInput in;
        in.designId = QStringLiteral("wnd00101");
        in.lineAmounts = lines;
        PricingContext ctx;
        ctx.roundingError = roundingError;
        ItemPricing out;
        // Because PriceItem throws, it returns no figures that a caller could write to the row.
        // Reaching QFAIL means that it accepted the input. Any exception that isn't a QvError is
        // not caught here.
        try {
            PriceItem(item, 1, in, maker(mk3, 0, 0, 0, mk7), ctx, out);
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), error);
        }
    }

    void intermediateCallsDoNotWrite()
    {
        const ItemInput item = oneItem(QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"));
        const std::vector<Fixed> lines{Fixed::fromInt(700)};
        PriceInput in;
        in.designId = QStringLiteral("wnd00101");
        in.lineAmounts = lines;
        PricingContext ctx;
        ItemPricing out;
        // The last argument false suppresses the row figures even though the context is in its
        // default mode. The price is calculated all the same: 700 / 0.7 = 1000.
        QVERIFY(!PriceItem(item, 1, in, maker(0, 0, 0, 0, 30), ctx, out, false));
        QCOMPARE(out.ItemPrice, Fixed::fromInt(1000));
        // Called again with the same out. The price is 1,000.00 once more, so figures left by an
        // earlier call are replaced and not added to.
        const auto priced = PriceItem(item, 1, in, maker(0, 0, 0, 0, 30), ctx, out, true);
        QVERIFY(priced);
        QCOMPARE(formatMoney(priced->price), QStringLiteral("1,000.00"));
    }

    void plainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Trailing zeros and the decimal point are dropped, so 12.5 stays 12.5 and 3.0 becomes 3.
        // Unlike the money texts there are no grouping commas, and up to four decimals are kept,
        // as in 0.0625.
        QTest::newRow("12.5") << 12.5 << "12.5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("four decimals") << 0.0625 << "0.0625";
        QTest::newRow("no grouping") << 12345.25 << "12345.25";
    }
    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PlainNumber(Fixed::fromDouble(value)), text);
    }

    // The job's area is each item's quantity times its area; an extra charge (0.0 x 0.0) adds nothing.
    void jobArea()
    {
        qv::test::JobItems job;
        // 2 x (250 x 100 cm) = 5 m2, 3 x (150 x 100) = 4.5 m2.
        job.add("A", "a", "250", "100", "2", "wnd00101");
        job.add("B", "b", "150", "100", "3", "wnd00102");
        // The extra charge has size cells "0.0" and a quantity of 1. They have to be read as
        // numbers and give an area of exactly zero.
        job.add("", "extra", "0.0", "0.0", "1", "ext01500");
        Fixed area;
        // Items count from 1, as the rows of the price grid do, and the extra charge is item 3.
        for (int r = 1; r < job.rows(); ++r)
            area += RowArea(job[r], 100);
        QCOMPARE(area, Fixed::fromDouble(9.5));
        QCOMPARE(PlainNumber(area), QStringLiteral("9.5"));
        QCOMPARE(RowArea(job[3], 100), Fixed());
    }

    void gridLayout()
    {
        GridModel g;
        InitPriceGrid(g, QStringLiteral("มม."));
        QCOMPARE(g.cols(), 19);
        // A fresh grid has the header and the totals row, with no items yet.
        QCOMPARE(g.rows(), 2);
        QCOMPARE(g.text(0, 3), QStringLiteral("กว้าง (มม.)"));
        QCOMPARE(g.text(0, 10), QStringLiteral("ส่วนลด 0 %"));
        QCOMPARE(g.text(0, 18), QStringLiteral("รหัสคำนวณแบบงาน"));
        // Columns 12 to 18, among them the design code, are kept in the grid at width 0. They
        // carry data for other steps without being shown, so code that reads them must not go by
        // what is visible.
        for (int c = 12; c < 19; ++c)
            QCOMPARE(g.colWidth(c), 0);
        // The new item goes in above the totals row and its row number is returned. The totals
        // move from row 1 to row 2, so a row number held for them before the call is out of date.
        const int row = AddPriceRow(g, "W1", "window", "1200", "1000", "2", "code");
        QCOMPARE(row, 1);
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(2, 0), QString());  // the totals row is recognised by an empty column 0
        // An item that hasn't been priced yet shows "0.00" and not an empty cell, so the amount
        // can be read as a number from the start.
        QCOMPARE(g.text(1, PriceCol::Amount), QStringLiteral("0.00"));
    }
};

QTEST_GUILESS_MAIN(TestPricing)
#include "tst_pricing.moc"
