#pragma once
// How long a press waits for its server as a whole.
//
// A press (a store with its token, a group's turns, a store run again until answered) waits at
// most one [General] DbWaitSeconds after the server's last answer, whatever it does meanwhile:
// after a commit never answered it asks whether the commit was kept, and that asking, its
// connection attempts and its statements get only the time left, never a wait of their own. A
// server paused at a commit therefore costs the clerk one wait before message 138, not two or
// three. A server that answers keeps the press going: each answer starts the wait again, except
// the answers to the asking itself (a connection made, a transaction begun), which tell nothing of
// the commit asked after; only learning the outcome does.
//
// While a press runs on a thread, every statement its data layer sends is watched: one still
// waiting when the time is up is ended by shutting its connection's socket down, so it fails as a
// lost connection; a connection is opened with its timeouts cut to the time left.
#include <QSqlDatabase>
#include <functional>
#include <optional>

namespace qv {

class PressClock {
public:
    // The outermost on a thread starts the press's wait; an inner one (a store inside a group's
    // turn, a question inside a store) shares it.
    PressClock();
    ~PressClock();
    PressClock(const PressClock &) = delete;
    PressClock &operator=(const PressClock &) = delete;

    // The milliseconds left to the press running on this thread (none: no press runs on it).
    static std::optional<qint64> left();
    // The server answered a statement or a connection attempt of this thread.
    static void answered();
    // The clerk answered a box the press showed (Retry): the press waits anew from now.
    static void restart();

    // While one lives, the press asks after a commit never answered: the answers to its questions
    // do not lengthen the wait. It ends with the outcome learned (the wait starts again from then)
    // or given up.
    class InDoubt {
    public:
        InDoubt();
        ~InDoubt();
        InDoubt(const InDoubt &) = delete;
        InDoubt &operator=(const InDoubt &) = delete;

    private:
        int exceptions_;
    };
};

// Runs `exec`, a statement on `db`'s connection. While a press runs on this thread, the statement
// is ended when the press's time is up (at once when none is left): `exec` then returns false,
// the connection lost.
bool WithinPressTime(const QSqlDatabase &db, const std::function<bool()> &exec);

}  // namespace qv
