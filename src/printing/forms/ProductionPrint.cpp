/*
 * Prints the production list in two phases: first every report is staged under the hourglass with
 * progress shown, then the reports are previewed one after another. The refusal and the reference
 * dialog come before both, and a cancel there ends the print. The reports are kept in a list
 * outside the staging block, so the cursor and the progress display are already put back when the
 * first preview opens. A fault while staging therefore means that no preview opens at all.
 */
#include "printing/forms/ProductionPrint.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "printing/OptimiserLengths.h"
#include "printing/ProductionList.h"
#include "printing/forms/frmPreview.h"
#include "printing/forms/frmRefer.h"

namespace qv::printing {

namespace {

// The job window's hidden box of 3810 x 3810 twips (254 pixels at 96 dpi) keeps the last QR.
void showLastLabel(QWidget *window, const QByteArray &png)
{
    QLabel *box = window ? window->findChild<QLabel *>(QStringLiteral("picQRCode")) : nullptr;
    QImage img;
    // With no window, no such box or data that is not an image, the old picture simply stays; the
    // label is not worth a message.
    if (!box || !img.loadFromData(png)) return;
    // The fast scaling does not blend neighbouring pixels, so the edges of the QR squares stay
    // sharp. The aspect ratio is kept: a 508 x 254 image becomes 254 x 127.
    box->setPixmap(QPixmap::fromImage(img.scaled(254, 254, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

}  // namespace

void PrintProductionList(QWidget *parent, const JobRows &items, const std::vector<engine::CutPiece> &cut, int sortIndex,
                         bool rightDenied, const ReferJobPicker &pickJob, const job::RunFeedback &feedback)
{
    if (const int n = ProductionRefusal(rightDenied, cut)) {
        ShowError(n);
        return;
    }
    const App &app = App::instance();
    const std::optional<ReferResult> refer = frmRefer::ask(parent, pickJob);
    if (!refer) return;
    ProductionInput in;
    in.programDir = app.programDir;
    in.companyDb = app.login.DataDbName;
    in.mode = ProductionMode(sortIndex);
    in.refer = refer->values;
    in.accountName = app.login.AccountDisplayName;
    in.lengthUnitLabel = app.login.LengthUnitLabel;
    in.lengthMultiplierX = app.login.LengthMultiplierX;
    in.lengthMultiplier = app.login.LengthMultiplier;
    in.progress = feedback.progress;
    RunOrShowError([&] {
        QList<ReportRequest> reports;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The destructor runs on success and on a fault alike, so the cursor and the progress
            // display are put back before an error message is shown. The done callback is optional
            // and is tested before the call.
            struct Restore {
                const job::RunFeedback &feedback;
                ~Restore()
                {
                    QApplication::restoreOverrideCursor();
                    if (feedback.done) feedback.done();
                }
            } restore{feedback};
            reports = StageProductionList(in, items, cut);
            // Works on the finished requests, so it must follow the staging and come before the
            // previews.
            PrintLengthsInMillimetres(reports, in.lengthMultiplier, in.lengthUnitLabel);
        }
        // The label is fetched after the staging and only in mode "Q"; other modes leave the box
        // as it was.
        if (in.mode == QLatin1String("Q")) showLastLabel(parent, LastQrLabel(app.programDir));
        InstallPreviewWindow();
        for (const ReportRequest &r : reports) PreviewReport(app.programDir, r);
    });
}

}  // namespace qv::printing
