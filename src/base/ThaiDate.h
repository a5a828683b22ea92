#pragma once
// Dates are stored in the Christian era; windows show and take years in the desktop's calendar,
// which by default (setting calendar=buddhist) is the Buddhist era: the Christian year + 543.
#include <QDate>
#include <QString>

namespace qv {

constexpr int BuddhistEraOffset = 543;

// The year as shown: year + 543 under the Buddhist calendar.
int DisplayYear(const QDate &date, bool buddhist);
// The shown year with 2 digits ("yy": 2568 -> "68") or 4 digits ("yyyy").
QString YearText(const QDate &date, int digits, bool buddhist);
// The month as two digits ("mm").
QString MonthText(const QDate &date);
// The short date as the Thai desktop writes it: "dd/MM/yyyy" with the shown year.
QString ShortDateText(const QDate &date, bool buddhist);
// A typed short date ("d/M/yyyy", shown year) back to the stored date; invalid QDate when the
// text is not a date.
QDate ParseShortDate(const QString &text, bool buddhist);

}  // namespace qv
