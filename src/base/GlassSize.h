#pragma once
// Glass panes in inches: each dimension written in inches and eighths, rounded up to the
// standard sheet it is cut from (12, 24, 30, 36, 42, 48, then every 12 inches from 60 to 312),
// the size text width by height, the sheet text smaller side first, and the sheet's square feet.
#include <QString>
#include "base/Numeric.h"

namespace qv {

// The smallest standard sheet size that is at least `inches`; 0 for sizes of 0 or less and for
// sizes above 312 (no standard sheet holds them).
Fixed RoundUpGlassInches(Fixed inches);

// Inches with their first decimal digit turned into eighths: 36.25 with tenths 0.2 gives 36.2
// (36 2/8). Tenths up to 0.4 stay, 0.5..0.8 lose 0.1, 0.9 (and anything above) becomes 0.7.
Fixed InchesAndEighths(Fixed inches, Fixed tenths);

// The first decimal digit of a size as the engine writes it ("#,##0.00"), as tenths:
// 30.95 -> 0.9, 30.05 -> 0.0.
Fixed GlassTenths(Fixed inches);

// sizeText "36.2*48 นิ้ว" (width by height), sheetText "42*48" (the smaller dimension in inches and
// eighths first; equal ones keep the width first), area in square feet of the standard sheet (0
// when either dimension is outside the standard range).
void GlassSizeInches(QString &sizeText, QString &sheetText, Fixed &areaSqFt,
                     Fixed widthInches, Fixed widthTenths, Fixed heightInches, Fixed heightTenths);

// A fixed-point value in its shortest form: 36.2, 42, 0.0625.
QString ShortNumberText(Fixed v);

}  // namespace qv
