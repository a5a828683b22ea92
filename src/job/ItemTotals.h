#pragma once
// The totals row of the item grid mfgPrice and the job's amount: what the item rows add up to,
// also while rows wait for a run.
#include "base/GridModel.h"

namespace qv::job {

class ItemRecords;

class ItemTotals {
public:
    ItemTotals(GridModel &items, const ItemRecords &records) : items_(items), records_(records) {}
    // The totals row from the item rows: total quantity (from the records), amount and area.
    // Grey with white text. areaUnitFactor: the login's, for the area.
    void refresh(double areaUnitFactor);
    // True while the totals row is being written (its writes are no input).
    bool refreshing() const { return refreshing_; }

private:
    GridModel &items_;
    const ItemRecords &records_;
    bool refreshing_ = false;
};

}  // namespace qv::job
