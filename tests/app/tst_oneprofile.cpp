// ctest-labels: process
// One program per profile, with real processes: a second start on the data
// folder of a running program hands its link to that program and ends
// before it reads or writes any store, whatever it was given; a program that
// was killed leaves nothing that stops the next start; another profile
// starts beside it.
#include "childprocess.h"
#include "testmain.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <signal.h>

namespace {
// A second process on the home (and so the profile) of `first`.
void shareProfile(ChildProcess &second, const ChildProcess &first)
{
    const QString home = first.home();
    second.setEnv(QStringLiteral("HOME"), home);
    second.setEnv(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    second.setEnv(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    second.setEnv(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    second.setEnv(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The running program's reports of the links handed to it, in order.
QStringList linkReports(const ChildProcess &child)
{
    const QString prefix = QStringLiteral("vorla-link-report ");
    QStringList out;
    for (const QString &l : child.lines()) {
        if (l.startsWith(prefix))
            out << QJsonDocument::fromJson(l.mid(prefix.size()).toUtf8()).object().value(QStringLiteral("sql")).toString();
    }
    return out;
}

// Starts the program to its first frame, where it ends by itself.
bool reachesFirstFrame(ChildProcess &child)
{
    child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
    child.start(QStringLiteral(VORLA_BINARY));
    return child.waitStarted() && child.waitEnded(60000) && child.exitCode() == 0
        && child.hasLineStarting(QStringLiteral("vorla-startup firstframe "));
}

const QByteArray kConnections = R"({"version": 1, "connections": [{"name": "base", "driver": "QSQLITE"}]})";
} // namespace

class TestOneProfile : public QObject
{
    Q_OBJECT

    // The first program, running on its profile with one saved connection,
    // past its first frame.
    bool startFirst(ChildProcess &first)
    {
        QDir().mkpath(first.dataDir());
        QFile f(first.dataDir() + QStringLiteral("/connections.json"));
        if (!f.open(QIODevice::WriteOnly) || f.write(kConnections) != kConnections.size())
            return false;
        f.close();
        // Traced, it reports its first frame and goes on running.
        first.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("1"));
        first.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
        first.start(QStringLiteral(VORLA_BINARY));
        return first.waitStarted() && first.waitForLine(QStringLiteral("vorla-startup-report "), 60000);
    }

private slots:
    void secondStartHandsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("a link") << QStringList{QStringLiteral("vorla://query?sql=SELECT%20%27%E2%82%AC%27%3B")}
                                << QStringList{QStringLiteral("SELECT '\u20AC';")};
        QTest::newRow("no link") << QStringList() << QStringList{QString()};
        QTest::newRow("other words, then a link")
            << QStringList{QStringLiteral("--x"), QStringLiteral("vorla://query?sql=a%2Bb")}
            << QStringList{QStringLiteral("a+b")};
    }
    void secondStartHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, reports);
        ChildProcess first;
        QVERIFY2(startFirst(first), qPrintable(first.allText()));
        const QString file = first.dataDir() + QStringLiteral("/connections.json");
        const QByteArray before = bytesOf(file);

        ChildProcess second;
        shareProfile(second, first);
        second.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        second.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
        second.start(QStringLiteral(VORLA_BINARY), arguments);
        QVERIFY(second.waitStarted());
        QVERIFY2(second.waitEnded(60000), qPrintable(second.allText()));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(second.hasLineStarting(QStringLiteral("vorla: already running on this profile (")),
                 qPrintable(second.allText()));
        // It made no window and so drew no frame.
        QVERIFY2(!second.hasLineStarting(QStringLiteral("vorla-startup firstframe ")), qPrintable(second.allText()));
        QVERIFY(!second.hasLineStarting(QStringLiteral("vorla-startup-report ")));

        QVERIFY2(QTest::qWaitFor([&] { return linkReports(first).size() >= reports.size(); }, 30000),
                 qPrintable(first.allText()));
        QCOMPARE(linkReports(first), reports);
        QVERIFY(first.running());
        QCOMPARE(bytesOf(file), before);
    }

    // Killed outright, a program leaves its lock and socket behind: the next
    // start finds no one there and runs; a start on another profile runs
    // beside a running one.
    void killedOrOtherProfileStarts()
    {
        ChildProcess first;
        QVERIFY2(startFirst(first), qPrintable(first.allText()));

        ChildProcess other;
        QVERIFY2(reachesFirstFrame(other), qPrintable(other.allText()));

        ::kill(pid_t(first.pid()), SIGKILL);
        QVERIFY(first.waitEnded(30000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);

        ChildProcess next;
        shareProfile(next, first);
        QVERIFY2(reachesFirstFrame(next), qPrintable(next.allText()));
    }
};

VORLA_TEST_MAIN(TestOneProfile)
#include "tst_oneprofile.moc"
