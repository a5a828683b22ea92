/*
 * Fills a design grid from stored piece records and keeps it consistent while cells are edited and
 * rows are moved or deleted. A row holds codes next to the words shown for them: FillDesignGrid
 * writes both, using the lists of LoadDesignLists and the lookup of CatalogueMaterialNames, and
 * ApplyDesignCellEdit brings a code back in line with a changed word. The row commands share the
 * grid and a RowEditState; they change the rows first, then correct editRow, then shade, then
 * paint the edited row. References are plain line numbers that moving and deleting leave alone, so
 * CheckDesignRows has to run before a save.
 */
#include "designs/DesignGrid.h"
#include "designs/Composer.h"
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/GridModel.h"
#include "base/Numeric.h"

namespace qv::designs {

using engine::PieceField;
using engine::PieceRecord;
namespace C = engine::DesignCol;

namespace {

// Indexed by the last letter of a panel-set code, "A" to "D". fixedWord and ReferenceList both
// rely on this order, and the set number is appended directly after the trailing space.
const QString kSetWords[4] = {QStringLiteral("ความกว้างบานชุดที่ "), QStringLiteral("ความสูงบานชุดที่ "),
                              QStringLiteral("ความสูงช่องบนชุดที่ "), QStringLiteral("ความสูงช่องล่างชุดที่ ")};

// Gives the word of a code that needs no grid row, or an empty string for any other text, which
// xEtcString takes as the sign to try a line number.
QString fixedWord(const QString &code)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("+"), QStringLiteral("บวก")},
        {QStringLiteral("-"), QStringLiteral("ลบ")},
        {QStringLiteral("*"), QStringLiteral("คูณ")},
        {QStringLiteral("/"), QStringLiteral("หาร")},
        {QStringLiteral("="), QStringLiteral("เท่ากับ")},
        {QStringLiteral("A"), QStringLiteral("เส้นอลูมิเนียม")},
        {QStringLiteral("P"), QStringLiteral("วัสดุอุปกรณ์")},
        {QStringLiteral("G"), QStringLiteral("กระจก")},
        {QStringLiteral("F"), QStringLiteral("ชุดโครง")},
        {QStringLiteral("W"), QStringLiteral("ชุดบาน")},
        {QStringLiteral("N"), QStringLiteral("ลูกฟัก")},
        {QStringLiteral("J"), QStringLiteral("งานแปรรูปกระจก")},
        {QStringLiteral("00A"), QStringLiteral("ความกว้างแบบงาน(W)")},
        {QStringLiteral("00B"), QStringLiteral("ความสูงแบบงาน(H)")},
        {QStringLiteral("00C"), QStringLiteral("ความสูงช่องบน")},
        {QStringLiteral("00D"), QStringLiteral("ความสูงช่องล่าง")},
        {QStringLiteral("00E"), QStringLiteral("ความกว้างช่องซ้าย")},
        {QStringLiteral("00F"), QStringLiteral("ความกว้างช่องขวา")},
        {QStringLiteral("00G"), QStringLiteral("ระบุขนาด/ระบุจำนวน")},
    };
    // The table comes before the set pattern: "00A" to "00D" also fit that pattern's shape, but
    // their middle "0" would give set 0 and no word.
    const auto it = words.constFind(code);
    if (it != words.constEnd()) return *it;
    // Panel sets: "0" + set character ("1".."9", "A" for 10) + "A".."D".
    if (code.size() == 3 && code[0] == QLatin1Char('0') && code[2] >= QLatin1Char('A') && code[2] <= QLatin1Char('D')) {
        // Set 0 means the middle character names no set. "03D" gives set 3 and kSetWords[3]
        // followed by 3; "0AB" gives set 10 and kSetWords[1] followed by 10; "0BA" stays 0 and
        // gets no word.
        int set = 0;
        if (code[1] >= QLatin1Char('1') && code[1] <= QLatin1Char('9')) set = code[1].digitValue();
        if (code[1] == QLatin1Char('A')) set = 10;
        if (set) return kSetWords[code[2].unicode() - 'A'] + QString::number(set);
    }
    return {};
}

