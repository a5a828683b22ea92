#pragma once
// The one split of a project's budget into payment terms, which the contract and the pay-term
// windows both show and print: each term claims its percent of the budget, rounded once to the
// satang (halves away from zero), and when the percents make 100 the last term takes what the
// others leave, so the terms add up to the budget to the satang. Both windows take a term's
// percent by the same kind: 0 to 100 with at most two decimals.
#include <QString>
#include <optional>
#include <vector>
#include "base/Numeric.h"

namespace qv::accounts {

// The declaration of a term's percent box or column (base/NumberKind.h): two decimals, 0 to 100,
// a blank box meaning none yet.
inline constexpr char kTermPercentKind[] = "percent?";
// The decimals a term's percent keeps.
inline constexpr int kTermPercentPlaces = 2;

// percent / 100 x budget, rounded once to the satang (halves away from zero), "#,##0.00"; nullopt
// when either text is no number (an empty percent or budget).
std::optional<QString> TermAmountText(const QString &percent, const QString &budget);
// The amount of each term from its percent of the budget, as TermAmountText gives it, except
// that when the percents make 100 the last term takes what the others leave, so the terms add up
// to the budget to the satang. nullopt for a term whose percent, or the budget, is no number.
std::vector<std::optional<QString>> TermAmounts(const std::vector<QString> &percents, const QString &budget);

// The same split of numbers already read: each term's percent (nullopt for none) of a budget in
// budget, each amount in satang.
std::vector<std::optional<int64_t>> TermSatang(const std::vector<std::optional<ExactDecimal>> &percents, ExactDecimal budget);

// A typed amount or percent in satang (hundredths), read with the grammar of every typed number
// ("1,5" is no 15): nullopt when it is no number or beyond any amount.
std::optional<int64_t> TypedSatang(const QString &text);

}  // namespace qv::accounts
