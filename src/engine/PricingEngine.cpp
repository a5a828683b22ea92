// The engine's side of pricing and the fixed calculators: the steps InstallPricing fills into a
// run's Engine, working on its working state, catalogue and item grid.
#include <span>
#include "base/Errors.h"
#include "engine/CatalogueCache.h"
#include "engine/Composite.h"
#include "engine/Engine.h"
#include "engine/GlassProcess.h"
#include "engine/Gypsum.h"
#include "engine/GypsumCommon.h"
#include "engine/Pricing.h"

namespace qv::engine {

using namespace detail;

// Copies the five defaults as they are read, without converting them, so an empty or non-numeric
// one fails only when value() is asked for it.
MakerDefaults MakerDefaults::fromRow(const CatRow *row)
{
    if (!row)
        throw QvError(err::NoCurrentRow, QStringLiteral("no maker row"));
    MakerDefaults m;
    m.mk3 = row->value(QStringLiteral("mk_3"));
    m.mk4 = row->value(QStringLiteral("mk_4"));
    m.mk5 = row->value(QStringLiteral("mk_5"));
    m.mk6 = row->value(QStringLiteral("mk_6"));
    m.mk7 = row->value(QStringLiteral("mk_7"));
    return m;
}

// Looks up the board price of one work set, counted from 1; a board the catalogue lacks throws
// instead of pricing at zero.
Fixed CatalogueBoardPrice(const CatalogueCache &catalogue, const WorkState &s, int set)
{
    // Each set spans ten fields, so set 1 reads field 1 and set 2 field 11; the first four
    // characters found there are the board's id.
    const QString boardId = setField(s, 10 * set - 9).left(4);
    const CatRow *row = catalogue.partByField(boardId);
    if (!row)
        throw QvError(err::NoCurrentRow, QStringLiteral("no board part %1").arg(boardId));
    return Fixed::fromDouble(row->number(QStringLiteral("fp")));
}

void Calculate_Gypsum(Engine &e, const PricingContext &ctx)
{
    // Settled before the calculator runs: with three sets, the pricing calls for sets 1 and 2
    // compute values only, and the call for set 3 may also give the row its figures.
    const bool last = e.s.WorkSetNo >= WorkSetCount(e.s);
    Calculate_Gypsum(
        e.s, e.CalcMode, [&](int set) { return CatalogueBoardPrice(e.catalogue, e.s, set); },
        [&] { PriceCurrentItem(e, ctx, last); });
}

void Calculate_Composite(Engine &e, const PricingContext &ctx)
{
    const bool last = e.s.WorkSetNo >= WorkSetCount(e.s);
    Calculate_Composite(
        e.s, e.CalcMode, [&](int set) { return CatalogueBoardPrice(e.catalogue, e.s, set); },
        [&] { PriceCurrentItem(e, ctx, last); });
}

void Calculate_GlassProcess(Engine &e, const PricingContext &ctx)
{
    Calculate_GlassProcess(e.s, e.CalcMode, [&] { PriceCurrentItem(e, ctx); });
}

void PriceCurrentItem(Engine &e, const PricingContext &ctx, bool allowWrite)
{
    PriceCurrentItem(e, e.s, e.s.CurrentRow, ctx, allowWrite);
}

void PriceCurrentItem(Engine &e, WorkState &w, int row, const PricingContext &ctx, bool allowWrite)
{
    const WorkState &s = w;
    PriceInput in;
    in.designId = s.ItemDesignId;
    // Element 0 is not part of the item's data, so the spans start at 1; a vector of size 0 or 1
    // gives an empty span. They view the state's own vectors, which must not be resized while
    // PriceItem runs.
    auto fromOne = [](const std::vector<Fixed> &v) {
        return v.size() > 1 ? std::span<const Fixed>(v).subspan(1) : std::span<const Fixed>();
    };
    in.lineAmounts = fromOne(s.LineAmount);
    in.setAreas = fromOne(s.SetArea);
    in.workSetNo = s.WorkSetNo;
    in.gpjArea = s.GpjArea;
    // The count doubles as the index of the pane's price; at zero or past the end, the price stays
    // unset.
    if (s.GlassCount >= 1 && size_t(s.GlassCount) < s.GlassPiecePrice.size())
        in.glassPiecePrice = s.GlassPiecePrice[size_t(s.GlassCount)];
    // The hooks hold a context captured at installation, so a copy takes the engine's present mode
    // and area factor.
    PricingContext c = ctx;
    c.calcMode = e.CalcMode;
    c.areaUnitFactor = e.cfg.AreaUnitFactor;
    ItemPricing out;
    // Seeded from the state because the area is copied back below; one that PriceItem leaves alone
    // would otherwise be lost.
    out.ItemArea = s.ItemArea;
    // The item's inputs are those of the engine's current row, the row shown (a kept item is
    // priced for the row the run is at).
    const auto shown = PriceItem(e.item(), row, in, MakerDefaults::fromRow(e.MakerRs), c, out, allowWrite);
    // Reached only when PriceItem did not throw, so a failed item leaves these state fields as
    // they were. Intermediate calls store their values too.
    w.ItemArea = out.ItemArea;
    w.MaterialCost = out.ItemMaterialCost;
    w.ProductionLabour = out.ItemProdLabour;
    w.InstallLabour = out.ItemInstLabour;
    w.Consumables = out.ItemConsumables;
    w.Subtotal = out.ItemSubtotal;
    w.OperatingCost = out.ItemOperating;
    w.PricePerSet = out.ItemPrice;
    w.Profit = out.ItemProfit;
    w.Discount = out.ItemDiscount;
    if (shown)
        e.showPriced(*shown);
}

void InstallPricing(Engine &e, const PricingContext &ctx)
{
    // Each hook captures its own copy of ctx, so it stays valid after the caller's context is
    // gone.
    e.Price2Show = [ctx](Engine &en, WorkState &state, int row) { PriceCurrentItem(en, state, row, ctx); };
    // All that PriceCurrentItem reads of ctx (the mode and the unit of area are the engine's).
    e.pricingInputs = {ctx.discountPercent, double(ctx.discountError), double(ctx.roundingStep),
                       double(ctx.roundingError)};
    e.Calculate_Gypsum = [ctx](Engine &en) { Calculate_Gypsum(en, ctx); };
    e.Calculate_Composite = [ctx](Engine &en) { Calculate_Composite(en, ctx); };
    e.Calculate_GlassProcess = [ctx](Engine &en) { Calculate_GlassProcess(en, ctx); };
}

}  // namespace qv::engine