// A stored number times the login's multiplier, written plain (no grouping, no trailing zeros).
QString timesLm(const QString &stored, int lm)
{
    const auto v = parseNumber(stored);
    // Blank text is refused along with unreadable text, so a damaged amount stops the opening
    // instead of being shown as a figure.
    if (!v || stored.trimmed().isEmpty())
        throw QvError(err::Subscript, QStringLiteral("stored amount is not a number: ") + stored);
    return engine::quotientText(*v * lm);
}

// Tested against both the piece kind and the material code when filling, but against the material
// code alone in CheckDesignRows.
bool isGlassCode(const QString &c) { return c == QLatin1String("G") || c == QLatin1String("C"); }

}  // namespace

QString xEtcString(const QString &code, const GridModel &grid)
{
    // Fixed words go first, so a dimension code is settled before the text is tried as a number.
    const QString w = fixedWord(code);
    if (!w.isEmpty()) return w;
    bool ok = false;
    const double n = code.trimmed().toDouble(&ok);
    // An empty code ends here too. Callers for which a blank code is ordinary go through
    // wordOrEmpty.
    if (!ok || code.trimmed().isEmpty())
        throw QvError(err::TypeMismatch, QStringLiteral("no word for code: ") + code);
    if (n == 0) return QStringLiteral("ไม่ระบุ");
    const int row = int(std::lround(n));
    // The word is a copy of the row's present texts. A cell filled from it does not follow when
    // that row is later renamed, moved or deleted.
    return grid.text(row, C::MaterialName) + QLatin1Char(' ') + grid.text(row, C::PieceDesc);
}

// Lets FillDesignGrid word optional fields, where a blank code is normal, without stopping the
// whole opening. Just QvError is swallowed; other exceptions pass through.
QString wordOrEmpty(const QString &code, const GridModel &grid)
{
    try {
        return xEtcString(code, grid);
    } catch (const QvError &) {
        return {};
    }
}

DesignLists LoadDesignLists(const QString &db, const QString &jobTypeCode)
{
    DesignLists l;
    Recordset rs;
    // The first three characters are the same group key that optionKey gives a new option, so an
    // option added for this work type is found here again.
    OpenRecordset(db, rs, QStringLiteral("select xp_no,xp_desc from xoption where xp_key='all' or xp_key=? order by xp_no"),
                  {jobTypeCode.left(3)});
    for (; !rs.eof(); rs.moveNext()) {
        l.optionNames << rs.textOr(QStringLiteral("xp_desc"));
        l.optionCodes << rs.textOr(QStringLiteral("xp_no"));
    }
    // This entry must stay at index 0: ThickIndex counts from it, so index 1 is the first aluthick
    // row.
    l.thickNames << QStringLiteral("ไม่ระบุ");
    l.thickCodes << QStringLiteral("00");
    OpenRecordset(db, rs, QStringLiteral("select at_id,at_desc from aluthick order by at_no"));
    // The composer offers every thickness but the last in at_no order; opening names them alike.
    for (qint64 i = 0; i + 1 < rs.recordCount(); ++i, rs.moveNext()) {
        l.thickNames << rs.textOr(QStringLiteral("at_desc"));
        l.thickCodes << rs.textOr(QStringLiteral("at_id"));
    }
    return l;
}

MaterialNameLookup CatalogueMaterialNames(const QString &db)
{
    // db is captured by value so that the lookup can outlive this call. Each use runs its own
    // query, and a kind other than "A", "P" or "J" gives an empty name without one.
    return [db](const QString &kind, const QString &key) -> QString {
        Recordset rs;
        if (kind == QLatin1String("A")) {
            OpenRecordset(db, rs, QStringLiteral("select al_code,al_desc from aluinfo where al_field=?"), {key});
            if (!rs.eof()) return rs.textOr(QStringLiteral("al_code")) + QLatin1Char(' ') + rs.textOr(QStringLiteral("al_desc"));
        } else if (kind == QLatin1String("P")) {
            OpenRecordset(db, rs, QStringLiteral("select pt_partno,pt_desc from partprice where pt_field=?"), {key});
            if (!rs.eof()) return rs.textOr(QStringLiteral("pt_partno")) + QLatin1Char(' ') + rs.textOr(QStringLiteral("pt_desc"));
        } else if (kind == QLatin1String("J")) {
            OpenRecordset(db, rs, QStringLiteral("select gc_desc from glsprocess where gc_code=?"), {key});
            if (!rs.eof()) return rs.textOr(QStringLiteral("gc_desc"));
        }
        return {};
    };
}

