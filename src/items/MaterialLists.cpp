/*
 * Builds the name and id lists for choosing colours, thicknesses and glass, and reads one position
 * back out of a SpecIndexString. Each list function runs its query in the table's own order and
 * returns pairs, name first. Two lists depend on an earlier choice: ThicknessLists takes a
 * colour's id and GlassSpecList a glass type's. They differ in where a placeholder row appears,
 * which matters because items store list positions.
 */
#include "items/MaterialLists.h"

#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"

namespace qv::items {

ListPair ColourList(const QString &db, const QString &suffix, const QString &separator)
{
    // The "no colour" row takes position 0, so the first colour of the table is at position 1. It
    // gets no separator or suffix.
    ListPair out{{NoColourName, NoColourId}};
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_id,ac_desc from alucolor order by ac_no"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("ac_desc")) + separator + suffix, rs.textOr(QStringLiteral("ac_id"))});
    return out;
}

Thicknesses ThicknessLists(const QString &db, const QString &colourId)
{
    Thicknesses out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_thick from alucolor where ac_id=?"), {colourId});
    // An unknown colour gives one "not given" row in each list, whereas a known colour with an
    // empty ac_thick gives two empty lists.
    if (rs.eof()) {
        out.frame.push_back({NotGivenName, NoColourId});
        out.sash.push_back({NotGivenName, NoColourId});
        return out;
    }
    const QString list = rs.text(QStringLiteral("ac_thick"));
    if (list.isEmpty())
        return out;
    Recordset th;
    // One element adds a row to both lists with the same id, so frame and sash stay equally long
    // and only their wording differs.
    for (const QString &element : list.split(QLatin1Char(','))) {
        bool ok = false;
        const double v = element.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw QvError(err::TypeMismatch, QStringLiteral("ac_thick element ") + element);
        // The stored numbers count from 0 and at_no from 1: "0,2" reads the rows with at_no 1 and
        // 3.
        OpenRecordset(db, th, QStringLiteral("select at_id,at_desc from aluthick where at_no=?"),
                      {qint64(std::trunc(v)) + 1});
        const QString id = th.text(QStringLiteral("at_id"));  // no row: 3021
        const QString desc = th.textOr(QStringLiteral("at_desc"));
        out.frame.push_back({QStringLiteral("กรอบวงกบ ") + desc, id});
        out.sash.push_back({QStringLiteral("กรอบบาน ") + desc, id});
    }
    return out;
}

ListPair ReadListPair(const QString &db, const QString &sql, const QVariantList &binds, const QString &nameField,
                      const QString &idField)
{
    // No placeholder is added here: a query without rows gives an empty list.
    ListPair out;
    Recordset rs;
    OpenRecordset(db, rs, sql, binds);
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(nameField), rs.textOr(idField)});
    return out;
}

ListPair GlassTypeList(const QString &db)
{
    ListPair out{{NoGlassName, NoGlassId}};
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gt_id,gt_desc from glstype order by gt_no"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("gt_desc")), rs.textOr(QStringLiteral("gt_id"))});
    return out;
}

ListPair GlassSpecList(const QString &db, const QString &glassTypeId)
{
    ListPair out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gp_msktype,gp_desc from glsprice where gp_id=? order by gp_no"),
                  {glassTypeId});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("gp_desc")), rs.textOr(QStringLiteral("gp_msktype"))});
    // The placeholder stands in only when the glass type has no specs; otherwise position 0 is a
    // real spec, unlike in GlassTypeList.
    if (out.empty())
        out.push_back({NotGivenName, NoGlassId});
    return out;
}

int SpecIndexField(const QString &specIndex, int field)
{
    if (field < 1 || field > 6)
        return -1;
    // Field n starts at offset 2 * (n - 1): field 3 of "010203040506" is "03", so 3. A string that
    // ends too early gives fewer than two characters and so -1, the value for no selection.
    const QString two = specIndex.mid(2 * (field - 1), 2);
    if (two.size() != 2 || !isAllDigits(two))
        return -1;
    return two.toInt();
}

}  // namespace qv::items
