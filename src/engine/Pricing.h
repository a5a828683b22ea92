#pragma once
// Item pricing: material cost, labour per square metre, consumables and operating percentages,
// the profit margin on the selling price, the customer's discount and the company's rounding step,
// computed in the fixed-point money type of base/Numeric.h.
#include <QString>
#include <QVariant>
#include <optional>
#include <span>
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "engine/Engine.h"

namespace qv::engine {

// The design's pricing defaults (its maker row): mk_3 production labour and mk_4 installation
// labour per square metre, mk_5 consumables %, mk_6 operating cost %, mk_7 profit % (margin).
struct MakerDefaults {
    QVariant mk3, mk4, mk5, mk6, mk7;
    // From the design's maker row; no row (nullptr) gives QvError(3021).
    static MakerDefaults fromRow(const CatRow *row);
    // mk_n as a number: an empty value gives QvError(94), a text that is no number QvError(13).
    double value(int n) const;
};

// What pricing needs of the job and the company, read once per run. A value that could not be
// read keeps the error number that reading it row by row would raise, so that each item fails at
// the same step as before.
struct PricingContext {
    RunMode calcMode = RunMode::Price;
    double areaUnitFactor = 100.0;
    double discountPercent = 0;  // of the job's customer; 0 without a customer
    int discountError = 0;
    int roundingStep = 0;        // cd_type of curadjust: 0, 10 or 100
    int roundingError = 0;

    // customerCode empty: no customer, no query. Reads curadjust's first row (at most two round
    // trips per run), or takes it from `rounding`, the answer to roundingRead() that a caller
    // sent with reads of its own (CatalogueLoadHints::alongside).
    static PricingContext load(const QString &dbName, const QString &customerCode,
                               RunMode calcMode, double areaUnitFactor, Recordset *rounding = nullptr);
    // The read of the rounding step (no values: it may go with other reads in one round trip).
    static QString roundingRead();
};

// The item values pricing computes, per set (the engine's reset clears them before each item).
struct ItemPricing {
    Fixed ItemMaterialCost, ItemArea, ItemProdLabour, ItemInstLabour, ItemConsumables,
        ItemSubtotal, ItemOperating, ItemPrice, ItemDiscount, ItemProfit;
    void reset() { *this = ItemPricing(); }
};

// The engine's totals of the item being priced.
struct PriceInput {
    QString designId;                 // first eight characters of the ItemCode
    std::span<const Fixed> lineAmounts;  // every line amount of the item (formula lines, or the
                                         // fixed calculators' materials, or process lines)
    std::span<const Fixed> setAreas;  // ceiling and cladding: SetArea of work sets 1..n (each
                                      // set's area times its count)
    int workSetNo = 0;                // ceiling and cladding: sets priced so far
    Fixed gpjArea;                    // glass processing: the pane's area
    std::optional<Fixed> glassPiecePrice;  // glass processing: price of the pane, when any
};

// Prices the item of row `row` (its sizes and quantity are the record's, item) and returns the
// row's figures: none unless the context's mode is the price run and allowWrite is true.
// Throws QvError (13 for a size or quantity that is no number, 94 for an empty default,
// 11 for a profit margin of 100 %, 3021 for a missing curadjust row).
// allowWrite false computes the values only (a calculator's intermediate call): the row's figures
// are given once, by the call that leaves the item's final price, and not at all when the item fails.
std::optional<PricedRow> PriceItem(const ItemInput &item, int row, const PriceInput &input,
                                   const MakerDefaults &maker, const PricingContext &ctx,
                                   ItemPricing &out, bool allowWrite = true);

// The rounding step rule: v != 0 becomes step * Int(v / step + 1); step 0 leaves v.
double RoundUpToStep(double v, int step);

// The area an item row adds to the job's area, in square metres: its quantity times the area the
// item is priced at. A gypsum or composite item is priced at the sum of its work sets, each times
// its own count (widths and lengths in centimetres whatever the login's unit), not at the last set
// its row shows; a glass-processing item at its pane's area from the shape and sizes of its code;
// every other item at its width x height in the login's unit (a blank is 0).
Fixed RowArea(const ItemInput &item, double areaUnitFactor);

// Fills the engine's pricing step (Price2Show) and the fixed calculators (gypsum, composite,
// glass processing) for a run; the context is kept by value. Mode and area factor come from the
// engine at each call.
void InstallPricing(Engine &engine, const PricingContext &ctx);
// The engine's pricing step for its current item (what the installed hook runs). allowWrite as
// for Price2Show above.
void PriceCurrentItem(Engine &engine, const PricingContext &ctx, bool allowWrite = true);
// The same for an item's work held in `state` (the engine's own or a kept item's), shown on `row`.
void PriceCurrentItem(Engine &engine, WorkState &state, int row, const PricingContext &ctx, bool allowWrite = true);

// A value as a plain number: up to four decimals, no grouping, no trailing zeros (12.5, 3, 0.0625).
QString PlainNumber(Fixed v);

}  // namespace qv::engine
