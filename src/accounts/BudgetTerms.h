#pragma once
// The one split of a project's budget into payment terms, which the contract and the pay-term
// windows both show and print: each term claims its percent of the budget, rounded once to the
// satang (halves away from zero), and when the percents make 100 the last term takes what the
// others leave, so the terms add up to the budget to the satang. Both windows take a term's
// percent by the same kind: 0 to 100 with at most two decimals.
#include <cstdint>
#include <optional>
#include <vector>
#include "base/Numeric.h"

namespace qv::accounts {

// The declaration of a term's percent box or column (base/NumberKind.h): two decimals, 0 to 100,
// a blank box meaning none yet.
inline constexpr char kTermPercentKind[] = "percent?";
// The decimals a term's percent keeps.
inline constexpr int kTermPercentPlaces = 2;

// The split of a budget among terms as read: each term's percent (nullopt for none) of the budget,
// percent / 100 x budget rounded once to the satang (halves away from zero), except that when the
// percents make 100 the last term takes what the others leave, so the terms add up to the budget
// to the satang; each amount in satang, nullopt for a term without a percent.
std::vector<std::optional<int64_t>> TermSatang(const std::vector<std::optional<ExactDecimal>> &percents, ExactDecimal budget);

}  // namespace qv::accounts
