#include "base/DocumentNumber.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/ThaiDate.h"
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {

const QString kMonthPlaceholder = QStringLiteral("mm");

RunningRow rowFrom(const Recordset &rs)
{
    RunningRow r;
    r.rnId = int(rs.integer(QStringLiteral("rn_id")));
    // A null column reads as empty: the row then simply lacks that part.
    r.dig1 = rs.textOr(QStringLiteral("rn_dig1"));
    r.digm = rs.textOr(QStringLiteral("rn_digm"));
    r.dig2 = rs.textOr(QStringLiteral("rn_dig2"));
    r.dig3 = rs.textOr(QStringLiteral("rn_dig3"));
    r.running = rs.textOr(QStringLiteral("rn_running"));
    r.dig5 = rs.textOr(QStringLiteral("rn_dig5"));
    r.dig4 = rs.textOr(QStringLiteral("rn_dig4"));
    return r;
}

// Columns are NOT NULL: an empty part is stored as the empty text.
QString nn(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

}  // namespace

QString LastCounterText(const QString &running, const QString &head, int width)
{
    if (!head.isEmpty() && running.startsWith(head)) {
        const QString rest = running.mid(head.size());
        if (isAllDigits(rest))
            return rest;
    }
    return running.right(width);
}

namespace {

// The counter of the last number issued. A number the row's own format built (its prefix, month
// and year values in front) has its counter read whole, so that a counter grown past the
// pattern's width goes on growing ("A-100" is followed by "A-101") and one whose pattern was
// widened since goes on after it ("A-045" is followed by "A-0046", never by a second "A-0001").
// Any other last number (one typed in, or stored by an older format) has its counter read from its
// last width characters.
qint64 lastCounter(const RunningRow &row, int width)
{
    QString head = row.dig1;
    if (row.digm.startsWith(kMonthPlaceholder))
        head += QString(row.digm).replace(kMonthPlaceholder, row.dig5);
    if (!row.dig2.isEmpty())
        head += QString(row.dig2).replace(row.dig2.size() >= 4 ? QStringLiteral("yyyy") : QStringLiteral("yy"), row.dig4);
    const QString text = LastCounterText(row.running, head, width);
    bool ok = false;
    const qint64 last = text.toLongLong(&ok);
    if (width == 0 || !isAllDigits(text) || !ok)
        throw QvError(err::TypeMismatch,
                      QStringLiteral("runningid %1: last counter is not a number").arg(row.rnId));
    return last;
}

}  // namespace

namespace {

// The clock's value against the stored one, for one part; nullopt when the two are not numbers.
std::optional<int> stepOf(const QString &stored, const QString &clock)
{
    bool a = false, b = false;
    const int s = stored.toInt(&a), c = clock.toInt(&b);
    if (!a || !b || !isAllDigits(stored) || !isAllDigits(clock))
        return std::nullopt;
    return c - s;
}

}  // namespace

PeriodMove ClockPeriod(const QString &storedYear, const QString &clockYear, const QString &storedMonth,
                       const QString &clockMonth, bool withYear)
{
    if (storedYear != clockYear) {
        const std::optional<int> step = stepOf(storedYear, clockYear);
        if (!step)
            return PeriodMove::Later;  // nothing stored to count on from: the clock's year begins
        if (clockYear.size() <= 2) {
            // Two digits go round every hundred years: "00" after "99" is the next year.
            const int ahead = ((*step % 100) + 100) % 100;
            return ahead < 50 ? PeriodMove::Later : PeriodMove::Earlier;
        }
        // Centuries apart is the other calendar (the Buddhist era is 543 years on), which desks
        // may use side by side: its year is compared as the same era's, so a desk of the other
        // calendar counts on in the counter's period instead of starting again at 0001.
        int years = *step;
        if (std::abs(years) >= 400) years += years > 0 ? -543 : 543;
        if (std::abs(years) >= 400)
            return PeriodMove::Later;
        if (years != 0)
            return years > 0 ? PeriodMove::Later : PeriodMove::Earlier;
    }
    if (storedMonth == clockMonth)
        return PeriodMove::Same;
    const std::optional<int> step = stepOf(storedMonth, clockMonth);
    if (!step)
        return PeriodMove::Later;
    if (withYear)
        return *step > 0 ? PeriodMove::Later : PeriodMove::Earlier;
    // A month without a year: up to half a year on is a later month, more is a clock behind.
    const int ahead = ((*step % 12) + 12) % 12;
    return ahead <= 6 ? PeriodMove::Later : PeriodMove::Earlier;
}

DrawOutcome ComputeNextDocumentNumber(const RunningRow &row, const QDate &today, bool buddhist,
                                      DrawnNumber &out)
{
    if (row.dig1.isEmpty())
        return DrawOutcome::NoFormat;

    const int width = int(row.dig3.size());
    const qint64 last = lastCounter(row, width);

    DrawnNumber d;
    d.monthValue = row.dig5;
    d.yearValue = row.dig4;
    QString text = row.dig1;

    const bool withMonth = row.digm.startsWith(kMonthPlaceholder);
    const bool withYear = !row.dig2.isEmpty();
    const bool four = row.dig2.size() >= 4;
    const QString clockMonth = withMonth ? MonthText(today) : row.dig5;
    const QString clockYear = withYear ? YearText(today, four ? 4 : 2, buddhist) : row.dig4;
    // A clock behind the counter's period (a workstation whose date is a year back across New
    // Year) keeps counting in the counter's own period: numbers never go back to 0001.
    if (ClockPeriod(withYear ? row.dig4 : QString(), withYear ? clockYear : QString(), withMonth ? row.dig5 : QString(),
                    withMonth ? clockMonth : QString(), withYear)
        == PeriodMove::Later) {
        d.monthValue = clockMonth;
        d.yearValue = clockYear;
        d.restarted = true;
    }
    if (withMonth) {
        QString part = row.digm;
        text += part.replace(kMonthPlaceholder, d.monthValue);
    }
    if (withYear) {
        QString part = row.dig2;
        text += part.replace(four ? QStringLiteral("yyyy") : QStringLiteral("yy"), d.yearValue);
    }

    const qint64 next = d.restarted ? 1 : last + 1;
    if (next > MaxDocumentCounter)
        return DrawOutcome::CounterFull;
    d.counter = next;
    text += QStringLiteral("%1").arg(d.counter, width, 10, QLatin1Char('0'));
    d.number = text;
    out = d;
    return DrawOutcome::Drawn;
}

namespace {

RunningRow runningFrom(const QVariantList &r)
{
    RunningRow row;
    row.rnId = r.value(0).toInt();
    QString *parts[] = {&row.dig1, &row.digm, &row.dig2, &row.dig3, &row.running, &row.dig5, &row.dig4};
    for (int i = 0; i < 7; ++i)
        *parts[i] = r.value(i + 1).isNull() ? QString() : r.value(i + 1).toString();
    return row;
}

}  // namespace

NumberLocks::NumberLocks(int kind, bool recordsSale) : kind_(kind), recordsSale_(recordsSale)
{
    // The first read names the result's columns; every read fills all of them.
    QStringList columns{QStringLiteral("rn_id"), QStringLiteral("rn_dig1"), QStringLiteral("rn_digm"),
                        QStringLiteral("rn_dig2"), QStringLiteral("rn_dig3"), QStringLiteral("rn_running"),
                        QStringLiteral("rn_dig5"), QStringLiteral("rn_dig4")};
    const int first = recordsSale ? std::min(kind, SaleKindsFirst) : kind;
    const int last = recordsSale ? std::max(kind, SaleKindsLast) : kind;
    // One kind by its key locks that row alone; a range also locks the rows within it, lowest first.
    if (first == last)
        add(QStringLiteral("rn"), columns, QStringLiteral("runningid where rn_id=?"), {kind});
    else
        add(QStringLiteral("rn"), columns, QStringLiteral("runningid where rn_id between ? and ? order by rn_id"),
            {first, last});
    if (recordsSale) {
        add(QStringLiteral("js"), {QStringLiteral("js_no")}, QStringLiteral("jobsale order by js_no desc limit 1"));
        add(QStringLiteral("jp"), {QStringLiteral("jp_no")}, QStringLiteral("jobpos order by jp_no desc limit 1"));
    }
}

void NumberLocks::add(const QString &tag, const QStringList &columns, const QString &from, const QVariantList &binds)
{
    if (columns.isEmpty() || columns.size() > MaxColumns)
        throw QvError(err::InvalidArgument, QStringLiteral("locking read of %1 columns").arg(columns.size()));
    const bool first = parts_.isEmpty();
    QStringList select{QStringLiteral("'%1'").arg(Db::checkedIdentifier(tag)) + (first ? QStringLiteral(" as qv_tag") : QString())};
    for (int i = 0; i < MaxColumns; ++i) {
        const QString expression = i < columns.size() ? columns[i] : QStringLiteral("null");
        select << (first ? expression + QStringLiteral(" as c%1").arg(i) : expression);
    }
    parts_ << QStringLiteral("(select ") + select.join(QLatin1Char(',')) + QStringLiteral(" from ") + from
                  + QStringLiteral(" for update)");
    binds_ << binds;
}

void NumberLocks::lock(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, parts_.join(QStringLiteral(" union all ")), binds_);
    rows_.clear();
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList row;
        for (int i = 1; i <= MaxColumns; ++i)
            row << rs.value(i);
        rows_[rs.value(0).toString()].push_back(std::move(row));
    }
    if (recordsSale_) {
        const auto next = [&](const char *tag) {
            const std::vector<QVariantList> &r = rows(QLatin1String(tag));
            return r.empty() ? 1 : r.front().value(0).toLongLong() + 1;
        };
        nextBill_ = next("js");
        nextLine_ = next("jp");
    }
}

