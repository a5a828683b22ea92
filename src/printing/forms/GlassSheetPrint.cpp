/*
 * Takes the glass sheet from the refusal check through the reference question to the previews. The
 * shared header texts are copied into the input only after the question is answered, and
 * RunGlassSheets then calls back with a report whenever one is to be previewed. The hourglass is
 * dropped for the length of a preview and set again afterwards. A run that ends without a QvError
 * empties the shared texts; a refusal, a cancel or a fault leaves them as they stand.
 */
#include "printing/forms/GlassSheetPrint.h"

#include <QApplication>
#include <memory>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "printing/GlassSheet.h"
#include "printing/forms/frmPreview.h"

namespace qv::printing {

namespace {

// The hourglass while rows are read and staged, not while a sheet is previewed.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // supplies it.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void clearPrintTexts(App &app)
{
    for (int i : {1, 2, 3, 5, 6, 7}) app.job.PrintHead[i].clear();
    app.job.PrintTarget.clear();
}

}  // namespace

void PrintGlassSheet(QWidget *parent, const JobRows &items, const std::vector<engine::CutPiece> &cut, const QString &customerId,
                     bool rightDenied, const AskGlassReference &askReference)
{
    if (const int n = GlassSheetRefusal(rightDenied, cut)) {
        ShowError(n);
        return;
    }
    App &app = App::instance();
    QString pickedJob, pickedCustomer;
    if (!askReference(pickedJob, pickedCustomer, parent))
        return;
    GlassSheetInput in;
    in.programDir = app.programDir;
    in.companyDb = app.login.DataDbName;
    // The customer chosen last: the one whose job the clerk picked as the sheet's reference.
    in.customerId = pickedCustomer.isEmpty() ? customerId : pickedCustomer;
    in.head1 = app.job.PrintHead[1];
    in.head5 = app.job.PrintHead[5];
    in.head6 = app.job.PrintHead[6];
    in.head7 = app.job.PrintHead[7];
    in.pickedJobTag = pickedJob;
    in.accountName = app.login.AccountDisplayName;
    in.lengthUnitLabel = app.login.LengthUnitLabel;
    try {
        // Held by pointer so that the callback can end the hourglass early and start a new one.
        auto wait = std::make_unique<WaitCursor>();
        InstallPreviewWindow();
        RunGlassSheets(in, items, cut, [&](const ReportRequest &r) {
            wait.reset();
            PreviewReport(app.programDir, r);
            wait = std::make_unique<WaitCursor>();
        });
        // The callback leaves a fresh hourglass behind after the last preview, which ends here.
        wait.reset();
        clearPrintTexts(app);
    } catch (const QvError &e) {
        // Leaving the try block has already destroyed the hourglass, so the message appears under
        // the normal cursor.
        ShowError(e);
    }
}

}  // namespace qv::printing
