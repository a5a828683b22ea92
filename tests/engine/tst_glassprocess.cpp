// Glass processing: the shape table (pane and edge lengths) and the calculator's amounts.
#include <QtTest>
#include "base/Errors.h"
#include "engine/GlassProcess.h"

using namespace qv;
using namespace qv::engine;

namespace {

Fixed f(double v) { return Fixed::fromDouble(v); }

GpjSizes sizes(double A, double B, double C, double D, double E, double H)
{
    return GpjSizes{Fixed(), f(A), f(B), f(C), f(D), f(E), f(H)};
}

// A decoded item with m process lines: basis, quantity and unit price per line.
WorkState processLines(const QList<int> &basis, const QList<double> &qty, const QList<double> &price)
{
    WorkState s;
    const int m = int(basis.size());
    sizeFromOne(s.ProcessBasis, m);
    sizeFromOne(s.ProcessQty, m);
    sizeFromOne(s.LineUnitPrice, m);
    sizeFromOne(s.LineAmount, m);
    for (int i = 0; i < m; ++i) {
        s.ProcessBasis[size_t(i + 1)] = int16_t(basis[i]);
        s.ProcessQty[size_t(i + 1)] = f(qty[i]);
        s.LineUnitPrice[size_t(i + 1)] = f(price[i]);
    }
    return s;
}

}  // namespace

using Edges = QList<double>;  // AA, 2A, 2B, 2C, 2D, another tag; -1 = the table gives none
Q_DECLARE_METATYPE(qv::engine::GpjSizes)

class TestGlassProcess : public QObject {
    Q_OBJECT
private slots:
    void shapes_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<GpjSizes>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("area");
        QTest::addColumn<Edges>("edges");
        // Rectangle 120 x 80 (C and D left 000.0).
        QTest::newRow("01 rectangle") << "01" << sizes(120, 80, 0, 0, 0, 0) << 120.0 << 80.0 << 0.96
                                      << Edges{800, 120, 80, 0, 0, -1};
        QTest::newRow("02") << "02" << sizes(100, 50, 0, 0, 0, 70) << 70.0 << 100.0 << 0.5
                            << Edges{600, 100, 50, 100, 50, -1};
        QTest::newRow("03") << "03" << sizes(100, 60, 80, 40, 120, 0) << 120.0 << 80.0 << 0.96
                            << Edges{560, 100, 60, 100, 60, -1};
        QTest::newRow("04 every tag A") << "04" << sizes(50, 0, 0, 0, 0, 90) << 90.0 << 50.0 << 0.45
                                        << Edges{400, 50, 50, 50, 50, 50};
        QTest::newRow("05 no edge D") << "05" << sizes(60, 80, 100, 0, 0, 0) << 80.0 << 60.0 << 12.81
                                      << Edges{480, 60, 80, 60, -1, -1};
        // Circle of radius 30: 60 x 60, edge 2 x 30 x 3.14 for every tag.
        QTest::newRow("06 circle") << "06" << sizes(30, 0, 0, 0, 0, 0) << 60.0 << 60.0 << 3.0168
                                   << Edges{188.4, 188.4, 188.4, 188.4, 188.4, 188.4};
        QTest::newRow("07 ellipse") << "07" << sizes(40, 30, 0, 0, 0, 0) << 80.0 << 60.0 << 4.0223
                                    << Edges{222.0315, 222.0315, 222.0315, 222.0315, 222.0315, 222.0315};
    }
    void shapes()
    {
        QFETCH(QString, shape);
        QFETCH(GpjSizes, size);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, area);
        QFETCH(Edges, edges);
        const auto g = GpjShapeGeometry(shape, size);
        QVERIFY(g);
        QCOMPARE(g->width, f(width));
        QCOMPARE(g->height, f(height));
        QCOMPARE(g->area, f(area));
        const QStringList tags{"AA", "2A", "2B", "2C", "2D", "04"};
        for (int i = 0; i < tags.size(); ++i) {
            const auto len = GpjEdgeLength(shape, tags[i], size);
            if (edges[i] < 0)
                QVERIFY2(!len, qPrintable(tags[i]));
            else
                QCOMPARE(len.value_or(f(-1)), f(edges[i]));
        }
    }

    void unknownShape()
    {
        QVERIFY(!GpjShapeGeometry(QStringLiteral("08"), sizes(1, 1, 1, 1, 1, 1)));
        QVERIFY(!GpjEdgeLength(QStringLiteral("08"), QStringLiteral("AA"), sizes(1, 1, 1, 1, 1, 1)));
    }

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
        Calculate_GlassProcess(s, QStringLiteral("P"), [&] { ++priced; });
        QCOMPARE(s.LineAmount[1], f(amount));
        QCOMPARE(priced, 1);
    }

    void pricingCallByMode()
    {
        // No process line: nothing to amount, the item is still priced outside mode "A".
        WorkState none = processLines({}, {}, {});
        int priced = 0;
        Calculate_GlassProcess(none, QStringLiteral("P"), [&] { ++priced; });
        QCOMPARE(priced, 1);
        // Mode "A" writes the amounts but does not price.
        WorkState s = processLines({1, 0}, {800, 4}, {50, 30});
        Calculate_GlassProcess(s, QStringLiteral("A"), [&] { ++priced; });
        QCOMPARE(priced, 1);
        QCOMPARE(s.LineAmount[1], f(400));
        QCOMPARE(s.LineAmount[2], f(120));
    }
};

QTEST_GUILESS_MAIN(TestGlassProcess)
#include "tst_glassprocess.moc"
