#pragma once
// The job picker as the document dialogs reach it. The print reference ("C"), the billing window
// ("V") and the work contract ("P") take it through their search buttons' hooks, installed here;
// the glass production sheet's reference ("G") is handed its picker where it is opened.
#include <QString>
#include "parties/JobPicker.h"

class QWidget;
namespace qv::items {
class frmReferGlass;
}

namespace qv {

// Installs the picker behind frmRefer's and frmInvoice's search buttons.
void InstallJobPickers();
// The glass production sheet reference's picker (frmReferGlass's search button).
void PickGlassReferenceJob(items::frmReferGlass &d);

}  // namespace qv
