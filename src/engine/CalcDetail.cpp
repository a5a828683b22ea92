/*
 * Turns one priced item into a printed cost breakdown: its material lines, ten summary lines and
 * its weights. RunCalcDetail prices the row through Extract_Code, and Calc_Report then has a
 * DetailWriter collect the lines from the engine's work state before they are put into the grid
 * and coloured. The writer's steps share running counters, so the material lines must come first,
 * then the summary, then the weights. The colouring counts rows from the bottom of the grid and
 * therefore depends on the number of weight rows reported.
 */
#include "engine/CalcDetail.h"
#include <QColor>
#include <functional>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "catalogue/CatalogueNames.h"
#include "engine/GypsumCommon.h"
#include "engine/RowSize.h"
#include "engine/Pricing.h"

namespace qv::engine {

namespace names = qv::catalogue::names;

namespace {

const QString kGN = QStringLiteral("GN");

QString plain(Fixed v) { return PlainNumber(v); }
QString plain(double v) { return formatPlain(v, 4); }
// The desktop's default number of decimals, with digit grouping.
QString standard(double v) { return formatMoney(v); }
// A material's price per unit as the line was priced at: three decimals, four when it keeps a
// fourth (a bar's price over its length, a millimetre's a tenth of a centimetre's), so that the
// printed price times the printed length and count makes the printed amount.
QString unitPrice(Fixed v) { return formatNumber(v.toDouble(), v.raw() % 10 != 0 ? 4 : 3); }

// For rows the report cannot do without: a missing one raises NoCurrentRow, which cell does not
// swallow, so the report ends at that line. Where a missing row may be tolerated, the caller tests
// the pointer itself.
const CatRow &need(const CatRow *row, const QString &what)
{
    if (!row)
        throw QvError(err::NoCurrentRow, what);
    return *row;
}

// Collects the lines of one report. It keeps references to the engine and to the caller's list, so
// both must outlive it. The counters carry over from one step to the next, which is why one writer
// serves the whole report.
class DetailWriter {
public:
    DetailWriter(Engine &e, CalcDetailLines &lines) : e_(e), lines_(lines) {}

    // A line with a running number. The reference holds until the next line is added.
    CalcDetailLine &addRow()
    {
        lines_.emplace_back().no = ++rowNo_;
        return lines_.back();
    }
    // A slot line of a gypsum or composite item. Lines are numbered in turn: a slot of several
    // lines (the boards of each work set) takes a number a line.
    CalcDetailLine &addSlotRow(int /*slot*/)
    {
        // Slot lines have their own counter; fixedCalculatorRows copies it to rowNo_ at its end so
        // that the summary goes on from there.
        lines_.emplace_back().no = ++slotRows_;
        return lines_.back();
    }
    // One label or figure; a catalogue value that is empty leaves it empty and the detail goes on.
    template <class Field, class Value>
    static void cell(Field &field, const Value &value)
    {
        // The value comes as a callable so that it is read inside this try. When the reading
        // raises NullValue the assignment never happens and the field keeps what it had; other
        // errors go on to Calc_Report.
        try {
            field = value();
        } catch (const QvError &err) {
            if (err.number() != err::NullValue)
                throw;
        }
    }

    void designRows();
    void fixedCalculatorRows(bool composite);
    void glassProcessRows();
    void summaryRows(const QString &discountHeader, const QString &profitLabel);
    int weightRows(bool designItem);

