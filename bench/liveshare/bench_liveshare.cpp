// Live-share benchmarks on 127.0.0.1:
//   - one 100,000 x 5 result (integers, short texts, NULLs) broadcast to 1
//     and then 2 viewers: the time from the result to the moment every viewer
//     holds the whole "rows" frame, and the server's peak resident memory
//     above its idle level. The viewers run in a child process (this program
//     with --viewers), so their buffers do not count.
//   - the same result in headless Chromium: from the "rows" frame to the
//     statistics of "done" on screen.
//   - 200 viewers that never read (plain sockets in a child process that do
//     the upgrade and stop there) and one 200,000 x 5 result: the viewers the
//     share takes and the program's peak resident memory, with the default
//     limit of 50 viewers beside the limit raised to 200.
//   - one countdown tick of the server on the GUI thread.
//
//   build/bench/liveshare/bench_liveshare                 all of them
//   build/bench/liveshare/bench_liveshare countdownTick   one of them
#include "chromiumdriver.h"
#include "livesharesrv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int kRows = 100000;

CellStore makeRows(int count = kRows)
{
    CellStore rows(5);
    for (int i = 0; i < count; ++i) {
        rows.appendRow(QVariantList{QVariant(qlonglong(i)), QVariant(QStringLiteral("name %1").arg(i % 977)),
                                    QVariant(), QVariant(i * 7), QVariant(QStringLiteral("x"))});
    }
    rows.squeeze();
    return rows;
}

const QStringList kColumns{"id", "name", "gone", "seven", "tag"};

qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the peak resident size of this process to the current one.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The viewers' side: `count` WebSockets on `url`; prints "ready" once all
// got "init" and "rows <i> <bytes>" for each whole "rows" frame.
int runViewers(const QUrl &url, int count)
{
    QTextStream out(stdout);
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    int ready = 0;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QWebSocket *s = socket.get();
        QObject::connect(s, &QWebSocket::textMessageReceived, s, [&, i](const QString &m) {
            if (m.startsWith(QLatin1String("{\"allowDownload\""))) {
                if (++ready == count) {
                    out << "ready\n";
                    out.flush();
                }
            } else if (m.startsWith(QLatin1String("{\"rows\""))) {
                out << "rows " << i << ' ' << m.toUtf8().size() << '\n';
                out.flush();
            }
        });
        QObject::connect(s, &QWebSocket::disconnected, qApp, [] { qApp->quit(); });
        s->open(url);
        sockets.push_back(std::move(socket));
    }
    return qApp->exec();
}

// The silent viewers' side: `count` plain sockets that send the upgrade to
// `port` and read the answer's first bytes, never the frames; prints "ready"
// once all are in, then holds them until standard input closes.
int runSilentViewers(quint16 port, const QByteArray &query, int count)
{
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
        const int fd = loopbackSocket(port);
        if (fd < 0)
            return 1;
        const QByteArray request = upgradeRequest(query);
        if (::send(fd, request.constData(), size_t(request.size()), 0) != request.size())
            return 1;
        char status[12];
        if (::recv(fd, status, sizeof status, MSG_WAITALL) != sizeof status)
            return 1;
        sockets.push_back(fd);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    for (int fd : sockets)
        ::close(fd);
    return 0;
}

} // namespace

class BenchLiveShare : public QObject
{
    Q_OBJECT

private:
    CellStore m_rows;

    // Broadcasts the result to `viewers` viewers; returns milliseconds until
    // all hold the frame, and the peak memory growth and frame size in KB.
    double broadcastOnce(LiveShareServer &server, int viewers, qint64 *peakKb, qint64 *frameKb)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--viewers", QString::number(viewers),
                     QStringLiteral("ws://127.0.0.1:%1/live/ws?%2")
                         .arg(server.port())
                         .arg(QUrl(server.url()).query())});
        QByteArray seen;
        auto readLines = [&] { seen += child.readAllStandardOutput(); };
        connect(&child, &QProcess::readyReadStandardOutput, this, readLines);
        if (!waitUntil([&] { return seen.contains("ready\n"); }, 30000)) {
            qWarning("viewers did not connect");
            return -1;
        }
        seen.clear();
        // Idle level: the result is in memory, the viewers connected.
        QTest::qWait(200);
        resetPeak();
        const qint64 idle = statusKb("VmRSS:");

        QElapsedTimer timer;
        timer.start();
        server.onResultsReady(kColumns, m_rows, false);
        const bool all = waitUntil([&] { return seen.count("rows ") >= viewers; }, 60000);
        const double ms = timer.nsecsElapsed() / 1e6;
        *peakKb = statusKb("VmHWM:") - idle;
        const QList<QByteArray> first = seen.split('\n').value(0).split(' ');
        *frameKb = first.value(2).toLongLong() / 1024;
        child.closeWriteChannel();
        server.stop();
        child.waitForFinished(10000);
        return all ? ms : -1;
    }

