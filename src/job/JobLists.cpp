#include "job/JobLists.h"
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
    engine::ShowCuttingList(cuttingList_, cut_);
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
    engine::ShowCuttingList(cuttingList_, cut_);
}

}  // namespace qv::job