    int rowNo_ = 0;
    int slotRows_ = 0;
    int glassIndex_ = 0;

private:
    Engine &e_;
    CalcDetailLines &lines_;
};

// Prints the lines of a design item, one for each line of the work state with a length. The
// state's lists count from 1, so their size less one is the number of lines. The line's class
// picks the catalogue table and the columns to read: "A" profiles, "P" parts, "G" glass, "J" glass
// processes.
void DetailWriter::designRows()
{
    const WorkState &s = e_.s;
    const QString &unit = e_.cfg.LengthUnitLabel;
    glassIndex_ = 0;
    const int lines = int(s.LineLength.size()) - 1;
    for (int i = 1; i <= lines; ++i) {
        // A line of zero length is left out before addRow, so it takes no number and the printed
        // numbers stay unbroken.
        if (at(s.LineLength, i) == Fixed())
            continue;
        CalcDetailLine &row = addRow();
        const QString kind = at(s.LineClass, i);
        if (kind == QLatin1String("A")) {
            const CatRow &p = need(e_.catalogue.profileByNo(textNumber(at(s.LineMaterialNo, i))),
                                   QStringLiteral("aluinfo ") + at(s.LineMaterialNo, i));
            cell(row.item, [&] { return p.text(QStringLiteral("al_desc")); });
            cell(row.code, [&] {
                // A profile without al_code is shown by its al_field instead.
                return p.isNull(QStringLiteral("al_code")) ? p.text(QStringLiteral("al_field")) : p.text(QStringLiteral("al_code"));
            });
            cell(row.unitCost, [&] { return unitPrice(at(s.LineUnitPrice, i)) + QStringLiteral(" บาท/") + unit; });
            cell(row.sizeUsed, [&] { return plain(at(s.LineLength, i)) + QLatin1Char(' ') + unit; });
            row.quantity = at(s.LineCount, i);
        } else if (kind == QLatin1String("P")) {
            const QString use = at(s.LinePartUse, i);
            // A line with no part use names its part by number; one with a use finds it by its
            // sub-group together with that use.
            const CatRow *part = use.isEmpty() ? e_.catalogue.partByNo(textNumber(at(s.LineMaterialNo, i)))
                                               : e_.catalogue.partByRubberAndUse(at(s.LineSubGroup, i), use);
            if (!part) {
                // A part that is not found does not end the report, unlike a missing profile or
                // glass: the line gets placeholder texts, and below the chain still its stored
                // amount.
                row.item = QStringLiteral("ไม่สามารถระบุ");
                row.code = QStringLiteral("xxxx");
                row.unitCost = QStringLiteral("0 บาท/หน่วย");
                row.sizeUsed = QStringLiteral("-");
                row.quantity = 0;
            } else {
                cell(row.item, [&] { return part->text(QStringLiteral("pt_desc")); });
                cell(row.code, [&] { return part->text(QStringLiteral("pt_partno")); });
                cell(row.unitCost, [&] {
                    return unitPrice(at(s.LineUnitPrice, i)) + QStringLiteral(" บาท/") + part->text(QStringLiteral("pt_unsb"));
                });
                cell(row.sizeUsed, [&] {
                    const int operand = at(s.LineLogic2Int, i);
                    // Parts with pt_untag "1" show a size. With an operand above 1 the length is
                    // divided by the login's multiplier, so 2500 with a multiplier of 10 shows as
                    // 250 in the login's unit; with an operand of 1 it is shown undivided in the
                    // part's own pt_unsb. Everything else shows a dash.
                    if (part->textOr(QStringLiteral("pt_untag")) == QLatin1String("1") && operand > 1)
                        return plain(at(s.LineLength, i).toDouble() / e_.cfg.LengthMultiplier) + QLatin1Char(' ') + unit;
                    if (part->textOr(QStringLiteral("pt_untag")) == QLatin1String("1") && operand == 1)
                        return plain(at(s.LineLength, i)) + QLatin1Char(' ') + part->text(QStringLiteral("pt_unsb"));
                    return QStringLiteral("-");
                });
                row.quantity = at(s.LineCount, i);
            }
        } else if (kind == QLatin1String("G")) {
            // The glass lists are indexed by glass line, not by design line, so this count moves
            // on at each glass line printed. weightRows uses its final value as the number of
            // glass entries to weigh.
            const int g = ++glassIndex_;
            const CatRow &glass = need(e_.catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId),
                                       QStringLiteral("glsprice ") + s.GlassTypeId + s.GlassSpecId);
            cell(row.item, [&] { return at(s.GlassDesc, g) + QLatin1Char(' ') + at(s.GlassSheetText, g) + QStringLiteral(" นิ้ว"); });
            cell(row.code, [&] { return glass.text(QStringLiteral("gp_id")) + glass.text(QStringLiteral("gp_msktype")); });
            cell(row.unitCost, [&] {
                // DesignLines counts from 0 while i counts from 1. The kind "G" takes the price
                // from gp_price and "C" from gp_curve; with another kind the cell stays empty.
                const QString glassKind = s.DesignLines[size_t(i - 1)][PieceField::Kind];
                QString column;
                if (glassKind == QLatin1String("G"))
                    column = QStringLiteral("gp_price");
                else if (glassKind == QLatin1String("C"))
                    column = QStringLiteral("gp_curve");
                else
                    return QString();
                const double p = glass.number(column);
                // gp_discount is a percentage: a price of 200 with a discount of 15 shows as 200 *
                // 0.85 = 170.
                return plain(p * (1 - glass.number(QStringLiteral("gp_discount")) / 100)) + QStringLiteral(" บาท/ตรฟ.");
            });
            cell(row.sizeUsed, [&] { return plain(at(s.GlassAreaSqFt, g)) + QStringLiteral(" ตรฟ."); });
            row.quantity = at(s.LineCount, i);
        } else if (kind == QLatin1String("J")) {
            const CatRow &process = need(e_.catalogue.processByNo(textNumber(at(s.LineMaterialNo, i))),
                                         QStringLiteral("glsprocess ") + at(s.LineMaterialNo, i));
            cell(row.item, [&] { return process.text(QStringLiteral("gc_desc")); });
            cell(row.code, [&] { return process.text(QStringLiteral("gc_code")); });
            const QString basis = process.textOr(QStringLiteral("gc_bypr")).trimmed();
            static const QStringList perUnit{QStringLiteral(" บาท/จุด"), QStringLiteral(" บาท/เมตร"), QStringLiteral(" บาท/ตรฟ.")};
            static const QStringList units{QStringLiteral(" จุด"), QStringLiteral(" เมตร"), QStringLiteral(" ตรฟ.")};
            // The basis picks the same position in both unit lists. An unknown basis gives -1,
            // which leaves the unit cost and the size empty while the count and the amount are
            // still printed.
            const int b = basis == QLatin1String("0") ? 0 : basis == QLatin1String("1") ? 1 : basis == QLatin1String("2") ? 2 : -1;
            if (b >= 0) {
                row.unitCost = standard(at(s.LineUnitPrice, i).toDouble()) + perUnit[b];
                row.sizeUsed = standard(at(s.LineLength, i).toDouble()) + units[b];
            }
            row.quantity = at(s.LineCount, i);
        } else if (s.GlassTypeId == kGN) {
            row.item = QStringLiteral("ไม่ระบุรายการกระจก");
        } else {
            row.unitCost = standard(at(s.LineUnitPrice, i).toDouble());
            row.sizeUsed = QStringLiteral("-");
        }
        // The amount is the one the line was priced at, not worked out again from the printed
        // columns, which may be rounded.
        row.amount = at(s.LineAmount, i).toDouble();
    }
}

// Prints the gypsum and composite items, whose materials sit in fixed slots. The frame slot and
// the board slot, 8 and 9 for composite and 12 and 13 for gypsum, are worked out in their own way;
// every other slot is one catalogue part with its quantity. The board slot gives one line for each
// work set, so there can be more or fewer lines than slots.
void DetailWriter::fixedCalculatorRows(bool composite)
{
    const WorkState &s = e_.s;
    const int slotCount = int(s.LineAmount.size()) - 1;
    const int frameSlot = composite ? 8 : 12;
    const int boardSlot = composite ? 9 : 13;
    const int sets = int(s.SetBoards.size()) - 1;
    for (int i = 1; i <= slotCount; ++i) {
        if (i == frameSlot) {
            const CatRow &frame = need(e_.catalogue.profileByField(s.FrameProfileField), QStringLiteral("frame ") + s.FrameProfileField);
            CalcDetailLine &row = addSlotRow(i);
            // The frame as the price took it: its length at the price of a unit of length, in the
            // login's unit, so that the row multiplies to the amount the item was priced at (the
            // material lists order it in whole bars). A millimetre costs a tenth of a centimetre:
            // one decimal more keeps the product.
            const Fixed perCm = at(s.LineUnitPrice, i);
            // At least 1, because the price is divided by it below.
            const int perUnit = std::max(e_.cfg.LengthMultiplier, 1);
            const bool inCm = perUnit == 1 || e_.cfg.LengthUnitLabel.isEmpty();
            const QString unitLabel = inCm ? QStringLiteral("ซม.") : e_.cfg.LengthUnitLabel;
            // One decimal is added for each factor of ten in the multiplier. With a multiplier of
            // 10, a price of 1.2345 per centimetre prints as 0.12345, and 250 cm as 2500, so both
            // pairs multiply to 308.625.
            int decimals = 4;
            for (int m = perUnit; m >= 10 && !inCm; m /= 10)
                ++decimals;
            cell(row.item, [&] { return frame.text(QStringLiteral("al_desc")); });
            cell(row.code, [&] { return frame.text(QStringLiteral("al_field")); });
            row.unitCost = formatPlain(inCm ? perCm.toDouble() : perCm.toDouble() / perUnit, decimals) + QStringLiteral(" บาท/") +
                           unitLabel;
            row.sizeUsed = QStringLiteral("-");
            row.quantityText = plain(inCm ? s.FrameLength : Fixed::fromDouble(s.FrameLength.toDouble() * perUnit)) +
                               QLatin1Char(' ') + unitLabel;
            row.amount = at(s.LineAmount, i).toDouble();
        } else if (i == boardSlot) {
            for (int k = 1; k <= sets; ++k) {
                // The board of set k stands in entry 10k - 9, that is entry 1, 11, 21 and so on;
                // the first four characters are its pt_field.
                const QString id = detail::setField(s, 10 * k - 9).left(4);
                const CatRow &board = need(e_.catalogue.partByField(id), QStringLiteral("board ") + id);
                CalcDetailLine &row = addSlotRow(i);
                // Read outside cell because the amount is worked out from it: an error here ends
                // the report and does not leave a line with a wrong amount.
                const double fp = board.number(QStringLiteral("fp"));
                const int boards = at(s.SetBoards, k);
                cell(row.item, [&] {
                    QString t = board.text(QStringLiteral("pt_desc"));
                    // Composite boards add their size to the name, taken from the part number
                    // after its first two characters.
                    if (composite)
                        t += QStringLiteral(" (") + board.text(QStringLiteral("pt_partno")).mid(2) + QStringLiteral(" ซม.)");
                    return t;
                });
                cell(row.code, [&] { return board.text(QStringLiteral("pt_field")); });
                row.unitCost = formatMoney(fp);
                row.sizeUsed = QStringLiteral("-");
                cell(row.quantityText, [&] { return QString::number(boards) + QLatin1Char(' ') + board.text(QStringLiteral("pt_unct")); });
                row.amount = boards * fp;
            }
        } else {
            const QString partNo = at(s.WorkMaterialIds, i);
            const CatRow &part = need(e_.catalogue.partByPartNo(partNo), QStringLiteral("part ") + partNo);
            CalcDetailLine &row = addSlotRow(i);
            const double q = at(s.WorkMaterialQty, i).toDouble();
            const double n = part.number(QStringLiteral("pt_uncl"));
            const double fp = part.number(QStringLiteral("fp"));
            // The printed quantity and the amount come from the same call, made with the pack size
            // n and the price fp, so the two belong together.
            const detail::SlotQuantity listed = detail::slotQuantity(q, n, fp, part.textOr(QStringLiteral("pt_unct")),
                                                                     part.textOr(QStringLiteral("pt_unsb")));
            cell(row.item, [&] {
                QString t = part.text(QStringLiteral("pt_desc"));
                // A pack size of 1 or less adds nothing to the name.
                if (n > 1)
                    t += detail::packText(n, part.text(QStringLiteral("pt_unsb")), part.text(QStringLiteral("pt_unct")),
                                          e_.cfg.LengthUnitLabel, e_.cfg.LengthMultiplier);
                return t;
            });
            cell(row.code, [&] { return part.text(QStringLiteral("pt_field")); });
            row.unitCost = formatMoney(fp);
            row.sizeUsed = QStringLiteral("-");
            row.quantityText = listed.text;
            row.amount = listed.amount;
        }
    }
    // The summary numbers on from the slot lines.
    rowNo_ = slotRows_;
}

// Prints a glass process item: first the sheet itself, then one line for each process done to it.
// The sheet's area and count, kept at entry 1 of their lists, serve the process lines too.
void DetailWriter::glassProcessRows()
{
    const WorkState &s = e_.s;
    CalcDetailLine *row = &addRow();
    cell(row->item, [&] { return at(s.GlassDesc, 1) + at(s.GlassSheetText, 1) + QStringLiteral(" นิ้ว"); });
    row->code = s.GpjGlassTypeId + s.GpjGlassSpec.left(2);
    row->unitCost = plain(at(s.GpjGlassPrice, 1)) + QStringLiteral(" บาท/ตรฟ.");
    row->sizeUsed = plain(at(s.GlassAreaSqFt, 1)) + QStringLiteral(" ตรฟ.");
    row->quantity = at(s.GlassQty, 1);
    row->amount = at(s.GlassPiecePrice, 1).toDouble();
    for (int i = 1; i <= s.ProcessLineCount; ++i) {
        const QString entry = detail::setField(s, i);
        // An entry is the process code followed by two more characters, so an entry of seven
        // characters gives a code of five.
        const QString code = entry.left(entry.size() - 2);
        const CatRow &process = need(e_.catalogue.processByCode(code), QStringLiteral("glsprocess ") + code);
        // The pointer is taken anew for each process, as adding a line ends the life of the one
        // before.
        row = &addRow();
        cell(row->item, [&] { return process.text(QStringLiteral("gc_desc")); });
        row->code = code;
        const QString basis = process.textOr(QStringLiteral("gc_bypr")).trimmed();
        if (basis == QLatin1String("0")) {
            row->unitCost = standard(at(s.LineUnitPrice, i).toDouble()) + QStringLiteral(" บาท/จุด");
            row->sizeUsed = standard(at(s.ProcessQty, i).toDouble()) + QStringLiteral(" จุด");
        } else if (basis == QLatin1String("1")) {
            // A length of 350 is printed as 3.5 metres, to go with the price per metre.
            row->unitCost = standard(at(s.LineUnitPrice, i).toDouble()) + QStringLiteral(" บาท/เมตร");
            // The edge is in centimetres whatever the login, as the price takes it.
            row->sizeUsed = standard(at(s.ProcessQty, i).toDouble() / 100.0) + QStringLiteral(" เมตร");
        } else if (basis == QLatin1String("2")) {
            row->unitCost = standard(at(s.LineUnitPrice, i).toDouble()) + QStringLiteral(" บาท/ตรฟ.");
            row->sizeUsed = standard(at(s.GlassAreaSqFt, 1).toDouble()) + QStringLiteral(" ตรฟ.");
        }
        // An empty size means the basis was none of the three, and then no count is shown either.
        if (!row->sizeUsed.isEmpty())
            row->quantity = at(s.GlassQty, 1);  // the sheets
        row->amount = at(s.LineAmount, i).toDouble();
    }
}

// Adds the ten closing lines, from material cost to price per square metre. It needs the maker
// row, so it has to run before Calc_Report lets go of it. ColourCalcDetailRows relies on there
// being ten lines with the net total and the price per square metre last; a line added, removed or
// moved here must be matched there.
void DetailWriter::summaryRows(const QString &discountHeader, const QString &profitLabel)
{
    const WorkState &s = e_.s;
    const CatRow &maker = need(e_.MakerRs, QStringLiteral("maker"));
    auto mk = [&](const char *c) { return maker.text(QLatin1String(c)); };
    // The figures show to the satang and add up on the page: the cost and the labour of a set as
    // the item grid shows them (each rounded once), split into their parts (each rounded; the
    // material and the production labour take the rest), and the profit what is left of the price
    // after them, as the grid works out a typed price's profit. Each rounded on its own from the
    // unrounded figures, they could miss the price by a satang.
    const auto shown = [](Fixed v) { return Fixed::fromDouble(roundHalfAway(v.toDouble(), 2)); };
    // Example: material 100.004, consumables 5.004 and operating cost 10.004 make a cost of
    // 115.012, shown as 115.01. Consumables show 5.00 and operating cost 10.00, so material shows
    // 100.01 and the three add up; rounded alone it would show 100.00 and miss by 0.01.
    const Fixed T = shown(s.MaterialCost + s.Consumables + s.ProductionLabour + s.InstallLabour + s.OperatingCost + s.Profit);
    const Fixed cost = shown(s.MaterialCost + s.Consumables + s.OperatingCost);
    const Fixed labour = shown(s.ProductionLabour + s.InstallLabour);
    const Fixed consumables = shown(s.Consumables), operating = shown(s.OperatingCost);
    const Fixed material = cost - consumables - operating;
    const Fixed install = shown(s.InstallLabour), production = labour - install;
    // Taken from the rounded figures, so cost, labour and profit give exactly T. With T 175.02,
    // cost 115.01 and labour 30.01, the profit shows 30.00. It is negative when the price is below
    // cost and labour.
    const Fixed profit = T - cost - labour;
    const Fixed discount = shown(s.Discount);
    // Figures are kept as callables and run later inside cell, so an empty maker value blanks its
    // own cell and not the whole row.
    struct Summary {
        QString item;
        std::function<QString()> unitCost;
        QString size;
        std::function<double()> amount;
    };
    const QString perSet = QStringLiteral("ต่อชุด");
    const QString area = formatMoney(s.ItemArea.toDouble()) + QStringLiteral(" ตรม.");
    const std::vector<Summary> rows{
        {QStringLiteral("ต้นทุนวัสดุ/อุปกรณ์"), {}, perSet, [&] { return material.toDouble(); }},
        {QStringLiteral("วัสดุสิ้นเปลือง"), [&] { return mk("mk_5") + QStringLiteral(" %"); }, perSet,
         [&] { return consumables.toDouble(); }},
        {QStringLiteral("ค่าแรงผลิต"), [&] { return mk("mk_3") + QStringLiteral(" บาท/ตรม."); }, area,
         [&] { return production.toDouble(); }},
        {QStringLiteral("ค่าแรงติดตั้ง"), [&] { return mk("mk_4") + QStringLiteral(" บาท/ตรม."); }, area,
         [&] { return install.toDouble(); }},
        {QStringLiteral("ค่าดำเนินการ"), [&] { return mk("mk_6") + QStringLiteral(" %"); }, perSet,
         [&] { return operating.toDouble(); }},
        {QStringLiteral("กำไร"), [&] { return profitLabel.isEmpty() ? mk("mk_7") + QStringLiteral(" %") : profitLabel; }, perSet,
         [&] { return profit.toDouble(); }},
        {QStringLiteral("รวมราคา"), {}, perSet, [&] { return T.toDouble(); }},
        {QStringLiteral("ส่วนลด"), [&] { return discountHeader; }, perSet, [&] { return discount.toDouble(); }},
        {QStringLiteral("รวมสุทธิ"), {}, perSet, [&] { return (T - discount).toDouble(); }},
        {QStringLiteral("ราคาต่อตารางเมตร"), [] { return QStringLiteral("เฉลี่ย"); }, QStringLiteral("ต่อ ตรม."), [&] {
             // The net price of row 9, over the area of one set.
             if (s.ItemArea == Fixed())
                 throw QvError(err::DivisionByZero, QStringLiteral("area 0"));
             // A net price of 950 over an area of 2 gives 475.
             return (T - discount).toDouble() / s.ItemArea.toDouble();
         }}};
    for (const Summary &r : rows) {
        CalcDetailLine &row = addRow();
        row.item = r.item;
        // Rows without a unit cost hold an empty function, which must not be called.
        if (r.unitCost)
            cell(row.unitCost, r.unitCost);
        row.sizeUsed = r.size;
        row.quantity = 1;
        // The DivisionByZero raised for an area of zero is not swallowed by cell: the last line
        // stays without an amount, and the report stops before the weights.
        cell(row.amount, r.amount);
    }
}

// Adds the weight lines and returns how many there are, for the colouring. It relies on
// glassIndex_, so for a design item designRows must have run before it.
int DetailWriter::weightRows(bool designItem)
{
    const WorkState &s = e_.s;
    auto weightRow = [&](const QString &item, const QString &size, Fixed value) {
        CalcDetailLine &row = addRow();
        row.item = item;
        row.unitCost = QStringLiteral("กิโลกรัม");
        row.sizeUsed = size;
        row.quantity = 1;
        row.amount = value.toDouble();
        // Weights show three decimals.
        row.amountDecimals = 3;
    };
    // Only design items carry weights; the fixed calculators' rows show 0.000. One set is its
    // aluminium and every sheet of its glass, the rows below it.
    const Fixed alu = designItem ? s.ItemAluWeight : Fixed();
    const Fixed unit = designItem ? s.ItemAluWeight + s.ItemGlassWeight : Fixed();
    // Counts the three fixed lines, the set, its aluminium and the total, before they are added.
    // Each glass sheet adds one: glass entries of 2 sheets and 1 sheet make 6 lines.
    int rows = 3;
    weightRow(QStringLiteral("น้ำหนักรวมของบาน (กระจกและอลูมิเนียม)"), QStringLiteral("ต่อบาน"), unit);
    weightRow(QStringLiteral("น้ำหนักรวมเฉพาะอลูมิเนียม"), QStringLiteral("ทั้งหมด"), alu);
    if (designItem) {
        for (int p = 1; p <= glassIndex_; ++p) {
            for (int sheet = 1; sheet <= at(s.GlassQty, p); ++sheet) {
                weightRow(QStringLiteral("น้ำหนัก ") + at(s.GlassPieceDesc, p) + QStringLiteral(" แผ่นที่ ") + QString::number(sheet),
                          QStringLiteral("ต่อแผ่น"), at(s.GlassPieceWeight, p));
                ++rows;
            }
        }
    }
    // A blank quantity counts as 0, so the total then shows 0.000.
    const double qty = e_.item().quantity.orZero();
    weightRow(QStringLiteral("น้ำหนักรวมทั้งหมด"), QStringLiteral("แบบงาน"), Fixed::fromDouble(unit.toDouble() * qty));
    return rows;
}

}  // namespace

