/*
 * Applies one typed entry to the caller's bill: open() builds the dialog on the stack, switches it
 * to deletion when asked, and returns Accepted only after the bill call has finished without an
 * error.
 */
#include "sales/forms/frmEditQty.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/ShowModal.h"

#include "base/Errors.h"
#include "base/Prompt.h"
#include "sales/SaleBill.h"
#include "ui_frmEditQty.h"

namespace qv {

frmEditQty::frmEditQty(sales::SaleBill &bill, int vatRate, QWidget *parent)
    : QDialog(parent), ui(new Ui::frmEditQty), bill_(bill), vatRate_(vatRate)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setProperty("escCloses", true);  // Esc closes it without a change
    // The mode is kept only in this property: mode() reads it back at Enter, and any value other
    // than "d" takes the quantity branch.
    ui->txtEditQty->setProperty("tag", QStringLiteral("i"));
    connect(ui->txtEditQty, &QLineEdit::returnPressed, this, &frmEditQty::enter);
}

frmEditQty::~frmEditQty() = default;

void frmEditQty::setDeleteMode()
{
    setWindowTitle(QStringLiteral("ลบรายการสินค้า"));
    ui->Frame1->setTitle(QStringLiteral("ระบุลำดับที่ต้องการลบ"));
    ui->txtEditQty->setProperty("tag", QStringLiteral("d"));
}

QString frmEditQty::mode() const { return ui->txtEditQty->property("tag").toString(); }

void frmEditQty::enter()
{
    if (!RunOrShowError([&] {
        if (mode() == QLatin1String("d"))
            sales::RemoveBillLine(bill_, ui->txtEditQty->text());
        else
            sales::ChangeLineQuantity(bill_, ui->txtEditQty->text(), vatRate_);
        // Reached only when the bill call has not thrown; otherwise the dialog stays open and the
        // focus returns to the entry.
        accept();
    }))
        ui->txtEditQty->setFocus();
}

int frmEditQty::open(QWidget *parent, sales::SaleBill &bill, bool deleteMode, int vatRate)
{
    frmEditQty d(bill, vatRate, parent);
    if (deleteMode) d.setDeleteMode();
    return ShowModal(&d);
}

}  // namespace qv
