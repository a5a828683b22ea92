// A design item's formula: its design read, its lines walked one by one, and the rule arithmetic
// the lines share (sizes, options, lengths, quantities, the cost adjustment).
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

// Works out a design item line by line. Open_Datasource loads the design's lines and options into
// s, after which Calculate_Aluminium sizes the one-based line arrays and sends each line through
// runLine. There the option gate, the count, the base length and the material are settled in that
// order before the line goes to the method for its kind. The rule methods share s.LineNo,
// s.LineOperator, s.LineOperand and s.OptionActive, and a line may refer to the length of another,
// so the walking order matters. A QvError ends the item with a message, a reset and itemFailed_.
void Engine::Open_Datasource()
{
    if (!designsRead_) {
        // The designs of the job's items in one statement (and their pricing defaults in one
        // more), instead of two statements per design as the items come.
        designsRead_ = true;
        // designsRead_ is already set, so this collection runs once per engine even if the read
        // below throws.
        QStringList ids;
        for (int r = 1; r < int(items.size()); ++r) {
            const QString code = itemCodeAt(r);
            // A design id is the first eight characters of a code, so shorter codes are passed
            // over, as are extra charges; repeated ids are asked for once.
            if (code.size() >= 8 && itemKindOf(code) != ItemKind::ExtraCharge && !ids.contains(code.left(8)))
                ids << code.left(8);
        }
        catalogue.readDesigns(ids);
    }
    try {
        const StoredDesign &d = catalogue.design(s.ItemDesignId);
        s.DesignLines = d.lines;
        s.DesignRuleForm = d.ruleForm;
        s.DesignOptions = d.options;
        // The glass type kGN has no price row, so the pointer stays null. runLine skips glassLine
        // for the same type, and the two tests have to stay in step.
        ItemGlassRs = s.GlassTypeId != kGN ? catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId) : nullptr;
        MakerRs = catalogue.maker(s.ItemDesignId);
    } catch (const QvError &e) {
        // Same outcome as reportFormulaError, but without a line number, since no line has been
        // started yet.
        QString msg, title;
        GetErrorText(e.number(), msg, title);
        Prompt::current().message(msg, title, Prompt::Icon::Information);
        xSumeryReset(s);
        CalcErrorShown = true;
        itemFailed_ = true;
    }
}

void Engine::beginFormula()
{
    // The arrays are indexed by LineNo from 1, while DesignLines itself counts from 0.
    const int n = int(s.DesignLines.size());
    sizeFromOne(s.LineMaterialNo, n);
    sizeFromOne(s.LineCount, n);
    sizeFromOne(s.LineLength, n);
    sizeFromOne(s.LineUnitPrice, n);
    sizeFromOne(s.LineAmount, n);
    sizeFromOne(s.LinePricedQty, n);
    sizeFromOne(s.LineClass, n);
    sizeFromOne(s.LineWeightCount, n);
    sizeFromOne(s.LineCutAngle, n);
    sizeFromOne(s.LineDesc, n);
    sizeFromOne(s.LineLogic2Int, n);
    sizeFromOne(s.LinePartUse, n);
    sizeFromOne(s.LineSubGroup, n);
    sizeFromOne(s.LineSpecs, n);
    s.OptionTag.clear();
    s.GlassRowCount = 0;
    // The totals and counters belong to one item and would otherwise run on from the previous one.
    s.WeighedWeight = Fixed();
    s.ItemAluWeight = s.ItemGlassWeight = Fixed();
    s.GlassCount = 0;
    s.ItemFrameThick = s.FrameThickId;
    s.ItemSashThick = s.SashThickId;
    s.LastStockProfile.clear();
    // Every item starts in its own colour, whatever the previous item's last line used.
    s.WorkColour = s.ColourId;
    // The items of a job come in a few colours: the names are made once per colour.
    if (s.ColourId != columnsColour_ || columnsOfColour_.isEmpty()) {
        // Colour kAN gives the "00" column alone; any other colour gives "00" and its own column,
        // joined by a comma.
        columnsColour_ = s.ColourId;
        columnsOfColour_ = s.ColourId == kAN
            ? names::partPriceColumn(QStringLiteral("00"))
            : names::partPriceColumn(QStringLiteral("00")) + QLatin1Char(',') + names::partPriceColumn(s.ColourId);
    }
    s.PartPriceColumns = columnsOfColour_;
    // What the item's lines will book, in one allocation rather than growing line by line.
    if (keepCalculations)
        bookings_.reserve(s.DesignLines.size());
    // Element 0 is a filler that xTagOption does not compare, so a design without options matches
    // none.
    if (s.DesignOptions.isEmpty())
        s.DesignOptions = QStringList{QStringLiteral("0")};
    // Items of a job repeat their option lists: each text is split once while it stays the same.
    if (s.ItemOptionText != itemOptionsText_ || itemOptionsSplit_.isEmpty()) {
        // Text and split list are replaced together; changing one without the other would hand the
        // next item the wrong options.
        itemOptionsText_ = s.ItemOptionText;
        itemOptionsSplit_ = s.ItemOptionText.split(QLatin1Char(','));
    }
    s.ItemOptions = itemOptionsSplit_;

}