// Prepares an empty grid with its headers: row 0 for the captions and one blank row below. The
// three lists here follow the order of DetailCol and need an entry for each of its columns.
void InitCalcDetailGrid(GridModel &g)
{
    g.setCols(DetailCol::Count);
    g.setRows(2);
    g.clear();
    const QStringList headers{QStringLiteral("ลำดับ"), QStringLiteral("รายการ"), QStringLiteral("รหัส"),
                              QStringLiteral("ต้นทุน/หน่วย"), QStringLiteral("ขนาดที่ใช้"), QStringLiteral("จำนวนที่ใช้"),
                              QStringLiteral("จำนวนเงิน")};
    // Widths in twips and the data cells' alignment; the amount takes the grid's general
    // alignment, which puts a number to the right.
    const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter,
                        right = Qt::AlignRight | Qt::AlignVCenter;
    const int widths[] = {800, 4000, 1200, 1800, 1800, 1800, 1800};
    const Qt::Alignment aligns[] = {centre, left, centre, right, right, centre, right};
    for (int c = 0; c < DetailCol::Count; ++c) {
        g.setText(0, c, headers.at(c));
        g.setColWidth(c, widths[c]);
        g.setColAlignment(c, aligns[c]);
    }
    g.setFixedRows(1);
}

void ShowCalcDetailLines(const CalcDetailLines &lines, GridModel &g)
{
    // At least one row is kept under the header, and row 1 is blanked first, so an empty list
    // leaves a blank row and not the previous report's first line.
    g.setRows(1 + std::max<int>(int(lines.size()), 1));
    for (int c = 0; c < DetailCol::Count; ++c)
        g.setText(1, c, QString());
    int r = 0;
    for (const CalcDetailLine &l : lines) {
        // A numeric quantity goes before the text; the gypsum and composite lines set just the
        // text, which carries its own unit. A line without an amount shows an empty cell, not a
        // zero.
        const QString cells[DetailCol::Count] = {
            formatPlain(l.no, 0), l.item, l.code, l.unitCost, l.sizeUsed,
            l.quantity ? formatCount(*l.quantity) : l.quantityText,
            l.amount ? formatNumber(*l.amount, l.amountDecimals) : QString()};
        ++r;
        for (int c = 0; c < DetailCol::Count; ++c)
            g.setText(r, c, cells[c]);
    }
}

