#pragma once
// How the program waits for its server, beside the limits every statement has (Database.h).
//
// A report or a big list may read for longer than a desk's statement should wait: while a
// LongReads lives on a thread, the reads that thread sends outside a store may wait
// [General] DbReportWaitSeconds (300 by default, never less than DbWaitSeconds) for the server's
// answer. They go on a connection of their own, so a store's connection keeps the short limit.
//
// The window shows that it waits: the shell sets a hook once, which the data layer calls before
// each statement it sends from the thread of the windows (a busy cursor over every window until
// the windows take their events again).

namespace qv {

class LongReads {
public:
    LongReads();
    ~LongReads();
    LongReads(const LongReads &) = delete;
    LongReads &operator=(const LongReads &) = delete;
};

using ServerWaitHook = void (*)();
// The hook called before a statement sent from the program's main thread (nullptr: none).
void SetServerWaitHook(ServerWaitHook hook);

}  // namespace qv
