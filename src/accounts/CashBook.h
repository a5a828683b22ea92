#pragma once
// The cash book's calendar: the 24 months offered (last year and this year, in the desktop's
// calendar) and the short month names of its grid and print.
#include <QString>
#include <cstdint>
#include <vector>

namespace qv::accounts {

struct MonthEntry {
    QString caption;   // "มกราคม 2567"
    QString key;       // "2567-01", as cb_date starts
};

// Last year's twelve months, then this year's; year is this year in the calendar shown.
std::vector<MonthEntry> MonthList(int year);
// The index of this year's month (1..12) in MonthList: 11 + month.
inline int CurrentMonthIndex(int month) { return 11 + month; }
// The full Thai name of month 1..12 (empty outside).
QString MonthName(int month);
// The key of the month before a month key ("2567-01" -> "2566-12"): the month whose closing is
// brought forward. Empty for a text that is no month key.
QString PreviousMonthKey(const QString &key);
// "01".."12" -> "ม.ค.".."ธ.ค."; any other text leaves out as it was.
void Month_TH(const QString &month, QString &out);

}  // namespace qv::accounts

namespace qv::accounts {

// One cash-book entry; money in satang.
struct CashEntry {
    qint64 no = 0;
    QString date;      // "yyyy-mm-dd", year as the calendar setting stores it
    QString desc;
    int64_t income = 0, payment = 0, other = 0;
    QString comment;
};

// The stored entries of company cpNo in month key ("2567-06"), by date then number.
std::vector<CashEntry> LoadMonth(const QString &db, int cpNo, const QString &monthKey);
// The balance the month brings forward: the latest closing of the month before it for the same
// company; 0 when that month was never closed.
int64_t BroughtForward(const QString &db, int cpNo, const QString &monthKey);
// Stores new entries in one transaction, numbered after the largest stored number; nothing is
// stored when one fails.
void SaveEntries(const QString &db, int cpNo, const QString &user, const std::vector<CashEntry> &entries);

struct Closing {
    int64_t income = 0, payment = 0, balance = 0;
};
// True when the company's month has a closing already.
bool IsClosed(const QString &db, int cpNo, const QString &monthKey);
// Closes the company's month from its stored entries (payments are goods and other): brought
// forward + income - payments, dated the month's last day. An earlier closing of the same month
// is replaced, in one transaction.
Closing CloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user);

}  // namespace qv::accounts
