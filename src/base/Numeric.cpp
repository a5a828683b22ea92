#include "base/Numeric.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include "base/Errors.h"

namespace qv {

namespace {

[[noreturn]] void outOfRange(const char *what) {
    throw QvError(err::InvalidValue, QStringLiteral("out of range: ") + QLatin1String(what));
}

int64_t checkedRaw(Int128 v, const char *what) {
    if (v > Int128(std::numeric_limits<int64_t>::max()) || v < -Int128(std::numeric_limits<int64_t>::max()))
        outOfRange(what);
    return int64_t(v);
}

// Integer division rounding halves to even; the result must fit the fixed-point range.
int64_t divHalfEven(Int128 num, Int128 den) {
    if (den < 0) { num = -num; den = -den; }
    Int128 q = num / den;
    Int128 r = num % den;
    if (r < 0) { r += den; --q; }  // floor division
    const Int128 twice = 2 * r;
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return checkedRaw(q, "product or quotient");
}

// A scaled value that lies within a double's own precision of a half is that half: 2.675 is
// 2.67499999999999982 in binary and rounds as the 2.675 that was typed. Only noise that small is
// absorbed (a relative 1e-12, and never more than a thousandth): a value a real amount away from
// the half (3.4999995) keeps its side of it, and so does a large whole amount (1e12 is 0.5 from
// 1e12 + 0.5, which a relative 1e-12 alone would take for noise).
double withoutBinaryNoise(double scaled) {
    const double half = std::floor(scaled) + 0.5;
    const double noise = std::min(1e-12 * std::fabs(scaled), 1e-3);
    return std::fabs(scaled - half) <= noise ? half : scaled;
}

// 10 to the power of decimals: from a table for the usual decimals (the same exact values pow
// gives), since the calculation rounds every stored value.
double tenTo(int decimals) {
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return decimals >= 0 && decimals < 16 ? powers[decimals] : std::pow(10.0, decimals);
}

}  // namespace

double roundHalfEven(double v, int decimals) {
    const double scale = tenTo(decimals);
    const double scaled = withoutBinaryNoise(v * scale);
    const double fl = std::floor(scaled);
    const double diff = scaled - fl;
    double r;
    if (diff > 0.5) r = fl + 1;
    else if (diff < 0.5) r = fl;
    else r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    return r / scale;
}

double roundHalfAway(double v, int decimals) {
    const double scale = tenTo(decimals);
    return std::round(withoutBinaryNoise(v * scale)) / scale;
}

Fixed Fixed::fromDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 9.2e14)
        outOfRange("number");
    // Most values a calculation stores have four decimals or fewer: their scaled value is whole
    // already, and the rounding below would give it back unchanged (below 1e12 the division and
    // multiplication by the scale stay far within half a unit of it).
    const double scaled = v * double(Scale);
    if (std::fabs(scaled) < 1e12 && scaled == std::floor(scaled))
        return fromRaw(int64_t(scaled));
    return fromRaw(int64_t(std::llround(roundHalfEven(v, 4) * Scale)));
}

Fixed Fixed::fromInt(int64_t v) {
    return fromRaw(checkedRaw(Int128(v) * Scale, "whole number"));
}

Fixed operator+(Fixed a, Fixed b) {
    return Fixed::fromRaw(checkedRaw(Int128(a.raw()) + b.raw(), "sum"));
}

Fixed operator-(Fixed a, Fixed b) {
    return Fixed::fromRaw(checkedRaw(Int128(a.raw()) - b.raw(), "difference"));
}

Fixed operator-(Fixed a) {
    return Fixed::fromRaw(checkedRaw(-Int128(a.raw()), "negation"));
}

Fixed operator*(Fixed a, Fixed b) {
    return Fixed::fromRaw(divHalfEven(Int128(a.raw()) * b.raw(), Fixed::Scale));
}

Fixed operator/(Fixed a, Fixed b) {
    if (b.raw() == 0) throw QvError(err::DivisionByZero);
    return Fixed::fromRaw(divHalfEven(Int128(a.raw()) * Fixed::Scale, b.raw()));
}

