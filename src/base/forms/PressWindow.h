#pragma once
// A window that stores through a press (base/PendingPress.h) learns what its press stored as it
// closes, whichever way it closes (its close box, Esc, a button that accepts it): a press whose
// outcome was unknown (message 138) is asked of the store, and found stored the window shows it so
// (its callers' lists take the record) and the clerk is told it is saved, so that he never types
// in again a record the store holds.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "base/ClaimedPress.h"
#include "base/GroupPress.h"
#include "base/PendingPress.h"

class QWidget;

namespace qv {

// Runs `then` each time `window` is hidden by the program (a close), never for a hide the window
// system makes (minimised).
void WhenClosed(QWidget *window, std::function<void()> then);

// The one door through which a window learns every press it holds before it lets its record go.
// `settle` learns the press (telling the clerk as the press tells him: saved, or message 138) and
// is true when nothing of it is left not known. Closed (its close box, Esc, a button that closes
// it), the window settles every press it holds, and a close by the close box or Esc is refused
// while one is still not known, so a record that may be stored is never let go; a window hidden
// by its own button learns them all the same.
void HoldPress(QWidget *window, std::function<bool()> settle);
// Before the window lets its record go for another (F2, a new record, another record or list
// opened): every press it holds is settled. False while one is still not known (138 told): the
// window keeps its record, and the clerk's next press finds what is stored.
bool SettlePresses(QWidget *window);

template <class Pressed>
void LearnWhenClosed(QWidget *window, PendingPress<Pressed> &press, std::function<QString()> companyDb)
{
    HoldPress(window, [&press, companyDb = std::move(companyDb)] { return press.settled(companyDb()); });
}
// The same for a press of claimed rows (base/ClaimedPress.h): its company is where it went.
void LearnWhenClosed(QWidget *window, ClaimedPress &press);

// The same for a window whose press goes over the companies of a group (base/GroupPress.h): as it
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

// The same entry typed again finds its record of the group stored part way (found by where it was
// made): message 144. False when the clerk says No (told 145), or when the record is the window's
// own press's (`own` stored it), whose own save `saveOwn` then finishes it with the rest of the
// window's rows. True when the window is to finish it now, as a press of its own (PressOfPartWay).
bool FinishPartWayAsNewPress(const GroupPress &own, const PartWayRecord &found, const std::function<void()> &saveOwn);
// The press that finishes a record stored part way: it passes over the companies holding it as
// over rows it stored. A store that draws the record's number gives it with drew().
GroupPress PressOfPartWay(const PartWayRecord &found);

// Before a window presses its new entry of the group: unless its press holds a record of its own
// already, the same entry stored part way by an earlier press (`find`, run under the windows' error
// handling) is offered to finish (144). Yes makes `press` that record's press under its key, so
// the window's save stores it where it is missing and nowhere twice; No tells 145. False when
// nothing is to be pressed (No, or `find` failed and was shown).
bool PressOverPartWay(GroupPress &press, const std::function<std::optional<PartWayRecord>()> &find);

}  // namespace qv