void LayoutDesignGrid(GridModel &grid)
{
    const QStringList headers = engine::designGridHeaders();
    std::vector<GridColumn> cols(C::Count);
    // Together the sets below name all 49 columns once. A new column has to be added to one of
    // them, or it keeps the default width of GridColumn.
    auto setWidth = [&](std::initializer_list<int> which, int w) {
        for (int c : which) cols[size_t(c)].width = w;
    };
    setWidth({0, 4}, 750);
    setWidth({3}, 850);
    setWidth({5}, 3500);
    setWidth({8, 9}, 2500);
    setWidth({35}, 1800);
    setWidth({11, 13, 17, 20, 23, 37}, 1000);
    setWidth({6, 12, 15, 18, 21, 24, 25, 26, 27, 30, 32, 40, 42, 43, 44, 47, 48}, 900);
    // Columns of width 0 still carry data that other methods read and write, such as the reference
    // code in column 29 and the line number in column 45.
    setWidth({1, 2, 7, 10, 14, 16, 19, 22, 28, 29, 31, 33, 34, 36, 38, 39, 41, 45, 46}, 0);
    for (int c = 0; c < C::Count; ++c) {
        cols[size_t(c)].header = headers.value(c);
        const bool centred = (c <= 4 || c == 6 || (c >= 10 && c <= 13) || (c >= 15 && c <= 28) || c == 39 ||
                              (c >= 41 && c <= 45));
        cols[size_t(c)].align = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    LayoutGrid(grid, cols);
}

void ClearDesignGrid(GridModel &grid)
{
    // Going down to the header first discards the old data row, so the row added next starts
    // blank. Setting two rows directly would keep the texts of row 1.
    grid.setRows(1);
    grid.setRows(2);
    grid.setRowColor(1, QColor());
}

int DesignRowCount(const GridModel &grid)
{
    // The empty grid also has a data row, so a blank RowNo in row 1 is what marks it as empty.
    // Code that fills row 1 must therefore write RowNo, or the whole grid counts as holding no
    // piece.
    if (grid.rows() < 2 || grid.text(1, C::RowNo).isEmpty()) return 0;
    return grid.rows() - 1;
}

// Writes record i into row i + 1, codes unchanged and words beside them. An unreadable number
// throws part way, leaving the rows written so far in the grid, so the caller must not treat the
// design as opened.
void FillDesignGrid(GridModel &grid, const std::vector<PieceRecord> &records, engine::RuleForm form, int lm,
                    const DesignLists &lists, const MaterialNameLookup &materialName)
{
    // Rows start empty: nothing of a design shown before may stay in the one opened now.
    grid.setRows(1);
    grid.setRows(int(records.size()) + 1);
    if (records.empty()) grid.setRows(2);
    for (int r = 1; r <= int(records.size()); ++r) {
        const PieceRecord &f = records[size_t(r - 1)];
        auto put = [&](int col, const QString &t) { grid.setText(r, col, t); };
        const QString op1 = f[PieceField::Logic1], op2 = f[PieceField::Logic2], op3 = f[PieceField::Logic3];
        const bool glass = isGlassCode(f[PieceField::Kind]) || isGlassCode(f[PieceField::MaterialCode]);
        // After "*" or "/" the amount is a factor or divisor and must not be scaled. With a
        // multiplier of 10, "+" and "12.5" show 125, while "*" and "0.5" stay 0.5.
        const bool mulDiv1 = op1 == QLatin1String("*") || op1 == QLatin1String("/");
        const bool addSub2 = op2 == QLatin1String("+") || op2 == QLatin1String("-");
        // The third step is scaled after "+" or "-" alone, whereas the first is scaled for
        // everything except "*" and "/". A blank first operator therefore still needs a readable
        // amount; a blank third one passes its amount through as stored.
        const bool addSub3 = op3 == QLatin1String("+") || op3 == QLatin1String("-");

        put(C::RowNo, QString::number(r));
        put(C::MaterialNo, f[PieceField::MaterialNo]);
        put(C::MaterialCode, f[PieceField::MaterialCode]);
        const QString tall = f[PieceField::TallSashHeight];
        const auto tallV = parseNumber(tall);
        if (!tallV || tall.trimmed().isEmpty())
            throw QvError(err::Subscript, QStringLiteral("replacement rule is not a number: ") + tall);
        // Above 1 the field is a height, up to 1 it is a code. With a multiplier of 10, "180"
        // shows 1800 while "1" stays "1"; scaling the code would turn it into a height.
        put(C::TallSashHeight, *tallV > 1 ? timesLm(tall, lm) : tall);
        const QString xy = f[PieceField::XY];
        static const QHash<QString, QString> xyWords = {
            {QStringLiteral("X"), QStringLiteral("แนวนอน")},   {QStringLiteral("Y"), QStringLiteral("แนวตั้ง")},
            {QStringLiteral("C"), QStringLiteral("ดัดโค้ง")},   {QStringLiteral("O"), QStringLiteral("ดัดวงกลม")},
            {QStringLiteral("E"), QStringLiteral("ดัดวงรี")},   {QStringLiteral("G"), QStringLiteral("แผ่นเรียบ")}};
        put(C::PositionName, xyWords.value(xy, QStringLiteral("ไม่ระบุ")));
        put(C::XY, xy);
        put(C::PieceDesc, f[PieceField::PieceDesc]);
        put(C::Logic1, op1);
        put(C::Logic1Name, wordOrEmpty(op1, grid));
        put(C::Logic1Value, mulDiv1 ? f[PieceField::Logic1Value] : timesLm(f[PieceField::Logic1Value], lm));
        put(C::LogicExtendName, wordOrEmpty(f[PieceField::LogicExtend], grid));
        put(C::LogicExtend, f[PieceField::LogicExtend]);
        put(C::ExtendDivisor, f[PieceField::ExtendDivisor]);
        put(C::Logic2, op2);
        put(C::Logic2Name, wordOrEmpty(op2, grid));
        // The operator alone does not decide here: the material code and the form the records were
        // stored in also tell whether the second amount is a length.
        put(C::Logic2Value, engine::StepAmountIsLength(op2, f[PieceField::MaterialCode], form)
                                ? timesLm(f[PieceField::Logic2Value], lm) : f[PieceField::Logic2Value]);
        put(C::Logic3, op3);
        put(C::Logic3Name, wordOrEmpty(op3, grid));
        put(C::Logic3Value, addSub3 ? timesLm(f[PieceField::Logic3Value], lm) : f[PieceField::Logic3Value]);
        put(C::Logic4, f[PieceField::Logic4]);
        put(C::Logic4Name, wordOrEmpty(f[PieceField::Logic4], grid));
        put(C::Logic4Value, f[PieceField::Logic4Value]);
        put(C::WeightCount, f[PieceField::WeightCount]);
        put(C::CutAngle, f[PieceField::CutAngle]);
        put(C::KindTagName, wordOrEmpty(f[PieceField::KindTag], grid));
        put(C::KindTag, f[PieceField::KindTag]);
        put(C::LengthRef, f[PieceField::LengthRef]);
        put(C::QtyRefName, wordOrEmpty(f[PieceField::QtyRef], grid));
        put(C::QtyRef, f[PieceField::QtyRef]);
        put(C::KindName, wordOrEmpty(f[PieceField::Kind], grid));
        put(C::Kind, f[PieceField::Kind]);
        put(C::MaterialNo2, f[PieceField::MaterialNo2]);
        // An option that is not in the lists leaves the name blank, but its code is still written
        // below, so it is not lost from the row.
        const int opt = lists.optionCodes.indexOf(f[PieceField::OptionCode]);
        if (opt >= 0) put(C::OptionName, lists.optionNames.value(opt));
        put(C::OptionCode, f[PieceField::OptionCode]);
        const auto thick = parseNumber(f[PieceField::ThickIndex]);
        // The stored index is rounded down and used directly on thickNames: "2" gives the second
        // aluthick row, because index 0 is the entry for none. An index past the end gives an
        // empty name.
        put(C::ThickName, thick ? lists.thickNames.value(int(std::floor(*thick))) : QString());
        put(C::ThickCode, f[PieceField::ThickCode]);
        put(C::ThickIndex, f[PieceField::ThickIndex]);
        put(C::OpRef, f[PieceField::OpRef]);
        put(C::OpOperator, f[PieceField::OpOperator]);
        put(C::OpOperatorName, wordOrEmpty(f[PieceField::OpOperator], grid));
        put(C::OpValue, timesLm(f[PieceField::OpValue], lm));
        put(C::OpQty, f[PieceField::OpQty]);
        put(C::LineSeq, f[PieceField::LineSeq]);
        put(C::StatusRecord, f[PieceField::StatusRecord]);
        put(C::Logic1OptValue, mulDiv1 ? f[PieceField::Logic1OptValue] : timesLm(f[PieceField::Logic1OptValue], lm));
        put(C::Logic2OptValue, addSub2 ? timesLm(f[PieceField::Logic2OptValue], lm) : f[PieceField::Logic2OptValue]);
        // Names last: references to rows above read their name already written.
        if (glass) {
            // On a glass row MaterialNo holds the width reference and LengthRef the height
            // reference, so the name is built from these instead of being looked up in the
            // catalogue.
            put(C::MaterialName, QStringLiteral("กว้างอ้างอิง ") + wordOrEmpty(f[PieceField::MaterialNo], grid));
            put(C::LengthRefName, QStringLiteral("สูงอ้างอิง ") + wordOrEmpty(f[PieceField::LengthRef], grid));
        } else {
            put(C::MaterialName, materialName ? materialName(f[PieceField::KindTag], f[PieceField::MaterialCode]) : QString());
            put(C::LengthRefName, wordOrEmpty(f[PieceField::LengthRef], grid));
        }
    }
    ShadeDesignRows(grid);
}

void ShadeDesignRows(GridModel &grid)
{
    if (grid.rows() < 2) return;
    const QColor t = designRowTint();
    // The tint goes on first so that the grey of status "0" stays on top. This also paints over
    // the yellow edit row, which is why the row commands call paintEditRow afterwards.
    ShadeGridRows(grid, t.red(), t.green(), t.blue());
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.text(r, C::StatusRecord) == QLatin1String("0")) PaintGridRow(grid, r, 192, 192, 192);
}

