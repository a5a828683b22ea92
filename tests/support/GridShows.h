#pragma once
// The item grid and the job's lists as plain grids of texts, for the tests and benchmarks that
// read or build a job's rows as text: the job window shows its records through models
// (job/ItemGrid.h, job/ListGrids.h), and nothing of the program writes these grids any more. The
// functions keep the namespaces of the records they show, so a test reads as the runs it checks.
#include <QString>
#include <functional>
#include <vector>
#include "base/GridModel.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemInput.h"
#include "engine/MaterialLists.h"
#include "job/JobSnapshot.h"

namespace qv::engine {

// A cell's text of input column `col` read by the column's kind, as the item grid reads what is
// typed in it: a text the kind does not read is no number.
InputNumber ReadInputNumber(int col, const QString &text);

// The header row texts (job::ItemCaptions), the hidden columns and a new job's rows (header and
// one empty row, which is the totals row until items are added). Columns: PriceCol.
void InitPriceGrid(GridModel &grid, const QString &lengthUnitLabel);
// The texts an item dialog writes into a row: columns 1-5 and 16-18 (money columns 6-11 "0.00").
struct PriceRowTexts {
    QString userCode, description, width, height, quantity, itemCode, specIndex, specId;
};
// Writes an item row the way the item dialog did. First, in a grid of more than two rows, the
// totals row (the last row, column 0 empty) loses the texts of columns 0-11, whose text turns
// black. targetRow 0 adds a new item in place of the totals row: the grid grows by one row, the
// new last row holds the total quantity in column 5 (the sum of the whole part of each item's
// quantity, a text that is no number counting 0) and the item's row is shaded. Any other
// targetRow (an item row the caller checked) is rewritten in place. Columns 12-15 of the written
// row are kept. Returns the written row's number.
int AddPriceRow(GridModel &grid, const PriceRowTexts &texts, int targetRow = 0);
// A new item row, as above.
int AddPriceRow(GridModel &grid, const QString &userCode, const QString &description, const QString &width,
                const QString &height, const QString &quantity, const QString &itemCode,
                const QString &specIndex = QString(), const QString &specId = QString());

// The record of row `row` of an item grid, read from its cells (a typed price is not in a grid).
ItemInput ItemInputOfRow(const GridModel &grid, int row);
// RowSizeText (engine/RowSize.h) of item row `row` of such a grid.
QString RowSizeText(const GridModel &grid, int row, const QString &unit, int perCentimetre);

// Appends the lines to a list's grid, numbered by their row, each into the grid's last (empty)
// row with one empty row after it, which ends the list as its totals row.
void WriteMaterialLines(const std::vector<MaterialLine> &lines, GridModel &grid, MaterialList list);
// Fills the three grids, which must hold their header row and one empty row: the aluminium list
// (one row per profile, colour and thickness booked), then the parts list (one row per part and
// colour booked, priced and stocked in that colour), then the glass list,
// then the frames, boards and parts of every gypsum and composite item of the run. Returns false
// when a failure ended the fill (its message shown, rows written so far kept).
bool Supply2Show(const SupplySource &src, GridModel &mfgSupply, GridModel &mfgParts, GridModel &mfgGlass,
                 SupplyState &state, const SupplyProgress &progress = {});
// The totals row (last row) of one material grid: data rows shaded light yellow, column 2
// "รวมเงินทั้งหมด", the amount column the sum of the data rows, the weight text into
// state.AluWeightText and, in mfgSupply's last row, "รวมเงินทั้งหมด (น้ำหนักรวม … กก.)"; the row grey
// with white text.
void SumSupply(GridModel &mfgSumTarget, GridModel &mfgSupply, SupplyState &state);
// Shows each line's tick in column 0 of its row (rows 1 to Rows-2), Wingdings style, and the
// totals row's amount of the ticked lines (ShowTickedTotal).
void ShowMaterialTicks(const std::vector<MaterialLine> &lines, GridModel &grid);
// The totals row's amount of a material grid: the sum of its ticked lines' amounts as their rows
// show them, which is what the list's print and purchase order add up. Every edit of the lines
// (a tick, bars, a price) shows the total through it.
void ShowTickedTotal(const std::vector<MaterialLine> &lines, GridModel &grid);
// The commit when the box loses the focus, on the aluminium line of grid row `row`. A text that
// the quantity column's kind does not read (empty too) changes nothing and returns false: the box stays open. Otherwise
// the line's quantity becomes the whole number (shown with digit grouping), its amount quantity x
// price less the line's own discount, as the list shows them; its row shows them, and the totals
// row's amount the sum of the ticked lines' amounts (ShowTickedTotal).
bool CommitSupplyQuantity(std::vector<MaterialLine> &aluminium, GridModel &mfgSupply, int row, const QString &boxText);
// The tick column alone, after the clerk's tick (row r shows piece r - 1).
void ShowCutTicks(const CuttingListRecord &list, GridModel &mfgCut);

// The view of a material run: the three grids cut back to two rows, the lines written, then for
// each grid its layout, SumSupply and the ticks; state takes the weight of the bars.
void ShowMaterialLists(const MaterialListsRecord &lists, GridModel &mfgSupply, GridModel &mfgParts, GridModel &mfgGlass,
                       SupplyState &state);
// RunMaterialLists, then ShowMaterialLists. Returns false when an item or the fill reported a
// failure (the lists are still laid out and totalled).
bool RunMaterialRequirements(Engine &engine, GridModel &mfgSupply, GridModel &mfgParts, GridModel &mfgGlass,
                             SupplyState &state, const SupplyProgress &progress = {});

// The view of a cutting list: the grid cut back to the header and one blank row, then one row a
// piece in the record's order with its tick, shaded.
void ShowCuttingList(const CuttingListRecord &list, GridModel &mfgCut);
// RunCuttingRecords, then ShowCuttingList. Returns false when an item reported a failure.
bool RunCuttingList(Engine &engine, GridModel &mfgCut, const CutProgress &progress = {});

}  // namespace qv::engine

namespace qv::job {

// The snapshot of rows 1 .. Rows-2 of an item grid of texts. Cells are read as numbers whatever
// their grouping; a size, quantity or money cell that is no number throws QvError(13). rowPriced
// tells which rows carry current prices; without it every row counts as priced.
QString EncodeSnapshot(const GridModel &mfgPrice, int lengthMultiplierX, const std::function<bool(int row)> &rowPriced = {});
// The same, rowState giving a row's state; a row's inputs and figures it leaves out are its cells'.
QString EncodeSnapshot(const GridModel &mfgPrice, int lengthMultiplierX,
                       const std::function<SnapshotRowState(int row)> &rowState);
// Writes the records into an item grid already laid out (rows 1 .. n) as StoredItemRows reads
// them, then the totals row with "รวมเงินทั้งหมด", the total quantity and jobAmount, grey with
// white text as after a price run, and shades the rows. Columns 13 to 15 of a priced record get
// its kept figures, of another row nothing.
void WriteSnapshotRows(GridModel &mfgPrice, const std::vector<SnapshotRecord> &records, int lengthMultiplierX,
                       double jobAmount);

}  // namespace qv::job
