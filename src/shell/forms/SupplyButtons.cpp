#include "shell/forms/SupplyButtons.h"

#include <QComboBox>
#include "base/SharedState.h"
#include "printing/forms/frmPreview.h"
#include "printing/forms/frmRefer.h"
#include "printing/SupplyPrints.h"
#include "shell/forms/JobPickers.h"
#include "shell/forms/frmMain.h"

namespace qv {

using engine::SupplyTarget;

namespace {

// The supplier pair of the page whose grid an order prints: visible names (0), hidden numbers (1).
QComboBox *supplierList(frmMain &w, SupplyTarget t, int index)
{
    const char *pair = t == SupplyTarget::PPO ? "cboPPartner_%1" : t == SupplyTarget::GPO ? "cboGPartner_%1" : "cboPartner_%1";
    return w.findChild<QComboBox *>(QString::fromLatin1(pair).arg(index));
}

QString comboText(QComboBox *c) { return c ? c->currentText() : QString(); }

}  // namespace

void PrintMaterialButton(frmMain &w, const QString &name)
{
    const printing::SupplyButton *button = printing::FindSupplyButton(name);
    if (!button) return;
    App &app = App::instance();
    job::JobWorkspace &ws = w.workspace();
    // A list or order of material lists the job's inputs have left behind was refused by the table.
    // Only the aluminium order asks for a supplier before it goes on.
    const QString supplierName = button->target == SupplyTarget::APO ? comboText(supplierList(w, SupplyTarget::APO, 0)) : QString();
    if (printing::CheckSupplyButton(ws, *button, supplierName)) return;

    const auto refer = printing::frmRefer::ask(&w, ReferencePicker());
    if (!refer) return;
    const QString supplierNo = comboText(supplierList(w, button->target, 1));
    printing::InstallPreviewWindow();
    // The hourglass on the job window only: the preview opens with its own pointer.
    w.setCursor(Qt::WaitCursor);
    printing::PrintSupplyButton(ws, app.job, *button, supplierNo, app.programDir, app.login.DataDbName,
                                 app.login.AccountDisplayName);
    w.unsetCursor();
}

}  // namespace qv
