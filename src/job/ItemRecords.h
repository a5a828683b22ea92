#pragma once
// The job's inputs as the runs read them: one record per row of the item grid mfgPrice
// (engine/ItemInput.h: the numbers read once by their column's kind), the price per set the clerk
// typed among them. The workspace changes them only through its operations, the reopen
// (takeStored), rows added or removed and a new job; the cells of the item grid's input columns
// show them.
#include <QString>
#include <optional>
#include <vector>
#include "engine/Engine.h"
#include "engine/ItemInput.h"

namespace qv {
class GridModel;
}

namespace qv::job {

namespace PriceCol = engine::PriceCol;

// The columns of an item row that hold the job's inputs: the user's code, description, sizes,
// quantity, price per set (a typed one), material selection and item code. Only the workspace
// writes them.
inline constexpr int ItemInputColumns[] = {PriceCol::Code,  PriceCol::Desc,    PriceCol::Width,
                                           PriceCol::Height, PriceCol::Qty,     PriceCol::Price,
                                           PriceCol::NewSpec, PriceCol::NewCode, PriceCol::ItemCode};
constexpr bool IsItemInputColumn(int col)
{
    for (int c : ItemInputColumns)
        if (c == col)
            return true;
    return false;
}

// The inputs an item dialog gives a row: what engine::AddPriceRow writes, and for an extra charge
// its cost and price per set (its value; 0.00 on a charge on a share).
struct ItemRowInput {
    QString userCode, description, width, height, quantity, itemCode, specIndex, specId;
    std::optional<QString> chargeMoney;  // an extra charge's value as shown
    bool chargeFixed = false;            // a fixed-amount charge: its price is its value
};

class ItemRecords {
public:
    // items: the item grid, whose rows these follow.
    explicit ItemRecords(const GridModel &items) : items_(items) {}

    const std::vector<engine::ItemInput> &all() const { return inputs_; }
    // The record of one row (an empty one outside the grid).
    const engine::ItemInput &at(int row) const;
    // The record of a row of the grid to change (the records follow the grid's rows).
    engine::ItemInput &edit(int row);

    // Rows added (empty records; a row added in place of the totals row takes what was written
    // into it), removed, or every row empty.
    void insertRows(int first, int count);
    void eraseRows(int first, int last);
    void reset();
    // The reopen's: the records of the stored rows just written into the grid, read once.
    void takeStored(int itemCount);

    // An input column of a record given as text (the column's kind reads a number column).
    static void assign(engine::ItemInput &in, int col, const QString &text);

    // The price per set the clerk typed over a design item's computed one (or a fixed charge's
    // value): none when the row's price is the run's.
    std::optional<double> typedPrice(int row) const;
    void clearTypedPrices();

private:
    // Rows that hold an item carry their row as their number, as the grid shows it.
    void renumber();
    const GridModel &items_;
    std::vector<engine::ItemInput> inputs_;
};

}  // namespace qv::job
