#include "workpool.h"

#include <QCoreApplication>
#include <QThread>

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

void WorkPool::standBack()
{
    // Niceness 5: a pool thread gets about a third of the window's share of
    // a contended core. A thread keeps it for its life; every thread of the
    // pool is the pool's.
    constexpr int kNiceness = 5;
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return;
    lowered = true;
    // Linux keeps a niceness per thread: this one, not the whole process.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kNiceness);
}
