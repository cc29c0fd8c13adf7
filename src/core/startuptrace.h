#pragma once

#include <QtGlobal>

#include <atomic>

// Start-up timing, asked for through VORLA_STARTUP_TRACE, so that start-up can
// be measured from outside the process. Fixed before the application object
// exists; read afterwards by the marks and by the first-frame hook.
class StartupTrace
{
public:
    // Reads VORLA_STARTUP_TRACE and, only while tracing, VORLA_STARTUP_T0.
    static StartupTrace fromEnvironment();

    bool enabled() const { return m_enabled; }
    bool quitAfterFirstFrame() const { return m_quitAfterFirstFrame; }
    qint64 originMicros() const { return m_originMicros; }

    // Prints "vorla-startup <name> <µs since origin>" to stderr and flushes.
    void mark(const char *name) const;
    // The same for a moment already past, as nowMicros() read it then (a
    // phase that ran on another thread).
    void markAt(const char *name, qint64 nowMicrosThen) const;

    // First-frame hook body: true only on the first call, from any thread.
    bool takeFirstFrame();

    static qint64 nowMicros();
    // A decimal integer above 0 counts as nanoseconds since the epoch;
    // anything else makes the origin "now".
    static qint64 parseOrigin(const QByteArray &value, qint64 now);

private:
    bool m_enabled = false;
    bool m_quitAfterFirstFrame = false;
    qint64 m_originMicros = 0;
    std::atomic<bool> *m_firstFrameSeen = nullptr;
};
