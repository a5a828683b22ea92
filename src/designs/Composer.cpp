/*
 * Turns what the composer window holds into one row of the design grid. AddComposedPiece runs the
 * whole job: it checks the entry, resolves the reference codes and the option target, has
 * PlaceTargetRow find or make room for the row, then lets PieceRowWriter fill the columns.
 * Everything that can throw comes before the first column of the piece is written, so a refusal
 * leaves no half-written row. ComposerState carries the reference codes, the changed rows and the
 * option targets from one add to the next, while the hand-off values are only read.
 * RowReferenceEntry and the two Reference functions build and take apart the same "nnn- words"
 * text.
 */
#include "designs/Composer.h"
#include "base/NumberKind.h"
#include <QRegularExpression>
#include <cmath>
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "designs/DesignGrid.h"
#include "engine/PieceRecord.h"

namespace qv::designs {

namespace {
// The weight count of a piece, as its box declares it: a whole number, never a figure cut to one.
std::optional<double> weightCount(const QString &typed)
{
    // The "whole" declaration is a fixed text dereferenced without a test, so it has to remain one
    // that ParseNumberDeclaration accepts.
    if (const auto v = ReadTyped(*ParseNumberDeclaration(QStringLiteral("whole")), typed)) return v->value;
    return std::nullopt;
}
}  // namespace
namespace C = qv::engine::DesignCol;

namespace {

// The one reader of a rule box's figure (its text after the operator): digits with at most one
// point, as the boxes' key filters let through, and no larger than a figure the design's formulas
// read; nullopt otherwise, which the entry check refuses. The check and the cells the piece keeps
// read the figure by it alone, so a figure the check passes is never kept as another (a 0).
std::optional<double> ruleNumber(const QString &s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    // The pattern alone would also match an empty text and a lone point, so both are turned away
    // first. "5." and ".5" match it and go on to parseRequiredNumber, which has the last word.
    if (s.isEmpty() || s == QStringLiteral(".") || !re.match(s).hasMatch()) return std::nullopt;
    return parseRequiredNumber(s);
}
bool isRuleNumber(const QString &s) { return ruleNumber(s).has_value(); }

// A rule box holds a sign and a figure in one text: "+12.5" splits into "+" here and "12.5" in
// rest. Item texts of parts and processes carry a one-character flag in the same first place.
QString first(const QString &s) { return s.left(1); }
QString rest(const QString &s) { return s.mid(1); }
bool oneOf(const QString &c, const char *set) { return !c.isEmpty() && QString::fromLatin1(set).contains(c); }

// A reference words column needs "nnn- " and at least one character after it.
bool isReferenceEntry(const QString &s) { return s.size() >= 5; }

// The flag is the character in front of the dash that ComposerParts puts before the part's name,
// so "0-..." answers true here.
bool partCountedByPieces(const ComposerEntry &e) { return first(e.itemText) == QStringLiteral("0"); }

// Only plus and minus have a word here. For "=" or "0" the result is an empty text, which is why
// part() supplies the word for "=" itself.
QString operatorSignName(const QString &sign) {
    if (sign == QStringLiteral("-")) return QStringLiteral("ลบ");
    if (sign == QStringLiteral("+")) return QStringLiteral("บวก");
    return QString();
}

// A figure the entry check has read, as its cell shows it.
QString formatted(const QString &numberText, int decimals) {
    // The fallback 0 is for a text that is not a figure. CheckComposerEntry has already refused
    // such texts for the boxes formatted this way.
    return formatNumber(ruleNumber(numberText).value_or(0), decimals);
}

// A length change as the option's cells keep it: its plain figure ("15", "2.5").
QString lengthText(double typed) { return formatPlain(typed, 4); }

}  // namespace

// Tests run from top to bottom and stop at the first refusal, so their order decides which control
// gets the focus. Later tests lean on earlier ones: a glass entry's references are known to be
// filled before their length is looked at. Nothing is changed here, so the window may call it at
// any time.
ComposerRefusal CheckComposerEntry(const ComposerEntry &e) {
    using F = ComposerFocus;
    auto refuse = [](F focus, bool select = false) { return ComposerRefusal{err::InvalidValue, focus, select}; };
    const bool aluminium = e.kind == PieceKind::Aluminium, glass = e.kind == PieceKind::Glass;
    if (e.designCode.trimmed().isEmpty()) return refuse(F::Code);
    if (aluminium && e.distanceRef.isEmpty()) return refuse(F::DistanceRef);
    if (first(e.itemText) == QStringLiteral("1") && e.distanceRef.isEmpty()) return refuse(F::DistanceRef);
    if (glass && e.distanceRef.isEmpty()) return refuse(F::DistanceRef);
    if (glass && e.heightRef.isEmpty()) return refuse(F::HeightRef);
    // The last list entry is the one that adds an option, as ComposerOptions appends it, so it is
    // not a choice for a piece. With 3 entries, index 2 is refused and index 1 passes. A list of a
    // single entry is let through at index 0.
    if (e.optionCount > 1 && e.optionIndex == e.optionCount - 1) return refuse(F::Option);
    if (!oneOf(first(e.cut[0]), "+-*/")) return refuse(F::Cut0, true);
    if (!isRuleNumber(rest(e.cut[0]))) return refuse(F::Cut0, true);
    if (!oneOf(first(e.cut[1]), "+-*/")) return refuse(F::Cut1);
    if (!isRuleNumber(rest(e.cut[1]))) return refuse(F::Cut1, true);
    if (!oneOf(first(e.cut[2]), "=*/+-")) return refuse(F::Cut2);
    if (first(e.cut[2]) == QStringLiteral("=") && !isRuleNumber(rest(e.cut[2]))) return refuse(F::Cut2, true);
    // The fourth rule is optional. Left empty it passes, and secondCount then stores a 0 as its
    // value.
    if (!e.cut[3].isEmpty() && !oneOf(first(e.cut[3]), "*/")) return refuse(F::Cut3);
    if (!e.cut[3].isEmpty() && !isRuleNumber(rest(e.cut[3]))) return refuse(F::Cut3, true);
    if (!e.glsExtend.isEmpty() && first(e.glsExtend) != QStringLiteral("/")) return refuse(F::GlsExtend);
    if (!e.glsExtend.isEmpty() && !isRuleNumber(rest(e.glsExtend))) return refuse(F::GlsExtend, true);

    // Values the kind's columns take apart: refused here so that no row is left half written.
    const bool usesExtend = e.kind != PieceKind::Part;
    // Parts are exempt because part() writes fixed extension and weight columns and reads neither
    // box. The other three kinds split the extension into sign and divisor, so there it can't be
    // empty.
    if (usesExtend && e.glsExtend.isEmpty()) return refuse(F::GlsExtend);
    if (usesExtend && !weightCount(e.winCalc)) return refuse(F::WinCalc, true);
    // A part flagged "0" takes its length reference from the quantity entry or has none, so its
    // distance entry is not needed. A glass process never writes the words of its distance entry.
    const bool distanceWords = aluminium || glass || (e.kind == PieceKind::Part && !partCountedByPieces(e));
    if (distanceWords && !isReferenceEntry(e.distanceRef)) return refuse(F::DistanceRef);
    if (glass && !isReferenceEntry(e.heightRef)) return refuse(F::HeightRef);
    if (!isReferenceEntry(e.quantityRef)) return refuse(F::QuantityRef);
    if (aluminium) {
        // Only the last two characters of the angle text have to read as a number, the same two
        // that aluminium() converts for the cut angle. The refusal names no control, because
        // ComposerFocus has no value for that box.
        bool ok = false;
        (void)e.cutAngleText.right(2).toInt(&ok);
        if (!ok) return refuse(F::None);
    }
    // A ";" or "|" would split the stored piece record.
    if (e.desc.contains(QLatin1Char(';')) || e.desc.contains(QLatin1Char('|'))) return refuse(F::Desc, true);
    return {};
}

// Gives the code to store in a row's reference columns. AddComposedPiece passes the code of the
// last add as the previous one, so an entry box left empty repeats the earlier reference.
QString ReferenceCode(const QString &entryText, const QString &previous) {
    if (entryText.isEmpty()) return previous;
    const QString head = entryText.left(3);
    // Going through a number drops the leading zeros that RowReferenceEntry pads with: "012"
    // becomes "12", the plain row number. A code with a letter, such as "01B", keeps its zeros.
    if (isAllDigits(head)) return QString::number(head.toInt());
    return head;
}

// Five characters are skipped: three of code, the dash and the space. "003- ( Frame )" leaves "(
// Frame )", and a text of five characters or fewer leaves an empty one.
QString ReferenceWords(const QString &entryText) { return entryText.mid(5); }

// Row 0 of the grid is not a piece: pieces run from 1 to DesignRowCount, and setRows takes one
// more than the last piece row. Both throws come before the grid is touched. An insert without a
// line falls through to the edit or append cases.
int PlaceTargetRow(GridModel &grid, int editRow, std::optional<int> insertLine, bool insert) {
    const int pieces = DesignRowCount(grid);
    if (insert && pieces == 0) throw QvError(err::InvalidValue, QStringLiteral("insert into an empty design"));
    if (insert && insertLine) {
        const int p = *insertLine;
        const int newLast = pieces + 1;
        if (p < 1 || p > newLast) throw QvError(err::TypeMismatch, QStringLiteral("insert line %1").arg(p));
        grid.setRows(newLast + 1);
        grid.setText(newLast, C::RowNo, QString::number(newLast));
        for (int r = newLast - 1; r >= p; --r) {
            for (int c = 1; c < C::Count; ++c) grid.setText(r + 1, c, grid.text(r, c));
            grid.setText(r + 1, C::LineSeq, QString::number(r + 1));
        }
        // Row p still holds the texts of the piece that was moved down. PieceRowWriter::write
        // clears them before it fills the row.
        return p;
    }
    // An edit row outside 1 to the last piece is not an error: the piece is then added at the end.
    if (editRow > 0 && editRow <= pieces) return editRow;
    if (pieces == 0) {
        if (grid.rows() < 2) grid.setRows(2);
        return 1;
    }
    // With 3 pieces the grid grows to 5 rows, counting row 0, and the new piece takes row 4.
    grid.setRows(pieces + 2);
    return pieces + 1;
}

// Row number 7 gives "007- ( name )", or "007- ( name/description )" when the piece has a
// description. The three digits, dash and space must stay as they are, since ReferenceCode and
// ReferenceWords cut the text at fixed places.
QString RowReferenceEntry(const GridModel &grid, int row) {
    QString s = QStringLiteral("%1- ( %2").arg(grid.text(row, C::RowNo).toInt(), 3, 10, QLatin1Char('0'))
                    .arg(grid.text(row, C::MaterialName));
    if (!grid.text(row, C::PieceDesc).isEmpty()) s += QStringLiteral("/") + grid.text(row, C::PieceDesc);
    return s + QStringLiteral(" )");
}

namespace {

// The columns of one composed piece's row: those every kind writes, then those of its kind. The
// row's references and the option's target are resolved before anything is written.
class PieceRowWriter {
public:
    PieceRowWriter(GridModel &grid, int row, const ComposerEntry &e, const ComposerHandoff &h, ComposerState &state,
                   int optionTarget)
        : grid_(grid), t_(row), e_(e), h_(h), state_(state), optionTarget_(optionTarget),
          glassCode_(e.positionIndex == 0 ? QStringLiteral("G") : e.positionIndex == 1 ? QStringLiteral("C") : QString()),
          weight_(QString::number(qint64(weightCount(e.winCalc).value_or(0))))
    {
    }

