#include "accounts/CashBook.h"
#include "accounts/Billing.h"
#include "base/ServerWaits.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <set>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/ThaiDate.h"
#include "base/WriteToken.h"
#include "printing/ReportRun.h"

namespace qv::accounts {

std::vector<MonthEntry> MonthList(const QDate &today, bool buddhist) {
    std::vector<MonthEntry> out;
    out.reserve(24);
    const int year = BooksYear(today.year());
    for (int y : {year - 1, year})
        for (int m = 1; m <= 12; ++m) {
            const QString key = QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'));
            out.push_back({MonthCaption(key, buddhist), key});
        }
    return out;
}

QString PreviousMonthKey(const QString &key) {
    if (key.size() != 7 || key[4] != QLatin1Char('-')) return QString();
    bool okYear = false, okMonth = false;
    int year = key.left(4).toInt(&okYear);
    int month = key.mid(5, 2).toInt(&okMonth);
    if (!okYear || !okMonth || month < 1 || month > 12) return QString();
    if (--month == 0) { month = 12; --year; }
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

void Month_TH(const QString &month, QString &out) {
    const bool twoDigits = month.size() == 2 && month[0].isDigit() && month[1].isDigit()
                           && month[0].unicode() < 128 && month[1].unicode() < 128;
    const int i = twoDigits ? month.toInt() - 1 : -1;
    if (i >= 0 && i < 12) out = ThaiMonthShortName(i + 1);
}

QString StoredDateText(const QString &stored, bool buddhist)
{
    const QDate date = DateOfKey(stored);
    if (!date.isValid()) return stored;
    QString month;
    Month_TH(stored.mid(5, 2), month);
    return stored.mid(8, 2) + QLatin1Char(' ') + month + QLatin1Char(' ') + QString::number(DisplayYear(date, buddhist));
}

QString PickedDateText(const QDate &date, bool buddhist)
{
    QString month;
    Month_TH(QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')), month);
    return QStringLiteral("%1 %2 %3").arg(date.day(), 2, 10, QLatin1Char('0')).arg(month).arg(DisplayYear(date, buddhist));
}

QString PickedDateKey(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(BooksYear(date.year()), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate DateOfKey(const QString &key)
{
    // Day by day, not by shifting a date: 29 February 2567 is a leap day of 2024.
    if (key.size() != 10 || key[4] != QLatin1Char('-') || key[7] != QLatin1Char('-')) return {};
    bool y = false, m = false, d = false;
    const int year = key.left(4).toInt(&y), month = key.mid(5, 2).toInt(&m), day = key.mid(8, 2).toInt(&d);
    if (!y || !m || !d) return {};
    return QDate(BooksYear(year) - BuddhistEraOffset, month, day);
}

}  // namespace qv::accounts


namespace qv::accounts {

namespace {
int64_t satangOf(const Recordset &rs, const QString &field) { return SatangOf(rs, field); }
QString plain(int64_t satang) { return formatSatang(satang).remove(QLatin1Char(',')); }
QString lastDayOf(const QString &monthKey) {
    const int year = BooksYear(monthKey.left(4).toInt()) - BuddhistEraOffset;
    const int month = monthKey.mid(5, 2).toInt();
    return monthKey + QStringLiteral("-%1").arg(QDate(year, month, 1).daysInMonth(), 2, 10, QLatin1Char('0'));
}
void requireKey(const QString &monthKey) {
    if (PreviousMonthKey(monthKey).isEmpty()) throw QvError(err::InvalidValue, monthKey);
}
}  // namespace

std::vector<CashEntry> LoadMonth(const QString &db, int cpNo, const QString &monthKey) {
    requireKey(monthKey);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select * from cashbook where cb_comp=? and cb_date like ? order by cb_date, cb_no"),
                  {QString::number(cpNo), monthKey + QStringLiteral("-%")});
    std::vector<CashEntry> out;
    for (; !rs.eof(); rs.moveNext()) {
        CashEntry e;
        e.no = rs.integer(QStringLiteral("cb_no"));
        e.date = rs.textOr(QStringLiteral("cb_date"));
        e.desc = rs.textOr(QStringLiteral("cb_desc"));
        e.income = satangOf(rs, QStringLiteral("cb_income"));
        e.payment = satangOf(rs, QStringLiteral("cb_payment"));
        e.other = satangOf(rs, QStringLiteral("cb_other"));
        e.comment = rs.textOr(QStringLiteral("cb_comment"));
        e.user = rs.textOr(QStringLiteral("cb_user"));
        out.push_back(e);
    }
    return out;
}

int64_t BroughtForward(const QString &db, int cpNo, const QString &monthKey) {
    requireKey(monthKey);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select cb_balance from cashbalance where cb_comp=? and cb_date like ? "
                                 "order by cb_no desc limit 1"),
                  {QString::number(cpNo), PreviousMonthKey(monthKey) + QStringLiteral("-%")});
    return rs.eof() ? 0 : satangOf(rs, QStringLiteral("cb_balance"));
}

namespace {
bool emptyRow(const NewCashRow &r)
{
    for (const QString *t : {&r.dateKey, &r.desc, &r.comment})
        if (!t->trimmed().isEmpty()) return false;
    return !r.income && !r.payment && !r.other;
}
}  // namespace

int BadCashRow(const std::vector<NewCashRow> &rows)
{
    QString date;
    for (size_t i = 0; i < rows.size(); ++i) {
        const NewCashRow &r = rows[i];
        if (emptyRow(r)) continue;
        if (!r.dateKey.isEmpty()) date = r.dateKey;
        if (date.isEmpty()) return int(i) + 1;
    }
    return 0;
}

std::vector<CashEntry> EntriesOfNewRows(const std::vector<NewCashRow> &rows)
{
    if (const int bad = BadCashRow(rows)) throw QvError(err::InvalidValue, QStringLiteral("new row %1").arg(bad));
    std::vector<CashEntry> out;
    QString date;
    for (const NewCashRow &r : rows) {
        if (emptyRow(r)) continue;
        if (!r.dateKey.isEmpty()) date = r.dateKey;
        CashEntry e;
        e.date = date;
        e.desc = r.desc;
        e.income = r.income.value_or(0);
        e.payment = r.payment.value_or(0);
        e.other = r.other.value_or(0);
        e.comment = r.comment;
        out.push_back(e);
    }
    return out;
}

QString OutsideMonthQuestion(const std::vector<CashEntry> &entries, const QString &shownKey,
                             const std::vector<MonthEntry> &months, bool buddhist)
{
    for (const CashEntry &e : entries) {
        const QString key = e.date.left(7);
        if (key == shownKey) continue;
        QString text = QStringLiteral("รายการวันที่ ") + StoredDateText(e.date, buddhist) + QStringLiteral(" ไม่อยู่ในเดือนที่แสดง");
        const auto month = std::find_if(months.begin(), months.end(), [&](const MonthEntry &m) { return m.key == key; });
        if (month != months.end())
            text += QStringLiteral(" จะแสดงในเดือน ") + month->caption;
        else
            text += QStringLiteral(" และไม่อยู่ในรายการเดือนที่เลือกได้");
        return text + QStringLiteral(" ต้องการบันทึกหรือไม่ ?");
    }
    return QString();
}

int StageCashBookMonth(const QString &db, const QString &programDir, int cpNo, const QString &monthKey, bool buddhist)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    requireKey(monthKey);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select * from cashbook where cb_comp=? and cb_date like ? order by cb_no"),
                  {QString::number(cpNo), monthKey + QStringLiteral("-%")});
    printing::Staging staging(programDir);
    QSqlDatabase report = staging.db();
    report.transaction();
    int i = 0;
    try {
        staging.clear(QStringLiteral("cashbook"));
        for (; !rs.eof(); rs.moveNext())
            staging.insert(QStringLiteral("cashbook"),
                           {++i, StoredDateText(rs.textOr(QStringLiteral("cb_date")), buddhist), rs.textOr(QStringLiteral("cb_desc")),
                            double(satangOf(rs, QStringLiteral("cb_income"))) / 100,
                            double(satangOf(rs, QStringLiteral("cb_payment"))) / 100,
                            double(satangOf(rs, QStringLiteral("cb_other"))) / 100, rs.textOr(QStringLiteral("cb_comment"))});
    } catch (...) {
        report.rollback();
        throw;
    }
    report.commit();
    return i;
}

