#include "engine/GlassProcess.h"
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include <algorithm>

namespace qv::engine {

namespace {

Fixed fx(double v)
{
    return Fixed::fromDouble(v);
}

}  // namespace

GpjSizes gpjSizes(const DecodedItem &d)
{
    return GpjSizes{Fixed(), d.GpjSize1, d.GpjSize2, d.GpjSize3, d.GpjSize4, d.GpjSize5, d.GpjSize6};
}

std::optional<ShapeGeometry> GpjShapeGeometry(const QString &shape,
                                              const GpjSizes &s)
{
    const double A = s[1].toDouble(), B = s[2].toDouble(), C = s[3].toDouble(),
                 E = s[5].toDouble(), H = s[6].toDouble();
    ShapeGeometry g;
    if (shape == QLatin1String("01")) {
        g = {s[1], s[2], fx(A * B / 10000)};
    } else if (shape == QLatin1String("02")) {
        g = {s[6], s[1], fx(A * B / 10000)};
    } else if (shape == QLatin1String("03")) {
        g = {s[5], s[3], fx(E * C / 10000)};
    } else if (shape == QLatin1String("04")) {
        g = {s[6], s[1], fx(H * A / 10000)};
    } else if (shape == QLatin1String("05")) {
        g = {s[2], s[1], fx((A + B + C) / 100 * 0.5 * 10.675)};
    } else if (shape == QLatin1String("06")) {
        g = {fx(2 * A), fx(2 * A), fx(A * A / 10000 * 3.14 * 10.675)};
    } else if (shape == QLatin1String("07")) {
        g = {fx(2 * A), fx(2 * B), fx(A * B / 10000 * 3.14 * 10.675)};
    } else {
        return std::nullopt;
    }
    return g;
}

std::optional<Fixed> GpjEdgeLength(const QString &shape, const QString &tag,
                                   const GpjSizes &s)
{
    const double A = s[1].toDouble(), B = s[2].toDouble(), C = s[3].toDouble(),
                 D = s[4].toDouble();
    const bool all = tag == QLatin1String("AA");
    const int edge = tag.size() == 2 && tag.at(0) == QLatin1Char('2') && tag.at(1) >= QLatin1Char('A') &&
                             tag.at(1) <= QLatin1Char('D')
                         ? tag.at(1).unicode() - 'A' + 1
                         : 0;  // 1..4 for "2A".."2D"
    if (shape == QLatin1String("06"))
        return fx(2 * A * 3.14);
    if (shape == QLatin1String("07"))
        return fx(6.28 * std::sqrt((A * A + B * B) * 0.5));
    if (shape == QLatin1String("04"))
        return all ? fx(8 * A) : s[1];
    if (shape == QLatin1String("01")) {
        if (all)
            return fx(4 * (A + B));
        const Fixed sides[] = {Fixed(), s[1], s[2], s[3], s[4]};
        return edge ? std::optional<Fixed>(sides[edge]) : std::nullopt;
    }
    if (shape == QLatin1String("02") || shape == QLatin1String("03")) {
        if (all)
            return shape == QLatin1String("02") ? fx(4 * (A + B)) : fx(2 * (A + B + C + D));
        const Fixed sides[] = {Fixed(), s[1], s[2], s[1], s[2]};
        return edge ? std::optional<Fixed>(sides[edge]) : std::nullopt;
    }
    if (shape == QLatin1String("05")) {
        if (all)
            return fx(2 * (A + B + C));
        const std::optional<Fixed> sides[] = {std::nullopt, s[1], s[2], s[1], std::nullopt};
        return sides[edge];
    }
    return std::nullopt;
}


void Calculate_GlassProcess(WorkState &w, const QString &calcMode,
                            const std::function<void()> &price)
{
    // The lines the decoder sized (every per-line array has them).
    const int m = int(std::min({w.ProcessBasis.size(), w.ProcessQty.size(), w.LineUnitPrice.size(),
                                w.LineAmount.size()})) - 1;
    for (int i = 1; i <= m; ++i) {
        const size_t n = size_t(i);
        switch (w.ProcessBasis[n]) {
        case 0:  // per point
            w.LineAmount[n] = w.ProcessQty[n] * w.LineUnitPrice[n];
            break;
        case 1:  // per metre: the edge length in centimetres over the fixed divisor 100
            w.LineAmount[n] =
                Fixed::fromDouble(w.LineUnitPrice[n].toDouble() * (w.ProcessQty[n].toDouble() / 100.0));
            break;
        case 2:  // per square foot
            w.LineAmount[n] = w.ProcessQty[n] * w.LineUnitPrice[n];
            break;
        default:
            break;
        }
    }
    if (calcMode != QLatin1String("A") && price)
        price();
}

}  // namespace qv::engine
