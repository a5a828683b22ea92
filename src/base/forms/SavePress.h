#pragma once
// The save of a window that creates records (a process with its price column, a colour with its
// columns, a document, a new entry) runs once for one intention of the clerk. A held key repeats
// its press, a double click is two clicks, and a press that arrives while the save is still
// running (its message box open, or events queued behind a slow save) is a second press of the
// same intention: none of them runs the save again. A later, separate press saves again.
//
// For every button of the program, whatever its click does: the repeats of a held Enter, keypad
// Enter or Space press no button. A repeat that reaches a button (one that repeats by itself
// while held, such as a spin box's arrow, excepted), or reaches a dialog as an Enter that the
// dialog would hand to its default button, is dropped there. Repeats typed into a text box, a
// grid or a list go on as typed: a held Space types spaces, a held Enter moves down a grid's
// rows. Repeats are known by the key's state, with or without the platform's auto-repeat flag.
// Enter or Space held through a save is spent for the whole program until it is let go: its
// repeats reach neither this button nor the box that reports the save, nor a dialog's default,
// nor the dialog opened again.
// Enter on the focused button presses it, as Space does.
// A dialog that closes while Enter or Space is down (the key accepted it) spends the key the same
// way: its repeats do not act in the window behind the dialog.
// The watch is installed on the application when it is made, in the program and in every test
// program alike: no window has to start it.
#include <functional>

class QAbstractButton;

namespace qv {

// Connects the button's click to save, guarded as above. Use it in place of connecting
// clicked() for every button whose save inserts rows or adds columns, or adds rows to a list
// that a save stores; a key that should press such a button calls the button's click().
void ConnectSavePress(QAbstractButton *button, std::function<void()> save);

}  // namespace qv
