#pragma once
// A named server lock held across several statements (a number drawn over a group of companies is
// held from its draw until the save that stores it has ended), and the rule that goes with every
// server lock: none is held while a box waits for the clerk. A clerk gone to lunch with a
// Retry/Cancel box up would otherwise keep every other desk that needs the lock refused (131) for
// as long as the box stays.
//
// The work under the lock keeps its boxes until the lock ends (base/LaterBoxes.h), and a Retry
// chosen there runs as a new press, which takes the lock again and finds whatever another desk
// stored meanwhile. A transaction cannot be let go of without losing its work either: a box is
// never shown inside one. HeldLocks and OpenTransactions are for the checks of the rule.
#include <QString>
#include "base/PressClock.h"

namespace qv {

class NamedServerLock {
public:
    // Takes the lock on the account database's connection, waiting up to waitSeconds; message 131
    // (RecordBusy) when another desk keeps it past that. On a Galera cluster, which offers no such
    // lock, nothing is held (the stores' own locking reads decide).
    NamedServerLock(const QString &name, int waitSeconds);
    ~NamedServerLock();
    NamedServerLock(const NamedServerLock &) = delete;
    NamedServerLock &operator=(const NamedServerLock &) = delete;

    bool held() const { return held_; }
    const QString &name() const { return name_; }

private:
    void take();
    void letGo();

    // The lock is part of the press it is taken for: the press's stores under it and its letting go
    // share one wait (base/PressClock.h), so a server that went silent under the press is not
    // waited for again to let the lock go (the connection's end lets it go then).
    PressClock clock_;
    QString name_;
    int wait_ = 1;
    bool held_ = false;
    bool clusterWide_ = false;  // a cluster: no lock to hold
};

// The named locks this thread holds now, and the transactions it has open (the checks of the rule).
int HeldLocks();
int OpenTransactions();

}  // namespace qv
