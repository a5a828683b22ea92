#pragma once
// The job window's glass production sheet (cmdGlsTemper): refusals 111 then 103, the reference
// dialog frmReferGlass, then one sheet per tempered design in its own template. A fault shows its
// numbered message and nothing is previewed; after the run the print texts are emptied.
#include <QString>
#include <functional>
#include <vector>
#include "engine/ListRecords.h"
#include "printing/JobDocuments.h"

class QWidget;

namespace qv::printing {

// The reference dialog's entry (frmReferGlass::open, a window of the items): true when
// confirmed, with the picked job's tag and the customer (cs_id) of the job picked in it (empty
// when the clerk picked none).
using AskGlassReference = std::function<bool(QString &pickedJob, QString &pickedCustomer, QWidget *parent)>;

// items: the job's item rows (JobWorkspace::itemRows); customerId: the job's own customer (cs_id,
// may be empty). The sheet names the customer of the job picked in the reference dialog, else the
// job's own. rightDenied: the tag of cmdPrintDetail is not empty.
void PrintGlassSheet(QWidget *parent, const JobRows &items, const std::vector<engine::CutPiece> &cut, const QString &customerId,
                     bool rightDenied, const AskGlassReference &askReference);

}  // namespace qv::printing
