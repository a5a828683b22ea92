#include "base/PressClock.h"

#include <sys/socket.h>
#include <QScopeGuard>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include "base/Errors.h"
#include "base/StatementText.h"
#include "base/WriteToken.h"

// The socket under the client library's connection (mysql_get_socket).
#include <mysql.h>

namespace qv {

namespace {

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Clock {
    int presses = 0;     // PressClocks alive on the thread
    int doubts = 0;      // InDoubts alive on the thread
    qint64 since = 0;    // the server's last answer, or the press's start
    qint64 waitMs = 0;   // the desk's wait, read as the press began
};
thread_local Clock clock;

// Shuts down the sockets of statements still waiting when their press's time is up. One thread for
// the program, started by the first press that sends a statement; it lives as long as the program
// (never destroyed, so that it never outlives what it uses).
class SocketWatch {
public:
    static SocketWatch &instance()
    {
        static SocketWatch *watch = new SocketWatch;
        return *watch;
    }
    quint64 watch(int socket, qint64 deadline)
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            std::thread([this] { run(); }).detach();
            started_ = true;
        }
        const quint64 id = ++last_;
        watched_.emplace(id, Watched{socket, deadline});
        // The thread is woken only for a deadline before the one it sleeps until. A press's
        // statements are each watched to a deadline later than the last (every answer starts the
        // wait again), so they go without waking it: on a busy machine each wake would otherwise
        // make the statement wait for that thread to be scheduled and let go of the lock.
        if (deadline < wakeAt_)
            woken_.notify_one();
        return id;
    }
    // Its statement has returned: the socket is no longer watched (under the lock, so that a
    // socket is never shut down once its connection may be gone).
    void done(quint64 id)
    {
        std::lock_guard lock(mutex_);
        watched_.erase(id);
    }

private:
    struct Watched {
        int socket;
        qint64 deadline;
    };
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            const qint64 now = nowMs();
            qint64 next = std::numeric_limits<qint64>::max();
            for (auto it = watched_.begin(); it != watched_.end();) {
                if (it->second.deadline <= now) {
                    ::shutdown(it->second.socket, SHUT_RDWR);
                    it = watched_.erase(it);
                } else {
                    next = std::min(next, it->second.deadline);
                    ++it;
                }
            }
            wakeAt_ = next;
            if (next == std::numeric_limits<qint64>::max())
                woken_.wait(lock);
            else
                woken_.wait_for(lock, std::chrono::milliseconds(next - now));
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::map<quint64, Watched> watched_;
    quint64 last_ = 0;
    bool started_ = false;
    qint64 wakeAt_ = std::numeric_limits<qint64>::max();  // when the thread next looks by itself
};

}  // namespace

PressClock::PressClock()
{
    if (clock.presses++ == 0) {
        clock.since = nowMs();
        clock.doubts = 0;
        clock.waitMs = qint64(StatementWaitSeconds()) * 1000;
    }
}

PressClock::~PressClock()
{
    --clock.presses;
}

std::optional<qint64> PressClock::left()
{
    if (clock.presses == 0)
        return std::nullopt;
    return clock.since + clock.waitMs - nowMs();
}

void PressClock::answered()
{
    if (clock.presses > 0 && clock.doubts == 0)
        clock.since = nowMs();
}

void PressClock::restart()
{
    if (clock.presses > 0)
        clock.since = nowMs();
}

PressClock::InDoubt::InDoubt() : exceptions_(std::uncaught_exceptions())
{
    ++clock.doubts;
}

PressClock::InDoubt::~InDoubt()
{
    --clock.doubts;
    // Left with the outcome learned: that was an answer.
    if (std::uncaught_exceptions() == exceptions_)
        answered();
}

bool WithinPressTime(const QSqlDatabase &db, const std::function<bool()> &exec)
{
    const std::optional<qint64> left = PressClock::left();
    if (!left || !db.isOpen())
        return exec();
    int socket = -1;
    try {
        socket = mysql_get_socket(ClientConnectionOf(db));
    } catch (const QvError &) {
        return exec();  // no connection of the client library under it: the driver fails it
    }
    if (socket < 0)
        return exec();
    SocketWatch &watch = SocketWatch::instance();
    const quint64 id = watch.watch(socket, nowMs() + std::max<qint64>(*left, 0));
    const auto unwatch = qScopeGuard([&] { watch.done(id); });
    return exec();
}

}  // namespace qv
