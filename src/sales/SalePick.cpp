#include "sales/SalePick.h"

#include <cmath>
#include <QRegularExpression>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "sales/SaleBill.h"

namespace qv::sales {

namespace {

// One part of an expression, read by its kind: refused with a message naming the part.
TypedValue readPart(const QString &declaration, const QString &text, const QString &name, int lengthMultiplier = 1)
{
    const auto spec = ParseNumberDeclaration(declaration, lengthMultiplier);
    return ReadTypedOrThrow(*spec, text, name);
}
Fixed fixedOf(const TypedValue &v) { return Fixed::fromDouble(v.value); }
// The figure as typed, in its shortest plain form ("30", "30.5").
QString plainOf(const TypedValue &v) { return formatPlain(double(v.exact.units) / std::pow(10.0, v.exact.scale), 4); }

Fixed numberOf(const QString &text)
{
    return Fixed::fromDouble(parseNumberOrThrow(text, err::TypeMismatch));
}

// The largest whole number not above the value.
qint64 wholePart(Fixed v) { return qint64(std::floor(v.toDouble())); }

Fixed net(Fixed price, Fixed discount) { return price - discount / Fixed::fromInt(100) * price; }

const QString &col(const QStringList &row, int c)
{
    static const QString empty;
    return c < row.size() ? row[c] : empty;
}

struct Sheet {
    qint64 w = 0, h = 0;
};
// A stock size as the glass catalogue writes it, "48x96", or as the job side does, "48*96".
Sheet sheetOf(const QString &size)
{
    static const QRegularExpression by(QStringLiteral("[xX*]"));
    const QStringList p = size.split(by);
    if (p.size() < 2) throw QvError(err::Subscript, QStringLiteral("sheet size ") + size);
    return {wholePart(numberOf(p[0])), wholePart(numberOf(p[1]))};
}

}  // namespace

std::optional<ItemKind> ItemKindOf(int kind)
{
    switch (kind) {
    case 1: return ItemKind::Aluminium;
    case 2: return ItemKind::Parts;
    case 3: return ItemKind::Glass;
    default: return std::nullopt;
    }
}

QString SourceTableOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Aluminium: return QStringLiteral("aluinfo");
    case ItemKind::Parts: return QStringLiteral("partprice");
    case ItemKind::Glass: return QStringLiteral("glsprice");
    }
    return {};
}

void CheckDiscount(Fixed discount)
{
    // The message names the discount: the clerk corrects the customer's discount, not the item.
    if (discount < Fixed() || discount > Fixed::fromInt(100))
        throw NamedError(err::TypeMismatch, QStringLiteral("ส่วนลด"), QString(), QStringLiteral("discount outside 0 to 100 %"));
}

