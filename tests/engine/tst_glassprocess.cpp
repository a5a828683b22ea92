// Glass processing: the calculator's amounts, and the shape table (pane and edge lengths) as the
// decoder applies it to items priced against the demo catalogue.
#include <QtTest>
#include "base/Errors.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/GlassProcess.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

Fixed f(double v) { return Fixed::fromDouble(v); }

// A decoded item with m process lines: basis, quantity and unit price per line.
WorkState processLines(const QList<int> &basis, const QList<double> &qty, const QList<double> &price)
{
    WorkState s;
    const int m = int(basis.size());
    s.ProcessLineCount = m;
    sizeFromOne(s.ProcessBasis, std::max(m, 1));
    sizeFromOne(s.ProcessQty, std::max(m, 1));
    sizeFromOne(s.LineUnitPrice, std::max(m, 1));
    sizeFromOne(s.LineAmount, std::max(m, 1));
    for (int i = 0; i < m; ++i) {
        s.ProcessBasis[size_t(i + 1)] = int16_t(basis[i]);
        s.ProcessQty[size_t(i + 1)] = f(qty[i]);
        s.LineUnitPrice[size_t(i + 1)] = f(price[i]);
    }
    return s;
}

}  // namespace

using Sizes = QList<double>;  // A, B, C, D, E, H in cm
using Edges = QList<double>;  // AA, 2A, 2B, 2C, 2D and a count tag "04"; -1: the table gives none

