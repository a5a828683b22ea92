#pragma once
// The one place that turns catalogue ids into the names of the wide catalogue columns.
//
// The catalogue keeps prices, costs, stock, discounts and weights per colour, per thickness, per
// frame group and per glass process in columns of aluinfo, alucost, alustockm, partprice and
// glsthick, named from the ids. Every module that reads or writes such a column asks this module
// for its name; nothing else joins ids into column names. Each function validates its ids first
// and throws QvError(err::InvalidValue) (message 100) for anything else, so an invalid id never
// reaches the server.
//
// Ids and their forms:
//   colour id        ^[0-9]{2}$            alucolor.ac_id ("01" ... "99"; "00" = parts without colour)
//   thickness id     ^[0-9A-Za-z]{2}$      aluthick.at_id
//   item spec        colour id + thickness id, four characters ("0312")
//   group number     whole number 1 ... 99999, joined without leading zeros ("7", "12")
//   catalogue kind   "A" profiles, "C" composite frame lines, "F" ceiling frame lines, "P" parts
//   process code     ^[0-9]{2}$ or, from 100 on, ^[1-9][0-9]{2}$   glsprocess.gc_code
//   profile spec     item spec (kind A) or "f"/"c" + group number (kinds F and C)
//
// Column families (table: name, type as added):
//   aluinfo:   dis<colour> decimal(4,1); p<spec> decimal(7,2); wxx<thickness> decimal(5,3);
//              disf<group>, disc<group> decimal(4,1)
//   alucost:   c<spec> decimal(7,2)          alustockm: s<spec> decimal(3,0)
//   partprice: pt<colour>, pti<colour> decimal(9,2); ptm<colour> decimal(4,0); pts<colour> decimal(6,1)
//   glsthick:  gt_<process code> decimal(6,2), no default
// e.g. colour 03, thickness 12: p0312 / s0312 / c0312; group 7 of kind F: disf7, pf7, sf7, cf7.
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::catalogue {

// A wide column as it is added: table, column name, SQL type with its default clause.
struct WideColumn {
    QString table;
    QString name;
    QString type;
    bool operator==(const WideColumn &o) const { return table == o.table && name == o.name && type == o.type; }
};

namespace names {

// --- id checks (no exception) ---
bool isColourId(const QString &id);
bool isThicknessId(const QString &id);
bool isItemSpec(const QString &spec);          // colour id + thickness id
bool isGroupNumber(qint64 number);             // 1 ... 99999
bool isGroupNumberText(const QString &text);   // "1" ... "99999", no leading zero, no sign
bool isFrameKind(const QString &kind);         // "F" or "C"
bool isCatalogueKind(const QString &kind);     // "A", "C", "F" or "P"
bool isProcessCode(const QString &code);
bool isProfileSpec(const QString &spec);       // item spec, or f/c + group number

// --- validating accessors: return the id or throw QvError(100) ---
const QString &colourId(const QString &id);
const QString &thicknessId(const QString &id);
const QString &processCode(const QString &code);

// Colour number -> colour id ("00" pattern): 1 -> "01". Throws 100 outside 1 ... 99.
QString colourIdFromNumber(qint64 number);
// The largest glass type id and glass process code: both are two digits wherever they are kept
// (item codes, the glass-process designer's lists), so the windows that make them stop there.
inline constexpr int kGlassTypeTop = 99;
inline constexpr int kGlassProcessTop = 99;
// Next process code after a stored one: "05" -> "06". Throws 100 on a bad code; after "99" the
// list is full (message 134 naming it and its limit).
QString nextProcessCode(const QString &lastCode);

// --- specs ---
QString itemSpec(const QString &colour, const QString &thickness);      // "0312"
QString frameSpec(const QString &kind, qint64 groupNumber);            // "f7", "c12"
// Checks a stored or typed profile spec and returns it unchanged (throws 100).
const QString &profileSpec(const QString &spec);

// --- profile columns ---
QString discountColumn(const QString &colour);                  // aluinfo  dis03
QString priceColumn(const QString &colour, const QString &thickness);  // aluinfo p0312
QString stockColumn(const QString &colour, const QString &thickness);  // alustockm s0312
QString costColumn(const QString &colour, const QString &thickness);   // alucost c0312
QString priceColumnForSpec(const QString &spec);                // aluinfo  p<spec>
QString stockColumnForSpec(const QString &spec);                // alustockm s<spec>
QString costColumnForSpec(const QString &spec);                 // alucost  c<spec>
QString weightColumn(const QString &thickness);                 // aluinfo  wxx12
QString frameDiscountColumn(const QString &kind, qint64 group); // aluinfo  disf7 / disc12
QString framePriceColumn(const QString &kind, qint64 group);    // aluinfo  pf7 / pc12
QString frameStockColumn(const QString &kind, qint64 group);    // alustockm sf7 / sc12
QString frameCostColumn(const QString &kind, qint64 group);     // alucost  cf7 / cc12

// --- part columns (colour "00" = the fixed no-colour columns) ---
QString partPriceColumn(const QString &colour);       // pt03
QString partCostColumn(const QString &colour);        // pti03
QString partMainStockColumn(const QString &colour);   // ptm03
QString partSubStockColumn(const QString &colour);    // pts03

// The colour id whose part columns an item's colour uses: the item colour "AN" (no aluminium
// colour) and the part lists' "00" use the fixed no-colour columns; any other must be a colour id.
QString partColourOf(const QString &itemColour);

// --- glass ---
QString processPriceColumn(const QString &code);      // glsthick gt_04

// --- families as added, in the order they are added ---
// dis, pt, pti, ptm, pts of a colour.
std::vector<WideColumn> colourColumns(const QString &colour);
// p and s and c of one colour and thickness (without the weight column).
std::vector<WideColumn> thicknessColumns(const QString &colour, const QString &thickness);
WideColumn weightColumnDef(const QString &thickness);
// Kind F: disf, pf, sf, cf; kind C: disc, pc, sc, cc; kinds A and P: none. Other kinds: 100.
std::vector<WideColumn> groupColumns(const QString &kind, qint64 group);
WideColumn processColumnDef(const QString &code);

}  // namespace names
}  // namespace qv::catalogue