ParsedPick ParsePick(const QString &text, const PickContext &ctx, int listRows)
{
    CheckDiscount(ctx.discount);
    ParsedPick p;
    const bool plus = text.contains(QLatin1Char('+'));
    const bool minus = text.contains(QLatin1Char('-'));
    if (plus) {
        // "+" and "-" together would be split as a count yet priced as a cut: no form takes it.
        if (ctx.offcutList || minus) throw QvError(err::TypeMismatch);
        p.parts = text.split(QLatin1Char('+'));
    } else if (minus && ctx.kind != ItemKind::Glass) {
        p.parts = text.split(QLatin1Char('-'));
    } else {
        throw QvError(err::TypeMismatch);
    }
    if (p.parts.size() < 2) throw QvError(err::Subscript);
    if (p.parts[0] == QLatin1String("0") || p.parts[1] == QLatin1String("0")) throw QvError(err::TypeMismatch);

    const int n = int(p.parts.size());
    if (!plus) {
        if (n != 2) throw QvError(err::TypeMismatch);
        p.form = PickForm::Cut;
    } else if (ctx.kind == ItemKind::Glass) {
        if (n == 2) p.form = PickForm::GlassCount;
        else if (n == 4) p.form = PickForm::GlassCut;
        else if (n == 3) throw QvError(err::Subscript);  // the pieces per sheet are missing
        else throw QvError(err::TypeMismatch);
    } else if (n == 2) {
        p.form = PickForm::Count;
    } else if (n == 3 && ctx.kind == ItemKind::Aluminium) {
        p.form = PickForm::Weight;
    } else {
        throw QvError(err::TypeMismatch);
    }

    // Every part is read now, by its kind, so a line is never half priced and what is priced is
    // what the bill keeps.
    // The row: a key of the list; a row the list lacks keeps its own message.
    const TypedValue row = readPart(QStringLiteral("key"), p.parts[0], QStringLiteral("ลำดับ"));
    switch (p.form) {
    case PickForm::Count:
    case PickForm::GlassCount:
        p.quantity = fixedOf(readPart(QStringLiteral("count"), p.parts[1], QStringLiteral("จำนวน")));
        break;
    case PickForm::Weight:
        p.quantity = fixedOf(readPart(QStringLiteral("count"), p.parts[1], QStringLiteral("จำนวน")));
        p.kilograms = fixedOf(readPart(QStringLiteral("weight"), p.parts[2], QStringLiteral("น้ำหนัก กก.")));
        break;
    case PickForm::Cut:
        if (ctx.kind == ItemKind::Aluminium) {
            // In the login's unit, read into the centimetres the bar lengths are kept in.
            const TypedValue v = readPart(QStringLiteral("length"), p.parts[1],
                                          QStringLiteral("ความยาวที่ตัด ") + ctx.lengthUnitLabel, ctx.lengthMultiplier);
            p.cut = fixedOf(v);
            p.cutTyped = plainOf(v);
        } else {
            // A part is cut in its own sub-units (its remainder keeps four places).
            const TypedValue v = readPart(QStringLiteral("rate"), p.parts[1], QStringLiteral("จำนวนที่ตัด"));
            p.cut = fixedOf(v);
            p.cutTyped = plainOf(v);
        }
        if (p.cut <= Fixed()) throw QvError(err::TypeMismatch, QStringLiteral("nothing cut"));
        break;
    case PickForm::GlassCut: {
        p.quantity = fixedOf(readPart(QStringLiteral("count"), p.parts[1], QStringLiteral("จำนวนแผ่น")));
        const QStringList size = p.parts[2].split(QLatin1Char('*'));
        if (size.size() < 2) throw QvError(err::Subscript, QStringLiteral("glass size without *"));
        if (size.size() > 2) throw QvError(err::TypeMismatch, QStringLiteral("glass size of three figures"));
        const QString inches = QStringLiteral("ขนาดกระจก นิ้ว");
        // A pane of no width or height is no cut: it would take a sheet from stock for nothing.
        p.width = fixedOf(readPart(QStringLiteral("rate:0.0001-9999"), size[0], inches));
        p.height = fixedOf(readPart(QStringLiteral("rate:0.0001-9999"), size[1], inches));
        p.pieces = qint64(readPart(QStringLiteral("count"), p.parts[3], QStringLiteral("จำนวนชิ้นต่อแผ่น")).value);
        break;
    }
    }
    if (row.value > listRows) throw QvError(381, QStringLiteral("no search row %1").arg(row.value));
    p.row = int(row.value);
    return p;
}

