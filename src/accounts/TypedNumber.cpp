#include "accounts/TypedNumber.h"
#include "base/Errors.h"

namespace qv::accounts {

namespace {
// The same number without its trailing zeros.
ExactDecimal shortest(ExactDecimal v)
{
    while (v.scale > 0 && v.units % 10 == 0) {
        v.units /= 10;
        --v.scale;
    }
    return v;
}
}  // namespace

int PlacesOf(ExactDecimal v) { return shortest(v).scale; }

ExactDecimal TypedNumber(const QString &typed, int places)
{
    const auto v = parseExactDecimal(typed);
    if (!v || PlacesOf(*v) > places) throw QvError(err::InvalidValue, typed);
    return *v;
}

QString PlainNumber(ExactDecimal v)
{
    v = shortest(v);
    const bool negative = v.units < 0;
    Int128 a = negative ? -v.units : v.units;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(a % 10)));
        a /= 10;
    } while (a > 0);
    if (v.scale > 0) {
        while (digits.size() <= v.scale) digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - v.scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

}  // namespace qv::accounts
