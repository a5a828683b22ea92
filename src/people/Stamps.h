#pragma once
// Daily time stamps (table `stamp`): one row per working employee and day, made a month at a time
// by the generation and changed only by the sheet's save. The sheet's grid `mfgDetail` has nine
// shown columns (id, name, date, site, work, overtime, advance, extra, note) and a hidden tenth, the
// stamp's `st_no`, by which the save finds each row again whatever the grid shows (a day of every
// employee, or one employee's month). Dates are stored in the Christian era and shown in the
// configured calendar. Works on the grid model, never on a widget.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/GridModel.h"
#include "base/RecordVersion.h"
#include "base/ClaimedPress.h"

namespace qv::people {

// Grid columns of the sheet.
namespace col {
constexpr int Id = 0, Name = 1, Date = 2, Site = 3, Work = 4, Ot = 5, Pay = 6, Loan = 7, Comment = 8, Key = 9;
}

// Header texts, widths and alignments of the nine columns; the key column hidden.
void GridTitle(GridModel &grid);

// A row's four amounts (work, overtime, advance, extra: col::Work .. col::Loan) as numbers.
using StampAmounts = std::array<Fixed, 4>;

// What a sheet showed when it was read, kept by its window: each stamp's cells and version by its
// number. The same day is saved at several desks; a save writes only the rows changed since this
// read, each claimed at the version read, so another desk's rows are left as it saved them.
// The amounts the save writes are the numbers kept here (as stored, then as each column's kind read
// what the clerk typed), never the grid's texts read once more.
struct SheetRead {
    QHash<QString, QStringList> shown;  // st_no -> the row's editable cells, as SaveSheet compares them
    ReadVersions versions;
    QHash<QString, StampAmounts> amounts;  // st_no -> the row's amounts now
};
// Keeps the amount a column's kind read from what was typed into an amount cell (col::Work ..
// col::Loan) of the stamp `key`; any other column is QvError(100).
void KeepTypedAmount(SheetRead &read, const QString &key, int column, Fixed value);

// The day sheet: every working employee's row of that day, by employee. Returns the number of rows.
// `read`, when given, is replaced by what this read showed.
int LoadDaySheet(const QString &db, const QDate &day, bool buddhist, GridModel &grid, SheetRead *read = nullptr);

// The outcome of a generation: 120 when somebody got rows, 121 when nobody works, 0 when every
// working employee already had rows in that month. Rows this call made whose commit's answer was
// lost count as made by it.
struct Generation {
    int outcome = 0;
    int rows = 0;
};
// Makes a row for every day of the day's month for each working employee who has no row in that
// month yet, numbered on from the largest st_no, all in one transaction (a failure stores none).
Generation GenerateMonth(const QString &db, const QDate &day);
// True while some working employee has no row in the day's month (a new hire after the month was
// made): a generation then has rows to add.
bool MonthLacksStamps(const QString &db, const QDate &day);

// Writes the rows changed since `read` back to their stamps by key: site, work, overtime, advance,
// extra and note; a row left as read is not written. Each written stamp's version is claimed first:
// one saved at another desk since gives RecordChanged (140) naming that save, one gone RecordGone
// (3001). All or nothing. The rows changed go in one statement, whatever their number. On success
// `read` holds what was saved. Returns the rows written.
// The press is the window's (base/ClaimedPress.h): a commit never answered is asked after by its
// token, and a press again finds its own rows stored, at the versions its write left (a row another
// desk saved since is then refused with 140, never written over). Rows changed on screen since are
// saved over them.
int SaveSheet(const QString &db, const GridModel &grid, SheetRead &read, const QString &login, ClaimedPress &press);

// One employee's month in the sheet (the employee box's text: id, blank, name). An employee
// deleted since the box was filled: RecordGone (3001) naming them.
struct MonthView {
    double rate = 0;
    QString payType;  // "M" monthly, "D" daily
    int rows = 0;
};
MonthView LoadMonthView(const QString &db, const QString &employeeEntry, const QDate &month, bool buddhist,
                        GridModel &grid, SheetRead *read = nullptr);

// The pay of a month from the sheet's rows (the amounts `read` keeps of each, two decimals). A daily rate pays per day worked; a monthly rate is the month's pay whatever the days.
struct PaySummary {
    double worked = 0, overtimeHours = 0, advances = 0, extras = 0, overtimePay = 0, net = 0;
    int days = 0;
    QString text;  // the summary line under the grid
};
PaySummary SummarisePay(const GridModel &grid, const SheetRead &read, double rate, const QString &payType, double overtimeRate);

// The employee box's entries of every working employee: id, blank, name.
QStringList WorkingEmployeeEntries(const QString &db);

// Where the sheet's current cell goes for a key in an editor (the desktop's key codes, shift 1 with
// Shift alone): Enter and the arrows move over the editable columns 3 to 8 and wrap between rows;
// Tab walks columns 0 to 7 and goes on at column 0 of the next row; Shift+Tab steps back.
GridCell StampSheetMove(const GridLook &grid, GridCell from, int keyCode, int shift);

// The overtime pay per hour of row '1'; QvError(3021) without it.
double OvertimeRate(const QString &db);

}  // namespace qv::people
