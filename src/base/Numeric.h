#pragma once
// The numeric semantics every calculation leans on: money and lengths as fixed point with four
// decimals (conversions round halves to even, as the design's currency type does), 16-bit counts,
// the display formats "#,##0.00", "#,##0.000", "#,##0" and parsing of grid texts like "1,200.00".
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

namespace qv {

class Fixed {
public:
    static constexpr int64_t Scale = 10000;
    // The currency type's range: +-922,337,203,685,477.5807.
    static constexpr int64_t MaxRaw = std::numeric_limits<int64_t>::max();
    constexpr Fixed() = default;
    static constexpr Fixed fromRaw(int64_t raw) { Fixed f; f.raw_ = raw; return f; }
    // Rounds to four decimals, halves to even; outside the range (or not finite) QvError(100).
    static Fixed fromDouble(double v);
    // QvError(100) outside the range.
    static Fixed fromInt(int64_t v);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }

    // Sums, differences and products that leave the range throw QvError(100); they never wrap.
    friend Fixed operator+(Fixed a, Fixed b);
    friend Fixed operator-(Fixed a, Fixed b);
    friend Fixed operator-(Fixed a);
    // Products and quotients are rounded to four decimals, halves to even. Division by zero
    // throws QvError(11).
    friend Fixed operator*(Fixed a, Fixed b);
    friend Fixed operator/(Fixed a, Fixed b);
    Fixed &operator+=(Fixed o) { return *this = *this + o; }
    Fixed &operator-=(Fixed o) { return *this = *this - o; }
    friend constexpr auto operator<=>(Fixed, Fixed) = default;

private:
    int64_t raw_ = 0;
};

// Rounds to the given number of decimals, halves to even (0.125 -> 0.12, 0.135 -> 0.14).
double roundHalfEven(double v, int decimals);
// Rounds halves away from zero, as the display formats do.
double roundHalfAway(double v, int decimals);
// A 16-bit count: throws QvError(6, overflow) outside -32768..32767 (the design's integer).
int16_t toCount(double v);

// "#,##0.00" -> 2 decimals, "#,##0.000" -> 3, "#,##0" -> 0; thousands separated by ",".
QString formatNumber(double v, int decimals);
inline QString formatMoney(double v) { return formatNumber(v, 2); }   // "#,##0.00"
inline QString formatGlass(double v) { return formatNumber(v, 3); }   // "#,##0.000"
inline QString formatCount(double v) { return formatNumber(v, 0); }   // "#,##0"
// The plain text of a number as the design's string conversion writes it: no thousands
// separator, at most maxDecimals decimals, no trailing zeros ("1200", "12.5", "0").
QString formatPlain(double v, int maxDecimals = 4);
// True for a non-empty text of the digits 0-9 only.
bool isAllDigits(const QString &s);
// The readers of a number in a grid cell or a box. Every cell or box text that must hold a number
// is read by parseRequiredNumber (or parseNumberOrThrow); one where a blank means zero (a quantity
// not typed yet, a sum over optional cells) by parseOptionalNumber. Both take blanks around and
// thousands commas ("1,200.00"); a comma that groups no thousands ("1,5") makes the text no number.
//
// A number where one is required (a numeric editor, a number box, a cell the program filled):
// digits with at most one point and a leading sign. An empty text is no number, and neither is a
// text with an exponent ("1e308"), "inf", "nan" or a value outside the fixed-point range: nullopt
// for all of them, never 0.
std::optional<double> parseRequiredNumber(const QString &text);
// As parseRequiredNumber, but a blank text is 0.
std::optional<double> parseOptionalNumber(const QString &text);
// As parseRequiredNumber but a missing or unusable number throws QvError(error): message 100
// unless the caller's conversion raises another (13, the type mismatch of a text used as a number).
double parseNumberOrThrow(const QString &text, int error = 100);
// Stored text to number, as the desktop's conversion reads it: blanks around, thousands commas,
// an exponent ("1e-05", as a stored double may come back as text) and an empty text (0) accepted;
// anything else is nullopt. For texts read from the database or a stored record; a cell or box
// goes through the readers above.
std::optional<double> parseNumber(const QString &text);

// Money exact to the satang. A typed decimal is kept exactly (units / 10^scale) so that a
// product or quotient is rounded once, halves away from zero, and never passes through a double.
__extension__ typedef __int128 Int128;
struct ExactDecimal {
    Int128 units = 0;
    int scale = 0;   // decimals, 0..18
};
// "1,234.50", " 7 ", "-3.5": digits, at most one point, thousands commas; empty, a lone ".", a
// comma that groups no thousands ("1,5") or anything else is nullopt (more than 18 decimals or 30 digits too).
std::optional<ExactDecimal> parseExactDecimal(const QString &text);
// value x num / den rounded once to the satang (hundredths), halves away from zero. den != 0.
// A result beyond the range of 64-bit satang (about 92 million million baht) throws QvError(100).
int64_t toSatang(ExactDecimal value, int64_t num = 1, int64_t den = 1);
// value + satang / 100, exact.
ExactDecimal plusSatang(ExactDecimal value, int64_t satang);
// "#,##0.00" of an amount in satang, from the integer itself.
QString formatSatang(int64_t satang);

}  // namespace qv
