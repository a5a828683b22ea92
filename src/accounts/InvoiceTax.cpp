#include "accounts/InvoiceTax.h"
#include "accounts/TypedNumber.h"
#include "base/Numeric.h"

namespace qv::accounts {

std::optional<BillingMode> BillingModeOf(const QString &dialogArg) {
    if (dialogArg == QLatin1String("IV")) return BillingMode::Note;
    if (dialogArg == QLatin1String("IN")) return BillingMode::Install;
    return std::nullopt;
}

std::optional<QString> AmountCellText(const QString &typed) {
    if (typed.trimmed().isEmpty()) return std::nullopt;
    return formatSatang(toSatang(TypedNumber(typed, 2)));
}

namespace {
std::optional<int64_t> cellSatang(const QString &cell) {
    const auto v = parseExactDecimal(cell);
    if (!v) return std::nullopt;
    return toSatang(*v);
}
}  // namespace

TaxLineCells ComputeTaxLine(BillingMode mode, TaxChoice choice, const QString &typed,
                            const QString &amountCell, const QString &taxCell) {
    TaxLineCells out;
    const auto a = parseExactDecimal(typed);
    QString amount = amountCell, tax = taxCell;
    const bool withholding = mode == BillingMode::Note && choice.withholding;

    const int64_t vatRate = choice.vatRate;
    // A VAT box at a rate of 0 (a company without VAT) charges nothing: it does not stand in the
    // way of the withholding.
    const bool vat = choice.vat && (vatRate > 0 || !withholding);
    if (vat && choice.vatInside) {
        if (a) out.amount = amount = formatSatang(toSatang(*a, 100, 100 + vatRate));
        if (a) out.tax = tax = formatSatang(toSatang(*a, vatRate, 100 + vatRate));
        const auto net = cellSatang(amount), vat = cellSatang(tax);
        if (net && vat) out.total = formatSatang(*net + *vat);
        return out;
    }
    if (vat || withholding) {
        const int64_t rate = vat ? vatRate : 3;
        if (a) out.tax = tax = formatSatang(toSatang(*a, rate, 100));
        const auto t = cellSatang(tax);
        if (a && t) out.total = formatSatang(toSatang(plusSatang(*a, vat ? *t : -*t)));
        return out;
    }
    out.tax = QStringLiteral("0.00");
    if (a) out.total = formatSatang(toSatang(*a));
    return out;
}

}  // namespace qv::accounts
