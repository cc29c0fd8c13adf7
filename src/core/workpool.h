#pragma once

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <type_traits>
#include <utility>

// The pool for the program's own long work: queries, analyses, exports,
// releases of big results. Qt's global pool is left to Qt itself, because
// Qt Gui splits a large fill or image conversion over that pool and waits
// for every piece: with the global pool's threads busy for seconds profiling
// 500,000 rows, a plain repaint on the interface thread waited for them.
//
// Its threads stand back from the window's thread: when both want a core on
// a busy machine the window's frame comes first, and the pool's work, which
// has a progress bar and a Cancel, takes a little longer.
class WorkPool
{
public:
    static QThreadPool *instance();

    // QtConcurrent::run on the pool.
    template<typename Function, typename... Args>
    static auto run(Function &&function, Args &&...args)
    {
        return QtConcurrent::run(
            instance(),
            [](std::decay_t<Function> f, std::decay_t<Args>... a) {
                standBack();
                return std::invoke(std::move(f), std::move(a)...);
            },
            std::forward<Function>(function), std::forward<Args>(args)...);
    }

    // QThreadPool::start on the pool.
    template<typename Function>
    static void start(Function &&function)
    {
        instance()->start([f = std::forward<Function>(function)]() mutable {
            standBack();
            f();
        });
    }

    // Waits for every task of the pool but those that the program's end
    // left behind on a server that does not answer (ServerWait): a file
    // being written is finished, a hung server is not waited for.
    static void waitForKeptWork();

    // Lowers the calling thread's priority, once, unless it is the window's
    // thread (a blocking map also runs on the thread that calls it).
    static void standBack();
};
