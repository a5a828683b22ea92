/*
 * Converts a pane's inches into its trade notation and the standard sheet that covers it.
 * inchesAndTenths splits a length into the two values GlassSizeInches takes for each side; that
 * function turns the tenths into eighths, rounds both sides up and builds the texts and area from
 * the results.
 */
#include "engine/GlassSheet.h"
#include <cmath>
#include "engine/ItemCode.h"
#include "engine/TextNumber.h"

namespace qv::engine {

Fixed RoundUpGlassInches(Fixed inches)
{
    // Comparing raw integers keeps exact sizes on their own step without a tolerance: 48 stays 48,
    // while 48.0001 goes to 60.
    const qint64 raw = inches.raw();
    if (raw <= 0 || raw > 312 * Fixed::Scale)
        return Fixed();
    static const int first[] = {12, 24, 30, 36, 42, 48};
    for (int s : first)
        if (raw <= s * Fixed::Scale)
            return Fixed::fromInt(s);
    for (int s = 60; s <= 312; s += 12)
        if (raw <= s * Fixed::Scale)
            return Fixed::fromInt(s);
    return Fixed();
}

namespace {

// Whole inches plus the tenths turned into eighths (36.25 with tenths 0.2 -> 36.2).
Fixed inchesAndEighths(Fixed inches, Fixed tenths)
{
    const qint64 t = tenths.raw();  // 0 .. 9000
    // Works on raw values, 1000 being one tenth: 5000 becomes 4000 (4/8), and 9000 becomes 7000
    // because eighths end at 7.
    qint64 e = t;
    if (t > 4000 && t < 9000)
        e = t - 1000;
    else if (t >= 9000)
        e = t - 2000;
    const qint64 whole = inches.raw() / Fixed::Scale * Fixed::Scale;  // cut toward zero
    return Fixed::fromRaw(whole + e);
}

QString shortest(Fixed v) { return plainNumber(v.toDouble(), 4); }

}  // namespace

void GlassSizeInches(QString &sizeText, QString &sheetText, Fixed &areaSqFt, Fixed widthInch,
                     Fixed widthFrac, Fixed heightInch, Fixed heightFrac)
{
    const Fixed w = inchesAndEighths(widthInch, widthFrac);
    const Fixed h = inchesAndEighths(heightInch, heightFrac);
    const Fixed sw = RoundUpGlassInches(w);
    const Fixed sh = RoundUpGlassInches(h);
    // If either side has no standard size its sheet is 0, and so is the area.
    areaSqFt = store(sh.toDouble() / 12.0 * (sw.toDouble() / 12.0));
    if (w > h) {
        sizeText = shortest(h) + QLatin1Char('*') + shortest(w) + QStringLiteral(" นิ้ว");
        sheetText = shortest(sh) + QLatin1Char('*') + shortest(sw);
    } else {
        sizeText = shortest(w) + QLatin1Char('*') + shortest(h) + QStringLiteral(" นิ้ว");
        sheetText = shortest(sw) + QLatin1Char('*') + shortest(sh);
    }
}

void inchesAndTenths(double inches, Fixed &inch, Fixed &tenths)
{
    // Rounding comes first so that the digit matches the stored inches: 23.996 becomes 24.00 with
    // tenths 0, not 9.
    inch = store(roundHalfEven(inches, 2));
    // The first decimal digit of the two-decimal text.
    const qint64 hundredths = std::llabs(inch.raw()) / 100;  // value x 100
    // For 23.46 the hundredths are 2346; dropping the last digit leaves 234, whose final 4 is
    // stored as 0.4.
    tenths = Fixed::fromRaw((hundredths / 10 % 10) * 1000);
}

}  // namespace qv::engine
