#include "accounts/Contract.h"
#include "base/Numeric.h"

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

}  // namespace qv::accounts
