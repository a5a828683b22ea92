#pragma once
// The work contract's figures: each payment term's amount from its percent of the budget, and
// each step's duration from its own start and finish.
#include <QDate>
#include <QString>
#include <optional>

namespace qv::accounts {

// percent / 100 x budget, rounded once to the satang (halves away from zero), "#,##0.00"; nullopt
// when either text is no number (an empty percent or budget).
std::optional<QString> TermAmountText(const QString &percent, const QString &budget);
// Days from start to the day after finish, so both end days count ("1 วัน" for one day); a finish
// before its start gives zero or less. Empty when either date is missing.
QString DurationText(const QDate &start, const QDate &finish);

}  // namespace qv::accounts
