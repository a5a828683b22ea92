#pragma once
// A workstation across a network, on one machine: a proxy of the benchmarks' own between the
// program and the test server that holds every byte for a delay in each direction (1 ms: a
// switched office network with the server in the back room), and counts the commands the program
// sends (each packet of the client/server protocol that begins a command: a statement, a
// preparation, an execution, a ping). A store whose cost is its round trips shows it here, where
// on the loopback it hides.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>
#include <vector>
#include "base/Database.h"
#include "base/Settings.h"

namespace qv::bench {

class DelayedLink {
public:
    using Clock = std::chrono::steady_clock;

    // Listens on a port of the loopback drawn by the system and forwards to `server` (its host and
    // port: the test server's address over TCP).
    DelayedLink(const Settings &server, std::chrono::microseconds delay) : server_(server), delay_(delay)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        worker_ = std::thread([this] { run(); });
    }
    ~DelayedLink()
    {
        stop_ = true;
        if (worker_.joinable())
            worker_.join();
        if (listener_ >= 0)
            ::close(listener_);
    }
    DelayedLink(const DelayedLink &) = delete;
    DelayedLink &operator=(const DelayedLink &) = delete;

    bool listening() const { return port_ != 0; }
    // The server's settings with the proxy in its place.
    Settings through() const
    {
        Settings s = server_;
        s.DbServer = QStringLiteral("127.0.0.1");
        s.DbSocket.clear();
        s.DbPort = port_;
        return s;
    }
    // Commands the program has sent through the link so far; -1 once a connection spoke TLS,
    // whose packets cannot be read.
    qint64 commands() const { return unreadable_ ? -1 : commands_.load(); }

private:
    struct Chunk {
        Clock::time_point due;
        std::vector<char> bytes;
    };
    // One direction of a connection: what was read and waits for its time, and (from the
    // program) where the next packet's header begins.
    struct Way {
        int from = -1, to = -1;
        std::deque<Chunk> waiting;
        bool fromProgram = false;
        qint64 leftInPacket = 0;
        std::vector<char> header;
        bool ended = false;  // its reader met the end, which waits its turn behind the bytes before it
    };
    struct Pair {
        Way up, down;
        bool closed = false;
    };

    static int connectTo(const Settings &s)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(s.DbPort));
        if (fd < 0 || ::inet_pton(AF_INET, qPrintable(s.DbServer == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : s.DbServer),
                                  &a.sin_addr) != 1 ||
            ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }
    static void noDelay(int fd)
    {
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }

    // Counts the packets that begin a command in what the program sent: a header of 3 bytes of
    // length and 1 of sequence, the sequence 0 opening a command.
    void count(Way &w, const char *p, qint64 n)
    {
        while (n > 0) {
            if (w.leftInPacket > 0) {
                const qint64 take = std::min(w.leftInPacket, n);
                w.leftInPacket -= take, p += take, n -= take;
                continue;
            }
            w.header.push_back(*p++), --n;
            if (w.header.size() < 4)
                continue;
            const auto byte = [&](int i) { return qint64(static_cast<unsigned char>(w.header[i])); };
            w.leftInPacket = byte(0) | byte(1) << 8 | byte(2) << 16;
            if (byte(3) == 0)
                ++commands_;
            // The login's answer asking for TLS: a packet of 32 bytes of sequence 1.
            else if (byte(3) == 1 && w.leftInPacket == 32)
                unreadable_ = true;
            w.header.clear();
        }
    }

    void run()
    {
        std::vector<std::unique_ptr<Pair>> pairs;
        char buffer[65536];
        while (!stop_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            std::vector<Way *> readers;
            auto next = Clock::now() + std::chrono::milliseconds(20);
            for (auto &pair : pairs) {
                for (Way *w : {&pair->up, &pair->down}) {
                    if (!w->ended) {
                        fds.push_back({w->from, POLLIN, 0});
                        readers.push_back(w);
                    }
                    if (!w->waiting.empty())
                        next = std::min(next, w->waiting.front().due);
                }
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            ::poll(fds.data(), fds.size(), int(std::max<long long>(0, wait)));
            if (fds[0].revents & POLLIN) {
                const int program = ::accept(listener_, nullptr, nullptr);
                const int server = program < 0 ? -1 : connectTo(server_);
                if (server < 0) {
                    if (program >= 0)
                        ::close(program);
                } else {
                    noDelay(program), noDelay(server);
                    auto pair = std::make_unique<Pair>();
                    pair->up.from = pair->down.to = program;
                    pair->up.to = pair->down.from = server;
                    pair->up.fromProgram = true;
                    pairs.push_back(std::move(pair));
                }
            }
            for (size_t i = 0; i < readers.size(); ++i) {
                if (!(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                Way &w = *readers[i];
                const ssize_t n = ::read(w.from, buffer, sizeof buffer);
                if (n <= 0) {
                    w.ended = true;
                    w.waiting.push_back({Clock::now() + delay_, {}});
                    continue;
                }
                if (w.fromProgram)
                    count(w, buffer, n);
                w.waiting.push_back({Clock::now() + delay_, std::vector<char>(buffer, buffer + n)});
            }
            const auto now = Clock::now();
            for (auto &pair : pairs) {
                for (Way *w : {&pair->up, &pair->down}) {
                    while (!pair->closed && !w->waiting.empty() && w->waiting.front().due <= now) {
                        const std::vector<char> &bytes = w->waiting.front().bytes;
                        if (bytes.empty()) {
                            pair->closed = true;
                            break;
                        }
                        for (size_t sent = 0; sent < bytes.size();) {
                            const ssize_t n = ::write(w->to, bytes.data() + sent, bytes.size() - sent);
                            if (n <= 0) {
                                pair->closed = true;
                                break;
                            }
                            sent += size_t(n);
                        }
                        w->waiting.pop_front();
                    }
                }
            }
            for (auto it = pairs.begin(); it != pairs.end();) {
                if ((*it)->closed) {
                    ::close((*it)->up.from), ::close((*it)->down.from);
                    it = pairs.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto &pair : pairs)
            ::close(pair->up.from), ::close(pair->down.from);
    }

    Settings server_;
    std::chrono::microseconds delay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> commands_{0};
    std::atomic<bool> unreadable_{false};
    std::thread worker_;
};

// The program's connections go through a delayed link while this lives (straight to the server
// for a delay of 0), and to the server itself again after. A benchmark's argument names the delay.
class Workstation {
public:
    Workstation(const Settings &server, int delayMs) : server_(server)
    {
        if (delayMs <= 0)
            return;
        link_ = std::make_unique<DelayedLink>(server, std::chrono::milliseconds(delayMs));
        Db::configure(link_->through());
    }
    ~Workstation()
    {
        if (link_)
            Db::configure(server_);
    }
    bool ready() const { return !link_ || link_->listening(); }
    // The commands sent on the wire so far (0 straight to the server, where none is counted).
    qint64 commands() const { return link_ ? link_->commands() : 0; }

private:
    Settings server_;
    std::unique_ptr<DelayedLink> link_;
};

}  // namespace qv::bench
