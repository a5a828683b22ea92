#pragma once
// A money amount written out in Thai words, as printed under the totals of business documents:
// the baht part, "บาท", the satang part and the closing word ("สตางค์" or "ถ้วน").
#include <QString>

namespace qv {

// The amount is rounded to two decimals (halves away from zero, as the display format does).
// Defined results outside the usual range:
//  - zero, negative amounts, NaN, and positive amounts that round to 0.00 give the empty text;
//  - amounts of 10,000,000,000 and above are read on with the same place words (the millions
//    word repeats: 1,000,000,000,000 reads หนึ่งล้านล้านบาทถ้วน) up to ThaiBahtTextMax;
//  - amounts above ThaiBahtTextMax (where a double can no longer hold every satang) and
//    infinities give the empty text.
QString ThaiBahtText(double amount);

// The largest amount written out: 9,999,999,999,999.99.
constexpr double ThaiBahtTextMax = 9999999999999.99;

}  // namespace qv