BillLine PriceLine(const ParsedPick &pick, const QStringList &listRow, const PickedRecord &record,
                   const PickContext &ctx)
{
    BillLine line;
    const Fixed d = ctx.discount;
    const Fixed q = pick.quantity;
    line.table = SourceTableOf(ctx.kind);
    line.discount = d;
    line.vatFlag = col(listRow, 9);

    if (ctx.kind == ItemKind::Glass) {
        const Sheet sheet = sheetOf(record.unit);
        const Fixed sqftPrice = numberOf(record.price);
        line.field = col(listRow, 8);
        line.code = col(listRow, 1) + col(listRow, 7) + record.code;
        line.unit = QStringLiteral("แผ่น");
        line.sheets = wholePart(q);
        Fixed price;
        if (pick.form == PickForm::GlassCount) {
            price = sqftPrice * Fixed::fromInt(sheet.w) * Fixed::fromInt(sheet.h) / Fixed::fromInt(144);
            line.desc = record.desc + QLatin1Char(' ') + record.unit;
            line.qty = q;
        } else {
            const QStringList size = pick.parts[2].split(QLatin1Char('*'));
            const Fixed wTyped = pick.width;
            const Fixed hTyped = pick.height;
            const qint64 pieces = pick.pieces;
            qint64 w = wholePart(wTyped), h = wholePart(hTyped);
            // A piece fits when it lies inside the sheet one way or the other.
            const bool fits = (w <= sheet.w && h <= sheet.h) || (h <= sheet.w && w <= sheet.h);
            if (!fits) throw QvError(err::TypeMismatch, QStringLiteral("glass piece larger than the sheet"));
            price = sqftPrice * wTyped * hTyped / Fixed::fromInt(144);
            line.desc = record.desc + QLatin1Char(' ') + size[0] + QLatin1Char('x') + size[1]
                        + QStringLiteral(" (ใช้สต๊อก ") + record.unit + QStringLiteral("จำนวน ")
                        + QString::number(wholePart(q)) + QStringLiteral("แผ่น-ตัดแบ่ง ")
                        + QString::number(pieces) + QStringLiteral(" แผ่น)");
            const bool wholeSheet = (w == sheet.w && h == sheet.h) || (w == sheet.h && h == sheet.w);
            if (w < sheet.w && h < sheet.h) std::swap(w, h);
            qint64 a = w == sheet.w ? sheet.w : std::llabs(sheet.w - pieces * w);
            qint64 b = h == sheet.h ? sheet.h : std::llabs(sheet.h - pieces * h);
            // A piece the size of its sheet leaves nothing, and a rest without width or height is
            // no off-cut: "M" alone takes the sheets and keeps no rest.
            line.source = StockSource::Cut;
            if (!wholeSheet && a != 0 && b != 0) line.restSize = QStringLiteral("%1x%2").arg(std::min(a, b)).arg(std::max(a, b));
            line.qty = Fixed::fromInt(wholePart(q) * pieces);
        }
        line.price = ShownMoney(price);
        line.amount = RoundMoney(line.qty * net(line.price, d));
        line.vat = LineVat(line.amount, line.vatFlag, ctx.vatRate);
        return line;
    }

    line.field = col(listRow, 1);
    line.code = record.code;
    line.spec = ctx.specCode;
    line.desc = record.desc + QLatin1Char(' ') + ctx.colourName + QLatin1Char(' ') + ctx.thicknessText + ctx.unitText;

    if (pick.form == PickForm::Cut) {
        const Fixed length = pick.cut;
        const Fixed price = numberOf(ctx.offcutList ? col(listRow, 7) : col(listRow, 4));
        const Fixed barLength = numberOf(col(listRow, 8));
        const Fixed rate = ctx.rate;
        if (barLength == Fixed()) throw QvError(err::DivisionByZero, QStringLiteral("bar length 0"));
        // What is cut must be there: the bar (or unit) on the main list, the off-cut or the
        // remainder on the other.
        const Fixed available = ctx.offcutList ? numberOf(col(listRow, 4)) : barLength;
        if (length > available || length < Fixed()) throw QvError(err::TypeMismatch, QStringLiteral("cut longer than the stock"));
        const Fixed cutPrice = length * (price * rate / Fixed::fromInt(100) + price) / barLength;
        const Fixed whole = Fixed::fromInt(wholePart(cutPrice));
        // The length cut, exactly as read: in the centimetres the stock keeps (the unit column says
        // so); the description names it as the clerk typed it, in the login's unit.
        line.qty = length;
        line.price = whole;
        line.amount = whole;
        line.source = ctx.offcutList ? StockSource::Remainder : StockSource::Cut;
        line.rest = available - length;
        if (ctx.kind == ItemKind::Aluminium) {
            line.desc += QStringLiteral(" *** (ตัด ") + pick.cutTyped + QLatin1Char(' ') + ctx.lengthUnitLabel
                         + QStringLiteral(") ***");
            line.unit = QStringLiteral("ซม.");
            line.group = ctx.offcutList ? col(listRow, 6) : col(listRow, 7);
        } else {
            // The length cut in the part's sub-unit, as an aluminium cut names it: the papers
            // print a cut as one piece, and say here what it is.
            line.desc += QStringLiteral(" *** (ตัด ") + pick.cutTyped + QLatin1Char(' ') + record.subUnit + QStringLiteral(") ***");
            line.unit = record.subUnit;
            line.group = ctx.offcutList ? col(listRow, 6) : record.group;
        }
        line.vat = LineVat(whole, line.vatFlag, ctx.vatRate);
        return line;
    }

    line.qty = q;
    if (pick.form == PickForm::Weight) {
        const QString type = col(listRow, 6);
        Fixed rate = numberOf(col(listRow, 4));
        if (type == QLatin1String("S")) rate = numberOf(ctx.solidRate);
        else if (type == QLatin1String("H")) rate = numberOf(ctx.hollowRate);
        line.unit = QStringLiteral("กก.");
        line.weight = pick.kilograms;
        line.price = ShownMoney(rate);
        line.amount = RoundMoney(line.weight * net(line.price, d));
        line.vat = LineVat(line.amount, line.vatFlag, ctx.vatRate);
        return line;
    }

    line.unit = record.unit;
    line.price = ShownMoney(numberOf(record.price));
    line.amount = RoundMoney(q * net(line.price, d));
    // The VAT of the amount the line shows, as every other line and the quantity editor have it,
    // so that the bill's VAT is the sum of what its lines show.
    line.vat = LineVat(line.amount, line.vatFlag, ctx.vatRate);
    return line;
}

}  // namespace qv::sales