class TestGlassProcess : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
private slots:
    void cleanupTestCase() { db_.reset(); }

    void amounts_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        QTest::newRow("per metre: 800 cm at 50") << 1 << 800.0 << 50.0 << 400.0;
        QTest::newRow("per metre: 188.4 cm at 35") << 1 << 188.4 << 35.0 << 65.94;
        QTest::newRow("four points at 30") << 0 << 4.0 << 30.0 << 120.0;
        QTest::newRow("10.5 sq ft at 12") << 2 << 10.5 << 12.0 << 126.0;
        QTest::newRow("unknown basis stays 0") << 7 << 10.0 << 12.0 << 0.0;
    }
    void amounts()
    {
        QFETCH(int, basis);
        QFETCH(double, qty);
        QFETCH(double, price);
        QFETCH(double, amount);
        WorkState s = processLines({basis}, {qty}, {price});
        int priced = 0;
        Calculate_GlassProcess(s, RunMode::Price, [&] { ++priced; });
        QCOMPARE(s.LineAmount[1], f(amount));
        QCOMPARE(priced, 1);
    }

    void pricingCallByMode()
    {
        // No process line: nothing to amount, the item is still priced outside mode "A".
        WorkState none = processLines({}, {}, {});
        int priced = 0;
        Calculate_GlassProcess(none, RunMode::Price, [&] { ++priced; });
        QCOMPARE(priced, 1);
        QCOMPARE(none.LineAmount[1], Fixed());
        // Mode "A" writes the amounts but does not price.
        WorkState s = processLines({1, 0}, {800, 4}, {50, 30});
        Calculate_GlassProcess(s, RunMode::Materials, [&] { ++priced; });
        QCOMPARE(priced, 1);
        QCOMPARE(s.LineAmount[1], f(400));
        QCOMPARE(s.LineAmount[2], f(120));
    }

    // Each shape of the designer on clear 5 mm glass with grinding (process 01, per metre) on
    // "AA" and on each edge, and drilling (process 02, per point) as the last line.
    void shapeTable_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<Sizes>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("area");
        QTest::addColumn<Edges>("edges");
        QTest::newRow("01 rectangle") << "01" << Sizes{120, 80, 0, 0, 0, 0} << 120.0 << 80.0 << 0.96
                                      << Edges{800, 120, 80, 0, 0, 4};
        QTest::newRow("01 with C and D") << "01" << Sizes{120, 80, 30, 40, 0, 0} << 120.0 << 80.0 << 0.96
                                         << Edges{800, 120, 80, 30, 40, 4};
        QTest::newRow("02") << "02" << Sizes{100, 50, 0, 0, 0, 70} << 70.0 << 100.0 << 0.5
                            << Edges{600, 100, 50, 100, 50, 4};
        QTest::newRow("03") << "03" << Sizes{100, 60, 80, 40, 120, 0} << 120.0 << 80.0 << 0.96
                            << Edges{560, 100, 60, 100, 60, 4};
        QTest::newRow("04") << "04" << Sizes{50, 0, 0, 0, 0, 90} << 90.0 << 50.0 << 0.45
                            << Edges{400, 50, 50, 50, 50, 4};
        QTest::newRow("05 has no edge D") << "05" << Sizes{60, 80, 100, 0, 0, 0} << 80.0 << 60.0 << 12.81
                                          << Edges{480, 60, 80, 60, 0, 4};
        // Circle of radius 30: 60 x 60, an edge of 2 x 30 x 3.14 whatever the tag.
        QTest::newRow("06 circle") << "06" << Sizes{30, 0, 0, 0, 0, 0} << 60.0 << 60.0 << 3.0168
                                   << Edges{188.4, 188.4, 188.4, 188.4, 188.4, 4};
        QTest::newRow("07 ellipse") << "07" << Sizes{40, 30, 0, 0, 0, 0} << 80.0 << 60.0 << 4.0223
                                    << Edges{222.0315, 222.0315, 222.0315, 222.0315, 222.0315, 4};
        QTest::newRow("08 unknown") << "08" << Sizes{40, 30, 0, 0, 0, 0} << 0.0 << 0.0 << 0.0
                                    << Edges{0, 0, 0, 0, 0, 4};
    }
    void shapeTable()
    {
        QFETCH(QString, shape);
        QFETCH(Sizes, size);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, area);
        QFETCH(Edges, edges);
        if (!db_)
            db_ = std::make_unique<test::TestDb>(true);  // one database for the table's rows
        test::TestDb *db = db_.get();

        GlassProcessItemCode code;
        code.glassTypeId = QStringLiteral("01");
        code.glassSpec = QStringLiteral("01");
        code.thickCode = QStringLiteral("05");
        code.shape = shape;
        for (int i = 0; i < 6; ++i)
            code.sizes[size_t(i)] = size[i];
        for (const char *tag : {"AA", "2A", "2B", "2C", "2D"})
            code.processes.push_back({QStringLiteral("01"), QString::fromLatin1(tag)});
        code.processes.push_back({QStringLiteral("02"), QStringLiteral("04")});

        test::JobItems job;
        job.add("G1", "glass", "0", "0", "1", code.pack());
        CatalogueCache catalogue(db->company());
        JobMaterialLists materials;
        RunSettings rs;
        rs.DataDbName = db->company();
        Engine e(rs, job.items, catalogue, materials);
        InstallPricing(e, PricingContext());
        test::ScriptedPrompt prompt;
        e.CalcMode = engine::RunMode::Materials;
        e.s.CurrentRow = 1;
        xSumeryReset(e.s);
        QVERIFY(e.Extract_Code());
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(e.s.GpjWidth, f(width));
        QCOMPARE(e.s.GpjHeight, f(height));
        QCOMPARE(e.s.GpjArea, f(area));
        for (int i = 0; i < edges.size(); ++i)
            QCOMPARE(e.s.ProcessQty[size_t(i + 1)], f(edges[i]));
        // Grinding at 35 per metre of 5 mm glass, drilling at 40 a point, one pane each.
        QCOMPARE(e.s.LineAmount[1], f(35 * edges[0] / 100));
        QCOMPARE(e.s.LineAmount[6], f(160));
    }
};

QTEST_GUILESS_MAIN(TestGlassProcess)
#include "tst_glassprocess.moc"
