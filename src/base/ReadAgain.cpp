/*
 * Keeps one process-wide flag, raised when a box tells the server's silence and lowered when the
 * server answers again.
 */
#include "base/ReadAgain.h"

#include <atomic>
#include "base/WriteToken.h"

namespace qv {

namespace {
std::atomic<bool> silenceTold = false;
}  // namespace

bool ServerSilenceTold() { return silenceTold.load(); }

bool TellsServerSilence(int number)
{
    return number == err::ConnectionFailed || number == err::StoreOutcomeUnknown;
}

void NoteMessageTold(int number)
{
    // Other messages leave the flag as it was.
    if (TellsServerSilence(number)) silenceTold = true;
}

void NoteServerAnswered() { silenceTold = false; }

}  // namespace qv