QStringList CashBookParameters(const QString &db, int cpNo, const QString &monthKey, const QString &account, bool buddhist)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select cp_comp, cp_id from company where cp_no=?"), {cpNo});
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile %1").arg(cpNo));
    return {rs.textOr(QStringLiteral("cp_comp")), rs.textOr(QStringLiteral("cp_id")), MonthCaption(monthKey, buddhist), account,
            plain(BroughtForward(db, cpNo, monthKey))};
}

namespace {
// The month an entry is kept under ("2567-06"); empty for a date that names none.
QString monthOf(const QString &date)
{
    const QString key = date.left(7);
    return PreviousMonthKey(key).isEmpty() ? QString() : key;
}

struct MonthSum {
    int64_t income = 0, payment = 0;
};
using ClosingMap = std::map<QString, Closing>;
using SumMap = std::map<QString, MonthSum>;

void addTo(SumMap &sums, const CashEntry &e)
{
    const QString key = monthOf(e.date);
    if (key.isEmpty()) return;
    MonthSum &s = sums[key];
    s.income += e.income;
    s.payment += e.payment + e.other;
}

// The company's stored closings by month; of a month closed more than once, the latest, as the
// balance brought forward reads it. lock: the rows stay locked to the caller's transaction.
// authors: when given, takes each month's closing login (cb_user).
ClosingMap storedClosings(const QString &db, int cpNo, bool lock, std::map<QString, QString> *authors = nullptr)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select cb_date, cb_income, cb_payment, cb_balance, cb_user from cashbalance where cb_comp=? "
                                 "order by cb_no")
                      + (lock ? QStringLiteral(" for update") : QString()),
                  {QString::number(cpNo)});
    ClosingMap out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = monthOf(rs.textOr(QStringLiteral("cb_date")));
        if (key.isEmpty()) continue;
        out[key] = {satangOf(rs, QStringLiteral("cb_income")), satangOf(rs, QStringLiteral("cb_payment")),
                    satangOf(rs, QStringLiteral("cb_balance"))};
        if (authors) (*authors)[key] = rs.textOr(QStringLiteral("cb_user"));
    }
    return out;
}

