#include "sales/SaleBill.h"

#include <cmath>
#include "base/Errors.h"
#include "base/Grid.h"

namespace qv::sales {

namespace {
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

void shadeAll(GridModel &bill)
{
    if (bill.rows() > 1) ShadeGridRows(bill, 178, 178, 178);
}
}  // namespace

void mfgHead(GridModel &bill)
{
    LayoutGrid(bill, {
        {QStringLiteral("ลำดับ"), 800, kCentre},
        {QStringLiteral("Database"), 0, kLeft},
        {QStringLiteral("Field"), 0, kLeft},
        {QStringLiteral("รหัสสินค้า"), 1300, kCentre},
        {QStringLiteral("รายการ"), 5500, kLeft},
        {QStringLiteral("หน่วย"), 1000, kCentre},
        {QStringLiteral("จำนวน"), 1000, kCentre},
        {QStringLiteral("น้ำหนัก"), 1000, kRight},
        {QStringLiteral("ราคาขาย"), 1000, kRight},
        {QStringLiteral("ส่วนลด%"), 900, kCentre},
        {QStringLiteral("จำนวนเงิน"), 1700, kRight},
        {QStringLiteral("สต๊อก"), 0, kRight},
        {QStringLiteral("สเปค"), 0, kLeft},
        {QStringLiteral("สำรอง"), 0, kLeft},
        {QStringLiteral("Vat"), 0, kLeft},
        {QStringLiteral("กลุ่ม"), 0, kLeft},
    });
}

void ClearBill(GridModel &bill)
{
    if (bill.cols() != BillColumns) mfgHead(bill);
    bill.setRows(2);
    for (int c = 0; c < BillColumns; ++c) bill.setText(1, c, QString());
    bill.setRowColor(1, QColor());
}

bool BillHasLines(const GridModel &bill) { return bill.rows() > 1 && !bill.text(1, colNo).isEmpty(); }

int BillLineCount(const GridModel &bill) { return BillHasLines(bill) ? bill.rows() - 1 : 0; }

int AppendBillLine(GridModel &bill, QStringList columns)
{
    while (columns.size() < BillColumns) columns << QString();
    int row = 1;
    if (BillHasLines(bill)) {
        row = bill.rows();
        bill.setRows(row + 1);
    } else if (bill.rows() < 2) {
        bill.setRows(2);
    }
    columns[colNo] = QString::number(row);
    for (int c = 0; c < BillColumns; ++c) bill.setText(row, c, columns[c]);
    ShadeGridRow(bill, row, 178, 178, 178);
    return row;
}

Fixed BillNumber(const GridModel &bill, int row, int col)
{
    const auto v = parseRequiredNumber(bill.text(row, col));
    if (!v) throw QvError(err::TypeMismatch, QStringLiteral("bill row %1 column %2").arg(row).arg(col));
    return Fixed::fromDouble(*v);
}

Fixed BillTotal(const GridModel &bill)
{
    Fixed total;
    for (int r = 1; r <= BillLineCount(bill); ++r) total += BillNumber(bill, r, colAmount);
    return total;
}

Fixed ContainedVat(Fixed total, int vatRate)
{
    if (vatRate + 100 == 0) throw QvError(err::DivisionByZero);
    return total * Fixed::fromInt(vatRate) / Fixed::fromInt(vatRate + 100);
}

Fixed RoundMoney(Fixed v) { return Fixed::fromDouble(roundHalfEven(v.toDouble(), 2)); }

Fixed LineVat(Fixed base, const QString &flag)
{
    // Rounded once from the full quotient: a quotient first rounded to four decimals could end
    // in a 5 and be rounded again the wrong way.
    if (flag == QLatin1String("I"))
        return base - Fixed::fromDouble(roundHalfEven(double(base.raw()) * 100 / 107 / Fixed::Scale, 2));
    if (flag == QLatin1String("E")) return Fixed::fromDouble(roundHalfEven(double(base.raw()) * 7 / 100 / Fixed::Scale, 2));
    return Fixed();
}

QString PlainText(Fixed v) { return formatPlain(v.toDouble(), 4); }

void ChangeLineQuantity(GridModel &bill, const QString &input)
{
    const QStringList parts = input.split(QLatin1Char('+'));
    if (parts.size() < 2) throw QvError(err::Subscript, QStringLiteral("no quantity after the line"));
    if (parts[0] == QLatin1String("0") || parts[1] == QLatin1String("0")) throw QvError(err::TypeMismatch);
    const auto line = parseRequiredNumber(parts[0]);
    const auto qty = parseRequiredNumber(parts[1]);
    if (!line || !qty) throw QvError(err::TypeMismatch);
    const double r = roundHalfEven(*line, 0);
    if (r < 1 || r > BillLineCount(bill)) throw QvError(381, QStringLiteral("no bill line %1").arg(r));
    const int row = int(r);
    // A weight line is priced on its kilograms and a cut line on its length: a new count would
    // turn them into something never sold.
    const auto weight = parseRequiredNumber(bill.text(row, colWeight));
    if ((weight && *weight != 0) || !bill.text(row, colStock).isEmpty())
        throw QvError(err::TypeMismatch, QStringLiteral("weight or cut line"));
    const Fixed price = BillNumber(bill, row, colPrice);
    const Fixed discount = BillNumber(bill, row, colDiscount);
    const Fixed net = price - price * discount / Fixed::fromInt(100);
    const Fixed amount = RoundMoney(Fixed::fromDouble(*qty) * net);
    bill.setText(row, colQty, parts[1]);
    bill.setText(row, colAmount, formatMoney(amount.toDouble()));
    bill.setText(row, colVat, PlainText(LineVat(amount, bill.text(row, colVatFlag))));
    ShadeGridRow(bill, bill.rows() - 1, 178, 178, 178);
}

bool RemoveBillLine(GridModel &bill, const QString &input)
{
    if (input == QLatin1String("0")) throw QvError(err::TypeMismatch);
    const auto v = parseRequiredNumber(input);
    if (!v) return false;
    const double r = std::floor(*v);
    if (r < 1 || r > BillLineCount(bill)) throw QvError(381, QStringLiteral("no bill line %1").arg(r));
    if (BillLineCount(bill) == 1) {
        ClearBill(bill);
        return true;
    }
    bill.removeRowAt(int(r));
    for (int row = 1; row < bill.rows(); ++row) bill.setText(row, colNo, QString::number(row));
    shadeAll(bill);
    return true;
}

}  // namespace qv::sales
