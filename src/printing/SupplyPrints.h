#pragma once
// The six print buttons of the job window's material pages: the aluminium, parts and glass lists
// (cmdAluPrint, cmdPartPrint, cmdGlsPrint) and their purchase orders (cmdPO, cmdPrPreorder,
// cmdGlPreorder). A button checks its own list for lines (103), the aluminium order its supplier
// (130) and its own list's right (111, TestedTagOf) in that order; then the window asks for the reference
// texts, and the print stages the ticked lines of the material run's record, with the clerk's
// edits the grids made through the workspace, and previews rptSupply or rptPO. No widget here:
// frmMain's command table shows the reference dialog between the check and the print.
#include <QString>
#include <vector>
#include "engine/SupplyPrint.h"

namespace qv {
struct JobState;
namespace job {
class JobWorkspace;
}
}  // namespace qv

namespace qv::printing {

using job::JobWorkspace;

// What tells the six buttons apart.
struct SupplyButton {
    const char *name;            // the button
    engine::SupplyTarget target;
    const char *tabCaption;      // appended to PrintHead3 by the lists; null for the orders
};
// The row of a button; null for any other name.
const SupplyButton *FindSupplyButton(const QString &name);

// The lines a target prints: the aluminium, parts or glass lines of the workspace's material record.
const std::vector<engine::MaterialLine> &SupplyLinesOf(const JobWorkspace &ws, engine::SupplyTarget target);

// Steps 1 to 3 of a button: 0 when it may go on, else the message it showed (103, 130, 111).
// supplierName: the text of the aluminium page's visible supplier list (cmdPO only).
int CheckSupplyButton(JobWorkspace &ws, const SupplyButton &button, const QString &supplierName);

// After the reference dialog's OK: the list's kind appended to PrintHead3 (lists only),
// PrintTarget, then the ticked rows staged and the list or order previewed. supplierNo: the hidden
// supplier list of the grid's own page (orders only; empty: none). Shows every failure as its
// numbered message; false when nothing was previewed.
bool PrintSupplyButton(JobWorkspace &ws, JobState &job, const SupplyButton &button, const QString &supplierNo,
                       const QString &programDir, const QString &companyDb, const QString &accountName);

}  // namespace qv::printing
