#pragma once
// The monthly list of sale bills (frmJobSale): the twelve months of the current year, and one
// month's bills newest first with their customers' names and the month's total. It only reads.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>
#include "base/GridModel.h"
#include "base/Numeric.h"

namespace qv::sales {

// The year as the desktop's calendar shows it: Christian + 543 on the Buddhist calendar.
QString SaleYearText(const QDate &today, bool buddhist);
// "มกราคม 2567" ... "ธันวาคม 2567".
QStringList SaleMonthNames(const QString &yearText);

struct MonthBills {
    std::vector<QStringList> rows;  // position, date and time, number, amount, customer code, name
    Fixed total;                    // sum of the stored amounts
};
// The bills whose time stamp lies in the month (Christian year), newest first; the date shown as
// "dd/mm/" + year text + " " + "h:mm:ss". A tax invoice issued later for a bill is listed in the
// month it was issued, with its own number and the moment it was issued: right below the bill's row
// at the bill's position when the bill is of that month, else on a row of its own at that moment.
// The total counts each bill once, in the bill's own month.
MonthBills LoadMonthBills(const QString &db, int year, int month, const QString &yearText);
// The grid: header, one row per bill (one empty row for a month without bills), shaded.
void LayoutMonthGrid(GridModel &grid, const MonthBills &bills);

}  // namespace qv::sales