    // common() has to run before the kind's own columns, because some kinds overwrite what it
    // wrote: glass() replaces the material number, code and name. Columns a kind skips stay blank
    // thanks to the clearing.
    void write()
    {
        // The row starts empty so that no column keeps an earlier piece's value.
        for (int c = 1; c < C::Count; ++c) grid_.setText(t_, c, QString());
        common();
        switch (e_.kind) {
        case PieceKind::Aluminium: aluminium(); break;
        case PieceKind::Glass: glass(); break;
        case PieceKind::Part: part(); break;
        case PieceKind::GlassProcess: glassProcess(); break;
        }
    }

private:
    void set(int col, const QString &v) { grid_.setText(t_, col, v); }
    QString word(const QString &op) const { return op.isEmpty() ? QString() : xEtcString(first(op), grid_); }

    void common()
    {
        set(C::RowNo, QString::number(t_));
        set(C::MaterialNo, e_.materialNo);
        set(C::MaterialCode, e_.materialKey);
        // "xxxxx" stands for no replacement section: the height is then stored as 0 and the second
        // material number stays blank. With a replacement, a missing height is stored as an empty
        // text, not as 0.
        if (e_.replacementCode != QStringLiteral("xxxxx")) {
            set(C::TallSashHeight, h_.tallSashHeight ? QString::number(*h_.tallSashHeight) : QString());
            set(C::MaterialNo2, e_.replacementCode);
        } else {
            set(C::TallSashHeight, QStringLiteral("0"));
        }
        // Item texts of parts and glass processes begin with a flag and a dash, and skipping two
        // characters leaves the name alone.
        const bool flagged = e_.kind == PieceKind::Part || e_.kind == PieceKind::GlassProcess;
        set(C::MaterialName, flagged ? e_.itemText.mid(2) : e_.itemText);
        set(C::PieceDesc, e_.desc);
        set(C::Logic3Value, rest(e_.cut[2]));
        set(C::KindTagName, e_.kindWord);
        if (e_.kind == PieceKind::Glass) {
            if (!glassCode_.isEmpty()) set(C::KindTag, glassCode_);
        } else {
            set(C::KindTag, e_.kindTag);
        }
        set(C::OptionName, e_.optionName);
        set(C::OptionCode, e_.optionCode);
        set(C::ThickName, e_.thickName);
        set(C::ThickCode, e_.thickCode);
        set(C::ThickIndex, QString::number(e_.thickIndex));
        set(C::LineSeq, QString::number(t_));
        set(C::StatusRecord, QStringLiteral("1"));
        set(C::Logic1OptValue, formatNumber(h_.optionAllowance, 2));
        set(C::Logic2OptValue, formatNumber(h_.optionStep, 2));
    }

