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
