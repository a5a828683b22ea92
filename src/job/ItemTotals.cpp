/*
 * Keeps running sums of the item rows' amount, area and quantity and turns them into the texts of
 * the totals row. refresh compares each row's serial with the one its kept term was made from, and
 * replaces only the terms that differ. refresh and showStored both fill the same shown texts,
 * which text hands out by column.
 */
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
    // The amount from the rows' figures, the area and the quantity from their records; each row's
    // share worked out again only when the row changed since (another unit of area: every row).
    if (areaUnitFactor != termsFactor_) {
        terms_.clear();
        amount_ = area_ = Fixed();
        quantity_ = 0;
        termsFactor_ = areaUnitFactor;
    }
    // Takes a term out of the sums once: the serial set to 0 makes a second drop of it do nothing.
    const auto drop = [this](Term &t) {
        if (t.serial == 0)
            return;
        amount_ = amount_ - t.amount;
        area_ = area_ - t.area;
        quantity_ -= t.quantity;
        t.serial = 0;
    };
    // Rows gone from the end leave the sums here, before the resize discards the terms that say
    // how much they added.
    for (size_t r = size_t(last) + 1; r < terms_.size(); ++r)
        drop(terms_[r]);
    terms_.resize(size_t(last) + 1);
    for (int r = 1; r <= last; ++r) {
        Term &t = terms_[size_t(r)];
        const quint64 serial = records_.serial(r);
        if (t.serial == serial && serial != 0)
            continue;
        // The old share goes out before the new one comes in: a quantity changed from 3 to 5 moves
        // the sum by -3 and +5.
        drop(t);
        const engine::ItemInput &in = records_.at(r);
        t.amount = Fixed::fromDouble(records_.figures(r).amount.value_or(0));
        t.area = engine::RowArea(in, areaUnitFactor);
        t.quantity = qint64(std::trunc(in.quantity.value.value_or(0)));  // the whole part of each
        amount_ += t.amount;
        area_ += t.area;
        quantity_ += t.quantity;
        // Set last, so a row whose working out throws stays uncounted and is tried again at the
        // next refresh.
        t.serial = serial;
    }
    shown_ = Shown{QStringLiteral("รวมเงินทั้งหมด (พื้นที่ ") + engine::PlainNumber(area_) + QStringLiteral(" ตรม.)"),
                   QString::number(quantity_), formatMoney(amount_.toDouble())};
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
