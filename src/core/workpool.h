#pragma once

#include <QThreadPool>

// The pool for the program's own long work: queries, analyses, exports,
// releases of big results. Qt's global pool is left to Qt itself, because
// Qt Gui splits a large fill or image conversion over that pool and waits
// for every piece: with the global pool's threads busy for seconds profiling
// 500,000 rows, a plain repaint on the interface thread waited for them.
class WorkPool
{
public:
    static QThreadPool *instance();
};
