#include "workpool.h"

QThreadPool *WorkPool::instance()
{
    // As many threads as the global pool has. Made on first use; at exit its
    // destructor waits for what still runs, as the global pool's does.
    static QThreadPool pool;
    return &pool;
}
