/*
 * Turns design grid rows into stored piece records and back into text, and handles the number
 * formats in between. On the way out, each grid row passes through TransLogic, which scales its
 * amounts by the length multiplier, then recordFromDesignRow, which fills the 35 fields, and
 * buildSource, which joins the records with bars. On the way in, parseSource splits that text, and
 * each record works out its numbers on the first numeric read, keeping them until a field is
 * opened for writing. Reading follows one rule throughout: the plain digit path first, then
 * trimmed text through parseNumber. Bad input raises QvError.
 */
#include "engine/PieceRecord.h"
#include <cmath>
#include <limits>
#include "base/Errors.h"
#include "base/GridModel.h"
#include "engine/TextNumber.h"

namespace qv::engine {

// --- numbers -------------------------------------------------------------------------------

bool plainWholeNumber(QStringView t, double &out)
{
    // False means only that this quick path does not apply, not that the text is no number: "1.5",
    // "+5" and " 7" all go on to the caller's slower path. On false, out is left untouched.
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negative = n > 0 && t[0] == QLatin1Char('-');
    if (negative)
        i = 1;
    // Fifteen digits at most keep the running value inside qint64 and below 2^53, so the
    // conversion to double is exact. This test also turns away an empty text and a lone "-".
    if (n - i < 1 || n - i > 15)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    out = negative ? -double(v) : double(v);
    return true;
}

double textNumber(const QString &text)
{
    // Most of the work is spared for plain digits; anything else is trimmed and parsed.
    // readNumbers repeats these same steps without throwing, so a change to what counts as a
    // number must be made in both places.
    double fast = 0;
    if (plainWholeNumber(text, fast))
        return fast;
    const QString t = text.trimmed();
    if (t.isEmpty())
        throw QvError(err::TypeMismatch, QStringLiteral("empty text used as a number"));
    const auto v = parseNumber(t);
    if (!v || !std::isfinite(*v))
        throw QvError(err::TypeMismatch, QStringLiteral("not a number: ") + text);
    return *v;
}

Fixed store(double v)
{
    // The currency type holds +-922,337,203,685,477.5807.
    if (!std::isfinite(v) || std::fabs(v) > 922337203685477.0)
        throw QvError(6, QStringLiteral("overflow"));
    return Fixed::fromDouble(v);
}

QString storedNumberText(double v)
{
    // Works on the scaled integer, so no binary fraction noise reaches the text. 12.05 has raw
    // 120500, giving whole 12 and remainder 500.
    const Fixed f = store(v);
    const qint64 raw = f.raw();
    const qint64 whole = raw / Fixed::Scale;
    qint64 frac = std::llabs(raw % Fixed::Scale);
    QString t = QString::number(std::llabs(whole));
    if (frac) {
        // Padding to four digits keeps the leading zeros of the fraction: 500 becomes "0500", then
        // "05", so the text reads 12.05 and not 12.5.
        QString d = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (d.endsWith(QLatin1Char('0')))
            d.chop(1);
        t += QLatin1Char('.') + d;
    }
    // The sign comes from raw because the whole part loses it for small values: -0.5 has whole 0
    // and would otherwise be written as 0.5.
    if (raw < 0)
        t.prepend(QLatin1Char('-'));
    return t;
}

QString quotientText(double v)
{
    if (!std::isfinite(v))
        throw QvError(6, QStringLiteral("overflow"));
    // Zero has to leave early, since its logarithm below is minus infinity and cannot become an
    // int.
    if (v == 0)
        return QStringLiteral("0");
    // Up to 15 significant digits, written without an exponent.
    const int magnitude = int(std::floor(std::log10(std::fabs(v))));
    // Digits before the point use up part of the 15. For 12.5 the magnitude is 1, so 13 decimals
    // are asked for and trimming leaves "12.5"; for one third it is -1, giving 15 decimals. From
    // magnitude 14 upwards there are none.
    const int decimals = std::max(0, 14 - magnitude);
    QString t = QString::number(v, 'f', std::min(decimals, 30));
    // Zeros are cut only after a decimal point; without this test 100000000000000 would lose its
    // own zeros.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // The cap of 30 decimals can round a tiny negative value down to "-0", which is written as
    // "0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString wholeNumberText(double v)
{
    // Rounds towards minus infinity, so 2.7 gives 2 and -2.5 gives -3. The limit of 9.0e15 lies
    // below 2^53, where a double still holds each whole number exactly.
    const double f = std::floor(v);
    if (!std::isfinite(f) || std::fabs(f) > 9.0e15)
        throw QvError(6, QStringLiteral("overflow"));
    return QString::number(qint64(f));
}

// --- records -------------------------------------------------------------------------------

PieceRecord::PieceRecord() { fields_.resize(PieceFieldCount); }

PieceRecord PieceRecord::parse(const QString &text)
{
    // Empty fields are kept by the split, so a valid record has exactly 34 semicolons even when
    // its fields are blank. An empty text splits into one field and is refused.
    const QStringList f = text.split(QLatin1Char(';'));
    if (f.size() != PieceFieldCount)
        throw QvError(err::Subscript,
                      QStringLiteral("design line with %1 fields instead of 35").arg(f.size()));
    PieceRecord r;
    r.fields_ = f;
    return r;
}

void PieceRecord::readNumbers() const
{
    // Reads all the fields in one pass and never throws for a bad text: its bit stays clear and
    // its value 0, and the error waits until number() asks for that field. The set is filled
    // before it is published, and copies of the record can then share it because it is no longer
    // changed.
    auto n = std::make_shared<FieldNumbers>();
    for (int i = 0; i < PieceFieldCount && i < fields_.size(); ++i) {
        double v = 0;
        bool ok = plainWholeNumber(fields_[i], v);
        if (!ok) {
            const QString t = fields_[i].trimmed();
            if (!t.isEmpty()) {
                const auto p = parseNumber(t);
                ok = p && std::isfinite(*p);
                if (ok)
                    v = *p;
            }
        }
        if (ok) {
            n->value[size_t(i)] = v;
            // The one must be widened before the shift, as the field positions reach 34, beyond a
            // 32-bit integer.
            n->isNumber |= uint64_t(1) << i;
        }
    }
    numbers_ = std::move(n);
}

void PieceRecord::throwNotANumber(PieceField f) const
{
    // Letting textNumber fail again gives the right message, for an empty text or for an
    // unreadable one. The throw after it keeps the promise that this method does not return.
    textNumber((*this)[f]);  // raises the conversion's error for this text
    throw QvError(err::TypeMismatch, QStringLiteral("not a number: ") + (*this)[f]);
}

qint64 PieceRecord::lineRef(PieceField f) const
{
    const FieldNumbers &n = numbers();
    // A blank or unreadable field means no reference, not an error. No range is checked, so the
    // caller must compare the result with its own lines: "12" gives 12, "2.5" throws.
    if (!n.has(f))
        return -1;
    const double v = n.value[size_t(zeroBased(f))];
    if (v != std::floor(v))
        throw QvError(err::Subscript, QStringLiteral("line reference ") + (*this)[f]);
    return qint64(v);
}

QString PieceRecord::toText() const { return fields_.join(QLatin1Char(';')); }

const QString &PieceRecord::field(int number) const
{
    if (number < 1 || number > PieceFieldCount)
        throw QvError(err::Subscript, QStringLiteral("field %1").arg(number));
    return fields_[number - 1];
}

// Going through field() reuses its range check, so an error message names the number counted from
// 1: index 35 is reported as field 36.
const QString &PieceRecord::at0(int index) const { return field(index + 1); }

std::vector<PieceRecord> parseSource(const QString &source)
{
    std::vector<PieceRecord> lines;
    if (source.isEmpty())
        return lines;
    const QStringList parts = source.split(QLatin1Char('|'));
    // Element 0 is the empty text before the leading "|".
    if (!parts[0].isEmpty())
        throw QvError(err::Subscript, QStringLiteral("ji_source does not begin with |"));
    // Starts after the empty lead element, so "|a|b" would give records a and b. A trailing bar
    // leaves an empty last part, which PieceRecord::parse rejects.
    for (int i = 1; i < parts.size(); ++i)
        lines.push_back(PieceRecord::parse(parts[i]));
    return lines;
}

QString buildSource(const std::vector<PieceRecord> &lines)
{
    QString t;
    // The bar goes before each record, not between them, which is the lead parseSource insists on.
    // No records give an empty text, which it reads back as no lines.
    for (const PieceRecord &r : lines)
        t += QLatin1Char('|') + r.toText();
    return t;
}

QString buildOptionList(const QStringList &optionCodesInRowOrder)
{
    // Codes 3, 0, 3, 1 give "0,3,1": the zero is skipped as a choice and written once as the fixed
    // first entry, and repeats keep their first place.
    QStringList seen;
    for (const QString &c : optionCodesInRowOrder)
        if (c != QLatin1String("0") && !seen.contains(c))
            seen.append(c);
    QString t = QStringLiteral("0");
    for (const QString &c : seen)
        t += QLatin1Char(',') + c;
    return t;
}

QStringList parseOptionList(const QString &optionList)
{
    QStringList l = optionList.split(QLatin1Char(','));
    // The first entry is dropped whatever it holds, so callers must pass a list with its lead
    // entry in place.
    if (!l.isEmpty())
        l.removeFirst();
    return l;
}

bool isStorableFieldText(const QString &text)
{
    return !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('|'));
}

// --- the design grid -----------------------------------------------------------------------

QStringList designGridHeaders()
{
    // The position of each text is its DesignCol number, so the order must follow that
    // enumeration. Several texts repeat and one is empty, so a column cannot be found by its
    // header.
    return {QStringLiteral("ลำดับ"), QStringLiteral("Rec"), QStringLiteral("Num"), QStringLiteral("รหัสวัสดุ"),
            QStringLiteral("บานสูง"), QStringLiteral("ชื่อวัสดุ"), QStringLiteral("แนวระดับ"), QStringLiteral("XY"),
            QStringLiteral("คำอธิบาย"), QStringLiteral("อ้างอิง"), QStringLiteral("Logic1 ซ่อนฟิลด์"),
            QStringLiteral("ดำเนินการ"), QStringLiteral("เผื่อระยะ"), QStringLiteral("ดำเนินการ"),
            QStringLiteral("LogicExtend ซ่อน"), QStringLiteral("เงื่อนไข"), QStringLiteral("Logic2 ซ่อนฟิลด์"),
            QStringLiteral("แบ่ง-เพิ่ม-ลด"), QStringLiteral("เงื่อนไข"), QStringLiteral("Logic3 ซ่อนฟิลด์"),
            QStringLiteral("ดำเนินการ"), QStringLiteral("จำนวน"), QStringLiteral("logic4 ซ่อนฟิลด์"),
            QStringLiteral("ดำเนินการ"), QStringLiteral("เงื่อนไข"), QStringLiteral("คำนวณ น."), QStringLiteral("ตัดองศา"),
            QStringLiteral("ประเภท"), QStringLiteral("Tag ประเภท ซ่อนฟิลด์"), QStringLiteral("อ้างอิง"),
            QStringLiteral("อ้างอิง"), QStringLiteral("อ้างอิง ietc4"), QStringLiteral("ชนิด"), QStringLiteral("ชนิด"),
            QStringLiteral("รหัสวัสดุ2"), QStringLiteral("ตัวเลือก"), QStringLiteral("ตัวเลือกซ่อนฟิลด์"),
            QStringLiteral("ความหนา"), QStringLiteral("รหัสความหนา"),
            QStringLiteral("ดำเนินการเปลี่ยนแปลงขนาดชิ้นงานอื่น"), QStringLiteral("อ้างอิง Op"), QString(),
            QStringLiteral("ดำเนินการ"), QStringLiteral("เผื่อระยะ"), QStringLiteral("ปริมาณ"),
            QStringLiteral("ลำดับข้อมูล"), QStringLiteral("Status Record"), QStringLiteral("เผื่อระยะ"),
            QStringLiteral("เงื่อนไข")};
}

bool StepAmountIsLength(const QString &stepOperator, const QString &materialCode, RuleForm form)
{
    if (stepOperator == QLatin1String("+") || stepOperator == QLatin1String("-"))
        return true;
    // The earlier form divided a flat-glass row's amount by the composer's multiplier whatever
    // its operator.
    return form == RuleForm::StepOfGlassAsLength && materialCode == QLatin1String("G");
}

TransLogicValues TransLogic(const GridModel &grid, int row, int lengthMultiplier)
{
    // Held as a double so that the divisions below keep their fractions.
    const double M = lengthMultiplier;
    // Cells are read only where a branch needs them, so an amount cell may be blank when its rule
    // is unused. Amounts whose operator matches no branch stay 0.
    auto x = [&](int col) { return textNumber(grid.text(row, col)); };
    // Passing through the fixed-point type rounds to what storage can hold, so 10 / 3 becomes
    // 3.3333, and raises overflow for a value too large to store.
    auto r4 = [](double v) { return store(v).toDouble(); };
    TransLogicValues v;

    // Rule 2 and the second formula amount. A glass row's divisor or factor is a plain number, the
    // same in every unit: it is stored as typed, and only its length is stored in centimetres.
    const QString op2 = grid.text(row, DesignCol::Logic2);
    const QString material = grid.text(row, DesignCol::MaterialCode);
    // Tested ahead of the operators, so a glass row's amount cell is read even when its operator
    // is blank, and must then hold a number. With multiplier 10, "+" and 25 store 2.5, while "/"
    // and 3 store 3.
    if (material == QLatin1String("G")) {
        const bool length = StepAmountIsLength(op2, material, kRuleForm);
        v.logic2Value = r4(length ? x(DesignCol::Logic2Value) / M : x(DesignCol::Logic2Value));
        v.logic2OptValue = 0;
    } else if (op2 == QLatin1String("/")) {
        v.logic2Value = r4(x(DesignCol::Logic2Value));
        v.logic2OptValue = r4(x(DesignCol::Logic2OptValue));
    } else if (op2 == QLatin1String("+") || op2 == QLatin1String("-")) {
        v.logic2Value = r4(x(DesignCol::Logic2Value) / M);
        v.logic2OptValue = r4(x(DesignCol::Logic2OptValue) / M);
    }

    // Rule 1 and the first formula amount.
    const QString op1 = grid.text(row, DesignCol::Logic1);
    if (op1 == QLatin1String("/") || op1 == QLatin1String("*")) {
        v.logic1Value = r4(x(DesignCol::Logic1Value));
        v.logic1OptValue = r4(x(DesignCol::Logic1OptValue));
    } else if (op1 == QLatin1String("+") || op1 == QLatin1String("-")) {
        v.logic1Value = r4(x(DesignCol::Logic1Value) / M);
        v.logic1OptValue = r4(x(DesignCol::Logic1OptValue) / M);
    }

    // Rule 3.
    const QString op3 = grid.text(row, DesignCol::Logic3);
    if (op3 == QLatin1String("=") || op3 == QLatin1String("*") || op3 == QLatin1String("/"))
        v.logic3Value = r4(x(DesignCol::Logic3Value));
    else if (op3 == QLatin1String("+") || op3 == QLatin1String("-"))
        v.logic3Value = r4(x(DesignCol::Logic3Value) / M);

    // Replacement rule: 0, 1 or a height.
    const double tall = x(DesignCol::TallSashHeight);
    // 0 and 1 are choices, not lengths, and must not be scaled. With multiplier 10, a height of
    // 2000 is stored as 200. This cell is read for each row, so a blank one throws.
    v.tallSashHeight = r4(tall > 1 ? tall / M : tall);
    return v;
}

PieceRecord recordFromDesignRow(const GridModel &grid, int row, const QString &designId,
                                const QString &designCode, int lengthMultiplier)
{
    // Texts copied as typed are checked here, since a separator inside one would shift the fields
    // or split the record when read back. Texts produced from numbers need no such check.
    auto cell = [&](int col) {
        const QString t = grid.text(row, col);
        if (!isStorableFieldText(t))
            throw QvError(err::InvalidValue, QStringLiteral("separator in design row %1 column %2").arg(row).arg(col));
        return t;
    };
    auto whole = [&](int col) { return wholeNumberText(textNumber(grid.text(row, col))); };

    // The cells every row reads, in the order the conversion reads them.
    const QString lineSeq = whole(DesignCol::LineSeq);
    const QString thickIndex = whole(DesignCol::ThickIndex);
    // Divided whatever the row's operator, and kept to 15 significant digits instead of the four
    // decimals of the rule amounts. A multiplier of 0 ends in the overflow error.
    const QString opValue = quotientText(textNumber(grid.text(row, DesignCol::OpValue)) / lengthMultiplier);
    const QString opQty = whole(DesignCol::OpQty);
    const QString divisor = whole(DesignCol::ExtendDivisor);
    const QString status = whole(DesignCol::StatusRecord);
    const TransLogicValues t = TransLogic(grid, row, lengthMultiplier);
    if (!isStorableFieldText(designId) || !isStorableFieldText(designCode))
        throw QvError(err::InvalidValue, QStringLiteral("separator in design id or code"));

    PieceRecord r;
    r[PieceField::LineSeq] = lineSeq;
    r[PieceField::DesignId] = designId;
    r[PieceField::DesignCode] = designCode;
    r[PieceField::MaterialNo] = cell(DesignCol::MaterialNo);
    r[PieceField::MaterialCode] = cell(DesignCol::MaterialCode);
    r[PieceField::MaterialNo2] = cell(DesignCol::MaterialNo2);
    r[PieceField::PieceDesc] = cell(DesignCol::PieceDesc);
    r[PieceField::Logic1] = cell(DesignCol::Logic1);
    r[PieceField::Logic1Value] = storedNumberText(t.logic1Value);
    r[PieceField::XY] = cell(DesignCol::XY);
    r[PieceField::Logic2] = cell(DesignCol::Logic2);
    r[PieceField::Logic2Value] = storedNumberText(t.logic2Value);
    r[PieceField::Logic3] = cell(DesignCol::Logic3);
    r[PieceField::Logic3Value] = storedNumberText(t.logic3Value);
    r[PieceField::Logic4] = cell(DesignCol::Logic4);
    r[PieceField::Logic4Value] = cell(DesignCol::Logic4Value);
    r[PieceField::WeightCount] = cell(DesignCol::WeightCount);
    r[PieceField::CutAngle] = cell(DesignCol::CutAngle);
    r[PieceField::KindTag] = cell(DesignCol::KindTag);
    r[PieceField::LengthRef] = cell(DesignCol::LengthRef);
    r[PieceField::QtyRef] = cell(DesignCol::QtyRef);
    r[PieceField::Kind] = cell(DesignCol::Kind);
    r[PieceField::TallSashHeight] = storedNumberText(t.tallSashHeight);
    r[PieceField::OptionCode] = cell(DesignCol::OptionCode);
    r[PieceField::ThickCode] = cell(DesignCol::ThickCode);
    r[PieceField::ThickIndex] = thickIndex;
    r[PieceField::OpRef] = cell(DesignCol::OpRef);
    r[PieceField::OpOperator] = cell(DesignCol::OpOperator);
    r[PieceField::OpValue] = opValue;
    r[PieceField::OpQty] = opQty;
    r[PieceField::LogicExtend] = cell(DesignCol::LogicExtend);
    r[PieceField::ExtendDivisor] = divisor;
    r[PieceField::StatusRecord] = status;
    r[PieceField::Logic1OptValue] = storedNumberText(t.logic1OptValue);
    r[PieceField::Logic2OptValue] = storedNumberText(t.logic2OptValue);
    return r;
}

QString sourceFromDesignGrid(const GridModel &grid, const QString &designId, const QString &designCode,
                             int lengthMultiplier)
{
    std::vector<PieceRecord> lines;
    // Row 0 holds the headers. One row that fails stops the whole conversion, so no partial source
    // is returned.
    for (int row = 1; row < grid.rows(); ++row)
        lines.push_back(recordFromDesignRow(grid, row, designId, designCode, lengthMultiplier));
    return buildSource(lines);
}

QString optionListFromDesignGrid(const GridModel &grid)
{
    QStringList codes;
    for (int row = 1; row < grid.rows(); ++row)
        codes.append(grid.text(row, DesignCol::OptionCode));
    return buildOptionList(codes);
}

}  // namespace qv::engine
