/*
 * Takes a job's documents along one path: refusal, a dialog for the texts, staging and preview.
 * The quotation has its own dialog and writes the answers into the shared print texts, while the
 * bill of quantities and the job cost share runJobDocument and differ by a flag. The work after
 * the refusal runs inside RunOrShowError. The hourglass and the proposed file name are scoped
 * objects, so a cancel or a fault leaves neither behind.
 */
#include "printing/forms/JobPrints.h"

#include <QApplication>
#include "base/CompanyProfile.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "engine/Engine.h"
#include "printing/forms/frmPreview.h"
#include "printing/forms/frmRefer.h"
#include "printing/forms/frmSelectReport.h"

namespace qv::printing {

namespace {

// The hourglass for the length of a print; the arrow comes back however it ends.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// True means the message has already been shown and the caller must simply return.
bool refused(bool denied, const JobHeader &job, const JobRows &rows)
{
    const int n = JobPrintRefusal(denied, job, rows);
    if (n) ShowError(n);
    return n != 0;
}

// The reference dialog before a job document; nullopt when cancelled (close box included).
std::optional<ReferValues> askReference(QWidget *parent, const ReferJobPicker &pickJob, const QString &caption,
                                        const QString &fee)
{
    const std::optional<ReferResult> r = frmRefer::ask(parent, pickJob, caption, fee);
    if (!r) return std::nullopt;
    return r->values;
}

void runJobDocument(QWidget *parent, const JobHeader &job, const JobRows &rows, bool denied, const QString &caption,
                    bool boq, const ReferJobPicker &pickJob)
{
    if (refused(denied, job, rows)) return;
    const App &app = App::instance();
    RunOrShowError([&] {
        // The fee stays empty for the job cost, and for a BOQ when DefaultFee gives no value; the
        // dialog then opens with an empty fee.
        QString fee;
        if (boq) {
            const std::optional<double> v = DefaultFee(app.login.DataDbName);
            if (v) fee = formatPlain(*v);
        }
        const std::optional<ReferValues> refer = askReference(parent, pickJob, caption, fee);
        if (!refer) return;
        InstallPreviewWindow();
        // Set only after the dialog has closed, so the clerk never answers it under an hourglass.
        Hourglass wait;
        const ReportRequest req = boq ? StageBoq(app.programDir, app.login.DataDbName, job, rows, *refer)
                                      : StageJobCost(app.programDir, app.login.DataDbName, job, rows, *refer);
        // The preview window takes the name while it is being built, so this must stand before
        // PreviewReport and live until it returns. Job number 68-0001 gives "BOQ 68-0001".
        const ProposedExportName name((boq ? QStringLiteral("BOQ ") : QStringLiteral("ต้นทุนงาน ")) + job.jobDocNo);
        PreviewReport(app.programDir, req);
    });
}

}  // namespace

void PrintQuotation(QWidget *parent, const JobHeader &job, const JobRows &rows, bool rightDenied)
{
    if (refused(rightDenied, job, rows)) return;
    App &app = App::instance();
    const QString db = app.login.DataDbName;
    RunOrShowError([&] {
        // front() needs at least one row, so the refusal above must come first.
        const QString material = QuoteMaterialText(db, rows.front().input.itemCode);
        const QuoteOptions o = frmSelectReport::ask(parent, db, job, material);
        JobState &js = app.job;
        // Written before the test below, so a cancelled dialog leaves PrintTarget empty rather
        // than holding the last print's target.
        js.PrintTarget = o.printTarget;
        if (o.printTarget.isEmpty()) return;
        if (o.editHead) js.PrintHead[1] = QStringLiteral("1");
        // The header texts are touched only after the dialog is confirmed; a cancel leaves the
        // earlier ones in place.
        js.PrintHead[2] = QString::number(o.companyNo);
        js.PrintHead[3] = o.customerName;
        js.PrintHead[4] = o.customerAddress;
        js.PrintHead[5] = o.quotationNo;
        js.PrintHead[6] = o.project;
        js.PrintHead[7] = o.material;
        InstallPreviewWindow();
        Hourglass wait;
        const ReportRequest req = StageQuotation(app.programDir, db, job, rows, o);
        const ProposedExportName name(QStringLiteral("ใบเสนอราคา ") + o.quotationNo);
        PreviewReport(app.programDir, req);
    });
}

void PrintBillOfQuantities(QWidget *parent, const JobHeader &job, const JobRows &rows, bool ownDenied, bool quoteDenied,
                           const ReferJobPicker &pickJob)
{
    // Either missing right is enough to refuse. The true flag selects StageBoq and the default
    // fee.
    runJobDocument(parent, job, rows, ownDenied || quoteDenied,
                   QStringLiteral("รายงานบัญชีถอดปริมาณวัสดุและแรงงาน (BOQ)"), true, pickJob);
}

void PrintJobCost(QWidget *parent, const JobHeader &job, const JobRows &rows, bool ownDenied, bool quoteDenied,
                  const ReferJobPicker &pickJob)
{
    // The empty caption keeps the reference dialog's own title, and the false flag selects
    // StageJobCost with no fee.
    runJobDocument(parent, job, rows, ownDenied || quoteDenied, QString(), false, pickJob);
}

}  // namespace qv::printing
