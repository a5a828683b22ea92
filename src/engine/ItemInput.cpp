/*
 * Turns an item row's stored inputs into the numbers a calculation takes and the texts the grid
 * shows, without parsing any text again.
 */
#include "engine/ItemInput.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "engine/Engine.h"

namespace qv::engine {

double InputNumber::blankOrNumber() const
{
    // Only the flag decides: an input never filled in gives 0, while a refused text (not blank, no
    // value) falls through to required() and throws.
    if (blank)
        return 0;
    return required();
}

double InputNumber::required() const
{
    if (!value || blank)
        throw QvError(err::TypeMismatch, QStringLiteral("not a number: ") + text);
    return *value;
}

QString ItemInputColumnKind(int col)
{
    switch (col) {
    case PriceCol::Width:
    case PriceCol::Height: return QStringLiteral("length");
    case PriceCol::Qty: return QStringLiteral("count");
    case PriceCol::Price: return QStringLiteral("money");
    default: return QString();
    }
}

std::optional<QString> ShownInput(const ItemInput &in, int col)
{
    switch (col) {
    case PriceCol::Code: return in.userCode;
    case PriceCol::Desc: return in.description;
    case PriceCol::Width: return in.width.text;
    case PriceCol::Height: return in.height.text;
    case PriceCol::Qty: return in.quantity.text;
    case PriceCol::Price:
        // Tests that a price is present, not its value, so a typed price of 0 is still shown as
        // money.
        return in.typedPrice ? std::optional<QString>(formatMoney(*in.typedPrice)) : std::nullopt;
    case PriceCol::NewSpec: return in.specIndex;
    case PriceCol::NewCode: return in.specId;
    case PriceCol::ItemCode: return in.itemCode;
    default: return std::nullopt;
    }
}

}  // namespace qv::engine
