/*
 * Locks a listed row and compares its version with the one the list read, so that a delete can go
 * on, stop quietly or throw.
 */
#include "parties/ListedDelete.h"
#include "base/RecordVersion.h"

namespace qv::parties {

bool LockListedRecord(const QString &db, const QString &table, const QVariant &key, qint64 readVersion,
                      const QString &shownAs, bool again)
{
    const VersionedRecord &record = VersionedRecordOf(table);
    // Locked before the compare, so the version checked still holds when the caller deletes.
    const auto rows = LockRecordRows(db, record.table, {key.toString()});
    if (rows.empty()) {
        if (again)
            return false;
        const QString what = RecordKindText(record.kind) + QLatin1Char(' ') + shownAs.simplified();
        throw RecordGone::opening(what, QStringLiteral("listed record gone: ") + what);
    }
    ReadVersions read;
    read.note({{key.toString(), readVersion}});
    CompareRecordVersions(db, record.table, {key.toString()}, rows, read);
    return true;
}

}  // namespace qv::parties
