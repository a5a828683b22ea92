#pragma once
// The one rule of each input of an item row (width, height, quantity, the price per set the clerk
// types): its kind, its range in the login's unit and the decimals the item keeps, and for a pane
// cut from a standard sheet the largest size a sheet holds. Every door a value enters by asks it:
// the item grid's cells, the item dialog, the special designers, the price run and the reopen of
// a stored job. What it refuses is refused with message 100 naming the box and the range; a value
// the domain holds is exactly what is priced, stored and printed.
//
// The rule follows the item, as its code says:
// - a design item's width and height are above 0 (a window of width 0 has no frame to price);
// - a tempered pane keeps whole millimetres in its code, is above 0, and a pane the glass prices
//   by its sheet is no larger than the largest sheet (312 inches): past it the sheet's price is 0;
// - a processed pane's sizes are its shape's boxes (ProcessedSizeDomainOf); the row's own width
//   and height, like a ceiling's or a cladding's (their own window's work sets) and a charge's,
//   are any length the kind reads;
// - a quantity is a count of sets (1 .. 32,767), a typed price money.
// Lengths are read and kept in the unit typed (the login's), as the item records keep them.
#include <QString>
#include <optional>
#include "base/NumberKind.h"

namespace qv::engine {

struct GypsumItemCode;

enum class ItemField { Width, Height, Quantity, Price };

struct ItemDomain {
    ItemField field = ItemField::Width;
    QString box;          // how a message names the box: the item grid's caption
    NumberSpec spec;      // kind, range and decimals, in the unit typed
    bool sheetPane = false;  // a pane priced by the standard sheet it is cut from
};

// The field an input column of the item grid holds (engine::PriceCol); none for another column.
std::optional<ItemField> ItemFieldOfColumn(int col);

// The domain of `field` on an item whose code is `itemCode`, in a login measuring in
// `lengthMultiplier` (1 cm, 10 mm) whose unit is named `lengthUnitLabel`.
ItemDomain ItemDomainOf(ItemField field, const QString &itemCode, int lengthMultiplier, const QString &lengthUnitLabel);
// The same for a tempered pane of glass type `glassTypeId` (the designer, before its code is packed).
ItemDomain TemperedDomainOf(ItemField field, const QString &glassTypeId, int lengthMultiplier,
                            const QString &lengthUnitLabel);

// The size box `box` (0..5: A, B, C, D, E, H) of a processed pane of shape `shape`: tenths of a
// centimetre above 0, below the 1,000 cm its code holds; a box the shape reads as the pane's width
// or height (ProcessedPaneSide) no larger than the largest sheet holds (a radius half of it), since
// every processed pane is priced by the sheet it is cut from.
ItemDomain ProcessedSizeDomainOf(int box, const QString &shape, int lengthMultiplier, const QString &lengthUnitLabel);
// How many times box `box` of shape `shape` goes into the pane's width or height (1, or 2 for a
// radius); 0 for a box the shape does not size the pane by.
int ProcessedPaneSide(const QString &shape, int box);


// The text as the domain reads it; nullopt when refused.
std::optional<TypedValue> TryItemValue(const ItemDomain &domain, const QString &text);
// The same, or NamedError 100 naming `boxName` (the domain's box when empty) and the range.
TypedValue ReadItemValue(const ItemDomain &domain, const QString &text, const QString &boxName = QString());
// A typed value as the item records keep it: in the unit typed (a length in the login's unit).
double AsTyped(const TypedValue &value);
// Whether a value kept in an item's record (in the unit typed) lies in the domain: what the price
// run and the reopen ask of a row, whichever door its value came in by.
bool DomainHolds(const ItemDomain &domain, double value);
// "กว้าง (มม.): 1 ถึง 7,927": the box and what it takes, as a refusal names them.
QString DomainText(const ItemDomain &domain);

// The rule of each number of a ceiling's or cladding's work set (WorkSetCode::numbers: W, L, D, N,
// SW, SL, H, AS, AB) in a login measuring in `lengthMultiplier` (1 cm, 10 mm): sizes are whole
// centimetres (a millimetre login types tens); the area's width and length and the frame's two
// spacings are above 0, for the run divides the area by the spacings and a set of no area is no
// work; the soffit depth and the cornice height may be 0; the count is a count of areas; the angles
// 0 or more. Given the set, a spacing is no wider than the side of the area it divides (a wider one
// gives no bay); given a cladding's board (its width and length in cm), no wider than the board's
// side either (the run counts the spacings a board covers and divides by them). The boxes the sets
// are typed in, the designer's add and the reopen of a stored job all ask it.
struct BoardSides {
    int width = 0;
    int length = 0;
};
// A cladding board's sides from its part number: "GC" + width + "*" + length; older sheets keep
// three digits each ("GC122244"). Whole centimetres, as the run counts them.
BoardSides BoardSidesOfPartNo(const QString &partNo);
struct WorkSetCode;
NumberSpec WorkSetSpec(int number, int lengthMultiplier, const WorkSetCode *set = nullptr,
                       const BoardSides *board = nullptr);
// The same as a box declares it ("length/0:1-99999", "count"), without a set.
QString WorkSetDeclaration(int number, int lengthMultiplier);
// How a refusal names a work-set number: its column in the designer's work-set grid.
QString WorkSetNumberName(int number);
// The first number of `set` (as its code keeps it, whole centimetres) outside its rule.
std::optional<int> SetOutsideDomain(const WorkSetCode &set, const BoardSides *board = nullptr);
// The first number of a stored set outside its rule: the set (1-based) and the number's index.
struct WorkSetBreach {
    int set = 0;
    int number = 0;
};
std::optional<WorkSetBreach> WorkSetOutsideDomain(const GypsumItemCode &code);
// "ชุดที่ 2 โครง.กว้าง (มม.): จำนวนเต็ม 10 ถึง 999,990 ทีละ 10", as the reopen of a stored job names
// the breach; none when the code is no ceiling or cladding or every set holds.
std::optional<QString> WorkSetOutsideText(const QString &itemCode, int lengthMultiplier, const QString &lengthUnitLabel);

// Whether a pane `centimetres` long is cut from a standard sheet, by the steps the engine sizes
// its glass with (base/GlassSize.h): false above the largest sheet (and for 0 or less).
bool PaneOnSheet(double centimetres);

}  // namespace qv::engine
