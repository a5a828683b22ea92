#pragma once
// A pane's size in inches as the engine hands it to the glass-size helper of base
// (base/GlassSize.h): the inches rounded to two decimals and their first decimal digit as tenths.
#include "base/GlassSize.h"
#include "base/Numeric.h"

namespace qv::engine {

// Inches of a length with two decimals (halves to even) and the first decimal digit as tenths
// (23.46 -> 0.4).
void inchesAndTenths(double inches, qv::Fixed &inch, qv::Fixed &tenths);

}  // namespace qv::engine