    void lengthAllowance()
    {
        set(C::Logic1, first(e_.cut[0]));
        set(C::Logic1Name, word(e_.cut[0]));
        set(C::Logic1Value, formatted(rest(e_.cut[0]), 2));
    }
    void extension()
    {
        set(C::LogicExtendName, word(e_.glsExtend));
        set(C::LogicExtend, first(e_.glsExtend));
        set(C::ExtendDivisor, rest(e_.glsExtend));
    }
    void step()
    {
        set(C::Logic2, first(e_.cut[1]));
        set(C::Logic2Name, word(e_.cut[1]));
    }
    void countRule()
    {
        set(C::Logic3, first(e_.cut[2]));
        set(C::Logic3Name, word(e_.cut[2]));
    }
    void secondCount(bool writeEmpty)
    {
        // An empty fourth rule leaves no sign, yet its value column still gets "0" and not a
        // blank.
        if (!e_.cut[3].isEmpty()) {
            set(C::Logic4, first(e_.cut[3]));
            set(C::Logic4Name, word(e_.cut[3]));
            set(C::Logic4Value, rest(e_.cut[3]));
        } else {
            if (writeEmpty) {
                set(C::Logic4, QString());
                set(C::Logic4Name, QString());
            }
            set(C::Logic4Value, QStringLiteral("0"));
        }
    }
    // Parts and per-point or per-metre processes: the length rule by the item's flag.
    void lengthRuleByFlag(const QString &flag)
    {
        // Flag "1" stores the typed allowance and flag "0" stores an unspecified rule with zero
        // figures. With any other flag the first and second rule signs stay blank, as the cleared
        // row left them.
        if (flag == QStringLiteral("1")) {
            lengthAllowance();
        } else if (flag == QStringLiteral("0")) {
            set(C::Logic1, QStringLiteral("0"));
            set(C::Logic1Name, QStringLiteral("ไม่ระบุ"));
            set(C::Logic1Value, QStringLiteral("0"));
        } else {
            return;
        }
        step();
    }
    void noOption()
    {
        // The operator sign column is not among these, so it stays blank on glass and process rows
        // while the other option columns hold "0".
        for (int c : {C::OpRef, C::OpOperatorName, C::OpValue, C::OpQty}) set(c, QStringLiteral("0"));
    }

