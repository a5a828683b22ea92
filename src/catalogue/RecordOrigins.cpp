/*
 * Describes the tables whose records a group's companies share, naming for each its key, origin
 * and description columns, and looks after the origins in them. GiveMissingOrigins walks the list
 * from SharedTables with one update per table, so a table added to that list is covered without
 * further code. RequireOrigins guards the other way in, the insert of new rows.
 */
#include "catalogue/RecordOrigins.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Repeatable.h"
#include "catalogue/SameOrigin.h"

namespace qv::catalogue {

const SharedTable &SharedOptions()
{
    static const SharedTable t{QStringLiteral("xoption"), QStringLiteral("xp_no"), QStringLiteral("xp_origin"),
                               QStringLiteral("xp_desc")};
    return t;
}

const SharedTable &SharedWorkGroups()
{
    static const SharedTable t{QStringLiteral("imggroup"), QStringLiteral("ig_key"), QStringLiteral("ig_origin"),
                               QStringLiteral("ig_desc")};
    return t;
}

const SharedTable &SharedWorkTypes()
{
    static const SharedTable t{QStringLiteral("images"), QStringLiteral("im_key"), QStringLiteral("im_origin"),
                               QStringLiteral("im_desc")};
    return t;
}

const SharedTable &SharedCatalogueGroups()
{
    // Named to the clerk by its name and number.
    static const SharedTable t{QStringLiteral("alugroup"), QStringLiteral("ag_no"), QStringLiteral("ag_origin"),
                               QStringLiteral("ag_desc"), QStringLiteral("ag_desc"), true};
    return t;
}

const std::vector<SharedTable> &SharedTables()
{
    static const std::vector<SharedTable> all{SharedParts(), SharedProfiles(), SharedOptions(), SharedWorkGroups(),
                                              SharedWorkTypes(), SharedCatalogueGroups()};
    return all;
}

void RequireOrigins(const QStringList &origins, size_t rows)
{
    // QString compares a null and an empty text as equal, so contains(QString()) finds both.
    if (size_t(origins.size()) != rows || origins.contains(QString()))
        throw QvError(err::InvalidValue, QStringLiteral("%1 new rows given %2 origins, or an empty one").arg(rows).arg(origins.size()));
}

qint64 GiveMissingOrigins(const QString &db)
{
    // Only rows still without one are written: a run again, or a run after a commit never
    // answered, finds none.
    return RunRepeatable(db, [&] {
        // Counted inside the repeated function, so a second attempt starts again from 0.
        qint64 given = 0;
        for (const SharedTable &t : SharedTables()) {
            const QString origin = Db::checkedIdentifier(t.originColumn);
            // Without coalesce a null description would make the whole concat null. With it such a
            // row takes a plain '~', which is no longer empty and so is not picked again.
            given += Db::execute(db, QStringLiteral("update %1 set %2=concat('~',coalesce(%3,'')) where %2=''")
                                         .arg(Db::checkedIdentifier(t.table), origin, Db::checkedIdentifier(t.descColumn)));
        }
        return given;
    });
}

}  // namespace qv::catalogue
