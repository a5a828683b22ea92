/*
 * Turns one processed-glass item into the figures its calculator multiplies.
 * PrepareGlassProcessItem sizes the work-state arrays, derives the pane's measures, prices the
 * pane by the area of its standard sheet, then gives the process lines their unit price, basis and
 * quantity. It has to run before Calculate_GlassProcess, which reads those arrays and writes the
 * line amounts. A missing glass or process row ends the preparation with a QvError and leaves the
 * work state partly filled.
 */
#include <cmath>
#include "base/Errors.h"
#include "catalogue/CatalogueNames.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/GlassProcess.h"
#include "engine/Pricing.h"

namespace qv::engine {

namespace {

// A size outside the range gives 0, which makes the sheet area and the pane price 0 as well.
// RoundUpGlassInches in GlassSheet.cpp climbs the same steps, so the two agree only if both are
// changed together.
Fixed roundUpGlassInches(Fixed x)
{
    const double v = x.toDouble();
    if (v <= 0 || v > 312)
        return Fixed();
    static const int small[] = {12, 24, 30, 36, 42, 48, 60};
    for (int size : small)
        if (v <= size)
            return Fixed::fromInt(size);
    // Above 60 the sheet grows by 12: 61 / 12 is 5.08, rounded up to 6, giving 72. The tiny
    // subtraction keeps floating-point error from pushing an exact multiple to the next step.
    return Fixed::fromInt(int64_t(std::ceil(v / 12.0 - 1e-12)) * 12);
}

void glassSizeInches(QString &sizeText, QString &sheetText, Fixed &areaSqFt, Fixed widthInch,
                        Fixed widthTenths, Fixed heightInch, Fixed heightTenths)
{
    // Tenths become eighths as the trade writes them (36.25 in is 36 2/8, written 36.2).
    auto eighths = [](Fixed inch, Fixed tenths) {
        const int64_t t = tenths.raw() / 1000;  // tenths as 0..9
        // Digits 0 to 4 stay, 5 to 8 drop by one and 9 becomes 7, so 36.5 is written 36.4 (4/8)
        // and 36.9 is written 36.7.
        int64_t e = t;
        if (t >= 5 && t <= 8)
            e = t - 1;
        else if (t >= 9)
            e = 7;
        const int64_t whole = inch.raw() / Fixed::Scale;  // cut toward zero
        return Fixed::fromRaw(whole * Fixed::Scale + e * 1000);
    };
    const Fixed w = eighths(widthInch, widthTenths);
    const Fixed h = eighths(heightInch, heightTenths);
    const Fixed sw = roundUpGlassInches(w), sh = roundUpGlassInches(h);
    // Measured on the rounded sheet, not the pane: 36.2 by 48 takes a 42 by 48 sheet, 3.5 x 4 = 14
    // square feet.
    areaSqFt = Fixed::fromDouble(sh.toDouble() / 12.0 * (sw.toDouble() / 12.0));
    // The smaller side is written first, so a pane and the same pane turned by 90 degrees get
    // equal texts.
    if (w > h) {
        sizeText = PlainNumber(h) + QLatin1Char('*') + PlainNumber(w) + QStringLiteral(" นิ้ว");
        sheetText = PlainNumber(sh) + QLatin1Char('*') + PlainNumber(sw);
    } else {
        sizeText = PlainNumber(w) + QLatin1Char('*') + PlainNumber(h) + QStringLiteral(" นิ้ว");
        sheetText = PlainNumber(sw) + QLatin1Char('*') + PlainNumber(sh);
    }
}

}  // namespace

void PrepareGlassProcessItem(Engine &e)
{
    WorkState &w = e.s;
    // 1. The per-line arrays, one element per process line; the pane is glass row 1.
    const int m = std::max(int(w.WorkSetFields.size()) - 1, 0);
    // Element 0 of WorkSetFields is not counted as a process line; an empty list gives 0 lines
    // rather than -1.
    w.ProcessLineCount = m;
    sizeFromOne(w.LineAmount, m);
    sizeFromOne(w.LineUnitPrice, m);
    // At least one element even without process lines, because element 1 takes the pane's net
    // price in step 4.
    sizeFromOne(w.GpjGlassPrice, std::max(m, 1));
    sizeFromOne(w.ProcessQty, m);
    sizeFromOne(w.ProcessBasis, m);
    for (auto *v : {&w.GlassDesc, &w.GlassSheetText, &w.GlassSizeText, &w.GlassPieceDesc})
        sizeFromOne(*v, 1);
    sizeFromOne(w.GlassQty, 1);
    sizeFromOne(w.GlassAreaSqFt, 1);
    sizeFromOne(w.GlassPiecePrice, 1);
    sizeFromOne(w.GlassPieceWeight, 1);
    // 2. The maker row.
    e.MakerRs = e.catalogue.maker(w.ItemDesignId);
    w.GlassCount = 0;
    // 3. The pane from its shape.
    const GpjSizes sizes = gpjSizes(w);
    if (const auto g = GpjShapeGeometry(w.GpjShape, sizes)) {
        w.GpjWidth = g->width;
        w.GpjHeight = g->height;
        w.GpjArea = g->area;
    }
    // 4. The pane's glass row: its net price per square foot and the standard sheet.
    const QString thickCode = w.GpjGlassSpec.right(2);
    const CatRow *glass = e.catalogue.glassPrice(w.GpjGlassTypeId, w.GpjGlassSpec.left(2), thickCode);
    if (!glass)
        throw QvError(err::NoCurrentRow, QStringLiteral("no glass %1%2").arg(w.GpjGlassTypeId, w.GpjGlassSpec));
    // Stays 0 when the price is null or no number. Otherwise the discount is a percentage: 50 less
    // 10 gives 45.
    Fixed net;
    const QVariant &gp = glass->value(QStringLiteral("gp_price"));
    bool numeric = false;
    const double p = gp.isNull() ? 0 : gp.toDouble(&numeric);
    if (numeric)
        net = Fixed::fromDouble(p - p * glass->number(QStringLiteral("gp_discount")) / 100.0);
    w.GpjGlassPrice[1] = net;
    // Step 5 uses this count as the index of the pane's area, so it must be 1 before the loop
    // starts.
    w.GlassCount = 1;
    auto inches = [](Fixed cm, Fixed &inch, Fixed &tenths) {
        inch = Fixed::fromDouble(roundHalfEven(cm.toDouble() / 2.54, 2));
        // The last character but one of the two-decimal text is the first decimal: 92.08 cm is
        // 36.25 in, giving the digit 2, stored as 0.2.
        const QString text = formatMoney(inch.toDouble());
        tenths = Fixed::fromRaw(int64_t(text.at(text.size() - 2).digitValue()) * 1000);
    };
    inches(w.GpjWidth, w.GlassWidthInch, w.GlassWidthFrac);
    inches(w.GpjHeight, w.GlassHeightInch, w.GlassHeightFrac);
    glassSizeInches(w.GlassSizeText[1], w.GlassSheetText[1], w.GlassAreaSqFt[1], w.GlassWidthInch,
                    w.GlassWidthFrac, w.GlassHeightInch, w.GlassHeightFrac);
    w.GlassQty[1] = toCount(roundHalfEven(e.itemCellOrZero(PriceCol::Qty), 0));
    w.GlassDesc[1] = glass->textOr(QStringLiteral("gp_desc"));
    w.GlassPiecePrice[1] = w.GlassAreaSqFt[1] * net;
    // 5. Each process line: unit price at the glass thickness, basis and quantity.
    const CatRow *thick = e.catalogue.glassThick(thickCode);
    // The thickness row is tested inside the loop, so an item without process lines does not need
    // one.
    for (int i = 1; i <= m; ++i) {
        const size_t n = size_t(i);
        const QString &entry = w.WorkSetFields.at(i);
        const QString code = entry.left(2);
        const QString tag = entry.right(2);
        const QString column = catalogue::names::processPriceColumn(code);
        if (!thick)
            throw QvError(err::NoCurrentRow, QStringLiteral("no glass thickness %1").arg(thickCode));
        if (!thick->has(column))
            throw QvError(err::StatementFailed, QStringLiteral("no column %1 in glsthick").arg(column));
        w.LineUnitPrice[n] = Fixed::fromDouble(thick->numberOr(column, 0));
        const CatRow *process = e.catalogue.processByCode(code);
        if (!process)
            throw QvError(err::NoCurrentRow, QStringLiteral("no glass process %1").arg(code));
        w.ProcessBasis[n] = toCount(roundHalfEven(process->number(QStringLiteral("gc_bypr")), 0));
        switch (w.ProcessBasis[n]) {
        case 1:
            // The length stays in centimetres here; the calculator divides by 100. Without a
            // length for the tag, the quantity is not written.
            if (const auto len = GpjEdgeLength(w.GpjShape, tag, sizes))
                w.ProcessQty[n] = *len;
            break;
        case 2:
            w.ProcessQty[n] = w.GlassAreaSqFt[size_t(w.GlassCount)];
            break;
        case 0: {
            // For this basis the tag is the count itself, \"04\" being 4 points; a blank tag is
            // refused rather than taken as 0.
            const auto points = parseNumber(tag);
            if (!points || tag.trimmed().isEmpty())
                throw QvError(err::TypeMismatch, QStringLiteral("point count %1").arg(tag));
            w.ProcessQty[n] = Fixed::fromInt(int64_t(std::trunc(*points)));
            break;
        }
        default:
            break;
        }
    }
}

void Calculate_GlassProcess(Engine &e, const PricingContext &ctx)
{
    // Pricing is passed as a callback so that it runs after the line amounts are written, and not
    // at all for the material requirement.
    Calculate_GlassProcess(e.s, e.CalcMode, [&] { PriceCurrentItem(e, ctx); });
}

}  // namespace qv::engine
