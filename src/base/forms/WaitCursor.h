#pragma once
// A window shows that it waits for the server (a lock another desk holds, a server slow to answer)
// while the object lives: the busy cursor over every window of the program.
#include <QApplication>

namespace qv {

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Every window shows that it waits for the server: installed once at start, it puts the busy
// cursor over every window when a statement leaves the windows' thread, until the windows take
// their events again (one busy cursor for a burst of statements, whatever window sent them).
void ShowServerWaits();

}  // namespace qv
