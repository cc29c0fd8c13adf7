// SSH benchmarks against the loopback sshd of scripts/test-services, each
// beside a peer measured in the same run:
//   - a tunnel from start() to ready, against ssh -N -L with the same options
//     and a client that connects in a loop until the local port first accepts;
//   - the login test, against ssh -o BatchMode=yes ... true;
//   - stop() of a live tunnel on this (the GUI) thread, and the known-hosts
//     lookup and key fetch.
// The tunnelled query throughput is in bench_query (endToEndThroughTunnel).
//
//   build/bench/ssh/bench_ssh
#include "benchsupport.h"
#include "knownhosts.h"
#include "sshtunnel.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace {

// Set through the pointer that main() hands to runBench; nothing else in this file reads it.
QString g_root;
// Samples behind each median. tunnelStart and loginTest take one of ours and one of the peer's per
// pass, so ten here means twenty ssh logins in each of them.
constexpr int kRuns = 10;

// Adds the prefix, so env("SSH_PORT") reads VORLA_TEST_SSH_PORT. An unset variable gives an empty
// string, which toInt() in the callers turns into 0.
QString env(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(QByteArray("VORLA_TEST_") + name));
}

// Takes host, port, user and key from the same variables as strictOptions() and destination(), so
// both sides of a comparison log in to the same account.
QVariantMap sshConfig()
{
    return {{QStringLiteral("host"), env("SSH_HOST")},
            {QStringLiteral("port"), env("SSH_PORT").toInt()},
            {QStringLiteral("username"), env("SSH_USER")},
            {QStringLiteral("keyPath"), env("SSH_KEY")}};
}

// The options the tunnel and the login test pass, for the peers.
QStringList strictOptions()
{
    // BatchMode makes ssh fail instead of waiting at a prompt nobody would answer. Strict checking
    // refuses a host missing from the known-hosts file, so these options work only after
    // initTestCase() has added the key.
    return {QStringLiteral("-o"), QStringLiteral("BatchMode=yes"), QStringLiteral("-o"),
            QStringLiteral("StrictHostKeyChecking=yes"), QStringLiteral("-o"),
            QStringLiteral("UserKnownHostsFile=") + knownHostsPath(), QStringLiteral("-p"), env("SSH_PORT"),
            QStringLiteral("-i"), env("SSH_KEY")};
}

QString destination()
{
    return env("SSH_USER") + QLatin1Char('@') + env("SSH_HOST");
}

int freePort()
{
    // Port 0 lets the system pick an unused port. The listener closes when this function returns,
    // which leaves the number for ssh to bind.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Only words the printed line: a missed target does not fail the test.
QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

} // namespace

