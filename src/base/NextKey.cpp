#include "base/NextKey.h"

#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"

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

void KeyTaken(const QString &detail) { throw QvError(err::DuplicateKey, detail); }

void RequireKeyAbsent(const QString &db, const QString &table, const QString &column, const QVariant &value)
{
    const QVariant n = Db::scalar(db, QStringLiteral("select count(*) from ") + Db::checkedIdentifier(table)
                                          + QStringLiteral(" where ") + Db::checkedIdentifier(column) + QStringLiteral("=?"),
                                  {value});
    if (n.toLongLong() > 0)
        KeyTaken(QStringLiteral("%1.%2 = %3 exists already in %4").arg(table, column, value.toString(), db));
}

void RequireKeyStillFree(const QString &db, KeyColumn key, qint64 drawn)
{
    key.lock = true;
    if (NextFreeKey(db, key) > drawn)
        KeyTaken(QStringLiteral("%1.%2 = %3 taken meanwhile in %4").arg(key.table, key.column).arg(drawn).arg(db));
}

}  // namespace qv
