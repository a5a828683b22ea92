#include "people/PaySettings.h"

#include <QRegularExpression>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"

namespace qv::people {

namespace {

QVariant stored(const QString &db, const QString &column)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select %1 from payset where ps_no='1'").arg(Db::checkedIdentifier(column)));
    return rs.eof() ? QVariant() : rs.value(column);
}

void store(const QString &db, const QString &column, const QVariant &value)
{
    // Rows matched: a row left unchanged still counts as there.
    if (Db::execute(db, QStringLiteral("update payset set %1=? where ps_no='1'").arg(Db::checkedIdentifier(column)),
                    {value}) == 0)
        throw QvError(err::NoCurrentRow, QStringLiteral("no payset row"));
}

}  // namespace

std::optional<double> LoadOvertimeRate(const QString &db)
{
    const QVariant v = stored(db, QStringLiteral("ps_ot"));
    if (!v.isValid())
        return std::nullopt;
    return v.toDouble();
}

void SaveOvertimeRate(const QString &db, const QString &typed)
{
    const auto rate = parseRequiredNumber(typed);
    if (!rate || *rate < 0)
        throw QvError(err::InvalidValue, QStringLiteral("overtime rate %1").arg(typed));
    store(db, QStringLiteral("ps_ot"), Fixed::fromDouble(*rate).toDouble());
}

std::optional<int> LoadPayTermDay(const QString &db)
{
    const QVariant v = stored(db, QStringLiteral("ps_term"));
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

void SavePayTermDay(const QString &db, const QString &typed)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,2})\\s*$"));
    const auto m = whole.match(typed);
    const int day = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (day < 1 || day > 31)
        throw QvError(err::InvalidValue, QStringLiteral("pay day %1").arg(typed));
    store(db, QStringLiteral("ps_term"), day);
}

}  // namespace qv::people
