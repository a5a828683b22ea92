#pragma once
// The job being quoted in the job window: the item grid mfgPrice, the aluminium, parts and glass
// requirement grids and the cutting list (five GridModels), the job's customer (the design kept it
// in the tag of the window's file dialog cdlMain), the price run's memory and the rows the item
// pop-up acts on. frmMain shows these models and calls the runs, the job store and the row
// commands with this object; the item dialogs, the job history and the prints read and write it
// the same way. No widget here.
//
// Priced state, one model for every output. Each item row carries a version of its inputs that
// every change of them moves on. The rows are the workspace's records (ItemRecords: the inputs,
// engine::ItemInput, that the runs read, and the figures), and the item grid mfgPrice is a view of
// them (ItemGrid) with no text of its own: an input changes only through the workspace's
// operations (a size, quantity or price typed in the grid, a row an item dialog wrote, another
// material selection, a charge added, another customer discount, another cost adjustment), the
// runs and the reopen, so no way to change an input can slip past the versions. Each operation
// tells the grid what it changed. A value equal to the current one is no change; a value that
// returns to an earlier one is a change like any other (2 -> 5 -> 2 is two changes), so nothing
// is ever inferred from what a cell holds. A row
// added or removed is a change of the job. The price run stamps each row it prices with the row's
// version; the material and cutting runs return their lists as records (engine/ListRecords.h)
// stamped with the versions of the rows and of the job they read, which the workspace keeps and
// shows in the grids. An output is current when its stamp is the version of what it was made
// from; every output made from the rows' prices, from the material lists or from the cutting list
// asks pendingRun() first and refuses with message 103 naming the first row that waits
// (RefuseIfRunNeeded); the job window's command table asks it for every print it lists. The save
// takes its figures from the rows, never from the totals row, and stores which rows wait.
//
// The workspace owns its parts: the records of the rows' inputs (ItemRecords), their versions
// (JobVersions), the figures a typed price settles (TypedPrices, where the rule on a price typed
// over a computed one is told), the material and cutting records with their edits (JobLists) and
// the totals row (ItemTotals).
#include <QHash>
#include <algorithm>
#include <array>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "job/ItemGrid.h"
#include "base/SharedState.h"
#include "base/Press.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemDomain.h"
#include "engine/ItemInput.h"
#include "engine/ListRecords.h"
#include "engine/MaterialLists.h"
#include "engine/RunMemory.h"
#include "engine/WorkState.h"
#include "job/ItemRecords.h"
#include "job/ItemTotals.h"
#include "job/JobStore.h"
#include "job/JobLists.h"
#include "job/JobRights.h"
#include "job/JobVersions.h"
#include "job/MaterialGrids.h"
#include "job/RunNeed.h"
#include "job/TypedPrices.h"

namespace qv::job {

// The default material selections offered to the next item dialog.
inline const QString SpecIndexAtStart = QStringLiteral("020000010002");
inline const QString SpecIndexAfterNew = QStringLiteral("010000010001");

class JobWorkspace : public QObject {
public:
    // job: the job state values the rest of the program reads (JobMode, JobName, JobDocNo, JobNo,
    // CalcMode); kept by reference, normally App::instance().job.
    explicit JobWorkspace(JobState &job, QObject *parent = nullptr);

    JobState &job;
    // The item grid: a view of the rows' records (ItemGrid.h).
    ItemGrid mfgPrice{*this, records_, totals_};
    // The lists' grids: views over the kept records (JobLists).
    ListGrid mfgSupply{ListGrid::Kind::Aluminium};
    ListGrid mfgParts{ListGrid::Kind::Parts};
    ListGrid mfgGlass{ListGrid::Kind::Glass};
    ListGrid mfgCut{ListGrid::Kind::Cut};

