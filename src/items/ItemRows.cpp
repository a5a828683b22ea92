/*
 * Checks what the item dialogs collected and packs it into fixed-width codes and row records,
 * without changing the job's rows. A dialog entry goes through AddItem, which lets PackItemEntry
 * check, pack and choose the target row and then fills in the texts and codes. Special designers
 * call SpecialItemTarget first and pass its target to SpecialItemRow; extra charges and bulk spec
 * changes have their own paths. IsItemRecord is the shared test for a row that may be overwritten,
 * and target 0 means a new row throughout.
 */
#include "items/ItemRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "job/RowCommands.h"

namespace qv::items {


bool IsItemRecord(const JobRows &rows, int row)
{
    // The test for row >= 1 has to come first: a negative row cast to size_t would become a huge
    // index. It also keeps out row 0, the header.
    return row >= 1 && size_t(row) < rows.size() && rows[size_t(row)].isItem();
}

bool CheckItemRecord(const JobRows &rows, int row)
{
    if (IsItemRecord(rows, row))
        return true;
    job::ShowEmptyRowRefusal();
    return false;
}

bool PackedSize(double typed, int lengthMultiplierX, qint64 &out)
{
    // The packed field's own range decides: six digits of millimetres in the login's unit.
    try {
        // Packing and unpacking again yields the length as the code will hold it. The assignment
        // happens only if neither call throws, so a refused length leaves out unchanged.
        out = engine::unpackLength(engine::packLength(typed, lengthMultiplierX));
    } catch (const QvError &) {
        return false;
    }
    return true;
}

namespace {

Refusal refuse(int message, Focus focus, int index = -1) { return Refusal{message, focus, index}; }

}  // namespace

int TypedLengthMultiplier(int lengthMultiplierX)
{
    // Inverts the packing multiplier: 10 (cm) gives 10 / 10 = 1, and 1 (mm) gives 10 / 1 = 10.
    // Zero or less gives 1 without dividing, and max keeps a multiplier above 10 from giving 0.
    return lengthMultiplierX > 0 ? std::max(1, 10 / lengthMultiplierX) : 1;
}

Refusal HeldInDomain(const engine::ItemDomain &domain, const engine::InputNumber &typed, int input)
{
    // The value is tested before it is dereferenced. A blank box is refused even if it carries a
    // value.
    if (typed.value && !typed.blank && engine::DomainHolds(domain, *typed.value))
        return {};
    return Refusal{err::InvalidValue, Focus::Input, input, KindExpects(domain.spec)};
}

Refusal PackItemEntry(const JobRows &rows, const ItemEntry &e, int lengthMultiplierX, PackedItem &out)
{
    if (e.designId.isEmpty() || e.description.isEmpty())
        return refuse(108, Focus::DesignList);
    // The width, height and quantity as the item grid takes them for this item: one rule.
    const engine::ItemField fields[] = {engine::ItemField::Width, engine::ItemField::Height, engine::ItemField::Quantity};
    // The three arrays run in step, and i is also the index of the input box that gets the focus.
    // Numbers are copied as they pass, so a refused quantity leaves width and height already in
    // out.row; use out only after an accepted entry.
    const engine::InputNumber *typed[] = {&e.width, &e.height, &e.quantity};
    engine::InputNumber *read[] = {&out.row.width, &out.row.height, &out.row.quantity};
    for (int i = 0; i < 3; ++i) {
        if (const Refusal r = HeldInDomain(engine::ItemDomainOf(fields[i], e.designId, TypedLengthMultiplier(lengthMultiplierX), QString()),
                                           *typed[i], i))
            return r;
        *read[i] = *typed[i];
    }

    engine::DesignItemCode code;
    code.designId = e.designId;
    // Same order as fixedParts: H1, H2, W1, W2. Their boxes follow the first three, hence 3 + i: a
    // bad W1 (i = 2) puts the focus on input 5.
    qint64 *fixed[4] = {&code.fixedH1, &code.fixedH2, &code.fixedW1, &code.fixedW2};
    for (int i = 0; i < 4; ++i)
        if (!PackedSize(e.fixedParts[size_t(i)], lengthMultiplierX, *fixed[i]))
            return refuse(err::InvalidValue, Focus::Input, 3 + i);
    for (const PanelSetEntry &p : e.panelSets) {
        if (p.number < 1 || p.number > 10)
            return refuse(err::InvalidValue, Focus::PanelSets);
        // Set numbers start at 1 and the array at 0. Sets not listed keep their default, and a
        // number listed twice ends up with the later sizes.
        engine::PanelSetCode &set = code.panels[size_t(p.number - 1)];
        if (!PackedSize(p.width, lengthMultiplierX, set.W) || !PackedSize(p.height, lengthMultiplierX, set.H) ||
            !PackedSize(p.upper, lengthMultiplierX, set.HT) || !PackedSize(p.lower, lengthMultiplierX, set.HB))
            return refuse(err::InvalidValue, Focus::PanelSets);
    }
    engine::SpecIndexString index;
    for (int k = 0; k < 6; ++k) {
        // Each position takes two digits in the index string, hence 0 to 99; -1, a list without a
        // selection, is refused here. The focus index k + 1 is the field number that
        // SpecIndexField uses.
        if (e.positions[size_t(k)] < 0 || e.positions[size_t(k)] > 99 || e.ids[size_t(k)].size() != 2)
            return refuse(107, Focus::Material, k + 1);
        index.positions[size_t(k)] = e.positions[size_t(k)];
    }
    code.spec.mainColour = e.ids[0];
    // The second colour comes last in the dialog's lists, so ids[5] belongs here, and the frame,
    // sash and glass ids follow from ids[1] on.
    code.spec.secondColour = e.ids[5];
    code.spec.frameThick = e.ids[1];
    code.spec.sashThick = e.ids[2];
    code.spec.glassType = e.ids[3];
    code.spec.glassSpec = e.ids[4];
    code.handlePartId = e.handleId;
    code.addOnPartId = e.addOnId;
    code.optionList = e.optionList;

    int target = 0;
    // A row being edited wins over a replace number, which is then not looked at. Row 0 fails both
    // checks, so it cannot slip through as the target of a new item.
    if (e.editRow) {
        target = *e.editRow;
        if (!IsItemRecord(rows, target))
            return refuse(err::InvalidValue, Focus::AddButton);
    } else if (e.replaceRow) {
        target = *e.replaceRow;
        if (!IsItemRecord(rows, target))
            return refuse(err::InvalidValue, Focus::Replace);
    }
    try {
        out.itemCode = code.pack();
        out.specIdString = code.spec.pack();
        out.specIndexString = index.pack();
    } catch (const QvError &) {
        return refuse(err::InvalidValue, Focus::AddButton);  // an id or option list of another width
    }
    out.targetRow = target;
    return {};
}

Refusal AddItem(const JobRows &rows, const ItemEntry &e, int lengthMultiplierX, PackedItem &out)
{
    const Refusal r = PackItemEntry(rows, e, lengthMultiplierX, out);
    if (r)
        return r;
    // Glass designs are described by the glass prefix and the work type's caption in place of the
    // typed description, which must still be filled in to pass PackItemEntry.
    const bool glassDesign = e.designId.startsWith(QLatin1Char('F')) || e.designId.startsWith(QLatin1String("COF"));
    // The sizes and quantity as the item's domain read them (PackItemEntry).
    out.row.userCode = e.userCode;
    out.row.description = glassDesign ? QStringLiteral("กระจก") + e.caption : e.description;
    out.row.itemCode = out.itemCode;
    out.row.specIndex = out.specIndexString;
    out.row.specId = out.specIdString;
    return {};
}

Refusal SpecialItemTarget(const JobRows &rows, std::optional<int> editRow, int &target)
{
    // Set before the check, so target is 0 after a refusal as well; the returned Refusal tells
    // that apart from a new item.
    target = 0;
    if (!editRow)
        return {};
    if (!IsItemRecord(rows, *editRow))
        return refuse(err::InvalidValue, Focus::AddButton);
    target = *editRow;
    return {};
}

job::ItemRowInput SpecialItemRow(const JobRows &rows, int target, const QString &description,
                                 const engine::InputNumber &width, const engine::InputNumber &height,
                                 const engine::InputNumber &quantity, const QString &itemCode)
{
    job::ItemRowInput t{QString(), description, width, height, quantity, itemCode, QString(), QString()};
    // Target 0 fails this test, so a new item keeps the empty user code and spec strings set
    // above.
    if (IsItemRecord(rows, target)) {
        const engine::ItemInput &kept = rows[size_t(target)];
        t.specIndex = kept.specIndex;
        t.specId = kept.specId;
        // The designers have no box for the clerk's own code or description: an edited row keeps
        // its code, and its description while the item stays the one it was (a description typed
        // in the grid is not silently put back to the designer's).
        t.userCode = kept.userCode;
        if (kept.itemCode == itemCode)
            t.description = kept.description;
    }
    return t;
}

Refusal AddExtraCharge(const JobRows &rows, const ExtraCharge &c, job::ItemRowInput &out)
{
    if (c.description.trimmed().isEmpty())
        return refuse(err::InvalidValue, Focus::Description);
    // The code keeps the value as whole digits and the grid's rule takes whole sets.
    const auto whole = [](double v) { return std::isfinite(v) && v >= 0 && v == std::trunc(v) && v <= 999999999; };
    if (!whole(c.quantity))
        return refuse(err::InvalidValue, Focus::Quantity);
    if (!whole(c.value))
        return refuse(err::InvalidValue, Focus::Value);
    if (c.targetRow != 0 && !IsItemRecord(rows, c.targetRow))
        return refuse(err::InvalidValue, Focus::AddButton);
    const QString code = engine::ExtraChargeCode{c.mode, c.value}.pack();
    // A charge has no size, so width and height are both a given 0 shown as "0.0", not blank.
    const engine::InputNumber none = engine::GivenNumber(0, QStringLiteral("0.0"));
    job::ItemRowInput t{QString(), c.description, none, none, engine::GivenNumber(c.quantity, engine::plainNumber(c.quantity)), code};
    if (c.targetRow > 0) {
        const engine::ItemInput &kept = rows[size_t(c.targetRow)];
        t.userCode = kept.userCode;
        t.specIndex = kept.specIndex;
        t.specId = kept.specId;
    }
    t.chargeMoney = c.value;
    t.chargeFixed = c.mode == 0;
    // Assigned only after all checks, so a refusal leaves the caller's record untouched.
    out = t;
    return {};
}

QString SpliceSpec(const QString &itemCode, const QString &specIdString)
{
    // Replaces the 12 characters at offsets 272 to 283. The length stays the same only for a
    // 12-character spec: a code of 300 gives 272 + 12 + 16 = 300.
    return itemCode.left(272) + specIdString + itemCode.mid(284);
}

std::vector<SpecChange> ApplySpecChange(const JobRows &rows, std::optional<int> row, const QString &specIdString,
                                        const QString &specIndexString)
{
    std::vector<SpecChange> changed;
    // Strings of the wrong shape change nothing, since they would shift or spoil the codes; the
    // caller sees an empty list.
    if (specIdString.size() != 12 || specIndexString.size() != 12 || !isAllDigits(specIndexString))
        return changed;
    // Leaves out the header and the totals row: 5 records give rows 1 to 3. With no records last
    // is -2 and the loop does not run.
    int first = 1, last = int(rows.size()) - 2;
    if (row)
        first = last = *row;
    for (int r = first; r <= last; ++r) {
        // Also guards a single row given by the caller, which has not been checked against the
        // size yet.
        if (!IsItemRecord(rows, r))
            continue;
        const QString &code = rows[size_t(r)].itemCode;
        // Only codes of 293 characters or more go on, so SpliceSpec finds all 12 positions and a
        // tail behind them.
        if (engine::itemKindOf(code) != engine::ItemKind::Design || code.startsWith(QLatin1String("etc")) ||
            code.size() <= 292)
            continue;
        // The index string goes before the id string, as SpecChange declares them. Both are
        // QString, so swapping them would still compile.
        changed.push_back({r, SpliceSpec(code, specIdString), specIndexString, specIdString});
    }
    return changed;
}

}  // namespace qv::items
