#pragma once
// Two desks at the same moment: `desk(0)` and `desk(1)`, each on a thread of its own (and so with
// a connection of its own), waiting at `start` until both run, then let go together.
#include <QSemaphore>
#include <QThread>
#include <functional>

namespace qv::test {

inline void RunTwoDesks(const std::function<void(int)> &desk, QSemaphore &start)
{
    QThread *a = QThread::create(desk, 0);
    QThread *b = QThread::create(desk, 1);
    a->start();
    b->start();
    start.release(2);
    a->wait();
    b->wait();
    delete a;
    delete b;
}

}  // namespace qv::test
