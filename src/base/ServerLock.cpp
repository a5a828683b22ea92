/*
 * Holds a named server lock for an object's life and lists the object per thread, so HeldLocks can
 * count them. The destructor must run on the constructing thread, whose list holds the pointer.
 */
#include "base/ServerLock.h"

#include <algorithm>
#include <vector>

#include "base/Database.h"
#include "base/Errors.h"

namespace qv {

namespace {

// The locks of this thread's objects.
std::vector<NamedServerLock *> &threadLocks()
{
    thread_local std::vector<NamedServerLock *> locks;
    return locks;
}

}  // namespace

NamedServerLock::NamedServerLock(const QString &name, int waitSeconds) : name_(name), wait_(std::max(1, waitSeconds))
{
    take();
    // Listed only after take() returns: a throw there runs no destructor, which would leave a
    // dangling pointer.
    threadLocks().push_back(this);
}

NamedServerLock::~NamedServerLock()
{
    auto &locks = threadLocks();
    locks.erase(std::remove(locks.begin(), locks.end(), this), locks.end());
    letGo();
}

void NamedServerLock::take()
{
    if (held_ || clusterWide_)
        return;
    const QVariant got = Db::scalar(Db::accountDbName(), QStringLiteral("select if(@@wsrep_on, -1, get_lock(?, ?))"), {name_, wait_});
    // get_lock gives 0 on timeout and null on error; both refuse.
    if (got.isNull() || got.toInt() == 0)
        throw QvError(err::RecordBusy, QStringLiteral("another desk holds the lock %1").arg(name_));
    clusterWide_ = got.toInt() == -1;
    held_ = got.toInt() == 1;
}

void NamedServerLock::letGo()
{
    if (!held_)
        return;
    // Cleared first, so a failed release still counts as not held.
    held_ = false;
    try {
        Db::scalar(Db::accountDbName(), QStringLiteral("select release_lock(?)"), {name_});
    } catch (const QvError &) {
        // A connection gone has let the lock go with it.
    }
}

int HeldLocks()
{
    // Cluster objects are listed but not held, so they add nothing.
    return int(std::count_if(threadLocks().begin(), threadLocks().end(), [](const NamedServerLock *l) { return l->held(); }));
}

}  // namespace qv
