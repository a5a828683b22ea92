#include "people/PaySettings.h"
#include "base/NumberKind.h"

#include <QRegularExpression>
#include "base/Database.h"
#include "base/Repeatable.h"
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
    if (RunRepeatable(db, [&] { return Db::execute(db, QStringLiteral("update payset set %1=? where ps_no='1'").arg(Db::checkedIdentifier(column)),
                    {value}); }) == 0)
        throw QvError(err::NoCurrentRow, QStringLiteral("no payset row"));
}

}  // namespace

std::optional<double> LoadOvertimeRate(const QString &db)
{
    const QVariant v = stored(db, QStringLiteral("ps_ot"));
    if (!v.isValid())
        return std::nullopt;
    // The figure as ps_ot keeps it (two decimals), read exactly from the driver's text.
    const bool floating = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    const auto exact = parseExactDecimal(floating ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    return exact ? double(toSatang(*exact)) / 100 : 0.0;
}

void SaveOvertimeRate(const QString &db, const QString &typed)
{
    const TypedValue rate = ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kOvertimeRateKind)), typed,
                                             QStringLiteral("ค่าตอบแทน Ot / ชั่วโมง"));
    store(db, QStringLiteral("ps_ot"), rate.value);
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
    const int day = int(ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kPayTermDayKind)), typed,
                                         QStringLiteral("รอบจ่ายเงินเดือน วันที่")).value);
    store(db, QStringLiteral("ps_term"), day);
}

}  // namespace qv::people
