#pragma once

// Shared by the benchmarks: order statistics of timings and the sqlite3
// command-line shell as the peer that store figures are compared against.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

// Points HOME and the XDG folders into `home`, so a benchmark never reads or
// writes the user's settings, stores or keyring, and renders off screen with
// the software backend unless a platform was asked for. Run before the
// application object exists.
inline void useBenchHome(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + "/cache").toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
}

struct Stats
{
    double median = 0, p90 = 0, p95 = 0, max = 0, mean = 0;
};

inline Stats statsOf(QList<double> ms)
{
    Stats s;
    if (ms.isEmpty())
        return s;
    std::sort(ms.begin(), ms.end());
    s.median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    s.p90 = ms[qMin<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.9))];
    s.p95 = ms[qMin<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.95))];
    s.max = ms.constLast();
    double sum = 0;
    for (double v : ms)
        sum += v;
    s.mean = sum / ms.size();
    return s;
}

// CPU time of the calling (GUI) thread, in milliseconds: on a shared, loaded
// machine the wall-clock figures swing with the load, this one does not.
inline double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Eleven runs of `a` and of `b` in turn, after a warm-up of each, in the
// thread's CPU time: the median time of each and the median of the ratios
// b/a of the runs side by side, so that a swing of the machine's load falls
// on both sides of a ratio alike.
struct PairedTimes
{
    double a = 0, b = 0, ratio = 0;
};

template<typename A, typename B>
PairedTimes pairedCpuMs(A &&a, B &&b)
{
    a();
    b();
    QList<double> as, bs, ratios;
    for (int k = 0; k < 11; ++k) {
        double t0 = threadCpuMs();
        a();
        as << threadCpuMs() - t0;
        t0 = threadCpuMs();
        b();
        bs << threadCpuMs() - t0;
        ratios << bs.constLast() / as.constLast();
    }
    return {statsOf(as).median, statsOf(bs).median, statsOf(ratios).median};
}

// CPU time of every thread of the process together, in milliseconds.
inline double processCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Kilobytes of a /proc/self/status line ("VmRSS:", "VmHWM:").
inline qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

inline void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Present when the program allocates through mimalloc (the back end's
// programs do; the library's benchmarks keep the C library's allocator).
extern "C" {
void mi_collect(bool force) __attribute__((weak));
void mi_process_info(size_t *elapsedMs, size_t *userMs, size_t *systemMs, size_t *rss, size_t *peakRss,
                     size_t *commit, size_t *peakCommit, size_t *pageFaults) __attribute__((weak));
}

// Bytes handed out by malloc: small blocks and big (mmapped) ones. mimalloc
// counts no bytes in use: there it is the memory it keeps committed once
// this thread's free pages are given back, an upper bound.
inline size_t heapInUse()
{
    if (mi_collect && mi_process_info) {
        mi_collect(true);
        size_t elapsed, user, system, rss, peakRss, commit, peakCommit, faults;
        mi_process_info(&elapsed, &user, &system, &rss, &peakRss, &commit, &peakCommit, &faults);
        return commit;
    }
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Wall time of a client program that fetches the same rows to /dev/null.
inline double peerMs(const QString &program, const QStringList &args, const QProcessEnvironment &environment = {})
{
    QProcess p;
    if (!environment.isEmpty())
        p.setProcessEnvironment(environment);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << p.readAllStandardError();
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

// Runs a script through the sqlite3 shell with ".timer on" and returns the
// "Run Time: real" figure of each timed statement, in ms (the shell prints
// them to the millisecond), plus the shell's wall time.
inline QList<double> sqliteTimes(const QString &file, const QString &script, double *wallMs)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(600000);
    if (wallMs)
        *wallMs = t.nsecsElapsed() / 1e6;
    QList<double> out;
    static const QRegularExpression re(QStringLiteral("Run Time: real ([0-9.]+)"));
    auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext())
        out << it.next().captured(1).toDouble() * 1000;
    return out;
}

// Points HOME and the XDG data and config folders at a fresh folder below
// `buildDir` (the project's disk, never tmpfs) and returns it. Call before
// the application object exists.
inline QString makeBenchRoot(const QString &buildDir, const QString &name)
{
    const QString root = QStringLiteral("%1/bench-%2-%3").arg(buildDir, name).arg(QCoreApplication::applicationPid());
    QDir().mkpath(root);
    const QByteArray path = root.toLocal8Bit();
    setenv("HOME", path.constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").constData(), 1);
    return root;
}

// A benchmark program's main: the fresh folder (stored in `root` for the
// benchmarks), an application under the program's names, the Qt Test run,
// and the folder removed afterwards.
template<typename Bench>
int runBench(int argc, char **argv, const QString &buildDir, const QString &name, QString *root)
{
    *root = makeBenchRoot(buildDir, name);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    Bench bench;
    const int rc = QTest::qExec(&bench, argc, argv);
    QDir(*root).removeRecursively();
    return rc;
}

// The verdict printed beside a figure and its target.
inline const char *metOrMissed(bool met)
{
    return met ? "met" : "MISSED";
}
