#include "base/ThaiCalendar.h"

#include <QRegularExpression>

namespace qv {

QString FormatDisplayDate(const QDate &date, bool buddhist) {
    if (!date.isValid()) return {};
    const int year = date.year() + (buddhist ? BuddhistEraOffset : 0);
    return QStringLiteral("%1/%2/%3").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0')).arg(year);
}

QDate ParseDisplayDate(const QString &text, bool buddhist) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const int year = m.captured(3).toInt() - (buddhist ? BuddhistEraOffset : 0);
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

int DaysInMonth(const QDate &date)
{
    return date.isValid() ? date.daysInMonth() : 0;
}

}  // namespace qv
