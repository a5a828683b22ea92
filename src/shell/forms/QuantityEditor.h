#pragma once
// The quantity editor txtQuatity of the aluminium grid mfgSupply: opened over column 5 of a
// material row, digits only; Enter, Tab and the arrow keys with no number in it give message 100
// and keep it open, otherwise they finish the edit and move down (Shift+Tab and Up: up) the
// quantity column to the next row's quantity. Finishing the edit writes the whole number, the
// row's amount (its discount kept) and the total of the chosen rows. Also the up-cost box's
// digits-only filter.
namespace qv {

class frmMain;

// Called once while the job window sets up its grids (after the price editor).
void SetUpQuantityEditor(frmMain &w);

}  // namespace qv