// One of the three numbers in the denied set is enough to refuse.
bool CalcDetailAllowed(const QSet<int> &denied)
{
    return !denied.contains(22) && !denied.contains(23) && !denied.contains(24);
}

// Collects the lines for the item the engine has just priced and shows them. An error ends the
// collecting but not the report: it is told to the user, the lines gathered so far are still
// shown, and completed is not set to true.
CalcDetailResult Calc_Report(Engine &e, GridModel &g, const QString &discountHeader, const QString &profitLabel)
{
    CalcDetailResult result;
    DetailWriter w(e, result.lines);
    // The first six characters of the design id tell the fixed calculators from designs.
    const QString kind = e.s.ItemDesignId.left(6);
    const bool designItem = kind != QLatin1String("etcgyp") && kind != QLatin1String("etccmp") && kind != QLatin1String("etcgpj");
    // The weight rows a design item will end with: unit, aluminium, one per glass sheet, total.
    result.weightRows = 3;
    // Worked out beforehand from the glass lines, so there is a count for the colouring even when
    // the report breaks off; the real count from weightRows replaces it on success.
    if (designItem) {
        for (size_t i = 1; i < e.s.LineClass.size() && i < e.s.LineCount.size(); ++i)
            if (e.s.LineClass[i] == QLatin1String("G"))
                result.weightRows += e.s.LineCount[i];
    }
    try {
        if (kind == QLatin1String("etcgyp") || kind == QLatin1String("etccmp"))
            w.fixedCalculatorRows(kind == QLatin1String("etccmp"));
        else if (kind == QLatin1String("etcgpj"))
            w.glassProcessRows();
        else
            w.designRows();
        w.summaryRows(discountHeader, profitLabel);
        result.weightRows = w.weightRows(designItem);
        result.completed = true;
    } catch (const QvError &err) {
        ShowError(err.number());
        // After a failure the totals in the work state are reset.
        xSumeryReset(e.s);
    }
    // Done on both paths, and after summaryRows, which still reads the row.
    e.MakerRs = nullptr;  // the maker row is closed
    ShowCalcDetailLines(result.lines, g);
    return result;
}

