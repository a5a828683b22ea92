#pragma once
// Grid headers show one line: a column laid out narrower than its caption in the program's font
// is widened to show the whole caption; wider columns and hidden ones stay as they are. Call it
// after the grid's column look (GridView::applyColumnLook) is applied.
class QTableView;

namespace qv {

void FitHeaderCaptions(QTableView *view);

}  // namespace qv
