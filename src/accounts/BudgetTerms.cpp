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


std::vector<std::optional<int64_t>> TermSatang(const std::vector<std::optional<ExactDecimal>> &percents, ExactDecimal budget)
{
    std::vector<std::optional<int64_t>> amounts;
    std::vector<int64_t> shares;
    int64_t percentSum = 0, amountSum = 0;
    bool whole = true;
    for (const auto &p : percents) {
        std::optional<int64_t> a, share;
        try {
            // p / 100 x budget with the percent as typed: the budget scaled by the percent's digits.
            if (p && budget.scale + p->scale <= 18)
                a = toSatang(ExactDecimal{budget.units * p->units, budget.scale + p->scale}, 1, 100);
            if (p) share = toSatang(*p);
        } catch (const QvError &) {
            a.reset();
        }
        whole = whole && a && share;
        if (a && share) {
            percentSum += *share;
            amountSum += *a;
        }
        amounts.push_back(a);
        shares.push_back(share.value_or(0));
    }
    // Rounding each term may leave a satang over or short: the last term with a share settles it
    // (a term of 0 % stays 0.00).
    if (whole && !amounts.empty() && percentSum == 100 * 100)
        for (size_t i = amounts.size(); i-- > 0;)
            if (shares[i] != 0) {
                *amounts[i] += toSatang(budget) - amountSum;
                break;
            }
    return amounts;
}

std::vector<std::optional<QString>> TermAmounts(const std::vector<QString> &percents, const QString &budget)
{
    std::vector<std::optional<QString>> out;
    const auto b = typedExact(budget);
    if (!b) {
        out.resize(percents.size());
        return out;
    }
    std::vector<std::optional<ExactDecimal>> read;
    for (const QString &p : percents) read.push_back(typedExact(p));
    for (const auto &a : TermSatang(read, *b)) out.push_back(a ? std::optional<QString>(formatSatang(*a)) : std::nullopt);
    return out;
}

}  // namespace qv::accounts
