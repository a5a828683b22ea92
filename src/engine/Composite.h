#pragma once
// Composite cladding ("etccmp" items): the calculator of one work set. Unit prices of the seven
// fixed parts (1-7), the frame (8) and the current set's board (9), and the board's size codes
// per set, are set by the decoder.
#include <QString>
#include <functional>
#include "engine/Gypsum.h"

namespace qv::engine {

// Work set s.WorkSetNo, made N times (its count): every quantity is N times one area's, the area
// added to ItemArea; the board amount (slot 9) is the sum over the sets calculated so far,
// each at the price of its own board part.
void Calculate_Composite(WorkState &s, RunMode calcMode, const BoardPriceFn &boardPrice,
                         const std::function<void()> &price);

void Calculate_Composite(Engine &engine, const PricingContext &ctx);

}  // namespace qv::engine
