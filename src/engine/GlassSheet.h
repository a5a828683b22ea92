#pragma once
// Glass panes in inches and standard sheets: the pane's width and height rounded up to the
// standard sheet sizes (12, 24, 30, 36, 42, 48, then every 12 inches up to 312), with the size
// texts and the sheet's area in square feet.
#include <QString>
#include "base/Numeric.h"

namespace qv::engine {

// The smallest standard sheet size at least the size; 0 for sizes of 0 or less or above 312.
qv::Fixed RoundUpGlassInches(qv::Fixed inches);
// Size text ("36.2*48 นิ้ว"), sheet text ("42*48") and sheet area (square feet) of a pane.
void GlassSizeInches(QString &sizeText, QString &sheetText, qv::Fixed &areaSqFt, qv::Fixed widthInch,
                     qv::Fixed widthFrac, qv::Fixed heightInch, qv::Fixed heightFrac);
// Inches of a length with two decimals and the first decimal digit as tenths (23.46 -> 0.4).
void inchesAndTenths(double inches, qv::Fixed &inch, qv::Fixed &tenths);

}  // namespace qv::engine