RunningRow NumberLocks::running() const
{
    for (const QVariantList &r : rows(QStringLiteral("rn")))
        if (r.value(0).toInt() == kind_)
            return runningFrom(r);
    throw QvError(err::NoCurrentRow, QStringLiteral("runningid %1 missing").arg(kind_));
}

const std::vector<QVariantList> &NumberLocks::rows(const QString &tag) const
{
    static const std::vector<QVariantList> none;
    const auto it = rows_.find(tag);
    return it == rows_.end() ? none : it->second;
}

RunningRow LockRunningRow(const QString &companyDb, int rnId)
{
    NumberLocks locks(rnId, false);
    locks.lock(companyDb);
    return locks.running();
}

void StoreRunningNumber(const QString &companyDb, int rnId, const QString &number,
                        const QString &monthValue, const QString &yearValue)
{
    Db::execute(companyDb,
                QStringLiteral("update runningid set rn_running=?, rn_dig5=?, rn_dig4=? where rn_id=?"),
                {nn(number), nn(monthValue), nn(yearValue), rnId});
}

bool NextDocumentNumber(const QString &companyDb, int rnId, QString &outNumber, const QDate &today,
                        bool buddhist)
{
    // The row lock is held from the read to the commit of the new last number: a second
    // workstation drawing the same kind waits here and then continues from this number.
    DrawnNumber drawn;
    bool refused = false;
    RunTransaction(companyDb, [&] {
        refused = false;
        const RunningRow row = LockRunningRow(companyDb, rnId);
        if (ComputeNextDocumentNumber(row, today, buddhist, drawn) != DrawOutcome::Drawn) {
            refused = true;
            return;  // nothing written: the empty transaction commits
        }
        try {
            StoreRunningNumber(companyDb, rnId, drawn.number, drawn.monthValue, drawn.yearValue);
        } catch (const QvError &e) {
            if (e.number() != err::InvalidValue)
                throw;
            // The number has grown longer than the column holds: refused, nothing stored.
            refused = true;
        }
    });
    if (refused) {
        // Shown once the row's lock is released.
        ShowError(err::DocumentNumber);
        return false;
    }
    outNumber = drawn.number;
    return true;
}