int16_t toCount(double v) {
    // A whole count is its own rounding.
    if (v == std::floor(v) && v >= -32768 && v <= 32767)
        return int16_t(v);
    const double r = roundHalfEven(v, 0);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        throw QvError(6, QStringLiteral("overflow"));
    return int16_t(r);
}

QString formatNumber(double v, int decimals) {
    const double r = roundHalfAway(v, decimals);
    // The common case from the whole number of hundredths (or thousandths ...) itself: far below
    // 2^52 units the text the locale writes is exactly these digits, and runs write thousands.
    if (decimals >= 0 && decimals <= 4) {
        const double scaled = r * tenTo(decimals);
        if (std::fabs(scaled) < 1e14) {
            const long long units = std::llround(scaled);
            unsigned long long a = units < 0 ? 0ULL - (unsigned long long)units : (unsigned long long)units;
            char buf[40];
            int pos = int(sizeof buf);
            for (int i = 0; i < decimals; ++i, a /= 10)
                buf[--pos] = char('0' + a % 10);
            if (decimals > 0)
                buf[--pos] = '.';
            int digits = 0;
            do {
                if (digits > 0 && digits % 3 == 0)
                    buf[--pos] = ',';
                buf[--pos] = char('0' + a % 10);
                a /= 10;
                ++digits;
            } while (a > 0);
            if (units < 0)
                buf[--pos] = '-';
            return QString::fromLatin1(buf + pos, qsizetype(sizeof buf) - pos);
        }
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);  // group separators on
    QString s = c.toString(r == 0 ? 0.0 : r, 'f', decimals);  // no "-0.00"
    return s;
}

QString formatPlain(double v, int maxDecimals) {
    // Written digit by digit when the value is plainly nearer one whole number of its last
    // decimal than the next: below 2^40 units the product is off by less than 2^-13 of a unit,
    // so rounding it gives the rounding of v itself, as QString::number writes it. Values near a
    // half unit, large ones and those that are no number go the long way. Runs write thousands.
    if (maxDecimals >= 0 && maxDecimals <= 4 && std::isfinite(v)) {
        const double scaled = v * tenTo(maxDecimals);
        const double below = std::floor(scaled);
        const double frac = scaled - below;
        if (std::fabs(scaled) < 1e12 && std::fabs(frac - 0.5) > 1e-3) {
            const long long units = (long long)below + (frac > 0.5 ? 1 : 0);
            if (units == 0)
                return QStringLiteral("0");
            unsigned long long a = units < 0 ? 0ULL - (unsigned long long)units : (unsigned long long)units;
            char buf[32];
            int pos = int(sizeof buf);
            int decimals = maxDecimals;
            for (; decimals > 0 && a % 10 == 0; --decimals)  // no trailing zeros
                a /= 10;
            for (int i = 0; i < decimals; ++i, a /= 10)
                buf[--pos] = char('0' + a % 10);
            if (decimals > 0)
                buf[--pos] = '.';
            do {
                buf[--pos] = char('0' + a % 10);
                a /= 10;
            } while (a > 0);
            if (units < 0)
                buf[--pos] = '-';
            return QString::fromLatin1(buf + pos, qsizetype(sizeof buf) - pos);
        }
    }
    QString t = QString::number(v, 'f', maxDecimals);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

bool isAllDigits(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {
// Commas only between groups of three digits before the point, after any sign ("12,345.50",
// "-1,200"): a comma anywhere else ("1,5", "1,20", ",5", "1.2,5") is no thousands grouping, and
// dropping it would read a figure ten or a hundred times what was meant.
bool commasGroupThousands(const QString &t) {
    if (!t.contains(QLatin1Char(','))) return true;
    const qsizetype start = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0 && t.indexOf(QLatin1Char(','), point) >= 0) return false;
    const QStringList groups = t.mid(start, point < 0 ? -1 : point - start).split(QLatin1Char(','));
    if (groups.first().isEmpty() || groups.first().size() > 3) return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3) return false;
    return true;
}
}  // namespace

