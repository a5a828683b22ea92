#include "job/TypedPrices.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "job/PriceGridEdit.h"
#include "job/Runs.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

bool TypedPrices::write(ItemFigures &f, engine::ItemInput &record, double price)
{
    const QChar mode = ExtraChargeMode(record.itemCode);
    const bool amountShown = f.amount.has_value();
    if (mode.isNull()) {
        record.typedPrice = price;
        if (amountShown)
            ApplyTypedPrice(f, record.quantity, price);
        else
            f.price = price;
        return true;
    }
    if (mode == QLatin1Char('0')) {
        // A fixed charge's price is its value: its code carries it as the extra-charge dialog
        // writes it, it costs what it is charged, and its labour and operating cost are its price.
        // The typed value is the row's own field; the save stores it in the charge's code.
        record.typedPrice = price;
        f.price = roundHalfAway(price, 2);
        f.cost = f.price;
        f.productionLabour = 0.0;
        f.installLabour = f.price;
        f.operatingCost = f.price;
        if (amountShown)
            f.amount = (Fixed::fromDouble(*f.price) * Fixed::fromDouble(record.quantity.orZero())).toDouble();
        return true;
    }
    f.price = price;
    return false;
}

void TypedPrices::showSettled(ItemFigures &f, std::optional<double> price, const ItemRowInput &in)
{
    if (!price && in.chargeFixed && in.chargeMoney)
        price = in.chargeMoney;
    if (!price)
        return;
    const Fixed qty = Fixed::fromDouble(in.quantity.value.value_or(0));
    f.price = roundHalfAway(*price, 2);
    f.discount = 0.0;
    f.amount = (qty * Fixed::fromDouble(*f.price)).toDouble();
}

}  // namespace qv::job
