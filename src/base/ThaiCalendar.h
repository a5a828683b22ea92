#pragma once
// Dates are stored in the Christian era (the cash book alone keeps its years in the Buddhist era:
// ThaiDate.h BooksYear); windows show and take years of the desktop's calendar: under the Buddhist
// calendar (the default) the Christian year plus 543.
#include <QDate>
#include <QString>

namespace qv {
constexpr int BuddhistEraOffset = 543;
// "dd/MM/yyyy" with the shown year.
QString FormatDisplayDate(const QDate &date, bool buddhist);
// The inverse for typed dates; an invalid QDate when the text is not a date.
QDate ParseDisplayDate(const QString &text, bool buddhist);

// A date as a clerk types it into a date box, read against the date the box showed before:
// "31" is that day of the shown month, "5/5" the 5th of May of the shown year, "5/5/69" and
// "05/05/2569" (or "5-5-2569", "5.5.2569") a whole date, and the digits alone "0505",
// "050569", "05052569" the same. Years are those of the calendar (Buddhist era when buddhist);
// a two-digit year is taken in the century of the shown year. An invalid QDate when the text
// does not name one real day.
QDate ReadTypedDate(const QString &text, const QDate &shown, bool buddhist);
// True while the text may still become a date (digits and separators, not too long).
bool MayBecomeTypedDate(const QString &text);

// Number of days (28 to 31) of the month that holds the date; 0 for an invalid date.
int DaysInMonth(const QDate &date);
}  // namespace qv
