#include "accounts/InvoiceTax.h"
#include "base/Numeric.h"

namespace qv::accounts {

std::optional<BillingMode> BillingModeOf(const QString &dialogArg) {
    if (dialogArg == QLatin1String("IV")) return BillingMode::Note;
    if (dialogArg == QLatin1String("IN")) return BillingMode::Install;
    return std::nullopt;
}

TaxLine ComputeTaxLine(BillingMode mode, TaxChoice choice, ExactDecimal a) {
    const bool withholding = mode == BillingMode::Note && choice.withholding;
    const int64_t vatRate = choice.vatRate;
    // A VAT box at a rate of 0 (a company without VAT) charges nothing: it does not stand in the
    // way of the withholding.
    const bool vat = choice.vat && (vatRate > 0 || !withholding);
    TaxLine l;
    if (vat && choice.vatInside) {
        l.amount = toSatang(a, 100, 100 + vatRate);
        l.tax = toSatang(a, vatRate, 100 + vatRate);
        l.total = l.amount + l.tax;
        return l;
    }
    l.amount = toSatang(a);
    if (vat || withholding) {
        l.tax = toSatang(a, vat ? vatRate : 3, 100);
        l.total = toSatang(plusSatang(a, vat ? l.tax : -l.tax));
        return l;
    }
    l.total = l.amount;
    return l;
}

}  // namespace qv::accounts
