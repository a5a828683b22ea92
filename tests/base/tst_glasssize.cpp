// Glass sizes in inches: standard sheets, inches and eighths, texts and square feet.
#include <QtTest>
#include "base/GlassSize.h"

using namespace qv;

namespace {
// Checks how a pane's measured inches become a written size, a standard sheet and an area in
// square feet. The tests are mostly table driven: a function ending in _data fills the rows and Qt
// Test runs the slot of the same name once for each row. Decimal inputs pass through fx(), so the
// comparisons are made between Fixed values and not between doubles. GlassTenths() supplies the
// tenths digit that InchesAndEighths() and GlassSizeInches() take as a separate argument.
Fixed fx(double v) { return Fixed::fromDouble(v); }
}

class TestGlassSize : public QObject {
    Q_OBJECT
private slots:
    void roundUp_data();
    void roundUp();
    void everyStandardSize();
    void eighths_data();
    void eighths();
    void sizeTexts_data();
    void sizeTexts();
    void tenthsFromSize_data();
    void tenthsFromSize();
};

// The rows sit on and just beside the steps: an exact size stays, and the least excess moves to
// the next sheet. The result 0 means that no sheet fits, which holds above 312 as well as for zero
// and negative sizes.
void TestGlassSize::roundUp_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<double>("sheet");
    QTest::newRow("12") << 12.0 << 12.0;
    QTest::newRow("12.0001") << 12.0001 << 24.0;
    QTest::newRow("0.0001") << 0.0001 << 12.0;
    QTest::newRow("24.5") << 24.5 << 30.0;
    QTest::newRow("30") << 30.0 << 30.0;
    QTest::newRow("30.0001") << 30.0001 << 36.0;
    QTest::newRow("41.9") << 41.9 << 42.0;
    QTest::newRow("48") << 48.0 << 48.0;
    QTest::newRow("48.5") << 48.5 << 60.0;
    QTest::newRow("60") << 60.0 << 60.0;
    QTest::newRow("60.0001") << 60.0001 << 72.0;
    QTest::newRow("300.5") << 300.5 << 312.0;
    QTest::newRow("312") << 312.0 << 312.0;
    QTest::newRow("312.0001 beyond") << 312.0001 << 0.0;
    QTest::newRow("312.1 beyond") << 312.1 << 0.0;
    QTest::newRow("1000 beyond") << 1000.0 << 0.0;
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("negative") << -12.0 << 0.0;
}

void TestGlassSize::roundUp()
{
    QFETCH(double, inches);
    QFETCH(double, sheet);
    QCOMPARE(RoundUpGlassInches(fx(inches)), fx(sheet));
}

// The 28 standard sizes: each is its own sheet, and the size just above the previous standard
// size rounds up to it.
void TestGlassSize::everyStandardSize()
{
    // The steps are uneven up to 48 and then 12 inches apart: 6 sizes here and (312 - 60) / 12 + 1
    // = 22 from the loop make 28.
    QList<int> sizes{12, 24, 30, 36, 42, 48};
    for (int s = 60; s <= 312; s += 12)
        sizes << s;
    QCOMPARE(sizes.size(), 28);
    int previous = 0;
    for (int s : sizes) {
        QCOMPARE(RoundUpGlassInches(Fixed::fromInt(s)), Fixed::fromInt(s));
        // One raw unit is the smallest step a Fixed can take, so these two lines test the exact
        // edges of the interval. For 30 they are just above 24 and just below 30.
        QCOMPARE(RoundUpGlassInches(Fixed::fromInt(previous) + Fixed::fromRaw(1)), Fixed::fromInt(s));
        QCOMPARE(RoundUpGlassInches(Fixed::fromInt(s) - Fixed::fromRaw(1)), Fixed::fromInt(s));
        previous = s;
    }
}

// In the result the digit after the point counts eighths, so it runs from 0 to 7. It is derived
// from the tenths digit: 5/8 is 0.625, whose tenths digit 6 becomes 5, and 7/8 is 0.875, whose 8
// becomes 7. Digits up to 4 already match, as 3/8 is 0.375, and 9 is held at 7. The hundredths are
// dropped.
void TestGlassSize::eighths_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<double>("tenths");
    QTest::addColumn<double>("expected");
    QTest::newRow("36.25") << 36.25 << 0.2 << 36.2;
    QTest::newRow("0.4 stays") << 10.45 << 0.4 << 10.4;
    QTest::newRow("0.5 -> 0.4") << 10.5 << 0.5 << 10.4;
    QTest::newRow("0.6 -> 0.5") << 10.6 << 0.6 << 10.5;
    QTest::newRow("0.7 -> 0.6") << 10.7 << 0.7 << 10.6;
    QTest::newRow("0.8 -> 0.7") << 10.8 << 0.8 << 10.7;
    QTest::newRow("0.9 -> 0.7") << 30.95 << 0.9 << 30.7;
    QTest::newRow("0.0") << 30.05 << 0.0 << 30.0;
}

