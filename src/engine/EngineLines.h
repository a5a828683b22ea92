#pragma once
// What the engine's own sources share: the constant ids, the 16-bit count, the checked division
// and the tests of the lines' reference codes. Private to src/engine/Engine*.cpp.
#include <QString>
#include <cmath>
#include <initializer_list>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "catalogue/CatalogueNames.h"

namespace qv::engine {

namespace names = qv::catalogue::names;

namespace lineops {

inline const QString kAN = QStringLiteral("AN");
inline const QString kGN = QStringLiteral("GN");
inline const QString kNone4 = QStringLiteral("xxxx");
inline const QString kMetre = QStringLiteral("เมตร");

// A 16-bit count: nearest whole number, halves to even; outside the range error 6.
inline int16_t cnt(double v)
{
    return toCount(v);
}

// Whether a row's quantity is even: the stock bar of some frame sizes is chosen by it, and rows
// whose work it chose share that work only with rows of the same evenness.
inline bool evenQuantity(double q)
{
    return std::fmod(q / 2, 1.0) == 0;
}

inline double quotient(double a, double b)
{
    if (b == 0)
        throw QvError(err::DivisionByZero, QStringLiteral("division by zero"));
    return a / b;
}

inline bool isOneOf(const QString &v, std::initializer_list<const char *> list)
{
    for (const char *c : list)
        if (v == QLatin1String(c))
            return true;
    return false;
}

inline bool isItemSizeRef(const QString &ref)  // "00A" to "00F"
{
    return isOneOf(ref, {"00A", "00B", "00C", "00D", "00E", "00F"});
}

// Ordinary sub-group codes: the plain quantity and amount rules.
inline bool isPlainSubGroup(int g)
{
    return g == 0 || g == 1 || g == 2 || g == 3 || g == 4 || g == 9 || g == 10;
}

// The letter of a one-letter code, 0 for any other text: the lines' one-letter codes are told by
// their letter (as equal as the whole texts), as a job runs its lines by the ten thousand.
inline char16_t letter(const QString &code)
{
    return code.size() == 1 ? code.front().unicode() : char16_t(0);
}

// A length combined with an operator and its number, as the length rule does it.
inline bool applyLengthOperator(const QString &op, double base, double operand, int lengthMultiplier, double &out)
{
    switch (letter(op)) {
    case u'+':
        out = base + store(lengthMultiplier * operand).toDouble();
        break;
    case u'-':
        out = base - store(lengthMultiplier * operand).toDouble();
        break;
    case u'*':
        out = base * operand;
        break;
    case u'/':
        out = quotient(base, operand);
        break;
    default:
        return false;
    }
    return true;
}

}  // namespace lineops

}  // namespace qv::engine
