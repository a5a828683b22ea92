#include "accounts/CashBook.h"

namespace qv::accounts {

namespace {
const char16_t *const FullNames[12] = {
    u"มกราคม", u"กุมภาพันธ์", u"มีนาคม", u"เมษายน", u"พฤษภาคม", u"มิถุนายน",
    u"กรกฎาคม", u"สิงหาคม", u"กันยายน", u"ตุลาคม", u"พฤศจิกายน", u"ธันวาคม"};
const char16_t *const ShortNames[12] = {
    u"ม.ค.", u"ก.พ.", u"มี.ค.", u"เม.ย.", u"พ.ค.", u"มิ.ย.",
    u"ก.ค.", u"ส.ค.", u"ก.ย.", u"ต.ค.", u"พ.ย.", u"ธ.ค."};
}  // namespace

QString MonthName(int month) {
    if (month < 1 || month > 12) return QString();
    return QString::fromUtf16(FullNames[month - 1]);
}

std::vector<MonthEntry> MonthList(int year) {
    std::vector<MonthEntry> out;
    out.reserve(24);
    for (int y : {year - 1, year})
        for (int m = 1; m <= 12; ++m)
            out.push_back({MonthName(m) + QLatin1Char(' ') + QString::number(y),
                           QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'))});
    return out;
}

QString PreviousMonthKey(const QString &key) {
    if (key.size() != 7 || key[4] != QLatin1Char('-')) return QString();
    bool okYear = false, okMonth = false;
    int year = key.left(4).toInt(&okYear);
    int month = key.mid(5, 2).toInt(&okMonth);
    if (!okYear || !okMonth || month < 1 || month > 12) return QString();
    if (--month == 0) { month = 12; --year; }
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

void Month_TH(const QString &month, QString &out) {
    const bool twoDigits = month.size() == 2 && month[0].isDigit() && month[1].isDigit()
                           && month[0].unicode() < 128 && month[1].unicode() < 128;
    const int i = twoDigits ? month.toInt() - 1 : -1;
    if (i >= 0 && i < 12) out = QString::fromUtf16(ShortNames[i]);
}

}  // namespace qv::accounts
