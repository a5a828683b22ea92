#pragma once
// What a price typed over a computed one means, one rule for every step that could recompute it:
// - On a design item (or special item) the typed price per set is the row's price: the row carries
//   it as its typed price (engine::ItemInput::typedPrice) and carries no discount, so that its line
//   adds up: discount 0.00 and amount = quantity x price, which is what the grid's editor works out
//   (a discount kept beside that amount would print a line that does not add up). Its profit is
//   the typed price less cost and labour. The save stores the mark with the row, a reopen gives it
//   back, and every price run (a full one after a reopen, recalculate-all, a single row, a run
//   after a size, quantity, spec, cost-adjustment or customer change) works out cost and labour
//   anew but keeps the typed price, its discount of 0 and qty x price. A customer's discount does
//   not reach such a row. The typed price goes only when the clerk types another, or when an item
//   dialog gives the row another item (item code) or a charge another value; a dialog that changes
//   only its count or size keeps it, as the grid does. It shows blue.
// - On a fixed-amount charge the price is the charge's value: one typed over the value the
//   extra-charge dialog wrote into its code is the row's typed price, which the price run takes
//   (price x quantity) and the save writes into the stored code, so that a reopen, here or on a
//   workstation of the previous version (which takes a charge's price from its code), keeps it.
// - On a charge on a share of the material or of the job's value the price is the run's alone: a
//   typed one leaves the row waiting ("ราคาต่อชุดเปลี่ยน"), red, so the clerk sees before any
//   print that the run replaces it.
// These work out the figures such a price settles (the row's ItemFigures); whether the row waits is the
// workspace's (JobVersions).
#include <optional>
#include "base/GridModel.h"
#include "engine/ItemInput.h"
#include "job/ItemRecords.h"

namespace qv::job {

class TypedPrices {
public:
    // A price typed over an item row whose record is `record` and figures `figures`: kept in the
    // record where it is the row's (a design item, a fixed charge) and settling its figures (an
    // amount the row shows follows it). Returns true when the row's figures were worked out in
    // place from it, false for a charge on a share (the run's price alone).
    static bool write(ItemFigures &figures, engine::ItemInput &record, double price);
    // A row an item dialog rewrote waits for the runs, but what its inputs alone settle shows at
    // once: the price the clerk typed (no discount) or a fixed charge's value, and quantity x that
    // price. Cost, labour and profit are the run's.
    static void showSettled(ItemFigures &figures, std::optional<double> typed, const ItemRowInput &in);

    // The customer discount in percent the priced rows carry (the last price run's, or the
    // reopened job's); none before either.
    std::optional<double> pricedDiscount() const { return pricedDiscount_; }
    void setPricedDiscount(double percent) { pricedDiscount_ = percent; }
    void reset() { pricedDiscount_.reset(); }

private:
    std::optional<double> pricedDiscount_;
};

}  // namespace qv::job
