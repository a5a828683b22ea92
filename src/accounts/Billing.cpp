/*
 * Reads company profiles, their addresses and money columns for the billing code; each function
 * works only from its arguments and keeps nothing between calls.
 */
#include "accounts/Billing.h"
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"

namespace qv::accounts {

int64_t SatangOf(const Recordset &rs, const QString &field)
{
    const QVariant v = rs.value(field);
    if (v.isNull()) return 0;
    // Fixed notation with four decimals keeps an exponent out of the text: a double of 100000
    // becomes "100000.0000", and rounding to two places is left to toSatang.
    const QString text = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                             ? QString::number(v.toDouble(), 'f', 4)
                             : v.toString();
    const auto exact = parseExactDecimal(text);
    // Text that does not parse also gives 0, so callers cannot tell it from NULL or a real zero.
    return exact ? toSatang(*exact) : 0;
}

std::vector<CompanyEntry> LoadCompanies(const QString &db) {
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select cp_no, cp_comp, cp_tax from company order by cp_no"));
    std::vector<CompanyEntry> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({int(rs.integer(QStringLiteral("cp_no"))), rs.textOr(QStringLiteral("cp_comp")),
                       VatRateOf(rs.value(QStringLiteral("cp_tax")))});
    return out;
}

std::optional<QString> CompanyAddress(const QString &db, int cpNo) {
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select cp_add from company where cp_no=?"), {cpNo});
    if (rs.eof()) return std::nullopt;
    return rs.textOr(QStringLiteral("cp_add"));
}

}  // namespace qv::accounts
