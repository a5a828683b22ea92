#pragma once
// Glass-processing items ("etcgpj"): one pane of a given shape with its process lines (edge
// grinding per metre, drilled points, work per square foot). The shape table, the preparation of
// the item (its pane's glass row and each process line's basis, quantity and unit price) and the
// calculator of the process amounts.
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include "base/Numeric.h"
#include "engine/WorkState.h"

namespace qv::engine {

class Engine;
struct PricingContext;

// Sizes A, B, C, D, E and height H (cm) at 1..6 (element 0 unused).
using GpjSizes = std::array<Fixed, 7>;
GpjSizes gpjSizes(const DecodedItem &item);

// The pane's width, height (cm) and area by the shape table; nullopt for a shape outside
// "01".."07".
struct ShapeGeometry {
    Fixed width, height, area;
};
std::optional<ShapeGeometry> GpjShapeGeometry(const QString &shape, const GpjSizes &size);
// The edge length (cm) a per-metre process works along, by shape and edge tag ("AA" all round,
// "2A".."2D" one edge); nullopt when the table gives none.
std::optional<Fixed> GpjEdgeLength(const QString &shape, const QString &tag, const GpjSizes &size);

// Steps of the decoder for a decoded glass-processing item: sizes the per-line arrays, opens the
// maker row, works out the pane from its shape, prices the pane (glass row 1) and looks up each
// process line's unit price, basis and quantity. Throws QvError (3021 for a missing glass,
// thickness or process row, -2147217900 for a process without its price column, 100 for a
// process code that cannot name a column).
void PrepareGlassProcessItem(Engine &engine);

// The amounts of the process lines 1..m (m: the lines the decoder sized); price (may be empty)
// runs at the end unless calcMode is "A". The amounts are those of one pane.
void Calculate_GlassProcess(WorkState &s, const QString &calcMode,
                            const std::function<void()> &price);

void Calculate_GlassProcess(Engine &engine, const PricingContext &ctx);

}  // namespace qv::engine
