#pragma once
// The cash book's calendar: the 24 months offered (last year and this year) and the short month
// names of its grid and print. The cash book keeps its dates ("yyyy-mm-dd" in cashbook and
// cashbalance) with the year in the Buddhist era, the one era of its books whatever the desk's
// calendar (base/ThaiDate.h BooksYear): month keys ("2569-12") are of that era, and a desk shows and
// takes years of its own calendar, so that desks of both calendars keep one month in one book.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>
#include "base/WriteToken.h"

namespace qv::accounts {

struct MonthEntry {
    QString caption;   // "ธันวาคม 2569", or "ธันวาคม 2026" on a Christian desk
    QString key;       // "2569-12", as cb_date starts, whatever the desk's calendar
};

// Last year's twelve months, then this year's, of today's year; captions in the desk's calendar.
std::vector<MonthEntry> MonthList(const QDate &today, bool buddhist);
// The index of this year's month (1..12) in MonthList: 11 + month.
inline int CurrentMonthIndex(int month) { return 11 + month; }
// The key of the month before a month key ("2567-01" -> "2566-12"): the month whose closing is
// brought forward. Empty for a text that is no month key.
QString PreviousMonthKey(const QString &key);
// "01".."12" -> "ม.ค.".."ธ.ค."; any other text leaves out as it was.
void Month_TH(const QString &month, QString &out);
// A stored entry's date as the grid and the print show it: "2567-01-05" -> "05 ม.ค. 2567", or
// "05 ม.ค. 2024" on a Christian desk. A text that is no date is shown as it is.
QString StoredDateText(const QString &stored, bool buddhist);
// A picked date as the grid shows it, "5 ม.ค. 2567" (the desk's calendar), and as it is stored,
// "2567-01-05" (the books' era).
QString PickedDateText(const QDate &date, bool buddhist);
QString PickedDateKey(const QDate &date);
// The date of a stored key ("2567-01-05": 5 January 2024; a year below 2400 is a Christian year);
// invalid when it is none.
QDate DateOfKey(const QString &key);

}  // namespace qv::accounts

