#include "workpool.h"

#include "serverwait.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

QThreadPool *WorkPool::instance()
{
    // As many threads as the global pool has. Made on first use; at exit its
    // destructor waits for what still runs, as the global pool's does.
    static QThreadPool pool;
    return &pool;
}

void WorkPool::waitForKeptWork()
{
    QThreadPool *pool = instance();
    // A pool thread that ends a task takes the next queued one before it
    // counts as idle: with no more active threads than tasks left behind,
    // nothing else runs or waits (the pool always has a thread more than
    // the few runs a program leaves).
    while (!pool->waitForDone(20)) {
        if (pool->activeThreadCount() <= ServerWait::leftRunning())
            return;
    }
}

void WorkPool::standBack()
{
    // Five steps nicer than the window: a pool thread gets about a third of
    // the window's share of a contended core. A thread keeps it for its life;
    // every thread of the pool is the pool's.
    constexpr int kBehind = 5;
    constexpr int kNicest = 19;
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return;
    lowered = true;
    // Read when the thread starts: the window's thread is the one whose id is
    // the process's, and a program started under nice is already that far
    // back. -1 is a niceness too, so only errno tells a failed read.
    errno = 0;
    int window = getpriority(PRIO_PROCESS, id_t(getpid()));
    if (errno != 0) {
        // This thread took its niceness from the thread that made it.
        errno = 0;
        window = getpriority(PRIO_PROCESS, 0);
    }
    // Past reading, the nicest there is: never ahead of a window not known.
    const int niceness = errno != 0 ? kNicest : std::min(window + kBehind, kNicest);
    // Linux keeps a niceness per thread: this one, not the whole process.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), niceness);
}
