/*
 * Settles under one mutex whether a task finished or was left behind, and counts the left ones
 * process-wide.
 */
#include "serverwait.h"

#include <atomic>

namespace {

std::atomic_int g_leftRunning{0};

} // namespace

void ServerWait::finish()
{
    QMutexLocker lock(&m_mutex);
    m_done = true;
    if (m_left)
        g_leftRunning.fetch_sub(1);
    m_finished.wakeAll();
}

bool ServerWait::waitOrLeave(QDeadlineTimer deadline)
{
    QMutexLocker lock(&m_mutex);
    while (!m_done) {
        // A timeout that coincides with finish() counts as finished, because m_done is read again.
        if (!m_finished.wait(&m_mutex, deadline) && !m_done) {
            if (!m_left) {
                m_left = true;
                g_leftRunning.fetch_add(1);
            }
            return false;
        }
    }
    return true;
}

int ServerWait::leftRunning()
{
    return g_leftRunning.load();
}