// The stored entries' totals of every month from fromKey on.
SumMap storedSums(const QString &db, int cpNo, const QString &fromKey)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select cb_date, cb_income, cb_payment, cb_other from cashbook where cb_comp=? "
                                 "and cb_date >= ?"),
                  {QString::number(cpNo), fromKey});
    SumMap out;
    for (; !rs.eof(); rs.moveNext()) {
        CashEntry e;
        e.date = rs.textOr(QStringLiteral("cb_date"));
        e.income = satangOf(rs, QStringLiteral("cb_income"));
        e.payment = satangOf(rs, QStringLiteral("cb_payment"));
        e.other = satangOf(rs, QStringLiteral("cb_other"));
        addTo(out, e);
    }
    return out;
}

// The earliest month that entries, or a closing of closeKey, change; empty when none.
QString firstMonth(const std::vector<CashEntry> &entries, const QString &closeKey)
{
    QString first = closeKey;
    for (const CashEntry &e : entries)
        if (const QString key = monthOf(e.date); !key.isEmpty() && (first.isEmpty() || key < first)) first = key;
    return first;
}

struct Reclosed {
    QString monthKey;
    std::optional<Closing> before;   // none: the month is closed for the first time
    Closing after;
    bool waits = false;              // its figures would change, but the login may not close it again
};

