#include "base/Numeric.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include "base/Errors.h"

namespace qv {

namespace {

__extension__ typedef __int128 i128;

// Integer division rounding halves to even.
int64_t divHalfEven(i128 num, i128 den) {
    if (den < 0) { num = -num; den = -den; }
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) { r += den; --q; }  // floor division
    const i128 twice = 2 * r;
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return int64_t(q);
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

}  // namespace

double roundHalfEven(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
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
    const double scale = std::pow(10.0, decimals);
    return std::round(withoutBinaryNoise(v * scale)) / scale;
}

Fixed Fixed::fromDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 9.2e14)
        throw QvError(6, QStringLiteral("overflow"));
    return fromRaw(int64_t(std::llround(roundHalfEven(v, 4) * Scale)));
}

Fixed operator*(Fixed a, Fixed b) {
    return Fixed::fromRaw(divHalfEven(i128(a.raw()) * b.raw(), Fixed::Scale));
}

Fixed operator/(Fixed a, Fixed b) {
    if (b.raw() == 0) throw QvError(err::DivisionByZero);
    return Fixed::fromRaw(divHalfEven(i128(a.raw()) * Fixed::Scale, b.raw()));
}

int16_t toCount(double v) {
    const double r = roundHalfEven(v, 0);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        throw QvError(6, QStringLiteral("overflow"));
    return int16_t(r);
}

QString formatNumber(double v, int decimals) {
    const double r = roundHalfAway(v, decimals);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);  // group separators on
    QString s = c.toString(r == 0 ? 0.0 : r, 'f', decimals);  // no "-0.00"
    return s;
}

QString formatPlain(double v, int maxDecimals) {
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

std::optional<double> parseNumber(const QString &text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

double parseNumberOrThrow(const QString &text) {
    auto v = parseNumber(text);
    if (!v) throw QvError(err::InvalidValue, text.left(40));
    return *v;
}

}  // namespace qv
