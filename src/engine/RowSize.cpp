/*
 * Builds the size text of an item row. RowSizeText picks the source by item kind: sizes unpacked
 * from the item code pass through ShownLength for unit conversion, while the row's own cell texts
 * are joined as they stand.
 */
#include "engine/RowSize.h"

#include <cmath>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"

namespace qv::engine {

QString ShownLength(double centimetres, int perCentimetre)
{
    // Tenths of a centimetre are whole millimetres: the figure is exact in either unit.
    const qint64 tenths = std::llround(centimetres * 10.0);
    // A factor below 1 counts as 1. For example, 60.25 cm rounds to 603 tenths, shown as 60.3 with
    // factor 1 and 603 with factor 10.
    return formatPlain(double(tenths * std::max(perCentimetre, 1)) / 10.0, 1);
}

QString RowSizeText(const ItemInput &item, const QString &unit, int perCentimetre)
{
    const QString &code = item.itemCode;
    auto pair = [&](double w, double h) {
        return ShownLength(w, perCentimetre) + QLatin1Char('x') + ShownLength(h, perCentimetre) + QLatin1Char(' ') + unit;
    };
    // Both finding the kind and unpacking the code may throw; either way control reaches the final
    // return.
    try {
        switch (itemKindOf(code)) {
        case ItemKind::Gypsum:
        case ItemKind::Composite: {
            const GypsumItemCode g = GypsumItemCode::unpack(code);
            // A code without sets has no size to list, so it also falls back to the cells.
            if (g.sets.empty())
                break;
            // numbers[3] is the set's count; a single set made twice skips this and is listed with
            // its count.
            if (g.sets.size() == 1 && g.sets.front().numbers[3] == 1)
                return pair(g.sets.front().numbers[0], g.sets.front().numbers[1]);
            QStringList sets;
            for (const WorkSetCode &s : g.sets)
                sets << pair(s.numbers[0], s.numbers[1]) + QLatin1Char(' ') + QString::number(s.numbers[3]) + QStringLiteral(" ชุด");
            return sets.join(QStringLiteral(", "));
        }
        case ItemKind::GlassProcess: {
            const GlassProcessItemCode g = GlassProcessItemCode::unpack(code);
            return pair(g.sizes[0], g.sizes[1]);
        }
        default:
            break;
        }
    } catch (const QvError &) {
        // A code that does not read: the row's own cells, as they are priced.
    }
    return item.width.text + QLatin1Char('x') + item.height.text + QLatin1Char(' ') + unit;
}

}  // namespace qv::engine
