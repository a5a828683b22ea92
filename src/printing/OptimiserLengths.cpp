/*
 * Adds two formulas in place to the report requests whose template file name is listed, leaving
 * the staged rows untouched.
 */
#include "printing/OptimiserLengths.h"

#include <QFileInfo>
#include "base/Numeric.h"

namespace qv::printing {

void PrintLengthsInMillimetres(QList<ReportRequest> &reports, int lengthMultiplier, const QString &unitLabel)
{
    static const QStringList lists = {QStringLiteral("rptProduce2Optimize"), QStringLiteral("rptProduce2Stock"),
                                      QStringLiteral("rptProduce2Machine")};
    // Multiplier 10 gives 10 / 10 = 1 and multiplier 1 gives 10; the floor also keeps zero out of
    // the division.
    const QString factor = formatPlain(10.0 / std::max(1, lengthMultiplier), 4);
    for (ReportRequest &r : reports)
        if (lists.contains(QFileInfo(r.templatePath).completeBaseName())) {
            // Replaces any earlier value, so a repeated call does not scale twice.
            r.formulas.insert(QStringLiteral("mm"), factor);
            // A formula is an expression: the word goes in as a quoted text.
            r.formulas.insert(QStringLiteral("unit"), QLatin1Char('\'') + QString(unitLabel).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
        }
}

}  // namespace qv::printing
