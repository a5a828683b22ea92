#pragma once
// Gypsum ceilings ("etcgyp" items): the calculator of one work set. The decoder has read the item
// code's work sets and the unit prices of the eleven fixed parts (1-11), the frame (12, per cm) and
// the board (13) into the working state; the calculator adds the set's quantities to the item's
// running totals, writes each material's amount and, outside mode "A", has the item priced.
#include <QString>
#include <functional>
#include "engine/RunMode.h"
#include "engine/WorkState.h"

namespace qv::engine {

class Engine;
class CatalogueCache;
struct PricingContext;

// The price of one board of work set k's own board part (the first four characters of the set's
// board field).
using BoardPriceFn = std::function<Fixed(int set)>;

// Number of work sets of the decoded item: the last element index of WorkSetFields / 10, rounded.
int WorkSetCount(const WorkState &s);

// Work set s.WorkSetNo, made N times (its count): every quantity is N times one area's, read from
// the set's own sizes. The board amount (slot 13) is the sum over the sets calculated so far,
// each set's boards at the price of its own board part. price (may be empty) runs at the end
// unless the run is the material requirement.
void Calculate_Gypsum(WorkState &s, RunMode calcMode, const BoardPriceFn &boardPrice,
                      const std::function<void()> &price);

// The board price of set k from the catalogue: fp of the partprice row whose pt_field is the
// set's board id; QvError(3021) when there is none, 94 when fp is empty.
Fixed CatalogueBoardPrice(const CatalogueCache &catalogue, const WorkState &s, int set);

// The engine's step for the current work set (what InstallPricing fills in).
void Calculate_Gypsum(Engine &engine, const PricingContext &ctx);

}  // namespace qv::engine
