#include "shell/forms/JobPickers.h"

#include <QLineEdit>
#include "accounts/Billing.h"
#include "accounts/forms/frmInvoice.h"
#include "items/forms/frmReferGlass.h"
#include "parties/forms/frmCustomer.h"
#include "printing/forms/frmRefer.h"

namespace qv {

namespace {

const QString OpenCaption = QStringLiteral("เปิดแฟ้มข้อมูล");

// The colour box keeps its text when the pick names no colour.
QString colourOr(const QWidget *dialog, const parties::PickedJob &j)
{
    if (j.colour)
        return *j.colour;
    const auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtRefer_2"));
    return box ? box->text() : QString();
}

}  // namespace

void PickGlassReferenceJob(items::frmReferGlass &d)
{
    frmCustomer::pickJob(&d, QStringLiteral("ระบุเอกสารอ้าง สำหรับงานพิมพ์แบบผลิตกระจกแปรรูป"), QStringLiteral("G"),
                         [&d](const parties::PickedJob &j) {
                             d.fillFromPickedJob(j.quotationNo, j.jobName, j.jobDate, colourOr(&d, j), j.user);
                         });
}

void InstallJobPickers()
{
    printing::frmRefer::setJobPicker([](printing::frmRefer &d) {
        frmCustomer::pickJob(&d, QStringLiteral("ระบุเอกสารอ้างอิง สำหรับงานพิมพ์แบบตัด-ผลิต กระจก อลูมิเนียม"),
                             QStringLiteral("C"), [&d](const parties::PickedJob &j) {
                                 d.fillFromJob(j.quotationNo, j.jobName, j.jobDate, colourOr(&d, j), j.user);
                             });
    });
    // The billing window ("V") and the work contract ("P") share this picker; each names its letter.
    frmInvoice::setJobPicker([](QWidget *owner, const QString &asked) -> std::optional<accounts::PickedJob> {
        std::optional<accounts::PickedJob> out;
        const QString context = asked == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("V");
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
    });
}

}  // namespace qv
