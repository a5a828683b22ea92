/*
 * Maps a shape code and its sizes to a pane's measures and to the length of edge a process covers.
 * Both functions are pure and choose by the shape text, so a new shape needs a branch in each.
 * They report an unsupported shape differently: the geometry through its known flag, the edge
 * length through an empty optional.
 */
#include "engine/GlassShape.h"
#include <cmath>

namespace qv::engine {

GlassShapeGeometry glassShapeGeometry(const QString &shape, const GlassShapeSizes &s)
{
    GlassShapeGeometry g;
    // Set in advance for the listed shapes; the final else replaces the whole struct, which clears
    // it again.
    g.known = true;
    // Centimetres times centimetres over 10000 gives square metres: 120 by 80 is 0.96.
    if (shape == QLatin1String("01")) { g.width = s.A; g.height = s.B; g.area = s.A * s.B / 10000; }
    else if (shape == QLatin1String("02")) { g.width = s.H; g.height = s.A; g.area = s.A * s.B / 10000; }
    else if (shape == QLatin1String("03")) { g.width = s.E; g.height = s.C; g.area = s.E * s.C / 10000; }
    else if (shape == QLatin1String("04")) { g.width = s.H; g.height = s.A; g.area = s.H * s.A / 10000; }
    else if (shape == QLatin1String("05")) { g.width = s.B; g.height = s.A; g.area = (s.A + s.B + s.C) / 100 * 0.5 * 10.675; }
    else if (shape == QLatin1String("06")) { g.width = 2 * s.A; g.height = 2 * s.A; g.area = s.A * s.A / 10000 * 3.14 * 10.675; }
    else if (shape == QLatin1String("07")) { g.width = 2 * s.A; g.height = 2 * s.B; g.area = s.A * s.B / 10000 * 3.14 * 10.675; }
    else g = GlassShapeGeometry();
    return g;
}

std::optional<double> glassEdgeLength(const QString &shape, const QString &tag, const GlassShapeSizes &s)
{
    const bool all = tag == QLatin1String("AA");
    // One edge: "2A" .. "2D" -> 0 .. 3.
    const int side = tag.size() == 2 && tag[0] == QLatin1Char('2') && tag[1] >= QLatin1Char('A') && tag[1] <= QLatin1Char('D')
        ? tag[1].unicode() - 'A' : -1;
    if (shape == QLatin1String("01")) {
        // \"AA\" counts each side twice: A = 100 and B = 50 give 600, not 300.
        if (all) return 4 * (s.A + s.B);
        const double edges[] = {s.A, s.B, s.C, s.D};
        if (side >= 0) return edges[side];
    } else if (shape == QLatin1String("02") || shape == QLatin1String("03")) {
        if (all) return shape == QLatin1String("02") ? 4 * (s.A + s.B) : 2 * (s.A + s.B + s.C + s.D);
        if (side == 0 || side == 2) return s.A;
        if (side == 1 || side == 3) return s.B;
    } else if (shape == QLatin1String("04")) {
        // Any tag other than \"AA\" yields A here, even one that names no edge.
        return all ? 8 * s.A : s.A;
    } else if (shape == QLatin1String("05")) {
        if (all) return 2 * (s.A + s.B + s.C);
        if (side == 0 || side == 2) return s.A;
        if (side == 1) return s.B;
    } else if (shape == QLatin1String("06")) {
        // Circumference from the radius A, whatever the tag.
        return 2 * s.A * 3.14;
    } else if (shape == QLatin1String("07")) {
        // Approximates an ellipse's perimeter from its half axes; with A = B = 50 it gives 314, as
        // shape \"06\" does.
        return 6.28 * std::sqrt((s.A * s.A + s.B * s.B) * 0.5);
    }
    // Reached for an unlisted shape or a tag its shape does not handle, such as \"2D\" on \"05\".
    return std::nullopt;
}

}  // namespace qv::engine
