#include "catalogue/StoredPartWay.h"

#include <QMap>

#include "base/Database.h"

namespace qv::catalogue {

std::optional<StoredPartWay> FindStoredPartWay(const QStringList &targets, const SharedTable &t,
                                               const QString &numberColumn,
                                               const QList<QPair<QString, QVariant>> &same,
                                               const QString &keyPrefix)
{
    if (targets.size() < 2) return std::nullopt;
    QStringList where;
    QVariantList binds;
    for (const auto &[column, value] : same) {
        // An empty code is stored as '' by one save and as null by another.
        where << QStringLiteral("coalesce(%1,'')=coalesce(?,'')").arg(Db::checkedIdentifier(column));
        binds << value;
    }
    const QString sql = QStringLiteral("select %1,%2,%3 from %4 where %5")
                            .arg(Db::checkedIdentifier(t.keyColumn), Db::checkedIdentifier(numberColumn),
                                 Db::checkedIdentifier(t.originColumn), Db::checkedIdentifier(t.table),
                                 where.join(QStringLiteral(" and ")));
    QMap<QString, StoredPartWay> found;  // key -> where the record made under it stands
    for (const QString &db : targets) {
        Recordset rs;
        OpenRecordset(Db::checkedIdentifier(db), rs, sql, binds);
        for (; !rs.eof(); rs.moveNext()) {
            const QString key = rs.value(0).toString();
            if (!key.startsWith(keyPrefix)) continue;
            // Another record under the same key (a company's own, made there) is not this one.
            if (rs.value(2).toString() != OriginOf(targets, key)) continue;
            StoredPartWay &record = found[key];
            record.key = key;
            record.number = rs.value(1).toLongLong();
            if (!record.holding.contains(db)) record.holding << db;
        }
    }
    for (StoredPartWay &record : found) {
        if (record.holding.size() == targets.size()) continue;
        for (const QString &db : targets)
            if (!record.holding.contains(db)) record.missing << db;
        return record;
    }
    return std::nullopt;
}

}  // namespace qv::catalogue
