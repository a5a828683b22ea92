#include "base/DocumentNumber.h"
#include "base/ClaimedPress.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/Repeatable.h"
#include "base/Settings.h"
#include "base/ThaiCalendar.h"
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
    r.period = rs.textOr(QStringLiteral("rn_period"));
    // The shop's date, when the read asked for it.
    if (rs.fieldIndex(QStringLiteral("qv_today")) >= 0)
        r.shopToday = QDate::fromString(rs.textOr(QStringLiteral("qv_today")), Qt::ISODate);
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

// A period of a series in the Christian era: every desk's clock and every stored year are read into
// it, so desks of either calendar compare the same year. Month 1..12; 0 when the format has none.
struct Period {
    int year = 0;
    int month = 0;
};

QString periodText(const Period &p)
{
    return QStringLiteral("%1-%2").arg(p.year, 4, 10, QLatin1Char('0')).arg(p.month, 2, 10, QLatin1Char('0'));
}

// The Christian year a shown year of `digits` digits stands for in a calendar: four digits say it
// whole; two go round every hundred years and stand for the year nearest `near`.
int christianYear(int shown, int digits, bool buddhist, int near)
{
    const int offset = buddhist ? BuddhistEraOffset : 0;
    if (digits >= 4)
        return shown - offset;
    const int nearShown = near + offset;
    int year = nearShown - (((nearShown - shown) % 100) + 100) % 100;
    if (nearShown - year > 50)
        year += 100;
    return year - offset;
}

int monthOf(const QString &text)
{
    const int m = isAllDigits(text) && text.size() <= 2 ? text.toInt() : 0;
    return m >= 1 && m <= 12 ? m : 0;
}

// The row's format as the draw reads it.
struct Shape {
    bool withMonth = false;
    bool withYear = false;
    int digits = 2;
};

Shape shapeOf(const RunningRow &row)
{
    return {row.digm.startsWith(kMonthPlaceholder), !row.dig2.isEmpty(), row.dig2.size() >= 4 ? 4 : 2};
}

// The period the series stands in and the calendar its year is written in. The period the last
// draw stored (rn_period) holds while the year and month in force are still the ones it wrote
// (a formats save or a hand edit that changed them leaves it behind); else they are read as the
// nearest period to `near` (a row numbered by an earlier release kept only the shown year).
struct StoredPeriod {
    bool known = false;
    Period period;
    std::optional<bool> buddhist;  // the calendar of the series' year, when the row has one
};

StoredPeriod storedPeriod(const RunningRow &row, const Shape &shape, const QDate &near)
{
    StoredPeriod s;
    const QDate kept = QDate::fromString(row.period + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    const int month = monthOf(row.dig5);
    if (shape.withMonth && month == 0)
        return s;  // no month in force to count on from
    const bool keptMonthHolds = kept.isValid() && (!shape.withMonth || kept.month() == month);
    if (!shape.withYear) {
        if (!shape.withMonth)
            return s;
        // A month alone: the year it was last numbered in, or the latest year that month has come.
        s.period = {keptMonthHolds ? kept.year() : (near.month() >= month ? near.year() : near.year() - 1), month};
        s.known = true;
        return s;
    }
    if (!isAllDigits(row.dig4) || row.dig4.size() > 4)
        return s;
    const int shown = row.dig4.toInt();
    for (const bool buddhist : {true, false})
        if (keptMonthHolds && YearText(kept, shape.digits, buddhist) == row.dig4) {
            s = {true, {kept.year(), shape.withMonth ? month : kept.month()}, buddhist};
            return s;
        }
    const int asBuddhist = christianYear(shown, shape.digits, true, near.year());
    const int asChristian = christianYear(shown, shape.digits, false, near.year());
    const bool buddhist = std::abs(asBuddhist - near.year()) <= std::abs(asChristian - near.year());
    s = {true, {buddhist ? asBuddhist : asChristian, month}, buddhist};
    return s;
}

int keyOf(const Period &p, const Shape &shape)
{
    return shape.withMonth ? p.year * 12 + p.month - 1 : p.year;
}

// The quotation's own format: its number carries no month, and a year part only with its
// separator; a quotation row without a year part or a counter has no usable format.
bool quotationShape(RunningRow &row)
{
    if (row.dig2.isEmpty() || row.dig3.isEmpty())
        return false;
    row.digm.clear();
    const QString placeholder = row.dig2.chopped(1);
    if (placeholder != QLatin1String("yy") && placeholder != QLatin1String("yyyy"))
        row.dig2.clear();
    return true;
}

}  // namespace

