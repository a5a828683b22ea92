#pragma once
// The shapes of processed glass ("01" to "07"): the pane's width, height and area from the sizes
// A to E and H of the item code (centimetres), and the edge length a per-metre process works on.
#include <QString>
#include <optional>

namespace qv::engine {

struct GlassShapeSizes {
    double A = 0, B = 0, C = 0, D = 0, E = 0, H = 0;
};

struct GlassShapeGeometry {
    bool known = false;  // shapes other than "01".."07" have no geometry (all 0)
    double width = 0, height = 0, area = 0;
};

GlassShapeGeometry glassShapeGeometry(const QString &shape, const GlassShapeSizes &s);
// Edge length for a process tag ("AA" all round, "2A".."2D" one edge); none when the shape
// gives no length for that tag.
std::optional<double> glassEdgeLength(const QString &shape, const QString &tag, const GlassShapeSizes &s);

}  // namespace qv::engine
