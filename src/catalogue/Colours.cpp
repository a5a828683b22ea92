#include "catalogue/Colours.h"

#include <algorithm>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/SqlText.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/WideColumns.h"

namespace qv::catalogue {

QString ThicknessPositionsText(QList<int> positions)
{
    for (int p : positions)
        if (p < 0 || p > 17)
            throw QvError(err::InvalidValue, QStringLiteral("thickness position %1").arg(p));
    if (!positions.contains(17))
        positions << 17;
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    QStringList parts;
    for (int p : positions)
        parts << QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char(','));
}

std::vector<ColourRow> ReadColours(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select alucolor.*,ac_version from alucolor order by ac_no"));
    std::vector<ColourRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        ColourRow c;
        c.no = rs.integer(QStringLiteral("ac_no"));
        c.id = rs.textOr(QStringLiteral("ac_id"));
        c.desc = rs.textOr(QStringLiteral("ac_desc"));
        c.thick = rs.textOr(QStringLiteral("ac_thick"));
        c.solidCost = rs.numberOr(QStringLiteral("ac_sodin"));
        c.solidPrice = rs.numberOr(QStringLiteral("ac_solid"));
        c.hollowCost = rs.numberOr(QStringLiteral("ac_holwin"));
        c.hollowPrice = rs.numberOr(QStringLiteral("ac_hollow"));
        c.version = rs.integer(QStringLiteral("ac_version"));
        out.push_back(c);
    }
    return out;
}

std::optional<QString> ReadColourThicknesses(const QString &db, const QString &colourId)
{
    const QVariant stored = Db::scalar(db, QStringLiteral("select ac_thick from alucolor where ac_id=?"), {colourId});
    if (stored.isNull())
        return std::nullopt;
    return stored.toString();
}

namespace {
KeyColumn colourColumn() { return {.table = QStringLiteral("alucolor"), .column = QStringLiteral("ac_no")}; }
// A stored job keeps the colours of its rows by id (the number in two digits).
KeyRange colourRange()
{
    return {.list = QStringLiteral("สีอลูมิเนียม"), .top = 99, .width = 2, .reuse = false,
            .referrers = {{.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                           .reader = QStringLiteral("job keys")}}};
}
}  // namespace

ColourRow AddColour(const QString &db, const QString &desc, const QList<int> &positions, double solidCost,
                    double solidPrice, double hollowCost, double hollowPrice, WriteToken &token)
{
    ColourRow c;
    c.thick = ThicknessPositionsText(positions);
    // Colour ids are two characters wherever they join other ids, and each colour has price
    // columns named after its id: a number is never given twice, and the 99th colour is the last.
    c.desc = desc;
    c.solidCost = solidCost;
    c.solidPrice = solidPrice;
    c.hollowCost = hollowCost;
    c.hollowPrice = hollowPrice;
    StoreContent content;
    content << c.desc << c.thick << c.solidCost << c.solidPrice << c.hollowCost << c.hollowPrice;
    WideColumnsFirst columns(db, [&] {
        // Drawn under the draw lock: a desk adding at the same time waits, then takes the next id.
        c.no = DrawKey(db, colourColumn(), colourRange());
        c.id = names::colourIdFromNumber(c.no);
        return ColourColumnPlan(db, c.id, ThicknessIdsOfPositions(db, c.thick));
    });
    const StoreOutcome stored = RunStore(token, db, StoreKind::Colour, content, [&] {
        RequireKeyStillFree(db, {.table = QStringLiteral("alucolor"), .column = QStringLiteral("ac_no")}, c.no);
        Db::execute(db,
                    QStringLiteral("insert into alucolor (ac_no,ac_id,ac_desc,ac_thick,ac_sodin,ac_solid,ac_holwin,ac_hollow) "
                                   "values (?,?,?,?,?,?,?,?)"),
                    {c.no, c.id, sqlText(c.desc), c.thick, c.solidCost, c.solidPrice, c.hollowCost, c.hollowPrice});
        NoteKeyGiven(db, colourColumn(), c.no);
        return StoredRecord{QString::number(c.no), c.id};
    }, &columns);
    if (stored.foundByToken)
        for (const ColourRow &r : ReadColours(db))
            if (QString::number(r.no) == stored.record.key)
                return r;
    return c;
}

void AddColourThickness(const QString &db, const QString &colourId, int position)
{
    names::colourId(colourId);
    if (position < 0 || position > 17)
        throw QvError(err::InvalidValue, QStringLiteral("thickness position %1").arg(position));
    const QString positionKey = QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
    QString read, newList;
    // The list is read and the columns added under the draw lock: a desk adding the same thickness
    // at the same time waits, then finds it there.
    WideColumnsFirst columns(db, [&] {
        const QVariant stored = Db::scalar(db, QStringLiteral("select ac_thick from alucolor where ac_id=?"), {colourId});
        if (stored.isNull())
            throw QvError(err::InvalidValue, QStringLiteral("no colour ") + colourId);
        read = stored.toString();
        const QStringList have = read.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (have.contains(positionKey))
            KeyTaken(QStringLiteral("colour %1 has thickness position %2").arg(colourId, positionKey));
        QList<int> positions;
        for (const QString &p : have)
            positions << p.toInt();
        positions << position;
        newList = ThicknessPositionsText(positions);
        return ThicknessColumnPlan(db, colourId, ThicknessIdsOfPositions(db, positionKey).front());
    });
    // A store no window keeps: a commit never answered is asked after by its own token.
    RunStore(db, QStringLiteral("thickness"), [&] {
        // Only when the list is still the one read: another user's change is not overwritten.
        if (Db::execute(db, QStringLiteral("update alucolor set ac_thick=? where ac_id=? and ac_thick=?"),
                        {newList, colourId, read}) != 1)
            throw QvError(err::StatementFailed, QStringLiteral("thicknesses of colour %1 changed meanwhile").arg(colourId));
    }, &columns);
}

void DeclareColourKeyList()
{
    DeclareKeyList({.name = QStringLiteral("colours"), .key = colourColumn(),
                   .range = [](const QVariantList &) { return colourRange(); }});
}

}  // namespace qv::catalogue
