#pragma once
// The company's pay settings, the one preset row '1' of `payset`: the overtime pay per hour (read
// by the pay summary and the statement) and the pay cut-off day (stored, read by nothing else).
// Typed text never enters a statement: both values are checked and bound.
#include <QString>
#include <optional>

namespace qv::people {

// The stored overtime rate of row '1'; nullopt without the row (the window then shows nothing).
std::optional<double> LoadOvertimeRate(const QString &db);
// What the two boxes take, as their windows declare them: money as ps_ot keeps it, a day.
inline constexpr char kOvertimeRateKind[] = "money:0-99999999.99";
inline constexpr char kPayTermDayKind[] = "whole:1-31";
// A rate typed as the window shows it ("1,234.50" saves back), read by its kind; anything else:
// NamedError(100) naming the rate and what it takes.
// Without the row: 3021, never a success.
void SaveOvertimeRate(const QString &db, const QString &typed);

// The stored cut-off day; nullopt without the row.
std::optional<int> LoadPayTermDay(const QString &db);
// A whole day 1 to 31 (a typed 31 is kept), read by its kind; anything else: NamedError(100).
// Without the row: 3021.
void SavePayTermDay(const QString &db, const QString &typed);

}  // namespace qv::people