    QString CustomerId;                       // the job's customer (cs_id); empty: none
    // The version of the stored job this workspace read or last saved (base/RecordVersion): a save
    // over the job saved at another desk since is refused. 0 for a new job.
    qint64 StoredVersion = 0;
    QString SpecIndexString = SpecIndexAtStart;
    QString GroupThickSet;
    QString UpCostText = QStringLiteral("0");  // txtUpCost, the cost adjustment in percent: set it by setUpCost
    double areaUnitFactor = 100;               // the login's, for the totals row's area
    int lengthMultiplierX = 10;                // the login's: a shown length times it is packed into a code
    JobRights rights;                          // applied once when the window loads

    // The price run's memory and the rows being worked on (16-bit in the design).
    int PriceRunState = 0;
    int PriceRunFirstRow = 0;
    int PriceRunLastRow = 0;
    int CalcRow = 0;
    int PopupRow = 0;
    bool CalcErrorShown = false;

    // Job-wide material totals that the material and cutting runs fill, and the aluminium
    // list's weight text that its totals row shows.
    engine::JobMaterialLists materials;
    engine::SupplyState supplyState;
    // The price, material and cutting runs' catalogue read and calculated items, so that a run on
    // an unchanged catalogue takes the items an earlier run calculated.
    engine::RunMemory runMemory;
    // The records of the material and cutting runs with the clerk's edits of them (ticks, bars,
    // prices, the pieces' order), shown in mfgSupply, mfgParts, mfgGlass and mfgCut.
    JobLists lists{mfgSupply, mfgParts, mfgGlass, mfgCut, supplyState, rights};

    // Lays out the five grids (HPrice with the login's unit of length, HSupply, HParts, HGlass,
    // HCut), holds the money columns the rights hide at width 0, and empties every grid to its
    // header and one empty row. Called once when the window loads, after the rights are applied.
    void layoutGrids(const QString &lengthUnitLabel);

    // New job (mnuFileNew): no customer, discount header "ส่วนลด 0 %", JobMode "A", JobNo 0,
    // PriceRunState 0, five grids at two rows with row 1 empty, SpecIndexString "010000010001".
    // Returns nothing to ask: the caller asks about unsaved changes first (hasUnsavedChanges).
    void NewJob();

    // Rows of the item grid.
    int totalsRow() const { return records_.rows() - 1; }
    int itemCount() const;                    // rows 1 .. Rows-2 (0 for an empty job)
    bool hasItems() const;                    // row 1, column 0 not empty
    bool isItemRow(int row) const;            // 1 .. Rows-2

    // Priced state of an item row (false outside the item rows): its price stamp is its version.
    bool isPriced(int row) const;
    // The price run (or a reopen of a row stored priced) stamps the row with its current version.
    // false is no stamp: the row waits for a price run as after a change of its material.
    void setPriced(int row, bool priced = true);
    // materials: the change reaches the material and cutting lists too (not so for a failed price).
    void markNeedsRun(int row, RunNeed need, bool materials = true);
    // With RunNeed::Discount the rows no discount reaches stay as they are.
    void setAllUnpriced(RunNeed need = RunNeed::Added);
    // Whether the customer's discount reaches the row's figures: not so for a typed price, a fixed
    // charge or a share of the material, which another discount leaves priced.
    bool discountReaches(int row) const;
    RunNeed runNeed(int row) const;
    // The version of an item row's inputs: what a run reads and stamps its result with (0 outside
    // the grid). Reading it gives a row the state has not reached yet its version, so that a later
    // change elsewhere in the job does not move it.
    quint64 rowVersion(int row);
    // A price run's figures for an item row: shown in the row's money cells (a typed price stays
    // the row's price), the row stamped with the version the run read. A row changed since that
    // read keeps waiting.
    void applyPriced(const engine::PricedRow &priced);
    // An extra charge's figures as the price run settles them: its price per set, amount =
    // quantity x price; a fixed charge costs its price; its labour and operating cost are its
    // price, its production labour none.
    void applyChargePrice(int row, double price, bool fixed);
    // A row whose run priced nothing keeps its figures; a typed price settles its own (no
    // discount, quantity x price).
    void settleTypedPrice(int row);

