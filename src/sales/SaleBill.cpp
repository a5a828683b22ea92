#include "sales/SaleBill.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/ThaiBahtText.h"
#include "base/WriteToken.h"

namespace qv::sales {

namespace {
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const QColor kShade{178, 178, 178};

// A number of the quantity and delete dialogs, read by its kind.
TypedValue readCount(const QString &declaration, const QString &text, const QString &name)
{
    return ReadTypedOrThrow(*ParseNumberDeclaration(declaration), text, name);
}

// A line number of the quantity and delete dialogs: one of the bill's lines, 1 to `lineCount`, the
// range a refusal names.
int readLine(const QString &text, int lineCount)
{
    const QString declaration = QStringLiteral("key:1-%1").arg(std::max(lineCount, 1));
    return int(readCount(declaration, text, QStringLiteral("ลำดับ")).value);
}

// A figure a paper prints in numbers and in words: beyond ThaiBahtTextMax a double, through which
// the papers pass, no longer holds every satang.
void checkPrintable(Fixed v, const char *what)
{
    static const Fixed limit = Fixed::fromDouble(ThaiBahtTextMax);
    if (v > limit || v < -limit)
        throw QvError(err::InvalidValue, QStringLiteral("%1 beyond what a bill can print").arg(QLatin1String(what)));
}

// The VAT contained in `total` at `vatRate` percent, to the satang as the bill shows it (halves
// away from zero), worked in whole numbers so no double's rounding moves a satang.
Fixed containedVat(Fixed total, int vatRate)
{
    const __int128 num = __int128(total.raw()) * vatRate;
    const __int128 den = __int128(100 + vatRate) * (Fixed::Scale / 100);
    const __int128 satang = (num >= 0 ? num + den / 2 : num - den / 2) / den;
    return Fixed::fromRaw(int64_t(satang) * (Fixed::Scale / 100));
}

BillTotals sum(const std::vector<BillLine> &lines, int vatRate)
{
    BillTotals t;
    Fixed taxed;  // what the customer pays for the lines that carry VAT
    for (const BillLine &l : lines) {
        checkPrintable(l.amount, "line amount");
        checkPrintable(l.vat, "line VAT");
        t.total += l.amount;
        if (l.vatFlag == QLatin1String("E")) {
            t.total += l.vat;
            t.addedVat += l.vat;
        }
        if (l.vatFlag == QLatin1String("E") || l.vatFlag == QLatin1String("I"))
            taxed += l.vatFlag == QLatin1String("E") ? l.amount + l.vat : l.amount;
    }
    // The bill's VAT is the VAT contained in what the customer pays, at the bill's rate, not the
    // sum of the lines' rounded VAT, which strays from it by up to a satang a line. Lines sold
    // without VAT (neither flag) carry none, so their amounts are left out of it.
    t.vat = containedVat(taxed, vatRate);
    checkPrintable(t.total, "bill total");
    checkPrintable(t.vat, "bill VAT");
    return t;
}

// A line the bill holds (QvError(381) for any other).
void requireLine(int row, int lineCount)
{
    if (row < 1 || row > lineCount) throw QvError(381, QStringLiteral("no bill line %1").arg(row));
}
}  // namespace

QString BillLine::text(int col) const
{
    switch (col) {
    case colTable: return table;
    case colField: return field;
    case colCode: return code;
    case colDesc: return desc;
    case colUnit: return unit;
    case colQty: return PlainText(qty);
    case colWeight: return PlainText(weight);
    case colPrice: return formatMoney(price.toDouble());
    case colDiscount: return PlainText(discount);
    case colAmount: return formatMoney(amount.toDouble());
    case colStock: {
        if (source == StockSource::Whole) return QString();
        const QString letter = source == StockSource::Cut ? QStringLiteral("M") : QStringLiteral("C");
        return letter + (table == QLatin1String("glsprice") ? restSize : PlainText(rest));
    }
    case colSpec: return table == QLatin1String("glsprice") ? QString::number(sheets) : spec;
    case colVatFlag: return vatFlag;
    case colVat: return PlainText(vat);
    case colGroup: return group;
    default: return QString();
    }
}

StoreContent &operator<<(StoreContent &content, const BillLine &l)
{
    return content << l.table << l.field << l.code << l.desc << l.unit << l.qty << l.weight << l.price << l.discount
                   << l.amount << l.vat << qint64(l.source) << l.rest << l.restSize << l.spec << l.sheets << l.vatFlag
                   << l.group;
}

void mfgHead(BillGrid &grid)
{
    grid.layout({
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

BillGrid::BillGrid(const SaleBill &bill) : RecordGrid(BillColumns), bill_(bill) { mfgHead(*this); }

int BillGrid::rows() const { return 1 + std::max(1, bill_.lineCount()); }

QString BillGrid::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols()) return QString();
    if (const QString *typed = editorTextAt(row, col)) return *typed;
    if (row == 0) return header(col);
    return bill_.text(row, col);
}

QColor BillGrid::rowColor(int row) const
{
    if (row < 1 || row > bill_.lineCount()) return QColor();
    return row % 2 == 1 ? kShade : QColor(Qt::white);
}

SaleBill::SaleBill() : grid_(std::make_unique<BillGrid>(*this)) {}

SaleBill::~SaleBill() = default;

QString SaleBill::text(int row, int col) const
{
    if (row < 1 || row > lineCount()) return QString();
    return col == colNo ? QString::number(row) : line(row).text(col);
}

int SaleBill::append(const BillLine &line)
{
    // The bill with this line must still add up: checked before the line is placed.
    std::vector<BillLine> after = lines_;
    after.push_back(line);
    sum(after, vatRate_);
    const int row = lineCount() + 1;
    if (row == 1) {
        lines_ = std::move(after);
        grid_->rowsChanged(1, 1);  // the empty row shows the line
    } else {
        grid_->beginAdd(row, 1);
        lines_ = std::move(after);
        grid_->endAdd();
    }
    return row;
}

void SaleBill::clear()
{
    if (lineCount() > 1) {
        grid_->beginDrop(2, lineCount());
        lines_.clear();
        grid_->endDrop();
        return;
    }
    lines_.clear();
    grid_->rowsChanged(1, 1);
}

void SaleBill::setLines(const std::vector<BillLine> &lines)
{
    sum(lines, vatRate_);
    grid_->beginAnew();
    lines_ = lines;
    grid_->endAnew();
}

void SaleBill::setDescription(int row, const QString &text)
{
    if (row < 1 || row > lineCount()) throw QvError(381, QStringLiteral("no bill line %1").arg(row));
    lines_[size_t(row - 1)].desc = text;
    grid_->rowsChanged(row, row);
}

QuantityEdit ReadQuantityEdit(const QString &typed, const SaleBill &bill)
{
    const QStringList parts = typed.split(QLatin1Char('+'));
    if (parts.size() < 2) throw QvError(err::Subscript, QStringLiteral("no quantity after the line"));
    // A third figure ("2+2+3") is refused as the pick refuses it: taking the first two would
    // change the line to a count the clerk did not type.
    if (parts.size() > 2) throw QvError(err::TypeMismatch, QStringLiteral("more than a line and a quantity"));
    if (parts[0] == QLatin1String("0") || parts[1] == QLatin1String("0")) throw QvError(err::TypeMismatch);
    // The line is a key of the bill's lines and the quantity is read by what the line sells, as
    // the pick read it: pieces whole, kilograms to the gram. A minus is refused, never turned into
    // a credit: a bill takes goods out of stock, a return is no line of it.
    QuantityEdit edit;
    edit.line = readLine(parts[0], bill.lineCount());
    const bool byWeight = bill.line(edit.line).weight != Fixed();
    const TypedValue v = byWeight ? readCount(QStringLiteral("weight:0.001-999999.999"), parts[1], QStringLiteral("น้ำหนัก กก."))
                                  : readCount(QStringLiteral("count"), parts[1], QStringLiteral("จำนวน"));
    edit.quantity = Fixed::fromDouble(v.value);
    return edit;
}

int ReadBillLine(const QString &typed, int lineCount)
{
    if (typed == QLatin1String("0")) throw QvError(err::TypeMismatch);
    // The clerk names the line to drop by its number; a fraction typed after it ("2.7") does not
    // make it another line, so the whole part is the line. Anything else after the point is no
    // number and is refused as such.
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    if (point > 0) {
        const QString fraction = typed.mid(point + 1);
        const bool digits = std::all_of(fraction.begin(), fraction.end(),
                                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (digits) return readLine(typed.left(point), lineCount);
    }
    return readLine(typed, lineCount);
}

void SaleBill::changeQuantity(int row, Fixed qty, int vatRate)
{
    requireLine(row, lineCount());
    BillLine changed = line(row);
    // A cut line's amount is the cut's own price, worked from its bar, off-cut or remainder and
    // what is left of it: a new figure would sell a cut never priced. The clerk hears which line
    // and what to do instead.
    if (changed.source != StockSource::Whole) {
        const QString how = changed.source == StockSource::Cut ? QStringLiteral("ตัดขาย") : QStringLiteral("ขายจากสต๊อกเศษ");
        throw NamedError(err::TypeMismatch,
                         QStringLiteral("ลำดับ %1 %2: ลบรายการแล้วเลือกใหม่").arg(row).arg(how), QString(),
                         QStringLiteral("line %1 is a cut line").arg(row));
    }
    const Fixed net = changed.price - changed.price * changed.discount / Fixed::fromInt(100);
    // A weight line is priced on its kilograms: the new figure is its weight, its bars as picked.
    (changed.weight != Fixed() ? changed.weight : changed.qty) = qty;
    changed.amount = RoundMoney(qty * net);
    changed.vat = LineVat(changed.amount, changed.vatFlag, vatRate);
    // The bill with the changed line must still add up: checked before anything is written.
    std::vector<BillLine> after = lines_;
    after[size_t(row - 1)] = changed;
    sum(after, vatRate_);
    lines_ = std::move(after);
    grid_->rowsChanged(row, row);
}

void SaleBill::remove(int row)
{
    requireLine(row, lineCount());
    std::vector<BillLine> after = lines_;
    after.erase(after.begin() + (row - 1));
    sum(after, vatRate_);
    if (lineCount() == 1) {
        clear();
        return;
    }
    grid_->beginDrop(row, row);
    lines_ = std::move(after);
    grid_->endDrop();
}

BillTotals SaleBill::totals() const { return sum(lines_, vatRate_); }

void SaleBill::setVatRate(int vatRate)
{
    CheckVatRate(vatRate);
    vatRate_ = vatRate;
}

Fixed RoundMoney(Fixed v) { return Fixed::fromDouble(roundHalfEven(v.toDouble(), 2)); }

Fixed ShownMoney(Fixed v) { return Fixed::fromDouble(roundHalfAway(v.toDouble(), 2)); }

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

}  // namespace qv::sales