    // The option's effect on this row, on the row it targets, and this row among the targets.
    void option(const QString &operatorName)
    {
        set(C::OpRef, QString::number(h_.optionTargetRow));
        set(C::OpOperator, h_.optionSign);
        set(C::OpValue, lengthText(h_.optionLength));
        set(C::OpQty, QString::number(h_.optionQty));
        set(C::OpOperatorName, operatorName);
        // Target 0 means the option touches no other row. Otherwise the target gets the same sign,
        // length and quantity as this row, and its number goes on the changed list so that the
        // design save knows of it.
        if (optionTarget_ != 0) {
            state_.changedRows.append(optionTarget_);
            grid_.setText(optionTarget_, C::OpRef, QString::number(optionTarget_));
            grid_.setText(optionTarget_, C::OpOperator, h_.optionSign);
            grid_.setText(optionTarget_, C::OpOperatorName, operatorSignName(h_.optionSign));
            grid_.setText(optionTarget_, C::OpValue, lengthText(h_.optionLength));
            grid_.setText(optionTarget_, C::OpQty, QString::number(h_.optionQty));
        }
        // The entry is read back from the grid, so the material and position names must be written
        // before option() is called. That is why both callers call it last.
        state_.optionTargets.append(QStringLiteral("%1- ( %2/%3 )")
                                        .arg(t_, 3, 10, QLatin1Char('0'))
                                        .arg(grid_.text(t_, C::MaterialName), grid_.text(t_, C::PositionName)));
    }

