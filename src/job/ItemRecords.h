#pragma once
// The job's rows: one record per row of the item grid mfgPrice (the header record at 0, the items
// 1 .. rows()-2, the totals row last), each with its inputs as the runs read them
// (engine/ItemInput.h: the numbers read once by their column's kind, the price per set the clerk
// typed among them) and its figures. The records own the rows: the workspace adds, removes and
// changes them only through its operations, the reopen (takeStored) and a new job; the item grid
// (ItemGrid) shows them.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "engine/Engine.h"
#include "engine/ItemInput.h"
#include "engine/PricedRow.h"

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

// The figures of an item row, one per money column of mfgPrice: what the price run worked out
// (cost, labour, profit, price, discount, amount and the hidden production labour, installation
// labour and operating cost), what a typed price or a charge's value settles, or what the reopen
// read from the stored row. None is a cell that shows nothing (a row no run and no value reached).
// The money cells show these, and every reader of a row's money (the totals, a charge's base, the
// save, the prints) reads them, never the cells.
struct ItemFigures {
    std::optional<double> cost, labour, profit, price, discount, amount;
    std::optional<double> productionLabour, installLabour, operatingCost;
    // The price per set, discount and profit the last price run gave a row the clerk typed a price
    // over (none otherwise; the job's snapshot keeps them for a reopen): the run's own price typed back
    // gives the row these again (JobWorkspace::typePrice). No cell shows them.
    std::optional<double> runPrice, runDiscount, runProfit;

    // The field money column `col` shows (nullptr for a column that holds no figure).
    std::optional<double> *field(int col);
    const std::optional<double> *field(int col) const;
    // What a price run gives the row.
    static ItemFigures of(const engine::PricedRow &priced);
    // The shown money columns (cost to amount) at 0.00: a row an item dialog wrote, before any run.
    static ItemFigures zero();
    friend bool operator==(const ItemFigures &, const ItemFigures &) = default;
};

// An item row as the job keeps it: its inputs and its figures (what the reopen builds from the
// stored rows, and what the job's papers read).
struct ItemRow {
    engine::ItemInput input;
    ItemFigures figures;
};

// The money columns of an item row, in the grid's order.
inline constexpr int ItemFigureColumns[] = {PriceCol::Cost,     PriceCol::Labour, PriceCol::Profit,
                                            PriceCol::Price,    PriceCol::Discount, PriceCol::Amount,
                                            PriceCol::ProductionLabour, PriceCol::InstallLabour,
                                            PriceCol::OperatingCost};

// The inputs an item dialog gives a row: its texts, its numbers as the dialog's boxes read them
// (nothing reads them again), and for an extra charge its cost and price per set (its value; 0.00
// on a charge on a share).
struct ItemRowInput {
    QString userCode, description;
    engine::InputNumber width, height, quantity;
    QString itemCode, specIndex, specId;
    std::optional<double> chargeMoney;  // an extra charge's value
    bool chargeFixed = false;           // a fixed-amount charge: its price is its value
};

// The item grid's column captions (PriceCol order), the login's unit of length in those of the
// width and the height; the discount's caption is "ส่วนลด 0 %" until a customer's discount shows.
QStringList ItemCaptions(const QString &lengthUnitLabel);

class ItemRecords {
public:
    ItemRecords() { reset(); }

    // The rows of the item grid: the header row, the items and the totals row.
    int rows() const { return int(inputs_.size()); }
    const std::vector<engine::ItemInput> &all() const { return inputs_; }
    // The figures of one row (none outside the grid), and to change (the figures follow the rows).
    const ItemFigures &figures(int row) const;
    ItemFigures &editFigures(int row);
    // The record of one row (an empty one outside the grid).
    const engine::ItemInput &at(int row) const;
    // The record of a row of the grid to change (the records follow the grid's rows).
    engine::ItemInput &edit(int row);
    // A number that moves on each time a row's record or figures are handed out to change, or the
    // row is made: what was worked out of a row stands while its number does (the totals row adds
    // up only the rows whose number moved).
    quint64 serial(int row) const { return row >= 0 && size_t(row) < serials_.size() ? serials_[size_t(row)] : 0; }

    // Rows added (empty records), removed, or the header and one empty row.
    void insertRows(int first, int count);
    void eraseRows(int first, int last);
    void reset();
    // The reopen's: the records and figures of the stored rows (rows 1 .. n), built from the
    // stored records themselves; the grid shows them.
    void takeStored(const std::vector<ItemRow> &rows);

    // A text column of a record (code, description, item code, material selection); a number
    // column is given as a number (engine::InputNumber), never as text.
    static void assign(engine::ItemInput &in, int col, const QString &text);

    // The price per set the clerk typed over a design item's computed one (or a fixed charge's
    // value): none when the row's price is the run's.
    std::optional<double> typedPrice(int row) const;
    void clearTypedPrices();

private:
    // Rows that hold an item carry their row as their number, as the grid shows it.
    void renumber();
    std::vector<engine::ItemInput> inputs_;
    std::vector<ItemFigures> figures_;
    std::vector<quint64> serials_;
    quint64 lastSerial_ = 0;
    void serialsAnew();
};

}  // namespace qv::job
