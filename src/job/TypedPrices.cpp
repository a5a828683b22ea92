#include "job/TypedPrices.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "job/PriceGridEdit.h"
#include "job/Runs.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

bool TypedPrices::write(GridModel &items, engine::ItemInput &record, int row, double price, bool amountShown)
{
    const QChar mode = ExtraChargeMode(record.itemCode);
    if (mode.isNull()) {
        record.typedPrice = price;
        if (amountShown)
            ApplyTypedPrice(items, row, price);
        else
            items.setText(row, PriceCol::Price, formatMoney(price));
        return true;
    }
    if (mode == QLatin1Char('0')) {
        // A fixed charge's price is its value: its code carries it as the extra-charge dialog
        // writes it, it costs what it is charged, and its labour and operating cost are its price.
        // The typed value is the row's own field; the save stores it in the charge's code.
        record.typedPrice = price;
        items.setText(row, PriceCol::Price, formatMoney(price));
        items.setText(row, PriceCol::Cost, items.text(row, PriceCol::Price));
        WriteChargeHiddenColumns(items, row);
        if (amountShown)
            items.setText(row, PriceCol::Amount,
                          formatMoney((Fixed::fromDouble(price) * Fixed::fromDouble(record.quantity.orZero())).toDouble()));
        return true;
    }
    items.setText(row, PriceCol::Price, formatMoney(price));
    return false;
}

void TypedPrices::showSettled(GridModel &items, int row, std::optional<double> price, const ItemRowInput &in)
{
    if (!price && in.chargeFixed && in.chargeMoney)
        price = parseOptionalNumber(*in.chargeMoney);
    if (!price)
        return;
    const Fixed qty = Fixed::fromDouble(parseOptionalNumber(in.quantity).value_or(0));
    items.setText(row, PriceCol::Price, formatMoney(*price));
    items.setText(row, PriceCol::Discount, formatMoney(0));
    items.setText(row, PriceCol::Amount, formatMoney((qty * Fixed::fromDouble(*price)).toDouble()));
}

}  // namespace qv::job
