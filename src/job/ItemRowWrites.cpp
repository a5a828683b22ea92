// The rows an item dialog gives the job: a row added after the last item or written over one,
// another material selection. Part of the
// workspace (JobWorkspace.h): what changed decides which runs the row waits for.
#include "job/JobWorkspace.h"
#include "base/Numeric.h"
#include "engine/Pricing.h"
#include "job/Runs.h"

namespace qv::job {

void JobWorkspace::renameItemRow(int target, const ItemRowInput &in)
{
    // Only the names changed: the row keeps its figures and its material lists; the cutting
    // list's pieces carry them.
    input(target).userCode = in.userCode;
    input(target).description = in.description;
    mfgPrice.rowsChanged(target, target);
    namesChangedAt(target);
}

ItemRowInput JobWorkspace::keptRowInput(int row) const
{
    ItemRowInput in;
    const engine::ItemInput &kept = itemInput(row);
    const QChar mode = ExtraChargeMode(kept.itemCode);
    if (!mode.isNull()) {
        // A charge's value is its cost.
        in.chargeMoney = roundHalfAway(figures(row).cost.value_or(0), 2);
        in.chargeFixed = mode == QLatin1Char('0');
    }
    in.userCode = kept.userCode;
    in.description = kept.description;
    in.width = kept.width;
    in.height = kept.height;
    in.quantity = kept.quantity;
    in.itemCode = kept.itemCode;
    in.specIndex = kept.specIndex;
    in.specId = kept.specId;
    return in;
}

bool JobWorkspace::sameInputs(const ItemRowInput &a, const ItemRowInput &b)
{
    // Numbers compare as numbers ("160" over "160.0" is no change); a text that is no number as text.
    const auto same = [](double x, double y) { return Fixed::fromDouble(x) == Fixed::fromDouble(y); };
    const auto sameNumber = [&](const engine::InputNumber &x, const engine::InputNumber &y) {
        return x.value && y.value ? same(*x.value, *y.value) : !x.value && !y.value && x.text == y.text;
    };
    return a.userCode == b.userCode && a.description == b.description && sameNumber(a.width, b.width) &&
           sameNumber(a.height, b.height) && sameNumber(a.quantity, b.quantity) && a.itemCode == b.itemCode &&
           a.specIndex == b.specIndex && a.specId == b.specId &&
           a.chargeMoney.has_value() == b.chargeMoney.has_value() &&
           (!a.chargeMoney || same(*a.chargeMoney, *b.chargeMoney));
}

RunNeed JobWorkspace::needOfRewrite(const ItemRowInput &before, const ItemRowInput &after)
{
    // The refusal names the weightiest input that changed, as a write into that one cell would.
    ItemRowInput probe = before;
    probe.userCode = after.userCode;
    probe.description = after.description;
    probe.quantity = after.quantity;
    if (sameInputs(probe, after))
        return RunNeed::Quantity;
    probe.width = after.width;
    probe.height = after.height;
    if (sameInputs(probe, after))
        return RunNeed::Size;
    // A charge of the same kind given another value: its price per set changed, nothing else.
    const QChar mode = ExtraChargeMode(before.itemCode);
    if (!mode.isNull() && mode == ExtraChargeMode(after.itemCode))
        return RunNeed::Price;
    return RunNeed::Material;
}

int JobWorkspace::writeItemRow(int target, const ItemRowInput &in, bool *changed)
{
    if (changed)
        *changed = false;
    if (target != 0 && !isItemRow(target))
        return 0;
    const ItemRowInput before = target > 0 ? keptRowInput(target) : ItemRowInput{};
    if (target > 0 && sameInputs(before, in))
        return target;  // the dialog wrote what the row holds: no change
    if (target > 0) {
        ItemRowInput named = before;
        named.userCode = in.userCode;
        named.description = in.description;
        if (sameInputs(named, in)) {
            renameItemRow(target, in);
            if (changed)
                *changed = true;
            return target;
        }
    }
    const RunNeed need = target > 0 ? needOfRewrite(before, in) : RunNeed::Added;
    // A typed price is what the clerk asks for this item: it goes with the item (another design,
    // options or charge value), not with a count or a size, as a quantity typed in the grid keeps it.
    const bool keepTyped = need != RunNeed::Added && before.itemCode == in.itemCode && before.chargeMoney == in.chargeMoney;
    const int row = target > 0 ? target : addItemRow();
    // The row's money starts at 0.00; a charge costs what it is charged, its labour is none until
    // the price run.
    ItemFigures f = ItemFigures::zero();
    if (target > 0) {
        f.productionLabour = figures(row).productionLabour;
        f.installLabour = figures(row).installLabour;
        f.operatingCost = figures(row).operatingCost;
    }
    if (in.chargeMoney) {
        f.cost = in.chargeMoney;
        f.price = in.chargeFixed ? f.cost : std::optional<double>(0.0);
        f.productionLabour = 0.0;
        f.installLabour = 0.0;
    }
    if (!keepTyped)
        input(row).typedPrice.reset();
    if (target > 0)
        TypedPrices::showSettled(f, input(row).typedPrice, in);
    {
        engine::ItemInput &rec = input(row);
        rec.number = row;
        rec.userCode = in.userCode;
        rec.description = in.description;
        rec.width = in.width;
        rec.height = in.height;
        rec.quantity = in.quantity;
        rec.itemCode = in.itemCode;
        rec.specIndex = in.specIndex;
        rec.specId = in.specId;
    }
    setFigures(row, f);
    mfgPrice.rowsChanged(row, row);
    // A charge that stays a charge changes nothing the material and cutting runs read.
    rowChanged(row, need, !(target > 0 && !ExtraChargeMode(before.itemCode).isNull() && !ExtraChargeMode(in.itemCode).isNull()));
    unpriceShareCharges();
    refreshTotals();
    if (changed)
        *changed = true;
    return row;
}

bool JobWorkspace::changeSpec(int row, const QString &itemCode, const QString &specIndex, const QString &specId)
{
    if (!isItemRow(row))
        return false;
    const engine::ItemInput &kept = itemInput(row);
    if (kept.itemCode == itemCode && kept.specIndex == specIndex && kept.specId == specId)
        return false;
    engine::ItemInput &rec = input(row);
    rec.itemCode = itemCode;
    rec.specIndex = specIndex;
    rec.specId = specId;
    mfgPrice.rowsChanged(row, row);
    rowChanged(row, RunNeed::Material, true);
    unpriceShareCharges();
    return true;
}

}  // namespace qv::job
