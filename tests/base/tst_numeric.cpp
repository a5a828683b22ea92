// Rounding, formats and parsing that every amount and length goes through; web addresses that
// the program may open; the calendar of shown dates.
#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>
#include <cstring>
#include <cmath>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/ThaiCalendar.h"
#include "base/ThaiDate.h"
#include "base/WebAddress.h"

using namespace qv;

// QCOMPARE allows doubles a tiny relative difference. Where the last digit matters, the tests
// compare raw integers, texts or bytes instead, and a change to them should keep that.
class TestNumeric : public QObject {
    Q_OBJECT
private slots:
    // Both roundings are tried on each value. They differ at a half whose lower neighbour is even,
    // and agree elsewhere.
    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("even");
        QTest::addColumn<double>("away");
        // 0.125 is 12.5 hundredths: the even neighbour is 12, the one away from zero 13.
        QTest::newRow("half down to even") << 0.125 << 2 << 0.12 << 0.13;
        // 13.5 hundredths go to 14 both ways, as 14 is even as well as farther from zero.
        QTest::newRow("half up to even") << 0.135 << 2 << 0.14 << 0.14;
        // The double nearest 2.675 lies slightly below it. Both roundings must still see the half
        // that was typed and give 2.68, not 2.67.
        QTest::newRow("binary noise") << 2.675 << 2 << 2.68 << 2.68;
        // Away means away from zero, so -2.5 becomes -3 and not -2.
        QTest::newRow("negative half") << -2.5 << 0 << -2.0 << -3.0;
        QTest::newRow("four places") << 1.23455 << 4 << 1.2346 << 1.2346;
        QTest::newRow("not a half") << 1.2344 << 3 << 1.234 << 1.234;
        QTest::newRow("large whole amount") << 1e10 << 2 << 1e10 << 1e10;
        // At this size the half must still be seen: 123456789012.5 hundredths go to ...12 or
        // ...13.
        QTest::newRow("large amount at a half") << 1234567890.125 << 2 << 1234567890.12 << 1234567890.13;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, even);
        QFETCH(double, away);
        QCOMPARE(roundHalfEven(value, decimals), even);
        QCOMPARE(roundHalfAway(value, decimals), away);
    }

    // A quantity rule divides a length by a step and rounds the count, halves to even. A length
    // a real amount short of the half must count down: 699.9999 cm / 200 is 3.4999995, so 3.
    // In a mm login the length is ten times larger and the step is multiplied by ten.
    void countsNearHalves_data() {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<int>("count");
        // The rows pin how near a half counts as one. 0.1 * 3 * 250 / 150 misses 0.5 by the last
        // bits of a double and must count as the half, giving 0. 500.0001 / 200 is 2.5000005 and
        // must count as above it, giving 3. A tolerance wide enough to swallow 0.0000005 would
        // break the second kind.
        const struct { const char *name; double cm; double step; int count; } cases[] = {
            {"below odd half", 699.9999, 200, 3},
            {"at odd half", 700, 200, 4},
            {"above odd half", 700.0001, 200, 4},
            {"below even half", 499.9999, 200, 2},
            {"at even half", 500, 200, 2},
            {"above even half", 500.0001, 200, 3},
            {"noise at a half", 0.1 * 3 * 250, 150, 0},  // 75.00000000000001 / 150 = 0.5 -> 0
            {"tenths at a half", 31.5, 9, 4},              // 3.5 -> 4
        };
        for (const auto &c : cases) {
            QTest::newRow((QByteArray(c.name) + " cm").constData()) << c.cm << c.step << 1 << c.count;
            // Length and step both grow tenfold, so the quotient and the count must stay the same:
            // 7000 / (200 * 10) is 3.5 and gives 4, as 700 / 200 does.
            QTest::newRow((QByteArray(c.name) + " mm").constData()) << c.cm * 10 << c.step << 10 << c.count;
        }
    }
    void countsNearHalves() {
        QFETCH(double, length);
        QFETCH(double, step);
        QFETCH(int, multiplier);
        QFETCH(int, count);
        QCOMPARE(int(toCount(length / (step * multiplier))), count);
    }

    // Fixed keeps a whole number of ten-thousandths, which raw() returns, so 1.0 is 10000.
    // Products and quotients are rounded back to that unit.
    void fixedPoint() {
        const Fixed a = Fixed::fromDouble(1.00005);  // half of the last place: to even
        // 1.00005 is 10000.5 units, and the even neighbour is 10000.
        QCOMPARE(a.raw(), 10000);
        QCOMPARE((Fixed::fromDouble(2.5) * Fixed::fromDouble(0.0001)).raw(), 2);  // 0.00025 -> 0.0002
        QCOMPARE((Fixed::fromDouble(3.5) * Fixed::fromDouble(0.0001)).raw(), 4);  // 0.00035 -> 0.0004
        QCOMPARE((Fixed::fromDouble(10) / Fixed::fromDouble(3)).toDouble(), 3.3333);
        // 0.66666... becomes 0.6667, so a quotient is rounded and not cut.
        QCOMPARE((Fixed::fromInt(2) / Fixed::fromInt(3)).toDouble(), 0.6667);
        bool threw = false;
        // Fixed() is zero. The flag is set from the error number, so a throw with some other
        // number fails the test as well as no throw at all.
        try { Fixed::fromInt(1) / Fixed(); } catch (const QvError &e) { threw = e.number() == err::DivisionByZero; }
        QVERIFY(threw);
        // The range is checked after rounding: 32767.4 rounds to 32767 and fits in 16 bits, while
        // 32768 below does not.
        QCOMPARE(toCount(32767.4), int16_t(32767));
        threw = false;
        try { toCount(32768); } catch (const QvError &e) { threw = e.number() == 6; }
        QVERIFY(threw);
    }

    // A value whole in ten-thousandths is stored as it is, and any other rounded halves to even,
    // on either side of the size where a whole value is no longer taken as it is.
    void storedValues_data() {
        // The second column is the first times 10000, compared as an integer and so without any
        // tolerance.
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("zero") << 0.0 << qint64(0);
        // An integer has no minus zero, so the sign is dropped here.
        QTest::newRow("negative zero") << -0.0 << qint64(0);
        QTest::newRow("whole") << 160.0 << qint64(1600000);
        QTest::newRow("negative with places") << -7.5 << qint64(-75000);
        QTest::newRow("four places") << 12.3456 << qint64(123456);
        // Half a unit goes to the even 0; the next row is one and a half units and goes to the
        // even 2.
        QTest::newRow("half of the last place") << 0.00005 << qint64(0);
        QTest::newRow("odd half of the last place") << 0.00015 << qint64(2);
        // This row and the next are neighbours, one ten-thousandth apart. They stand on the two
        // sides of the change of method, so a slip at the boundary shows in one of them.
        QTest::newRow("largest taken as it is") << 99999999.9999 << qint64(999999999999);
        QTest::newRow("smallest rounded") << 100000000.0 << qint64(1000000000000);
        // Doubles of this size lie about 0.000000015 apart, so the value times 10000 need not come
        // out whole. Rounding must bring it back to the unit that was written.
        QTest::newRow("large with a place") << 123456789.0001 << qint64(1234567890001);
        // 9.2e14 times 10000 is 9.2e18, just under the largest 64-bit integer,
        // 9223372036854775807. The number readers below take values up to this same 9.2e14.
        QTest::newRow("largest amount") << 9.2e14 << qint64(9200000000000000000);
        QTest::newRow("smallest amount") << -9.2e14 << qint64(-9200000000000000000);
    }
    void storedValues() {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(qint64(Fixed::fromDouble(value).raw()), raw);
    }

    void wholeCounts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("whole") << 3.0 << 3;
        QTest::newRow("negative whole") << -3.0 << -3;
        QTest::newRow("negative zero") << -0.0 << 0;
        QTest::newRow("lowest") << -32768.0 << -32768;
        // -32768.5 goes to the even -32768 and so still fits. Checking the range before rounding
        // would refuse it.
        QTest::newRow("half below the lowest") << -32768.5 << -32768;
        QTest::newRow("half to even") << 2.5 << 2;
    }
    void wholeCounts() {
        QFETCH(double, value);
        QFETCH(int, count);
        QCOMPARE(int(toCount(value)), count);
    }

    void formats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Shown figures round halves away from zero, while stored values round them to even. Here
        // 1234567.005 shows as .01, though the even neighbour would be .00.
        QTest::newRow("money") << 1234567.005 << 2 << QStringLiteral("1,234,567.01");
        QTest::newRow("glass") << 12.3456 << 3 << QStringLiteral("12.346");
        QTest::newRow("count") << 1234.0 << 0 << QStringLiteral("1,234");
        QTest::newRow("negative") << -1500.5 << 2 << QStringLiteral("-1,500.50");
        // -0.001 rounds to minus zero, which must show without its sign.
        QTest::newRow("no minus zero") << -0.001 << 2 << QStringLiteral("0.00");
    }
    void formats() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(value, decimals), text);
        // The shown text must read back to the rounded value, commas included. The condition turns
        // a minus zero from the rounding into a plain 0.0.
        QCOMPARE(*parseNumber(text), roundHalfAway(value, decimals) == 0 ? 0.0 : roundHalfAway(value, decimals));
    }

    // Lengths, sizes and codes read as the plain number conversion writes them, to the last
    // digit: random values of every size, halves of the last decimal (which round as the exact
    // binary value lies), minus zero, values just under a carry, huge and tiny ones.
    void plainTextAsTheNumberConversionWrites() {
        // The reference text: Qt's fixed notation with trailing zeros removed, so 12.50 becomes
        // 12.5 and 3.00 becomes 3.
        const auto converted = [](double v, int maxDecimals) {
            QString t = QString::number(v, 'f', maxDecimals);
            // Zeros are cut only behind a point; without this test 100 with no decimals would
            // become 1. The bare point goes last, once the zeros behind it are gone.
            if (t.contains(QLatin1Char('.'))) {
                while (t.endsWith(QLatin1Char('0'))) t.chop(1);
                if (t.endsWith(QLatin1Char('.'))) t.chop(1);
            }
            // A tiny negative such as -1e-300 is written "-0.00", which the cutting leaves as
            // "-0".
            return t == QLatin1String("-0") ? QStringLiteral("0") : t;
        };
        // The fixed seed gives the same values on every run, so a failure can be repeated.
        QRandomGenerator rng(3131);
        // Among these are the smallest and largest doubles, and 4503599627370495.5, just under
        // 2^52, above which a double holds no fraction. For nan and the infinities formatPlain
        // must give the same words as the conversion.
        QList<double> values{0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, 0.25, 0.125, 0.0625, 0.00005, 0.00015, 0.00025,
                             9.99995, 9.99994999, 99999.99995, -9.99995, 2.675, 1.005, 0.3, 0.1 + 0.2, 1e14, -1e14,
                             1e14 + 0.5, 1e12 - 0.5, 999999999999.4, 1e-300, -1e-300, 5e-324, 4.9999e-5, 5.0001e-5,
                             123456789.12345, 4503599627370495.5, 9.2e14, std::nan(""), HUGE_VAL, -HUGE_VAL,
                             1.7976931348623157e308};
        for (int i = 0; i < 20000; ++i) {
            // The upper bound is left out, so magnitudes run from 1e-6 to 1e15. Taking 0.3 off
            // below makes about three values in ten negative.
            const double magnitude = std::pow(10.0, rng.bounded(-6, 16));
            const double v = (rng.generateDouble() - 0.3) * magnitude;
            // One of 1, 10, 100, 1000 and 10000, which places the half at a random decimal.
            const double tenth = std::pow(10.0, rng.bounded(0, 5));
            // v itself, v on a whole last decimal, and v a half of the last decimal from it.
            values << v << std::round(v * tenth) / tenth << (std::round(v * tenth) + 0.5) / tenth
                   << std::round(v * 8) / 8;
        }
        for (const double v : values)
            for (int maxDecimals : {0, 1, 2, 3, 4, 6}) {
                const QString expected = converted(v, maxDecimals);
                // The texts must match exactly. A mismatch ends the test and prints the value with
                // 17 digits, enough to get the same double back.
                if (formatPlain(v, maxDecimals) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 with %2 decimals: %3, the conversion writes %4")
                                         .arg(v, 0, 'g', 17).arg(maxDecimals).arg(formatPlain(v, maxDecimals), expected)));
            }
    }

    // Every amount, count and glass figure reads as the locale's own "#,##0.00" writes it, from
    // satang to hundreds of millions, halves and negatives included.
    void formatsAsTheLocaleWrites() {
        QLocale c = QLocale::c();
        // Qt's C locale leaves out the thousands separators by default; resetting the options
        // brings them back, as the expected texts need.
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        QRandomGenerator rng(31);
        QList<double> values{0.005, 0.015, 0.125, 2.675, 1.005, 999.995, 999999.995, -0.005, -1234.5678, 1e13 + 0.5,
                             99999999999999.0, 123456789012.345, 0.0};
        for (int i = 0; i < 20000; ++i) {
            const double magnitude = std::pow(10.0, rng.bounded(16));
            const double v = (rng.generateDouble() - 0.3) * magnitude;
            // Besides v itself, this adds a value on a half of the third decimal and one on a half
            // of the second, where the rounding rules part.
            values << v << std::round(v * 1000) / 1000 + 0.0005 << std::round(v * 100) / 100 + 0.005;
        }
        for (const double v : values) {
            for (int decimals : {0, 2, 3, 4}) {
                // The value is rounded before the locale writes it, because the locale rounds by
                // the exact binary value and would write 2.675 as 2.67, not 2.68. The next line
                // turns a minus zero into 0.0.
                const double r = roundHalfAway(v, decimals);
                const QString expected = c.toString(r == 0 ? 0.0 : r, 'f', decimals);
                if (formatNumber(v, decimals) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 with %2 decimals: %3, the locale writes %4")
                                         .arg(v, 0, 'g', 17).arg(decimals).arg(formatNumber(v, decimals), expected)));
            }
        }
    }

    // Typed and grid texts read to the same double, bit for bit, as the general conversion reads
    // them: short numbers take a shorter way, and nothing may show where.
    void readsAsTheGeneralConversion() {
        QRandomGenerator rng(47);
        // Some of these must be refused: 999999999999999 reads well in the general conversion but
        // lies past 9.2e14. "-0" must keep its sign.
        QStringList texts{QStringLiteral("-0"), QStringLiteral("-0.000"), QStringLiteral("+7"), QStringLiteral("0.1"),
                          QStringLiteral("0.3"), QStringLiteral("2.675"), QStringLiteral("999999999999999"),
                          QStringLiteral("123456789012345.6"), QStringLiteral("0.0000000000000000000001"),
                          QStringLiteral("0.00000000000000000000001"), QStringLiteral("000000000000000000012.5"),
                          QStringLiteral("9.999999999999999"), QStringLiteral("1,234,567.891")};
        for (int i = 0; i < 50000; ++i) {
            QString s = rng.bounded(4) == 0 ? QStringLiteral("-") : QString();
            // Up to 15 whole digits and 7 decimals. With no whole digits the text starts at the
            // point, as in ".25"; with neither it is empty or a lone minus, which is no number.
            const int whole = int(rng.bounded(16)), decimals = int(rng.bounded(8));
            for (int k = 0; k < whole; ++k) s += QChar(u'0' + rng.bounded(10));
            if (decimals) {
                s += QLatin1Char('.');
                for (int k = 0; k < decimals; ++k) s += QChar(u'0' + rng.bounded(10));
            }
            texts << s;
        }
        for (const QString &s : texts) {
            bool ok = false;
            QString plain = s;
            plain.remove(QLatin1Char(','));
            const double general = plain.toDouble(&ok);
            const auto read = parseRequiredNumber(s);
            // A number is expected where the conversion succeeds, the size is within 9.2e14 and
            // the text holds a digit; otherwise the reader must return nothing.
            const bool expected = ok && std::fabs(general) <= 9.2e14 && s.contains(QRegularExpression(QStringLiteral("[0-9]")));
            // Bytes are compared because == takes 0.0 and -0.0 as equal and would hide a lost
            // sign. The first condition fails before a missing value could be dereferenced.
            if (bool(read) != expected || (read && std::memcmp(&*read, &general, sizeof general) != 0))
                QFAIL(qPrintable(QStringLiteral("%1 reads %2, the general conversion %3")
                                     .arg(s, read ? QString::number(*read, 'g', 17) : QStringLiteral("none"),
                                          QString::number(general, 'g', 17))));
        }
    }

    void parsing() {
        QCOMPARE(*parseNumber(QStringLiteral(" 1,200.00 ")), 1200.0);
        // parseNumber reads an empty text as 0, where parseRequiredNumber returns nothing.
        QCOMPARE(*parseNumber(QString()), 0.0);
        QVERIFY(!parseNumber(QStringLiteral("12a")));
        // The general conversion would accept this word, so it has to be refused separately.
        QVERIFY(!parseNumber(QStringLiteral("nan")));
        // Money kept exact takes the same commas: grouping only.
        QCOMPARE(toSatang(*parseExactDecimal(QStringLiteral("1,234.50"))), int64_t(123450));
        QVERIFY(!parseExactDecimal(QStringLiteral("1,5")));
        bool threw = false;
        try { parseNumberOrThrow(QStringLiteral("x")); } catch (const QvError &e) { threw = e.number() == err::InvalidValue; }
        QVERIFY(threw);
    }

    // A typed number where one is required: an empty text, an exponent or a value past the
    // currency range is no number (nullopt), never 0 or infinity.
    void requiredNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << " 1,200.50 " << true << 1200.5;
        // A typed 0 is a value and must stay distinct from the empty text below, which gives no
        // value.
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("point only decimals") << ".5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("exponent") << "1e308" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // In ten-thousandths this is 9223372036854780000, more than 64 bits hold. The next row is
        // the highest value still taken.
        QTest::newRow("past the range") << "922337203685478" << false << 0.0;
        QTest::newRow("top of the range") << "920000000000000" << true << 920000000000000.0;
        // A comma reads only as thousands grouping: one anywhere else is no number, never a
        // figure ten or a hundred times the one meant.
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("decimal point") << "1.5" << true << 1.5;
        QTest::newRow("minus") << "-1" << true << -1.0;
        QTest::newRow("grouped with a minus") << "-12,345,678.5" << true << -12345678.5;
        // With its comma simply dropped this would read as 120.
        QTest::newRow("short group") << "1,20" << false << 0.0;
        QTest::newRow("long first group") << "1234,567" << false << 0.0;
        QTest::newRow("leading comma") << ",500" << false << 0.0;
        QTest::newRow("comma after the point") << "1.2,5" << false << 0.0;
        QTest::newRow("comma before the point") << "1,.5" << false << 0.0;
    }
    // One row is put through each reader: parseRequiredNumber, parseNumberOrThrow with its own
    // error number and with a given one, and parseOptionalNumber. They must agree on what a number
    // is.
    void requiredNumbers() {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(double, value);
        const auto v = parseRequiredNumber(typed);
        QCOMPARE(bool(v), number);
        if (v) QCOMPARE(*v, value);
        // 0 stands for nothing thrown, so one comparison covers both the taken and the refused
        // rows. It is set back before the second call, or the first error would carry over.
        int error = 0;
        try { parseNumberOrThrow(typed); } catch (const QvError &e) { error = e.number(); }
        QCOMPARE(error, number ? 0 : int(err::InvalidValue));
        error = 0;
        try { parseNumberOrThrow(typed, err::TypeMismatch); } catch (const QvError &e) { error = e.number(); }
        QCOMPARE(error, number ? 0 : int(err::TypeMismatch));
        // Where a blank cell means zero, only the blank text reads differently.
        const auto optional = parseOptionalNumber(typed);
        // Blanks count as an empty cell too, hence the trim: "   " reads as 0 here but is no
        // required number.
        if (typed.trimmed().isEmpty())
            QCOMPARE(optional, std::optional<double>(0.0));
        else
            QCOMPARE(optional, v);
    }

    // Sums, differences, products and conversions past the fixed-point range refuse with
    // message 100; they never wrap to a value of the other sign or to 0.
    void rangeIsChecked_data() {
        // op picks the case of the switch in rangeIsChecked, so a new row needs a case with the
        // same number; without one nothing is thrown and the row fails.
        QTest::addColumn<int>("op");
        QTest::newRow("sum") << 0;
        QTest::newRow("difference") << 1;
        QTest::newRow("product") << 2;
        QTest::newRow("quotient") << 3;
        QTest::newRow("whole number") << 4;
        QTest::newRow("double") << 5;
        QTest::newRow("satang of 9,223,372,036,854,775,808") << 6;
        QTest::newRow("satang of a 20-digit percent of an amount") << 7;
        QTest::newRow("negation of the lowest") << 8;
    }
    void rangeIsChecked() {
        QFETCH(int, op);
        const Fixed top = Fixed::fromRaw(Fixed::MaxRaw);
        // This weight itself fits, at 999999999999990000 units; its product with 150 is about
        // 1.5e20 units and does not.
        const Fixed kg = Fixed::fromDouble(99999999999999.0);  // the weight of 1+1+99999999999999
        int error = 0;
        try {
            // The results are thrown away, as it is the exception that counts. A case that returns
            // a wrapped value leaves error at 0 and fails below.
            switch (op) {
            case 0: top + Fixed::fromRaw(1); break;
            case 1: -top - Fixed::fromInt(1); break;
            case 2: kg * Fixed::fromDouble(150); break;
            // Dividing by 0.5 doubles the largest value.
            case 3: top / Fixed::fromDouble(0.5); break;
            // The whole number fits in 64 bits, but 10000 units for each one make it about ten
            // times too large.
            case 4: Fixed::fromInt(std::numeric_limits<int64_t>::max() / 1000); break;
            case 5: Fixed::fromDouble(1e308); break;
            // One more than the largest 64-bit integer, even before it is turned into hundredths.
            case 6: toSatang(*parseExactDecimal(QStringLiteral("9223372036854775808"))); break;
            case 7: toSatang(*parseExactDecimal(QStringLiteral("12345678901234567890")), 100, 1); break;
            // The lowest 64-bit integer has no positive counterpart: 9223372036854775808 is one
            // more than the largest, so a plain negation would overflow.
            case 8: -Fixed::fromRaw(std::numeric_limits<int64_t>::min()); break;
            }
        } catch (const QvError &e) {
            error = e.number();
        }
        QCOMPARE(error, int(err::InvalidValue));
    }

    void inRangeArithmeticIsExact() {
        // 12345678901 units plus 1; the raw numbers are compared so that no tolerance hides a lost
        // unit.
        QCOMPARE((Fixed::fromDouble(1234567.8901) + Fixed::fromDouble(0.0001)).raw(), 12345678902);
        QCOMPARE((Fixed::fromDouble(-1.5) - Fixed::fromDouble(2.25)).toDouble(), -3.75);
        // The largest amount that fits, exactly 9223372036854775807 satang. Its 19 digits are more
        // than a double can hold, so the amount must come from the text without passing through
        // one.
        QCOMPARE(toSatang(*parseExactDecimal(QStringLiteral("92233720368547758.07"))), std::numeric_limits<int64_t>::max());
        // 267.5 satang become 268, and the negative amount on the next line gets the same size:
        // the sign must not change which way the half goes.
        QCOMPARE(toSatang(*parseExactDecimal(QStringLiteral("2.675"))), int64_t(268));
        QCOMPARE(toSatang(*parseExactDecimal(QStringLiteral("-2.675"))), int64_t(-268));
    }

    // http and https pass. A file address, a script, a bare path and an empty text are refused, so
    // a text naming a local program does not count as an address.
    void webAddresses() {
        QVERIFY(IsWebAddress(QStringLiteral("https://example.com/download")));
        QVERIFY(IsWebAddress(QStringLiteral("http://example.com")));
        QVERIFY(!IsWebAddress(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!IsWebAddress(QStringLiteral("javascript:alert(1)")));
        QVERIFY(!IsWebAddress(QStringLiteral("/usr/bin/xterm")));
        QVERIFY(!IsWebAddress(QString()));
    }

    void calendar() {
        // The flag picks the Buddhist year, 543 ahead: 2026 shows as 2569. Day comes before month,
        // each with two digits.
        QCOMPARE(FormatDisplayDate(QDate(2026, 12, 12), true), QStringLiteral("12/12/2569"));
        QCOMPARE(FormatDisplayDate(QDate(2026, 1, 2), false), QStringLiteral("02/01/2026"));
        QCOMPARE(ParseDisplayDate(QStringLiteral("12/12/2569"), true), QDate(2026, 12, 12));
        // A day the month does not have gives an invalid date and does not roll over into March.
        QVERIFY(!ParseDisplayDate(QStringLiteral("31/02/2569"), true).isValid());
        // The shown year changes on 1 January, together with the Western one.
        QCOMPARE(DisplayYear(QDate(2026, 1, 1), true), 2569);
        QCOMPARE(DisplayYear(QDate(2026, 1, 1), false), 2026);
    }

    // The month names every window, list and print shows, written out as the clerk reads them.
    void thaiMonthNames() {
        const QStringList full = {"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน",
                                  "กรกฎาคม", "สิงหาคม", "กันยายน", "ตุลาคม", "พฤศจิกายน", "ธันวาคม"};
        const QStringList shortNames = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.",
                                        "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.", "พ.ย.", "ธ.ค."};
        for (int m = 1; m <= 12; ++m) {
            // Months count from 1 and the list from 0, hence m - 1.
            QCOMPARE(ThaiMonthName(m), full.at(m - 1));
            QCOMPARE(ThaiMonthShortName(m), shortNames.at(m - 1));
        }
        // A month outside 1 to 12 gives an empty name and must not read past the ends of the
        // table; 0 is tried on the full names, 13 on the short ones.
        QVERIFY(ThaiMonthName(0).isEmpty());
        QVERIFY(ThaiMonthShortName(13).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNumeric)
#include "tst_numeric.moc"
