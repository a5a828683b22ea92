#pragma once
// The job picker as the windows reach it. The job window's open and the customer register reopen a
// picked job in the job window; the print reference ("C"), the billing window ("V"), the work
// contract ("P") and the glass production sheet's reference ("G") take a picked job's values
// through their search buttons. Each of those windows is handed its picker by the opener that
// makes it, from here.
#include <QString>
#include "accounts/forms/frmInvoice.h"
#include "parties/JobPicker.h"
#include "printing/forms/frmRefer.h"

class QWidget;
namespace qv::items {
class frmReferGlass;
}

namespace qv {

class frmMain;

// The glass production sheet reference's picker (frmReferGlass's search button).
void PickGlassReferenceJob(items::frmReferGlass &d);

// A job picked in the customer register's history reopens in window w, when w is still open and
// the clerk may drop the job it holds.
parties::JobPicker::Target ReopenInJobWindow(frmMain &w);

// The print reference dialog's search button: the register as a picker, the pick fills the dialog.
printing::ReferJobPicker ReferencePicker();

// The billing window's ("V") and the work contract's ("P") search: the register as a picker,
// the pick as the document takes it.
frmInvoice::JobPicker DocumentJobPicker(const QString &context);

}  // namespace qv
