#include "job/ItemTotals.h"
#include <cmath>
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "job/ItemRecords.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

void ItemTotals::refresh(double areaUnitFactor)
{
    const bool items = items_.rows() > 2 && !items_.text(1, PriceCol::No).isEmpty();
    if (!items || refreshing_)
        return;
    refreshing_ = true;
    // The amount from the rows' figures, the area and the quantity from their records.
    const int last = items_.rows() - 2;
    Fixed amount, area;
    qint64 quantity = 0;  // the sum of the whole part of each item's quantity
    for (int r = 1; r <= last && size_t(r) < records_.all().size(); ++r) {
        const engine::ItemInput &in = records_.all()[size_t(r)];
        amount += Fixed::fromDouble(records_.figures(r).amount.value_or(0));
        area += engine::RowArea(in, areaUnitFactor);
        quantity += qint64(std::trunc(in.quantity.value.value_or(0)));
    }
    const int totals = items_.rows() - 1;
    items_.setText(totals, PriceCol::Desc,
                   QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ") + engine::PlainNumber(area) + QStringLiteral(" ตรม.)"));
    items_.setText(totals, PriceCol::Amount, formatMoney(amount.toDouble()));
    items_.setText(totals, PriceCol::Qty, QString::number(quantity));
    const QColor grey(137, 138, 140);
    for (int c = 0; c <= PriceCol::Amount; ++c) {
        items_.setCellColor(totals, c, grey);
        items_.setCellTextColor(totals, c, QColor(Qt::white));
    }
    refreshing_ = false;
}

}  // namespace qv::job
