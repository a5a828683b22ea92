#pragma once
// Entry-field key behaviour shared by the dialogs: Enter moves to the next field, and a field may
// accept only the characters it names (FilterKeyAscii).
#include <QString>

class QWidget;

namespace qv {

// Moves the focus from the field to the next control of its window in tab order (what the
// design did by sending a Tab key through the shell).
void SendKeysViaShell(QWidget *from);
// Enter in the field moves the focus to the next field.
void EnterMovesFocus(QWidget *field);
// The field drops every typed character not in allowed (control keys always pass).
void AllowKeys(QWidget *field, const QString &allowed);
// A field of figures and their signs: a typed letter never enters it and is answered with message
// 100 naming `name` (a letter O for a zero would otherwise pass unseen). Every other character
// goes in, for the field's reader to take or refuse by its kind: a comma or a slash dropped
// without a word would make another figure of what was typed.
void RefuseLetters(QWidget *field, const QString &name);

}  // namespace qv