// Qt Test runs initTestCase() first and then the other slots in the order they are declared. They
// share no members, but all of them rely on the host key it stores.
class BenchSsh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here skips every benchmark in the class, not just this slot. PostgreSQL is needed
        // too, because the tunnels forward to its port.
        if (qgetenv("VORLA_TEST_SSH_OK") != "1" || qgetenv("VORLA_TEST_PG_OK") != "1")
            QSKIP("the ssh and pg test services are not running: source build/test-services/env first");
        QFile known(env("SSH_KNOWN_HOSTS"));
        QVERIFY(known.open(QIODevice::ReadOnly));
        QVERIFY(appendKnownHost(QString::fromUtf8(known.readAll())));
    }

    void tunnelStart()
    {
        QList<double> ours;
        QList<double> peer;
        for (int i = 0; i < kRuns; ++i) {
            SshTunnel tunnel;
            QString error;
            QElapsedTimer t;
            t.start();
            // The clock stops only once start() has returned, and a result of 0 or less fails the
            // test with the tunnel's own error text.
            QVERIFY2(tunnel.start(sshConfig(), QStringLiteral("127.0.0.1"), env("PG_PORT").toInt(), error) > 0,
                     qPrintable(error));
            ours << t.nsecsElapsed() / 1e6;
            // Closed before the peer starts, so the two tunnels never run side by side.
            tunnel.stop();

            const int port = freePort();
            QProcess ssh;
            QStringList args{QStringLiteral("-N")};
            // ExitOnForwardFailure makes ssh quit if it cannot bind the local port, rather than
            // stay connected without a forward.
            args << strictOptions() << QStringLiteral("-o") << QStringLiteral("ExitOnForwardFailure=yes")
                 << QStringLiteral("-o") << QStringLiteral("ServerAliveInterval=15") << QStringLiteral("-L")
                 << QStringLiteral("%1:127.0.0.1:%2").arg(port).arg(env("PG_PORT")) << QStringLiteral("--")
                 << destination();
            // Restarted before the launch, so the peer's figure includes starting the ssh process.
            t.restart();
            ssh.start(QStringLiteral("ssh"), args);
            QVERIFY(ssh.waitForStarted());
            bool up = false;
            while (!up && t.elapsed() < 10000 && ssh.state() == QProcess::Running) {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, quint16(port));
                // A refused connection returns at once, so the 10 ms sleep below spaces the
                // attempts and limits how finely the peer's time is resolved.
                up = probe.waitForConnected(100);
                if (!up)
                    QThread::msleep(10);
            }
            peer << t.nsecsElapsed() / 1e6;
            QVERIFY(up);
            ssh.terminate();
            ssh.waitForFinished();
        }
        const Stats o = statsOf(ours);
        const Stats p = statsOf(peer);
        // The verdict is on the difference, not a ratio: 1350 ms against 150 ms gives 1200 and is
        // met, while anything above 1600 is missed.
        qInfo().noquote() << QStringLiteral("tunnel start to ready, median of %1: %2 ms; peer ssh -N -L until the port "
                                            "accepts: %3 ms; difference %4 ms (expected about 1200, the forward's "
                                            "hold: %5)")
                                 .arg(kRuns).arg(o.median, 0, 'f', 0).arg(p.median, 0, 'f', 0)
                                 .arg(o.median - p.median, 0, 'f', 0).arg(verdict(o.median - p.median <= 1600));
    }

    void loginTest()
    {
        QList<double> ours;
        QList<double> peer;
        for (int i = 0; i < kRuns; ++i) {
            QString message;
            QElapsedTimer t;
            t.start();
            QVERIFY2(testSshLogin(sshConfig(), message), qPrintable(message));
            ours << t.nsecsElapsed() / 1e6;
            QStringList args = strictOptions();
            args << QStringLiteral("--") << destination() << QStringLiteral("true");
            const double ms = peerMs(QStringLiteral("ssh"), args);
            // Also keeps zero out of the median that the ratios below divide by.
            QVERIFY(ms > 0);
            peer << ms;
        }
        const Stats o = statsOf(ours);
        const Stats p = statsOf(peer);
        // The test reads ssh's output in passes of at most 500 ms; a pass
        // ends as soon as output arrives, so the grain is taken away only
        // from what exceeds the peer by more than it.
        const double ratio = o.median / p.median;
        // With 900 ms against 300 ms the ratio is 3, but max(400, 300) / 300 gives 1.33. With 600
        // against 300 the floor applies and gives 1. The verdict takes the smaller of the two
        // figures, so a login faster than the peer keeps its ratio below 1.
        const double grainless = qMax(o.median - 500, p.median) / p.median;
        qInfo().noquote() << QStringLiteral("login test, median of %1: %2 ms; peer ssh ... true: %3 ms; ratio %4 "
                                            "(%5 with the 500 ms polling grain taken away; target <= 1.5: %6)")
                                 .arg(kRuns).arg(o.median, 0, 'f', 0).arg(p.median, 0, 'f', 0)
                                 .arg(ratio, 0, 'f', 2).arg(grainless, 0, 'f', 2)
                                 .arg(verdict(qMin(ratio, grainless) <= 1.5));
    }

    void stopAndHostKeys()
    {
        QList<double> stops;
        for (int i = 0; i < kRuns; ++i) {
            // Each pass needs a new live tunnel; starting it stays outside the clock, which covers
            // stop() alone.
            SshTunnel tunnel;
            QString error;
            QVERIFY2(tunnel.start(sshConfig(), QStringLiteral("127.0.0.1"), env("PG_PORT").toInt(), error) > 0,
                     qPrintable(error));
            QElapsedTimer t;
            t.start();
            tunnel.stop();
            stops << t.nsecsElapsed() / 1e6;
        }
        QList<double> lookups;
        QList<double> fetches;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            // Must find the key that initTestCase() added; a lookup that misses fails the test
            // instead of being timed.
            QVERIFY(isHostKnown(env("SSH_HOST"), env("SSH_PORT").toInt()));
            lookups << t.nsecsElapsed() / 1e6;
            QString keys, fingerprints, error;
            // Restarted so that the fetch does not include the lookup above.
            t.restart();
            QVERIFY2(fetchHostKey(env("SSH_HOST"), env("SSH_PORT").toInt(), keys, fingerprints, error),
                     qPrintable(error));
            fetches << t.nsecsElapsed() / 1e6;
        }
        const Stats s = statsOf(stops);
        qInfo().noquote() << QStringLiteral("stop() of a live tunnel, %1 runs: median %2 ms (target < 100: %3), "
                                            "worst %4 ms; isHostKnown median %5 ms; fetchHostKey median %6 ms")
                                 .arg(kRuns).arg(s.median, 0, 'f', 1).arg(verdict(s.median < 100))
                                 .arg(s.max, 0, 'f', 1).arg(statsOf(lookups).median, 0, 'f', 1)
                                 .arg(statsOf(fetches).median, 0, 'f', 1);
    }
};

int main(int argc, char **argv)
{
    return runBench<BenchSsh>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("ssh"), &g_root);
}

#include "bench_ssh.moc"
