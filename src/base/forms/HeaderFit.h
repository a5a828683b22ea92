#pragma once
// Grid headers show one line: a column laid out narrower than its caption in the program's font
// is widened to show the whole caption; wider columns and hidden ones stay as they are. Call it
// after the grid's column look (GridView::applyColumnLook) is applied.
class QTableView;

namespace qv {

void FitHeaderCaptions(QTableView *view);

// The width a column needs to show its caption, its widest one-line cell (bold where the cell is
// bold; the text's width rounded up) and, in a grid view, its date box or list editor, margins
// included. Cells of the first 300 rows are measured.
int ColumnNeed(const QTableView *view, int column);

// The columns fit the grid's width: a column narrower than its caption or its widest cell is
// widened, and when the columns then need more than the grid shows (less the vertical scroll
// bar that more rows bring), the columns wider than they need give up the difference, each in
// proportion to its spare width. A grid whose columns need more than it shows keeps its
// horizontal scroll bar. The grid view calls it whenever it is resized or its columns are laid out.
void FitColumnsToGrid(QTableView *view);

}  // namespace qv
