#pragma once
// A number the clerk types into a money window is taken exactly as typed or refused: never
// rounded, never cut, never run together with a dropped decimal point. Each box says how many
// decimal places its column keeps (a whole percent of the contract's paper, the four places of a
// schedule's percent, the satang of an amount).
#include <QString>
#include "base/Numeric.h"

namespace qv::accounts {

// The places a number needs: trailing zeros are none ("33.50" needs 1, "33.00" and "100" none).
int PlacesOf(ExactDecimal v);
// The typed text (blanks around and thousands commas allowed) as a number of at most `places`
// decimal places; QvError(100) when it is no number or needs more places than its column keeps
// ("33.5" where whole percents are kept).
ExactDecimal TypedNumber(const QString &typed, int places);
// The number as the column stores it, a plain decimal without trailing zeros ("33.5", "100").
QString PlainNumber(ExactDecimal v);

}  // namespace qv::accounts
