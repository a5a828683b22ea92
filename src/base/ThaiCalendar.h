#pragma once
// Dates are stored in the Christian era; windows show and take years of the desktop's calendar:
// under the Buddhist calendar (the default) the Christian year plus 543.
#include <QDate>
#include <QString>

namespace qv {
constexpr int BuddhistEraOffset = 543;
// "dd/MM/yyyy" with the shown year.
QString FormatDisplayDate(const QDate &date, bool buddhist);
// The inverse for typed dates; an invalid QDate when the text is not a date.
QDate ParseDisplayDate(const QString &text, bool buddhist);

// Number of days (28 to 31) of the month that holds the date; 0 for an invalid date.
int DaysInMonth(const QDate &date);
}  // namespace qv
