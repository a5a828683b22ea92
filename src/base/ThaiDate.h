#pragma once
// The year and month parts of dates as the windows show them (see ThaiCalendar.h: stored in the
// Christian era, shown as Christian year + 543 under the Buddhist calendar, the default).
#include <QDate>
#include <QString>
#include "base/ThaiCalendar.h"

namespace qv {

// The year as shown: year + 543 under the Buddhist calendar.
int DisplayYear(const QDate &date, bool buddhist);
// The shown year with 2 digits ("yy": 2568 -> "68") or 4 digits ("yyyy").
QString YearText(const QDate &date, int digits, bool buddhist);
// The month as two digits ("mm").
QString MonthText(const QDate &date);
// The Thai name of a month 1..12, "มกราคม" .. "ธันวาคม", and its short form, "ม.ค." .. "ธ.ค.",
// as Qt's Thai locale writes them; empty outside 1..12.
QString ThaiMonthName(int month);
QString ThaiMonthShortName(int month);
// The long date in Thai with the shown year: "วันเสาร์ที่ 12 ธันวาคม 2569".
QString LongDateText(const QDate &date, bool buddhist);
// The short date as the Thai desktop writes it: "dd/MM/yyyy" with the shown year.
inline QString ShortDateText(const QDate &date, bool buddhist) { return FormatDisplayDate(date, buddhist); }

// Books that keep a year as a number of the Buddhist era (the cash book's dates and closings): one
// era whatever the desk's calendar, so that desks of both calendars keep one set of books. A year
// below ChristianYearsBelow was written by a Christian-calendar desk of an earlier release and
// stands for that Christian year.
constexpr int ChristianYearsBelow = 2400;
// The Buddhist-era year of a year so kept (either era): 2026 and 2569 both give 2569.
int BooksYear(int year);
// A Buddhist-era year of the books as the desk shows it: 2569 shows as 2026 on a Christian desk.
int ShownBooksYear(int booksYear, bool buddhist);

}  // namespace qv
