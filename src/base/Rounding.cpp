/*
 * Keeps a company's rounding step in a row of curadjust and rounds amounts up by such a step. A
 * save needs the key and version of an earlier read, which show whether the row was replaced or
 * changed since, and it returns the version it leaves for the next save.
 */
#include "base/Rounding.h"
#include <cmath>
#include "base/Database.h"
#include "base/RecordVersion.h"
#include "base/Errors.h"

namespace qv {

int LoadRoundingStep(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select cd_type from curadjust"));
    const int step = int(rs.integer(QStringLiteral("cd_type")));
    rs.close();
    return step;
}

RoundingStepRead ReadRoundingStep(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select cd_type,cd_key,cd_version from curadjust order by cd_key limit 1"));
    if (rs.eof())
        return {};
    return {int(rs.integer(QStringLiteral("cd_type"))), rs.integer(QStringLiteral("cd_key")), rs.integer(QStringLiteral("cd_version"))};
}

qint64 SaveRoundingStep(const QString &companyDb, int step, const RoundingStepRead &read, const QString &savedBy,
                        WriteToken &token)
{
    // Refused before the store runs, so nothing is written. A step of 0 means no rounding:
    // RoundUpByStep then returns the amount as it is.
    if (step != 0 && step != 10 && step != 100)
        throw QvError(err::InvalidValue, QStringLiteral("rounding step %1").arg(step));
    const QString kind = QStringLiteral("rounding step");
    StoreContent content;
    content << qint64(step) << read.key << read.version;
    const StoreOutcome stored = RunStore(token, companyDb, StoreKind::RoundingStep, content, [&] {
        // The company's one row as it is now: another row than the one read (the row made again
        // since) is another's save, refused as one; none at all is made, as the window found it.
        const QVariant now = Db::scalar(companyDb, QStringLiteral("select cd_key from curadjust order by cd_key limit 1 for update"));
        qint64 key = now.isNull() ? 0 : now.toLongLong();
        if (key == 0) {
            Db::execute(companyDb, QStringLiteral("insert into curadjust (cd_type,cd_savedby,cd_savedat) values (?,?,now())"),
                        {step, savedBy});
            // last_insert_id() belongs to the connection, so it is read on the same one, before
            // another insert can replace it.
            key = Db::scalar(companyDb, QStringLiteral("select last_insert_id()")).toLongLong();
        } else {
            if (key != read.key)
                throw SavedByWhom(companyDb, kind, QString::number(key),
                                  QStringLiteral("rounding row %1 read, %2 stored").arg(read.key).arg(key));
            ClaimRecordVersion(companyDb, kind, key, read.version, savedBy);
            Db::execute(companyDb, QStringLiteral("update curadjust set cd_type=? where cd_key=?"), {step, key});
        }
        return StoredRecord{QString::number(key), QString(), ReadRecordVersion(companyDb, kind, key)};
    });
    if (!SaveAgainOverOwnRecord(stored, companyDb, kind))
        return stored.record.version;
    // Saves again as if the window had read the row just stored: its key and version take the
    // place of those in read.
    return SaveRoundingStep(companyDb, step, {step, stored.record.key.toLongLong(), stored.record.version}, savedBy, token);
}

Fixed RoundUpByStep(Fixed v, int step)
{
    if (step <= 0 || v.raw() == 0)
        return v;
    const int64_t unit = int64_t(step) * Fixed::Scale;
    // Int() rounds toward minus infinity.
    int64_t q = v.raw() / unit;
    // C++ division cuts toward zero: -23 at step 10 gives q -2 with a remainder, so q becomes -3
    // and the result is -20. 23 gives q 2 and the result 30, and an amount already on a step moves
    // up a whole one, 20 to 30.
    if (v.raw() % unit != 0 && v.raw() < 0)
        --q;
    return Fixed::fromRaw((q + 1) * unit);
}

}  // namespace qv
