#pragma once
// The calculation detail of one item (Calc_Report): the rows of the grid mfgCalcDetail of the
// window frmCalcDetail, seven columns, each row the view of one CalcDetailLine. First the item's own rows (one per material line of a
// design item; the slots of a gypsum or composite item; the glass and processes of a
// glass-processing item), then ten summary rows from the material cost to the price per square
// metre, then the weight rows. It reads the working state that a run in mode "D" left (the engine
// and pricing with allowWrite off) and the catalogue; it writes only the detail's lines and grid.
#include <QSet>
#include <optional>
#include <QString>
#include <vector>
#include "base/GridModel.h"
#include "engine/Engine.h"

namespace qv::engine {

// Columns of mfgCalcDetail (7).
namespace DetailCol {
enum : int { No = 0, Item, Code, UnitCost, SizeUsed, QtyUsed, Amount, Count };
}

// One line of the calculation detail as the run reckoned it: its labels as the detail writes
// them and its figures as numbers. The window's grid shows the lines and the print stages them,
// so neither reads a figure back from a text.
struct CalcDetailLine {
    int no = 0;
    QString item, code, unitCost, sizeUsed;
    // The quantity used: a count, or for a material counted in its own units (a frame's length,
    // boards, rolls) its figure with its units as written ("0 ม้วน และ 3925 ซม."). Neither: none.
    std::optional<double> quantity;
    QString quantityText;
    std::optional<double> amount;  // none where the catalogue left the figure empty
    int amountDecimals = 2;        // a weight shows three
};
using CalcDetailLines = std::vector<CalcDetailLine>;

// The header row and one empty data row, as frmCalcDetail lays the grid out when it loads.
void InitCalcDetailGrid(GridModel &mfgCalcDetail);

// The grid shows the lines below its header (the header and one empty row when there are none).
void ShowCalcDetailLines(const CalcDetailLines &lines, GridModel &mfgCalcDetail);

// The rights the detail shows: cost (22), labour (23) and profit (24) of the item grid. A login
// denied any of them may not open it (message 111).
bool CalcDetailAllowed(const QSet<int> &deniedRights);

struct CalcDetailResult {
    bool completed = false;  // false: a failure ended the detail (message shown)
    int weightRows = 0;      // how many rows at the end are weight rows (for the colours)
    CalcDetailLines lines;   // what the grid shows: those a failure left too
};

// Reckons the lines of the item the engine has just calculated in mode "D" and shows them in
// mfgCalcDetail (laid out by InitCalcDetailGrid). discountHeader is the job's discount caption ("ส่วนลด 5 %").
// profitLabel: what the profit row shows beside it in place of the maker's margin ("" keeps it).
CalcDetailResult Calc_Report(Engine &e, GridModel &mfgCalcDetail, const QString &discountHeader,
                             const QString &profitLabel = QString());

// The command's colours after Calc_Report: the summary rows 1-8 dark blue with white text, rows
// 9-10 red with black text, the weight rows green with white text.
void ColourCalcDetailRows(GridModel &mfgCalcDetail, int weightRows);

// The caption of frmCalcDetail for an item (the record of its row).
QString CalcDetailCaption(const ItemInput &item, Fixed itemArea, const QString &lengthUnitLabel,
                          int perCentimetre = 1);

// The pop-up command after its checks: calculates the item of row `row` in mode "D" (nothing
// handed to the engine's `priced`), fills and colours the detail grid. A failing calculation leaves the grid
// with its header and empty row (the engine has shown its message). typedPrice: the price per set
// the clerk typed over the row's computed one; the summary then shows it as the row's price, with
// no discount and the profit that is left of it after cost and labour.
CalcDetailResult RunCalcDetail(Engine &engine, int row, GridModel &mfgCalcDetail,
                               std::optional<Fixed> typedPrice = std::nullopt);

}  // namespace qv::engine
