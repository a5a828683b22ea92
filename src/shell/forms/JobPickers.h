#pragma once
// The job picker as the document dialogs reach it. The print reference ("C"), the glass
// production sheet's reference ("G") and the billing window ("V") take it through their search
// buttons' hooks, installed here; the work contract ("P") and any later dialog call
// PickJobInto with themselves as the target.
#include <QString>
#include "parties/JobPicker.h"

class QWidget;

namespace qv {

// Installs the picker behind frmRefer's, frmReferGlass's and frmInvoice's search buttons.
void InstallJobPickers();

// Writes a pick into a dialog's controls by their object names (PickWrites of the letter): the
// text of a line edit, or its "tag" property.
void WritePickInto(QWidget *dialog, const QString &context, const parties::PickedJob &job);
// The picker opened from a dialog ("P" or "V"), caption "เปิดแฟ้มข้อมูล"; the pick is written into
// the dialog. True when a job was picked.
bool PickJobInto(QWidget *dialog, const QString &context);

}  // namespace qv
