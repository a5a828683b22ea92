#pragma once
// The cash book's calendar: the 24 months offered (last year and this year, in the desktop's
// calendar) and the short month names of its grid and print.
#include <QString>
#include <vector>

namespace qv::accounts {

struct MonthEntry {
    QString caption;   // "มกราคม 2567"
    QString key;       // "2567-01", as cb_date starts
};

// Last year's twelve months, then this year's; year is this year in the calendar shown.
std::vector<MonthEntry> MonthList(int year);
// The index of this year's month (1..12) in MonthList: 11 + month.
inline int CurrentMonthIndex(int month) { return 11 + month; }
// The full Thai name of month 1..12 (empty outside).
QString MonthName(int month);
// The key of the month before a month key ("2567-01" -> "2566-12"): the month whose closing is
// brought forward. Empty for a text that is no month key.
QString PreviousMonthKey(const QString &key);
// "01".."12" -> "ม.ค.".."ธ.ค."; any other text leaves out as it was.
void Month_TH(const QString &month, QString &out);

}  // namespace qv::accounts
