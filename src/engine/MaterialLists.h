#pragma once
// The job's material requirements: the three grids of the job window's material tabs (aluminium
// bars mfgSupply, hardware parts mfgParts, glass mfgGlass) filled from the job-wide totals that a
// material run (CalcMode "A") books, their totals rows, and the quantity editor txtQuatity of the
// aluminium grid. The design's names stay: xResetVarNewFile, Supply2Show, SumSupply, HSupply,
// HParts, HGlass.
//
// Everything works on GridModels and on the catalogue the run read once (CatalogueCache); nothing
// here touches a widget or writes to a database. Failures of a fill are shown through the prompt
// service with the message of their number (GetErrorText) and end the fill; rows written stay.
#include <QString>
#include <functional>
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ListRecords.h"
#include "engine/WorkState.h"

namespace qv::engine {

// Columns of mfgSupply (11).
namespace SupplyCol {
enum : int { Tick = 0, No, Item, Unit, Stock, Qty, Price, Discount, Amount, Field, PriceColumn, Count };
}
// Columns of mfgParts (9).
namespace PartsCol {
enum : int { Tick = 0, No, Item, Stock, Qty, Price, Amount, Spare1, Spare2, Count };
}
// Columns of mfgGlass (10).
namespace GlassCol {
enum : int { Tick = 0, No, Item, Unit, Stock, Qty, Price, Amount, Spare1, Spare2, Count };
}

// The layouts of the three grids: header texts, widths in twips (0 hides), data alignments.
// Rows are left as they are.
void HSupply(GridModel &mfgSupply);
void HParts(GridModel &mfgParts);
void HGlass(GridModel &mfgGlass);

// Amount column of a material grid: its column count less 3 (8, 6, 7).
int SupplyAmountColumn(const GridLook &grid);

// What the fill and the totals rows keep between them (the job window's members).
struct SupplyState {
    Fixed AluWeightTotal;   // kilograms of the listed bars
    QString AluWeightText;  // "(น้ำหนักรวม 30.72 กก.)"
};

// Empties the job-wide totals and sizes them to the catalogue (largest al_no and pt_no). A
// catalogue that cannot be read leaves the lists empty (no error is shown).
void xResetVarNewFile(CatalogueCache &catalogue, JobMaterialLists &materials);

// Progress of a fill: value, maximum and the label text ("กำลังรวบรวม : 50 %").
using SupplyProgress = std::function<void(int value, int maximum, const QString &label)>;

// What a fill reads: the totals of the run (each profile and part booked with the colour its item
// priced it in), the login's units and the catalogue. Nothing of the item calculated last.
struct SupplySource {
    const JobMaterialLists &materials;
    const RunSettings &cfg;
    CatalogueCache &catalogue;
};

// The lines of the three lists from the run's totals (see Supply2Show for their order). Returns
// false when a failure ended the listing: its message shown, out.ok false, the lines made so far kept.
bool MaterialLinesOf(const SupplySource &src, MaterialListsRecord &out, const SupplyProgress &progress = {});

// Which list a grid shows.
enum class MaterialList { Aluminium, Parts, Glass };
// The text of a line in column `col` (2 and on) of its list's grid, as the list shows it: its
// texts, its money with two decimals; empty for a column the list leaves empty.
QString MaterialLineText(const MaterialLine &line, MaterialList list, int col);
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
// That amount as the totals row shows it.
QString TickedTotalText(const std::vector<MaterialLine> &lines);

// The material run: reset, the material run over every item (pricing hooks installed, nothing
// written to the item grid), then the lines of the three lists. ok false when an item or the
// listing reported a failure.
MaterialListsRecord RunMaterialLists(Engine &engine, const SupplyProgress &progress = {});

// ---- the quantity editor txtQuatity --------------------------------------------------------

// Key filter of txtQuatity and txtUpCost: digits pass, control codes 26 and below pass, every
// other character is dropped (0).
int FilterQuantityKey(int keyAscii);

// Enter, Tab or an arrow key in the box: true when its text reads as a number (the job window
// then hands the key to xPriceGridNavigate); false means message 100, the key swallowed and the
// box kept open.
bool QuantityKeyAccepted(const QString &boxText);

// The commit when the box loses the focus, on the aluminium line of grid row `row`. A text that
// is not a number (empty too) changes nothing and returns false: the box stays open. Otherwise
// the line's quantity becomes the whole number (shown with digit grouping), its amount quantity x
// price less the line's own discount, as the list shows them; its row shows them, and the totals
// row's amount the sum of the ticked lines' amounts (ShowTickedTotal).
bool CommitSupplyQuantity(std::vector<MaterialLine> &aluminium, GridModel &mfgSupply, int row, const QString &boxText);
// The same on the line alone (index 0 = the grid's row 1); whoever shows the list shows it again.
bool SetSupplyQuantity(std::vector<MaterialLine> &aluminium, int index, const QString &boxText);

}  // namespace qv::engine
