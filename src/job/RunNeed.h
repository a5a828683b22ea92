#pragma once
// Why an item row or the job waits for a run, which run clears it, and the refusal that names it
// (message 103): what every output of the job window asks before it is made.
#include <QString>

namespace qv::job {

class JobWorkspace;

// Why an item row (or the job) waits for a run.
enum class RunNeed {
    None,
    Added,      // a new row
    Opened,     // reopened without the figures of a current price run
    Size,       // width or height
    Quantity,
    Price,      // a price per set typed where only the run sets it
    Material,   // item code or material selection
    Discount,   // another customer discount
    UpCost,     // another cost adjustment
    ShareBase,  // a charge on a share of the material or of the job's value lost its base
    Failed,     // the engine could not calculate it
    Removed,    // a row was removed (the material and cutting lists)
    NeverRun,   // no material or cutting run was made on this job
    Names,      // the item's mark or description, which the cutting list's pieces carry
    OutOfRange, // an input its item's domain does not hold (engine/ItemDomain.h): no run prices it
    GlassOffSheet,  // a pane priced by its sheet that no standard sheet holds: priced 0, no price
    Catalogue,  // a price of the catalogue (material, colour, glass) changed since the run
};
// The reason as the refusal names it.
QString RunNeedText(RunNeed need);

// What an output is made from.
enum class JobOutput {
    Prices,     // the item grid's money: totals, save, quotation, BOQ, job cost, calculation detail
    Materials,  // the aluminium, parts and glass lists and their purchase orders
    Cutting,    // the cutting list, production lists, labels, optimiser lists, glass sheet
};
// The run that makes an output's figures current again, as the refusal names it
// ("ต้องคำนวณราคาใหม่", "ต้องคำนวณวัสดุใหม่", "ต้องคำนวณรายการตัดใหม่").
QString RunToMakeText(JobOutput run);

// The first row that waits for a run (row 0: the job as a whole), why, and which run clears it.
struct PendingRun {
    int row = 0;
    RunNeed need = RunNeed::None;
    JobOutput run = JobOutput::Prices;
    QString detail;  // what the reason names (the box and the range an input must lie in)
    explicit operator bool() const { return need != RunNeed::None; }
};

// The one check of every output: when `what` waits for a run, message 103 with the first row
// that waits and why, and true. The material lists also wait when the catalogue they were priced
// from (companyDb's) has changed since their run, here or at another desk.
bool RefuseIfRunNeeded(const JobWorkspace &ws, JobOutput what);
// The same for an output of one item row.
bool RefuseIfRunNeeded(const JobWorkspace &ws, JobOutput what, int row);
// The refusal's text for a pending run.
QString RunNeededText(const PendingRun &pending);

}  // namespace qv::job
