/*
 * Runs the customer register as a job picker and turns the picked job into what each caller needs.
 * The callback given to frmCustomer::pickJob receives the pick: the two reference dialogs are
 * filled in place, while the document picker hands back a value. For the job window only the
 * callback is built here, and its caller passes it to the register.
 */
#include "shell/forms/JobPickers.h"

#include <QLineEdit>
#include <QPointer>
#include "accounts/Billing.h"
#include "items/forms/frmReferGlass.h"
#include "parties/forms/frmCustomer.h"
#include "shell/forms/frmMain.h"

namespace qv {

namespace {

const QString OpenCaption = QStringLiteral("เปิดแฟ้มข้อมูล");

// The colour box keeps its text when the pick names no colour.
QString colourOr(const QWidget *dialog, const parties::PickedJob &j)
{
    if (j.colour)
        return *j.colour;
    // Looked up by object name, so one helper serves both dialog classes; without such a box the
    // colour is empty.
    const auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtRefer_2"));
    return box ? box->text() : QString();
}

}  // namespace

void PickGlassReferenceJob(items::frmReferGlass &d)
{
    frmCustomer::pickJob(&d, QStringLiteral("ระบุเอกสารอ้าง สำหรับงานพิมพ์แบบผลิตกระจกแปรรูป"), QStringLiteral("G"),
                         [&d](const parties::PickedJob &j) {
                             d.fillFromPickedJob(j.quotationNo, j.jobName, j.jobDate, colourOr(&d, j), j.user, j.customerCode);
                         });
}

parties::JobPicker::Target ReopenInJobWindow(frmMain &w)
{
    return [window = QPointer<frmMain>(&w)](const parties::PickedJob &j) {
        // The window may be gone by the time of the pick, hence the QPointer. mayDropJob must come
        // first, because openStoredJob replaces the job on screen without asking.
        if (window && window->mayDropJob()) window->openStoredJob(j.jobNo, j.quotationNo + QLatin1Char(' ') + j.jobName);
    };
}

printing::ReferJobPicker ReferencePicker()
{
    return [](printing::frmRefer &d) {
        frmCustomer::pickJob(&d, QStringLiteral("ระบุเอกสารอ้างอิง สำหรับงานพิมพ์แบบตัด-ผลิต กระจก อลูมิเนียม"),
                             QStringLiteral("C"), [&d](const parties::PickedJob &j) {
                                 d.fillFromJob(j.quotationNo, j.jobName, j.jobDate, colourOr(&d, j), j.user);
                             });
    };
}

frmInvoice::JobPicker DocumentJobPicker(const QString &context)
{
    // The context is captured by value because the picker outlives this call.
    return [context](QWidget *owner) -> std::optional<accounts::PickedJob> {
        std::optional<accounts::PickedJob> out;
        // The callback writes to a local, so the pick has to arrive before pickJob returns; with
        // no pick the result stays nullopt.
        frmCustomer::pickJob(owner, OpenCaption, context, [&out](const parties::PickedJob &j) {
            accounts::PickedJob p;
            p.customerId = j.customerCode;
            p.name = j.customerName;
            p.address = j.address;
            p.phone = j.phone;
            p.taxNo = j.taxId;
            p.running = j.quotationNo;
            p.jobName = j.jobName;
            p.jobAmount = j.total;
            p.waitsForRun = j.waitsForRun;
            out = p;
        });
        return out;
    };
}

}  // namespace qv
