#pragma once
// The counter-sale bill `mfgSale`: a 16-column GridModel whose row 0 is the header and whose rows
// 1 .. last are the bill's lines in the order they were picked. An empty bill is the header and
// one empty row; the bill has lines when cell (1, 0) is not empty. Every cell holds text: amounts
// with two decimals and digit grouping, other numbers in their plain form. Works on the model
// only, never on a widget, so the windows and the store share it.
#include <QString>
#include <QStringList>
#include <vector>
#include "base/GridModel.h"
#include "base/Numeric.h"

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

// The header texts, widths and alignments of the bill grid.
void mfgHead(GridModel &bill);
// Header and one empty row.
void ClearBill(GridModel &bill);
bool BillHasLines(const GridModel &bill);
// The number of lines (0 for an empty bill).
int BillLineCount(const GridModel &bill);

// Puts the 16 texts into row 1 of an empty bill, else into a new last row, numbers it, shades it
// (grey when odd) and returns its row. A line the bill's figures cannot take is refused before
// anything changes (BillTotalsOf's errors).
int AppendBillLine(GridModel &bill, QStringList columns);

// The bill's lines as texts (what a press stored), and a bill made of such lines again.
std::vector<QStringList> BillLines(const GridModel &bill);
void SetBillLines(GridModel &bill, const std::vector<QStringList> &lines);

// A cell read as a number (thousands separators allowed); empty or not a number: QvError(13).
Fixed BillNumber(const GridModel &bill, int row, int col);

// The bill's figures, from its lines and nothing else: the VAT is the sum of the lines' VAT
// (column 14); the total is what the customer pays, the sum of the line amounts plus the VAT of
// the lines priced without it (flag "E", whose amount is before VAT). The window shows them, the
// store keeps them and the papers print them.
struct BillTotals {
    Fixed total;
    Fixed vat;
    Fixed addedVat;  // the VAT of the "E" lines: paid on top of their amounts, so in total
};
// QvError(13) for an amount or VAT cell that is not a number; QvError(100) when a line's amount
// or VAT, the total or the VAT lies beyond what a paper can write out in words (ThaiBahtTextMax),
// where a figure could no longer be kept to the satang.
BillTotals BillTotalsOf(const GridModel &bill);
// Money rounded to two decimals, halves to even, as the line VAT is.
Fixed RoundMoney(Fixed v);
// VAT of a line at the company's VAT rate r (cp_tax, percent): "I" base - round(base x 100 /
// (100 + r)), "E" round(base x r / 100), anything else 0. A company whose rate is 0 charges no VAT
// on any line. QvError(94) for a rate outside 0 to 100 %.
Fixed LineVat(Fixed base, const QString &flag, int vatRate);
// A VAT rate as a company profile may hold it: QvError(94) outside 0 to 100 %.
void CheckVatRate(int vatRate);
// The plain text of a fixed-point value ("5", "12.6").
QString PlainText(Fixed v);

// The quantity editor (Insert): "line+quantity", the line a key of the bill's lines and the
// quantity a count (whole, above 0), read as the pick reads a count. Refusals, all before anything
// changes: QvError(9) without "+", QvError(13) for a piece that is exactly "0" or a weight or cut
// line (their amounts are not quantity x price), NamedError(100) naming the piece its kind does
// not take, QvError(381) for a line the bill lacks,
// QvError(100) for a quantity whose line the bill's figures cannot take (BillTotalsOf).
// Writes the quantity as typed, the amount (quantity x net price at the line's own discount), the
// line VAT by its flag at the company's rate; the caller shows BillTotalsOf.
void ChangeLineQuantity(GridModel &bill, const QString &input, int vatRate);
// The delete dialog: "line", a key of the bill's lines. QvError(13) for "0", NamedError(100) for a
// text that is no line number (nothing removed), QvError(381) for a line the bill lacks. The lines below move up and are
// numbered again; removing the only line leaves the empty bill. All rows are shaded again. A line
// whose removal leaves figures the bill cannot hold (BillTotalsOf) is kept: QvError(100).
bool RemoveBillLine(GridModel &bill, const QString &input);

}  // namespace qv::sales