bool DeskCalendarBuddhist()
{
    return Db::settings().buddhistCalendar();
}

DrawOutcome ComputeNextDocumentNumber(const RunningRow &stored, const QDate &today, bool buddhist, DrawnNumber &out)
{
    RunningRow row = stored;
    if (row.dig1.isEmpty() || (row.rnId == QuotationSeries && !quotationShape(row)))
        return DrawOutcome::NoFormat;

    const int width = int(row.dig3.size());
    qint64 last = 0;
    try {
        last = lastCounter(row, width);
    } catch (const QvError &) {
        // The job save reads a last number without a counter as counter 0: the numbers its jobs
        // already carry are passed over by the save itself.
        if (row.rnId != QuotationSeries)
            throw;
    }
    const Shape shape = shapeOf(row);

    // The shop's date is the server's: a desk's clock moves the series on to its own period only
    // once the shop has reached it, so a desk a year ahead counts on in the shop's year, and one
    // behind counts on in the series' period. Numbers never go back.
    const QDate shop = row.shopToday.isValid() ? row.shopToday : today;
    const QDate clock = today <= shop ? today : shop;
    const Period clockPeriod{clock.year(), clock.month()};
    const StoredPeriod kept = storedPeriod(row, shape, shop);

    DrawnNumber d;
    d.monthValue = row.dig5;
    d.yearValue = row.dig4;
    Period period = kept.period;
    if ((shape.withMonth || shape.withYear) && (!kept.known || keyOf(clockPeriod, shape) > keyOf(kept.period, shape))) {
        period = clockPeriod;
        d.restarted = true;
    }
    // The year is written in the series' own calendar, whichever the desk shows; a series
    // without one takes the desk's.
    const bool seriesBuddhist = kept.buddhist.value_or(buddhist);
    const QDate shown(period.year > 0 ? period.year : clock.year(), period.month > 0 ? period.month : 1, 1);
    if (d.restarted) {
        if (shape.withMonth)
            d.monthValue = MonthText(shown);
        if (shape.withYear)
            d.yearValue = YearText(shown, shape.digits, seriesBuddhist);
    }
    d.period = kept.known || d.restarted ? periodText({shown.year(), period.month > 0 ? period.month : clock.month()})
                                         : row.period;
    QString text = row.dig1;
    if (shape.withMonth)
        text += QString(row.digm).replace(kMonthPlaceholder, d.monthValue);
    if (shape.withYear)
        text += QString(row.dig2).replace(shape.digits == 4 ? QStringLiteral("yyyy") : QStringLiteral("yy"), d.yearValue);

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
    QString *parts[] = {&row.dig1, &row.digm, &row.dig2, &row.dig3, &row.running, &row.dig5, &row.dig4, &row.period};
    for (int i = 0; i < 8; ++i)
        *parts[i] = r.value(i + 1).isNull() ? QString() : r.value(i + 1).toString();
    row.shopToday = QDate::fromString(r.value(9).toString(), Qt::ISODate);
    return row;
}

}  // namespace

