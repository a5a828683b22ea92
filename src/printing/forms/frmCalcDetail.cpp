/*
 * Shows one item's calculation in a grid and prints it on request. The window holds two forms of
 * the same detail: the grid displays the caller's model, while the print stages the lines handed
 * in. Its title doubles as the heading of the printed report. showDetail builds the window, gives
 * it the job and runs it modally, so the window is gone when the call returns.
 */
#include "printing/forms/frmCalcDetail.h"

#include <QApplication>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "job/JobWorkspace.h"
#include "printing/JobDocuments.h"
#include "printing/forms/frmPreview.h"
#include "ui_frmCalcDetail.h"

namespace qv::printing {

// The grid model is kept by reference and must outlive the window; the lines are moved in and
// belong to it.
frmCalcDetail::frmCalcDetail(GridModel &detail, engine::CalcDetailLines lines, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmCalcDetail>()), detail_(detail), lines_(std::move(lines))
{
    ui->setupUi(this);
    setModal(true);
    setWindowTitle(caption);
    ui->mfgCalcDetail->setGrid(&detail_);
    ui->mfgCalcDetail->applyColumnLook();
    connect(ui->cmdPrintCalc, &QPushButton::clicked, this, &frmCalcDetail::cmdPrintCalc_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    HookMouseWheel(this);
}

// Pairs with the HookMouseWheel call at the end of the constructor.
frmCalcDetail::~frmCalcDetail() { UnhookMouseWheel(this); }

// Without a job the waiting test is skipped and the detail prints straight away.
void frmCalcDetail::cmdPrintCalc_Click()
{
    // The detail prints one row, the one calculated for it: only that row's waiting refuses it.
    if (job_ && job::RefuseIfRunNeeded(*job_, job::JobOutput::Prices, job_->CalcRow))
        return;
    const App &app = App::instance();
    InstallPreviewWindow();
    // The cursor is set and restored by hand, so each way out below needs its own restore; the one
    // in the handler comes before the message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const ReportRequest req = StageCalcDetail(app.programDir, app.login.DataDbName, windowTitle(), lines_,
                                                  app.login.AccountDisplayName);
        // Being local to the try block, the proposal is withdrawn before the handler runs.
        const ProposedExportName name(QStringLiteral("รายละเอียดการคำนวณ ") + app.job.JobDocNo);
        PreviewReport(app.programDir, req);
    } catch (const QvError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmCalcDetail::showDetail(QWidget *parent, GridModel &detail, engine::CalcDetailLines lines, const QString &caption,
                               const job::JobWorkspace *job)
{
    frmCalcDetail window(detail, std::move(lines), caption, parent);
    // The job must be known before the window opens, since the print button tests it.
    window.setJob(job);
    ShowModal(&window);
}

}  // namespace qv::printing
