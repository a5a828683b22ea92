#include "accounts/TypedNumber.h"
#include "base/Errors.h"
#include "base/NumberKind.h"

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
    // The grammar of every typed number is the kinds' one reader (a comma only as thousands
    // grouping, no exponent, no digits of another script); the places are the column's own, and
    // trailing zeros need none ("33.00" is a whole percent).
    NumberSpec spec = KindSpec(NumberKind::Money);
    Int128 top = 1;
    for (int i = 0; i < 29; ++i) top *= 10;
    spec.min = {-(top - 1), 0};
    spec.max = {top - 1, 0};
    spec.decimals = 18;
    const auto v = ReadTyped(spec, typed);
    if (!v || PlacesOf(v->exact) > places) throw QvError(err::InvalidValue, typed);
    return v->exact;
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