// Expects Open_Datasource to have filled s.DesignLines. A QvError from any line stops the walk, so
// the remaining lines are not calculated and the item is reported as failed.
void Engine::Calculate_Aluminium()
{
    s.LineNo = 0;  // a fault before the first line names no line
    try {
        beginFormula();
        const int n = int(s.DesignLines.size());
        // The loop counter is kept in s because the rule methods find their line through it, and
        // the error report names the line that threw.
        for (s.LineNo = 1; s.LineNo <= n; ++s.LineNo) {
            if (progress)
                progress(s.LineNo, n, QStringLiteral("รายการที่ %1: %2 %").arg(s.CurrentRow).arg(s.LineNo * 100 / n));
            runLine();
        }
        s.GlassRowCount += 3;
        if ((CalcMode == RunMode::Price || CalcMode == RunMode::Detail) && Price2Show)
            Price2Show(*this, s, s.CurrentRow);
    } catch (const QvError &e) {
        reportFormulaError(e, s.ItemDesignId, s.LineNo);
    }
}

// Composes the message from the row, design and line before xSumeryReset is given the state, then
// marks the item as failed for the caller.
void Engine::reportFormulaError(const QvError &e, const QString &designId, int lineNo)
{
    QString msg, title;
    GetErrorText(e.number(), msg, title);
    const QString text = QStringLiteral("(รายการที่ ") + QString::number(s.CurrentRow) + QStringLiteral(" รหัสแบบ ")
        + designId + QStringLiteral(" สูตรบรรทัดที่ ") + QString::number(lineNo) + QStringLiteral(" ) ") + msg;
    Prompt::current().message(text, title, Prompt::Icon::Information);
    xSumeryReset(s);
    CalcErrorShown = true;
    itemFailed_ = true;
}

