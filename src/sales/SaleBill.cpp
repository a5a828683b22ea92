#include "sales/SaleBill.h"

#include <cmath>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/NumberKind.h"
#include "base/ThaiBahtText.h"

namespace qv::sales {

namespace {
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A number of the quantity and delete dialogs, read by its kind.
TypedValue readCount(const QString &declaration, const QString &text, const QString &name)
{
    return ReadTypedOrThrow(*ParseNumberDeclaration(declaration), text, name);
}

void shadeAll(GridModel &bill)
{
    if (bill.rows() > 1) ShadeGridRows(bill, 178, 178, 178);
}

// One line's share of the bill's figures.
struct LineMoney {
    Fixed amount, vat;
    bool vatOnTop = false;  // "E": the customer pays the amount and its VAT
};

LineMoney moneyOf(const QString &amount, const QString &vat, const QString &flag, int row)
{
    const auto a = parseRequiredNumber(amount);
    const auto v = parseRequiredNumber(vat);
    if (!a || !v) throw QvError(err::TypeMismatch, QStringLiteral("bill row %1: amount or VAT").arg(row));
    return {Fixed::fromDouble(*a), Fixed::fromDouble(*v), flag == QLatin1String("E")};
}

LineMoney moneyOf(const GridModel &bill, int row)
{
    return moneyOf(bill.text(row, colAmount), bill.text(row, colVat), bill.text(row, colVatFlag), row);
}

// A figure a paper prints in numbers and in words: beyond ThaiBahtTextMax a double, through which
// the papers and the readers of a cell pass, no longer holds every satang.
void checkPrintable(Fixed v, const char *what)
{
    static const Fixed limit = Fixed::fromDouble(ThaiBahtTextMax);
    if (v > limit || v < -limit)
        throw QvError(err::InvalidValue, QStringLiteral("%1 beyond what a bill can print").arg(QLatin1String(what)));
}

BillTotals sum(const std::vector<LineMoney> &lines)
{
    BillTotals t;
    for (const LineMoney &l : lines) {
        checkPrintable(l.amount, "line amount");
        checkPrintable(l.vat, "line VAT");
        t.total += l.amount;
        if (l.vatOnTop) {
            t.total += l.vat;
            t.addedVat += l.vat;
        }
        t.vat += l.vat;
    }
    checkPrintable(t.total, "bill total");
    checkPrintable(t.vat, "bill VAT");
    return t;
}

std::vector<LineMoney> linesOf(const GridModel &bill)
{
    std::vector<LineMoney> out;
    for (int r = 1; r <= BillLineCount(bill); ++r) out.push_back(moneyOf(bill, r));
    return out;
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
    // The bill with this line must still add up: checked before the line is placed.
    std::vector<LineMoney> lines = linesOf(bill);
    lines.push_back(moneyOf(columns[colAmount], columns[colVat], columns[colVatFlag], BillLineCount(bill) + 1));
    sum(lines);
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

std::vector<QStringList> BillLines(const GridModel &bill)
{
    std::vector<QStringList> lines;
    for (int r = 1; r <= BillLineCount(bill); ++r) lines.push_back(bill.rowTexts(r));
    return lines;
}

void SetBillLines(GridModel &bill, const std::vector<QStringList> &lines)
{
    ClearBill(bill);
    for (const QStringList &l : lines) AppendBillLine(bill, l);
}

Fixed BillNumber(const GridModel &bill, int row, int col)
{
    const auto v = parseRequiredNumber(bill.text(row, col));
    if (!v) throw QvError(err::TypeMismatch, QStringLiteral("bill row %1 column %2").arg(row).arg(col));
    return Fixed::fromDouble(*v);
}

BillTotals BillTotalsOf(const GridModel &bill) { return sum(linesOf(bill)); }

Fixed RoundMoney(Fixed v) { return Fixed::fromDouble(roundHalfEven(v.toDouble(), 2)); }

void CheckVatRate(int vatRate)
{
    if (vatRate < 0 || vatRate > 100)
        throw QvError(err::NullValue, QStringLiteral("VAT rate %1 % outside 0 to 100").arg(vatRate));
}

Fixed LineVat(Fixed base, const QString &flag, int vatRate)
{
    CheckVatRate(vatRate);
    // Rounded once from the full quotient: a quotient first rounded to four decimals could end
    // in a 5 and be rounded again the wrong way.
    if (flag == QLatin1String("I"))
        return base - Fixed::fromDouble(roundHalfEven(double(base.raw()) * 100 / (100 + vatRate) / Fixed::Scale, 2));
    if (flag == QLatin1String("E"))
        return Fixed::fromDouble(roundHalfEven(double(base.raw()) * vatRate / 100 / Fixed::Scale, 2));
    return Fixed();
}

QString PlainText(Fixed v) { return formatPlain(v.toDouble(), 4); }

void ChangeLineQuantity(GridModel &bill, const QString &input, int vatRate)
{
    const QStringList parts = input.split(QLatin1Char('+'));
    if (parts.size() < 2) throw QvError(err::Subscript, QStringLiteral("no quantity after the line"));
    // A third figure ("2+2+3") is refused as the pick refuses it: taking the first two would
    // change the line to a count the clerk did not type.
    if (parts.size() > 2) throw QvError(err::TypeMismatch, QStringLiteral("more than a line and a quantity"));
    if (parts[0] == QLatin1String("0") || parts[1] == QLatin1String("0")) throw QvError(err::TypeMismatch);
    // The line is a key of the bill's lines and the quantity a count, read as the pick reads it:
    // a decimal point or a minus is refused, never cut or turned into a credit.
    const double r = readCount(QStringLiteral("key"), parts[0], QStringLiteral("ลำดับ")).value;
    const Fixed qty = Fixed::fromDouble(readCount(QStringLiteral("count"), parts[1], QStringLiteral("จำนวน")).value);
    if (r > BillLineCount(bill)) throw QvError(381, QStringLiteral("no bill line %1").arg(r));
    const int row = int(r);
    // A weight line is priced on its kilograms and a cut line on its length: a new count would
    // turn them into something never sold.
    const auto weight = parseRequiredNumber(bill.text(row, colWeight));
    if ((weight && *weight != 0) || !bill.text(row, colStock).isEmpty())
        throw QvError(err::TypeMismatch, QStringLiteral("weight or cut line"));
    const Fixed price = BillNumber(bill, row, colPrice);
    const Fixed discount = BillNumber(bill, row, colDiscount);
    const Fixed net = price - price * discount / Fixed::fromInt(100);
    const Fixed amount = RoundMoney(qty * net);
    const QString amountText = formatMoney(amount.toDouble());
    const QString vatText = PlainText(LineVat(amount, bill.text(row, colVatFlag), vatRate));
    // The bill with the changed line must still add up: checked before anything is written.
    std::vector<LineMoney> lines = linesOf(bill);
    lines[size_t(row - 1)] = moneyOf(amountText, vatText, bill.text(row, colVatFlag), row);
    sum(lines);
    bill.setText(row, colQty, PlainText(qty));
    bill.setText(row, colAmount, amountText);
    bill.setText(row, colVat, vatText);
    ShadeGridRow(bill, bill.rows() - 1, 178, 178, 178);
}

bool RemoveBillLine(GridModel &bill, const QString &input)
{
    if (input == QLatin1String("0")) throw QvError(err::TypeMismatch);
    const double r = readCount(QStringLiteral("key"), input, QStringLiteral("ลำดับ")).value;
    if (r > BillLineCount(bill)) throw QvError(381, QStringLiteral("no bill line %1").arg(r));
    std::vector<LineMoney> lines = linesOf(bill);
    lines.erase(lines.begin() + qsizetype(r - 1));
    sum(lines);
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
