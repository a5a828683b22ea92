#pragma once
// The number conversions of the engine and the stored design format.
#include <QString>
#include "base/Numeric.h"

namespace qv::engine {

// The common case of the conversions below, without allocating: an optional "-" and 1 to 15
// digits, nothing else (not even blanks). False for any other text, which the general
// conversion then reads; where this one answers, the general one gives the same number.
bool plainWholeNumber(QStringView text, double &out);
// Number of a text with the desktop's conversion: blanks around and thousands commas
// accepted; an empty text or any other text raises QvError(13).
double textNumber(const QString &text);
// Fixed-point store (four decimals, halves to even) within the currency range; outside it, or
// for a result that is not a number, raises QvError(6).
qv::Fixed store(double v);

}  // namespace qv::engine
