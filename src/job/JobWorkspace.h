#pragma once
// The job being quoted in the job window: the item grid mfgPrice, the aluminium, parts and glass
// requirement grids and the cutting list (five GridModels), the job's customer (the design kept it
// in the tag of the window's file dialog cdlMain), the price run's memory and the rows the item
// pop-up acts on. frmMain shows these models and calls the runs, the job store and the row
// commands with this object; the item dialogs, the job history and the prints read and write it
// the same way. No widget here.
//
// Priced state: every item row carries a mark "priced". A row becomes unpriced whenever its size,
// material selection or item code is written from outside a price run (an item dialog adding or
// replacing it, the bulk spec change, a size typed in the grid, a reopened job), so the
// next price run prices exactly the rows whose figures no longer match their item.
#include <QObject>
#include <QString>
#include <vector>
#include "base/GridModel.h"
#include "base/SharedState.h"
#include "engine/Engine.h"
#include "engine/MaterialLists.h"
#include "engine/RunMemory.h"
#include "engine/WorkState.h"
#include "job/JobRights.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

// The default material selections offered to the next item dialog.
inline const QString SpecIndexAtStart = QStringLiteral("020000010002");
inline const QString SpecIndexAfterNew = QStringLiteral("010000010001");

class JobWorkspace : public QObject {
public:
    // job: the job state values the rest of the program reads (JobMode, JobName, JobDocNo, JobNo,
    // CalcMode); kept by reference, normally App::instance().job.
    explicit JobWorkspace(JobState &job, QObject *parent = nullptr);

    JobState &job;
    GridModel mfgPrice;
    GridModel mfgSupply;
    GridModel mfgParts;
    GridModel mfgGlass;
    GridModel mfgCut;

    QString CustomerId;                       // the job's customer (cs_id); empty: none
    QString SpecIndexString = SpecIndexAtStart;
    QString GroupThickSet;
    QString UpCostText = QStringLiteral("0");  // txtUpCost, the cost adjustment in percent
    JobRights rights;                          // applied once when the window loads

    // The price run's memory and the rows being worked on (16-bit in the design).
    int PriceRunState = 0;
    int PriceRunFirstRow = 0;
    int PriceRunLastRow = 0;
    int CalcRow = 0;
    int PopupRow = 0;
    QString CalcErrorShown;

    // Job-wide material totals that the material and cutting runs fill, and the aluminium
    // list's weight text that its totals row shows.
    engine::JobMaterialLists materials;
    engine::SupplyState supplyState;
    // The price, material and cutting runs' catalogue read and calculated items, so that a run on
    // an unchanged catalogue takes the items an earlier run calculated.
    engine::RunMemory runMemory;

    // Lays out the five grids (HPrice with the login's unit of length, HSupply, HParts, HGlass,
    // HCut), holds the money columns the rights hide at width 0, and empties every grid to its
    // header and one empty row. Called once when the window loads, after the rights are applied.
    void layoutGrids(const QString &lengthUnitLabel);

    // New job (mnuFileNew): no customer, discount header "ส่วนลด 0 %", JobMode "A", JobNo 0,
    // PriceRunState 0, five grids at two rows with row 1 empty, SpecIndexString "010000010001".
    // Returns nothing to ask: the caller asks about unsaved changes first (hasUnsavedChanges).
    void NewJob();

    // Rows of the item grid.
    int totalsRow() const { return mfgPrice.rows() - 1; }
    int itemCount() const;                    // rows 1 .. Rows-2 (0 for an empty job)
    bool hasItems() const;                    // row 1, column 0 not empty
    bool isItemRow(int row) const;            // 1 .. Rows-2

    // Priced state of an item row (false outside the item rows).
    bool isPriced(int row) const;
    void setPriced(int row, bool priced);
    void setAllUnpriced();
    // True when every item row is priced: the grid's money belongs to its items (the prints of
    // the job refuse otherwise). True for a job without items.
    bool allItemsPriced() const;
    // Extra charges on a share of the material or of the job's value ("ext1", "ext2") lose their
    // base when another row's quantity, price or presence changes: they wait for the next run.
    void unpriceShareCharges();

    // True once the job's grid changed since it was started, opened or saved.
    bool hasUnsavedChanges() const { return dirty_; }
    void markSaved() { dirty_ = false; }
    void markChanged() { dirty_ = true; }

    // The discount header of column 10 ("ส่วนลด 0 %" for a new job).
    void setDiscountHeader(const QString &text);
    QString discountHeader() const;

    // While a guard lives, writes to the item grid do not unprice rows (the runs' own writes,
    // and the job history writing a snapshot it then marks itself).
    class PricingWrites {
    public:
        explicit PricingWrites(JobWorkspace &ws) : ws_(ws) { ++ws_.pricingWrites_; }
        ~PricingWrites() { --ws_.pricingWrites_; }
        PricingWrites(const PricingWrites &) = delete;
        PricingWrites &operator=(const PricingWrites &) = delete;

    private:
        JobWorkspace &ws_;
    };

private:
    void watchItemGrid();
    std::vector<char> priced_;  // by row of mfgPrice
    int pricingWrites_ = 0;
    bool dirty_ = false;
};

}  // namespace qv::job
