#pragma once
// The window side of the one press door, behind base/Press.h (which is what a window includes):
// the hooks that learn a window's presses however it is left. A window that stores through a press
// learns what it stored as it closes, whichever way it closes (its close box, Esc, a button that
// accepts it): a press whose outcome was unknown (message 138) is asked of the store, and found
// stored the window shows it so (its callers' lists take the record) and the clerk is told it is
// saved, so that he never types in again a record the store holds.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "base/Press.h"

class QWidget;

namespace qv {

// Runs `then` each time `window` is hidden by the program (a close), never for a hide the window
// system makes (minimised).
void WhenClosed(QWidget *window, std::function<void()> then);

// HoldPress (base/Press.h) is the one door through which a window learns every press it holds
// before it lets its record go. `settle` learns the press (telling the clerk as the press tells
// him: saved, or message 138) and is true when nothing of it is left not known. Closed (its close
// box, Esc, a button that closes it), the window settles every press it holds, and a close by the
// close box or Esc is refused while one is still not known, so a record that may be stored is
// never let go; a window hidden by its own button learns them all the same.

// A window whose press goes over the companies of a group (HoldPress with GroupLeaving): as it
// closes with a press not known finished (message 138, a Retry/Cancel box cancelled), the press is
// asked, by its turns' token rows within the wait, whether it stored the rows of `keys` (none: the
// press's own key) in every company of `targets`. Stored, `saved` runs with those keys: the window
// takes the record and tells the clerk it is saved, so he never adds it a second time. A company that cannot be
// asked within the wait is message 138 (not known); rows stored nowhere are what the window shows
// them as, not saved; its close box and Esc are refused while such a company still cannot be
// asked. Rows stored in some companies only: the clerk is told which hold them and
// asked (message 144) to finish them in the others now; Yes runs `finish`, the window's own save
// of the same press (its remaining turns under the same keys, as Retry runs them), and asks again
// while that save leaves them part way (a 138 cancelled, a refusal); No tells him (145) the record
// stands in those companies only, so that he does not add it there again.
// The check is one of the window's held presses (HoldPress): a close by the close box or Esc is
// refused while the press cannot be asked (138 told), and SettlePresses makes it with the others.
// Returns the same check, for the window to make before it drops its press for any other reason
// (another group chosen, its rows emptied, another record opened): a press dropped untold would
// leave its record part way with nobody knowing.
//
// Where what a press stored stands: StandingPartWay (base/GroupPress.h).
// How a window finds where its press stands among `companies` for the rows of `keys`; by default
// the companies its press stored a row of `keys` in hold it.
using FindStanding = std::function<StandingPartWay(const QStringList &companies, const QStringList &keys)>;
using TellGroupPress = std::function<void()>;
TellGroupPress TellGroupPressWhenClosed(QWidget *window, GroupPress &press, std::function<QStringList()> targets,
                                        std::function<QStringList()> keys,
                                        std::function<void(const QStringList &keys)> saved, std::function<void()> finish,
                                        FindStanding standing = {});

}  // namespace qv
