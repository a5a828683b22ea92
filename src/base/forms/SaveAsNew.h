#pragma once
// A window that holds the clerk's work of one stored record (a customer, a supplier, an employee,
// a debtor entry, a design) and whose save finds the record deleted at another desk since it was
// read (RecordGone, message 3001): the message names the record, then one question (AskToSaveAsNew,
// No preset) asks whether to keep the work as a new record. No: nothing is stored and the work
// stays on screen. Yes: the window first becomes a new record not yet stored (its add state: no
// number, the picture it shows kept, its press dropped, so the add is a press of its own), and
// only then runs its own add path. Turned before the add runs, whatever the add meets leaves the
// window in the add's state: after message 138 a press again finds or finishes that add, never
// writes over another record nor adds a second.
#include <QString>
#include <functional>

namespace qv {

class RecordGone;

// `becomeNew` turns the window into its add state; `saveNew` then presses the window's save, which
// runs the add. True when the clerk chose Yes (whatever the add then met).
bool OfferToSaveAsNew(const RecordGone &gone, const QString &what, const std::function<void()> &becomeNew,
                      const std::function<void()> &saveNew);

}  // namespace qv
