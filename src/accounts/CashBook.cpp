#include "accounts/CashBook.h"
#include "accounts/Billing.h"

#include <QDate>
#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/ThaiDate.h"
#include "printing/ReportRun.h"

namespace qv::accounts {

std::vector<MonthEntry> MonthList(int year) {
    std::vector<MonthEntry> out;
    out.reserve(24);
    for (int y : {year - 1, year})
        for (int m = 1; m <= 12; ++m)
            out.push_back({ThaiMonthName(m) + QLatin1Char(' ') + QString::number(y),
                           QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'))});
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

QString StoredDateText(const QString &stored)
{
    // "yyyy-mm-dd": the year as the text has it, never converted.
    QString month = stored.mid(5, 2);
    Month_TH(stored.mid(5, 2), month);
    return stored.mid(8, 2) + QLatin1Char(' ') + month + QLatin1Char(' ') + stored.left(4);
}

QString PickedDateText(const QDate &date, bool buddhist)
{
    QString month;
    Month_TH(QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')), month);
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(month).arg(DisplayYear(date, buddhist));
}

QString PickedDateKey(const QDate &date, bool buddhist)
{
    return QStringLiteral("%1-%2-%3")
        .arg(DisplayYear(date, buddhist), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate DateOfKey(const QString &key, bool buddhist)
{
    // Day by day, not by shifting a date: 29 February 2567 is a leap day of 2024.
    if (key.size() != 10 || key[4] != QLatin1Char('-') || key[7] != QLatin1Char('-')) return {};
    bool y = false, m = false, d = false;
    const int year = key.left(4).toInt(&y), month = key.mid(5, 2).toInt(&m), day = key.mid(8, 2).toInt(&d);
    if (!y || !m || !d) return {};
    return QDate(year - (buddhist ? 543 : 0), month, day);
}

}  // namespace qv::accounts

namespace qv::accounts {

namespace {
int64_t satangOf(const Recordset &rs, const QString &field) { return SatangOf(rs, field); }
QString plain(int64_t satang) { return formatSatang(satang).remove(QLatin1Char(',')); }
QString lastDayOf(const QString &monthKey) {
    int year = monthKey.left(4).toInt();
    const int month = monthKey.mid(5, 2).toInt();
    if (year > 2400) year -= BuddhistEraOffset;   // the Buddhist year has the same leap years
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
    for (const QString *t : {&r.dateKey, &r.desc, &r.income, &r.payment, &r.other, &r.comment})
        if (!t->trimmed().isEmpty()) return false;
    return true;
}
std::optional<int64_t> amountOf(const QString &cell)
{
    if (cell.trimmed().isEmpty()) return 0;
    const auto v = parseExactDecimal(cell);
    if (!v) return std::nullopt;
    return toSatang(*v);
}
}  // namespace

int BadCashRow(const std::vector<NewCashRow> &rows)
{
    QString date;
    for (size_t i = 0; i < rows.size(); ++i) {
        const NewCashRow &r = rows[i];
        if (emptyRow(r)) continue;
        if (!r.dateKey.isEmpty()) date = r.dateKey;
        if (date.isEmpty() || !amountOf(r.income) || !amountOf(r.payment) || !amountOf(r.other)) return int(i) + 1;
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
        e.income = *amountOf(r.income);
        e.payment = *amountOf(r.payment);
        e.other = *amountOf(r.other);
        e.comment = r.comment;
        out.push_back(e);
    }
    return out;
}

QString OutsideMonthQuestion(const std::vector<CashEntry> &entries, const QString &shownKey,
                             const std::vector<MonthEntry> &months)
{
    for (const CashEntry &e : entries) {
        const QString key = e.date.left(7);
        if (key == shownKey) continue;
        QString text = QStringLiteral("รายการวันที่ ") + StoredDateText(e.date) + QStringLiteral(" ไม่อยู่ในเดือนที่แสดง");
        const auto month = std::find_if(months.begin(), months.end(), [&](const MonthEntry &m) { return m.key == key; });
        if (month != months.end())
            text += QStringLiteral(" จะแสดงในเดือน ") + month->caption;
        else
            text += QStringLiteral(" และไม่อยู่ในรายการเดือนที่เลือกได้");
        return text + QStringLiteral(" ต้องการบันทึกหรือไม่ ?");
    }
    return QString();
}

int StageCashBookMonth(const QString &db, const QString &programDir, int cpNo, const QString &monthKey)
{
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
                           {++i, StoredDateText(rs.textOr(QStringLiteral("cb_date"))), rs.textOr(QStringLiteral("cb_desc")),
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

QStringList CashBookParameters(const QString &db, int cpNo, const QString &monthKey, const QString &monthCaption,
                               const QString &account)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select cp_comp, cp_id from company where cp_no=?"), {cpNo});
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile %1").arg(cpNo));
    return {rs.textOr(QStringLiteral("cp_comp")), rs.textOr(QStringLiteral("cp_id")), monthCaption, account,
            plain(BroughtForward(db, cpNo, monthKey))};
}

void SaveEntries(const QString &db, int cpNo, const QString &user, const std::vector<CashEntry> &entries) {
    RunTransaction(db, [&] {
    qint64 no = NextFreeKey(db, {.table = QStringLiteral("cashbook"), .column = QStringLiteral("cb_no"), .lock = true});
    for (const CashEntry &e : entries)
        Db::execute(db, QStringLiteral("insert into cashbook (cb_no, cb_date, cb_desc, cb_income, cb_payment, "
                                       "cb_other, cb_comment, cb_user, cb_comp) values (?,?,?,?,?,?,?,?,?)"),
                    {no++, e.date, e.desc, plain(e.income), plain(e.payment), plain(e.other), e.comment, user,
                     QString::number(cpNo)});
    });
}

bool IsClosed(const QString &db, int cpNo, const QString &monthKey) {
    requireKey(monthKey);
    return Db::scalar(db, QStringLiteral("select count(*) from cashbalance where cb_comp=? and cb_date like ?"),
                      {QString::number(cpNo), monthKey + QStringLiteral("-%")}).toLongLong() > 0;
}

Closing CloseMonth(const QString &db, int cpNo, const QString &monthKey, const QString &user) {
    requireKey(monthKey);
    return RunTransaction(db, [&] {
    Closing c;
    for (const CashEntry &e : LoadMonth(db, cpNo, monthKey)) {
        c.income += e.income;
        c.payment += e.payment + e.other;
    }
    c.balance = BroughtForward(db, cpNo, monthKey) + c.income - c.payment;
    const QVariant top = Db::scalar(db, QStringLiteral("select max(cb_no) from cashbalance for update"));
    const qint64 no = top.isNull() ? 0 : top.toLongLong() + 1;
    Db::execute(db, QStringLiteral("delete from cashbalance where cb_comp=? and cb_date like ?"),
                {QString::number(cpNo), monthKey + QStringLiteral("-%")});
    Db::execute(db, QStringLiteral("insert into cashbalance (cb_no, cb_date, cb_income, cb_payment, cb_balance, "
                                   "cb_user, cb_comp) values (?,?,?,?,?,?,?)"),
                {no, lastDayOf(monthKey), plain(c.income), plain(c.payment), plain(c.balance), user,
                 QString::number(cpNo)});
    return c;
    });
}

}  // namespace qv::accounts
