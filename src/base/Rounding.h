#pragma once
// The company's rounding step of prices per set (one-row table curadjust): 0, 10 or 100.
#include <QString>
#include "base/Numeric.h"

namespace qv {

// The stored step as it is (a value other than 0, 10, 100 is returned unchanged). Throws
// NoCurrentRow when the table has no row.
int LoadRoundingStep(const QString &companyDb);
// Stores 0, 10 or 100 (anything else: QvError(err::InvalidValue), nothing stored). Adds the one
// row when the table has none.
void SaveRoundingStep(const QString &companyDb, int step);

// A per-set amount rounded up by the step: a value v other than zero becomes step x Int(v/step + 1)
// (the next multiple strictly above, so an exact multiple rises by a full step); zero stays zero;
// step 0 (or any step <= 0) leaves v unchanged. 5,678.69 -> 5,680.00 (10) and 5,700.00 (100).
Fixed RoundUpByStep(Fixed v, int step);

}  // namespace qv
