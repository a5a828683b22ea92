/*
 * Owns the records of the material and cutting runs and has four grids display them in place. An
 * edit checks its row, changes the record and then tells the grid which row changed; a new run
 * replaces the record and shows the whole list again. A typed aluminium price also goes to the
 * catalogue, and the stamp of the material run follows it when the lists were current before.
 */
#include "job/JobLists.h"
#include "base/Errors.h"
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "job/JobRights.h"

namespace qv::job {

namespace {

const QString TotalsCaption = QStringLiteral("รวมเงินทั้งหมด");

}  // namespace

JobLists::JobLists(ListGrid &supply, ListGrid &parts, ListGrid &glass, ListGrid &cut, engine::SupplyState &supplyState,
                   const JobRights &rights)
    : supply_(supply), parts_(parts), glass_(glass), cut_(cut), supplyState_(supplyState), rights_(rights)
{
    // The grids get the addresses of vectors inside this object, so later code assigns to or
    // empties those vectors and leaves them where they are; the object must stay in place while
    // the grids use them.
    supply_.attach(&materialLists_.aluminium);
    parts_.attach(&materialLists_.parts);
    glass_.attach(&materialLists_.glass);
    cut_.attach(&cuttingList_.pieces);
}

void JobLists::clear()
{
    materialLists_ = engine::MaterialListsRecord();
    cuttingList_ = engine::CuttingListRecord();
    // Dropping the list counts as a change too, so a serial remembered from before no longer
    // matches.
    ++cuttingSerial_;
    showBlank();
}

void JobLists::clearMaterialLines()
{
    // Only the lines go: the stamp and the weight in the record stay.
    for (auto *lines : {&materialLists_.aluminium, &materialLists_.parts, &materialLists_.glass})
        lines->clear();
    for (ListGrid *g : {&supply_, &parts_, &glass_})
        g->showBlank();
}

void JobLists::showBlank()
{
    for (ListGrid *g : {&supply_, &parts_, &glass_, &cut_})
        g->showBlank();
}

void JobLists::paintWaiting(bool materials, bool cutting)
{
    for (ListGrid *g : {&supply_, &parts_, &glass_})
        g->setWaiting(materials);
    cut_.setWaiting(cutting);
}

void JobLists::keepMaterialLists(engine::MaterialListsRecord lists)
{
    // The record is replaced before the grids are told, since they show what it holds at that
    // moment.
    materialLists_ = std::move(lists);
    supplyState_.AluWeightTotal = materialLists_.aluWeight;
    supplyState_.AluWeightText =
        QStringLiteral("(น้ำหนักรวม ") + formatMoney(supplyState_.AluWeightTotal.toDouble()) + QStringLiteral(" กก.)");
    supply_.showRecords(TotalsCaption + QLatin1Char(' ') + supplyState_.AluWeightText);
    parts_.showRecords(TotalsCaption);
    glass_.showRecords(TotalsCaption);
}

std::vector<engine::MaterialLine> &JobLists::linesOf(engine::MaterialList list)
{
    using engine::MaterialList;
    // Any list other than aluminium and parts falls to glass, here and in gridOf; the two must
    // agree, or a tick would change one list and repaint another.
    return list == MaterialList::Aluminium ? materialLists_.aluminium
           : list == MaterialList::Parts   ? materialLists_.parts
                                           : materialLists_.glass;
}

ListGrid &JobLists::gridOf(engine::MaterialList list)
{
    using engine::MaterialList;
    return list == MaterialList::Aluminium ? supply_ : list == MaterialList::Parts ? parts_ : glass_;
}

bool JobLists::toggleMaterialTick(engine::MaterialList list, int row)
{
    std::vector<engine::MaterialLine> &lines = linesOf(list);
    ListGrid &grid = gridOf(list);
    if (row < 1 || row > int(lines.size()) || row > grid.rows() - 2)
        return false;
    lines[size_t(row - 1)].ticked = !lines[size_t(row - 1)].ticked;
    grid.recordsChanged(row, row);
    return true;
}

bool JobLists::setAluminiumBars(int row, qint64 bars)
{
    // The row is checked first, so the engine gets no negative index; when it refuses the number,
    // nothing is repainted.
    if (row < 1 || row > supply_.rows() - 2 || !engine::SetSupplyQuantity(materialLists_.aluminium, row - 1, bars))
        return false;
    supply_.recordsChanged(row, row);
    return true;
}

SupplyPriceOutcome JobLists::setAluminiumPrice(int row, const QString &typed, const QString &companyDb)
{
    // The price typed is written to the catalogue the lists were priced from: lists priced from the
    // catalogue as it stands stay so, the line carrying the new price; lists priced before another
    // change still wait for their run.
    QStringList &read = materialLists_.stamp.catalogue;
    // A failed reading gives an empty list, which below means "not known": the lists then don't
    // count as current, and the stamp stays as it was.
    const auto sumsNow = [&] {
        try {
            return engine::CatalogueCache::TableSumsNow(companyDb);
        } catch (const QvError &) {
            return QStringList();
        }
    };
    // Compared before the price is written, because the write itself can change the sums. Lists
    // without a stamp never count as current.
    const bool current = !read.isEmpty() && sumsNow() == read;
    const SupplyPriceOutcome out = supplyPress_.run(companyDb, [&](PressRows &rows) {
        return CommitSupplyPriceEdit(materialLists_.aluminium, supply_.rows() - 2, row, typed, companyDb, rights_, rows);
    });
    // read refers to the record's own stamp, so this assignment updates it. An Unknown outcome
    // leaves the stamp alone, as the price may not be stored.
    if (out == SupplyPriceOutcome::Written && current)
        if (const QStringList now = sumsNow(); !now.isEmpty()) read = now;
    // The totals row keeps its caption alone after a price that may be stored; one that stored
    // nothing leaves it as the run wrote it, the line showing the catalogue's price.
    if (out == SupplyPriceOutcome::Written || out == SupplyPriceOutcome::Unknown)
        supply_.setTotalsLabel(TotalsCaption);
    if (out == SupplyPriceOutcome::Written || out == SupplyPriceOutcome::Unknown || out == SupplyPriceOutcome::Failed)
        supply_.recordsChanged(row, row);
    return out;
}

void JobLists::keepCuttingList(engine::CuttingListRecord list)
{
    cuttingList_ = std::move(list);
    ++cuttingSerial_;
    cut_.showRecords();
}

void JobLists::restampCuttingList(const engine::RunStamp &stamp)
{
    // The pieces are the same, so the serial doesn't move and what was made from this list still
    // matches it.
    cuttingList_.stamp = stamp;
    cut_.showRecords();
}

bool JobLists::toggleCutTick(int gridRow)
{
    std::vector<engine::CutPiece> &pieces = cuttingList_.pieces;
    // The last row allowed is rows() - 1, not rows() - 2 as in the material grids.
    if (gridRow < 1 || gridRow > int(pieces.size()) || gridRow >= cut_.rows())
        return false;
    pieces[size_t(gridRow - 1)].ticked = !pieces[size_t(gridRow - 1)].ticked;
    ++cuttingSerial_;
    cut_.recordsChanged(gridRow, gridRow);
    return true;
}

void JobLists::sortCutList(int sortIndex)
{
    // The record itself is reordered, so each tick moves with its piece and row r still shows
    // piece r - 1.
    SortCutPieces(cuttingList_.pieces, sortIndex);
    ++cuttingSerial_;
    cut_.showRecords();
}

}  // namespace qv::job
