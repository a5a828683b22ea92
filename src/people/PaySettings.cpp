/*
 * Reads and saves the overtime rate and the pay cut-off day, two columns of the single payset row
 * '1'. Both pairs of functions go through the same two helpers, stored() and store(), which take
 * the column name. The two figures share one row version, so a save of either makes a version read
 * earlier for the other out of date.
 */
#include "people/PaySettings.h"
#include "base/NumberKind.h"

#include <QRegularExpression>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"

namespace qv::people {

namespace {

QVariant stored(const QString &db, const QString &column, qint64 *version)
{
    Recordset rs;
    // A column name cannot be bound as a value, so it is checked as an identifier before it goes
    // into the text.
    OpenRecordset(db, rs, QStringLiteral("select %1,ps_version from payset where ps_no='1'").arg(Db::checkedIdentifier(column)));
    // Without the row the version is 0 and the value an invalid QVariant, which the loaders turn
    // into nullopt.
    if (version) *version = rs.eof() ? 0 : rs.integer(QStringLiteral("ps_version"));
    return rs.eof() ? QVariant() : rs.value(column);
}

// The one figure the window shows, written over at the version the window read with it.
qint64 store(const QString &db, const QString &column, const QVariant &value, qint64 readVersion, const QString &savedBy,
             WriteToken &token)
{
    const QString one = QStringLiteral("1");
    StoreContent content;
    // Both settings use the same StoreKind, so the column name is what tells a rate of 5 from a
    // day 5.
    content << column << value.toString() << readVersion;
    const StoreOutcome stored = RunStore(token, db, StoreKind::PaySettings, content, [&] {
        try {
            // Claimed before the update, so a refused save writes nothing. A missing row is
            // reported as NoCurrentRow instead of RecordGone.
            ClaimRecordVersion(db, QStringLiteral("pay settings"), one, readVersion, savedBy);
        } catch (const RecordGone &) {
            throw QvError(err::NoCurrentRow, QStringLiteral("no payset row"));
        }
        Db::execute(db, QStringLiteral("update payset set %1=? where ps_no='1'").arg(Db::checkedIdentifier(column)), {value});
        // Read after the update, so the window receives the version its next save must claim.
        return StoredRecord{one, one, ReadRecordVersion(db, QStringLiteral("pay settings"), one)};
    });
    if (!SaveAgainOverOwnRecord(stored, db, QStringLiteral("pay settings"))) return stored.record.version;
    return store(db, column, value, stored.record.version, savedBy, token);
}

}  // namespace

std::optional<double> LoadOvertimeRate(const QString &db, qint64 *version)
{
    const QVariant v = stored(db, QStringLiteral("ps_ot"), version);
    if (!v.isValid())
        return std::nullopt;
    // The figure as ps_ot keeps it (two decimals), read exactly from the driver's text.
    const bool floating = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    // A double may hold 45.10 slightly off; printed with two decimals it is "45.10", which becomes
    // 4510 satang and then 45.1.
    const auto exact = parseExactDecimal(floating ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    // A value that cannot be read as a number gives 0.0, while nullopt is kept for the missing
    // row.
    return exact ? double(toSatang(*exact)) / 100 : 0.0;
}

qint64 SaveOvertimeRate(const QString &db, const QString &typed, qint64 readVersion, const QString &savedBy, WriteToken &token)
{
    // Throws before the store begins, so a refused text leaves the token and the row untouched.
    const TypedValue rate = ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kOvertimeRateKind)), typed,
                                             QStringLiteral("ค่าตอบแทน Ot / ชั่วโมง"));
    return store(db, QStringLiteral("ps_ot"), rate.value, readVersion, savedBy, token);
}

std::optional<int> LoadPayTermDay(const QString &db, qint64 *version)
{
    const QVariant v = stored(db, QStringLiteral("ps_term"), version);
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

qint64 SavePayTermDay(const QString &db, const QString &typed, qint64 readVersion, const QString &savedBy, WriteToken &token)
{
    // The kind admits whole numbers from 1 to 31 only, so the cast to int loses nothing.
    const int day = int(ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kPayTermDayKind)), typed,
                                         QStringLiteral("รอบจ่ายเงินเดือน วันที่")).value);
    return store(db, QStringLiteral("ps_term"), day, readVersion, savedBy, token);
}

}  // namespace qv::people
