#pragma once
// The counter-sale bill: its lines are records (BillLine), every figure a number read once where it
// was typed (the pick, the quantity dialog), and the bill grid `mfgSale` is a view of them
// (BillGrid): a 16-column grid whose row 0 is the header and whose rows 1 .. last show the lines in
// the order they were picked. An empty bill shows the header and one empty row. The window, the
// quantity and delete dialogs and the search window change the lines only through the bill's
// operations; the totals, the store, the papers and a press's identity read the records, never
// the cells. Amounts show with two decimals and digit grouping, other numbers in their plain form.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>
#include "base/Numeric.h"
#include "base/RecordGrid.h"

namespace qv {
class StoreContent;
}

namespace qv::sales {

enum BillColumn {
    colNo = 0,       // line number 1, 2, 3 ...
    colTable = 1,    // "aluinfo", "partprice" or "glsprice"
    colField = 2,    // key of the catalogue row (glass: its stock row gs_no)
    colCode = 3,
    colDesc = 4,
    colUnit = 5,
    colQty = 6,
    colWeight = 7,   // kilograms of a weight line, else "0"
    colPrice = 8,
    colDiscount = 9,
    colAmount = 10,
    colStock = 11,   // stock source code of a cut: "M" or "C" and what is left
    colSpec = 12,    // item spec (aluminium, parts) or the sheets cut (glass)
    colVatFlag = 13, // "I" includes VAT, "E" excludes it, anything else none
    colVat = 14,
    colGroup = 15,   // profile group, or the off-cut / parts stock row taken from
    BillColumns = 16
};

// Where a line's stock comes from: whole pieces, a cut of a bar, part or sheet ("M"), a cut of an
// off-cut or part remainder ("C").
enum class StockSource { Whole, Cut, Remainder };

// One line of the bill.
struct BillLine {
    QString table;     // "aluinfo", "partprice", "glsprice"
    QString field;     // key of the catalogue row (glass: its stock row)
    QString code, desc, unit;
    Fixed qty;         // pieces, sheets, or the length cut (centimetres, a part's sub-units)
    Fixed weight;      // kilograms of a weight line, else 0
    Fixed price;       // the price per unit as the line shows it (two decimals)
    Fixed discount;    // percent
    Fixed amount;      // what the line costs: before VAT for "E", with it for "I"
    Fixed vat;
    StockSource source = StockSource::Whole;
    Fixed rest;        // aluminium and parts cut: what is left of the bar, off-cut or remainder
    QString restSize;  // glass cut: the rest of each sheet ("12x48"), empty for none
    QString spec;      // aluminium and parts: the item spec (a part's colour first)
    qint64 sheets = 0; // glass: the sheets taken
    QString vatFlag;   // "I", "E" or none
    QString group;     // profile group, or the off-cut / part stock row a remainder is cut from

    // The text of a column as the bill grid shows it (the line number is the grid's).
    QString text(int col) const;
    friend bool operator==(const BillLine &, const BillLine &) = default;
};

// A press's identity of one line: every field of the record.
StoreContent &operator<<(StoreContent &content, const BillLine &line);

class SaleBill;

// The bill grid: a view of the bill's lines, laid out with the bill's captions, widths and
// alignments.
class BillGrid final : public RecordGrid {
public:
    explicit BillGrid(const SaleBill &bill);
    int rows() const override;
    QString text(int row, int col) const override;
    // Lines shaded grey (RGB 178, 178, 178) when their row is odd, white when even.
    QColor rowColor(int row) const override;
    QColor cellColor(int, int) const override { return QColor(); }
    QColor cellTextColor(int, int) const override { return QColor(); }

private:
    const SaleBill &bill_;
};

// The bill's figures, from its lines and its VAT rate: the total is what the customer pays, the
// sum of the line amounts plus the VAT of the lines priced without it (flag "E", whose amount is
// before VAT); the VAT is the VAT contained in that total at the bill's rate, total x r / (100 + r)
// to the satang (not the sum of the lines' rounded VAT). The window shows them, the store keeps
// them and the papers print them.
struct BillTotals {
    Fixed total;
    Fixed vat;
    Fixed addedVat;  // the VAT of the "E" lines: paid on top of their amounts, so in total
};

class SaleBill {
public:
    SaleBill();
    ~SaleBill();
    SaleBill(const SaleBill &) = delete;
    SaleBill &operator=(const SaleBill &) = delete;

    const std::vector<BillLine> &lines() const { return lines_; }
    int lineCount() const { return int(lines_.size()); }
    bool hasLines() const { return !lines_.empty(); }
    // Line `row` (1 .. lineCount()).
    const BillLine &line(int row) const { return lines_.at(size_t(row - 1)); }
    // The text of a cell as the grid shows the records (empty outside the lines).
    QString text(int row, int col) const;
    // The view the window's grid shows.
    BillGrid &grid() { return *grid_; }
    const BillGrid &grid() const { return *grid_; }

