// ctest-labels: process
// One program per profile, with real processes: a second start on the data
// folder of a running program hands its link to that program and ends
// before it reads or writes any store, whatever it was given and whatever its
// runtime folder; a program that was killed, or any lock file left in the
// data folder, stops no later start; another profile starts beside it; a
// start that cannot hand over says why on standard error and in a window.
#include "childprocess.h"
#include "testmain.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The refusal the start showed in its window, or empty.
QString refusalShown(const ChildProcess &child)
{
    const QString prefix = QStringLiteral("vorla-refusal-report ");
    for (const QString &l : child.lines()) {
        if (l.startsWith(prefix)) {
            const QJsonObject report = QJsonDocument::fromJson(l.mid(prefix.size()).toUtf8()).object();
            return report.value(QStringLiteral("shown")).toBool() ? report.value(QStringLiteral("text")).toString()
                                                                   : QStringLiteral("<not shown>");
        }
    }
    return QString();
}

// A second start that ends at once, reporting a refusal's window.
void startSecond(ChildProcess &second, const QStringList &arguments = {})
{
    second.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
    second.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
    second.start(QStringLiteral(VORLA_BINARY), arguments);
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

    // The lock is in the data folder, so a start from another session (its
    // own runtime folder, or none, where Qt makes one under /tmp) finds the
    // running program and hands over to it, and nothing is saved twice.
    void otherRuntimeFolderHandsOver_data()
    {
        QTest::addColumn<QString>("firstRuntime");
        QTest::addColumn<QString>("secondRuntime");
        QTest::newRow("another runtime folder") << QStringLiteral("own") << QStringLiteral("other");
        QTest::newRow("none for the second") << QStringLiteral("own") << QStringLiteral("none");
        QTest::newRow("none for the first") << QStringLiteral("none") << QStringLiteral("own");
    }
    void otherRuntimeFolderHandsOver()
    {
        QFETCH(QString, firstRuntime);
        QFETCH(QString, secondRuntime);
        QTemporaryDir other;
        QVERIFY(QFile::setPermissions(other.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner));
        ChildProcess first;
        if (firstRuntime == QLatin1String("none"))
            first.unsetEnv(QStringLiteral("XDG_RUNTIME_DIR"));
        QVERIFY2(startFirst(first), qPrintable(first.allText()));
        const QString file = first.dataDir() + QStringLiteral("/connections.json");
        const QByteArray before = bytesOf(file);

        ChildProcess second;
        shareProfile(second, first);
        if (secondRuntime == QLatin1String("other"))
            second.setEnv(QStringLiteral("XDG_RUNTIME_DIR"), other.path());
        else if (secondRuntime == QLatin1String("none"))
            second.unsetEnv(QStringLiteral("XDG_RUNTIME_DIR"));
        startSecond(second, {QStringLiteral("vorla://query?sql=SELECT%2042")});
        QVERIFY(second.waitStarted());
        QVERIFY2(second.waitEnded(60000), qPrintable(second.allText()));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(second.hasLineStarting(QStringLiteral("vorla: already running on this profile (")),
                 qPrintable(second.allText()));
        QVERIFY(!second.hasLineStarting(QStringLiteral("vorla-startup firstframe ")));
        QTRY_COMPARE_WITH_TIMEOUT(linkReports(first), QStringList{QStringLiteral("SELECT 42")}, 30000);
        QVERIFY(first.running());
        QCOMPARE(bytesOf(file), before);
    }

    // Whatever a lock file holds, with no program holding its lock, the
    // next start runs; one that named its program says it took over.
    void leftLockFilesStopNoStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("said");
        QProcess gone;
        gone.start(QStringLiteral("/bin/true"));
        gone.waitForFinished();
        const QByteArray deadPid = QByteArray::number(gone.processId());
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("random bytes") << QByteArray("\x8f\x00\xffz\x13\n\n", 7) << false
                                      << QStringLiteral("a lock file that named no program (7 bytes)");
        QTest::newRow("a dead process") << "vorla lock\npid " + deadPid + "\nhost " + host + "\nsocket /nowhere\n"
                                        << false << QString::fromUtf8("process " + deadPid + " on " + host);
        QTest::newRow("another host's dead process")
            << QByteArray("vorla lock\npid 4242\nhost elsewhere.example\n") << false
            << QStringLiteral("process 4242 on elsewhere.example");
        QTest::newRow("a live process that is not the program")
            << "vorla lock\npid " + self + "\nhost " + host + "\n" << false
            << QString::fromUtf8("process " + self + " on " + host);
        QTest::newRow("Qt's lock of a live process") << "1\nsystemd\n" + host + "\n" << false
                                                     << QStringLiteral("a lock file that named no program");
        QTest::newRow("read-only") << QByteArray("vorla lock\npid 1\nhost elsewhere.example\n") << true
                                   << QStringLiteral("process 1 on elsewhere.example");
    }
    void leftLockFilesStopNoStart()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readOnly);
        QFETCH(QString, said);
        ChildProcess child;
        QVERIFY(QDir().mkpath(child.dataDir()));
        const QString lock = child.dataDir() + QStringLiteral("/vorla.lock");
        {
            QFile f(lock);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), content.size());
        }
        if (readOnly)
            QVERIFY(QFile::setPermissions(lock, QFileDevice::ReadOwner));
        QVERIFY2(reachesFirstFrame(child), qPrintable(child.allText()));
        const QString took = QStringLiteral("vorla: took over the lock of this profile (");
        QCOMPARE(child.hasLineStarting(took), !said.isEmpty());
        if (!said.isEmpty())
            QVERIFY2(child.allText().contains(said), qPrintable(child.allText()));
        // Given up at its end: the next start has nothing to take over.
        QCOMPARE(bytesOf(lock), QByteArray());
        ChildProcess next;
        shareProfile(next, child);
        QVERIFY2(reachesFirstFrame(next), qPrintable(next.allText()));
        QVERIFY(!next.hasLineStarting(took));
    }

    // A program on another host that shares the home holds the lock through
    // the file system; it cannot be reached, so the start says so and ends.
    void programOnAnotherHostIsSaid()
    {
        ChildProcess child;
        QVERIFY(QDir().mkpath(child.dataDir()));
        const QByteArray lock = QFile::encodeName(child.dataDir() + QStringLiteral("/vorla.lock"));
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &whole), 0);
        const QByteArray words("vorla lock\npid 4242\nhost elsewhere.example\n");
        QCOMPARE(::write(fd, words.constData(), size_t(words.size())), ssize_t(words.size()));

        startSecond(child);
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        ::close(fd);
        QCOMPARE(child.exitCode(), 1);
        QVERIFY2(child.hasLineStarting(QStringLiteral("vorla: already running on this profile (")),
                 qPrintable(child.allText()));
        const QString why = QStringLiteral("it runs on the host elsewhere.example (process 4242)");
        QVERIFY2(child.allText().contains(why), qPrintable(child.allText()));
        QVERIFY2(refusalShown(child).contains(why), qPrintable(child.allText()));
        QVERIFY(!QFile::exists(child.dataDir() + QStringLiteral("/connections.json")));
    }

    // A program that does not answer (stopped) and a link too long to hand
    // over are refused with their own reasons, on standard error and in a
    // window; the running program gets nothing.
    void refusalsAreSaid_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("why");
        QTest::newRow("no answer") << true << 0 << QStringLiteral("it did not answer within 30 s");
        // One argument holds at most 128 KiB; nine of them pass the limit.
        QTest::newRow("too long a link") << false << 9 << QStringLiteral("the link is too long to hand over (");
    }
    void refusalsAreSaid()
    {
        QFETCH(bool, stopped);
        QFETCH(int, pieces);
        QFETCH(QString, why);
        ChildProcess first;
        QVERIFY2(startFirst(first), qPrintable(first.allText()));
        const QString file = first.dataDir() + QStringLiteral("/connections.json");
        const QByteArray before = bytesOf(file);
        if (stopped)
            ::kill(pid_t(first.pid()), SIGSTOP);
        QStringList arguments{QStringLiteral("vorla://query?sql=SELECT%201")};
        for (int i = 0; i < pieces; ++i)
            arguments << QString(120000, QLatin1Char('x'));

        ChildProcess second;
        shareProfile(second, first);
        startSecond(second, arguments);
        QVERIFY(second.waitStarted());
        const bool ended = second.waitEnded(90000);
        if (stopped)
            ::kill(pid_t(first.pid()), SIGCONT);
        QVERIFY2(ended, qPrintable(second.allText()));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(second.allText().contains(QStringLiteral("vorla: already running on this profile (")
                                           + QDir::toNativeSeparators(first.dataDir()) + QStringLiteral("), but ")
                                           + why),
                 qPrintable(second.allText()));
        QVERIFY2(refusalShown(second).contains(why), qPrintable(second.allText()));
        QVERIFY(!second.hasLineStarting(QStringLiteral("vorla-startup firstframe ")));
        QVERIFY(first.running());
        QVERIFY(linkReports(first).isEmpty());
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

    // The socket a later start hands over through is the user's alone from
    // the moment it appears, whatever file mask the program was started
    // with, and it takes a hand-over.
    void socketIsTheOwnersAlone_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("mask 000") << 0;
        QTest::newRow("mask 002") << 02;
        QTest::newRow("mask 022") << 022;
    }
    void socketIsTheOwnersAlone()
    {
        QFETCH(int, mask);
        ChildProcess first;
        // The child takes the file mask the test has when it starts it.
        const mode_t before = ::umask(mode_t(mask));
        const bool started = startFirst(first);
        ::umask(before);
        QVERIFY2(started, qPrintable(first.allText()));

        QByteArray socket;
        for (const QByteArray &line : bytesOf(first.dataDir() + QStringLiteral("/vorla.lock")).split('\n')) {
            if (line.startsWith("socket "))
                socket = line.mid(7);
        }
        QVERIFY2(!socket.isEmpty(), bytesOf(first.dataDir() + QStringLiteral("/vorla.lock")).constData());
        struct stat info;
        QCOMPARE(::stat(socket.constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_uid, ::getuid());
        QCOMPARE(int(info.st_mode & (S_IRWXG | S_IRWXO)), 0);

        ChildProcess second;
        shareProfile(second, first);
        startSecond(second, {QStringLiteral("vorla://query?sql=SELECT%207")});
        QVERIFY(second.waitStarted());
        QVERIFY2(second.waitEnded(60000), qPrintable(second.allText()));
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(linkReports(first), QStringList{QStringLiteral("SELECT 7")}, 30000);
    }
};

VORLA_TEST_MAIN(TestOneProfile)
#include "tst_oneprofile.moc"