    void aluminium()
    {
        // The position's place in its list picks the letter: position 1 gives "X", and an index
        // outside 0 to 4 gives a blank. GlassReferenceList later picks rows by these letters, "X"
        // for widths and "Y" for heights.
        static const char *codes[] = {"Y", "X", "C", "O", "E"};
        set(C::PositionName, e_.positionText);
        lengthAllowance();
        extension();
        set(C::XY, e_.positionIndex >= 0 && e_.positionIndex < 5 ? QString::fromLatin1(codes[e_.positionIndex]) : QString());
        step();
        set(C::Logic2Value, rest(e_.cut[1]));
        countRule();
        secondCount(true);
        set(C::WeightCount, weight_);
        set(C::CutAngle, QString::number(e_.cutAngleText.right(2).toInt()));
        set(C::LengthRefName, ReferenceWords(e_.distanceRef));
        set(C::LengthRef, state_.distanceCode);
        set(C::QtyRefName, ReferenceWords(e_.quantityRef));
        set(C::KindName, e_.setName);
        set(C::QtyRef, state_.quantityCode);
        set(C::Kind, e_.setTag);
        option(operatorSignName(h_.optionSign));
    }

    // A pane needs two references in one row: the width's code and words go into the material
    // number and name, the height's into the length reference columns. This overwrites what
    // common() put in the material columns.
    void glass()
    {
        set(C::MaterialNo, state_.distanceCode);
        set(C::MaterialCode, glassCode_);
        set(C::PositionName, QStringLiteral("กระจก"));
        set(C::XY, glassCode_);
        set(C::MaterialName, QStringLiteral("กว้างอ้างอิง ") + ReferenceWords(e_.distanceRef));
        lengthAllowance();
        extension();
        step();
        set(C::Logic2Value, formatted(rest(e_.cut[1]), 1));
        countRule();
        secondCount(false);
        set(C::WeightCount, weight_);
        set(C::CutAngle, QStringLiteral("90"));
        set(C::LengthRefName, QStringLiteral("สูงอ้างอิง ") + ReferenceWords(e_.heightRef));
        set(C::LengthRef, state_.heightCode);
        set(C::QtyRefName, ReferenceWords(e_.quantityRef));
        set(C::QtyRef, state_.quantityCode);
        set(C::KindName, e_.kindWord);
        set(C::Kind, glassCode_);
        noOption();
    }

    void part()
    {
        const QString flag = first(e_.itemText);
        lengthRuleByFlag(flag);
        set(C::LogicExtendName, QStringLiteral("ไม่ระบุ"));
        set(C::LogicExtend, QStringLiteral("-"));
        set(C::ExtendDivisor, QStringLiteral("0"));
        set(C::Logic2Value, rest(e_.cut[1]));
        countRule();
        secondCount(true);
        set(C::WeightCount, QStringLiteral("0"));
        set(C::CutAngle, QStringLiteral("0"));
        if (flag == QStringLiteral("0")) {
            // Position 6 of the quantity list stands for no length reference. At any other
            // position the quantity reference serves as the length reference too, and the row is
            // marked "R".
            if (e_.quantityIndex == 6) {
                set(C::LengthRefName, QStringLiteral("ไม่ระบุ"));
                set(C::LengthRef, QStringLiteral("0"));
            } else {
                set(C::XY, QStringLiteral("R"));
                set(C::LengthRefName, ReferenceWords(e_.quantityRef));
                set(C::LengthRef, state_.quantityCode);
            }
        } else {
            set(C::LengthRefName, ReferenceWords(e_.distanceRef));
            set(C::LengthRef, state_.distanceCode);
        }
        set(C::QtyRefName, ReferenceWords(e_.quantityRef));
        set(C::QtyRef, state_.quantityCode);
        set(C::KindName, e_.kindWord);
        set(C::Kind, QStringLiteral("P"));
        option(h_.optionSign == QStringLiteral("=") ? QStringLiteral("เท่ากับ") : operatorSignName(h_.optionSign));
    }

