#pragma once
// The company's pay settings, the one preset row '1' of `payset`: the overtime pay per hour (read
// by the pay summary and the statement) and the pay cut-off day (stored, read by nothing else).
// Typed text never enters a statement: both values are checked and bound. The row is versioned
// (base/RecordVersion.h, kind "pay settings"): each window keeps the version it read with its
// figure, and its save is refused (RecordChanged, 140, naming who saved and when) when another desk
// saved the settings since, so a figure read before another desk's save is never put back over it.
#include <QString>
#include <optional>
#include "base/WriteToken.h"

namespace qv::people {

// The stored overtime rate of row '1'; nullopt without the row (the window then shows nothing).
// `version`, when given, takes the row's version read with it.
std::optional<double> LoadOvertimeRate(const QString &db, qint64 *version = nullptr);
// What the two boxes take, as their windows declare them: money as ps_ot keeps it, a day.
inline constexpr char kOvertimeRateKind[] = "money:0-99999999.99";
inline constexpr char kPayTermDayKind[] = "whole:1-31";
// A rate typed as the window shows it ("1,234.50" saves back), read by its kind; anything else:
// NamedError(100) naming the rate and what it takes.
// Without the row: 3021, never a success. Saved only at the version read (readVersion), naming
// `savedBy`, through the window's press (`token`); returns the version the save leaves.
qint64 SaveOvertimeRate(const QString &db, const QString &typed, qint64 readVersion, const QString &savedBy, WriteToken &token);

// The stored cut-off day; nullopt without the row. `version` as LoadOvertimeRate's.
std::optional<int> LoadPayTermDay(const QString &db, qint64 *version = nullptr);
// A whole day 1 to 31 (a typed 31 is kept), read by its kind; anything else: NamedError(100).
// Without the row: 3021. At the version read, as SaveOvertimeRate.
qint64 SavePayTermDay(const QString &db, const QString &typed, qint64 readVersion, const QString &savedBy, WriteToken &token);

}  // namespace qv::people
