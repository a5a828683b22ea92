#include "items/ItemRows.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "job/RowCommands.h"

namespace qv::items {

namespace PriceCol = engine::PriceCol;
using job::IsPopupItemRow;

bool IsEntryNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re.match(text).hasMatch();
}

std::optional<double> EntrySize(const QString &typed, double largest)
{
    if (!IsEntryNumber(typed))
        return std::nullopt;
    const double v = typed.toDouble();
    if (!std::isfinite(v) || v > largest)
        return std::nullopt;
    return v;
}

bool PackedEntrySize(const QString &typed, int lengthMultiplierX, qint64 &out)
{
    // The packed field's own range decides: six digits of millimetres in the login's unit.
    const auto v = EntrySize(typed, std::numeric_limits<double>::max());
    if (!v)
        return false;
    try {
        out = engine::unpackLength(engine::packLength(*v, lengthMultiplierX));
    } catch (const QvError &) {
        return false;
    }
    return true;
}

namespace {

Refusal refuse(int message, Focus focus, int index = -1) { return Refusal{message, focus, index}; }


// The whole row number a text names, or -1.
int wholeRow(const QString &text)
{
    if (!IsEntryNumber(text))
        return -1;
    const double v = std::trunc(text.toDouble());
    return v > 2147483647.0 ? -1 : int(v);
}

}  // namespace

