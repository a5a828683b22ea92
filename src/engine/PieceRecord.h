#pragma once
// The stored form of a work design: one PieceRecord per piece, 35 texts joined by ";", the
// records of a design in ji_source as "|" record 1 "|" record 2 ..., and the option list
// ji_option. Fields are named by one enumeration numbered from 1 (the design editor's and the
// engine's numbering); zeroBased() gives the position counted from 0 that the printed lists use.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {
class GridModel;
}

namespace qv::engine {

enum class PieceField : int {
    LineSeq = 1,
    DesignId,
    DesignCode,
    MaterialNo,
    MaterialCode,
    MaterialNo2,
    PieceDesc,
    Logic1,
    Logic1Value,
    XY,            // 10
    Logic2,
    Logic2Value,
    Logic3,
    Logic3Value,
    Logic4,
    Logic4Value,
    WeightCount,
    CutAngle,
    KindTag,
    LengthRef,     // 20
    QtyRef,
    Kind,
    TallSashHeight,
    OptionCode,
    ThickCode,
    ThickIndex,
    OpRef,
    OpOperator,
    OpValue,
    OpQty,         // 30
    LogicExtend,
    ExtendDivisor,
    StatusRecord,
    Logic1OptValue,
    Logic2OptValue // 35
};
constexpr int PieceFieldCount = 35;
constexpr int fieldNumber(PieceField f) { return int(f); }
constexpr int zeroBased(PieceField f) { return int(f) - 1; }

// What each field of a record holds as a number, read once.
struct FieldNumbers {
    std::array<double, PieceFieldCount> value{};
    uint64_t isNumber = 0;  // bit zeroBased(f): the field is a number (as textNumber reads it)
    bool has(PieceField f) const { return (isNumber >> zeroBased(f)) & 1u; }
};

class PieceRecord {
public:
    PieceRecord();  // 35 empty fields
    // Splits one record at ";". Throws QvError(9) unless it has exactly 35 fields.
    static PieceRecord parse(const QString &text);
    QString toText() const;  // the 35 fields joined by ";"

    const QString &operator[](PieceField f) const { return fields_[zeroBased(f)]; }
    // A field to write: the numbers read so far are forgotten (hold no reference to a field
    // across a read of its number).
    QString &operator[](PieceField f)
    {
        numbers_.reset();
        return fields_[zeroBased(f)];
    }
    // The field as textNumber reads it: QvError(13) for an empty text or one that is no number.
    // The calculation reads a line's numbers many times per item: they are worked out once per
    // record and shared by its copies.
    double number(PieceField f) const
    {
        const FieldNumbers &n = numbers();
        if (!n.has(f))
            throwNotANumber(f);
        return n.value[size_t(zeroBased(f))];
    }
    // The field as a line reference: -1 when it holds no number; QvError(9) for a number with a
    // fraction.
    qint64 lineRef(PieceField f) const;
    const FieldNumbers &numbers() const
    {
        if (!numbers_)
            readNumbers();
        return *numbers_;
    }
    // By number counted from 1 (1..35) or from 0 (0..34); throws QvError(9) outside.
    const QString &field(int number) const;
    const QString &at0(int index) const;
    const QStringList &fields() const { return fields_; }

    friend bool operator==(const PieceRecord &a, const PieceRecord &b) { return a.fields_ == b.fields_; }

private:
    QStringList fields_;
    mutable std::shared_ptr<const FieldNumbers> numbers_;
    void readNumbers() const;
    [[noreturn]] void throwNotANumber(PieceField f) const;
};

// ji_source: "|" + records joined by "|". parseSource returns line k at index k-1; an empty text
// is a design without lines. A record that does not have 35 fields throws QvError(9).
std::vector<PieceRecord> parseSource(const QString &source);
QString buildSource(const std::vector<PieceRecord> &lines);

// ji_option: "0" then "," and each distinct option number in first-appearance order.
QString buildOptionList(const QStringList &optionCodesInRowOrder);
// The option numbers of ji_option without the leading "0" entry.
QStringList parseOptionList(const QString &optionList);

// Texts that go inside a record must not hold the separators (";" and "|"): true when clean.
bool isStorableFieldText(const QString &text);

// --- The design grid mfgProduce (49 columns) and its conversion into records ----------------
namespace DesignCol {
enum : int {
    RowNo = 0, Rec, MaterialNo, MaterialCode, TallSashHeight, MaterialName, PositionName, XY,
    PieceDesc, LengthRefName, Logic1, Logic1Name, Logic1Value, LogicExtendName, LogicExtend,
    ExtendDivisor, Logic2, Logic2Name, Logic2Value, Logic3, Logic3Name, Logic3Value, Logic4,
    Logic4Name, Logic4Value, WeightCount, CutAngle, KindTagName, KindTag, LengthRef, QtyRefName,
    QtyRef, KindName, Kind, MaterialNo2, OptionName, OptionCode, ThickName, ThickCode, ThickIndex,
    OpRef, OpOperator, OpOperatorName, OpValue, OpQty, LineSeq, StatusRecord, Logic1OptValue,
    Logic2OptValue, Count
};
}
// The 49 header texts of row 0.
QStringList designGridHeaders();

// How a design's records hold a glass row's step (rule 2, field 12), kept with the design
// (jobitem.ji_ruleform). A length ("+", "-") is stored in centimetres and read times the login's
// LengthMultiplier, so it means the same in a cm and in an mm company of the group; a divisor or a
// factor ("/", "*") is a plain number and is stored as typed. Designs stored before kept a flat-glass
// row's divisor and factor as a length too (typed / the composer's multiplier): they are read as
// their own company's logins always read them.
enum class RuleForm : int { StepOfGlassAsLength = 0, StepAsTyped = 1 };
inline constexpr RuleForm kRuleForm = RuleForm::StepAsTyped;
// A stored form read back (an unknown number is the earlier form).
inline RuleForm ruleFormOf(qint64 stored) { return stored == 1 ? RuleForm::StepAsTyped : RuleForm::StepOfGlassAsLength; }
// True when field 12 of a record of that form is a length in centimetres (read times the login's
// multiplier), false when it is a plain number.
bool StepAmountIsLength(const QString &stepOperator, const QString &materialCode, RuleForm form);

// The six converted amounts of one design row (fields 9, 12, 14, 23, 34, 35).
struct TransLogicValues {
    double logic1Value = 0, logic2Value = 0, logic3Value = 0, tallSashHeight = 0,
           logic1OptValue = 0, logic2OptValue = 0;
};
// Converts a row's rule amounts into stored numbers. Throws QvError(13) for a cell that must be
// read as a number and is empty or not a number.
TransLogicValues TransLogic(const GridModel &grid, int row, int lengthMultiplier);
// The record of one design row. Throws QvError(13) as TransLogic, and QvError(100) when a text
// holds ";" or "|".
PieceRecord recordFromDesignRow(const GridModel &grid, int row, const QString &designId,
                                const QString &designCode, int lengthMultiplier);
// ji_source and ji_option of the whole grid (data rows 1 to the last).
QString sourceFromDesignGrid(const GridModel &grid, const QString &designId, const QString &designCode,
                             int lengthMultiplier);
QString optionListFromDesignGrid(const GridModel &grid);

// Number texts of the stored format.
QString storedNumberText(double v);   // rounded to 4 decimals, plain, no trailing zeros
QString quotientText(double v);       // up to 15 significant digits, plain
QString wholeNumberText(double v);    // rounded down

}  // namespace qv::engine
