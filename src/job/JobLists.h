#pragma once
// The records of the job's material and cutting runs with the clerk's edits of them, shown in
// the workspace's grids: the aluminium, parts and glass lines (mfgSupply, mfgParts, mfgGlass; grid
// row r shows line r - 1) and the cutting list's pieces (mfgCut; row r shows piece r - 1). The
// prints read the records; a new run starts them afresh. Whether they are current is the
// versions' question (JobVersions): a list that waits shows its numbers and figures red.
#include <QString>
#include "base/GridModel.h"
#include "base/Press.h"
#include "engine/ListRecords.h"
#include "engine/MaterialLists.h"
#include "job/ListGrids.h"
#include "job/MaterialGrids.h"

namespace qv::job {

struct JobRights;

class JobLists {
public:
    // The grids show the kept records from here on.
    JobLists(ListGrid &supply, ListGrid &parts, ListGrid &glass, ListGrid &cut, engine::SupplyState &supplyState,
             const JobRights &rights);

    // The kept records (empty before a run).
    const engine::MaterialListsRecord &materialLists() const { return materialLists_; }
    const engine::CuttingListRecord &cuttingList() const { return cuttingList_; }
    // Both records dropped (a new job); clearMaterialLines keeps only the stamp of the material run.
    void clear();
    void clearMaterialLines();
    // The four grids blank, as before a run (the kept cutting list stays for the prints).
    void showBlank();

    // A run's records, stamped with what the run read, kept and shown in the grids.
    void keepMaterialLists(engine::MaterialListsRecord lists);
    void keepCuttingList(engine::CuttingListRecord list);
    // The kept cutting list, which a run found standing as it was made, stamped with what that
    // run read and shown again.
    void restampCuttingList(const engine::RunStamp &stamp);
    // Moves with every change of the kept cutting list: a new one, the clerk's tick or order.
    quint64 cuttingListSerial() const { return cuttingSerial_; }

    // The clerk's edits of the material lists, on the kept lines. A tick of a row that shows no
    // line returns false (the grid's own box).
    bool toggleMaterialTick(engine::MaterialList list, int row);
    // The bars are the number the quantity column's kind read from the box.
    bool setAluminiumBars(int row, qint64 bars);
    SupplyPriceOutcome setAluminiumPrice(int row, const QString &typed, const QString &companyDb);
    // The press of a price typed on an aluminium line, which the window learns before it lets the
    // lists go (closed, a new job, another opened).
    Press<> &pricePress() { return supplyPress_; }
    // The clerk's choices on the kept cutting list: a piece's tick (false for a row that shows no
    // piece), and the order of the pieces as cboSortBy chooses it (SortCutPieces).
    bool toggleCutTick(int gridRow);
    void sortCutList(int sortIndex);

    // Lists made from inputs that changed since show as a waiting item row does: the number and
    // the figure of each of their rows red, until a run makes them current again.
    void paintWaiting(bool materials, bool cutting);

private:
    std::vector<engine::MaterialLine> &linesOf(engine::MaterialList list);
    ListGrid &gridOf(engine::MaterialList list);
    ListGrid &supply_, &parts_, &glass_, &cut_;
    engine::SupplyState &supplyState_;
    const JobRights &rights_;
    engine::MaterialListsRecord materialLists_;
    engine::CuttingListRecord cuttingList_;
    quint64 cuttingSerial_ = 0;
    // The price typed on an aluminium line, kept while its outcome is not known: typed again, it
    // finds its own price stored instead of meeting it as another desk's save.
    Press<> supplyPress_;
};

}  // namespace qv::job
