#pragma once
// Keystroke filter of the entry fields: a field names the characters it accepts.
#include <QString>

namespace qv {

// Common allowed-character lists.
namespace keys {
inline const QString Decimal = QStringLiteral("0123456789.");
inline const QString Whole = QStringLiteral("0123456789");
inline const QString Signed = QStringLiteral("+-0123456789.");
}  // namespace keys

// keyAscii is the code of the typed character; codes 1 to 26 (Backspace, Enter, Ctrl
// combinations) always pass; any other character not in allowed (case-sensitive) becomes 0,
// which drops the keystroke.
void FilterKeyAscii(const QString &allowed, int &keyAscii);
// The characters a key event's text types: the text without the control characters of keys that
// type nothing (Delete's U+007F, Esc's U+001B ...). Delete edits the text and Esc belongs to the
// window (it closes a dialog), so no filter ever drops them; Backspace, Tab and Enter (codes 1 to
// 26) stay and pass the filter as ever.
QString TypedCharacters(const QString &keyText);
// The same test on a typed text (a key event's text): true when every character it types passes.
bool KeyTextAllowed(const QString &allowed, const QString &typed);
// True when the typed text holds a decimal point that a field of whole numbers drops. Dropped
// without a word, "4999.50" would stand as 499950: such a field tells the clerk instead
// (WholeNumbersOnly). A thousands comma dropped changes no figure and passes as ever.
bool DropsDecimalPoint(const QString &allowed, const QString &typed);
// The name message 100 carries when a field of whole numbers refuses a decimal point.
inline const QString WholeNumbersOnly = QStringLiteral("ตัวเลขจำนวนเต็มเท่านั้น");

}  // namespace qv