const QStringList &DocumentSeparators()
{
    static const QStringList list{QString(), QStringLiteral("/"), QStringLiteral("-"),
                                  QStringLiteral(":"), QStringLiteral(".")};
    return list;
}

DigitRowView ParseRunningRow(const RunningRow &row)
{
    DigitRowView v;
    const QStringList &seps = DocumentSeparators();
    v.hasPrefix = !row.dig1.isEmpty();
    const QString last = row.dig1.right(1);
    if (!last.isEmpty() && seps.indexOf(last) > 0) {
        v.prefixText = row.dig1.left(row.dig1.size() - 1);
        v.prefixSep = last;
    } else {
        v.prefixText = row.dig1;
    }
    if (!row.dig2.isEmpty()) {
        v.hasYear = true;
        const bool four = row.dig2.startsWith(QStringLiteral("yyyy"));
        v.yearDigits = four ? 4 : 2;
        v.yearSep = row.dig2.mid(four ? 4 : 2);
    }
    if (!row.dig3.isEmpty()) {
        v.hasCounter = true;
        v.counterWidth = int(std::clamp<qsizetype>(row.dig3.size(), 2, 6));
    }
    if (!row.digm.isEmpty()) {
        v.hasMonth = true;
        v.monthSep = row.digm.size() >= 3 ? row.digm.right(1) : QString();
    }
    return v;
}