    // The operations that change a job's inputs. Each returns false when the value equals the
    // current one (no change, nothing waits), true when it changed the input and moved the
    // versions of the rows it touches on.
    // A design code or description of an item row (columns Code, Desc), as typed. A number column is never given as text (false): its box reads it
    // once, by the row's domain (domainOf), and hands the value to setItemNumber or typePrice.
    bool setItemInput(int row, int col, const QString &text);
    // A width, height or quantity of an item row as its domain read it (engine/ItemDomain.h):
    // numbers compare as numbers (160 over 160.0 is no change). A width or height of a tempered
    // pane is its code's A or B as well: the code is written anew with it, so the price, the glass
    // sheet and the prints read the size typed.
    bool setItemNumber(int row, int col, const TypedValue &value);
    // The domain of an input column (Width, Height, Qty, Price) of an item row: what its item
    // takes there, in the login's unit, the box named by the grid's caption.
    engine::ItemDomain domainOf(int row, int col) const;
    // The first input of an item row its domain does not hold (a value that came in by a door
    // that did not ask, a stored job of an earlier program): the box and the range, as a refusal
    // names them; none when every input lies in its domain. Such a row is never priced.
    std::optional<QString> inputOutsideDomain(int row) const;
    // The price run priced the row but its figures are no price (`why`, RunNeed::GlassOffSheet):
    // they show, and the row waits for that reason.
    void refusePrice(int row, RunNeed why);
    // A price per set typed over an item row: on a design item it becomes the row's typed price
    // (no discount, amount = quantity x price); on a fixed charge the charge's value; on a charge
    // on a share the row waits, its price being the run's. A row that was current stays so where
    // the new figures are worked out in place (a design item, a fixed charge).
    bool typePrice(int row, double price);
    // An item dialog's row: target 0 adds it after the last item, else it is written over that
    // item row. Returns the row (0: target is no item row). changed is false when the row's inputs
    // were already these (nothing is written, the row keeps its figures and its typed price);
    // otherwise the row is written anew and waits for every run: its money columns start at 0.00,
    // its typed price goes with another item code or charge value; a row written over shows at once
    // the price and amount (quantity x price, no discount) its kept typed price or its fixed
    // charge's value settles.
    int writeItemRow(int target, const ItemRowInput &input, bool *changed = nullptr);
    // Removes item row `row`: the rows after it move up and take their new numbers, the totals
    // follow. false when `row` is no item row.
    bool removeItemRow(int row);
    // Another material selection of a design item (the spec change): item code, SpecIndexString
    // and SpecIdString. false when they are the row's already; otherwise the row waits for every
    // run (its typed price stays: the clerk's price is what the customer pays).
    bool changeSpec(int row, const QString &itemCode, const QString &specIndex, const QString &specId);
    // --- The rows' inputs as the runs read them ---------------------------------------------
    // One record per row of mfgPrice (engine/ItemInput.h: the numbers read once by their
    // column's kind), changed only by the operations above, the reopen (takeStoredRows), rows
    // added or removed and NewJob; the item grid shows them. The runs are handed these records
    // (by row).
    const std::vector<engine::ItemInput> &itemInputs() const { return records_.all(); }
    // The record of one row (an empty one outside the grid).
    const engine::ItemInput &itemInput(int row) const;
    // The figures of one row (ItemRecords.h): what its money cells show and what the totals, the
    // charges on a share, the save and the prints read.
    const ItemFigures &figures(int row) const { return records_.figures(row); }
    // The reopen's: the job's rows become the stored rows (rows 1 .. n, as StoredItemRows builds
    // them from the stored records), which the grid shows; every row waits (the reopen then marks
    // the rows stored priced). storedAmount: the job's stored amount, which the totals row of a
    // stored job without items shows.
    void takeStoredRows(const std::vector<ItemRow> &rows, double storedAmount = 0);
    // The item rows 1 .. itemCount() as the job keeps them: what the job's papers read.
    std::vector<ItemRow> itemRows() const;

