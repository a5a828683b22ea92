#pragma once
// Glass-processing items ("etcgpj"): one pane of a given shape with its process lines (edge
// grinding per metre, drilled points, work per square foot). The decoder (Engine) works out the
// pane from its shape, prices it and looks up each line's basis, quantity and unit price; this
// calculator turns the lines into amounts and has the item priced.
#include <QString>
#include <functional>
#include "base/Numeric.h"
#include "engine/RunMode.h"
#include "engine/WorkState.h"

namespace qv::engine {

class Engine;
struct PricingContext;

// The amounts of the process lines 1..m (m: ProcessLineCount, within the arrays the decoder
// sized); price (may be empty) runs at the end unless the run is the material requirement. The amounts are those of
// one pane.
void Calculate_GlassProcess(WorkState &s, RunMode calcMode,
                            const std::function<void()> &price);

void Calculate_GlassProcess(Engine &engine, const PricingContext &ctx);

}  // namespace qv::engine
