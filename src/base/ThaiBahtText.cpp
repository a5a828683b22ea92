#include "base/ThaiBahtText.h"
#include "base/Numeric.h"
#include <cmath>

namespace qv {

namespace {

const QString kDigit[10] = {
    QString(),
    QStringLiteral("หนึ่ง"), QStringLiteral("สอง"), QStringLiteral("สาม"),
    QStringLiteral("สี่"), QStringLiteral("ห้า"), QStringLiteral("หก"),
    QStringLiteral("เจ็ด"), QStringLiteral("แปด"), QStringLiteral("เก้า")};

// Place words by place counted from the right: 2 tens ... 7 millions (1, units, has none).
const QString kPlace[8] = {
    QString(), QString(),
    QStringLiteral("สิบ"), QStringLiteral("ร้อย"), QStringLiteral("พัน"),
    QStringLiteral("หมื่น"), QStringLiteral("แสน"), QStringLiteral("ล้าน")};

const QString kBaht = QStringLiteral("บาท");
const QString kSatang = QStringLiteral("สตางค์");
const QString kEt = QStringLiteral("เอ็ด");
const QString kYi = QStringLiteral("ยี่");
const QString kTuan = QStringLiteral("ถ้วน");

// Above the millions the place words start again: tens of millions read as tens, and so on,
// with the millions word at every sixth place.
int placeOf(int fromRight)
{
    return fromRight <= 7 ? fromRight : ((fromRight - 2) % 6) + 2;
}

}  // namespace

QString ThaiBahtText(double amount)
{
    if (!(amount > 0) || !std::isfinite(amount))
        return QString();
    const double rounded = roundHalfAway(amount, 2);
    if (rounded <= 0 || rounded > ThaiBahtTextMax)
        return QString();

    const QString text = QString::number(rounded, 'f', 2);  // no separators, two decimals
    const int len = int(text.size()) - 3;                   // baht digits
    const QString bahtDigits = text.left(len);
    const int satangTens = text.at(len + 1).digitValue();
    const int satangUnits = text.at(len + 2).digitValue();

    QString out;
    bool bahtAboveZero = false;
    for (int i = 0; i < len; ++i) {
        const int d = bahtDigits.at(i).digitValue();
        const int fromRight = len - i;
        const int place = placeOf(fromRight);
        const int before = i > 0 ? bahtDigits.at(i - 1).digitValue() : 0;
        if (d != 0)
            bahtAboveZero = true;
        if (d == 0) {
            // The millions word is said even when its own digit is 0 (สิบล้าน).
            if (place == 7)
                out += kPlace[7];
            continue;
        }
        if (fromRight == 1) {
            out += (d == 1 && i > 0 && before != 0) ? kEt : kDigit[d];
        } else if (place == 2) {
            out += d == 1 ? kPlace[2] : d == 2 ? kYi + kPlace[2] : kDigit[d] + kPlace[2];
        } else if (place == 7) {
            out += ((d == 1 && i > 0 && before != 0) ? kEt : kDigit[d]) + kPlace[7];
        } else {
            out += kDigit[d] + kPlace[place];
        }
    }
    if (bahtAboveZero)
        out += kBaht;

    if (satangTens != 0)
        out += satangTens == 1 ? kPlace[2] : satangTens == 2 ? kYi + kPlace[2] : kDigit[satangTens] + kPlace[2];
    if (satangUnits != 0)
        out += (satangUnits == 1 && satangTens != 0) ? kEt : kDigit[satangUnits];
    out += (satangTens != 0 || satangUnits != 0) ? kSatang : kTuan;
    return out;
}

}  // namespace qv
