#include "engine/ItemDomain.h"
#include <algorithm>
#include "base/GlassSize.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/GlassSheet.h"
#include "engine/ItemCode.h"
#include "engine/TextNumber.h"

namespace qv::engine {

namespace {

// The glass type whose panes are priced by the sheet they are cut from (others by their own area).
const QString kSheetGlassType = QStringLiteral("01");

Int128 tenTo(int n)
{
    Int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The smallest step of the spec: one unit of its last decimal, or its multiple.
ExactDecimal smallestStep(const NumberSpec &s)
{
    return s.multipleOf > 1 ? ExactDecimal{Int128(s.multipleOf), 0} : ExactDecimal{Int128(1), s.decimals};
}

// The smallest and the largest size in the spec's steps (the unit typed) that a standard sheet
// holds: below a tenth of an inch a pane is no size of the sheet rule, past 312 inches none.
void sheetRange(NumberSpec &s)
{
    const ExactDecimal step = smallestStep(s);
    // Centimetres of n steps.
    const auto cm = [&](qint64 n) {
        return double(Int128(n) * step.units) / double(tenTo(step.scale)) / double(s.lengthMultiplier);
    };
    qint64 lo = 1;
    while (!PaneOnSheet(cm(lo)))
        ++lo;
    s.min = {Int128(lo) * step.units, step.scale};
    qint64 hi = lo * 2;
    while (PaneOnSheet(cm(hi)))
        hi *= 2;
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (PaneOnSheet(cm(mid)) ? lo : hi) = mid;
    }
    s.max = {Int128(lo) * step.units, step.scale};
}

QString boxOf(ItemField field, const QString &unit)
{
    switch (field) {
    case ItemField::Width: return QStringLiteral("กว้าง (") + unit + QLatin1Char(')');
    case ItemField::Height: return QStringLiteral("สูง (") + unit + QLatin1Char(')');
    case ItemField::Quantity: return QStringLiteral("ปริมาณ");
    case ItemField::Price: return QStringLiteral("ราคา/ชุด");
    }
    return QString();
}

ItemDomain domainOf(ItemField field, ItemKind kind, const QString &glassTypeId, int lengthMultiplier,
                    const QString &unit)
{
    ItemDomain d;
    d.field = field;
    d.box = boxOf(field, unit);
    if (field == ItemField::Quantity) {
        d.spec = KindSpec(NumberKind::Count, lengthMultiplier);
        return d;
    }
    if (field == ItemField::Price) {
        d.spec = KindSpec(NumberKind::Money, lengthMultiplier);
        return d;
    }
    switch (kind) {
    case ItemKind::TemperedGlass:
        // Its code keeps whole millimetres; a pane of 0 is none.
        d.spec = *ParseNumberDeclaration(QStringLiteral("length/1"), lengthMultiplier);
        d.spec.min = smallestStep(d.spec);
        d.sheetPane = glassTypeId == kSheetGlassType;
        if (d.sheetPane)
            sheetRange(d.spec);
        break;
    case ItemKind::Design:
        d.spec = KindSpec(NumberKind::Length, lengthMultiplier);
        d.spec.min = smallestStep(d.spec);
        break;
    default:
        d.spec = KindSpec(NumberKind::Length, lengthMultiplier);
        break;
    }
    return d;
}

// The largest size a processed pane's code holds: 999.9 cm, in the spec's unit and steps.
ExactDecimal processedFieldMax(const NumberSpec &s)
{
    return {Int128(9999) * s.lengthMultiplier * tenTo(s.decimals) / 10, s.decimals};
}

}  // namespace

int ProcessedPaneSide(const QString &shape, int box)
{
    // The boxes glassShapeGeometry takes the pane's width and height from.
    static const struct {
        const char *shape;
        int boxes[2];
        int times;
    } sides[] = {{"01", {0, 1}, 1}, {"02", {5, 0}, 1}, {"03", {4, 2}, 1}, {"04", {5, 0}, 1},
                 {"05", {1, 0}, 1}, {"06", {0, 0}, 2}, {"07", {0, 1}, 2}};
    for (const auto &s : sides)
        if (shape == QLatin1String(s.shape) && (s.boxes[0] == box || s.boxes[1] == box))
            return s.times;
    return 0;
}

ItemDomain ProcessedSizeDomainOf(int box, const QString &shape, int lengthMultiplier, const QString &unit)
{
    static const char letters[] = "ABCDEH";
    ItemDomain d;
    d.field = ItemField::Width;
    d.box = QStringLiteral("ความยาว ") + QLatin1Char(letters[box >= 0 && box < 6 ? box : 0]) +
            (unit.isEmpty() ? QString() : QStringLiteral(" (") + unit + QLatin1Char(')'));
    // Its code keeps tenths of a centimetre (whole millimetres); a size of 0 is none.
    d.spec = *ParseNumberDeclaration(QStringLiteral("length/1"), lengthMultiplier);
    d.spec.min = smallestStep(d.spec);
    d.spec.max = processedFieldMax(d.spec);
    const int times = ProcessedPaneSide(shape, box);
    if (times > 0) {
        NumberSpec sheet = d.spec;
        sheetRange(sheet);
        d.sheetPane = true;
        d.spec.min = {(sheet.min.units + times - 1) / times, sheet.min.scale};
        const ExactDecimal most{sheet.max.units / times, sheet.max.scale};
        if (most.units < d.spec.max.units)
            d.spec.max = most;
    }
    return d;
}


std::optional<ItemField> ItemFieldOfColumn(int col)
{
    switch (col) {
    case PriceCol::Width: return ItemField::Width;
    case PriceCol::Height: return ItemField::Height;
    case PriceCol::Qty: return ItemField::Quantity;
    case PriceCol::Price: return ItemField::Price;
    default: return std::nullopt;
    }
}

ItemDomain ItemDomainOf(ItemField field, const QString &itemCode, int lengthMultiplier, const QString &unit)
{
    const ItemKind kind = itemKindOf(itemCode);
    QString glassType;
    if (kind == ItemKind::TemperedGlass) {
        try {
            glassType = TemperedGlassCode::unpack(itemCode).glassTypeId;
        } catch (const QvError &) {
            // A code that does not read prices nothing: the run reports it.
        }
    }
    return domainOf(field, kind, glassType, lengthMultiplier, unit);
}

ItemDomain TemperedDomainOf(ItemField field, const QString &glassTypeId, int lengthMultiplier, const QString &unit)
{
    return domainOf(field, ItemKind::TemperedGlass, glassTypeId, lengthMultiplier, unit);
}

std::optional<TypedValue> TryItemValue(const ItemDomain &d, const QString &text)
{
    return ReadTyped(d.spec, text);
}

TypedValue ReadItemValue(const ItemDomain &d, const QString &text, const QString &boxName)
{
    return ReadTypedOrThrow(d.spec, text, boxName.isEmpty() ? d.box : boxName);
}

double AsTyped(const TypedValue &v)
{
    return v.blank ? 0.0 : double(v.exact.units) / double(tenTo(v.exact.scale));
}

bool DomainHolds(const ItemDomain &d, double value)
{
    // The value as its shortest text: a value finer than the item keeps has more decimals than the
    // spec takes, and is refused as typed.
    return ReadTyped(d.spec, formatPlain(value, 6)).has_value();
}

QString DomainText(const ItemDomain &d)
{
    return d.box + QStringLiteral(": ") + KindExpects(d.spec);
}

namespace {
// As the boxes of the designer declare them; the sizes above 0 narrow the kind's range below.
constexpr const char *kWorkSetKinds[9] = {"length/0", "length/0", "length/0", "count", "length/0",
                                          "length/0", "length/0", "whole:0-32767", "whole:0-32767"};
constexpr bool kAboveZero[9] = {true, true, false, false, true, true, false, false, false};
constexpr const char *kWorkSetNames[9] = {"พท.กว้าง", "พท.ยาว", "ท้องพื้น", "จำนวน", "โครง.กว้าง",
                                          "โครง.ยาว", "โครง.สูง", "ฉากเหล็ก", "ฉากแผ่น"};
}  // namespace

NumberSpec WorkSetSpec(int number, int lengthMultiplier, const WorkSetCode *set, const BoardSides *board)
{
    const size_t i = size_t(std::clamp(number, 0, 8));
    NumberSpec s = *ParseNumberDeclaration(QLatin1String(kWorkSetKinds[i]), lengthMultiplier);
    if (kAboveZero[i])
        s.min = smallestStep(s);
    if (i == 4 || i == 5) {
        // The spacing across the width (SW) divides W, the one along the length (SL) divides L.
        const auto narrow = [&](qint64 centimetres) {
            // A whole-centimetre spec keeps whole steps (scale 0) in either unit.
            const Int128 typed = Int128(std::max<qint64>(centimetres, 0)) * s.lengthMultiplier;
            if (s.max.scale == 0 && typed < s.max.units)
                s.max = ExactDecimal{typed, 0};
        };
        if (set)
            narrow(set->numbers[i - 4]);
        if (board)
            narrow(i == 4 ? board->width : board->length);
    }
    return s;
}

BoardSides BoardSidesOfPartNo(const QString &partNo)
{
    const qsizetype star = partNo.indexOf(QLatin1Char('*'), 2);
    return {toCount(textNumber(star > 0 ? partNo.mid(2, star - 2) : partNo.mid(2, 3))),
            toCount(textNumber(star > 0 ? partNo.mid(star + 1) : partNo.right(3)))};
}

QString WorkSetDeclaration(int number, int lengthMultiplier)
{
    const size_t i = size_t(std::clamp(number, 0, 8));
    const QString kind = QLatin1String(kWorkSetKinds[i]);
    if (!kAboveZero[i])
        return kind;
    // Whole steps: the spec of a whole-centimetre box keeps no decimals in either unit.
    const NumberSpec s = WorkSetSpec(number, lengthMultiplier);
    return kind + QLatin1Char(':') + QString::number(qint64(s.min.units)) + QLatin1Char('-') +
           QString::number(qint64(s.max.units));
}

QString WorkSetNumberName(int number)
{
    return QString::fromUtf8(kWorkSetNames[size_t(std::clamp(number, 0, 8))]);
}

std::optional<int> SetOutsideDomain(const WorkSetCode &set, const BoardSides *board)
{
    // The code keeps whole centimetres: read as a centimetre login types them.
    for (int i = 0; i < 9; ++i)
        if (!ReadTyped(WorkSetSpec(i, 1, &set, board), QString::number(set.numbers[size_t(i)])))
            return i;
    return std::nullopt;
}

std::optional<WorkSetBreach> WorkSetOutsideDomain(const GypsumItemCode &code)
{
    for (size_t k = 0; k < code.sets.size(); ++k)
        if (const auto i = SetOutsideDomain(code.sets[k]))
            return WorkSetBreach{int(k) + 1, *i};
    return std::nullopt;
}

std::optional<QString> WorkSetOutsideText(const QString &itemCode, int lengthMultiplier, const QString &unit)
{
    const ItemKind kind = itemKindOf(itemCode);
    if (kind != ItemKind::Gypsum && kind != ItemKind::Composite)
        return std::nullopt;
    GypsumItemCode code;
    try {
        code = GypsumItemCode::unpack(itemCode);
    } catch (const QvError &) {
        return std::nullopt;  // a code that does not read prices nothing: the run reports it
    }
    const auto breach = WorkSetOutsideDomain(code);
    if (!breach)
        return std::nullopt;
    const NumberSpec spec =
        WorkSetSpec(breach->number, lengthMultiplier, &code.sets[size_t(breach->set - 1)]);
    QString name = QStringLiteral("ชุดที่ %1 ").arg(breach->set) + WorkSetNumberName(breach->number);
    if (spec.kind == NumberKind::Length && !unit.isEmpty())
        name += QStringLiteral(" (") + unit + QLatin1Char(')');
    return name + QStringLiteral(": ") + KindExpects(spec);
}

bool PaneOnSheet(double centimetres)
{
    if (!(centimetres > 0))
        return false;
    Fixed inch, tenths;
    inchesAndTenths(centimetres / 2.54, inch, tenths);
    return RoundUpGlassInches(InchesAndEighths(inch, tenths)) > Fixed();
}

}  // namespace qv::engine