// Which stored closings a login may work out again: an administrator any, anyone else only the
// months it closed itself (the closing right of CloseMonth, reached by every derived write).
struct ClosingRight {
    bool administrator = true;
    QString user;
    std::map<QString, QString> authors;  // each closed month's closing login
    bool mayReclose(const QString &key) const
    {
        if (administrator) return true;
        const auto a = authors.find(key);
        return a == authors.end() || a->second == user;
    }
};

// Every closing from fromKey on worked out again in month order from its month's totals and the
// closing of the month before it (0 when that month is not closed): the closed months, and
// closeKey, which is closed whether it was or not. closings takes the new figures. A closed month
// the login may not close again keeps its stored figures and waits for its closing; the months
// after it bring those forward.
std::vector<Reclosed> recloseFrom(ClosingMap &closings, const SumMap &sums, const QString &fromKey,
                                  const QString &closeKey, const ClosingRight &right)
{
    std::set<QString> keys;
    for (const auto &[key, c] : closings)
        if (key >= fromKey) keys.insert(key);
    if (!closeKey.isEmpty()) keys.insert(closeKey);
    std::vector<Reclosed> out;
    for (const QString &key : keys) {
        const auto before = closings.find(PreviousMonthKey(key));
        const auto sum = sums.find(key);
        const MonthSum s = sum == sums.end() ? MonthSum{} : sum->second;
        const Closing after{s.income, s.payment, (before == closings.end() ? 0 : before->second.balance) + s.income - s.payment};
        const auto stored = closings.find(key);
        Reclosed r{key, stored == closings.end() ? std::nullopt : std::optional<Closing>(stored->second), after};
        if (key != closeKey && r.before && *r.before != after && !right.mayReclose(key)) {
            r.waits = true;
            r.after = *r.before;
        }
        out.push_back(r);
        closings[key] = r.after;
    }
    return out;
}

std::vector<ClosingChange> changesOf(const std::vector<Reclosed> &reclosed)
{
    std::vector<ClosingChange> out;
    for (const Reclosed &r : reclosed)
        if (r.waits || (r.before && *r.before != r.after)) out.push_back({r.monthKey, *r.before, r.after, r.waits});
    return out;
}

void insertEntries(const QString &db, int cpNo, const QString &user, const std::vector<CashEntry> &entries)
{
    if (entries.empty()) return;
    qint64 no = NextFreeKey(db, {.table = QStringLiteral("cashbook"), .column = QStringLiteral("cb_no"), .lock = true});
    // One statement for every entry, whatever their number.
    QString sql = QStringLiteral("insert into cashbook (cb_no, cb_date, cb_desc, cb_income, cb_payment, cb_other, "
                                 "cb_comment, cb_user, cb_comp) values ");
    QVariantList binds;
    for (const CashEntry &e : entries) {
        sql += (binds.isEmpty() ? QStringLiteral("(") : QStringLiteral(",(")) + Db::placeholders(9) + QLatin1Char(')');
        binds << no++ << e.date << e.desc << plain(e.income) << plain(e.payment) << plain(e.other) << e.comment << user
              << QString::number(cpNo);
    }
    // Every number the entries took is given, not only the first drawn.
    ExecuteAll(db, {{sql, binds}, KeyGivenNote({.table = QStringLiteral("cashbook"), .column = QStringLiteral("cb_no")}, no - 1)});
}

// The number of a new closing: 0 for the first the company's books ever hold, then above every
// closing number ever given, so that the closing a month's new one replaces (deleted with it), or
// one deleted elsewhere, never lends its number to another. Drawn under lock.
qint64 closingNumber(const QString &db)
{
    const KeyColumn closings{.table = QStringLiteral("cashbalance"), .column = QStringLiteral("cb_no"), .lock = true};
    if (Db::scalar(db, QStringLiteral("select count(*) from cashbalance for update")).toLongLong() == 0
        && KeptLargestKey(db, closings) < 0) {
        NoteKeyGiven(db, closings, 0);
        return 0;
    }
    return NextFreeKey(db, closings);
}

