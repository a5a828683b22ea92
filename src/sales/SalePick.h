#pragma once
// Pick expressions of the counter sale's search list and the pricing of the bill line they make.
// Pure functions: the search window hands in the listed row, the catalogue record read again
// and its own texts; the result is one bill line, every figure a number. Nothing here touches a
// widget or the database.
//
// Forms (the row is the running number of the search list):
//   count      row+quantity                  main list of every kind
//   weight     row+bars+kilograms             aluminium main list
//   cut        row-length                    aluminium and parts, either list
//   glass cut  row+sheets+width*height+pieces glass list (count: row+sheets)
// Each part is read by its own kind (base/NumberKind.h), one reading for the price, the bill, the
// store and the paper: the row a key of the list, a count of bars, pieces or sheets whole and
// above 0, kilograms a weight, an aluminium cut a length in the login's unit (read into
// centimetres, the bar's own unit), a part's cut a quantity of its sub-units, a glass size in
// inches. A part its kind does not take is a NamedError(100) naming the part and what it takes.
// Other refusals, every one before a line exists: QvError(13) for "+" on the off-cut or stock
// list, no separator, "-" on the glass list, a row or second part that is exactly "0", a discount
// outside 0 to 100 % (naming the discount, CheckDiscount), an expression of no form, a cut longer
// than its bar, off-cut or remainder, and a glass piece that fits the sheet in neither
// orientation;
// QvError(381) for a row the list lacks; QvError(9) for a missing part or a glass size without
// "*"; QvError(11) for a bar length of 0. A glass cut whose rest has no width or height (a piece
// the size of its sheet) keeps no rest: its stock code is "M" alone.
#include <QString>
#include <QStringList>
#include <vector>
#include "base/Numeric.h"
#include "sales/SaleBill.h"

namespace qv::sales {

enum class ItemKind { Aluminium, Parts, Glass };
// 1, 2, 3 as the kind box reads them; anything else nullopt.
std::optional<ItemKind> ItemKindOf(int kind);
QString SourceTableOf(ItemKind kind);  // "aluinfo", "partprice", "glsprice"

// What the search window knows besides the listed row.
struct PickContext {
    ItemKind kind = ItemKind::Aluminium;
    bool offcutList = false;       // cboStock shows "สต๊อกเศษ"
    QString specCode;              // SaleSpecCode
    Fixed discount;                // SaleDiscount
    Fixed rate = Fixed::fromInt(50);  // txtRate as its kind read it: surcharge % of a cut
    QString thicknessText;         // txtThick (aluminium)
    QString colourName;            // ac_desc (aluminium)
    QString solidRate, hollowRate; // the colour's rates per kilogram (aluminium)
    QString unitText;              // " มิล" for aluminium, else empty
    int vatRate = 0;               // cp_tax of company profile 1: the VAT of every line
    int lengthMultiplier = 1;      // the login's unit of length: 1 centimetres, 10 millimetres
    QString lengthUnitLabel = QStringLiteral("ซม.");  // and its label
};

// The catalogue record of the picked row, read again.
struct PickedRecord {
    QString code;      // al_code / pt_partno / gp_gt_code
    QString desc;      // al_desc / pt_desc / gp_desc
    QString unit;      // al_unit / pt_unct / gs_size (the sheet size, "48x96")
    QString price;     // p<spec> / pt<spec> / gp_price
    QString subUnit;   // pt_unsb: the unit of a cut part
    QString group;     // pt_group: what a parts cut from the main list keeps as its group
};

enum class PickForm { Count, Weight, Cut, GlassCount, GlassCut };

struct ParsedPick {
    PickForm form = PickForm::Count;
    QStringList parts;   // PickParts
    int row = 0;         // 1-based row of the search list
    // The parts as their kinds read them: what is priced is what the bill shows and stores.
    Fixed quantity;      // bars, pieces or sheets (count forms, weight, glass)
    Fixed kilograms;     // weight
    Fixed cut;           // cut: centimetres of aluminium, sub-units of a part
    QString cutTyped;    // the cut as typed, in the login's unit (aluminium)
    Fixed width, height; // glass cut, inches
    qint64 pieces = 0;   // glass cut: pieces per sheet
};

// A bill discount is a share of the price: below 0 or above 100 % a NamedError(13) naming the
// discount ("ส่วนลด").
void CheckDiscount(Fixed discount);

// Checks and splits an expression against a list of `listRows` rows; the discount first
// (CheckDiscount).
ParsedPick ParsePick(const QString &text, const PickContext &ctx, int listRows);

// The line, from the parsed expression, the listed row (its ten columns as the list shows them)
// and the record.
BillLine PriceLine(const ParsedPick &pick, const QStringList &listRow, const PickedRecord &record,
                      const PickContext &ctx);

}  // namespace qv::sales
