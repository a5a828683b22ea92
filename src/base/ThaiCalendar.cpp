/*
 * Turns dates into shown text and typed text back into dates, moving years by BuddhistEraOffset at
 * the edges so that every QDate stays Christian. ParseDisplayDate takes the full form only.
 * ReadTypedDate fills missing parts from the date shown before, and MayBecomeTypedDate is the
 * looser test for text still being typed.
 */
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
    // QDate itself refuses impossible days: "31/02/2569" gives an invalid date.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

namespace {
bool isDateSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'); }
}  // namespace

QDate ReadTypedDate(const QString &text, const QDate &shown, bool buddhist)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !shown.isValid()) return {};
    for (QChar c : t)
        if (!c.isDigit() && !isDateSeparator(c)) return {};
    QStringList parts;
    QString part;
    for (QChar c : t) {
        if (isDateSeparator(c)) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator after it; "5/5/" therefore leaves an empty third part, which
    // is refused below.
    parts << part;
    if (parts.size() == 1) {
        // Digits alone: day, day and month, then the year of two or four digits.
        const QString d = parts[0];
        switch (d.size()) {
        case 1: case 2: parts = {d}; break;
        case 4: parts = {d.left(2), d.mid(2, 2)}; break;
        case 6: parts = {d.left(2), d.mid(2, 2), d.mid(4)}; break;
        case 8: parts = {d.left(2), d.mid(2, 2), d.mid(4)}; break;
        default: return {};
        }
    }
    if (parts.size() > 3) return {};
    for (const QString &p : parts)
        if (p.isEmpty()) return {};
    const int shownYear = shown.year() + (buddhist ? BuddhistEraOffset : 0);
    // A part of more than two digits becomes 0, which the range check below refuses.
    const int day = parts[0].size() <= 2 ? parts[0].toInt() : 0;
    const int month = parts.size() > 1 ? (parts[1].size() <= 2 ? parts[1].toInt() : 0) : shown.month();
    int year = shownYear;
    if (parts.size() > 2) {
        const QString &y = parts[2];
        // Worked out in the shown calendar: with 2569 shown, 2569 / 100 * 100 is 2500, so "70"
        // gives 2570.
        if (y.size() == 2) year = shownYear / 100 * 100 + y.toInt();
        else if (y.size() == 4) year = y.toInt();
        else return {};
    }
    if (day < 1 || month < 1 || month > 12) return {};
    // The offset comes off only here, after the century is settled; a day beyond the month's end
    // gives an invalid QDate.
    return QDate(year - (buddhist ? BuddhistEraOffset : 0), month, day);
}

bool MayBecomeTypedDate(const QString &text)
{
    int digits = 0, separators = 0;
    for (QChar c : text) {
        if (c.isDigit()) ++digits;
        else if (isDateSeparator(c)) ++separators;
        else if (!c.isSpace()) return false;
    }
    // Passing is no promise of a date: empty text and "99/99" pass here, yet ReadTypedDate refuses
    // both.
    return digits <= 8 && separators <= 2;
}

int DaysInMonth(const QDate &date)
{
    return date.isValid() ? date.daysInMonth() : 0;
}

}  // namespace qv
