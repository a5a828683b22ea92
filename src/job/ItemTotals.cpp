#include "job/ItemTotals.h"
#include <cmath>
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "job/ItemRecords.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

double JobAmount(const GridModel &mfgPrice)
{
    const bool items = mfgPrice.rows() > 2 && !mfgPrice.text(1, PriceCol::No).isEmpty();
    Fixed amount;
    for (int r = 1; items && r <= mfgPrice.rows() - 2; ++r)
        amount += Fixed::fromDouble(parseOptionalNumber(mfgPrice.text(r, PriceCol::Amount)).value_or(0));
    return amount.toDouble();
}

void ItemTotals::refresh(double areaUnitFactor)
{
    const bool items = items_.rows() > 2 && !items_.text(1, PriceCol::No).isEmpty();
    if (!items || refreshing_)
        return;
    refreshing_ = true;
    engine::JobTotals totals;
    engine::xSumGrandTotal(items_, areaUnitFactor, totals, &records_.all());
    // The sum of the whole part of each item's quantity, as engine::TotalQuantity reads the cells.
    const int last = items_.rows() - 2;
    qint64 quantity = 0;
    for (int r = 1; r <= last && size_t(r) < records_.all().size(); ++r)
        quantity += qint64(std::trunc(records_.all()[size_t(r)].quantity.value.value_or(0)));
    items_.setText(items_.rows() - 1, PriceCol::Qty, QString::number(quantity));
    refreshing_ = false;
}

}  // namespace qv::job