    // True when every item row is priced: the grid's money belongs to its items (the prints of
    // the job refuse otherwise). True for a job without items.
    bool allItemsPriced() const;
    // Extra charges on a share of the material or of the job's value ("ext1", "ext2") lose their
    // base when another row's quantity, price or presence changes: they wait for the next run.
    // materialShare false: only the charges on the job's value (another price per set leaves the
    // material's cost as it was).
    void unpriceShareCharges(bool materialShare = true);

    // The price per set the clerk typed over a design item's computed one (see the header):
    // none when the row's price is the run's. setTypedPrice is the reopen's: it writes the field
    // and no cell.
    std::optional<double> typedPrice(int row) const;
    void setTypedPrice(int row, std::optional<double> price);
    // The customer discount in percent the priced rows carry (the last price run's, or the
    // reopened job's); none before either.
    std::optional<double> pricedDiscount() const { return typed_.pricedDiscount(); }
    void setPricedDiscount(double percent) { typed_.setPricedDiscount(percent); }

    // The version of the job's inputs (moves on with every change of them).
    quint64 inputVersion() const { return versions_.current(); }
    // The first row an output made from `what` waits for; none when it may be made.
    PendingRun pendingRun(JobOutput what) const;
    // The same for an output of one item row only (the calculation detail of that row).
    PendingRun pendingRun(JobOutput what, int row) const;
    // What a material or cutting run reads: the version of every item row's material inputs and
    // of the job as a whole (rows removed, the cost adjustment). Taken before the run reads them.
    engine::RunStamp listStamp(JobOutput what = JobOutput::Materials);
    // The records of a material or cutting run, stamped with what the run read (listStamp), kept
    // and shown in the grids (mfgSupply, mfgParts, mfgGlass; mfgCut).
    void keepMaterialLists(engine::MaterialListsRecord records);
    void keepCuttingList(engine::CuttingListRecord list);
    void restampCuttingList(const engine::RunStamp &stamp);
    // The order of the kept cutting list's pieces as cboSortBy chooses it (JobLists::sortCutList).
    void sortCutList(int sortIndex);
    // The kept records (empty before a run); whether they are current is pendingRun's question.
    const engine::MaterialListsRecord &materialLists() const { return lists.materialLists(); }
    const engine::CuttingListRecord &cuttingList() const { return lists.cuttingList(); }
    // The cost adjustment in percent, as txtUpCost's kind reads it when the box is committed (or
    // as stored with the job): another value is a change of every row (a value typed back is a
    // change too). Returns false when it is the current one. text: what the box shows for it.
    bool setUpCost(double percent, const QString &text);
    // The cost adjustment as the runs and the save take it (an empty box 0).
    double upCost() const { return double(upCost_) / 10000.0; }
    // The customer whose discount the rows are priced with; another discount makes every row wait.
    void setCustomer(const QString &customerId, bool discountChanged);
    // The totals row from the item rows: total quantity, amount and area (also while rows wait:
    // the total is always what the rows add up to). Grey with white text.
    void refreshTotals();
    // The job's amount: the sum of the item rows' amounts (JobAmount).
    double jobAmount() const;

    // The press that saves the job, kept until its outcome is known: a save whose commit went
    // unanswered is found by the next press instead of storing a second job. A new or opened job
    // drops it.
    Press<> savePress;
    // What the first save was pressed with: while savePress is pending for it, PendingFirstSave.
    std::optional<FirstSaveDetails> firstSavePressed;

    // True once the job's grid changed since it was started, opened or saved.
    bool hasUnsavedChanges() const { return versions_.dirty(); }
    void markSaved() { versions_.setDirty(false); }
    void markChanged() { versions_.setDirty(true); }