void Engine::runLine()
{
    // The row pointers belong to one line; left over, they could price this line from the previous
    // line's part.
    line_.priceRow = line_.loadedPart = line_.matchedPart = nullptr;
    s.LineFields = s.DesignLines[size_t(s.LineNo - 1)];
    const QString kindTag = lineField(PieceField::KindTag);
    // Glass arrays grow before the option gate, so a glass line that the gate switches off still
    // takes its place in them.
    if (letter(kindTag) == u'C' || letter(kindTag) == u'G') {
        growByOne(s.GlassDesc);
        growByOne(s.GlassSizeText);
        growByOne(s.GlassSheetText);
        growByOne(s.GlassPieceDesc);
        growByOne(s.GlassAreaSqFt);
        growByOne(s.GlassPiecePrice);
        growByOne(s.GlassPieceWeight);
        growByOne(s.GlassQty);
    }

    // Option gate.
    s.OptionTag.clear();
    // Code "0" means the line applies to every item. A code among the item's options sets
    // OptionActive to 1. A code that is not there ends the line, unless its tall sash value is
    // non-zero, in which case it goes on with OptionActive at 0.
    s.OptionActive = 0;
    const QString optionCode = lineField(PieceField::OptionCode);
    if (letter(optionCode) != u'0') {
        if (s.ItemOptions.contains(optionCode))
            s.OptionActive = 1;
        else if (lineNumber(PieceField::TallSashHeight) == 0)
            return;  // the line does not apply to this item
    }

    ref(s.LineWeightCount, s.LineNo) = int16_t(lineCountField(PieceField::WeightCount));
    s.LineKindTag = kindTag;
    ref(s.LineCutAngle, s.LineNo) = lineField(PieceField::CutAngle);
    ref(s.LineDesc, s.LineNo) = lineField(PieceField::PieceDesc);
    ref(s.LineLogic2Int, s.LineNo) = int16_t(lineCountField(PieceField::Logic2Value));

    quantityRule();

    const QString lengthRef = lineField(PieceField::LengthRef);
    // For "0" and "00G" the base is not touched, so LengthBase still holds an earlier line's
    // value; Unit_Price handles "00G" without it.
    if (letter(lengthRef) != u'0' && lengthRef != QLatin1String("00G"))
        Etc2Win(lengthRef, s.LengthBase);

    // Material number, with the replacement section of tall sashes.
    const double T = lineNumber(PieceField::TallSashHeight);
    QString &material = ref(s.LineMaterialNo, s.LineNo);
    if (T > 1) {
        // With a T of 200 and a multiplier of 10, a base of 2000 or more takes the second material
        // and 1999 the first.
        material = s.LengthBase.toDouble() >= T * cfg.LengthMultiplier ? lineField(PieceField::MaterialNo2)
                                                                       : lineField(PieceField::MaterialNo);
    } else if (T == 1 && s.OptionActive == 1) {
        // xTagOption sets OptionTag if the design itself lists the code; otherwise the material
        // number is left blank.
        xTagOption();
        material = s.OptionTag == optionCode ? lineField(PieceField::MaterialNo2) : QString();
    } else {
        material = lineField(PieceField::MaterialNo);
    }

    // N and F go to the frame method and W to the sash method. In colour kAN these kinds match
    // none of the branches, so the line gets no price here.
    const char16_t kind = letter(lineField(PieceField::Kind));
    if ((kind == u'N' || kind == u'F') && s.WorkColour != kAN)
        aluminiumFrameLine();
    else if ((kind == u'W' || kind == u'N') && s.WorkColour != kAN)
        aluminiumSashLine();
    else if (kind != u'P') {
        if (kind == u'G' || kind == u'C') {
            if (s.GlassTypeId != kGN)
                glassLine();
        } else if (kind == u'J') {
            glassProcessLine();
        }
    } else {
        partLine();
    }

    // Has to follow the branches above, which work out the line's price and length. The amount is
    // price times length times count.
    if (letter(s.LineKindTag) == u'A') {
        ref(s.LineClass, s.LineNo) = QStringLiteral("A");
        // The cutting list searches off-cuts and names the piece in the line's own colour.
        ref(s.LineSpecs, s.LineNo) = s.LineSpec;
        // Price times length becomes a Fixed before the count is applied; merging the two steps
        // could change the last digit.
        const Fixed product = at(s.LineUnitPrice, s.LineNo) * at(s.LineLength, s.LineNo);
        ref(s.LineAmount, s.LineNo) = store(product.toDouble() * at(s.LineCount, s.LineNo));
    }

    // In a material run an error from booking reaches Calculate_Aluminium and fails the item. In
    // the other modes it is swallowed below, because the price is still good without the bookings.
    if (CalcMode == RunMode::Materials) {
        Supply2Use();
    } else if (keepCalculations && bookingsComplete_) {
        // What the line would book, kept for a later material run; a line that cannot say leaves
        // the item to be calculated again then. Outside a material run the line books nothing.
        try {
            Supply2Use();
        } catch (const QvError &) {
            bookingsComplete_ = false;
        }
    }
}

// ===== rule arithmetic =======================================================================

void Engine::Etc2Win(const QString &xFieldDB, Fixed &xEtc2Win)
{
    // A reference to a line takes that line's current length, so the line referred to should come
    // earlier in the design. Anything that is neither a line nor a known size code leaves xEtc2Win
    // as it was.
    const qint64 line = lineNumberOf(xFieldDB);
    if (line >= 0) {
        xEtc2Win = lineLength(line);
        return;
    }
    const double X = cfg.LengthMultiplierX;
    if (xFieldDB.size() == 3 && xFieldDB[0] == QLatin1Char('0') && xFieldDB[1] == QLatin1Char('0')) {
        // The item's own sizes ("00A" to "00F"), told by their last letter; "00" and any other is none.
        switch (xFieldDB[2].unicode()) {
        // Width and height are used as entered, while the four fixed sizes are divided by
        // LengthMultiplierX: a FixedH1 of 1500 with a divisor of 10 gives 150.
        case u'A': xEtc2Win = store(item().width.required()); break;
        case u'B': xEtc2Win = store(item().height.required()); break;
        case u'C': xEtc2Win = store(quotient(s.FixedH1.toDouble(), X)); break;
        case u'D': xEtc2Win = store(quotient(s.FixedH2.toDouble(), X)); break;
        case u'E': xEtc2Win = store(quotient(s.FixedW1.toDouble(), X)); break;
        case u'F': xEtc2Win = store(quotient(s.FixedW2.toDouble(), X)); break;
        default: break;
        }
    } else if (xFieldDB.size() == 3 && xFieldDB[0] == QLatin1Char('0')) {
        // The second character picks the panel set and the third the measure: "03B" reads
        // PanelH[2] and "0AC" reads PanelHT[9].
        const QChar setChar = xFieldDB[1];
        const QChar part = xFieldDB[2];
        int set = -1;
        if (setChar >= QLatin1Char('1') && setChar <= QLatin1Char('9'))
            set = setChar.unicode() - '1';
        else if (setChar == QLatin1Char('A'))
            set = 9;
        if (set < 0)
            return;
        const Fixed *v = nullptr;
        if (part == QLatin1Char('A')) v = &s.PanelW[size_t(set)];
        else if (part == QLatin1Char('B')) v = &s.PanelH[size_t(set)];
        else if (part == QLatin1Char('C')) v = &s.PanelHT[size_t(set)];
        else if (part == QLatin1Char('D')) v = &s.PanelHB[size_t(set)];
        if (v)
            xEtc2Win = store(quotient(v->toDouble(), X));
    }
}

