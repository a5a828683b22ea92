#pragma once
// The rows of a list a search or a choice fills anew: the header rows, then one row per entry,
// one blank row when there is none. Every row of the list before goes first, texts and colours,
// so that nothing of it stays where the new list writes less (a row of an earlier search left
// under an empty result would read, and open on a double-click, as a match).
#include <algorithm>
#include "base/GridModel.h"

namespace qv {

inline void SetListRows(GridModel &grid, int entries)
{
    const int head = std::max(grid.fixedRows(), 0);
    GridModel::Batch batch(grid);
    grid.setRows(head);
    grid.setRows(head + std::max(entries, 1));
}

}  // namespace qv