// Stops at the first fault and changes nothing. The empty grid has no rows to check and passes.
void CheckDesignRows(const GridModel &grid)
{
    const int n = DesignRowCount(grid);
    auto refuse = [](int row, const QString &why) {
        throw QvError(err::InvalidValue, QStringLiteral("row %1: %2").arg(row).arg(why));
    };
    for (int r = 1; r <= n; ++r) {
        // A line-number reference names a line of this design: 1 .. n.
        auto checkRef = [&](int col) {
            const QString t = grid.text(r, col).trimmed();
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok || v == 0) return;  // a dimension code, "0" or empty: no line
            // With 5 lines, "5" passes while "6", "-1" and "2.5" are refused. Deleting a line is
            // the usual way to get such a reference, since the remaining rows keep their old
            // numbers.
            if (v < 1 || v > n || v != std::floor(v)) refuse(r, QStringLiteral("refers to missing line ") + t);
        };
        checkRef(C::LengthRef);
        checkRef(C::QtyRef);
        checkRef(C::OpRef);
        // On other rows MaterialNo is no line reference, and a value above the number of lines
        // must be allowed there.
        if (isGlassCode(grid.text(r, C::MaterialCode))) checkRef(C::MaterialNo);
        for (int c = 0; c < C::Count; ++c)
            if (!engine::isStorableFieldText(grid.text(r, c))) refuse(r, QStringLiteral("separator in a text"));
    }
}

