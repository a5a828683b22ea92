#pragma once
// The aluminium catalogue's rows as the tests make and read them: a profile or an off-cut stored
// in a transaction of its own, the next free profile key, a profile's price, stock or cost by
// spec, and a group's off-cuts. The program stores them through its editors' saves.
#include <vector>
#include "base/Database.h"
#include "base/NextKey.h"
#include "base/Statements.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/SharedRecords.h"

namespace qv::test {

// The three rows of a profile, in a transaction of their own; the key must be free (132), a
// number of 0 is drawn. Returns al_no used.
inline qint64 InsertProfile(const QString &db, catalogue::ProfileRow row)
{
    // Each run of the transaction inserts the row as given.
    return RunTransaction(db, [&] {
        catalogue::ProfileRow stored = row;
        RequireKeyAbsent(db, QStringLiteral("aluinfo"), QStringLiteral("al_field"), stored.field);
        if (stored.no == 0)
            stored.no = DrawKey(db, catalogue::ProfileNumberColumn(), catalogue::ProfileNumberRange());
        ExecuteAll(db, catalogue::NewProfileStatements({&stored}, {catalogue::OriginOf({db}, stored.field)}));
        return stored.no;
    });
}

inline qint64 AddOffcut(const QString &db, catalogue::OffcutRow row)
{
    // Each run of the transaction inserts the row as given (a number of 0 is drawn again).
    return RunTransaction(db, [&] {
        std::vector<catalogue::OffcutRow> rows{row};
        return catalogue::AddOffcutRows(db, rows).front();
    });
}

// Next profile key: largest al_field + 1 written with five digits ("00001" for the first).
inline QString NextProfileKey(const QString &db) { return catalogue::DrawProfileKeys({db}, 1).front(); }

namespace detail {
inline double wideValue(const QString &db, const QString &table, const QString &column, const QString &field)
{
    const QVariant v = Db::scalar(db, QStringLiteral("select ") + Db::checkedIdentifier(column) + QStringLiteral(" from ")
                                          + Db::checkedIdentifier(table) + QStringLiteral(" where al_field=?"),
                                  {field});
    return v.isNull() ? 0 : v.toDouble();
}
}  // namespace detail

// A price, stock or cost of one profile by spec (colour+thickness, or f/c + group).
inline double ProfilePrice(const QString &db, const QString &field, const QString &spec)
{
    return detail::wideValue(db, QStringLiteral("aluinfo"), catalogue::names::priceColumnForSpec(spec), field);
}
inline double ProfileStock(const QString &db, const QString &field, const QString &spec)
{
    return detail::wideValue(db, QStringLiteral("alustockm"), catalogue::names::stockColumnForSpec(spec), field);
}
inline double ProfileCost(const QString &db, const QString &field, const QString &spec)
{
    return detail::wideValue(db, QStringLiteral("alucost"), catalogue::names::costColumnForSpec(spec), field);
}

inline std::vector<catalogue::OffcutRow> ReadOffcuts(const QString &db, qint64 group, const QString &colour)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select * from alustock where as_group=? and as_color=? order by as_no"), {group, colour});
    std::vector<catalogue::OffcutRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        catalogue::OffcutRow r;
        r.no = rs.integer(QStringLiteral("as_no"));
        r.field = rs.textOr(QStringLiteral("as_field"));
        r.code = rs.textOr(QStringLiteral("as_code"));
        r.group = rs.integer(QStringLiteral("as_group"));
        r.thickness = rs.textOr(QStringLiteral("as_thick"));
        r.colour = rs.textOr(QStringLiteral("as_color"));
        r.length = rs.numberOr(QStringLiteral("as_long"));
        r.amount = rs.numberOr(QStringLiteral("as_amount"));
        r.place = rs.textOr(QStringLiteral("as_stock"));
        out.push_back(r);
    }
    return out;
}

}  // namespace qv::test