std::optional<double> parseNumber(const QString &text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> parseRequiredNumber(const QString &text) {
    QString t = text.trimmed();
    if (!commasGroupThousands(t)) return std::nullopt;
    t.remove(QLatin1Char(','));
    // Digits, at most one point and a leading sign: an empty text, an exponent, "inf" or "nan"
    // is no number a clerk typed.
    bool digit = false, point = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) digit = true;
        else if (c == QLatin1Char('.') && !point) point = true;
        else if (!(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))) return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // Up to 15 digits and 22 decimals: the digits as a whole number and a power of ten are both
    // exact doubles, so their quotient is the correctly rounded value the general conversion
    // gives, without its cost (grids are read this way thousands of times a run).
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    quint64 whole = 0;
    int digits = 0, decimals = 0;
    bool negative = false, afterPoint = false;
    for (const QChar c : t) {
        if (c == QLatin1Char('-')) negative = true;
        else if (c == QLatin1Char('.')) afterPoint = true;
        else if (c != QLatin1Char('+')) {
            if (whole != 0 || c != QLatin1Char('0')) ++digits;
            whole = whole * 10 + (c.unicode() - '0');
            if (afterPoint) ++decimals;
            if (digits > 15 || decimals > 22) break;
        }
    }
    double d;
    if (digits <= 15 && decimals <= 22) {
        d = double(whole) / powers[decimals];
        if (negative) d = -d;
    } else {
        bool ok = false;
        d = t.toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    if (!std::isfinite(d) || std::fabs(d) > 9.2e14) return std::nullopt;
    return d;
}

std::optional<double> parseOptionalNumber(const QString &text) {
    if (text.trimmed().isEmpty()) return 0.0;
    return parseRequiredNumber(text);
}

double parseNumberOrThrow(const QString &text, int error) {
    auto v = parseRequiredNumber(text);
    if (!v) throw QvError(error, text.left(40));
    return *v;
}

std::optional<ExactDecimal> parseExactDecimal(const QString &text) {
    QString t = text.trimmed();
    if (!commasGroupThousands(t)) return std::nullopt;
    t.remove(QLatin1Char(','));
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) { negative = true; t.remove(0, 1); }
    ExactDecimal d;
    bool point = false, digit = false;
    int digits = 0;
    for (QChar c : t) {
        if (c == QLatin1Char('.')) {
            if (point) return std::nullopt;
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
            if (++digits > 30) return std::nullopt;
            d.units = d.units * 10 + (c.unicode() - '0');
            if (point && ++d.scale > 18) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    if (negative) d.units = -d.units;
    return d;
}

namespace {
Int128 pow10(int n) { Int128 p = 1; while (n-- > 0) p *= 10; return p; }
// n / d rounded to an integer, halves away from zero (d > 0).
Int128 divHalfAway(Int128 n, Int128 d) {
    const bool neg = n < 0;
    const Int128 a = neg ? -n : n;
    Int128 q = a / d;
    if (a % d >= d - a % d)  // the remainder is half of d or more
        ++q;
    return neg ? -q : q;
}
}  // namespace

int64_t toSatang(ExactDecimal value, int64_t num, int64_t den) {
    if (den == 0) throw QvError(err::DivisionByZero);
    Int128 n = 0, d = 0;
    if (__builtin_mul_overflow(value.units, Int128(num), &n) || __builtin_mul_overflow(n, Int128(100), &n)
        || __builtin_mul_overflow(pow10(value.scale), Int128(den), &d))
        outOfRange("amount");
    if (d < 0) { d = -d; n = -n; }
    return checkedRaw(divHalfAway(n, d), "amount");
}

ExactDecimal plusSatang(ExactDecimal value, int64_t satang) {
    if (value.scale < 2) {
        value.units *= pow10(2 - value.scale);
        value.scale = 2;
    }
    value.units += Int128(satang) * pow10(value.scale - 2);
    return value;
}

QString formatSatang(int64_t satang) {
    const bool neg = satang < 0;
    const uint64_t a = neg ? uint64_t(0) - uint64_t(satang) : uint64_t(satang);
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    return (neg ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.')
           + QStringLiteral("%1").arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

}  // namespace qv