// The one place closings are stored: inside the caller's transaction, after its entries went in,
// every closing from the first month they touch (or closeKey) on is worked out again and written
// where it changed, under the login that changed it; closeKey gets a closing of its own, replacing
// any earlier one. A month the login may not close again is left as it was, waiting (ClosingWaits).
std::vector<Reclosed> storeClosings(const QString &db, int cpNo, const QString &user, const QString &fromKey,
                                    const QString &closeKey, bool administrator)
{
    if (fromKey.isEmpty()) return {};
    ClosingRight right{administrator, user, {}};
    ClosingMap closings = storedClosings(db, cpNo, true, &right.authors);
    const std::vector<Reclosed> reclosed = recloseFrom(closings, storedSums(db, cpNo, fromKey), fromKey, closeKey, right);
    for (const Reclosed &r : reclosed) {
        const QVariantList figures{plain(r.after.income), plain(r.after.payment), plain(r.after.balance)};
        if (r.monthKey == closeKey) {
            const qint64 no = closingNumber(db);
            Db::execute(db, QStringLiteral("delete from cashbalance where cb_comp=? and cb_date like ?"),
                        {QString::number(cpNo), r.monthKey + QStringLiteral("-%")});
            Db::execute(db, QStringLiteral("insert into cashbalance (cb_no, cb_date, cb_income, cb_payment, cb_balance, "
                                           "cb_user, cb_comp) values (?,?,?,?,?,?,?)"),
                        {no, lastDayOf(r.monthKey), figures[0], figures[1], figures[2], user, QString::number(cpNo)});
        } else if (!r.waits && r.before && *r.before != r.after) {
            // The closing's figures are now this login's work: it is named as their author.
            Db::execute(db, QStringLiteral("update cashbalance set cb_income=?, cb_payment=?, cb_balance=?, cb_user=? "
                                           "where cb_comp=? and cb_date like ?"),
                        figures + QVariantList{user, QString::number(cpNo), r.monthKey + QStringLiteral("-%")});
        }
    }
    return reclosed;
}
// What a press of the sheet stores: its new rows, as the login's.
void contentOf(StoreContent &content, int cpNo, const QString &user, const std::vector<CashEntry> &entries)
{
    content << qint64(cpNo) << user;
    for (const CashEntry &e : entries)
        content << e.no << e.date << e.desc << qint64(e.income) << qint64(e.payment) << qint64(e.other) << e.comment;
}
}  // namespace

std::vector<ClosingChange> SaveEntries(const QString &db, int cpNo, const QString &user,
                                       const std::vector<CashEntry> &entries, bool administrator, WriteToken &token)
{
    std::vector<ClosingChange> changes;
    StoreContent content;
    contentOf(content, cpNo, user, entries);
    RunStore(token, db, StoreKind::CashEntries, content, [&] {
        insertEntries(db, cpNo, user, entries);
        changes = changesOf(storeClosings(db, cpNo, user, firstMonth(entries, QString()), QString(), administrator));
        return StoredRecord{QString::number(entries.size()), firstMonth(entries, QString())};
    });
    // Found stored after its commit went unanswered: the closings are those of that run.
    return changes;
}

std::vector<ClosingChange> ClosingsChangedBy(const QString &db, int cpNo, const std::vector<CashEntry> &entries,
                                             const QString &closeKey, const QString &user, bool administrator)
{
    const QString from = firstMonth(entries, closeKey);
    if (from.isEmpty()) return {};
    ClosingRight right{administrator, user, {}};
    ClosingMap closings = storedClosings(db, cpNo, false, &right.authors);
    SumMap sums = storedSums(db, cpNo, from);
    for (const CashEntry &e : entries) addTo(sums, e);
    return changesOf(recloseFrom(closings, sums, from, closeKey, right));
}

