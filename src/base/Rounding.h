#pragma once
// The company's rounding step of prices per set (one-row table curadjust): 0, 10 or 100.
#include <QString>
#include "base/Numeric.h"
#include "base/WriteToken.h"

namespace qv {

// The stored step as it is (a value other than 0, 10, 100 is returned unchanged). Throws
// NoCurrentRow when the table has no row.
int LoadRoundingStep(const QString &companyDb);

// The step as its window reads it: with the row's key and version, which its save claims. A table
// without its row reads as step 0, key 0.
struct RoundingStepRead {
    int step = 0;
    qint64 key = 0;
    qint64 version = 0;
};
RoundingStepRead ReadRoundingStep(const QString &companyDb);
// Stores 0, 10 or 100 (anything else: QvError(err::InvalidValue), nothing stored) over the row
// read, at the version read: saved at another desk or by another program since (or the row made
// again), it is refused (RecordChanged, 140, naming who saved and when) and nothing is stored. Adds
// the one row when the table has none. Returns the version the save leaves. Through
// RunStore with the press's token: a press whose commit went unanswered is found by it.
qint64 SaveRoundingStep(const QString &companyDb, int step, const RoundingStepRead &read, const QString &savedBy,
                        WriteToken &token);

// A per-set amount rounded up by the step: a value v other than zero becomes step x Int(v/step + 1)
// (the next multiple strictly above, so an exact multiple rises by a full step); zero stays zero;
// step 0 (or any step <= 0) leaves v unchanged. 5,678.69 -> 5,680.00 (10) and 5,700.00 (100).
Fixed RoundUpByStep(Fixed v, int step);

}  // namespace qv
