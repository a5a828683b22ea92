#pragma once
// What a number box or a grid column takes, said once where the box is laid out (its `numberKind`
// in the window's .ui file, or the column's entry in its grid's column table), and the one reader
// of each kind. What the reader accepts is exactly what is priced, stored and printed: a decimal
// point in a box of whole numbers, a minus sign in a count, a comma that is no thousands grouping,
// an exponent, a digit of another script or a value past the kind's range is refused with a
// message that names the box and what it takes; it is never dropped, rounded or cut.
//
// A declaration is the kind's name, optionally followed by "/N" when what the box feeds keeps fewer
// decimals than the kind (N decimals of the kind's own unit: centimetres for a length), by its own
// range and by a trailing "?" when a blank box means zero: "count", "percent", "money:0-999999.99",
// "key:1-99", "length?", "length/1" (tenths of a centimetre: whole millimetres in a millimetre
// login), "length/0" (whole centimetres: a millimetre login types tens). A value finer than the
// box keeps is refused, never rounded to what it keeps. Lengths
// are typed in the login's unit (centimetres or millimetres) and read into centimetres here, the
// unit the catalogue and the engine keep: no caller converts.
#include <QString>
#include <optional>
#include "base/Numeric.h"

namespace qv {

namespace err {
constexpr int ListFull = 134;  // a list holds as many records as its keys allow
}  // namespace err

enum class NumberKind {
    Text,        // the box takes text, not a number (declared so that no box is left undeclared)
    Count,       // pieces or sets of a line or an item: whole, 1 .. 32,767
    StockCount,  // pieces held in stock: whole, 0 .. 32,767
    Whole,       // any other whole number of a box: 0 .. 2,147,483,647 unless its range says
    Length,      // in the login's unit; 0 .. 99,999.99 cm
    Area,        // square metres, 4 decimals
    Weight,      // kilograms, 3 decimals
    Money,       // baht and satang: 2 decimals, 0 .. 999,999,999.99 unless its range says
    Price,       // a unit price or rate of the catalogue: 4 decimals, as the catalogue keeps them
    Percent,     // 0 .. 100, 2 decimals
    Rate,        // a factor or multiplier: 4 decimals
    Key,         // a number of a list: whole, the list's own range (its declaration names it)
    Port,        // a network port: 1 .. 65,535
};

struct NumberSpec {
    NumberKind kind = NumberKind::Text;
    ExactDecimal min;      // inclusive, in the unit typed
    ExactDecimal max;      // inclusive, in the unit typed
    int decimals = 0;      // the most a typed value may carry
    qint64 multipleOf = 1;  // the typed value is a whole multiple of this (a millimetre box of whole centimetres: 10)
    bool blankIsZero = false;
    int lengthMultiplier = 1;  // the login's: 1 centimetres, 10 millimetres (lengths only)
};

// The kind's own spec (range, decimals), before any declaration narrows it. A length's range and
// decimals follow the login's unit (a millimetre login types ten times the figure, one decimal
// less).
NumberSpec KindSpec(NumberKind kind, int lengthMultiplier = 1);
// A declaration as written in a .ui file or a column table; nullopt when it names no kind or its
// range does not read.
std::optional<NumberSpec> ParseNumberDeclaration(const QString &declaration, int lengthMultiplier = 1);
// The declaration's name of a kind ("count", "percent" ...).
QString KindName(NumberKind kind);

// A typed value as its kind reads it.
struct TypedValue {
    ExactDecimal exact;    // as typed, in the unit typed
    double value = 0;      // the same; for a length in centimetres
    bool blank = false;    // a blank box that means zero
};
// nullopt when the text is not a value of the spec (see the header's paragraph).
std::optional<TypedValue> ReadTyped(const NumberSpec &spec, const QString &text);
// What the spec takes, as a message names it: "จำนวนเต็ม 1 ถึง 32,767", "0 ถึง 100 ทศนิยม 2 ตำแหน่ง".
QString KindExpects(const NumberSpec &spec);
// ReadTyped, or QvError 100 as a NamedError naming "box: what it takes" (the box's caption
// without its colon), so the clerk knows which box to correct and how.
TypedValue ReadTypedOrThrow(const NumberSpec &spec, const QString &text, const QString &boxName);

// The message of a full list: it names the list and how many it holds (message 134).
[[noreturn]] void ThrowListFull(const QString &listName, qint64 limit);

}  // namespace qv