bool ClosingWaits(const QString &db, int cpNo, const QString &monthKey)
{
    requireKey(monthKey);
    ClosingMap closings = storedClosings(db, cpNo, false);
    const auto stored = closings.find(monthKey);
    if (stored == closings.end()) return false;
    const SumMap sums = storedSums(db, cpNo, monthKey);
    const auto sum = sums.find(monthKey);
    const MonthSum s = sum == sums.end() ? MonthSum{} : sum->second;
    const auto before = closings.find(PreviousMonthKey(monthKey));
    const Closing now{s.income, s.payment, (before == closings.end() ? 0 : before->second.balance) + s.income - s.payment};
    return now != stored->second;
}

QString MonthCaption(const QString &monthKey, bool buddhist)
{
    if (PreviousMonthKey(monthKey).isEmpty()) return monthKey;
    return ThaiMonthName(monthKey.mid(5, 2).toInt()) + QLatin1Char(' ')
           + QString::number(ShownBooksYear(monthKey.left(4).toInt(), buddhist));
}

QString ClosingsQuestion(const std::vector<ClosingChange> &changes, bool buddhist)
{
    if (changes.empty()) return QString();
    QStringList months, waiting;
    for (const ClosingChange &c : changes) (c.waits ? waiting : months) << MonthCaption(c.monthKey, buddhist);
    QString text;
    if (!months.isEmpty())
        text = QStringLiteral("สรุปรายได้ที่บันทึกไว้ของเดือน ") + months.join(QStringLiteral(", "))
               + QStringLiteral(" จะคำนวณใหม่ตามรายการที่บันทึก (ยอดยกมาของเดือนถัดไปเปลี่ยนตาม)");
    if (!waiting.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" และ")) + QStringLiteral("สรุปรายได้ของเดือน ")
                + waiting.join(QStringLiteral(", "))
                + QStringLiteral(" ผู้อื่นบันทึกไว้ จะคงยอดเดิมและรอบันทึกสรุปรายได้ใหม่");
    return text + QStringLiteral(" ต้องการบันทึกหรือไม่ ?");
}

bool IsClosed(const QString &db, int cpNo, const QString &monthKey) {
    requireKey(monthKey);
    return Db::scalar(db, QStringLiteral("select count(*) from cashbalance where cb_comp=? and cb_date like ?"),
                      {QString::number(cpNo), monthKey + QStringLiteral("-%")}).toLongLong() > 0;
}

bool MayCloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user, bool administrator)
{
    requireKey(monthKey);
    if (administrator) return true;
    return Db::scalar(db, QStringLiteral("select count(*) from cashbalance where cb_comp=? and cb_date like ? and cb_user<>?"),
                      {QString::number(cpNo), monthKey + QStringLiteral("-%"), user}).toLongLong() == 0;
}

Closing CloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user,
                   const std::vector<CashEntry> &entries, bool administrator)
{
    WriteToken press;
    return CloseMonth(db, cpNo, monthKey, user, entries, administrator, press);
}

Closing CloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user,
                   const std::vector<CashEntry> &entries, bool administrator, WriteToken &token)
{
    requireKey(monthKey);
    // The sheet's new rows are stored with the closing: a press found stored by its token has
    // stored them, and is never run a second time.
    StoreContent content;
    content << monthKey << qint64(administrator);
    contentOf(content, cpNo, user, entries);
    Closing closing;
    const StoreOutcome stored = RunStore(token, db, StoreKind::MonthClosing, content, [&] {
        if (!MayCloseMonth(db, cpNo, monthKey, user, administrator))
            throw QvError(err::NoRights, QStringLiteral("the month was closed by another login"));
        insertEntries(db, cpNo, user, entries);
        closing = Closing{};
        for (const Reclosed &r : storeClosings(db, cpNo, user, firstMonth(entries, monthKey), monthKey, administrator))
            if (r.monthKey == monthKey) closing = r.after;
        return StoredRecord{monthKey, monthKey};
    });
    if (stored.foundByToken) {
        const ClosingMap closings = storedClosings(db, cpNo, false);
        const auto found = closings.find(monthKey);
        return found == closings.end() ? Closing{} : found->second;
    }
    return closing;
}

}  // namespace qv::accounts