// Colours the closing blocks by counting up from the last row, n being the number of weight rows.
// With 5 material lines, 10 summary lines and 3 weight rows, R is 19: rows 6 to 13 end up blue, 14
// and 15 red, and 16 to 18 green.
void ColourCalcDetailRows(GridModel &g, int n)
{
    const int R = g.rows();
    auto paint = [&](int from, int to, const QColor &back, const QColor &text) {
        // The bounds keep the header uncoloured and stay inside the grid when a broken-off report
        // has fewer rows than the blocks expect.
        for (int r = std::max(from, 1); r <= to && r < R; ++r) {
            PaintGridRow(g, r, back.red(), back.green(), back.blue());
            for (int c = 0; c < g.cols(); ++c)
                g.setCellTextColor(r, c, text);
        }
    };
    // The ranges overlap, so the order counts: red covers the end of the blue block, and green
    // takes back row R - n, the first weight row, from both.
    paint(R - n - 10, R - n, QColor(0, 0, 184), QColor(Qt::white));
    paint(R - n - 2, R - n, QColor(255, 0, 12), QColor(Qt::black));
    paint(R - n, R - 1, QColor(0, 101, 24), QColor(Qt::white));
}

// Gypsum and composite items are titled by name, area and size. Other items, glass process ones
// included, lead with the first eight characters of their code and show no area.
QString CalcDetailCaption(const ItemInput &item, Fixed itemArea, const QString &unit, int perCentimetre)
{
    const QString &code = item.itemCode;
    const QString &name = item.description;
    const QString size = RowSizeText(item, unit, perCentimetre);
    if (code.startsWith(QLatin1String("etcgyp")) || code.startsWith(QLatin1String("etccmp")))
        return name + QStringLiteral(" ปริมาณ ") + formatMoney(itemArea.toDouble()) + QStringLiteral(" ตรม. ขนาด ") + size;
    return code.left(8) + QStringLiteral(" - ") + name + QStringLiteral(" ขนาด ") + size;
}

