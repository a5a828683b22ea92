/*
 * Shows one month of bills at a time: load() fixes the year and fills both month lists, then
 * loadMonth() serves the first display and each later choice, refilling the grid and the total.
 */
#include "sales/forms/frmJobSale.h"

#include "base/forms/DialogFrame.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "sales/SaleMonth.h"
#include "ui_frmJobSale.h"

namespace qv {

frmJobSale::frmJobSale(QWidget *parent) : QDialog(parent), ui(new Ui::frmJobSale)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    ui->mfgJobSale->setGrid(&grid_);
    // activated fires only for a user's choice, so setCurrentIndex in load() does not reach
    // loadMonth, which is why load() calls it directly.
    connect(ui->cboMonth_0, &QComboBox::activated, this, &frmJobSale::loadMonth);
}

frmJobSale::~frmJobSale() = default;

int frmJobSale::open(QWidget *parent)
{
    frmJobSale w(parent);
    return w.load() ? ShowModal(&w) : int(QDialog::Rejected);
}

bool frmJobSale::load(const QDate &today)
{
    today_ = today;
    yearText_ = sales::SaleYearText(today, App::instance().settings.buddhistCalendar());
    ui->cboMonth_0->addItems(sales::SaleMonthNames(yearText_));
    for (int m = 1; m <= 12; ++m) ui->cboMonth_1->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    ui->cboMonth_0->setCurrentIndex(today.month() - 1);
    loadMonth(today.month() - 1);
    return true;
}

void frmJobSale::loadMonth(int index)
{
    // index counts from 0: choosing March gives 2, which selects "03" in cboMonth_1 and loads
    // month 3.
    ui->cboMonth_1->setCurrentIndex(index);
    RunOrShowError([&] {
        const sales::MonthBills bills =
            sales::LoadMonthBills(App::instance().login.DataDbName, today_.year(), index + 1, yearText_);
        sales::LayoutMonthGrid(grid_, bills);
        ui->mfgJobSale->applyColumnLook();
        ui->Label3->setText(formatMoney(bills.total.toDouble()));
    });
}

}  // namespace qv