    void glassProcess()
    {
        // Flag "1" takes the position from the last four characters of the item text and the
        // letter from the last character of the height entry. With any other flag the position
        // keeps the glass word and the letter is "J".
        const QString flag = first(e_.itemText);
        set(C::PositionName, QStringLiteral("กระจก"));
        extension();
        if (flag == QStringLiteral("1")) {
            set(C::PositionName, e_.itemText.right(4).trimmed());
            set(C::XY, e_.heightRef.right(1));
        } else {
            set(C::XY, QStringLiteral("J"));
        }
        set(C::Logic2Value, formatted(rest(e_.cut[1]), 1));
        set(C::Logic3, QStringLiteral("="));
        set(C::Logic3Name, QStringLiteral("เท่ากับ"));
        secondCount(false);
        set(C::WeightCount, weight_);
        set(C::CutAngle, QStringLiteral("0"));
        lengthRuleByFlag(flag);
        set(C::QtyRefName, ReferenceWords(e_.quantityRef));
        set(C::QtyRef, state_.quantityCode);
        set(C::KindName, e_.kindWord);
        set(C::Kind, QStringLiteral("J"));
        noOption();
    }

    // The writer keeps references to the caller's grid, entry, hand-off and state, so it must not
    // outlive the call that makes it. AddComposedPiece uses it as a temporary within one
    // statement.
    GridModel &grid_;
    const int t_;
    const ComposerEntry &e_;
    const ComposerHandoff &h_;
    ComposerState &state_;
    const int optionTarget_;
    const QString glassCode_;
    const QString weight_;
};

}  // namespace

ComposerAdded AddComposedPiece(GridModel &grid, const ComposerEntry &e, const ComposerHandoff &hIn,
                               ComposerState &state) {
    // The checks run again here even if the window has made them, since the row writer relies on
    // them for its figures.
    if (const ComposerRefusal r = CheckComposerEntry(e)) throw QvError(r.message);
    ComposerHandoff h = hIn;
    // A replacement section needs a height when no option is chosen. The hand-off is copied first
    // because the next step may set the height to 1, replacing a typed one, when an option decides
    // it.
    if (!e.optionChosen() && h.optionLabelTag == QStringLiteral("H") && e.replacementIndex != 0 &&
        !h.tallSashHeight)
        throw QvError(124);
    if (e.optionChosen() && (e.kind == PieceKind::Aluminium || e.kind == PieceKind::Part) &&
        e.replacementIndex != 0)
        h.tallSashHeight = 1;

    // The codes wait in local values because PlaceTargetRow can still throw. The state takes them
    // only after the row is placed, so a failed add doesn't change what the next empty entry falls
    // back on.
    const QString distanceCode = ReferenceCode(e.distanceRef, state.distanceCode);
    const QString quantityCode = ReferenceCode(e.quantityRef, state.quantityCode);
    const QString heightCode = ReferenceCode(e.heightRef, state.heightCode);
    int optionTarget = 0;
    if (h.optionTargetRow != 0) {
        optionTarget = h.optionTargetRow;
        if (optionTarget < 1 || optionTarget > DesignRowCount(grid)) throw QvError(err::InvalidValue);
    }

    const int t = PlaceTargetRow(grid, h.editRow, h.insertLine, e.insert);
    state.distanceCode = distanceCode;
    state.quantityCode = quantityCode;
    state.heightCode = heightCode;
    PieceRowWriter(grid, t, e, h, state, optionTarget).write();

    ComposerAdded added;
    added.row = t;
    if (e.kind == PieceKind::Aluminium || e.kind == PieceKind::Part) added.referenceEntry = RowReferenceEntry(grid, t);
    return added;
}

}  // namespace qv::designs