    // Adds the line at the end and returns its row. A line the bill's figures cannot take is
    // refused before anything changes (totals()'s errors).
    int append(const BillLine &line);
    // No line.
    void clear();
    // The bill made of these lines (a press's bill shown again).
    void setLines(const std::vector<BillLine> &lines);
    // The description of a line as the clerk edited it in place.
    void setDescription(int row, const QString &text);
    // The quantity editor (Insert): line `row`'s quantity becomes `quantity` (as ReadQuantityEdit
    // read it): a count line's pieces, a weight line's kilograms. Refusals, all before anything
    // changes: QvError(381) for a line the bill lacks, QvError(13) for a cut line (its amount is the
    // cut's own price, not a quantity x price; named), QvError(100) for a quantity whose line the
    // bill's figures cannot take (totals()). Sets the quantity (the kilograms of a weight line, its
    // bars staying as picked), the amount (quantity x net price at the line's own discount) and the
    // line VAT by its flag at the company's rate; the caller shows totals().
    void changeQuantity(int row, Fixed quantity, int vatRate);
    // The delete dialog: removes line `row` (as ReadBillLine read it); QvError(381) for a line the
    // bill lacks. The lines below move up and are numbered again; removing the only line leaves the
    // empty bill. A line whose removal leaves figures the bill cannot hold (totals()) is kept:
    // QvError(100).
    void remove(int row);
    // QvError(100) when a line's amount or VAT, the total or the VAT lies beyond what a paper can
    // write out in words (ThaiBahtTextMax), where a figure could no longer be kept to the satang.
    BillTotals totals() const;
    // The company's VAT rate (percent) as the bill began, at which its VAT is worked out:
    // QvError(94) outside 0 to 100 %.
    void setVatRate(int vatRate);
    int vatRate() const { return vatRate_; }

private:
    std::vector<BillLine> lines_;
    int vatRate_ = 7;
    std::unique_ptr<BillGrid> grid_;
};

// The bill grid's 16 header texts, widths and alignments (every bill grid is laid out so).
void mfgHead(BillGrid &grid);
inline void ClearBill(SaleBill &bill) { bill.clear(); }
inline int AppendBillLine(SaleBill &bill, const BillLine &line) { return bill.append(line); }
// The quantity editor's expression "line+quantity", its one reader: the line one of the bill's
// lines and the quantity read by the line's kind, as the pick read it: a count line's pieces whole
// and above 0, a weight line's kilograms to the gram and above 0 (a line sold by the kilogram may
// take a fraction, one sold by the piece may not; a minus is refused on both, never turned into a
// credit). Refusals: QvError(9) without "+", QvError(13) for a third figure or a piece that is
// exactly "0", NamedError(100) naming the piece and what it takes (the line: 1 to the bill's line
// count).
struct QuantityEdit {
    int line = 0;
    Fixed quantity;
};
QuantityEdit ReadQuantityEdit(const QString &typed, const SaleBill &bill);
// The delete dialog's line, its one reader: one of the bill's `lineCount` lines, a number whose
// whole part names it ("2.7" is line 2). QvError(13) for "0", NamedError(100) naming the bill's
// lines, 1 to `lineCount`, for a text that names none of them.
int ReadBillLine(const QString &typed, int lineCount);
// What the quantity and delete dialogs do with what was typed: read once, then the bill's operation.
inline void ChangeLineQuantity(SaleBill &bill, const QString &typed, int vatRate)
{
    const QuantityEdit edit = ReadQuantityEdit(typed, bill);
    bill.changeQuantity(edit.line, edit.quantity, vatRate);
}
inline void RemoveBillLine(SaleBill &bill, const QString &typed) { bill.remove(ReadBillLine(typed, bill.lineCount())); }
inline bool BillHasLines(const SaleBill &bill) { return bill.hasLines(); }
// The number of lines (0 for an empty bill).
inline int BillLineCount(const SaleBill &bill) { return bill.lineCount(); }
inline BillTotals BillTotalsOf(const SaleBill &bill) { return bill.totals(); }

// Money rounded to two decimals, halves to even, as the line VAT is.
Fixed RoundMoney(Fixed v);
// A price as a line shows it: two decimals, halves away from zero.
Fixed ShownMoney(Fixed v);
// VAT of a line at the company's VAT rate r (cp_tax, percent): "I" base - round(base x 100 /
// (100 + r)), "E" round(base x r / 100), anything else 0. A company whose rate is 0 charges no VAT
// on any line. QvError(94) for a rate outside 0 to 100 %.
Fixed LineVat(Fixed base, const QString &flag, int vatRate);
// A VAT rate as a company profile may hold it: QvError(94) outside 0 to 100 %.
void CheckVatRate(int vatRate);
// The plain text of a fixed-point value ("5", "12.6").
QString PlainText(Fixed v);

}  // namespace qv::sales
