// The part, glass and glass-process lines of a formula.
#include "engine/Engine.h"
#include <cmath>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "engine/EngineLines.h"
#include "engine/GlassShape.h"
#include "engine/GlassSheet.h"
#include "engine/ItemCode.h"

namespace qv::engine {

using namespace lineops;

// ===== part lines ============================================================================

const QStringList &Engine::partPriceColumnList() const
{
    // The split is kept until the column text changes. The test for an empty list forces the first
    // split even when the text equals the initial value of partColumnsText_. The caller gets a
    // reference to the kept list, so its contents change once the text does.
    if (partColumnsText_ != s.PartPriceColumns || partColumns_.isEmpty()) {
        partColumnsText_ = s.PartPriceColumns;
        partColumns_ = s.PartPriceColumns.split(QLatin1Char(','));
    }
    return partColumns_;
}

// Gives the price of one unit: the colour's column, or column "00" when no colour price is wanted,
// divided by pt_uncl. With 120 in the column and pt_uncl 6 the result is 20.
double Engine::partUnitPrice(const CatRow &part, bool colourPrice) const
{
    const QString colour = colourPrice ? s.WorkColour : QStringLiteral("00");
    // The column text belongs to the key because the check below depends on it: a price found
    // under one selection must not answer for another that lacks the column. The row counts by its
    // address, so an entry holds only while that address means the same row.
    PricedRowKey key{&part, colour, s.PartPriceColumns};
    if (const auto known = partPrices_.constFind(key); known != partPrices_.constEnd())
        return *known;
    const QString column = partPriceColumnOf(colour);
    if (!partPriceColumnList().contains(column))
        throw QvError(err::StatementFailed, QStringLiteral("price column not selected: ") + column);
    const double price = quotient(part.number(column), part.number(QStringLiteral("pt_uncl")));
    partPrices_.insert(std::move(key), price);
    return price;
}

// Looks for the first range member whose pt_use, written as "low-high", contains the measure, and
// leaves that text in LinePartUse for the caller to look the part up by. When no range fits,
// LinePartUse is not touched.
void Engine::HWLengthUse(int xField1, int xField2, Fixed xFieldLength)
{
    // With xField2 equal to 8 the value is compared as it stands, since callers pass a weight
    // there. Otherwise it is brought down to the unit of the ranges: with a multiplier of 10, a
    // length of 1200 is compared as 120.
    const double measure = xField2 == 8 ? xFieldLength.toDouble() : quotient(xFieldLength.toDouble(), cfg.LengthMultiplier);
    for (const CatRow *r : catalogue.rangeMembers(xField1, xField2)) {
        const QString use = r->text(QStringLiteral("pt_use"));
        const QStringList bounds = use.split(QLatin1Char('-'));
        if (bounds.size() < 2)
            throw QvError(err::Subscript, QStringLiteral("range without an upper end: ") + use);
        const double low = textNumber(bounds.value(0));
        const double high = textNumber(bounds.value(1));
        // Both ends count as inside. With ranges 0-50 and 50-100 a measure of 50 takes whichever
        // member the catalogue lists first.
        if (low <= measure && measure <= high) {
            ref(s.LinePartUse, s.LineNo) = use;
            return;
        }
    }
}

// Second half of the range choice: it reads the LinePartUse that HWLengthUse wrote, so it has to
// run after it. The member found shares pt_rubber with the loaded part and gives the price, while
// the loaded part decides whether the colour counts.
void Engine::xPtAfter6()
{
    const CatRow &loaded = requireRow(line_.loadedPart, QStringLiteral("part"));
    const double rubber = loaded.number(QStringLiteral("pt_rubber"));
    const QString use = at(s.LinePartUse, s.LineNo);
    const CatRow &member = requireRow(catalogue.partByRubberAndUse(rubber, use), [&] { return QStringLiteral("member ") + use; });
    const bool colour = loaded.number(QStringLiteral("pt_nocol")) == 1 && s.WorkColour != kAN;
    ref(s.LineUnitPrice, s.LineNo) = store(partUnitPrice(member, colour));
    ref(s.LineSubGroup, s.LineNo) = cnt(rubber);
    // The loaded part stays in place. The member is handed on separately, for partLineLength to
    // read its pt_uncl and for Supply2Use to book it.
    line_.matchedPart = &member;
}

double Engine::subUnitDivisorOf(const CatRow *part) const
{
    // A null part is allowed and counts as one not sold by the metre, which the seal lookup in
    // hardwareGroupPart relies on.
    return part && part->textOr(QStringLiteral("pt_unsb")) == kMetre ? cfg.AreaUnitFactor : double(cfg.LengthMultiplier);
}

// The part's price per unit: a part priced without colour takes the colourless column.
double Engine::partPriceP1(const CatRow &part) const
{
    if (part.number(QStringLiteral("pt_nocol")) == 0)
        return partUnitPrice(part, false);
    // The colour kAN has no price column of its own here and falls back to "00" as well.
    return partUnitPrice(part, s.WorkColour != kAN);
}

// The steps hand their results on through line_ and the line's slots in s, so their order is
// fixed. The material step sets the loaded part, unit price and sub group, the length step reads
// the part and sub group, and the amount step multiplies the price, as it stands after xUpCost, by
// the length or count.
void Engine::partLine()
{
    // An aluminium line may have left "01" or the second colour here, so each part line starts
    // again from the item's colour.
    s.WorkColour = s.ColourId;
    if (s.OptionActive == 1)
        xTagOption();
    if (!s.OptionTag.isEmpty())
        xTagOption2();
    partLineMaterial();
    xUpCost();
    partLineLength();
    partLineAmount();
}

// Which part the line takes (the design's, the item's handle or add-on part, the range member
// its length or weight falls in) and its price per unit.
void Engine::partLineMaterial()
{
    // A reference to the line's own slot: assigning to it below replaces the part number of the
    // line itself.
    QString &material = ref(s.LineMaterialNo, s.LineNo);
    line_.loadedPart = &requireRow(catalogue.partByNo(materialNumber()), [&] { return QStringLiteral("part ") + material; });
    // Taken from the part the line names first. The replacements below keep this divisor, except
    // for the glass thickness rule, which takes it from the seal.
    line_.subUnitDivisor = subUnitDivisorOf(line_.loadedPart);
    // The part is read with the item's price columns: a colour the parts table has no column
    // for is a rejected statement, whatever the line does next.
    // Whether a column is there is the table's, not the row's: asked once per text of columns.
    if (line_.loadedPart->table() != partColumnsCheckedIn_ || s.PartPriceColumns != partColumnsChecked_) {
        // Only the lookup matters, and its value is dropped. The two markers are set after the
        // loop, so a rejected column leaves them unchanged and the next line asks again.
        for (const QString &col : partPriceColumnList())
            line_.loadedPart->value(col);
        partColumnsCheckedIn_ = line_.loadedPart->table();
        partColumnsChecked_ = s.PartPriceColumns;
    }
    Fixed &unitPrice = ref(s.LineUnitPrice, s.LineNo);
    const int group = cnt(line_.loadedPart->number(QStringLiteral("pt_group")));

    if (group == 2) {
        hardwareGroupPart();
    } else if (group == 44) {
        // Only the material number changes in this group. The length and amount steps go on
        // reading the row loaded first.
        if (s.HandlePartId != kNone4)
            material = QString::number(qint64(requireRow(catalogue.partByField(s.HandlePartId), [&] { return QStringLiteral("part ") + s.HandlePartId; })
                                                  .number(QStringLiteral("pt_no"))));
    } else {
        // Codes 13 and 14 give way to the item's add-on part and 19 to 21 to its handle. The two
        // sets do not overlap, so at most one replacement happens. Neither applies in the colour
        // kAN or when the item names no such part.
        const int rubber = cnt(line_.loadedPart->number(QStringLiteral("pt_rubber")));
        if (s.AddOnPartId != kNone4 && s.WorkColour != kAN && (rubber == 13 || rubber == 14))
            material = QString::number(qint64(requireRow(catalogue.partByField(s.AddOnPartId), [&] { return QStringLiteral("part ") + s.AddOnPartId; })
                                                  .number(QStringLiteral("pt_no"))));
        if (s.HandlePartId != kNone4 && s.WorkColour != kAN && (rubber == 19 || rubber == 20 || rubber == 21))
            material = QString::number(qint64(requireRow(catalogue.partByField(s.HandlePartId), [&] { return QStringLiteral("part ") + s.HandlePartId; })
                                                  .number(QStringLiteral("pt_no"))));
        // Loaded again because the number may just have been replaced. The price here and the
        // later steps must read the replacement's row.
        line_.loadedPart = &requireRow(catalogue.partByNo(materialNumber()), [&] { return QStringLiteral("part ") + material; });
        unitPrice = store(partPriceP1(*line_.loadedPart));
    }
}

// A part of the hardware group: its set-group rule chooses the part by the item's parts, the
// glass's thickness or the line's length.
void Engine::hardwareGroupPart()
{
    QString &material = ref(s.LineMaterialNo, s.LineNo);
    Fixed &unitPrice = ref(s.LineUnitPrice, s.LineNo);
    // Bound to the row loaded first. It goes on meaning that row after line_.loadedPart is pointed
    // at the chosen part.
    const CatRow &def = *line_.loadedPart;
    const int code = cnt(def.number(QStringLiteral("pt_rubber")));
    // Set before any rule is looked at, so partLineLength finds the sub group even when the part
    // has no rule.
    ref(s.LineSubGroup, s.LineNo) = int16_t(code);
    const auto rule = parseNumber(def.textOr(QStringLiteral("pt_setgroup")).trimmed());
    // The separate test for blank text keeps an empty pt_setgroup from ever counting as rule 0.
    // Without a usable number the method ends here, with only the sub group set.
    if (rule && !def.textOr(QStringLiteral("pt_setgroup")).trimmed().isEmpty()) {
        const int sg = int(*rule);
        // Rule 0 takes the item's add-on part and rule 4 its handle. If the item names none, the
        // weight chooses a member.
        if (sg == 0 || sg == 4) {
            const QString candidate = sg == 0 ? s.AddOnPartId : s.HandlePartId;
            if (candidate != kNone4) {
                material = QString::number(qint64(requireRow(catalogue.partByField(candidate), [&] { return QStringLiteral("part ") + candidate; })
                                                      .number(QStringLiteral("pt_no"))));
            } else {
                // WeighedWeight is the sum built up so far by glass and aluminium lines that have
                // a weight count, so those lines must come before this one.
                HWLengthUse(code, cnt(textNumber(def.textOr(QStringLiteral("pt_partno")))), s.WeighedWeight);
                const QString use = at(s.LinePartUse, s.LineNo);
                material = QString::number(qint64(requireRow(catalogue.partByUse(use), [&] { return QStringLiteral("member ") + use; })
                                                      .number(QStringLiteral("pt_no"))));
            }
            line_.loadedPart = &requireRow(catalogue.partByNo(materialNumber()), [&] { return QStringLiteral("part ") + material; });
            unitPrice = store(partPriceP1(*line_.loadedPart));
        } else if (sg == 1) {
            // Rule 1 finds the seal in steps: the item's glass gives a thickness code, and that
            // code together with pt_rubber gives the part. For kGN the line is left without a
            // price from here.
            if (s.GlassTypeId != kGN) {
                const CatRow &glass = requireRow(ItemGlassRs ? ItemGlassRs : catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId),
                                                 [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
                const QString gt = glass.text(QStringLiteral("gp_gt_code"));
                const CatRow &thick = requireRow(catalogue.glassThick(gt), [&] { return QStringLiteral("glass thickness ") + gt; });
                const CatRow *seal = catalogue.partByRubberAndUse(code, thick.text(QStringLiteral("gt_code")));
                line_.subUnitDivisor = subUnitDivisorOf(seal);
                double price = 0;
                // In the colour kAN a missing seal is an error. In any other colour it is priced
                // at 0 and its use recorded as "0".
                if (s.WorkColour == kAN)
                    price = partUnitPrice(requireRow(seal, QStringLiteral("seal")), false);
                else if (!seal)
                    price = 0;
                else if (def.number(QStringLiteral("pt_nocol")) == 0)
                    price = partUnitPrice(*seal, false);
                else
                    price = partUnitPrice(*seal, true);
                unitPrice = store(price);
                ref(s.LinePartUse, s.LineNo) = seal ? seal->textOr(QStringLiteral("pt_use")) : QStringLiteral("0");
                // May be null. Supply2Use then books no part, unless the loaded row's pt_partno is
                // 2 to 5, where it raises an error.
                line_.matchedPart = seal;
            }
        } else if (sg == 2) {
            // A length reference of "0" clears LengthBase, so that the base of an earlier line is
            // not measured again.
            const QString lengthRef = lineField(PieceField::LengthRef);
            if (lengthRef != QLatin1String("0"))
                Etc2Win(lengthRef, s.LengthBase);
            else
                s.LengthBase = Fixed();
            // The add-on part gives the number and the price, but the part named by the line still
            // decides whether the colour counts. It is passed on as matchedPart because Supply2Use
            // books that row for group 2.
            if (code == 6 && s.AddOnPartId != kNone4) {
                const CatRow &addOn = requireRow(catalogue.partByField(s.AddOnPartId), [&] { return QStringLiteral("part ") + s.AddOnPartId; });
                material = QString::number(qint64(addOn.number(QStringLiteral("pt_no"))));
                const bool colour = def.number(QStringLiteral("pt_nocol")) == 1 && s.WorkColour != kAN;
                unitPrice = store(partUnitPrice(addOn, colour));
                line_.matchedPart = &addOn;
            } else {
                PartsLength();
                Fixed &len = ref(s.LineLength, s.LineNo);
                // A negative length is raised to 0 so that a range starting at 0 can still take
                // it.
                if (len < Fixed())
                    len = Fixed();
                const int partNo = cnt(textNumber(def.textOr(QStringLiteral("pt_partno"))));
                // Part number 8 chooses by weight, the same 8 by which HWLengthUse leaves the
                // measure unscaled. The other numbers choose by length.
                HWLengthUse(code, partNo, partNo == 8 ? s.WeighedWeight : len);
                xPtAfter6();
            }
            // partLineLength multiplies the line's count by this quantity for sub groups that are
            // not plain, so it is set before that step runs.
            s.ItemQty = store(item().quantity.orZero());
            quantityInWork_ = true;
        }
    }
}

// The line's length (or quantity) of the part for one set of the item.
void Engine::partLineLength()
{
    // Quantity.
    const CatRow &loaded = *line_.loadedPart;
    // The cases below are tried in order and the first that fits decides: XY "R", a reference to
    // an item size, the reference "0", a sub group that is not plain, and last a reference to
    // another line. If none fits, LineLength keeps what it had.
    const QString xy = lineField(PieceField::XY);
    const QString lengthRef = lineField(PieceField::LengthRef);
    const QString l3 = lineField(PieceField::Logic3);
    const int subGroup = at(s.LineSubGroup, s.LineNo);
    Fixed &len = ref(s.LineLength, s.LineNo);
    const double LM = cfg.LengthMultiplier;
    auto refLength = [this](const QString &r) {
        const qint64 line = lineNumberOf(r);
        if (line < 0)
            throw QvError(err::TypeMismatch, QStringLiteral("not a line reference: ") + r);
        return lineLength(line).toDouble();
    };
    if (xy == QLatin1String("R")) {
        const double base = isItemSizeRef(lengthRef) ? s.LengthBase.toDouble() : refLength(lengthRef);
        bool set = false;
        if (l3 == QLatin1String("/")) {
            // Counts pieces set at a fixed spacing, with one more to close the end. With a
            // multiplier of 10, a base of 2000 and a spacing of 60, 200 / 60 is 3.33, which gives
            // 3 + 1 = 4.
            len = store(std::floor(quotient(quotient(base, LM), lineNumber(PieceField::Logic3Value))) + 1);
            set = true;
        } else if (l3 == QLatin1String("=")) {
            len = store(base);
            set = true;
        }
        // Only a value set just above is multiplied. Otherwise the factor would be applied to
        // whatever the slot held before.
        if (set && lineField(PieceField::Logic4) == QLatin1String("*"))
            len = store(len.toDouble() * lineNumber(PieceField::Logic4Value));
    } else if (isItemSizeRef(lengthRef)) {
        const int rubber = cnt(loaded.number(QStringLiteral("pt_rubber")));
        if (rubber >= 15 && rubber <= 18) {
            // For codes 15 to 18 the length is the count times pt_uncl: 2 pieces with pt_uncl 6
            // give 12. The matched member's pt_uncl goes before that of the loaded part.
            const CatRow &unitsOf = line_.matchedPart ? *line_.matchedPart : loaded;
            len = store(at(s.LineCount, s.LineNo) * unitsOf.number(QStringLiteral("pt_uncl")));
        } else {
            len = store(quotient(s.LengthBase.toDouble(), line_.subUnitDivisor));
        }
    } else if (lengthRef == QLatin1String("0")) {
        // With no reference to measure, the number typed in the formula is itself the length.
        len = store(lineNumber(PieceField::Logic3Value));
    } else if (!isPlainSubGroup(subGroup)) {
        if (subGroup == 23) {
            const double r = refLength(lineField(PieceField::QtyRef));
            // The referenced line is still in scaled length, so an amount added or taken away is
            // scaled first, while a factor or divisor is not. With a multiplier of 10, r = 1500
            // and v = 5, "+" gives (1500 + 50) / 10 = 155 and "/" gives 1500 / 5 / 10 = 30.
            const double v = lineNumber(PieceField::Logic3Value);
            if (l3 == QLatin1String("+")) len = store((r + v * LM) / LM);
            else if (l3 == QLatin1String("-")) len = store((r - v * LM) / LM);
            else if (l3 == QLatin1String("*")) len = store(v * r / LM);
            else if (l3 == QLatin1String("/")) len = store(quotient(quotient(r, v), LM));
            else if (l3 == QLatin1String("=")) len = store(r / LM);
        } else {
            // Here the item's quantity is already part of the length, which quantityInWork_
            // records.
            len = store(at(s.LineCount, s.LineNo) * s.ItemQty.toDouble());
            quantityInWork_ = true;
        }
    } else if (lineNumberOf(lengthRef) >= 0) {
        const QString untag = loaded.textOr(QStringLiteral("pt_untag"));
        const double l2 = lineNumber(PieceField::Logic2Value);
        if (untag == QLatin1String("0") || untag == QLatin1String("1") || l2 == 0 || l2 == 1) {
            // Divided by the multiplier first, so the typed amount needs no scaling: 1500 becomes
            // 150 at a multiplier of 10, and "+" 5 gives 155. An operator not listed below leaves
            // the plain length.
            const double c = refLength(lengthRef) / LM;
            const QString op = lineField(PieceField::Logic1);
            const double v = lineNumber(PieceField::Logic1Value);
            double out = c;
            if (op == QLatin1String("+")) out = c + v;
            else if (op == QLatin1String("-")) out = c - v;
            else if (op == QLatin1String("*")) out = v * c;
            else if (op == QLatin1String("/")) out = quotient(c, v);
            len = store(out);
        }
    }
}

// The line's amount for one set of the item.
void Engine::partLineAmount()
{
    const CatRow &loaded = *line_.loadedPart;
    const int subGroup = at(s.LineSubGroup, s.LineNo);
    const Fixed &len = at(s.LineLength, s.LineNo);
    // Lines with another tag get no amount here. LinePricedQty is set beside each amount because
    // Supply2Use books that quantity, so the two must be changed together.
    if (s.LineKindTag == QLatin1String("P")) {
        ref(s.LineClass, s.LineNo) = QStringLiteral("P");
        Fixed &amount = ref(s.LineAmount, s.LineNo);
        const Fixed price = at(s.LineUnitPrice, s.LineNo);
        const int16_t count = at(s.LineCount, s.LineNo);
        Fixed &priced = ref(s.LinePricedQty, s.LineNo);
        if (!isPlainSubGroup(subGroup)) {
            // A quantity reference to another line means the length is priced. Otherwise the
            // pieces are.
            if (lineNumberOf(lineField(PieceField::QtyRef)) >= 0) {
                amount = price * len;
                priced = len;
            } else {
                amount = store(count * price.toDouble());
                priced = Fixed::fromInt(count);
            }
        } else {
            // With a count of 4, a price of 10 and a length of 1.5, the piecewise case gives an
            // amount of 60 and a priced quantity of 6. The other case gives 15 and 1.5.
            if (loaded.textOr(QStringLiteral("pt_untag")) == QLatin1String("1") && lineNumber(PieceField::Logic2Value) != 0) {
                // Priced per piece: every one of the line's pieces takes the line's length.
                amount = store(count * price.toDouble()) * len;
                priced = store(count * len.toDouble());
            } else {
                amount = price * len;
                priced = len;
            }
        }
    }
}

// ===== glass lines ===========================================================================

void Engine::glassLine()
{
    // A side is either the length of another line or an item size resolved by Etc2Win.
    auto operand = [this](const QString &r, Fixed &out) {
        const qint64 line = lineNumberOf(r);
        if (line >= 0)
            out = lineLength(line);
        else
            Etc2Win(r, out);
    };
    // On a glass line the material field holds the width's reference, not a part number.
    operand(lineField(PieceField::MaterialNo), s.GlassWidthBase);
    operand(lineField(PieceField::LengthRef), s.GlassHeightBase);
    const double LM = cfg.LengthMultiplier;

    const QString l2 = lineField(PieceField::Logic2);
    double height = s.GlassHeightBase.toDouble();
    if (isOneOf(l2, {"+", "-", "*", "/"})) {
        // A length is read in the login's unit; a divisor or factor is the number the designer typed.
        const double h = lineNumber(PieceField::Logic2Value) *
                         (StepAmountIsLength(l2, lineField(PieceField::MaterialCode), s.DesignRuleForm) ? LM : 1);
        if (l2 == QLatin1String("+")) height += h;
        else if (l2 == QLatin1String("-")) height -= h;
        else if (l2 == QLatin1String("*")) height *= h;
        else height = quotient(height, h);
    }
    s.GlassHeight = store(height);

    const QString l1 = lineField(PieceField::Logic1);
    double width = s.GlassWidthBase.toDouble();
    if (isOneOf(l1, {"+", "-", "*", "/"})) {
        // Amounts added or taken away are lengths and are scaled. Factors and divisors are used as
        // typed.
        const double v = lineNumber(PieceField::Logic1Value);
        if (l1 == QLatin1String("+")) width += v * LM;
        else if (l1 == QLatin1String("-")) width -= v * LM;
        else if (l1 == QLatin1String("*")) width *= v;
        else width = quotient(width, v);
    }
    s.GlassWidth = store(width);
    // The width's steps build on each other. With a multiplier of 10, a base of 1000 less 4 is
    // 960, an extend divisor of 2 makes it 480, and "/" 3 in the third field makes it 160.
    if (lineField(PieceField::LogicExtend) == QLatin1String("/"))
        s.GlassWidth = store(quotient(s.GlassWidth.toDouble(), lineNumber(PieceField::ExtendDivisor)));
    const QString l3 = lineField(PieceField::Logic3);
    if (l3 == QLatin1String("*"))
        s.GlassWidth = store(lineNumber(PieceField::Logic3Value) * s.GlassWidth.toDouble());
    else if (l3 == QLatin1String("/"))
        s.GlassWidth = store(quotient(s.GlassWidth.toDouble(), lineNumber(PieceField::Logic3Value)));
    ref(s.LineLength, s.LineNo) = store(lineNumber(PieceField::Logic3Value));

    // Other kinds of line stop with the sizes worked out but add no glass row, weight or amount.
    if (s.LineKindTag != QLatin1String("G") && s.LineKindTag != QLatin1String("C"))
        return;
    // Demanded before the count goes up, so a missing glass row leaves no half-filled entry
    // behind.
    const CatRow &glass = requireRow(ItemGlassRs, [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
    s.GlassCount += 1;
    // Index, counted from 1, of this line's entry in the glass arrays. Supply2Use and
    // glassProcessLine find the latest glass through the same GlassCount.
    const int k = s.GlassCount;
    const int16_t count = at(s.LineCount, s.LineNo);
    ref(s.LineClass, s.LineNo) = QStringLiteral("G");
    ref(s.GlassPieceDesc, k) = lineField(PieceField::PieceDesc);
    s.GlassRowCount += count;
    const PaneSize &pane = paneSize(s.GlassWidth, s.GlassHeight);
    s.GlassWidthInch = pane.widthInch;
    s.GlassWidthFrac = pane.widthFrac;
    s.GlassHeightInch = pane.heightInch;
    s.GlassHeightFrac = pane.heightFrac;
    ref(s.GlassSizeText, k) = pane.sizeText;
    ref(s.GlassSheetText, k) = pane.sheetText;
    ref(s.GlassAreaSqFt, k) = pane.areaSqFt;
    ref(s.GlassQty, k) = count;
    ref(s.GlassDesc, k) = glass.textOr(QStringLiteral("gp_desc"));
    const double X = cfg.LengthMultiplierX;
    // The area straight from the measured sides, unlike pane.areaSqFt, which comes from the size
    // lookup. Sides that scale to 1000 and 929 give 10.
    const double a = (s.GlassHeight.toDouble() * X) * (s.GlassWidth.toDouble() * X) / 92900.0;
    const double weight = glass.number(QStringLiteral("gp_weight"));
    ref(s.GlassPieceWeight, k) = store(a * weight);
    // The weight count only switches this on: one piece is added, however many the line has. The
    // item's total below takes every piece.
    if (lineNumber(PieceField::WeightCount) != 0)
        s.WeighedWeight += store(a * weight);
    s.ItemGlassWeight += store(at(s.GlassPieceWeight, k).toDouble() * count);
    const double p = glass.number(s.LineKindTag == QLatin1String("G") ? QStringLiteral("gp_price") : QStringLiteral("gp_curve"));
    const double d = glass.number(QStringLiteral("gp_discount"));
    // The discount is a percentage: 200 with a discount of 10 leaves 180.
    const double net = p - p * d / 100;
    // For these designs the measured area replaces the looked-up one in the glass entry too, so a
    // later process line priced by area uses the same figure.
    if (s.ItemDesignId.startsWith(QLatin1String("etctmp")) && glass.textOr(QStringLiteral("gp_id")) != QLatin1String("01")) {
        ref(s.GlassPiecePrice, k) = store(net * a);
        ref(s.GlassAreaSqFt, k) = store(a);
    } else {
        ref(s.GlassPiecePrice, k) = store(net * at(s.GlassAreaSqFt, k).toDouble());
        // An area of 0 for a pane with a positive side means the lookup had no size for it. The
        // piece price is then 0, and the flag records why.
        if (at(s.GlassAreaSqFt, k) == Fixed() && (s.GlassWidth > Fixed() || s.GlassHeight > Fixed()))
            s.GlassOffSheet = true;
    }
    ref(s.LineAmount, s.LineNo) = store(count * at(s.GlassPiecePrice, k).toDouble());
}

// Works out a pane's sizes, texts and area once for each pair of sides. The result is a reference
// into the cache, so copy what is needed before asking for another size.
const Engine::PaneSize &Engine::paneSize(Fixed width, Fixed height)
{
    // The key holds only the raw sides. The multiplier and unit label also shape the result, so
    // entries hold only while those settings stay the same.
    const std::pair<qint64, qint64> key{width.raw(), height.raw()};
    if (const auto known = paneSizes_.constFind(key); known != paneSizes_.constEnd())
        return *known;
    const double LM = cfg.LengthMultiplier;
    PaneSize p;
    // Turns the scaled length into inches: with a multiplier of 10, 1270 / 25.4 is 50.
    inchesAndTenths(quotient(width.toDouble(), LM * 2.54), p.widthInch, p.widthFrac);
    inchesAndTenths(quotient(height.toDouble(), LM * 2.54), p.heightInch, p.heightFrac);
    qv::GlassSizeInches(p.sizeText, p.sheetText, p.areaSqFt, p.widthInch, p.widthFrac, p.heightInch, p.heightFrac);
    // Appended after the lookup has filled the text, so the size also shows in the login's unit.
    p.sizeText += QStringLiteral(" (") + plainNumber(width.toDouble()) + QStringLiteral(" x ") + plainNumber(height.toDouble())
        + QLatin1Char(' ') + cfg.LengthUnitLabel + QLatin1Char(')');
    return *paneSizes_.insert(key, std::move(p));
}

void Engine::glassProcessLine()
{
    // Supply2Use has no case for class "J", so a process line adds to the price but books no
    // material.
    ref(s.LineClass, s.LineNo) = QStringLiteral("J");
    const CatRow &process = requireRow(catalogue.processByNo(materialNumber()), QStringLiteral("process"));
    const QString code = process.text(QStringLiteral("gc_code"));
    // A process needs a glass to work on. For kGN a null row is passed on purpose, so that
    // requireRow raises the error.
    const CatRow &glass = requireRow(s.GlassTypeId != kGN ? catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId) : nullptr,
                                     [&] { return QStringLiteral("glass ") + s.GlassTypeId + s.GlassSpecId; });
    const QString gt = glass.text(QStringLiteral("gp_gt_code"));
    const CatRow &thick = requireRow(catalogue.glassThick(gt), [&] { return QStringLiteral("glass thickness ") + gt; });
    // The price sits in the row of the glass's thickness, in a column named after the process
    // code, and falls back to 0.
    ref(s.LineUnitPrice, s.LineNo) = store(thick.numberOr(names::processPriceColumn(code), 0));
    xUpCost();
    const int basis = cnt(process.number(QStringLiteral("gc_bypr")));
    const Fixed price = at(s.LineUnitPrice, s.LineNo);
    const int16_t count = at(s.LineCount, s.LineNo);
    Fixed &len = ref(s.LineLength, s.LineNo);
    Fixed &amount = ref(s.LineAmount, s.LineNo);
    // Basis 0 prices by piece, so the count also stands as the length.
    if (basis == 0) {
        len = Fixed::fromInt(count);
        amount = store(count * price.toDouble());
    } else if (basis == 1) {
        const QString lengthRef = lineField(PieceField::LengthRef);
        if (lengthRef != QLatin1String("0"))
            Etc2Win(lengthRef, s.LengthBase);
        // The line's own allowance (fields 8 and 9), not one left by an earlier line.
        xLogicState1();
        Unit_Price();
        // Converted before pricing: with a factor of 100, a length of 240 becomes 2.4, and 2
        // pieces at 50 come to 240.
        len = store(quotient(len.toDouble(), cfg.AreaUnitFactor));
        amount = store(count * len.toDouble()) * price;
    } else if (basis == 2) {
        // Takes the area of the latest glass line, so that line has to come first. Before any
        // glass the area and the amount are 0. The line's count plays no part in this basis.
        len = s.GlassCount > 0 ? at(s.GlassAreaSqFt, s.GlassCount) : Fixed();
        amount = len * price;
    }
}

}  // namespace qv::engine