// --- in-cell edits ---------------------------------------------------------------------------

bool IsDesignCellEditable(int col)
{
    // These are literal positions in the engine::DesignCol layout. If the columns shift, this list
    // has to shift with them, or the wrong cells open for typing.
    static const QList<int> cols = {8, 9, 11, 12, 17, 18, 20, 21, 23, 24, 25, 26, 44};
    return cols.contains(col);
}

void ApplyDesignCellEdit(GridModel &grid, int row, int col, const QString &before)
{
    // The new text is already in the cell when this runs, so the caller must have kept the old one
    // to pass as before.
    const QString text = grid.text(row, col);
    if (!engine::isStorableFieldText(text)) {
        grid.setText(row, col, before);
        throw QvError(err::InvalidValue, QStringLiteral("separator typed into the grid"));
    }
    // The reverse of the operator words in fixedWord, plus the word for "0". Both tables must use
    // identical spelling, or a chosen word no longer changes its code.
    static const QHash<QString, QString> codes = {
        {QStringLiteral("ไม่ระบุ"), QStringLiteral("0")}, {QStringLiteral("บวก"), QStringLiteral("+")},
        {QStringLiteral("ลบ"), QStringLiteral("-")},     {QStringLiteral("คูณ"), QStringLiteral("*")},
        {QStringLiteral("หาร"), QStringLiteral("/")},    {QStringLiteral("เท่ากับ"), QStringLiteral("=")}};
    if (col == C::Logic1Name || col == C::Logic2Name || col == C::Logic3Name || col == C::Logic4Name) {
        // Relies on each operator code column standing directly left of its word column. A text
        // that is not in the table leaves the old code in place.
        if (codes.contains(text)) grid.setText(row, col - 1, codes.value(text));
    } else if (col == C::LengthRefName && text.size() > 5 && text.at(3) == QLatin1Char('-')) {
        // Splits an entry as ReferenceList builds it: three characters of code, "- ", then the
        // word. "003- ( a / b )" leaves "( a / b )" in the cell and "3" as the reference; "00A-
        // ..." keeps "00A", since it is not all digits.
        const QString code = text.left(3);
        grid.setText(row, col, text.mid(5));
        grid.setText(row, C::LengthRef, isAllDigits(code) ? QString::number(code.toInt()) : code);
    }
}