// Prices one row again in detail mode and writes its breakdown into the grid. When Extract_Code
// fails, the grid keeps just its headers and the result is an empty one. The mode is put back to
// None in both cases.
CalcDetailResult RunCalcDetail(Engine &engine, int row, GridModel &g, std::optional<Fixed> typedPrice)
{
    InitCalcDetailGrid(g);
    // The pricing is loaded when the engine has none yet; one already installed is used as it
    // stands.
    if (!engine.Price2Show)
        InstallPricing(engine, PricingContext::load(engine.cfg.DataDbName, QString(), RunMode::Detail,
                                                    engine.cfg.AreaUnitFactor));
    engine.CalcMode = RunMode::Detail;
    engine.CalcErrorShown = false;
    engine.s.CurrentRow = row;
    // Cleared before pricing, so figures of a row priced earlier do not enter this one.
    xSumeryReset(engine.s);
    CalcDetailResult result;
    if (engine.Extract_Code()) {
        QString profitLabel;
        if (typedPrice) {
            // The typed price is what the customer pays per set: no discount, and the profit is
            // what is left after cost and labour, as the item grid shows it. Its share of the
            // price is the row's own margin, not the maker's the computed price was made with.
            WorkState &s = engine.s;
            // Must stand between Extract_Code, which supplies the costs, and Calc_Report, which
            // prints them. A typed price of 1000 with costs and labour of 850 gives a profit of
            // 150, labelled 15 %.
            s.Profit = *typedPrice - (s.MaterialCost + s.Consumables + s.ProductionLabour + s.InstallLabour + s.OperatingCost);
            s.Discount = Fixed();
            // A typed price of zero has no share to work out, so the label is a dash and the
            // division is avoided.
            profitLabel = *typedPrice == Fixed()
                              ? QStringLiteral("-")
                              : formatMoney(s.Profit.toDouble() / typedPrice->toDouble() * 100.0) + QStringLiteral(" %");
        }
        result = Calc_Report(engine, g,
                             typedPrice ? QStringLiteral("ส่วนลด 0 %") : engine.discountHeader,
                             profitLabel);
        // Runs after the lines are in the grid, since the colouring works from the final number of
        // rows.
        ColourCalcDetailRows(g, result.weightRows);
    }
    engine.CalcMode = RunMode::None;
    return result;
}

}  // namespace qv::engine