Refusal PackItemEntry(const GridModel &mfgPrice, const ItemEntry &e, int lengthMultiplierX, PackedItem &out)
{
    if (e.designId.isEmpty() || e.description.isEmpty())
        return refuse(108, Focus::DesignList);
    for (int i = 0; i < 11; ++i)
        if (!IsEntryNumber(e.inputs[size_t(i)]))
            return refuse(101, Focus::Input, i);
    for (int i = 0; i < 3; ++i)
        if (e.inputs[size_t(i)].toDouble() == 0)
            return refuse(err::InvalidValue, Focus::Input, i);

    engine::DesignItemCode code;
    code.designId = e.designId;
    qint64 *fixed[4] = {&code.fixedH1, &code.fixedH2, &code.fixedW1, &code.fixedW2};
    for (int i = 0; i < 4; ++i)
        if (!PackedEntrySize(e.inputs[size_t(3 + i)], lengthMultiplierX, *fixed[i]))
            return refuse(err::InvalidValue, Focus::Input, 3 + i);
    for (const PanelSetEntry &p : e.panelSets) {
        if (p.number < 1 || p.number > 10)
            return refuse(err::InvalidValue, Focus::PanelSets);
        engine::PanelSetCode &set = code.panels[size_t(p.number - 1)];
        if (!PackedEntrySize(p.width, lengthMultiplierX, set.W) || !PackedEntrySize(p.height, lengthMultiplierX, set.H) ||
            !PackedEntrySize(p.upper, lengthMultiplierX, set.HT) || !PackedEntrySize(p.lower, lengthMultiplierX, set.HB))
            return refuse(err::InvalidValue, Focus::PanelSets);
    }
    engine::SpecIndexString index;
    for (int k = 0; k < 6; ++k) {
        if (e.positions[size_t(k)] < 0 || e.positions[size_t(k)] > 99 || e.ids[size_t(k)].size() != 2)
            return refuse(107, Focus::Material, k + 1);
        index.positions[size_t(k)] = e.positions[size_t(k)];
    }
    code.spec.mainColour = e.ids[0];
    code.spec.secondColour = e.ids[5];
    code.spec.frameThick = e.ids[1];
    code.spec.sashThick = e.ids[2];
    code.spec.glassType = e.ids[3];
    code.spec.glassSpec = e.ids[4];
    code.handlePartId = e.handleId;
    code.addOnPartId = e.addOnId;
    code.optionList = e.optionList;

    int target = 0;
    if (!e.editRow.isEmpty()) {
        target = isAllDigits(e.editRow) ? wholeRow(e.editRow) : -1;
        if (!IsPopupItemRow(mfgPrice, target))
            return refuse(err::InvalidValue, Focus::AddButton);
    } else if (IsEntryNumber(e.replaceText)) {
        target = wholeRow(e.replaceText);
        if (!IsPopupItemRow(mfgPrice, target))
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

Refusal AddItem(GridModel &mfgPrice, const ItemEntry &e, int lengthMultiplierX, PackedItem &out)
{
    const Refusal r = PackItemEntry(mfgPrice, e, lengthMultiplierX, out);
    if (r)
        return r;
    const bool glassDesign = e.designId.startsWith(QLatin1Char('F')) || e.designId.startsWith(QLatin1String("COF"));
    engine::PriceRowTexts t{e.userCode,
                            glassDesign ? QStringLiteral("กระจก") + e.caption : e.description,
                            e.inputs[0], e.inputs[1], e.inputs[2],
                            out.itemCode, out.specIndexString, out.specIdString};
    out.targetRow = engine::AddPriceRow(mfgPrice, t, out.targetRow);
    return {};
}

Refusal SpecialItemTarget(const GridModel &mfgPrice, const QString &editRow, int &target)
{
    target = 0;
    if (editRow.isEmpty())
        return {};
    const int row = isAllDigits(editRow) ? wholeRow(editRow) : -1;
    if (!IsPopupItemRow(mfgPrice, row))
        return refuse(err::InvalidValue, Focus::AddButton);
    target = row;
    return {};
}

int WriteSpecialItemRow(GridModel &mfgPrice, int target, const QString &description, const QString &width,
                        const QString &height, const QString &quantity, const QString &itemCode)
{
    engine::PriceRowTexts t{QString(), description, width, height, quantity, itemCode, QString(), QString()};
    if (target > 0) {
        t.specIndex = mfgPrice.text(target, PriceCol::NewSpec);
        t.specId = mfgPrice.text(target, PriceCol::NewCode);
        // The designers have no box for the clerk's own code or description: an edited row keeps
        // its code, and its description while the item stays the one it was (a description typed
        // in the grid is not silently put back to the designer's).
        t.userCode = mfgPrice.text(target, PriceCol::Code);
        if (mfgPrice.text(target, PriceCol::ItemCode) == itemCode)
            t.description = mfgPrice.text(target, PriceCol::Desc);
    }
    return engine::AddPriceRow(mfgPrice, t, target);
}

Refusal AddExtraCharge(GridModel &mfgPrice, const ExtraCharge &c, int *writtenRow)
{
    if (writtenRow)
        *writtenRow = 0;
    if (c.description.trimmed().isEmpty())
        return refuse(err::InvalidValue, Focus::Description);
    if (!isAllDigits(c.quantity))
        return refuse(err::InvalidValue, Focus::Quantity);
    if (!isAllDigits(c.value))
        return refuse(err::InvalidValue, Focus::Value);
    if (c.targetRow != 0 && !IsPopupItemRow(mfgPrice, c.targetRow))
        return refuse(err::InvalidValue, Focus::AddButton);
    const double value = c.value.toDouble();
    const QString code = engine::ExtraChargeCode{c.mode, value}.pack();
    const QString money = formatMoney(value);
    engine::PriceRowTexts t{QString(), c.description, QStringLiteral("0.0"), QStringLiteral("0.0"), c.quantity, code};
    if (c.targetRow > 0) {
        t.userCode = mfgPrice.text(c.targetRow, PriceCol::Code);
        t.specIndex = mfgPrice.text(c.targetRow, PriceCol::NewSpec);
        t.specId = mfgPrice.text(c.targetRow, PriceCol::NewCode);
    }
    const int row = engine::AddPriceRow(mfgPrice, t, c.targetRow);
    mfgPrice.setText(row, PriceCol::Cost, money);
    mfgPrice.setText(row, PriceCol::Price, c.mode == 0 ? money : QStringLiteral("0.00"));
    mfgPrice.setText(row, PriceCol::ProductionLabour, QStringLiteral("0.00"));
    mfgPrice.setText(row, PriceCol::InstallLabour, QStringLiteral("0.00"));
    // The new last row stays empty until the price run rebuilds the totals.
    if (c.targetRow == 0)
        mfgPrice.setText(row + 1, PriceCol::Qty, QString());
    if (writtenRow)
        *writtenRow = row;
    return {};
}

QString SpliceSpec(const QString &itemCode, const QString &specIdString)
{
    return itemCode.left(272) + specIdString + itemCode.mid(284);
}

std::vector<int> ApplySpecChange(GridModel &mfgPrice, const QString &rows, const QString &specIdString,
                                 const QString &specIndexString)
{
    std::vector<int> changed;
    if (specIdString.size() != 12 || specIndexString.size() != 12 || !isAllDigits(specIndexString))
        return changed;
    int first = 1, last = mfgPrice.rows() - 2;
    if (rows != QLatin1String("*")) {
        const int r = isAllDigits(rows) ? wholeRow(rows) : -1;
        first = last = r;
    }
    for (int r = first; r <= last; ++r) {
        if (!IsPopupItemRow(mfgPrice, r))
            continue;
        const QString code = mfgPrice.text(r, PriceCol::ItemCode);
        if (engine::itemKindOf(code) != engine::ItemKind::Design || code.startsWith(QLatin1String("etc")) ||
            code.size() <= 292)
            continue;
        mfgPrice.setText(r, PriceCol::ItemCode, SpliceSpec(code, specIdString));
        mfgPrice.setText(r, PriceCol::NewSpec, specIndexString);
        mfgPrice.setText(r, PriceCol::NewCode, specIdString);
        changed.push_back(r);
    }
    return changed;
}

}  // namespace qv::items
