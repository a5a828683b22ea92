#include "base/GlassSize.h"

namespace qv {

namespace {
constexpr int64_t S = Fixed::Scale;
constexpr Fixed inch(int64_t n) { return Fixed::fromRaw(n * S); }
constexpr Fixed tenth(int64_t n) { return Fixed::fromRaw(n * S / 10); }
}  // namespace

Fixed RoundUpGlassInches(Fixed x)
{
    if (x <= Fixed() || x > inch(312))
        return Fixed();
    static constexpr int64_t small[] = {12, 24, 30, 36, 42, 48};
    for (int64_t s : small)
        if (x <= inch(s))
            return inch(s);
    // (48, 60] gives 60, then each (12k, 12k + 12] gives 12k + 12.
    const int64_t raw = x.raw();
    const int64_t step = 12 * S;
    return Fixed::fromRaw(((raw + step - 1) / step) * step);
}

Fixed InchesAndEighths(Fixed inches, Fixed tenths)
{
    const Fixed whole = Fixed::fromRaw((inches.raw() / S) * S);  // cut toward zero
    Fixed eighths = tenths;
    if (tenths >= tenth(9))
        eighths = tenth(7);
    else if (tenths > tenth(4))
        eighths = tenths - tenth(1);
    return whole + eighths;
}

Fixed GlassTenths(Fixed inches)
{
    // "#,##0.00" rounds halves away from zero; its first decimal digit is the tenths.
    const int64_t raw = inches.raw() < 0 ? -inches.raw() : inches.raw();
    const int64_t hundredths = (raw + 50) / 100;  // raw is in 1/10000
    const int64_t digit = (hundredths / 10) % 10;
    return tenth(digit);
}

QString ShortNumberText(Fixed v)
{
    return formatPlain(v.toDouble(), 4);
}

void GlassSizeInches(QString &sizeText, QString &sheetText, Fixed &areaSqFt,
                     Fixed widthInches, Fixed widthTenths, Fixed heightInches, Fixed heightTenths)
{
    const Fixed w = InchesAndEighths(widthInches, widthTenths);
    const Fixed h = InchesAndEighths(heightInches, heightTenths);
    const Fixed sw = RoundUpGlassInches(w);
    const Fixed sh = RoundUpGlassInches(h);
    const Fixed twelve = inch(12);
    areaSqFt = (sh / twelve) * (sw / twelve);
    const QString inchWord = QStringLiteral(" นิ้ว");
    const QString star = QStringLiteral("*");
    // The pane reads width by height, as its size in the login's unit beside it does; the sheet
    // it is cut from is a standard sheet, named smaller side first whichever way the pane stands.
    sizeText = ShortNumberText(w) + star + ShortNumberText(h) + inchWord;
    sheetText = w > h ? ShortNumberText(sh) + star + ShortNumberText(sw) : ShortNumberText(sw) + star + ShortNumberText(sh);
}

}  // namespace qv