NumberLocks::NumberLocks(int kind, bool recordsSale) : kind_(kind), recordsSale_(recordsSale)
{
    // The first read names the result's columns; every read fills all of them.
    QStringList columns{QStringLiteral("rn_id"), QStringLiteral("rn_dig1"), QStringLiteral("rn_digm"),
                        QStringLiteral("rn_dig2"), QStringLiteral("rn_dig3"), QStringLiteral("rn_running"),
                        QStringLiteral("rn_dig5"), QStringLiteral("rn_dig4"), QStringLiteral("rn_period"),
                        QStringLiteral("date_format(curdate(),'%Y-%m-%d')")};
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

void StoreRunningNumber(const QString &companyDb, int rnId, const DrawnNumber &drawn)
{
    Db::execute(companyDb,
                QStringLiteral("update runningid set rn_running=?, rn_dig5=?, rn_dig4=?, rn_period=? where rn_id=?"),
                {nn(drawn.number), nn(drawn.monthValue), nn(drawn.yearValue), nn(drawn.period), rnId});
}

bool NextDocumentNumber(const QString &companyDb, int rnId, QString &outNumber, const QDate &today,
                        bool buddhist)
{
    // The row lock is held from the read to the commit of the new last number: a second
    // workstation drawing the same kind waits here and then continues from this number.
    DrawnNumber drawn;
    bool refused = false;
    RunRepeatable(companyDb, [&] {
        refused = false;
        const RunningRow row = LockRunningRow(companyDb, rnId);
        if (ComputeNextDocumentNumber(row, today, buddhist, drawn) != DrawOutcome::Drawn) {
            refused = true;
            return;  // nothing written: the empty transaction commits
        }
        try {
            StoreRunningNumber(companyDb, rnId, drawn);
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

bool SeriesCalendarBuddhist(const std::vector<RunningRow> &rows, const QDate &near)
{
    for (const RunningRow &row : rows) {
        const Shape shape = shapeOf(row);
        if (!shape.withYear)
            continue;
        if (const StoredPeriod kept = storedPeriod(row, shape, near); kept.buddhist)
            return *kept.buddhist;
    }
    return true;
}

DigitPreview BuildDigitPreview(const DigitChoices &c, const QDate &today, bool buddhist)
{
    DigitPreview p;
    p.period = periodText({today.year(), today.month()});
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
    // With the shop's date, as a draw reads it: a preview shows the number the draw will give.
    OpenRecordset(companyDb, rs, QStringLiteral("select *, date_format(curdate(),'%Y-%m-%d') as qv_today from runningid where rn_id=?"),
                  {rnId});
    if (rs.eof())
        throw QvError(err::NoCurrentRow, QStringLiteral("runningid %1 missing").arg(rnId));
    return rowFrom(rs);
}

DigitFormatsRead ReadDigitFormats(const QString &companyDb)
{
    DigitFormatsRead read;
    read.rows = ReadRunningRows(companyDb);
    QStringList keys;
    for (const RunningRow &r : read.rows)
        keys << QString::number(r.rnId);
    read.versions.note(ReadRecordVersions(companyDb, QStringLiteral("runningid"), keys));
    return read;
}

int SaveDigitFormats(const QString &companyDb, const DigitPreview &p, const std::array<bool, DocumentKinds> &kindHasPrefix,
                     DigitFormatsRead &read, const QString &login, ClaimedPress &press)
{
    return PressClaimedRows(press, companyDb, StoreKind::DigitFormats, read.versions, login, [&]() -> std::optional<ClaimedRows> {
        // Only the kinds whose format this window changes: a row left as read may hold another
        // desk's format, and its last number moves with every draw.
        ClaimedRows changed{QStringLiteral("runningid")};
        std::vector<int> kinds;
        for (const RunningRow &r : read.rows) {
            const int i = r.rnId - 1;
            if (i < 0 || i >= DocumentKinds || !kindHasPrefix[size_t(i)])
                continue;
            if (r.dig1 == p.prefixPart[size_t(i)] && r.digm == p.monthPart && r.dig2 == p.yearPart && r.dig3 == p.counterPattern)
                continue;
            kinds.push_back(r.rnId);
            changed.keys << QString::number(r.rnId);
            changed.content << qint64(r.rnId) << p.previewText[size_t(i)] << p.prefixPart[size_t(i)] << p.yearPart
                            << p.counterPattern << p.yearValue << p.monthPart << p.monthValue << p.period;
        }
        if (kinds.empty())
            return std::nullopt;
        changed.write = [&companyDb, p, kinds] {
            for (const int id : kinds) {
                const size_t i = size_t(id - 1);
                Db::execute(companyDb,
                            QStringLiteral("update runningid set rn_running=?, rn_dig1=?, rn_dig2=?, rn_dig3=?, "
                                           "rn_dig4=?, rn_digm=?, rn_dig5=?, rn_period=? where rn_id=?"),
                            {nn(p.previewText[i]), nn(p.prefixPart[i]), nn(p.yearPart), nn(p.counterPattern),
                             nn(p.yearValue), nn(p.monthPart), nn(p.monthValue), nn(p.period), id});
            }
            return int(kinds.size());
        };
        // The kinds written now hold the preview's format, as the window read them.
        changed.saved = [&read, p, kinds](const QSet<QString> &savedSince) {
            for (RunningRow &r : read.rows) {
                if (std::find(kinds.begin(), kinds.end(), r.rnId) == kinds.end() || savedSince.contains(QString::number(r.rnId)))
                    continue;
                r.dig1 = p.prefixPart[size_t(r.rnId - 1)];
                r.digm = p.monthPart;
                r.dig2 = p.yearPart;
                r.dig3 = p.counterPattern;
            }
        };
        return changed;
    });
}

}  // namespace qv
