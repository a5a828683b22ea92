#pragma once
// The print buttons of the job window's material pages, as the command table opens them: the
// button's checks, the print reference dialog (its cancel or close box prints nothing), then the
// material list or purchase order in the preview window.
#include <QString>

namespace qv {

class frmMain;

// One of cmdAluPrint, cmdPartPrint, cmdGlsPrint, cmdPO, cmdPrPreorder, cmdGlPreorder.
void PrintMaterialButton(frmMain &w, const QString &button);

}  // namespace qv
