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
    // Made in any company of the group: the maintainer's save over it, or a plain desk's in its own
    // company, each under a key drawn over the whole group.
    QStringList madeIn;
    for (const QString &db : targets) madeIn << OriginOf({db}, QString());
    QMap<QString, StoredPartWay> found;  // origin -> where the record made there stands
    for (const QString &db : targets) {
        Recordset rs;
        OpenRecordset(Db::checkedIdentifier(db), rs, sql, binds);
        for (; !rs.eof(); rs.moveNext()) {
            const QString key = rs.value(0).toString();
            if (!key.startsWith(keyPrefix)) continue;
            // Its identity is where it was made: another record under the same key (a company's own,
            // made there) is another one, and a row without an origin of the group is none of these.
            const QString origin = rs.value(2).toString();
            if (!origin.endsWith(QLatin1Char('/') + key)
                || !madeIn.contains(origin.left(origin.size() - key.size())))
                continue;
            StoredPartWay &record = found[origin];
            record.key = key;
            record.origin = origin;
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