namespace qv::accounts {

// The declaration of an entry's income, goods and other payment (base/NumberKind.h): what it takes
// is what the month's print holds (the print fit test stages its largest value).
inline constexpr char kCashAmountKind[] = "money?";

// One cash-book entry; money in satang.
struct CashEntry {
    qint64 no = 0;
    QString date;      // "yyyy-mm-dd", the year in the Buddhist era (the books')
    QString desc;
    int64_t income = 0, payment = 0, other = 0;
    QString comment;
    QString user;      // cb_user, the author of a stored entry
};

// The stored entries of company cpNo in month key ("2567-06"), by date then number.
std::vector<CashEntry> LoadMonth(const QString &db, int cpNo, const QString &monthKey);
// The balance the month brings forward: the latest closing of the month before it for the same
// company; 0 when that month was never closed.
int64_t BroughtForward(const QString &db, int cpNo, const QString &monthKey);
struct Closing {
    int64_t income = 0, payment = 0, balance = 0;
    friend bool operator==(const Closing &, const Closing &) = default;
};
// A stored closing that a store works out again: its month key and its figures before and after.
// waits: the login may not close that month again (MayCloseMonth), so its closing keeps `before`
// and waits for its closing (ClosingWaits); `after` is then `before`.
struct ClosingChange {
    QString monthKey;
    Closing before, after;
    bool waits = false;
};
// Stores new entries in one transaction, numbered after the largest stored number; nothing is
// stored when one fails. A closed month that takes an entry is closed again from its stored
// entries under `user`'s name, and every closed month after it brings the new balance forward,
// in the same transaction, as far as the login may close those months (an administrator, or the
// login that closed it): a month another login closed keeps its figures and its author and
// waits for its closing, and the months after it follow the figures it keeps. Returns the
// closings changed or left waiting (ClosingsChangedBy).
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
std::vector<ClosingChange> SaveEntries(const QString &db, int cpNo, const QString &user,
                                       const std::vector<CashEntry> &entries, bool administrator, WriteToken &token);
// The stored closings of the company that storing `entries` (and, with closeKey, closing that
// month) by `user` changes or leaves waiting: a closed month an entry falls in, and each closed
// month after it whose balance brought forward follows, in month order. Nothing is written; the
// window asks with it first.
std::vector<ClosingChange> ClosingsChangedBy(const QString &db, int cpNo, const std::vector<CashEntry> &entries,
                                             const QString &closeKey, const QString &user, bool administrator);
// True when the company's month is closed but its closing no longer holds its stored entries
// (an entry was saved into it by a login that may not close it again): it waits to be closed again.
bool ClosingWaits(const QString &db, int cpNo, const QString &monthKey);
// "มิถุนายน 2567": a month key as the month list names it in the desk's calendar; the key itself
// when it is none.
QString MonthCaption(const QString &monthKey, bool buddhist);
// The question a save asks before it changes stored closings, naming their months ("... ของเดือน
// มิถุนายน 2567, กรกฎาคม 2567 ...", in the desk's calendar); empty when it changes none.
QString ClosingsQuestion(const std::vector<ClosingChange> &changes, bool buddhist);

// A new row of the grid as typed: the date key (empty when no date was picked), the description,
// the three amounts in satang as their column's kind read them (none: the cell was never typed
// into) and the comment.
struct NewCashRow {
    QString dateKey, desc;
    std::optional<int64_t> income, payment, other;
    QString comment;
};
// The entries of the new rows: a row without a date takes the date of the nearest row above it;
// wholly empty rows are left out. A first row without a date is QvError(100) naming the row
// (1 = the first new row) in its detail; see BadCashRow.
std::vector<CashEntry> EntriesOfNewRows(const std::vector<NewCashRow> &rows);
// The row EntriesOfNewRows refused: 1 for the first new row; 0 when all are fine.
int BadCashRow(const std::vector<NewCashRow> &rows);
// The question a save asks before it stores an entry that the shown month (key shownKey of the
// window's month list) will not show: the first such entry's date and the month it is kept under,
// or that the list offers no such month. Empty when every entry falls in the shown month.
QString OutsideMonthQuestion(const std::vector<CashEntry> &entries, const QString &shownKey,
                             const std::vector<MonthEntry> &months, bool buddhist);

// The print of a month: the company's stored entries of the month, by entry number, staged into
// the report store's cashbook (numbered 1, 2 ...); returns how many. The paper writes years of the
// desk's era (`buddhist`), as every paper's dates are printed (thaidate) and the window shows them.
int StageCashBookMonth(const QString &db, const QString &programDir, int cpNo, const QString &monthKey, bool buddhist);
// Parameters of rptCashbook: company name, taxpayer number, the month's caption (the desk's era, as
// the paper's dates), account and the balance the month brings forward (plain number), so the
// print ends on the window's profit or loss.
QStringList CashBookParameters(const QString &db, int cpNo, const QString &monthKey, const QString &account, bool buddhist);

// True when the company's month has a closing already.
bool IsClosed(const QString &db, int cpNo, const QString &monthKey);
// Stores `entries` (rows typed and not saved yet) and closes the company's month from its stored
// entries (payments are goods and other): brought forward + income - payments, dated the month's
// last day, in one transaction. An earlier closing of the same month is replaced, and every closed
// month after it brings the new balance forward. Returns the month's closing. A closing another
// login stored is replaced only by an administrator: for anyone else message 111 (no right), and
// nothing is stored.
Closing CloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user,
                   const std::vector<CashEntry> &entries = {}, bool administrator = true);
// The same with the press's token, kept by the window until the outcome is known
// (base/WriteToken.h): a press found stored returns the closing that press stored.
Closing CloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user,
                   const std::vector<CashEntry> &entries, bool administrator, WriteToken &token);
// Whether `user` may close the month: it is not closed, or closed by `user`, or `administrator`.
bool MayCloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user, bool administrator);

}  // namespace qv::accounts