private slots:
    void initTestCase() { m_rows = makeRows(); }

    void broadcast()
    {
        for (int round = 0; round < 3; ++round) {
            double ms[3] = {};
            qint64 peak[3] = {}, frame[3] = {};
            for (int viewers : {1, 2}) {
                LiveShareServer server;
                server.start();
                ms[viewers] = broadcastOnce(server, viewers, &peak[viewers], &frame[viewers]);
                QVERIFY(ms[viewers] > 0);
            }
            qInfo().noquote() << QStringLiteral(
                                     "broadcast %1 x 5 (frame %2 KB): 1 viewer %3 ms, peak +%4 KB (%5x frame); "
                                     "2 viewers %6 ms, peak +%7 KB (%8x frame); 2/1 time ratio %9")
                                     .arg(kRows)
                                     .arg(frame[1])
                                     .arg(ms[1], 0, 'f', 1)
                                     .arg(peak[1])
                                     .arg(double(peak[1]) / qMax<qint64>(1, frame[1]), 0, 'f', 2)
                                     .arg(ms[2], 0, 'f', 1)
                                     .arg(peak[2])
                                     .arg(double(peak[2]) / qMax<qint64>(1, frame[2]), 0, 'f', 2)
                                     .arg(ms[2] / ms[1], 0, 'f', 2);
        }
    }

    // 200 viewers that never read and one 200,000-row result: with the
    // default limit the share takes 50 of them and the program stays under
    // 1 GB; the same with the limit raised to 200 is the peer.
    void silentViewers()
    {
        constexpr int kSilent = 200;
        constexpr int kBigRows = 200000;
        constexpr qint64 kTargetKb = 1024 * 1024;
        const CellStore rows = makeRows(kBigRows);
        qint64 peakKb[2] = {};
        int taken[2] = {};
        const int limits[2] = {LiveShareServer::DefaultMaxViewers, kSilent};
        for (int i = 0; i < 2; ++i) {
            LiveShareServer server;
            server.setMaxViewers(limits[i]);
            server.start();
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {"--silent", QString::number(kSilent), QString::number(server.port()),
                         QUrl(server.url()).query()});
            QByteArray seen;
            connect(&child, &QProcess::readyReadStandardOutput, this, [&] { seen += child.readAllStandardOutput(); });
            QVERIFY(waitUntil([&] { return seen.contains("ready\n"); }, 60000));
            QVERIFY(waitUntil([&] { return server.clientCount() == limits[i]; }, 30000));
            QTest::qWait(200);
            taken[i] = server.clientCount();
            resetPeak();
            server.onExecutionStarted(QStringLiteral("c"), QStringLiteral("SELECT * FROM big"));
            server.onResultsReady(kColumns, rows, false);
            server.onExecutionFinished(true, 5, kBigRows, 0);
            // Whatever the system takes is written out now.
            QTest::qWait(500);
            peakKb[i] = statusKb("VmHWM:");
            child.closeWriteChannel();
            server.stop();
            QVERIFY(child.waitForFinished(20000));
        }
        qInfo().noquote() << QStringLiteral(
                                 "%1 silent viewers, %2 x 5 result: limit %3 takes %4 viewers, peak %5 MB "
                                 "(target under %6 MB: %7); limit %8 takes %9 viewers, peak %10 MB (%11x)")
                                 .arg(kSilent)
                                 .arg(kBigRows)
                                 .arg(limits[0])
                                 .arg(taken[0])
                                 .arg(peakKb[0] / 1024)
                                 .arg(kTargetKb / 1024)
                                 .arg(peakKb[0] < kTargetKb ? QStringLiteral("met") : QStringLiteral("MISSED"))
                                 .arg(limits[1])
                                 .arg(taken[1])
                                 .arg(peakKb[1] / 1024)
                                 .arg(double(peakKb[1]) / qMax<qint64>(1, peakKb[0]), 0, 'f', 2);
    }

    void chromiumRowsToDone()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
            QSKIP("chromium is not installed");
        LiveShareServer server;
        server.start();
        Chromium browser;
        QVERIFY(browser.start(QUrl(server.url())));
        QVERIFY(browser.waitFor(QStringLiteral("document.getElementById('status').textContent"), "Connected"));
        for (int round = 0; round < 2; ++round) {
            server.onExecutionStarted(QStringLiteral("c"), QStringLiteral("SELECT %1").arg(round));
            server.onResultsReady(kColumns, m_rows, false);
            QElapsedTimer timer;
            timer.start();
            server.onExecutionFinished(true, 5, kRows, 0);
            QVERIFY(browser.waitFor(QStringLiteral("document.getElementById('stats').style.display === 'flex' && "
                                                   "document.querySelectorAll('tbody tr').length"),
                                    kRows, 240000));
            qInfo().noquote() << QStringLiteral("chromium: rows frame to statistics on screen %1 ms")
                                     .arg(timer.elapsed());
        }
    }

    void countdownTick()
    {
        LiveShareServer server;
        server.start(false, {}, {}, false, 1000000000);
        auto *timer = server.findChild<QTimer *>(QStringLiteral("autoStopTimer"));
        QVERIFY(timer);
        timer->stop();
        QBENCHMARK {
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        }
        QVERIFY(server.secondsLeft() < 1000000000);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--viewers"))
        return runViewers(QUrl(args.at(3)), args.at(2).toInt());
    if (args.size() == 5 && args.at(1) == QLatin1String("--silent"))
        return runSilentViewers(quint16(args.at(3).toUInt()), args.at(4).toUtf8(), args.at(2).toInt());
    BenchLiveShare bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_liveshare.moc"
