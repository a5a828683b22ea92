#include "items/GypsumItem.h"

#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "designs/LikePrefix.h"
#include "engine/ItemDomain.h"
#include "engine/Pricing.h"
#include "job/Catalogue.h"

namespace qv::items {

namespace {

Refusal refuse(int message, Focus focus, int index = -1) { return Refusal{message, focus, index}; }

// Whole numbers the engine reads back (it refuses more than nine digits).
constexpr double kLargestWorkSetNumber = 999999999.0;

}  // namespace

std::optional<GypsumKind> GypsumKindOf(const QString &jobTypeCode)
{
    if (jobTypeCode.endsWith(QLatin1String("gyp")))
        return GypsumKind{false, QStringLiteral("GF"), QStringLiteral("F")};
    if (jobTypeCode.endsWith(QLatin1String("cmp")))
        return GypsumKind{true, QStringLiteral("GC"), QStringLiteral("C")};
    return std::nullopt;
}

QString BoardCaption(const QString &desc, const QString &partNo, const BoardUnits &units)
{
    return desc + QStringLiteral(" (") + ShownBoardSize(partNo.mid(2), units) + QLatin1Char(' ') + units.label + QLatin1Char(')');
}

GypsumLists LoadGypsumLists(const QString &db, const GypsumKind &kind, const QString &jobTypeCode, const BoardUnits &units)
{
    GypsumLists l;
    l.anchors.push_back({NoAnchorName, NoAnchorKey});
    for (const ListEntry &e :
         ReadListPair(db, QStringLiteral("select pt_field,pt_desc from partprice where pt_partno='G04' order by pt_no"), {},
                      QStringLiteral("pt_desc"), QStringLiteral("pt_field")))
        l.anchors.push_back(e);
    l.designs = ReadListPair(db, QStringLiteral("select mk_cod,mk_name from maker where mk_cod like ? order by mk_id"),
                             {designs::LikePrefix(jobTypeCode)}, QStringLiteral("mk_name"), QStringLiteral("mk_cod"));
    l.groups = ReadListPair(db, QStringLiteral("select ag_no,ag_desc from alugroup where ag_group=? order by ag_no"),
                            {kind.family}, QStringLiteral("ag_desc"), QStringLiteral("ag_no"));
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select pt_field,pt_desc,pt_partno from partprice where pt_partno like ? and pt_use=? "
                                 "order by pt_no"),
                  {designs::LikePrefix(kind.boardPrefix), kind.family});
    for (; !rs.eof(); rs.moveNext()) {
        const QString partNo = rs.textOr(QStringLiteral("pt_partno")), field = rs.textOr(QStringLiteral("pt_field"));
        l.boards.push_back({BoardCaption(rs.textOr(QStringLiteral("pt_desc")), partNo, units), field});
        if (kind.composite)
            l.boardSides[field] = engine::BoardSidesOfPartNo(partNo);
    }
    return l;
}

ListPair FrameProfileList(const QString &db, const QString &groupNo)
{
    if (!isAllDigits(groupNo) || groupNo.isEmpty() || groupNo.size() > 9)
        return {};
    return ReadListPair(db, QStringLiteral("select al_field,al_desc from aluinfo where al_group=? order by al_no"),
                        {groupNo.toLongLong()}, QStringLiteral("al_desc"), QStringLiteral("al_field"));
}

QString WorkSetBoxKeys(int box)
{
    switch (box) {
    case 2: case 3: case 7: case 8: return QStringLiteral("0123456789");
    default: return QStringLiteral("0123456789.");
    }
}

void LayoutWorkSetGrid(GridModel &mfgJob, const WorkSetUnits &units)
{
    std::vector<GridColumn> cols{{QStringLiteral("ลำดับ"), 700, Qt::AlignCenter}};
    // The headers stay short: nine columns of a unit each would not fit the dialog's grid, and the
    // boxes the sets are typed in name the login's unit beside them.
    Q_UNUSED(units);
    for (int n = 0; n < 9; ++n)
        cols.push_back({engine::WorkSetNumberName(n), 900});
    cols.push_back({QStringLiteral("แผ่น"), 0});
    LayoutGrid(mfgJob, cols);
    mfgJob.setRows(2);
}

Refusal AddWorkSet(WorkSets &sets, const engine::WorkSetCode &set, const QString &group, const QString &board,
                   const QString &profile, int *row)
{
    for (int n = 0; n < 9; ++n)
        if (set.numbers[size_t(n)] < 0 || set.numbers[size_t(n)] > kLargestWorkSetNumber)
            return refuse(err::InvalidValue, Focus::Input, WorkSetBoxOfColumn[size_t(n)]);
    const std::pair<const QString *, int> lists[] = {{&group, 0}, {&board, 2}, {&profile, 4}};
    for (const auto &[text, index] : lists)
        if (text->isEmpty())
            return refuse(err::InvalidValue, Focus::Material, index);
    sets.push_back(set);
    if (row)
        *row = int(sets.size());
    return {};
}