// Loads the operator and operand that Unit_Price and xTagOption2 read, so it must run before them
// on the same line. An option value of zero means the option has none of its own, and the ordinary
// value stays.
void Engine::xLogicState1()
{
    s.LineOperator = lineField(PieceField::Logic1);
    if (s.OptionActive == 1 && lineNumber(PieceField::Logic1OptValue) != 0)
        s.LineOperand = store(lineNumber(PieceField::Logic1OptValue));
    else
        s.LineOperand = store(lineNumber(PieceField::Logic1Value));
}

// Sets the line's length, not a price, in two steps: the operator in s on the base, then
// Logic2Calc on the result. Lines whose XY code is not among those listed keep their length.
void Engine::Unit_Price()
{
    switch (letter(lineField(PieceField::XY))) {
    case u'Y': case u'X': case u'J': case u'A': case u'B': case u'C': case u'D':
        break;
    default:
        return;
    }
    const QString lengthRef = lineField(PieceField::LengthRef);
    // The length is the operand alone, scaled by the multiplier; the second step is skipped.
    if (lengthRef == QLatin1String("00G")) {
        ref(s.LineLength, s.LineNo) = store(cfg.LengthMultiplier * s.LineOperand.toDouble());
        return;
    }
    // "0" is the stored form of "no length reference", not a line.
    const qint64 line = letter(lengthRef) == u'0' ? -1 : lineNumberOf(lengthRef);
    // A line reference uses that line's length as it stands now, and any other reference uses the
    // base that runLine worked out.
    const double base = line >= 0 ? lineLength(line).toDouble() : s.LengthBase.toDouble();
    double out = 0;
    // Plus and minus scale the operand by the multiplier, while times and divide do not: with a
    // multiplier of 10 and a base of 1000, "-" 3.5 gives 965 and "*" 0.5 gives 500. An unknown
    // operator leaves the length alone.
    if (applyLengthOperator(s.LineOperator, base, s.LineOperand.toDouble(), cfg.LengthMultiplier, out))
        ref(s.LineLength, s.LineNo) = store(out);
    Logic2Calc();
}

// Works in place on the length already stored. The division comes first: 965 with a divisor of 2
// becomes 482.5, and "+" 1 with a multiplier of 10 then makes it 492.5.
void Engine::Logic2Calc()
{
    Fixed &len = ref(s.LineLength, s.LineNo);
    if (lineField(PieceField::LogicExtend) == QLatin1String("/")) {
        const double divisor = lineNumber(PieceField::ExtendDivisor);
        // A divisor of 1 changes nothing and is skipped; a divisor of 0 raises the division error.
        if (divisor != 1)
            len = store(quotient(len.toDouble(), divisor));
    }
    double number;
    if (s.OptionActive == 1 && lineNumber(PieceField::Logic2OptValue) != 0)
        number = lineNumber(PieceField::Logic2OptValue);
    else
        number = lineNumber(PieceField::Logic2Value);
    double out = 0;
    if (applyLengthOperator(lineField(PieceField::Logic2), len.toDouble(), number, cfg.LengthMultiplier, out))
        len = store(out);
}

// A single step from LengthBase that reads the line's fields directly, so neither the option's
// value nor an operator changed in s has an effect here.
void Engine::PartsLength()
{
    double out = 0;
    if (applyLengthOperator(lineField(PieceField::Logic1), s.LengthBase.toDouble(), lineNumber(PieceField::Logic1Value),
                            cfg.LengthMultiplier, out))
        ref(s.LineLength, s.LineNo) = store(out);
}

