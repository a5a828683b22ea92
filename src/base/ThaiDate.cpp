#include "base/ThaiDate.h"
#include <QStringList>

namespace qv {

int DisplayYear(const QDate &date, bool buddhist)
{
    return date.year() + (buddhist ? BuddhistEraOffset : 0);
}

QString YearText(const QDate &date, int digits, bool buddhist)
{
    const int year = DisplayYear(date, buddhist);
    if (digits == 2)
        return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString MonthText(const QDate &date)
{
    return QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
}

QString ShortDateText(const QDate &date, bool buddhist)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(YearText(date, 4, buddhist));
}

QDate ParseShortDate(const QString &text, bool buddhist)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].size() != 4)
        return QDate();
    if (buddhist)
        y -= BuddhistEraOffset;
    return QDate(y, m, d);
}

}  // namespace qv
