#pragma once
// A window's own read after a failure it has just told the clerk: its list read again after a
// delete or an edit that did not go through, a line shown as stored now after its price was not
// stored, the rows read again once a press not answered is let go.
//
// While the server is silent such a read meets the same silence. The clerk has been told it once
// (cannot connect, or 138) for the action he took; a second box saying it again, right after the
// first, is one action answered twice. So a read again that fails for the silence already told
// says nothing: the window keeps what it shows, and the clerk's next action (his own search, a
// save again) tells him afresh. Told once the server answers anything again, a failure of a read
// again is shown as any other.
#include <utility>
#include "base/Errors.h"
#include "base/Prompt.h"

namespace qv {

// The clerk was last told that the server did not answer (cannot connect, 138), and it has
// answered nothing since. The boxes (base/Prompt.h) and the data layer keep it.
bool ServerSilenceTold();
// Whether message `number` tells the clerk the server did not answer.
bool TellsServerSilence(int number);
// A box told the clerk message `number`.
void NoteMessageTold(int number);
// The server answered a statement or a connection.
void NoteServerAnswered();

// Runs a window's read after a failure it showed, the handlers' way (RunOrShowError), but for a
// failure of the server's silence already told, which shows nothing. False when the read failed.
template <class Work>
bool ReadAgainOrShowError(Work &&work)
{
    try {
        std::forward<Work>(work)();
    } catch (const QvError &e) {
        if (!(TellsServerSilence(e.number()) && ServerSilenceTold()))
            ShowError(e);
        return false;
    }
    return true;
}

}  // namespace qv