// --- row commands ----------------------------------------------------------------------------

namespace {
const QColor kEditColour(255, 255, 0);

void paintEditRow(GridModel &grid, const RowEditState &state)
{
    // editRow 0 means no edit, and the upper bound keeps a stale number from painting outside the
    // grid.
    if (state.editRow >= 1 && state.editRow < grid.rows()) PaintGridRow(grid, state.editRow, 255, 255, 0);
}

}  // namespace

// Does nothing on the empty grid, and must not: a number in its blank row would make
// DesignRowCount report a piece.
void RenumberDesignRows(GridModel &grid)
{
    for (int r = 1; r <= DesignRowCount(grid); ++r) {
        grid.setText(r, C::RowNo, QString::number(r));
        grid.setText(r, C::LineSeq, QString::number(r));
    }
}

void MoveDesignRow(GridModel &grid, RowEditState &state, int from, int to)
{
    const int n = DesignRowCount(grid);
    if (from < 1 || from > n || to < 1 || to > n || from == to) return;
    // The texts are saved before the row goes. Colours are not carried over; the shading at the
    // end sets them for the new order.
    const QStringList texts = grid.rowTexts(from);
    grid.removeRowAt(from);
    // After the removal, to is already the final position. Moving 2 to 4 shifts old rows 3 and 4
    // up to 2 and 3, and the piece lands in 4, ahead of old row 5.
    grid.insertRowAt(to);
    for (int c = 0; c < texts.size(); ++c) grid.setText(to, c, texts[c]);
    // Keeps the edit on its piece. Moving 2 to 4 turns an edit of row 3 into row 2; moving 4 to 2
    // turns it into row 4. Rows outside the span keep their number.
    if (state.editRow == from) state.editRow = to;
    else if (from < to && state.editRow > from && state.editRow <= to) --state.editRow;
    else if (from > to && state.editRow >= to && state.editRow < from) ++state.editRow;
    ShadeDesignRows(grid);
    paintEditRow(grid, state);
}