DigitPreview BuildDigitPreview(const DigitChoices &c, const QDate &today, bool buddhist)
{
    DigitPreview p;
    for (int i = 0; i < DocumentKinds; ++i)
        p.prefixPart[i] = c.usePrefix ? c.prefix[i] + c.prefixSep[i] : QString();
    if (c.useMonth) {
        p.monthPart = kMonthPlaceholder + c.monthSep;
        p.monthValue = MonthText(today);
        p.monthText = p.monthValue + c.monthSep;
    }
    if (c.useYear) {
        const bool four = c.yearDigits == 4;
        p.yearPart = (four ? QStringLiteral("yyyy") : QStringLiteral("yy")) + c.yearSep;
        p.yearValue = YearText(today, four ? 4 : 2, buddhist);
        p.yearText = p.yearValue + c.yearSep;
    }
    if (c.useCounter)
        p.counterPattern = QString(std::clamp(c.counterWidth, 2, 6), QLatin1Char('0'));
    for (int i = 0; i < DocumentKinds; ++i)
        p.previewText[i] = p.prefixPart[i] + p.monthText + p.yearText + p.counterPattern;
    return p;
}

std::vector<RunningRow> ReadRunningRows(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select * from runningid order by rn_id"));
    std::vector<RunningRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(rowFrom(rs));
    rs.close();
    return rows;
}

RunningRow ReadRunningRow(const QString &companyDb, int rnId)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select * from runningid where rn_id=?"), {rnId});
    if (rs.eof())
        throw QvError(err::NoCurrentRow, QStringLiteral("runningid %1 missing").arg(rnId));
    return rowFrom(rs);
}

void SaveDigitFormats(const QString &companyDb, const DigitPreview &p,
                      const std::array<bool, DocumentKinds> &kindHasPrefix)
{
    RunTransaction(companyDb, [&] {
        for (int i = 0; i < DocumentKinds; ++i) {
            if (!kindHasPrefix[i])
                continue;
            Db::execute(companyDb,
                        QStringLiteral("update runningid set rn_running=?, rn_dig1=?, rn_dig2=?, rn_dig3=?, "
                                       "rn_dig4=?, rn_digm=?, rn_dig5=? where rn_id=?"),
                        {nn(p.previewText[i]), nn(p.prefixPart[i]), nn(p.yearPart), nn(p.counterPattern),
                         nn(p.yearValue), nn(p.monthPart), nn(p.monthValue), i + 1});
        }
    });
}

}  // namespace qv
