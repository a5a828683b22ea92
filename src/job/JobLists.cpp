#include "job/JobLists.h"
#include "base/Grid.h"
#include "engine/CuttingList.h"
#include "job/JobRights.h"

namespace qv::job {

namespace {

// Rows are painted together and a list is written afresh from its first row, so its first and
// last rows tell whether it already shows the mark.
void paintListWaiting(GridModel &g, int last, int figureCol, bool waiting)
{
    const QColor mark = waiting ? QColor(200, 0, 0) : QColor();
    if (last < 1 || (g.cellTextColor(1, 1) == mark && g.cellTextColor(last, figureCol) == mark))
        return;
    for (int r = 1; r <= last; ++r)
        for (int c : {1, figureCol})
            if (g.cellTextColor(r, c) != mark)
                g.setCellTextColor(r, c, mark);
}

}  // namespace

void JobLists::clear()
{
    materialLists_ = engine::MaterialListsRecord();
    cuttingList_ = engine::CuttingListRecord();
}

void JobLists::clearMaterialLines()
{
    for (auto *lines : {&materialLists_.aluminium, &materialLists_.parts, &materialLists_.glass})
        lines->clear();
}

void JobLists::paintWaiting(bool materials, bool cutting)
{
    // A material grid ends with its totals row; every row of the cutting list is a piece.
    for (GridModel *g : {&supply_, &parts_, &glass_})
        paintListWaiting(*g, g->rows() - 2, engine::SupplyAmountColumn(*g), materials);
    paintListWaiting(cut_, cut_.rows() - 1, engine::CutCol::Qty, cutting);
}

void JobLists::keepMaterialLists(engine::MaterialListsRecord lists)
{
    materialLists_ = std::move(lists);
    engine::ShowMaterialLists(materialLists_, supply_, parts_, glass_, supplyState_);
}

bool JobLists::toggleMaterialTick(engine::MaterialList list, int row)
{
    using engine::MaterialList;
    std::vector<engine::MaterialLine> &lines = list == MaterialList::Aluminium ? materialLists_.aluminium
                                               : list == MaterialList::Parts  ? materialLists_.parts
                                                                              : materialLists_.glass;
    GridModel &grid = list == MaterialList::Aluminium ? supply_ : list == MaterialList::Parts ? parts_ : glass_;
    if (row < 1 || row > int(lines.size()) || row > grid.rows() - 2)
        return false;
    lines[size_t(row - 1)].ticked = !lines[size_t(row - 1)].ticked;
    engine::ShowMaterialTicks(lines, grid);
    return true;
}

bool JobLists::setAluminiumBars(int row, const QString &typed)
{
    return engine::CommitSupplyQuantity(materialLists_.aluminium, supply_, row, typed);
}

SupplyPriceOutcome JobLists::setAluminiumPrice(int row, const QString &typed, const QString &companyDb)
{
    return CommitSupplyPriceEdit(materialLists_.aluminium, supply_, row, typed, companyDb, rights_);
}

void JobLists::keepCuttingList(engine::CuttingListRecord list)
{
    cuttingList_ = std::move(list);
    showCuttingList();
}

void JobLists::showCuttingList()
{
    // Thousands of cells: the grid's views hear of them once, when the list is done. The rows a
    // list showed before are written over rather than dropped and made again.
    GridModel::Batch batch(cut_);
    const int n = int(cuttingList_.pieces.size());
    cut_.setRows(std::max(n, 1) + 1);
    // A column the grid hides (the code, the production prints' figures) is never shown: its
    // cells are not formatted. The prints and the sort read the pieces themselves.
    std::vector<int> shown;
    for (int c = engine::CutCol::No; c < cut_.cols(); ++c)
        if (cut_.colWidth(c) != 0)
            shown.push_back(c);
    for (int i = 0; i < n; ++i)
        for (int c : shown)
            cut_.setText(i + 1, c, engine::CutPieceText(cuttingList_.pieces[size_t(i)], c));
    if (n == 0)
        for (int c = 0; c < cut_.cols(); ++c)
            cut_.setText(1, c, QString());
    // The cutting list has no totals row: every row from 1 is a data row.
    engine::ShowCutTicks(cuttingList_, cut_);
    ShadeGridRows(cut_, 255, 255, 180);
}

bool JobLists::toggleCutTick(int gridRow)
{
    std::vector<engine::CutPiece> &pieces = cuttingList_.pieces;
    if (gridRow < 1 || gridRow > int(pieces.size()) || gridRow >= cut_.rows())
        return false;
    pieces[size_t(gridRow - 1)].ticked = !pieces[size_t(gridRow - 1)].ticked;
    engine::ShowCutTicks(cuttingList_, cut_);
    return true;
}

void JobLists::sortCutList(int sortIndex)
{
    SortCutPieces(cuttingList_.pieces, sortIndex);
    showCuttingList();
}

}  // namespace qv::job
