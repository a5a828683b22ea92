/*
 * Supplies the tempered-glass designer's lists, collects drilling positions and turns the finished
 * entry into an item row with its packed code. AddPosition keeps each distance twice: as text in
 * the grid and packed in the slot array. AddTemperItem reads only the array, so both must change
 * together. Checks come first in both steps, and the first one that fails decides the refusal.
 */
#include "items/TemperItem.h"

#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/PictureHelpers.h"
#include "engine/ItemCode.h"

namespace qv::items {

namespace {

Refusal refuse(int message, Focus focus, int index = -1) { return Refusal{message, focus, index}; }

}  // namespace

ListPair TemperDesignList(const QString &db, const QString &jobTypeCode)
{
    return ReadListPair(db, QStringLiteral("select ji_jobid,ji_name from jobitem where ji_jobtype=? order by ji_no"),
                        {jobTypeCode}, QStringLiteral("ji_name"), QStringLiteral("ji_jobid"));
}

TemperDesign LoadTemperDesign(const QString &db, const QString &designId)
{
    TemperDesign d;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ji_comment,ji_image from jobitem where ji_jobid=?"), {designId});
    // An unknown design gives an empty comment and a null picture rather than an error.
    if (rs.eof())
        return d;
    d.comment = rs.textOr(QStringLiteral("ji_comment"));
    if (!rs.isNull(QStringLiteral("ji_image")))
        d.picture = DecodePicture(rs.bytes(QStringLiteral("ji_image")));
    return d;
}

ListPair TemperThicknessList(const QString &db, const QString &glassTypeId)
{
    return ReadListPair(db, QStringLiteral("select gp_msktype,gp_desc from glsprice where gp_id=? order by gp_no"),
                        {glassTypeId}, QStringLiteral("gp_desc"), QStringLiteral("gp_msktype"));
}

QStringList PositionNames()
{
    // The blank first entry makes the list index equal the position number, so AddPosition can
    // look up a name with at(position).
    QStringList names{QString()};
    for (int i = 1; i <= 10; ++i)
        names << QStringLiteral("ระยะ %1").arg(i);
    return names;
}

void LayoutPositionGrid(GridModel &grid, const QString &lengthUnitLabel)
{
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 0},
                      {QStringLiteral("รายการ"), 3500},
                      {QStringLiteral("ระยะ (") + lengthUnitLabel + QStringLiteral(")"), 1500, Qt::AlignCenter}});
    grid.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    // The blank row under the header has to exist: AddPosition reads cell (1, 1) to tell whether
    // anything is listed yet.
    grid.setRows(2);
}

Refusal AddPosition(TemperPositions &positions, int position, const engine::InputNumber &distance, int lengthMultiplierX,
                    int *row)
{
    GridModel &grid = positions.grid;
    if (position < 1 || position > 10)
        return refuse(13, Focus::Material, 3);
    if (!distance.value)
        return refuse(13, Focus::Value);
    // The distance is packed before the grid is touched, so a refusal leaves both the grid and the
    // slots as they were.
    qint64 packed = 0;
    if (!PackedSize(*distance.value, lengthMultiplierX, packed))
        return refuse(err::InvalidValue, Focus::Value);
    // The slot is optional, so a listed distance that packs to 0 still counts as taken.
    if (positions.distances[size_t(position - 1)])
        return refuse(123, Focus::Material, 3);
    int r = 1;
    // The first position fills the blank row. After that a row is appended: with 2 rows and row 1
    // filled, r becomes 2 and the grid grows to 3.
    if (!grid.text(1, 1).isEmpty()) {
        r = grid.rows();
        grid.setRows(r + 1);
    }
    grid.setText(r, 0, QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0')));
    grid.setText(r, 1, PositionNames().at(position));
    grid.setText(r, 2, distance.text);
    // Slots count from 0, so position 3 is kept in distances[2].
    positions.distances[size_t(position - 1)] = packed;
    ShadeGridRow(grid, r, 0, 192, 255);
    if (row)
        *row = r;
    return {};
}

Refusal AddTemperItem(const JobRows &rows, const TemperPositions &positions, const TemperEntry &e, int lengthMultiplierX,
                      PackedItem &out)
{
    // Eight characters beginning "etctmp" leave exactly two for the design's own part. An empty
    // id, as from a list without a choice, fails here too.
    if (e.designId.size() != 8 || !e.designId.startsWith(QLatin1String("etctmp")))
        return refuse(107, Focus::DesignList);
    if (e.glassTypeId.size() != 2)
        return refuse(107, Focus::Material, 1);
    if (e.glassSpecId.size() != 2)
        return refuse(107, Focus::Material, 2);
    engine::TemperedGlassCode code;
    code.designId = e.designId;
    code.glassTypeId = e.glassTypeId;
    code.glassSpecId = e.glassSpecId;
    // A and B are the pane's width and height: the item grid's rule for a tempered pane (above 0,
    // whole millimetres, no larger than the sheet its glass is priced by).
    const engine::ItemField paneSizes[] = {engine::ItemField::Width, engine::ItemField::Height};
    // Only A and B have a pane domain. This runs before the packing loop so that their refusal is
    // the one shown, and i tells which box it concerns.
    for (int i = 0; i < 2; ++i)
        if (const Refusal r = HeldInDomain(engine::TemperedDomainOf(paneSizes[i], e.glassTypeId,
                                                                    TypedLengthMultiplier(lengthMultiplierX), QString()),
                                           e.sizes[size_t(i)], i))
            return r;
    // The value is tested before it is dereferenced, since C and D have not been checked until
    // now.
    for (int i = 0; i < 4; ++i)
        if (!e.sizes[size_t(i)].value || !PackedSize(*e.sizes[size_t(i)].value, lengthMultiplierX, code.sizes[size_t(i)]))
            return refuse(err::InvalidValue, Focus::Input, i);
    const std::optional<double> sheets = e.sheets.value;
    // Comparing with the truncated value refuses fractions: 2.5 truncates to 2 and is refused,
    // while 3 passes.
    if (!sheets || *sheets < 1 || *sheets > 999999999 || *sheets != std::trunc(*sheets))
        return refuse(err::InvalidValue, Focus::Input, 4);
    for (size_t slot = 0; slot < positions.distances.size(); ++slot)
        code.slotDistances[slot] = positions.distances[slot].value_or(0);
    int target = 0;
    if (const Refusal r = SpecialItemTarget(rows, e.editRow, target))
        return r;
    // A QvError from packing becomes a refusal here. Nothing in out has been assigned before this
    // point, so every refusal leaves the caller's item untouched.
    try {
        out.itemCode = code.pack();
    } catch (const QvError &) {
        return refuse(err::InvalidValue, Focus::AddButton);
    }
    out.targetRow = target;
    out.row = SpecialItemRow(rows, target, e.designName, e.sizes[0], e.sizes[1], e.sheets, out.itemCode);
    return {};
}

QString ShownLength(qint64 packed, int lengthMultiplierX)
{
    // A multiplier of 0 or less divides by 1, so 1205 is then shown as 1205 instead of dividing by
    // zero.
    return formatPlain(double(packed) / double(lengthMultiplierX > 0 ? lengthMultiplierX : 1), 4);
}

}  // namespace qv::items
