/*
 * Gives the year, month and long-date texts of a date, and converts the years kept in the books.
 * Every shown year of a date goes through DisplayYear, so the calendar choice is applied in one
 * place.
 */
#include "base/ThaiDate.h"

#include <QLocale>

namespace qv {

int DisplayYear(const QDate &date, bool buddhist)
{
    return date.year() + (buddhist ? BuddhistEraOffset : 0);
}

int BooksYear(int year)
{
    return year < ChristianYearsBelow ? year + BuddhistEraOffset : year;
}

int ShownBooksYear(int booksYear, bool buddhist)
{
    // BooksYear runs first, so 2026 and 2569 both become 2569 and show as 2026 on a Christian
    // desk.
    return BooksYear(booksYear) - (buddhist ? 0 : BuddhistEraOffset);
}

QString YearText(const QDate &date, int digits, bool buddhist)
{
    const int year = DisplayYear(date, buddhist);
    // The added 100 keeps a negative year's remainder within 0 to 99.
    if (digits == 2)
        return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString MonthText(const QDate &date)
{
    return QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
}

namespace {
const QLocale &thai()
{
    static const QLocale locale(QLocale::Thai, QLocale::Thailand);
    return locale;
}
}  // namespace

QString ThaiMonthName(int month)
{
    return month >= 1 && month <= 12 ? thai().standaloneMonthName(month, QLocale::LongFormat) : QString();
}

QString ThaiMonthShortName(int month)
{
    return month >= 1 && month <= 12 ? thai().standaloneMonthName(month, QLocale::ShortFormat) : QString();
}

QString LongDateText(const QDate &date, bool buddhist)
{
    if (!date.isValid())
        return {};
    // The year is appended apart because the locale's format would write the QDate's Christian
    // year.
    return thai().toString(date, QStringLiteral("ddddที่ d MMMM "))
           + QString::number(DisplayYear(date, buddhist));
}

}  // namespace qv