// Tells whether the design lists the line's option, whereas OptionActive tells whether the item
// asks for it. Without a match OptionTag keeps its value, which runLine has cleared at the start
// of the line.
void Engine::xTagOption()
{
    const QString code = lineField(PieceField::OptionCode);
    for (int i = 1; i < s.DesignOptions.size(); ++i)
        if (s.DesignOptions[i] == code)
            s.OptionTag = code;
}

// Lets one line change another, the one named by OpRef. An active option may first replace the
// operator, the operand and the other line's count; a "0" or 0 in those fields means no
// replacement.
void Engine::xTagOption2()
{
    const QString opRef = lineField(PieceField::OpRef);
    if (s.OptionTag == lineField(PieceField::OptionCode) && s.OptionActive == 1) {
        if (lineField(PieceField::OpOperator) != QLatin1String("0"))
            s.LineOperator = lineField(PieceField::OpOperator);
        if (lineNumber(PieceField::OpValue) != 0)
            s.LineOperand = store(lineNumber(PieceField::OpValue));
        const double qty = lineNumber(PieceField::OpQty);
        if (qty != 0 && opRef != QLatin1String("0")) {
            const qint64 k = lineNumberOf(opRef);
            // Called for its check alone, so that a bad reference fails before the count is
            // written.
            lineLength(k);  // a line of this design, or error 9
            ref(s.LineCount, k) = cnt(qty);
        }
    }
    if (opRef != QLatin1String("0")) {
        const qint64 k = lineNumberOf(opRef);
        // The other line's length is adjusted with the operator and operand now in s, whether or
        // not the option replaced them.
        const Fixed current = lineLength(k);
        double out = 0;
        if (applyLengthOperator(s.LineOperator, current.toDouble(), s.LineOperand.toDouble(), cfg.LengthMultiplier, out))
            ref(s.LineLength, k) = store(out);
    }
}

// Raises the line's unit price by the percentage in UpCostText. It adds to the stored price, so a
// second call on the same line would raise it again.
void Engine::xUpCost()
{
    double whole = 0;
    std::optional<double> v;
    if (plainWholeNumber(UpCostText, whole))
        v = whole;
    else if (!UpCostText.trimmed().isEmpty())
        v = parseNumber(UpCostText.trimmed());
    // Blank or unreadable text leaves the price unchanged.
    if (!v)
        return;
    // The fraction is dropped, so "7.9" counts as 7 and "0.9" as no rise. At 7 percent a price of
    // 200 becomes 214.
    const double pct = std::trunc(*v);
    if (!(pct > 0))
        return;
    Fixed &price = ref(s.LineUnitPrice, s.LineNo);
    price += store(price.toDouble() * pct / 100.0);
}

// Gives the line's count from the Logic3 and Logic4 operators with their values N and M. The
// result is rounded once, at the end; an operator pair without a branch leaves the count as it
// was.
void Engine::quantityRule()
{
    const char16_t l3 = letter(lineField(PieceField::Logic3));
    int16_t &count = ref(s.LineCount, s.LineNo);
    if (l3 == u'=') {
        count = cnt(lineNumber(PieceField::Logic3Value));
        return;
    }
    // A reference that Etc2Win does not recognise leaves QtyBase as the previous line set it.
    Etc2Win(lineField(PieceField::QtyRef), s.QtyBase);
    const char16_t l4 = letter(lineField(PieceField::Logic4));
    const double q = s.QtyBase.toDouble();
    const double L = cfg.LengthMultiplier;
    // The values are read on demand, so a rule that ignores one of them does not touch its field.
    auto N = [&] { return lineNumber(PieceField::Logic3Value); };
    auto M = [&] { return lineNumber(PieceField::Logic4Value); };
    if (l3 == u'*') {
        if (l4 == u'*')
            count = cnt(q * N() * M());
        else if (l4 == u'/')
            count = cnt(quotient(q * N(), M()));
    } else if (l3 == u'/') {
        // Dividing scales N by the length multiplier: a base of 3000 with N = 60 and a multiplier
        // of 10 gives 5, which "*" 2 turns into 10. With "=" the count is M whatever the base.
        if (l4 == u'*')
            count = cnt(quotient(q, N() * L) * M());
        else if (l4 == u'/')
            count = cnt(quotient(quotient(q, N() * L), M()));
        else if (l4 == u'=')
            count = cnt(M());
        else
            count = cnt(N());
    } else if (l3 == u'+' || l3 == u'-') {
        count = cnt(M());
    }
}

}  // namespace qv::engine
