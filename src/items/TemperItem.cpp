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
    grid.setRows(2);
}

Refusal AddPosition(GridModel &grid, int position, const QString &distance, int lengthMultiplierX, int *row)
{
    if (position < 1 || position > 10)
        return refuse(13, Focus::Material, 3);
    if (!IsEntryNumber(distance))
        return refuse(13, Focus::Value);
    qint64 packed = 0;
    if (!PackedEntrySize(distance, lengthMultiplierX, packed))
        return refuse(err::InvalidValue, Focus::Value);
    const QString number = QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.text(r, 0) == number)
            return refuse(123, Focus::Material, 3);
    int r = 1;
    if (!grid.text(1, 1).isEmpty()) {
        r = grid.rows();
        grid.setRows(r + 1);
    }
    grid.setText(r, 0, number);
    grid.setText(r, 1, PositionNames().at(position));
    grid.setText(r, 2, distance);
    ShadeGridRow(grid, r, 0, 192, 255);
    if (row)
        *row = r;
    return {};
}

Refusal AddTemperItem(const JobRows &rows, const GridModel &positions, const TemperEntry &e, int lengthMultiplierX,
                      PackedItem &out)
{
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
    engine::InputNumber pane[2];
    for (int i = 0; i < 2; ++i)
        if (const Refusal r = ReadInDomain(engine::TemperedDomainOf(paneSizes[i], e.glassTypeId,
                                                                    TypedLengthMultiplier(lengthMultiplierX), QString()),
                                           e.sizes[size_t(i)], i, pane[i]))
            return r;
    for (int i = 0; i < 4; ++i)
        if (!PackedEntrySize(e.sizes[size_t(i)], lengthMultiplierX, code.sizes[size_t(i)]))
            return refuse(err::InvalidValue, Focus::Input, i);
    if (e.sheets.isEmpty() || !isAllDigits(e.sheets) || e.sheets.size() > 9 || e.sheets.toLongLong() <= 0)
        return refuse(err::InvalidValue, Focus::Input, 4);
    for (int r = 1; r < positions.rows(); ++r) {
        const QString number = positions.text(r, 0);
        if (number.isEmpty())
            continue;
        const int slot = number.toInt();
        if (slot < 1 || slot > 10 || !PackedEntrySize(positions.text(r, 2), lengthMultiplierX, code.slotDistances[size_t(slot - 1)]))
            return refuse(err::InvalidValue, Focus::Value);
    }
    int target = 0;
    if (const Refusal r = SpecialItemTarget(rows, e.editRow, target))
        return r;
    try {
        out.itemCode = code.pack();
    } catch (const QvError &) {
        return refuse(err::InvalidValue, Focus::AddButton);
    }
    out.targetRow = target;
    out.row = SpecialItemRow(rows, target, e.designName, pane[0], pane[1],
                             engine::GivenNumber(double(e.sheets.toLongLong()), e.sheets), out.itemCode);
    return {};
}

QString ShownLength(qint64 packed, int lengthMultiplierX)
{
    return formatPlain(double(packed) / double(lengthMultiplierX > 0 ? lengthMultiplierX : 1), 4);
}

}  // namespace qv::items