bool BeginRowEdit(GridModel &grid, RowEditState &state, int row, bool editMode)
{
    if (row < 1 || row > DesignRowCount(grid)) return false;
    state.editRow = row;
    ShadeDesignRows(grid);
    paintEditRow(grid, state);
    // The first entry is a placeholder of 0 that the first row taken overwrites in place, so the
    // list must never be emptied. Later rows are appended in edit mode alone, and a row taken
    // twice is listed twice.
    if (state.editedRows.value(0) == 0)
        state.editedRows[0] = row;
    else if (editMode)
        state.editedRows.append(row);
    return true;
}

void DeleteDesignRow(GridModel &grid, RowEditState &state, int k)
{
    const int n = DesignRowCount(grid);
    if (k < 1 || k > n) return;
    // Removing the only row would leave just the header, while the editor expects one blank data
    // row.
    if (n == 1) {
        DeleteAllDesignRows(grid, state);
        return;
    }
    grid.removeRowAt(k);
    RenumberDesignRows(grid);
    // With row 3 deleted, an edit of row 5 becomes row 4. Without this the next replacement would
    // overwrite the piece below the intended one.
    if (state.editRow == k) state.editRow = 0;
    else if (state.editRow > k) --state.editRow;
    ShadeDesignRows(grid);
    paintEditRow(grid, state);
}

void DeleteLastDesignRow(GridModel &grid, RowEditState &state, int selectedRow)
{
    const int n = DesignRowCount(grid);
    // The empty grid is refused in the same way, before DeleteDesignRow could pass over it
    // silently.
    if (n == 0 || selectedRow != n) throw QvError(err::TypeMismatch, QStringLiteral("the selected row is not the last"));
    DeleteDesignRow(grid, state, n);
}

void DeleteAllDesignRows(GridModel &grid, RowEditState &state)
{
    ClearDesignGrid(grid);
    state.editRow = 0;
}

// Seven fixed entries plus four for each panel set give 7 + 40 = 47 in the full list and 7 + 4 =
// 11 in the short one. Row entries follow in grid order.
QStringList ReferenceList(const GridModel &grid, bool full)
{
    QStringList list;
    const QStringList fixed = {QStringLiteral("00A"), QStringLiteral("00B"), QStringLiteral("00C"), QStringLiteral("00D"),
                               QStringLiteral("00E"), QStringLiteral("00F"), QStringLiteral("00G")};
    for (const QString &c : fixed) {
        QString w = fixedWord(c);
        // The full list alone marks the four openings: "00C" takes index 0, H1, and "00F" index 3,
        // W2.
        if (full && c >= QLatin1String("00C") && c <= QLatin1String("00F"))
            w += QStringLiteral("(%1)").arg(QStringList{QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("W1"), QStringLiteral("W2")}
                                                 .at(c[2].unicode() - 'C'));
        list << c + QStringLiteral("- ") + w;
    }
    const int sets = full ? 10 : 1;
    for (int set = 1; set <= sets; ++set) {
        // Set 10 is written as "A" to keep the code at three characters, the width that fixedWord
        // and ApplyDesignCellEdit count on.
        const QString code = QStringLiteral("0") + (set == 10 ? QStringLiteral("A") : QString::number(set));
        for (int k = 0; k < 4; ++k) list << code + QChar(u'A' + k) + QStringLiteral("- ") + kSetWords[k] + QString::number(set);
    }
    const QString kinds = full ? QStringLiteral("PWF") : QStringLiteral("WF");
    for (int r = 1; r <= DesignRowCount(grid); ++r) {
        const QString kind = grid.text(r, C::Kind);
        // The length test is needed because contains() is true for an empty string and for a run
        // such as "WF", so a row with no kind would otherwise be listed.
        if (kind.size() != 1 || !kinds.contains(kind)) continue;
        list << RowReferenceEntry(grid, r);
    }
    return list;
}

}  // namespace qv::designs
