#pragma once
// A window's boxes read by what they declare. Each QLineEdit (and each editable QComboBox) of a
// window says in its .ui file what it takes, with the dynamic property `numberKind`: a number kind
// ("count", "money", "length?", "key:1-99" ... base/NumberKind.h) or "text". The window reads a
// number box through ReadBox, never with a parser of its own, so what the clerk typed is read the
// same way in every window, and a refusal names the box and what it takes.
#include <QString>
#include <optional>
#include "base/NumberKind.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace qv {

// The property a box declares its kind with.
inline constexpr char kNumberKindProperty[] = "numberKind";

// The box's declaration as written ("" when it declares none).
QString DeclaredKind(const QWidget *box);
// The spec the box declares, in the login's unit of length; nullopt when it declares no number
// kind (text, nothing, or a declaration that does not read).
std::optional<NumberSpec> DeclaredSpec(const QWidget *box);
// Declares a box's kind from code, for a box made at run time (a control array grown by the window).
void DeclareKind(QWidget *box, const QString &declaration);
// The box as a message names it: its accessible name, else the caption of the label whose buddy
// it is, else its tool tip; without a trailing colon.
QString BoxCaption(const QWidget *box);

// The typed value of a number box (a QLineEdit or an editable QComboBox), read by its declared
// kind. A value the kind does not take gives the focus back to the box with its text selected and
// throws QvError 100 naming the box and what it takes; nothing is read past it.
TypedValue ReadBox(QWidget *box);
inline double ReadBoxValue(QWidget *box) { return ReadBox(box).value; }
// The same by `spec` in place of the box's declared kind: a box whose value has a narrower rule
// than its kind (a size of the item it sizes), refused with that rule's range.
TypedValue ReadBoxBy(QWidget *box, const NumberSpec &spec);
// A text read by a declaration in the login's unit of length, as a grid column's edited cell is
// read by the kind its column declares; QvError 100 naming `name` and what the kind takes.
TypedValue ReadDeclared(const QString &declaration, const QString &text, const QString &name);

}  // namespace qv
