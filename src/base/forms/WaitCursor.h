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

}  // namespace qv
