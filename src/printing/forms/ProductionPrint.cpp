#include "printing/forms/ProductionPrint.h"

#include <QApplication>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "printing/ProductionList.h"
#include "printing/forms/frmPreview.h"
#include "printing/forms/frmRefer.h"

namespace qv::printing {

void PrintProductionList(QWidget *parent, const GridModel &price, const GridModel &cut, int sortIndex, bool rightDenied)
{
    if (const int n = ProductionRefusal(rightDenied, cut)) {
        ShowError(n);
        return;
    }
    App &app = App::instance();
    app.dialog.PickerContext.clear();
    const std::optional<ReferResult> refer = frmRefer::ask(parent);
    app.dialog.PickerContext.clear();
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
    try {
        QList<ReportRequest> reports;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restore {
                ~Restore() { QApplication::restoreOverrideCursor(); }
            } restore;
            reports = StageProductionList(in, price, cut);
        }
        InstallPreviewWindow();
        for (const ReportRequest &r : reports) PreviewReport(app.programDir, r);
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

}  // namespace qv::printing
