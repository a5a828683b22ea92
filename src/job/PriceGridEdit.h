#pragma once
// In-cell editing of the item grid mfgPrice: which overlay editor a cell gets, the keyboard
// navigation xPriceGridNavigate, and what leaving an editor writes (the quantity and price edits
// recompute the row's amount and the totals row). Works on the grid model only.
#include <QString>
#include "base/Grid.h"
#include "base/GridModel.h"
#include "job/ItemRecords.h"

namespace qv::job {

class JobWorkspace;

enum class PriceEditor {
    None,   // no editor
    Input,  // txtInput: width, height, quantity, price per set (digits only)
    Item,   // txtItem: design code, description (any text)
};

// The editor of a cell: only item rows (1 .. Rows-2) and the columns 3, 4, 5, 9 (Input) and
// 1, 2 (Item) are edited in place. The sizes of a ceiling, a cladding and a processed pane are
// their code's work sets and shape, which their own window keeps: those cells are not edited in
// place (SizeCellNote says where they are); a tempered pane's width and height are its code's
// A and B, which the workspace writes into the code with the cell.
PriceEditor EditorForCell(const JobWorkspace &ws, int row, int col);

// Why a size cell of an item row is not edited in place, and where the size is changed: empty
// when the cell is edited in place (or is no size cell).
QString SizeCellNote(const JobWorkspace &ws, int row, int col);

// Shift states handed with a key (the desktop's KeyDown Shift argument).
inline constexpr int ShiftNone = 0;
inline constexpr int ShiftOnly = 1;

// Where the current cell of mfgPrice moves for a key (gridkey::Right, Left, Up, Down, Tab,
// Enter) and Shift state: the navigation table of the job window. A rule whose target row does
// not exist, and a key or state the table does not name, leave the cell where it is.
GridCell xPriceGridNavigate(const GridLook &mfgPrice, GridCell current, int keyCode, int shift);

// What each column edited in place with txtInput takes, as a box declares it (base/NumberKind.h):
// the sizes are lengths in the login's unit, the quantity a count of sets, the price per set
// money. "" for the other columns. The window declares its editor's columns from it and the leave
// step reads the typed text by it, so a quantity of 2.5 or a width past the length's range is
// refused at the cell, never dropped, rounded or stored.
QString PriceColumnKind(int col);

// True when the text of txtInput in column `col` may finish the edit by a key (Enter, Tab, an
// arrow): a number its column's kind reads (the one reader, PriceColumnKind). Otherwise the window
// shows the kind's message and keeps the editor open.
bool IsPriceInputNumber(int col, const QString &text);

// The leave step of an editor opened on (row, col), with the editor's text, through the
// workspace's operations (a value equal to the cell's is no change; any other is one):
// - columns 1, 2: the text is written into the cell;
// - columns 3, 4: the size stays as typed (the row waits for the runs);
// - column 5: quantity written as a whole number with grouping; when the row has an amount, the
//   amount := quantity x (price - discount), what the price run the row then waits for stores,
//   and the totals row's amount and quantity are summed anew over all items;
// - column 9: price written with two decimals; amount and the totals row's amount as above. On a
//   design item the price becomes the row's typed price (ApplyTypedPrice: its discount 0); on a
//   fixed-amount charge it becomes the charge's value in its code (JobWorkspace::typePrice).
// The text of columns 3, 4, 5, 9 is read once, by the row's domain (JobWorkspace::domainOf: a
// design item's width above 0, a tempered pane's in whole millimetres up to the largest sheet, a
// quantity of whole sets): one it refuses ("1,5", a quantity of 2.5, a width of 0) changes nothing
// and raises message 100 naming the column and the range (NamedError); a cell that no longer
// exists is skipped (true). The total quantity is summed in 64 bits: it never wraps.
bool CommitPriceCellEdit(JobWorkspace &ws, int row, int col, const QString &text);

// A price per set the clerk typed over a design item's computed one, settled in its row's
// figures: the price, no discount (0.00), amount = quantity x price, and profit = price - cost -
// labour when the row has those. The grid's editor and every price run after the engine settle it so.
void ApplyTypedPrice(ItemFigures &figures, const engine::InputNumber &quantity, double price);


}  // namespace qv::job
