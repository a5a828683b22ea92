#pragma once
// Arithmetic shared by the gypsum and composite calculators (internal to the engine).
#include <QString>
#include <cmath>
#include <cstdint>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "engine/WorkState.h"

namespace qv::engine::detail {

// Element i of the work-set fields; error 9 when the code has no such element.
inline const QString &setField(const WorkState &s, int i)
{
    if (i < 0 || i >= s.WorkSetFields.size())
        throw QvError(err::Subscript, QStringLiteral("work-set field %1 of %2")
                                          .arg(i).arg(s.WorkSetFields.size() - 1));
    return s.WorkSetFields.at(i);
}

// A work-set value: its text as a number, 0 when it is no number.
inline double setValue(const WorkState &s, int k, int offset)
{
    return parseNumber(setField(s, 10 * k - offset)).value_or(0);
}

// A whole count rounded to nearest, halves to even (16-bit; overflow raises error 6).
inline int16_t roundCount(double v)
{
    return toCount(roundHalfEven(v, 0));
}

inline double divide(double a, double b)
{
    if (b == 0)
        throw QvError(err::DivisionByZero, QStringLiteral("work-set division by zero"));
    return a / b;
}

// Whole-number division: both operands rounded to whole numbers first, the quotient cut toward
// zero.
inline int64_t intDiv(double a, double b)
{
    const auto x = int64_t(roundHalfEven(a, 0));
    const auto y = int64_t(roundHalfEven(b, 0));
    if (y == 0)
        throw QvError(err::DivisionByZero, QStringLiteral("work-set division by zero"));
    return x / y;
}

// Q += x, kept to four decimals.
inline void addTo(Fixed &q, double x)
{
    q = Fixed::fromDouble(q.toDouble() + x);
}

inline Fixed fx(double v)
{
    return Fixed::fromDouble(v);
}

// The area in square metres of a work set of width W and length L (centimetres) made `count`
// times: what the item is priced at, what the job's area adds and what every document prints.
inline Fixed workSetArea(double W, double L, double count)
{
    return Fixed::fromDouble(count * ((W / 100.0) * (L / 100.0)));
}

// How a material slot of a ceiling or cladding item is listed: Q the quantity the price took (in
// the part's small unit), u small units per counted unit, fp the price of a counted unit. The
// quantity is written in the unit the price is of (a roll, a tube, a box), with the decimals the
// amount needs, so that the printed quantity times the printed price is the amount the price
// used, on the calculation detail, the material list and the purchase order alike: 3,925 cm of a
// 5,000 cm roll at 150.00 is "0.785 ม้วน", 117.75.
struct SlotQuantity {
    QString text;
    QString unit;        // the counted unit the price is of
    double counted = 0;  // Q / u
    double amount = 0;   // fp x Q / u
};
inline SlotQuantity slotQuantity(double Q, double u, double fp, const QString &unct, const QString & /*unsb*/)
{
    if (u == 0)
        throw QvError(err::DivisionByZero, QStringLiteral("pt_uncl 0"));
    SlotQuantity r;
    r.counted = Q / u;
    r.amount = fp * r.counted;
    r.unit = unct;
    // The fewest decimals (four at least) whose figure times the price prints the amount.
    const QString amount = formatMoney(r.amount);
    int decimals = 4;
    while (decimals < 8) {
        const double shown = parseOptionalNumber(formatPlain(r.counted, decimals)).value_or(r.counted);
        if (formatMoney(shown * fp) == amount)
            break;
        ++decimals;
    }
    r.text = formatPlain(r.counted, decimals) + QLatin1Char(' ') + unct;
    return r;
}

// What a counted unit of a part holds, as its description names it: " (5000 ซม./ม้วน)". A
// content in centimetres is written in the login's length unit (perCentimetre of them to a
// centimetre), as every length the login shows.
inline QString packText(double u, const QString &unsb, const QString &unct, const QString &unitLabel, int perCentimetre)
{
    const bool length = unsb == QStringLiteral("ซม.") && perCentimetre > 1 && !unitLabel.isEmpty();
    return QStringLiteral(" (") + formatPlain(length ? u * perCentimetre : u, 4) + QLatin1Char(' ') + (length ? unitLabel : unsb) +
           QLatin1Char('/') + unct + QLatin1Char(')');
}

// The work set being calculated, checked against the arrays the decoder sized.
inline size_t currentSet(const WorkState &s)
{
    const int k = s.WorkSetNo;
    if (k < 1 || k >= int(s.SetArea.size()) || k >= int(s.SetSpansA.size()) ||
        k >= int(s.SetSpansB.size()) || k >= int(s.SetBays.size()) || k >= int(s.SetBoards.size()))
        throw QvError(err::Subscript, QStringLiteral("work set %1").arg(k));
    return size_t(k);
}

// Element access that refuses an index the decoder did not size.
template <class T>
T &slot(std::vector<T> &v, size_t i)
{
    if (i >= v.size())
        throw QvError(err::Subscript, QStringLiteral("slot %1 outside 1..%2").arg(i).arg(v.size() - 1));
    return v[i];
}

}  // namespace qv::engine::detail
