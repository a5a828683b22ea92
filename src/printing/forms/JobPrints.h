#pragma once
// The job window's print commands, one opener each, for its command table:
//   cmdPricePrint ("พิมพ์ใบเสนอราคา")            -> PrintQuotation
//   mnuExportBOQ  ("รายงานบัญชีถอดปริมาณวัสดุและแรงงาน (BOQ)") -> PrintBillOfQuantities
//   mnuExportCost ("รายงานรายละเอียดต้นทุนงาน")   -> PrintJobCost
//   mnuPopCalcDetail (mode "D", after the detail is filled) -> frmCalcDetail::showDetail
// Each refuses (111, 102, 103) before asking anything, shows every fault as its numbered
// message and prints nothing after a fault or a cancel.
#include <QString>
#include "base/GridModel.h"
#include "printing/JobDocuments.h"
#include "printing/forms/frmRefer.h"

class QWidget;

namespace qv::printing {

// rightDenied: the tag of cmdPricePrint is not empty.
void PrintQuotation(QWidget *parent, const JobHeader &job, const JobRows &rows, bool rightDenied);
// ownDenied: the command's own right; quoteDenied: the quotation-print right (both needed);
// pickJob: the reference dialog's job picker.
void PrintBillOfQuantities(QWidget *parent, const JobHeader &job, const JobRows &rows, bool ownDenied,
                           bool quoteDenied, const ReferJobPicker &pickJob);
void PrintJobCost(QWidget *parent, const JobHeader &job, const JobRows &rows, bool ownDenied, bool quoteDenied,
                  const ReferJobPicker &pickJob);

}  // namespace qv::printing