void TestGlassSize::eighths()
{
    QFETCH(double, inches);
    QFETCH(double, tenths);
    QFETCH(double, expected);
    QCOMPARE(InchesAndEighths(fx(inches), fx(tenths)), fx(expected));
}

void TestGlassSize::sizeTexts_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("widthTenths");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("heightTenths");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("sheetText");
    QTest::addColumn<double>("area");
    // The sheet area is divided by 144 square inches per square foot: 42 * 48 / 144 = 14.
    QTest::newRow("36.25x48") << 36.25 << 0.2 << 48.0 << 0.0 << QStringLiteral("36.2*48 นิ้ว")
                              << QStringLiteral("42*48") << 14.0;
    // A wide pane reads width by height; its standard sheet smaller side first.
    QTest::newRow("59.37x23.62 wide") << 59.37 << 0.3 << 23.62 << 0.6
                                      << QStringLiteral("59.3*23.5 นิ้ว") << QStringLiteral("24*60") << 10.0;
    QTest::newRow("12x12") << 12.0 << 0.0 << 12.0 << 0.0 << QStringLiteral("12*12 นิ้ว")
                           << QStringLiteral("12*12") << 1.0;
    // No sheet covers 400 inches, so that side becomes 0 and so does the area. The 24 comes first
    // because the order follows the pane's own sides, 20 before 400, and not the sheet values.
    QTest::newRow("400x20 beyond") << 400.0 << 0.0 << 20.0 << 0.0 << QStringLiteral("400*20 นิ้ว")
                                   << QStringLiteral("24*0") << 0.0;
    // The sheet is chosen from the size in eighths, not from the raw inches. 30.05 reads 30.0 and
    // keeps the 30 sheet, although 30.05 itself would round up to 36; 30.95 reads 30.7 and takes
    // 36. The area is 30 * 36 / 144 = 7.5.
    QTest::newRow("30.95 takes 36") << 30.95 << 0.9 << 30.05 << 0.0 << QStringLiteral("30.7*30 นิ้ว")
                                    << QStringLiteral("30*36") << 7.5;
    QTest::newRow("equal keeps width first") << 24.0 << 0.0 << 24.0 << 0.0 << QStringLiteral("24*24 นิ้ว")
                                             << QStringLiteral("24*24") << 4.0;
    QTest::newRow("25.1x24.9 same sheet") << 25.1 << 0.1 << 24.9 << 0.9 << QStringLiteral("25.1*24.7 นิ้ว")
                                          << QStringLiteral("30*30") << 6.25;
    QTest::newRow("largest sheet") << 312.0 << 0.0 << 300.5 << 0.5 << QStringLiteral("312*300.4 นิ้ว")
                                   << QStringLiteral("312*312") << 676.0;
    // A zero side has sheet 0 and, being the smaller side, is written first.
    QTest::newRow("zero height") << 24.0 << 0.0 << 0.0 << 0.0 << QStringLiteral("24*0 นิ้ว")
                                 << QStringLiteral("0*24") << 0.0;
}

void TestGlassSize::sizeTexts()
{
    QFETCH(double, width);
    QFETCH(double, widthTenths);
    QFETCH(double, height);
    QFETCH(double, heightTenths);
    QFETCH(QString, sizeText);
    QFETCH(QString, sheetText);
    QFETCH(double, area);
    // The outputs start with values that no row expects, so a result the function fails to write
    // shows up as a difference, even in the rows whose area is 0.
    QString size = QStringLiteral("unchanged"), sheet = QStringLiteral("unchanged");
    Fixed sqft = fx(-1);
    const Fixed w = fx(width), h = fx(height);
    GlassSizeInches(size, sheet, sqft, w, fx(widthTenths), h, fx(heightTenths));
    QCOMPARE(size, sizeText);
    QCOMPARE(sheet, sheetText);
    QCOMPARE(sqft, fx(area));
}

// The digit is cut, not rounded, from the size as shown with two decimals: 59.37 gives 0.3 and
// 30.95 gives 0.9.
void TestGlassSize::tenthsFromSize_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<double>("tenths");
    QTest::newRow("36.25") << 36.25 << 0.2;
    QTest::newRow("30.95") << 30.95 << 0.9;
    QTest::newRow("30.05") << 30.05 << 0.0;
    QTest::newRow("59.37") << 59.37 << 0.3;
    QTest::newRow("23.62") << 23.62 << 0.6;
    // Rounding to two decimals comes first. Cutting 12.996 directly would give 0.9, which does not
    // fit the 13.00 on display.
    QTest::newRow("12.996 shows 13.00") << 12.996 << 0.0;
}

void TestGlassSize::tenthsFromSize()
{
    QFETCH(double, inches);
    QFETCH(double, tenths);
    QCOMPARE(GlassTenths(fx(inches)), fx(tenths));
}

// Nothing here opens a window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestGlassSize)
#include "tst_glasssize.moc"
