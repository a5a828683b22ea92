#pragma once
// The job picker as the document dialogs reach it. The print reference ("C"), the glass
// production sheet's reference ("G"), the billing window ("V") and the work contract ("P") take it
// through their search buttons' hooks, installed here.
#include <QString>
#include "parties/JobPicker.h"

class QWidget;

namespace qv {

// Installs the picker behind frmRefer's, frmReferGlass's and frmInvoice's search buttons.
void InstallJobPickers();

}  // namespace qv
