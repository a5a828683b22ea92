#include "accounts/Contract.h"
#include "accounts/BudgetTerms.h"
#include "accounts/TypedNumber.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"
#include "base/ThaiBahtText.h"
#include "base/ThaiCalendar.h"
#include "printing/ReportRun.h"

namespace qv::accounts {


QString DurationText(const QDate &start, const QDate &finish) {
    if (!start.isValid() || !finish.isValid()) return QString();
    return QString::number(start.daysTo(finish) + 1) + QStringLiteral(" วัน");
}

QDate TimelineDate(const QString &cell, bool buddhist)
{
    return cell.trimmed().isEmpty() ? QDate() : ParseDisplayDate(cell.trimmed(), buddhist);
}

QString StepDurationText(const QString &startCell, const QString &finishCell, bool buddhist)
{
    return DurationText(TimelineDate(startCell, buddhist), TimelineDate(finishCell, buddhist));
}

namespace {
QString cellOf(const QStringList &row, int col) { return col < row.size() ? row[col] : QString(); }
}  // namespace

ContractCheck CheckContract(const ContractDocument &doc)
{
    std::vector<std::optional<ExactDecimal>> percents;
    int64_t percentSum = 0;
    QStringList termNumbers;
    for (const ContractTerm &t : doc.terms) {
        const QString suffix = QStringLiteral(" งวดที่ ") + QString::number(t.number);
        if (!t.percent) return {err::InvalidValue, suffix};
        // A term's percent is the term-percent kind's, as the pay-term window takes it: "33.333" is
        // refused, never printed as 33.33.
        if (PlacesOf(*t.percent) > kTermPercentPlaces || t.percent->units < 0 || toSatang(*t.percent) > 100 * 100)
            return {err::InvalidValue, suffix + QStringLiteral(" (ชำระ % 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง)")};
        if (!t.amount) return {err::InvalidValue, suffix};
        percents.push_back(t.percent);
        percentSum += toSatang(*t.percent);   // hundredths of a percent
        termNumbers << QString::number(t.number);
    }
    if (doc.steps.empty() || cellOf(doc.steps.front(), 1).isEmpty())
        return {118, QStringLiteral(" (ระยะเวลาดำเนินงาน)")};
    if (!doc.budget) return {err::InvalidValue, QStringLiteral(" (งบประมาณ)")};
    if (doc.terms.empty()) return {};
    // The terms share out the whole budget: the clerk is sent to the percents, named with their sum.
    if (percentSum != 100 * 100)
        return {err::InvalidValue, QStringLiteral(" (ชำระ % งวดที่ ") + termNumbers.join(QStringLiteral(", "))
                                       + QStringLiteral(" รวม ") + formatPlain(double(percentSum) / 100)
                                       + QStringLiteral(" % ต้องรวมได้ 100 %)")};
    // Each term's amount is its percent of the budget as it now stands: a budget changed after
    // the terms were typed can never print beside them.
    const auto amounts = TermSatang(percents, ExactDecimal{Int128(*doc.budget), 2});
    int64_t sum = 0;
    for (size_t i = 0; i < doc.terms.size(); ++i) {
        if (amounts[i] != doc.terms[i].amount)
            return {err::InvalidValue, QStringLiteral(" งวดที่ ") + QString::number(doc.terms[i].number)};
        sum += *doc.terms[i].amount;
    }
    if (sum != *doc.budget) return {err::InvalidValue, QStringLiteral(" (งบประมาณ)")};
    return {};
}

QStringList StageContract(const QString &programDir, const ContractDocument &doc, bool buddhist)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    const ContractCheck check = CheckContract(doc);
    if (check.message != 0) throw QvError(check.message, check.suffix);
    printing::Staging staging(programDir);
    QSqlDatabase report = staging.db();
    report.transaction();
    try {
        staging.clear(QStringLiteral("payterm"));
        staging.clear(QStringLiteral("process"));
        for (const ContractTerm &t : doc.terms)
            staging.insert(QStringLiteral("payterm"),
                           {t.number, t.description, double(toSatang(*t.percent)) / 100, double(*t.amount) / 100});
        // A step's number is its place in the timeline, as the window numbers it.
        int step = 0;
        for (const QStringList &s : doc.steps)
            staging.insert(QStringLiteral("process"), {++step, cellOf(s, 1), cellOf(s, 2), cellOf(s, 3), cellOf(s, 4)});
    } catch (...) {
        report.rollback();
        throw;
    }
    report.commit();
    const int64_t budget = *doc.budget;
    return {doc.customer, doc.customerAddress, doc.companyName, doc.companyAddress, doc.companyName,
            doc.companyAddress, doc.work, doc.site, formatSatang(budget).remove(QLatin1Char(',')), doc.quotation,
            doc.warranty, doc.remarks, ThaiBahtText(double(budget) / 100), FormatDisplayDate(doc.created, buddhist),
            FormatDisplayDate(doc.ends, buddhist)};
}

}  // namespace qv::accounts
