/*
 * Loads a project with its customer, lays out its payment schedule in a grid, works out each
 * term's money from its percent of the budget, and stores the terms in payterm. The exact numbers
 * live in TermLines beside the grid's shown texts: line i belongs to grid row i + 1, as row 0 is
 * the heading, and both must be changed together. CreateSchedule and LoadStoredSchedule fill the
 * two and end in RecomputeSchedule, which writes the money columns. SaveSchedule reads the lines,
 * not the grid, and returns the record version it leaves, which the next save has to pass as its
 * readVersion.
 */
#include "accounts/PayTerm.h"
#include "accounts/Billing.h"
#include "accounts/BudgetTerms.h"
#include "accounts/TypedNumber.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "base/ThaiCalendar.h"
#include "base/WriteToken.h"
#include "job/JobStore.h"

namespace qv::accounts {

namespace {
// amount (satang) x rate, rounded once to the satang.
int64_t times(int64_t satang, ExactDecimal rate)
{
    // The amount has two decimal places as satang, hence the scale + 2. At a rate of 0.03 (units
    // 3, scale 2), 1,000,000 satang become 3,000,000 units of scale 4, which is 300.00 baht or
    // 30,000 satang. Rates are therefore fractions, not percents.
    return toSatang(ExactDecimal{Int128(satang) * rate.units, rate.scale + 2});
}
}  // namespace


std::array<std::vector<ProjectNode>, 4> LoadProjects(const QString &db)
{
    std::array<std::vector<ProjectNode>, 4> out;
    Recordset rs;
    // The status filter has to stay in step with the array: StatusPosition gives 0 for a text
    // other than 1 to 4, and 0 - 1 would index outside the four lists. Within a list the projects
    // keep the order of jh_no.
    OpenRecordset(db, rs, QStringLiteral("select jh_running, jh_jobname, jh_status from jobhist "
                                         "where jh_status in ('1','2','3','4') order by jh_no"));
    for (; !rs.eof(); rs.moveNext())
        out[size_t(StatusPosition(rs.textOr(QStringLiteral("jh_status"))) - 1)].push_back(
            {rs.textOr(QStringLiteral("jh_running")), rs.textOr(QStringLiteral("jh_jobname"))});
    return out;
}

QString ProjectCompanyName(const QString &db)
{
    return Db::scalar(db, QStringLiteral("select cp_comp from company where cp_no=1")).toString();
}

int StatusPosition(const QString &status)
{
    // Exactly one character from 1 to 4 is a position; an empty text or "10" gives 0, which
    // SaveSchedule takes as "leave the stored status alone".
    if (status.size() != 1 || status[0] < QLatin1Char('1') || status[0] > QLatin1Char('4')) return 0;
    return status.toInt();
}

std::optional<Project> LoadProject(const QString &db, const QString &running)
{
    Recordset rs;
    // When several jobhist rows share the running number, the one with the lowest jh_no is taken.
    OpenRecordset(db, rs, QStringLiteral("select * from jobhist where jh_running=? order by jh_no"), {running});
    if (rs.eof()) return std::nullopt;
    Project p;
    p.customerId = rs.textOr(QStringLiteral("jh_cs_id"));
    p.running = rs.textOr(QStringLiteral("jh_running"));
    p.name = rs.textOr(QStringLiteral("jh_jobname"));
    // A job stored with rows waiting for a price run has no budget to plan payments from yet.
    p.waitsForRun = job::StoredJobWaits(rs);
    if (!p.waitsForRun) {
        // A waiting project gets no budget here, and RecomputeSchedule and PercentOfAmount both
        // stop early without one, so no term amounts are worked out for it.
        p.budget = SatangOf(rs, QStringLiteral("jh_jobamt"));
    }
    // Only the first ten characters are read, so a time behind the date does no harm; a text that
    // is no date gives an invalid QDate.
    p.quoted = QDate::fromString(rs.textOr(QStringLiteral("jh_jobdate")).left(10), QStringLiteral("yyyy-MM-dd"));
    p.status = StatusPosition(rs.textOr(QStringLiteral("jh_status")));
    p.terms = int(rs.integer(QStringLiteral("jh_payterm")));
    p.withholding = rs.integer(QStringLiteral("jh_tax3")) == 1;
    p.vat = rs.integer(QStringLiteral("jh_tax7")) == 1;
    p.retention = rs.integer(QStringLiteral("jh_warr")) == 1;
    Recordset cs;
    OpenRecordset(db, cs, QStringLiteral("select cs_name, cs_add, cs_tell from customer where cs_id=?"), {p.customerId});
    // A project whose customer is gone is still returned; customerFound tells the caller whether
    // the name, address and phone were read.
    if (!cs.eof()) {
        p.customerFound = true;
        p.customerName = cs.textOr(QStringLiteral("cs_name"));
        p.customerAddress = cs.textOr(QStringLiteral("cs_add"));
        p.customerPhone = cs.textOr(QStringLiteral("cs_tell"));
    }
    return p;
}

QString VatBoxCaption(int percent) { return QStringLiteral("ภาษีมูลค่าเพิ่ม %1%").arg(percent); }

// Only the VAT heading follows a rate. The 3% and 5% in the other headings are fixed text, so
// different withholding or retention rates in TermRates would not show here.
void LayoutPayTermGrid(GridModel &grid, int vatRate)
{
    const Qt::Alignment general = Qt::AlignRight | Qt::AlignVCenter;
    LayoutGrid(grid, {{QStringLiteral("งวดที่"), 700, Qt::AlignCenter},
                      {QStringLiteral("วันที่"), 1300, Qt::AlignCenter},
                      {QStringLiteral("แบบ"), 1300, Qt::AlignCenter},
                      {QStringLiteral("งานเพิ่ม"), 2800},
                      {QStringLiteral("รายละเอียด"), 1300, Qt::AlignCenter},
                      {QStringLiteral("Invoice"), 800, general},
                      {QStringLiteral("% เบิก"), 1500, general},
                      {QStringLiteral("จำนวนเงิน"), 1300, general},
                      {QStringLiteral("หักที่จ่าย 3%"), 1300, general},
                      {QStringLiteral("Vat %1%").arg(vatRate), 1300, general},
                      {QStringLiteral("ประกันงาน 5%"), 1500, general},
                      {QStringLiteral("ยอดรับจริง"), 1500, general},
                      {QStringLiteral("ยอดคงเหลือ"), 1500, general}});
}

// Returns one amount per line, empty where none could be worked out, and writes the same figures
// into the grid. With a budget of 100,000.00 and terms of 30 and 70 percent the amounts are
// 30,000.00 and 70,000.00, and the balance runs 70,000.00, then 0.00. When it returns early, for
// want of a first term or a budget, it leaves the grid's cells as they were.
std::vector<std::optional<int64_t>> RecomputeSchedule(GridModel &grid, const TermLines &lines, TermBudget budget,
                                                      const TermRates &rates)
{
    using namespace payterm;
    std::vector<std::optional<int64_t>> amounts(lines.size());
    if (grid.rows() < 2 || grid.text(1, Term).isEmpty()) return amounts;
    if (!budget || *budget == 0) return amounts;   // no budget to share out
    const ExactDecimal b{Int128(*budget), 2};
    // The heading row is not a term, and the smaller of the two counts keeps the loop inside both
    // the grid and the lines.
    const int rows = std::min(grid.rows() - 1, int(lines.size()));
    std::vector<std::optional<ExactDecimal>> percents;
    for (int r = 1; r <= rows; ++r) percents.push_back(lines[size_t(r - 1)].percent);
    // The contract's split: the last term takes what the others leave when the percents make 100.
    const auto split = TermSatang(percents, b);
    int64_t left = *budget;
    bool chained = true;   // the balance chain runs on while every row above had an amount
    for (int r = 1; r <= rows; ++r) {
        const auto &a = split[size_t(r - 1)];
        if (!a) {
            // Without this row's amount the remainder is unknown, so no balance is written from
            // here down, though later rows still get their own amounts.
            chained = false;
            continue;
        }
        amounts[size_t(r - 1)] = a;
        // A percent of two places or fewer is shown with two ("33.5" as 33.50): the same number.
        if (const ExactDecimal p = lines[size_t(r - 1)].percent; PlacesOf(p) <= 2)
            grid.setText(r, Percent, formatSatang(toSatang(p)));
        grid.setText(r, Amount, formatSatang(*a));
        // Each deduction is rounded to the satang on its own, and Net is taken from the rounded
        // figures, so the row adds up exactly as shown.
        const int64_t w = times(*a, rates.withholding), v = times(*a, rates.vat), k = times(*a, rates.retention);
        grid.setText(r, Withholding, formatSatang(w));
        grid.setText(r, Vat, formatSatang(v));
        grid.setText(r, Retention, formatSatang(k));
        grid.setText(r, Net, formatSatang(*a - (w + v + k)));
        if (chained) {
            left -= *a;
            grid.setText(r, Balance, formatSatang(left));
        }
    }
    return amounts;
}

// The percent to keep after an amount was typed; nothing when there is no budget to divide by or
// when the present percent already yields that amount. With a budget of 300.00 and a percent of
// 33.3333, typing 100.00 changes nothing, because 99.9999 rounds to 100.00; working it out again
// would coarsen the percent to 33.33.
std::optional<ExactDecimal> PercentOfAmount(int64_t amount, TermBudget b, ExactDecimal percent)
{
    if (!b || *b == 0) return std::nullopt;
    if (percent.scale <= 16 && toSatang(ExactDecimal{Int128(*b) * percent.units, percent.scale + 2}, 1, 100) == amount)
        return std::nullopt;
    // toSatang gives hundredths, which here are hundredths of a percent: 2,500,000 satang of a
    // 10,000,000 satang budget are 25 percent, returned as 2500 with scale 2.
    return ExactDecimal{Int128(toSatang(ExactDecimal{Int128(amount), 0}, 100, *b)), 2};
}

void CreateSchedule(GridModel &grid, TermLines &lines, int n, const QString &plan, TermBudget budget,
                    const TermRates &rates)
{
    using namespace payterm;
    // A count of zero or less leaves rows and lines as they are; they are only shaded and
    // recomputed.
    if (n > 0) {
        grid.setRows(n + 1);
        // Resizing keeps the lines already there, so the loop resets term, plan, invoice and
        // percent itself; the date, extra and detail of a kept line stay.
        lines.resize(size_t(n));
        for (int r = 1; r <= n; ++r) {
            grid.setText(r, Term, QString::number(r));
            grid.setText(r, Plan, plan);
            for (int c : {Invoice, Percent, Amount, Withholding, Vat, Retention}) grid.setText(r, c, QStringLiteral("0"));
            TermLine &l = lines[size_t(r - 1)];
            l.term = r;
            l.plan = plan;
            l.invoice = l.percent = ExactDecimal{};
        }
    }
    ShadeGridRows(grid, 150, 199, 227);
    RecomputeSchedule(grid, lines, budget, rates);
}

namespace {
// The typed number as a plain decimal of four places, as the columns keep it.
QString plainOf(const ExactDecimal &v)
{
    // Times 100 in hundredths makes ten-thousandths: 33.3333 becomes 333333. The sign is written
    // apart because the whole part of -0.5, which is -5000 / 10000, is 0 and would lose it. More
    // than four places would be rounded here, which is why BadScheduleRow runs first.
    const int64_t tenThousandths = toSatang(v, 100, 1);
    return QStringLiteral("%1%2.%3")
        .arg(tenThousandths < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(tenThousandths) / 10000)
        .arg(std::abs(tenThousandths) % 10000, 4, 10, QLatin1Char('0'));
}
}  // namespace

// Gives the 1-based place of the first line whose invoice or percent has more than four decimal
// places, or 0 when all fit the columns.
int BadScheduleRow(const TermLines &lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (PlacesOf(lines[i].invoice) > 4 || PlacesOf(lines[i].percent) > 4) return int(i) + 1;
    return 0;
}

// Empty when the percents make exactly 100, else the detail for the error, naming the terms and
// their sum. Three terms of 33.3333 sum to 999999 and are refused; with 33.3334 as the last they
// reach 1000000 and pass. No terms at all sum to 0, so an empty schedule is refused as well.
QString PercentsNotWhole(const TermLines &lines)
{
    int64_t sum = 0;  // ten-thousandths of a percent, the places the column keeps
    QStringList terms;
    for (const TermLine &l : lines) {
        if (PlacesOf(l.percent) > 4)
            return QString();  // BadScheduleRow names that term
        sum += toSatang(l.percent, 100, 1);
        terms << QString::number(l.term);
    }
    if (sum == 100 * 10000)
        return QString();
    return QStringLiteral(" (ชำระ % งวดที่ ") + terms.join(QStringLiteral(", ")) + QStringLiteral(" รวม ") +
           formatPlain(double(sum) / 10000, 4) + QStringLiteral(" % ต้องรวมได้ 100 %)");
}

qint64 SaveSchedule(const QString &db, const TermLines &lines, const ScheduleHeader &h, WriteToken &token)
{
    // This check has to come before the sum: PercentsNotWhole returns empty for a percent with too
    // many places, which would otherwise pass as a good sum.
    if (const int bad = BadScheduleRow(lines)) throw QvError(err::InvalidValue, QStringLiteral("term row %1").arg(bad));
    if (const QString sum = PercentsNotWhole(lines); !sum.isEmpty())
        throw QvError(err::InvalidValue, sum);
    // The terms as the store writes them: the press is told apart by these values.
    std::vector<QVariantList> terms;
    for (const TermLine &l : lines)
        terms.push_back({l.plan, l.extra, l.term, l.date.isValid() ? l.date.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                         l.detail, plainOf(l.invoice), plainOf(l.percent)});
    StoreContent content;
    for (const QVariantList &t : terms)
        for (const QVariant &v : t) content << v.toString();
    // The header values that get written belong to the content too, so a column added to the store
    // needs its value here. The login, name and readVersion only serve the version claim and are
    // left out.
    content << h.running << h.plan << qint64(h.status) << qint64(h.terms) << qint64(h.withholding) << qint64(h.vat)
            << qint64(h.retention);
    const StoreOutcome stored = RunStore(token, db, StoreKind::PaySchedule, content, [&] {
    // A schedule saved at another desk since this window read it is not written over; the version
    // this save leaves is kept with its token, so a press found stored takes its own.
    const qint64 version = ClaimRecordVersion(db, QStringLiteral("pay schedule"), h.running, h.readVersion, h.login,
                                              h.running + QLatin1Char(' ') + h.name);
    // Position 0 names no status: the stored one stays.
    if (Db::execute(db, QStringLiteral("update jobhist set jh_status=if(?='', jh_status, ?), jh_payterm=?, jh_tax3=?, "
                                       "jh_tax7=?, jh_warr=? where jh_running=?"),
                    {h.status == 0 ? QString() : QString::number(h.status),
                     h.status == 0 ? QString() : QString::number(h.status), h.terms, int(h.withholding), int(h.vat),
                     int(h.retention), h.running}) < 1)
        throw RecordGone(VersionedRecordOf(QStringLiteral("pay schedule")), h.running);
    // The stored terms are replaced as a whole, so a term dropped from the schedule disappears,
    // and each save gives its terms new pt_no numbers.
    Db::execute(db, QStringLiteral("delete from payterm where pt_jh_running=?"), {h.running});
    qint64 no = NextFreeKey(db, {.table = QStringLiteral("payterm"), .column = QStringLiteral("pt_no"), .lock = true});
    // Every term in one statement, whatever their number.
    if (!terms.empty()) {
        // The insert names no columns, so the ten binds below must follow the table's column
        // order: number, plan, extra, term, running, date, detail, invoice, percent, status. The
        // indexes into t follow the order in which terms was filled above.
        QString insert = QStringLiteral("insert into payterm values");
        QVariantList binds;
        for (const QVariantList &t : terms) {
            insert += (binds.isEmpty() ? QStringLiteral("(") : QStringLiteral(",(")) + Db::placeholders(10) + QLatin1Char(')');
            // The number moves on with each term and ends one past the last: starting at 41, three
            // terms take 41 to 43 and leave 44, hence the no - 1 in the note.
            binds << no++ << t[0] << t[1] << t[2] << h.running << t[3] << t[4] << t[5] << t[6] << h.status;
        }
        // Every number the terms took is given, not only the first drawn.
        ExecuteAll(db, {{insert, binds}, KeyGivenNote({.table = QStringLiteral("payterm"), .column = QStringLiteral("pt_no")}, no - 1)});
    }
    // A plan name is kept once per project in payplan; an empty one is not added.
    if (!h.plan.isEmpty()
        && Db::scalar(db, QStringLiteral("select count(*) from payplan where pp_jh_running=? and pp_plan=?"),
                      {h.running, h.plan}).toLongLong() == 0) {
        const qint64 pp = NextFreeKey(db, {.table = QStringLiteral("payplan"), .column = QStringLiteral("pp_no"), .lock = true});
        Db::execute(db, QStringLiteral("insert into payplan values(?,?,?)"), {pp, h.running, h.plan});
    }
    // The record's key carries the new version as text, which is turned back into a number for the
    // return value and for a save on top of an earlier press.
    return StoredRecord{QString::number(version), h.running};
    });
    // The schedule stored is the one pressed before message 138: what changed on screen since
    // replaces it, over the version that press left.
    if (stored.changedSince) {
        ScheduleHeader over = h;
        over.readVersion = stored.record.key.toLongLong();
        return SaveSchedule(db, lines, over, token);
    }
    return stored.record.key.toLongLong();
}

namespace {
// One stored term as the grid would hold it.
struct StoredTerm {
    int term = 0;
    QString plan, extra, date, detail;  // date "yyyy-MM-dd"
    ExactDecimal invoice, percent;
    QString invoiceText, percentText;   // as stored
};
// A stored decimal column as a number: the driver's text of DECIMAL(19,4), never a typed one.
ExactDecimal storedDecimal(const Recordset &rs, const QString &field)
{
    // A text that does not parse as a decimal counts as 0 rather than stopping the load.
    return parseExactDecimal(rs.textOr(field).trimmed()).value_or(ExactDecimal{});
}

std::vector<StoredTerm> storedTerms(const QString &db, const QString &running)
{
    Recordset rs;
    // Rows with the same term number come in the order of pt_no, the order in which a save
    // numbered them.
    OpenRecordset(db, rs,
                  QStringLiteral("select pt_term, pt_plan, pt_extra, pt_date, pt_detail, pt_invoice, pt_percent from "
                                 "payterm where pt_jh_running=? order by pt_term, pt_no"),
                  {running});
    std::vector<StoredTerm> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({int(rs.integer(QStringLiteral("pt_term"))), rs.textOr(QStringLiteral("pt_plan")),
                       rs.textOr(QStringLiteral("pt_extra")), rs.textOr(QStringLiteral("pt_date")),
                       rs.textOr(QStringLiteral("pt_detail")), storedDecimal(rs, QStringLiteral("pt_invoice")),
                       storedDecimal(rs, QStringLiteral("pt_percent")), rs.textOr(QStringLiteral("pt_invoice")),
                       rs.textOr(QStringLiteral("pt_percent"))});
    return out;
}

// A stored decimal as typed: "10.0000" shows 10, "12.5000" 12.5.
QString shortNumber(const QString &stored)
{
    QString t = stored.trimmed();
    // Zeros are cut only behind a decimal point, so "100" stays 100. "0.0000" shrinks to "0." and
    // then "0", and an empty text also shows 0.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t.isEmpty() ? QStringLiteral("0") : t;
}
}  // namespace

// Returns true when the project has a stored schedule. Otherwise the lines are empty and the grid
// keeps one blank, white row under its heading.
bool LoadStoredSchedule(const QString &db, const QString &running, GridModel &grid, TermLines &lines,
                        TermBudget budget, const TermRates &rates, bool buddhist)
{
    using namespace payterm;
    const std::vector<StoredTerm> terms = storedTerms(db, running);
    lines.clear();
    // The grid shows this project only: without a stored schedule it is empty, never the rows of
    // the project shown before (a save would store them under this one).
    grid.setRows(int(terms.size()) + 1 + (terms.empty() ? 1 : 0));
    // The money columns need clearing as well, since RecomputeSchedule does not write them when
    // the project has no budget and the former project's figures would stay.
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) grid.setText(r, c, QString());
    if (terms.empty()) {
        ShadeGridRows(grid, 255, 255, 255);
        return false;
    }
    for (size_t i = 0; i < terms.size(); ++i) {
        const StoredTerm &t = terms[i];
        const int r = int(i) + 1;
        // A date that cannot be read leaves the cell blank and the line's date invalid, which
        // SaveSchedule stores as an empty text.
        const QDate d = QDate::fromString(t.date, QStringLiteral("yyyy-MM-dd"));
        grid.setText(r, Term, QString::number(t.term));
        grid.setText(r, Date, d.isValid() ? FormatDisplayDate(d, buddhist) : QString());
        grid.setText(r, Plan, t.plan);
        grid.setText(r, Extra, t.extra);
        grid.setText(r, Detail, t.detail);
        grid.setText(r, Invoice, shortNumber(t.invoiceText));
        grid.setText(r, Percent, shortNumber(t.percentText));
        // One line is added per row in the same order, the pairing by position that
        // RecomputeSchedule relies on. The line takes the parsed numbers, while the cells above
        // take the shortened texts.
        lines.push_back({t.term, d, t.plan, t.extra, t.detail, t.invoice, t.percent});
    }
    ShadeGridRows(grid, 150, 199, 227);
    RecomputeSchedule(grid, lines, budget, rates);
    return true;
}

}  // namespace qv::accounts
