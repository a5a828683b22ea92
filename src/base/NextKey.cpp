#include "base/NextKey.h"

#include <algorithm>
#include "base/Database.h"

namespace qv {

qint64 LargestKey(const QString &db, const KeyColumn &key)
{
    const QString column = Db::checkedIdentifier(key.column);
    QString sql = QStringLiteral("select coalesce(max(")
                  + (key.digitsText ? QStringLiteral("cast(%1 as unsigned)").arg(column) : column)
                  + QStringLiteral("),0) from ") + Db::checkedIdentifier(key.table);
    if (!key.where.isEmpty())
        sql += QStringLiteral(" where ") + key.where;
    if (key.lock)
        sql += QStringLiteral(" for update");
    return Db::scalar(db, sql, key.binds).toLongLong();
}

qint64 LargestKey(const QStringList &dbs, const KeyColumn &key)
{
    qint64 largest = 0;
    for (const QString &db : dbs)
        largest = std::max(largest, LargestKey(db, key));
    return largest;
}

qint64 NextFreeKey(const QString &db, const KeyColumn &key) { return LargestKey(db, key) + 1; }

qint64 NextFreeKey(const QStringList &dbs, const KeyColumn &key) { return LargestKey(dbs, key) + 1; }

}  // namespace qv
