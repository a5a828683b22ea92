#pragma once
// The job's material requirements: the lines of the job window's three material lists (aluminium
// bars, hardware parts, glass) made from the job-wide totals that a material run (CalcMode "A")
// books, the lists' layouts, their ticked totals, and the quantity typed over an aluminium line.
// The design's names stay: xResetVarNewFile, HSupply, HParts, HGlass.
//
// Works on records and on the catalogue the run read once (CatalogueCache); nothing here touches
// a widget or writes to a database. Failures of a fill are shown through the prompt service with
// the message of their number (GetErrorText) and end the fill; the lines made so far stay.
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
    // The glass lines of a listing made on this catalogue read and this glass stock (none: every
    // line is made), and where this listing leaves its own (none: nowhere).
    const GlassLines *earlierGlass = nullptr;
    GlassLines *glassMade = nullptr;
};

// The lines of the three lists from the run's totals: the aluminium list (one line per profile,
// colour and thickness booked), the parts list (one line per part and colour booked, priced and
// stocked in that colour), the glass list, then the frames, boards and parts of every gypsum and
// composite item of the run. Returns false when a failure ended the listing: its message shown,
// out.ok false, the lines made so far kept.
bool MaterialLinesOf(const SupplySource &src, MaterialListsRecord &out, const SupplyProgress &progress = {});

// Which list a grid shows.
enum class MaterialList { Aluminium, Parts, Glass };
// The text of a line in column `col` (2 and on) of its list's grid, as the list shows it: its
// texts, its money with two decimals; empty for a column the list leaves empty.
QString MaterialLineText(const MaterialLine &line, MaterialList list, int col);

// The totals row's amount of a material grid: the sum of its ticked lines' amounts as their rows
// show them, which is what the list's print and purchase order add up.
QString TickedTotalText(const std::vector<MaterialLine> &lines);

// The material run: reset, the material run over every item (pricing hooks installed, nothing
// written to the item grid), then the lines of the three lists. ok false when an item or the
// listing reported a failure.
MaterialListsRecord RunMaterialLists(Engine &engine, const SupplyProgress &progress = {});

// ---- the quantity editor txtQuatity --------------------------------------------------------

// Key filter of txtQuatity and txtUpCost: digits pass, control codes 26 and below pass, every
// other character is dropped (0).
int FilterQuantityKey(int keyAscii);

// The whole number of bars the quantity column's kind read from the box, on the aluminium line
// `index` (0 = the grid's row 1): the line's quantity becomes it (shown with digit grouping), its
// amount quantity x price less the line's own discount; whoever shows the list shows it again.
// False, and nothing changed, for a line that is not there or a quantity below 0.
bool SetSupplyQuantity(std::vector<MaterialLine> &aluminium, int index, qint64 quantity);

}  // namespace qv::engine
