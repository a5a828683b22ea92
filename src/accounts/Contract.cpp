#include "accounts/Contract.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/ThaiBahtText.h"
#include "base/ThaiCalendar.h"
#include "printing/ReportRun.h"

namespace qv::accounts {

std::optional<QString> TermAmountText(const QString &percent, const QString &budget) {
    const auto p = parseExactDecimal(percent);
    const auto b = parseExactDecimal(budget);
    if (!p || !b) return std::nullopt;
    // p / 100 x b with both typed exactly: the budget scaled by the percent's digits.
    ExactDecimal product{b->units * p->units, b->scale + p->scale};
    if (product.scale > 18) return std::nullopt;
    return formatSatang(toSatang(product, 1, 100));
}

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
    for (const QStringList &t : doc.terms) {
        const QString suffix = QStringLiteral(" งวดที่ ") + cellOf(t, 0);
        if (cellOf(t, 2).trimmed().isEmpty() || !parseExactDecimal(cellOf(t, 2))) return {err::InvalidValue, suffix};
        if (!parseExactDecimal(cellOf(t, 3))) return {err::InvalidValue, suffix};
    }
    if (doc.steps.empty() || cellOf(doc.steps.front(), 1).isEmpty())
        return {118, QStringLiteral(" (ระยะเวลาดำเนินงาน)")};
    if (!parseExactDecimal(doc.budget)) return {err::InvalidValue, QStringLiteral(" (งบประมาณ)")};
    return {};
}

QStringList StageContract(const QString &programDir, const ContractDocument &doc, bool buddhist)
{
    const ContractCheck check = CheckContract(doc);
    if (check.message != 0) throw QvError(check.message, check.suffix);
    printing::Staging staging(programDir);
    QSqlDatabase report = staging.db();
    report.transaction();
    try {
        staging.clear(QStringLiteral("payterm"));
        staging.clear(QStringLiteral("process"));
        for (const QStringList &t : doc.terms)
            staging.insert(QStringLiteral("payterm"),
                           {cellOf(t, 0).toInt(), cellOf(t, 1), int(toSatang(*parseExactDecimal(cellOf(t, 2))) / 100),
                            double(toSatang(*parseExactDecimal(cellOf(t, 3)))) / 100});
        for (const QStringList &s : doc.steps)
            staging.insert(QStringLiteral("process"),
                           {cellOf(s, 0).toInt(), cellOf(s, 1), cellOf(s, 2), cellOf(s, 3), cellOf(s, 4)});
    } catch (...) {
        report.rollback();
        throw;
    }
    report.commit();
    const int64_t budget = toSatang(*parseExactDecimal(doc.budget));
    return {doc.customer, doc.customerAddress, doc.companyName, doc.companyAddress, doc.companyName,
            doc.companyAddress, doc.work, doc.site, formatSatang(budget).remove(QLatin1Char(',')), doc.quotation,
            doc.warranty, doc.remarks, ThaiBahtText(double(budget) / 100), FormatDisplayDate(doc.created, buddhist),
            FormatDisplayDate(doc.ends, buddhist)};
}

}  // namespace qv::accounts
