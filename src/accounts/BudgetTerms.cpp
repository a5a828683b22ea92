#include "accounts/BudgetTerms.h"
#include "base/Errors.h"

namespace qv::accounts {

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

}  // namespace qv::accounts