    // The discount header of column 10 ("ส่วนลด 0 %" for a new job).
    void setDiscountHeader(const QString &text);
    QString discountHeader() const;

private:
    // A processed pane's size its code keeps outside its designer's domain (a stored job, a code
    // another door wrote): the box and the range; none for another item.
    std::optional<QString> processedSizeOutside(const QString &itemCode) const;
    // What inputOutsideDomain found of a row, kept with what it was found of: the price run asks
    // it of every row, and again as it stamps each row priced, and formatting every value through
    // its domain's reader each time cost a run more than pricing the kept items. Any other input,
    // unit or row in that place asks afresh; the text names the box as the grid's caption names it
    // when it is asked.
    struct DomainVerdict {
        engine::ItemInput input;
        int lengthMultiplier = 0;
        QString lengthUnitLabel;
        int column = -1;                  // the input column outside its domain, or -1
        std::optional<QString> otherText;  // a work set's or processed pane's size outside
    };
    mutable std::vector<std::optional<DomainVerdict>> domainVerdicts_;
    DomainVerdict domainVerdict(int row) const;
    // What a row's domains are made of is its item code alone (with the login's unit): the
    // domains of its width, height, quantity and price, and a work set's or processed pane's size
    // outside its own. A job repeats a few codes over its rows, so each code's are worked out once
    // and kept until another code, unit or multiplier asks.
    struct CodeDomains {
        QString itemCode;
        int lengthMultiplier = 0;
        QString lengthUnitLabel;
        std::array<engine::ItemDomain, 4> domains;  // width, height, quantity, price (box unnamed)
        std::optional<QString> otherText;
        // Whether each domain holds a value, by the value's bits: the rows of a code repeat a few
        // sizes and counts, and the answer reads the value as typed text each time it is made.
        mutable std::array<QHash<quint64, bool>, 4> holds;
        bool domainHolds(size_t i, double value) const;
    };
    mutable std::vector<CodeDomains> codeDomains_;
    const CodeDomains &codeDomains(const QString &itemCode) const;
    // The parts the workspace owns (see the header), over its grids.
    ItemRecords records_;
    JobVersions versions_{records_};
    TypedPrices typed_;
    ItemTotals totals_{records_};
    QString lengthUnitLabel_;  // the login's, as the item grid's header names it

    // The item grid's header, widths and alignments with the login's unit of length.
    void layOutItemGrid(const QString &lengthUnitLabel);
    // Every row anew: the stored rows (none: the header and one empty row).
    void itemRowsAnew(const std::vector<ItemRow> &stored);
    // A new item row before the totals row: its number.
    int addItemRow();
    // An input column of an item row took another value: the row waits for what reads it.
    void inputChanged(int row, int col);
    // Records a change of the row's inputs (JobVersions::rowChanged) and paints what waits.
    void rowChanged(int row, RunNeed need, bool materials);
    void namesChangedAt(int row);
    // A change of the job as a whole; materials: the material and cutting lists are left behind.
    void jobChanged(bool materials, RunNeed need = RunNeed::Removed);
    // The inputs of an item row of the job as the dialogs give them: its record's inputs, a
    // charge's value from its cost.
    ItemRowInput keptRowInput(int row) const;
    static bool sameInputs(const ItemRowInput &a, const ItemRowInput &b);
    static RunNeed needOfRewrite(const ItemRowInput &before, const ItemRowInput &after);
    // Only the names of item row `target` change: the row keeps its figures and its lists.
    void renameItemRow(int target, const ItemRowInput &in);
    // The grid shows the row anew (rows that wait show their number and amount in red).
    void paintMark(int row);
    void paintMarks();
    void paintListMarks();
    engine::ItemInput &input(int row) { return records_.edit(row); }
    // The run's price, discount and profit of a row's figures kept beside the typed price that
    // stands over them.
    static void keepRunPrice(ItemFigures &f)
    {
        f.runPrice = f.price;
        f.runDiscount = f.discount;
        f.runProfit = f.profit;
    }
    // A row's figures, shown in its money cells at once (each to the cent, as the cell shows it).
    void setFigures(int row, ItemFigures figures);
    qint64 upCost_ = 0;  // raw fixed point (four decimals)
};

}  // namespace qv::job
