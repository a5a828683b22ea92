#pragma once
// The job window's production-list print (cmdPrintDetail, "พิมพ์รายการผลิต"): refusals 111 then
// 103, the reference dialog, the staging of the sort mode and its previews (mode "O": the pieces,
// then the stock list). A fault shows its numbered message and nothing is previewed.
#include <vector>
#include "engine/ListRecords.h"
#include "job/Runs.h"
#include "printing/JobDocuments.h"
#include "printing/forms/frmRefer.h"

class QWidget;

namespace qv::printing {

// sortIndex: the list position of cboSortBy; rightDenied: the tag of cmdPrintDetail is not empty.
// items: the job's item rows (JobWorkspace::itemRows); cut: the cutting list's pieces as the
// workspace keeps them (ticks and order); pickJob: the reference dialog's job picker; feedback:
// the window's progress bar, which shows the staging's steps and is put away when it ends.
void PrintProductionList(QWidget *parent, const JobRows &items, const std::vector<engine::CutPiece> &cut, int sortIndex,
                         bool rightDenied, const ReferJobPicker &pickJob, const job::RunFeedback &feedback = {});

}  // namespace qv::printing
