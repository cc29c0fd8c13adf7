/*
 * Takes the tracing settings from the environment once, then prints marks as microseconds since an
 * origin. That origin can come from whoever launched the process, so time spent before main()
 * counts too.
 */
#include "startuptrace.h"

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
// Lives outside the class so that copies of a StartupTrace share one flag.
std::atomic<bool> g_firstFrameSeen{false};
}

StartupTrace StartupTrace::fromEnvironment()
{
    StartupTrace t;
    t.m_firstFrameSeen = &g_firstFrameSeen;
    const char *trace = std::getenv("VORLA_STARTUP_TRACE");
    if (!trace)
        return t;
    t.m_enabled = true;
    t.m_quitAfterFirstFrame = qstrcmp(trace, "exit") == 0;
    const qint64 now = nowMicros();
    const char *t0 = std::getenv("VORLA_STARTUP_T0");
    t.m_originMicros = t0 ? parseOrigin(QByteArray(t0), now) : now;
    return t;
}

qint64 StartupTrace::parseOrigin(const QByteArray &value, qint64 now)
{
    bool ok = false;
    // Only plain decimal digits: no sign, no blanks, no base prefix.
    for (char c : value) {
        if (c < '0' || c > '9')
            return now;
    }
    // An empty value or one too large for 64 bits passes the digit loop but fails here, and gives
    // `now`.
    const qint64 nanos = value.toLongLong(&ok, 10);
    if (!ok || nanos <= 0)
        return now;
    return nanos / 1000;
}

qint64 StartupTrace::nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void StartupTrace::mark(const char *name) const
{
    markAt(name, nowMicros());
}

void StartupTrace::markAt(const char *name, qint64 nowMicrosThen) const
{
    if (!m_enabled)
        return;
    std::fprintf(stderr, "vorla-startup %s %lld\n", name,
                 static_cast<long long>(nowMicrosThen - m_originMicros));
    std::fflush(stderr);
}

bool StartupTrace::takeFirstFrame()
{
    // exchange() sets the flag and returns its old value in one step, so two threads cannot both
    // see false.
    return !m_firstFrameSeen->exchange(true);
}
