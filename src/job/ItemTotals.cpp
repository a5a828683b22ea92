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
    const int last = records_.rows() - 2;
    if (last < 1 || !records_.at(1).isItem())
        return;
    // The amount from the rows' figures, the area and the quantity from their records.
    Fixed amount, area;
    qint64 quantity = 0;  // the sum of the whole part of each item's quantity
    for (int r = 1; r <= last; ++r) {
        const engine::ItemInput &in = records_.at(r);
        amount += Fixed::fromDouble(records_.figures(r).amount.value_or(0));
        area += engine::RowArea(in, areaUnitFactor);
        quantity += qint64(std::trunc(in.quantity.value.value_or(0)));
    }
    shown_ = Shown{QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ") + engine::PlainNumber(area) + QStringLiteral(" ตรม.)"),
                   QString::number(quantity), formatMoney(amount.toDouble())};
}

void ItemTotals::showStored(qint64 quantity, double amount)
{
    shown_ = Shown{QStringLiteral("รวมเงินทั้งหมด"), QString::number(quantity), formatMoney(amount)};
}

QString ItemTotals::text(int col) const
{
    if (!shown_)
        return QString();
    switch (col) {
    case PriceCol::Desc: return shown_->description;
    case PriceCol::Qty: return shown_->quantity;
    case PriceCol::Amount: return shown_->amount;
    default: return QString();
    }
}

}  // namespace qv::job