void FillWorkSetGrid(GridModel &mfgJob, const WorkSets &sets, const WorkSetUnits &units)
{
    LayoutWorkSetGrid(mfgJob, units);
    int r = 0;
    for (const engine::WorkSetCode &w : sets) {
        ++r;
        if (r > 1)
            mfgJob.setRows(r + 1);
        mfgJob.setText(r, 0, QString::number(r));
        for (int c = 1; c <= 9; ++c) {
            const qint64 n = w.numbers[size_t(c - 1)];
            const bool length = units.length[size_t(c - 1)] && units.perCentimetre > 1;
            mfgJob.setText(r, c, QString::number(length ? n * units.perCentimetre : n));
        }
        mfgJob.setText(r, 10, w.boardPartId);
    }
}

Refusal AddGypsumItem(const JobRows &rows, const WorkSets &sets, const GypsumEntry &e, PackedItem &out)
{
    if (sets.empty())
        return refuse(err::InvalidValue, Focus::AddButton);
    const QString kindKey = e.composite ? QStringLiteral("etccmp") : QStringLiteral("etcgyp");
    if (e.designId.size() != 8 || !e.designId.startsWith(kindKey))
        return refuse(107, Focus::DesignList);
    if (e.groupNo.isEmpty() || !isAllDigits(e.groupNo) || e.groupNo.size() > 9)
        return refuse(107, Focus::Material, 0);
    if (e.profileField.size() != 5)
        return refuse(107, Focus::Material, 4);
    if (e.anchorKey.size() != 4)
        return refuse(107, Focus::Material, 6);
    int target = 0;
    if (const Refusal r = SpecialItemTarget(rows, e.editRow, target))
        return r;

    engine::GypsumItemCode code;
    code.composite = e.composite;
    code.runningNo = e.designId.mid(6, 2);
    code.frameGroupNo = e.groupNo.size() > 3 ? 1000 : e.groupNo.toInt();  // over 999 is refused by pack
    code.frameProfileField = e.profileField;
    code.boltPartId = e.anchorKey;
    const QString direction = e.composite && e.direction == 1 ? QStringLiteral("Y") : QStringLiteral("X");
    code.sets = sets;
    for (engine::WorkSetCode &w : code.sets)
        w.direction = direction;
    // A set reopened from a stored job keeps the sizes it was stored with: one its rule refuses
    // (a frame spacing of 0) is named here, before it is priced.
    if (const auto breach = engine::WorkSetOutsideDomain(code)) {
        const int typedMultiplier = e.lengthMultiplier > 0 ? e.lengthMultiplier : 1;
        return Refusal{err::InvalidValue, Focus::Input, WorkSetBoxOfColumn[size_t(breach->number)],
                       KindExpects(engine::WorkSetSpec(breach->number, typedMultiplier,
                                                       &code.sets[size_t(breach->set - 1)]))};
    }
    try {
        out.itemCode = code.pack();
    } catch (const QvError &) {
        return refuse(err::InvalidValue, Focus::AddButton);
    }
    // The row shows the last work set's width and length (in the login's unit, as the grid's
    // header says): the boxes may have been edited since it was added. Its quantity is the
    // item's own, one ceiling or cladding, or what the clerk gave the row being edited: each
    // set's count is in the code, where the price takes it.
    out.specIdString.clear();
    out.specIndexString.clear();
    const int perCentimetre = e.lengthMultiplier > 0 ? e.lengthMultiplier : 1;
    auto shown = [&](int number) {
        const qint64 n = qint64(sets.back().numbers[size_t(number)]) * perCentimetre;
        return engine::GivenNumber(double(n), QString::number(n));
    };
    const engine::InputNumber quantity = target > 0 && !rows[size_t(target)].quantity.blank
        ? rows[size_t(target)].quantity
        : engine::GivenNumber(1, QStringLiteral("1"));
    // The item is described by its work type's name: the catalogue's count of designs that the
    // window's caption carries ("ฝ้าเพดาน [1]") is no part of what the quotation prints.
    out.targetRow = target;
    out.row = SpecialItemRow(rows, target, job::StripCatalogueCount(e.caption), shown(0), shown(1), quantity,
                             out.itemCode);
    return {};
}

}  // namespace qv::items
