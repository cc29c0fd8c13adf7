#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>

// What one action does to a real window's drawing: from the action's start
// until `done` holds, `spinner` (a small item of the window's, with
// contents) turns a little after each frame, so that the window always has
// a next frame to draw, as with a busy indicator on screen; every frame's
// swap is timed, and a 5 ms heartbeat on the GUI thread times the longest
// span in which the thread did not get back to its event loop.
struct FrameGaps
{
    double toDone = -1;    // ms from the start to `done` (-1: not within the timeout)
    double longestGap = 0; // ms, the longest gap between two swapped frames
    double longestStall = 0; // ms, the longest span without a heartbeat
    int frames = 0;
    // Where the longest stall lay, in the monotonic clock's ns (what
    // `perf record -k CLOCK_MONOTONIC` stamps its samples with).
    qint64 stallFromNs = 0;
    qint64 stallToNs = 0;
    // The GUI thread's own CPU time within the longest stall: on a loaded
    // machine the stall is also the time the thread waited for a core.
    double stallCpu = 0;

    static qint64 threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    void noteStall(const QElapsedTimer &clock, qint64 from, qint64 to, qint64 cpuFrom, qint64 cpuTo)
    {
        if ((to - from) / 1e6 <= longestStall)
            return;
        longestStall = (to - from) / 1e6;
        stallCpu = (cpuTo - cpuFrom) / 1e6;
        const qint64 base = clock.msecsSinceReference() * 1000000;
        stallFromNs = base + from;
        stallToNs = base + to;
    }

    static FrameGaps record(QQuickWindow &window, QQuickItem *spinner, const std::function<void()> &act,
                            const std::function<bool()> &done, int timeoutMs = 60000)
    {
        FrameGaps out;
        QElapsedTimer clock;
        qint64 lastFrame = 0;
        qint64 lastBeat = 0;
        qint64 lastBeatCpu = threadCpuNs();
        const QMetaObject::Connection swapped =
            QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
                const qint64 now = clock.nsecsElapsed();
                out.longestGap = std::max(out.longestGap, (now - lastFrame) / 1e6);
                lastFrame = now;
                ++out.frames;
                QMetaObject::invokeMethod(spinner, [spinner] { spinner->setRotation(spinner->rotation() + 6); },
                                          Qt::QueuedConnection);
            }, Qt::DirectConnection);
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            out.noteStall(clock, lastBeat, now, lastBeatCpu, cpu);
            lastBeat = now;
            lastBeatCpu = cpu;
        });
        clock.start();
        beat.start();
        spinner->setRotation(spinner->rotation() + 6);
        act();
        QElapsedTimer limit;
        limit.start();
        while (!done() && limit.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (done())
            out.toDone = clock.nsecsElapsed() / 1e6;
        // The frame that shows the outcome, then the last spans.
        const int seen = out.frames;
        while (out.frames < seen + 2 && limit.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        const qint64 end = clock.nsecsElapsed();
        out.noteStall(clock, lastBeat, end, lastBeatCpu, threadCpuNs());
        beat.stop();
        QObject::disconnect(swapped);
        return out;
    }
};
