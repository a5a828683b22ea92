#include "engine/Pricing.h"
#include <QColor>
#include <array>
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "engine/GlassShape.h"
#include "engine/GypsumCommon.h"
#include "engine/TextNumber.h"

namespace qv::engine {

namespace {

double variantNumber(const QVariant &v, const char *what)
{
    if (v.isNull() || !v.isValid())
        throw QvError(err::NullValue, QLatin1String(what));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw QvError(err::TypeMismatch, QLatin1String(what));
    return d;
}

// What pricing tells apart by the first six characters of the design id.
enum class PricedKind { WorkSets, GlassProcess, Other };
PricedKind pricedKind(const QString &designId)
{
    const QString head = designId.left(6);
    // A ceiling and a cladding are priced at the area of their work sets, each with its own
    // count: the item row's width and length are one set's, in centimetres whatever the login.
    if (head == QLatin1String("etccmp") || head == QLatin1String("etcgyp"))
        return PricedKind::WorkSets;
    if (head == QLatin1String("etcgpj"))
        return PricedKind::GlassProcess;
    return PricedKind::Other;  // design items and tempered glass
}

Fixed sum(std::span<const Fixed> values)
{
    Fixed s;
    for (const Fixed &v : values)
        s += v;
    return s;
}

}  // namespace

double MakerDefaults::value(int n) const
{
    switch (n) {
    case 3: return variantNumber(mk3, "mk_3");
    case 4: return variantNumber(mk4, "mk_4");
    case 5: return variantNumber(mk5, "mk_5");
    case 6: return variantNumber(mk6, "mk_6");
    case 7: return variantNumber(mk7, "mk_7");
    default: throw QvError(err::Subscript, QStringLiteral("mk_%1").arg(n));
    }
}

QString PricingContext::roundingRead()
{
    return QStringLiteral("select cd_type from curadjust limit 1");
}

PricingContext PricingContext::load(const QString &dbName, const QString &customerCode,
                                    RunMode calcMode, double areaUnitFactor, Recordset *rounding)
{
    // A value that cannot be read keeps its error number: every item then reports it at the step
    // that needs the value, and the run goes on, as when each item read it itself.
    PricingContext ctx;
    ctx.calcMode = calcMode;
    ctx.areaUnitFactor = areaUnitFactor;
    if (!customerCode.isEmpty()) {
        try {
            Recordset rs;
            OpenRecordset(dbName, rs, QStringLiteral("select cs_dis from customer where cs_id=?"),
                          {customerCode});
            if (!rs.eof())
                ctx.discountPercent = variantNumber(rs.value(QStringLiteral("cs_dis")), "cs_dis");
        } catch (const QvError &e) {
            ctx.discountError = e.number();
        }
    }
    // Only the price run writes the grid and so reads the rounding step.
    if (calcMode == RunMode::Price) {
        try {
            Recordset own;
            if (!rounding)
                OpenRecordset(dbName, own, roundingRead());
            Recordset &rs = rounding ? *rounding : own;
            if (rs.eof())
                ctx.roundingError = err::NoCurrentRow;
            else
                ctx.roundingStep = int(variantNumber(rs.value(QStringLiteral("cd_type")), "cd_type"));
        } catch (const QvError &e) {
            ctx.roundingError = e.number();
        }
    }
    return ctx;
}

double RoundUpToStep(double v, int step)
{
    if (step == 0 || v == 0)
        return v;
    return double(step) * std::floor(v / double(step) + 1.0);
}

namespace {

// A figure as the row shows it (formatMoney) and reads back: rounded half away from zero to the
// satang. The whole number of satang over 100 is the double nearest the shown text, as reading
// the text gives it; figures too large for that path take the text itself.
double moneyAsShown(double v)
{
    const double scaled = roundHalfAway(v, 2) * 100.0;
    if (std::fabs(scaled) < 1e14)
        return double(std::llround(scaled)) / 100.0;
    return parseOptionalNumber(formatMoney(v)).value_or(0);
}

}  // namespace

std::optional<PricedRow> PriceItem(const ItemInput &item, int row, const PriceInput &in,
                                   const MakerDefaults &maker, const PricingContext &ctx,
                                   ItemPricing &out, bool allowWrite)
{
    // 1. The customer's discount percent (read once per run).
    if (ctx.discountError)
        throw QvError(ctx.discountError, QStringLiteral("cs_dis"));
    const double discountPercent = ctx.discountPercent;

    // 2. Material cost and area by the item's kind.
    const PricedKind kind = pricedKind(in.designId);
    out.ItemMaterialCost = sum(in.lineAmounts);
    if (kind == PricedKind::WorkSets) {
        Fixed area;
        const size_t n = std::min(in.setAreas.size(), size_t(std::max(in.workSetNo, 0)));
        for (size_t i = 0; i < n; ++i)
            area += in.setAreas[i];
        out.ItemArea = area;
    } else if (kind == PricedKind::GlassProcess) {
        // A pane the engine did not price adds no glass cost.
        if (in.glassPiecePrice)
            out.ItemMaterialCost += *in.glassPiecePrice;
        out.ItemArea = in.gpjArea;
    } else {
        const double w = item.width.blankOrNumber();
        const double h = item.height.blankOrNumber();
        const double f = ctx.areaUnitFactor;
        out.ItemArea = Fixed::fromDouble((w / f) * (h / f));
    }

    // 3-9. Labour, consumables, subtotal, operating cost, price, discount and profit.
    const double mk3 = maker.value(3), mk4 = maker.value(4), mk5 = maker.value(5),
                 mk6 = maker.value(6), mk7 = maker.value(7);
    out.ItemProdLabour = Fixed::fromDouble(mk3 * out.ItemArea.toDouble());
    out.ItemInstLabour = Fixed::fromDouble(mk4 * out.ItemArea.toDouble());
    out.ItemConsumables = Fixed::fromDouble(mk5 / 100.0 * out.ItemMaterialCost.toDouble());
    out.ItemSubtotal = out.ItemConsumables + out.ItemInstLabour + out.ItemProdLabour +
                       out.ItemMaterialCost;
    out.ItemOperating = Fixed::fromDouble(mk6 / 100.0 * out.ItemSubtotal.toDouble());
    const double margin = 1.0 - mk7 / 100.0;
    if (margin == 0.0)
        throw QvError(err::DivisionByZero, QStringLiteral("profit margin of 100 %"));
    out.ItemPrice = Fixed::fromDouble((out.ItemSubtotal + out.ItemOperating).toDouble() / margin);
    out.ItemDiscount = Fixed::fromDouble(out.ItemPrice.toDouble() * (discountPercent / 100.0));
    out.ItemProfit = out.ItemPrice - out.ItemOperating - out.ItemSubtotal;

    // 10. Only the price run shows the row.
    if (ctx.calcMode != RunMode::Price || !allowWrite)
        return std::nullopt;

    // 11-14. Every figure is worked out before the row is shown, so that a failure (no rounding
    // step, a quantity that is no number) leaves the row as it was instead of half priced.
    PricedRow shown;
    shown.row = row;
    // Cost, labour and profit per set as the row shows them: cost and labour each to the satang,
    // the profit what is left of the price before its rounding step, so that the three add up on
    // the line (each rounded on its own they could miss it by a satang) and equal the
    // calculation detail's.
    auto asShown = [](double v) { return moneyAsShown(v); };
    shown.cost = asShown((out.ItemMaterialCost + out.ItemConsumables + out.ItemOperating).toDouble());
    shown.labour = asShown((out.ItemProdLabour + out.ItemInstLabour).toDouble());
    shown.profit = asShown(out.ItemPrice.toDouble()) - shown.cost - shown.labour;
    // The rounding step applies to price, discount and the hidden cost columns.
    if (ctx.roundingError)
        throw QvError(ctx.roundingError, QStringLiteral("curadjust"));
    const int step = ctx.roundingStep;
    shown.price = RoundUpToStep(out.ItemPrice.toDouble(), step);
    shown.discount = RoundUpToStep(out.ItemDiscount.toDouble(), step);
    shown.productionLabour = RoundUpToStep(out.ItemProdLabour.toDouble(), step);
    shown.installLabour = RoundUpToStep(out.ItemInstLabour.toDouble(), step);
    shown.operatingCost = RoundUpToStep(out.ItemOperating.toDouble(), step);
    // The line amount from the figures as shown (rounded, two decimals).
    const double qty = item.quantity.blankOrNumber();
    shown.amount = qty * (asShown(shown.price) - asShown(shown.discount));
    return shown;
}

QString PlainNumber(Fixed v)
{
    // Written digit by digit: the cutting list writes thousands of lengths a run.
    const int64_t raw = v.raw();
    uint64_t whole = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    uint64_t frac = whole % uint64_t(Fixed::Scale);
    whole /= uint64_t(Fixed::Scale);
    char buf[32];
    int pos = int(sizeof buf);
    if (frac) {
        int digits = 4;
        for (; frac % 10 == 0; frac /= 10)
            --digits;
        for (int i = 0; i < digits; ++i, frac /= 10)
            buf[--pos] = char('0' + frac % 10);
        buf[--pos] = '.';
    }
    do {
        buf[--pos] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (raw < 0)
        buf[--pos] = '-';
    return QString::fromLatin1(buf + pos, qsizetype(sizeof buf) - pos);
}

namespace {

// RowArea of an item code and quantity; width and height read only for the rows priced by them.
template <class Width, class Height>
Fixed rowAreaOf(const QString &code, double qty, double areaUnitFactor, Width &&width, Height &&height)
{
    const ItemKind kind = itemKindOf(code);
    if (kind == ItemKind::Gypsum || kind == ItemKind::Composite) {
        try {
            // Each set as the calculation takes it: width and length in centimetres, times the
            // set's own count, the set's area kept to four decimals.
            Fixed area;
            for (const WorkSetCode &set : GypsumItemCode::unpack(code).sets)
                area += detail::workSetArea(set.numbers[0], set.numbers[1], set.numbers[3]);
            return Fixed::fromDouble(qty * area.toDouble());
        } catch (const QvError &) {
            // A code that does not read is priced by nothing: the row's own cells stand.
        }
    }
    if (kind == ItemKind::GlassProcess) {
        try {
            // The pane's area as pricing takes it, from the shape and sizes of the code (the row
            // carries no width and height).
            const GlassProcessItemCode g = GlassProcessItemCode::unpack(code);
            const GlassShapeGeometry shape = glassShapeGeometry(
                g.shape, GlassShapeSizes{g.sizes[0], g.sizes[1], g.sizes[2], g.sizes[3], g.sizes[4], g.sizes[5]});
            if (shape.known)
                return Fixed::fromDouble(qty * Fixed::fromDouble(shape.area).toDouble());
        } catch (const QvError &) {
            // As above: a code that does not read leaves the row's own cells.
        }
    }
    const double f2 = areaUnitFactor * areaUnitFactor;
    return Fixed::fromDouble(qty * (height() * width() / f2));
}

}  // namespace

Fixed RowArea(const ItemInput &item, double areaUnitFactor)
{
    return rowAreaOf(
        item.itemCode, item.quantity.blankOrNumber(), areaUnitFactor, [&] { return item.width.blankOrNumber(); },
        [&] { return item.height.blankOrNumber(); });
}

}  // namespace qv::engine
