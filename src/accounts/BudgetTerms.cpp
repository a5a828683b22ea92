#include "accounts/BudgetTerms.h"
#include "accounts/TypedNumber.h"
#include "base/Errors.h"

namespace qv::accounts {

namespace {
// A typed figure by the grammar of every typed number, at any places: nullopt when it is none.
std::optional<ExactDecimal> typedExact(const QString &text)
{
    try {
        return TypedNumber(text, 18);
    } catch (const QvError &) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<int64_t> TypedSatang(const QString &text)
{
    const auto v = typedExact(text);
    if (!v) return std::nullopt;
    try {
        return toSatang(*v);
    } catch (const QvError &) {
        return std::nullopt;  // beyond any amount
    }
}

std::optional<QString> TermAmountText(const QString &percent, const QString &budget) {
    const auto p = typedExact(percent);
    const auto b = typedExact(budget);
    if (!p || !b) return std::nullopt;
    // p / 100 x b with both typed exactly: the budget scaled by the percent's digits.
    ExactDecimal product{b->units * p->units, b->scale + p->scale};
    if (product.scale > 18) return std::nullopt;
    return formatSatang(toSatang(product, 1, 100));
}


std::vector<std::optional<QString>> TermAmounts(const std::vector<QString> &percents, const QString &budget)
{
    std::vector<std::optional<int64_t>> amounts;
    int64_t percentSum = 0, amountSum = 0;
    bool whole = true;
    for (const QString &p : percents) {
        std::optional<int64_t> a;
        try {
            if (const auto text = TermAmountText(p, budget)) a = TypedSatang(*text);
        } catch (const QvError &) {
        }
        const auto share = TypedSatang(p);
        whole = whole && a && share;
        if (a && share) {
            percentSum += *share;
            amountSum += *a;
        }
        amounts.push_back(a);
    }
    // Rounding each term may leave a satang over or short: the last term with a share settles it
    // (a term of 0 % stays 0.00).
    if (whole && !amounts.empty() && percentSum == 100 * 100)
        for (size_t i = amounts.size(); i-- > 0;)
            if (*TypedSatang(percents[i]) != 0) {
                *amounts[i] += *TypedSatang(budget) - amountSum;
                break;
            }
    std::vector<std::optional<QString>> out;
    for (const auto &a : amounts) out.push_back(a ? std::optional<QString>(formatSatang(*a)) : std::nullopt);
    return out;
}

}  // namespace qv::accounts
