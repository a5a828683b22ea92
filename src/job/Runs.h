#pragma once
// The three calculation runs of the job window's buttons over the item grid: the price run
// (cmdPrice, CalcMode "P"), the material run (cmdSupply, "A") and the cutting run (cmdCut, "C").
// Each tests its button's right (message 111), refuses an empty job with its own message, hands
// every design item to the engine and ends with the totals row, the material grids or the cutting
// list. The price run also prices the extra-charge rows itself.
//
// Which rows the price run prices: every item row when no price run was made since the job was
// started (or recalculateAll, the box chkReCalc); the row of a single-row request of the item
// pop-up (PriceRunFirstRow = PriceRunLastRow = that row); otherwise every row that is not priced
// (added, replaced, resized or re-specified since, or failed before). A row the engine could not
// calculate stays unpriced. Extra charges of a percentage are priced again in every run, after the
// items, since their base changes with the other rows:
//   mode "1" (% of the material): the sum over all design items of cost per set x quantity;
//   mode "2" (% of the job's value): the sum of the amounts of all other rows but mode-2 charges;
// the price per set is that share rounded up by the company's rounding step (RoundUpToStep:
// zero stays zero), the amount is price x quantity. A design item whose price the clerk typed
// keeps it through every run, with no discount (JobWorkspace.h, ApplyTypedPrice).
#include <QList>
#include <QString>
#include <functional>
#include "engine/CalcDetail.h"
#include "engine/Engine.h"

namespace qv::job {

class JobWorkspace;

// The customer's discount lives in the customer register, which another window or workstation
// may change while the job is open: before any output made from the rows' prices (and before a
// save) the job reads it again, and when it is not the one the rows were priced with, every row
// that carries it waits for a price run (a typed price carries none). Returns true when they wait
// now. A customer or company the read cannot reach changes nothing.
bool FollowCustomerDiscount(JobWorkspace &ws, const QString &companyDb);

// What the window shows while a run works: the progress bar pgbMain and its label lblMain.
struct RunFeedback {
    std::function<void(int value, int maximum, const QString &label)> progress;
    std::function<void()> done;  // hide pgbMain and lblMain, normal pointer
};

enum class RunOutcome {
    Done,      // the run went through (items that failed reported their own message)
    Refused,   // right denied: message 111
    NoItems,   // the job has no item: the run's own message
    Failed,    // a step of the run itself failed: its message was shown
};

struct PriceRunResult {
    RunOutcome outcome = RunOutcome::Done;
    QList<int> pricedRows;   // rows handed to the engine or priced as charges, ascending
    QList<int> failedRows;   // rows the engine reported an error for (left unpriced)
    bool untickRecalc = false;  // the window unticks chkReCalc
};

// The price run. settings: the login's run settings (company database, units).
PriceRunResult PriceRun(JobWorkspace &ws, const engine::RunSettings &settings, bool recalculateAll,
                        const RunFeedback &feedback = {});

// The single-row request of the item pop-up (mnuPopCalcSelect): marks the row and runs the price
// run. A row that is not an item row (0, the totals row) is no request: the run then chooses its
// rows as a click on cmdPrice does.
PriceRunResult PriceOneRow(JobWorkspace &ws, const engine::RunSettings &settings, int row,
                           bool recalculateAll, const RunFeedback &feedback = {});

// The base of a percentage charge as the price run computes it: the rows' codes and quantities
// from their records, their cost and amount from their figures.
double ExtraChargeBase(const JobWorkspace &ws, int chargeRow);
// Mode digit of an extra charge ('0', '1', '2'), or QChar() when the row is no extra charge.
QChar ExtraChargeMode(const QString &itemCode);
// The entered value after "ext" + mode (amount for mode 0, percentage for modes 1 and 2).
double ExtraChargeValue(const QString &itemCode);
// A row whose figures no customer discount reaches: a fixed charge or a share of the material
// (whose base is cost). A share of the job's value follows the discounted amounts.
bool DiscountLeavesAlone(const QString &itemCode);

struct MaterialRunResult {
    RunOutcome outcome = RunOutcome::Done;
    int calculated = 0;
};
// The material run: the three material grids from every design item (extra charges skipped).
MaterialRunResult MaterialRun(JobWorkspace &ws, const engine::RunSettings &settings,
                              const RunFeedback &feedback = {});
// The cutting run: the cutting list from every design item.
MaterialRunResult CutRun(JobWorkspace &ws, const engine::RunSettings &settings,
                         const RunFeedback &feedback = {});

// The calculation detail of the item pop-up (mnuPopCalcDetail) after the row checks of
// CheckDetailRow: a login denied any of rights 22-24 gets message 111 and nothing is calculated
// (completed false); otherwise CalcMode "D", CalcRow := row, the item calculated with the job's customer
// discount and nothing written to mfgPrice, the detail grid filled and coloured. Starts with no
// error mark of an earlier run, so a design item is always calculated.
engine::CalcDetailResult DetailRun(JobWorkspace &ws, const engine::RunSettings &settings, int row,
                                   GridModel &mfgCalcDetail, double *itemArea = nullptr);

}  // namespace qv::job
