#pragma once

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

// A pool task that waits on a server, which the program's end may leave
// behind. A server that does not answer (hung, or behind a network that
// drops its packets) keeps such a task waiting for as long as it likes; the
// program's end asks it to stop, gives it a grace period and then ends
// anyway: the process's exit takes the connection down. Work of the
// program's own (a file being written) has no ServerWait and is always
// waited for.
class ServerWait
{
public:
    // How long the program's end waits for a task it asked to stop before
    // it ends without it.
    static constexpr int EndGraceMs = 5000;

    ServerWait() = default;
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    // On the task's thread, as its last step.
    void finish();
    // By the task's owner: true once the task has finished; false when
    // `deadline` passed first, and the task is then left behind (the pool's
    // last wait, WorkPool::waitForKeptWork, no longer waits for it).
    bool waitOrLeave(QDeadlineTimer deadline);

    // Tasks left behind that are still running.
    static int leftRunning();

private:
    QMutex m_mutex;
    QWaitCondition m_finished;
    bool m_done = false;
    bool m_left = false;
};
