// ctest-labels: ssh pg process
// Connections that open through an SSH tunnel: the loopback sshd forwards to
// the loopback PostgreSQL, with a HOME whose known_hosts starts empty.
#include "databaseadapter.h"
#include "managerfixture.h"
#include "queryexecutor.h"
#include "sshfixture.h"
#include "sshmanager.h"
#include "childprocess.h"
#include "sshtunnel.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
// The running ssh processes whose parent is `parent`, by pid.
QList<qint64> sshProcessesOf(qint64 parent)
{
    // Each process has a directory in /proc named by its pid. Directories without a readable stat
    // file are skipped by the failed open, so the names need no check of their own.
    QList<qint64> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process can end between the listing and this open. It is then left out, not treated as
        // an error.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "pid (comm) state ppid ..."
        const int close = line.lastIndexOf(')');
        // The name in parentheses may itself hold spaces or brackets, so the fields are counted
        // from the last ')'. For "4211 (ssh) S 4200 ..." close is 9, comm is the 3 characters from
        // index 6, "ssh", and the rest starts at index 11 with "S" and "4200".
        const QByteArray comm = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        // A zombie keeps its entry and its parent until it is reaped, so state Z is left out: it
        // no longer runs. The name must match exactly, which keeps ssh-keyscan out of the count.
        if (comm == "ssh" && rest.size() > 1 && rest.at(0) != "Z" && rest.at(1).toLongLong() == parent)
            found << pid.toLongLong();
    }
    return found;
}

// ssh processes that this test process started and that still run.
int sshChildren()
{
    // This counts direct children. The ssh of a program started through ChildProcess has that
    // program as its parent and does not show up here.
    return int(sshProcessesOf(getpid()).size());
}

// No process with this pid runs any more (gone, or a zombie nobody reaps).
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter stands two characters after the last ')'. A zombie counts as gone because
    // an orphaned ssh is reaped by whatever process inherits it, which may be late or not happen
    // at all.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// The local port of an `ssh -L port:host:port` command line.
int forwardedPort(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The kernel separates the arguments in cmdline with NUL bytes, so a split at '\0' gives back
    // the argument list, spaces inside arguments included.
    const QList<QByteArray> args = file.readAll().split('\0');
    const qsizetype at = args.indexOf("-L");
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).split(':').value(0).toInt() : 0;
}

// "level|message" of every SSH entry, oldest first.
QStringList sshLog(const LogManager &log)
{
    QStringList out;
    for (const QVariant &e : log.entries()) {
        const QVariantMap m = e.toMap();
        // The log also takes entries of other categories. Leaving them out here lets the tests
        // compare the whole list of SSH entries exactly.
        if (m.value(QStringLiteral("category")) == QLatin1String("SSH"))
            out << m.value(QStringLiteral("level")).toString() + QLatin1Char('|')
                    + m.value(QStringLiteral("message")).toString();
    }
    return out;
}

// The first log entry, of any category, whose message starts with the text. When none matches, the
// result is an empty map, so callers use size() > 0 to ask whether it was logged. A later entry
// with the same beginning is not reached.
QVariantMap entryWith(const LogManager &log, const QString &message)
{
    for (const QVariant &e : log.entries()) {
        if (e.toMap().value(QStringLiteral("message")).toString().startsWith(message))
            return e.toMap();
    }
    return {};
}

// Every signal of the manager that this path emits, in order.
struct Events
{
    // Each entry is the kind of signal and mostly the connection name, such as "pending:prod:1" or
    // "opened:prod", so one comparison checks both which signals came and in what order.
    QStringList list;
    QStringList hosts;
    QString fingerprints;
    QString lastError;
    QString lastResult;
    bool lastSuccess = false;
    QList<bool> pendingInList; // `pending` of the first record at each connectionPending
    int changes = 0;           // connectionsChanged so far

    explicit Events(ConnectionManager &m)
    {
        // The list is read back inside the signal handler. This shows whether connections()
        // already agrees with the signal at the moment it is emitted, which a look after the event
        // loop could not tell.
        QObject::connect(&m, &ConnectionManager::connectionPending, &m, [this, &m](const QString &n, bool p) {
            list << QStringLiteral("pending:%1:%2").arg(n, p ? "1" : "0");
            pendingInList << m.connections().value(0).toMap().value(QStringLiteral("pending")).toBool();
        });
        QObject::connect(&m, &ConnectionManager::hostKeyConfirmationRequired, &m,
                         [this](const QString &n, const QString &h, const QString &f) {
                             list << QStringLiteral("hostkey:") + n;
                             hosts << h;
                             fingerprints = f;
                         });
        QObject::connect(&m, &ConnectionManager::connectionOpened, &m,
                         [this](const QString &n) { list << QStringLiteral("opened:") + n; });
        QObject::connect(&m, &ConnectionManager::connectionError, &m, [this](const QString &n, const QString &e) {
            list << QStringLiteral("error:") + n;
            lastError = e;
        });
        // Counted apart and kept out of `list`, so the exact sequences the tests expect do not
        // depend on how often the list was refreshed.
        QObject::connect(&m, &ConnectionManager::connectionsChanged, &m, [this] { ++changes; });
        QObject::connect(&m, &ConnectionManager::testPending, &m, [this](bool p) {
            list << (p ? QStringLiteral("testPending:1") : QStringLiteral("testPending:0"));
        });
        QObject::connect(&m, &ConnectionManager::testResult, &m, [this](bool ok, const QString &msg) {
            list << QStringLiteral("testResult");
            lastSuccess = ok;
            lastResult = msg;
        });
    }
};

// Milliseconds. This is an upper limit for the QTRY macros, which go on as soon as their condition
// holds, so a large value costs time only when a test fails.
const int kLong = 40000;
} // namespace

// Each test first prepares its records, settings and trusted keys, then calls start() with m_ssh,
// attaches an Events and waits for signals in the event loop. Events has to be attached before
// control returns to that loop, or the first signals of a reopen would be missed.
class TestConnectionSsh : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagerFixture> m_fx;
    // Built on m_fx's store and handed to the manager as a plain pointer. It therefore has to go
    // after the manager and before m_fx, which is the order cleanup() keeps.
    std::unique_ptr<SshManager> m_ssh;
    // The id of the configuration that init() adds from SshFixture::config(). Tests that need a
    // second route to the same server add another with addSshConfig().
    QString m_configId;

    static QString pgPort() { return TestServices::value("PG_PORT"); }

    // The form of a connection as the user would fill it in, password included. An empty
    // sshConfigId means a direct connection without a tunnel.
    QVariantMap pgMap(const QString &name, const QString &sshConfigId) const
    {
        return {{"name", name},
                {"driver", "QPSQL"},
                {"host", TestServices::value("PG_HOST")},
                {"port", pgPort().toInt()},
                {"database", TestServices::value("PG_DATABASE")},
                {"username", TestServices::value("PG_USER")},
                {"password", TestServices::value("PG_PASSWORD")},
                {"sshConfigId", sshConfigId},
                {"timeout", 10}};
    }

    // A saved connection as the file holds it, its password in the keychain.
    void saveConnection(const QString &name, const QString &sshConfigId)
    {
        // take() hands the password to the keychain and removes it from the map in one step, so
        // the file written next does not contain it. The file is replaced as a whole and then
        // holds this one record. Call this before start(), which reopens what the file lists.
        QVariantMap map = pgMap(name, sshConfigId);
        m_fx->keychain->setEntry(name, map.take("password").toString());
        ManagerFixture::writeFile(QJsonDocument(QJsonObject{{"version", 1},
                                                            {"connections", QJsonArray{QJsonObject::fromVariantMap(map)}}})
                                      .toJson());
    }

    // Adds the fixture's configuration with single keys replaced, for example only "host" by
    // "localhost". The new id is read from the end of the list, so this relies on addConfig()
    // appending.
    QString addSshConfig(const QVariantMap &overrides = {})
    {
        QVariantMap config = SshFixture::config();
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            config.insert(it.key(), it.value());
        m_ssh->addConfig(config);
        return m_ssh->configs().last().toMap().value("id").toString();
    }

    // Asks the server on which port it accepted the connection. Through a tunnel the client dials
    // a local port, but the answer is still PostgreSQL's own port, so it proves where the forward
    // ends. A failure comes back as its text, which then appears in the failed comparison.
    QString serverPortThrough(const QString &name)
    {
        DatabaseAdapter *a = m_fx->manager->adapter(name);
        if (!a)
            return QStringLiteral("no adapter");
        const QueryResult r = a->execute(QStringLiteral("SELECT inet_server_port()"));
        return r.success && !r.rows.isEmpty() ? r.rows.first().value(0).toString() : r.error;
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        VORLA_REQUIRE_SERVICE("pg");
    }

    void init()
    {
        // Known hosts and stored configurations are cleared before the objects that use them are
        // built. Every test thus begins with an untrusted server; one that wants no prompt calls
        // SshFixture::trustServer() itself.
        SshFixture::forgetHosts();
        QSettings().remove("sshConfigs");
        ManagerFixture::wipe();
        m_fx = std::make_unique<ManagerFixture>();
        m_ssh = std::make_unique<SshManager>(&m_fx->store);
        m_configId = addSshConfig();
    }

    void cleanup()
    {
        // The manager uses m_ssh, and m_ssh uses the store inside m_fx, so they are taken down in
        // that order. Tests that have already reset some of them lose nothing, since resetting an
        // empty pointer does nothing.
        m_fx->manager.reset();
        m_ssh.reset();
        m_fx.reset();
        // A process may need a moment to end, hence the polling. An ssh still running here was
        // left behind by the test that just ended, and would upset the counts of the next one.
        QTRY_COMPARE(sshChildren(), 0);
    }

    // The program itself, with one saved connection through the SSH server:
    // SIGTERM, SIGINT and SIGHUP end it through its quit path (a normal
    // exit with code 0, the tunnel stopped); killed outright, its ssh goes
    // with it.
    void signalsEndTheProgramAndItsTunnel_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }
    void signalsEndTheProgramAndItsTunnel()
    {
        QFETCH(int, signal);
        ChildProcess program;
        const QString home = program.home();
        QVERIFY(QDir().mkpath(home + QStringLiteral("/.ssh")));
        // The program runs without anyone to answer a host key prompt, so its home gets the
        // server's key beforehand. Otherwise the open would stop at the question and no tunnel
        // would come up.
        QVERIFY(QFile::copy(TestServices::value("SSH_KNOWN_HOSTS"), home + QStringLiteral("/.ssh/known_hosts")));
        {
            // The settings object lives in its own block and is synced and checked there, so the
            // configuration is on disk before the program starts and reads it.
            QSettings conf(home + QStringLiteral("/config/vorla/vorla.conf"), QSettings::IniFormat);
            QVariantMap config = SshFixture::config();
            // The id is fixed here because the connection record below has to name the same one.
            config.insert("id", "tunnel-1");
            conf.setValue("sshConfigs", QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject::fromVariantMap(config)})
                                                              .toJson(QJsonDocument::Compact)));
            conf.sync();
            QCOMPARE(conf.status(), QSettings::NoError);
        }
        QVariantMap connection = pgMap("through-ssh", "tunnel-1");
        // No keychain in the child: libpq takes the password from here.
        program.setEnv("PGPASSWORD", connection.take("password").toString());
        QVERIFY(QDir().mkpath(program.dataDir()));
        QFile file(program.dataDir() + QStringLiteral("/connections.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"version", 1},
                                             {"connections", QJsonArray{QJsonObject::fromVariantMap(connection)}}})
                       .toJson());
        // Closing flushes the buffered records; the program must not start on a half-written file.
        file.close();

        program.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(program.waitStarted());
        const qint64 pid = program.pid();
        qint64 ssh = 0;
        // The assignment inside the condition keeps the pid that ended the wait. While the program
        // has no ssh child yet, value(0) yields 0 and the polling goes on.
        QTRY_VERIFY_WITH_TIMEOUT((ssh = sshProcessesOf(pid).value(0)) > 0, kLong);
        // Read while ssh still runs: its command line disappears from /proc with the process, and
        // the port is needed again after the end.
        const int port = forwardedPort(ssh);
        QVERIFY(port > 0);
        // The signal is sent only when the forward accepts connections, so the test covers a
        // working tunnel and not one still starting.
        QTRY_VERIFY_WITH_TIMEOUT(SshFixture::acceptsConnections(port), kLong);

        QCOMPARE(::kill(pid_t(pid), signal), 0);
        QVERIFY(program.waitEnded(30000));
        // SIGKILL cannot be caught, so none of the program's own clean-up runs and QProcess
        // reports a crash. That ssh ends all the same must come from something other than the quit
        // path.
        if (signal == SIGKILL) {
            QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        } else {
            // QProcess also reports a crash when a signal with its default action ends the
            // program. A normal exit with code 0 therefore shows that the signal was turned into
            // an orderly quit.
            QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(program.allText()));
            QCOMPARE(program.exitCode(), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(processGone(ssh), 5000);
        QVERIFY(!SshFixture::acceptsConnections(port));
    }

    void unknownHostAsksThenAcceptOpensThroughTheTunnel()
    {
        saveConnection("prod", m_configId);
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.size(), 3, kLong);
        // The pending state ends before the question is asked: while the user decides, nothing is
        // in progress.
        QCOMPARE(ev.list, (QStringList{"pending:prod:1", "pending:prod:0", "hostkey:prod"}));
        QCOMPARE(ev.pendingInList, (QList<bool>{true, false}));
        QCOMPARE(ev.hosts, QStringList{SshFixture::host() + ":" + QString::number(SshFixture::port())});
        QVERIFY2(ev.fingerprints.contains(TestServices::value("SSH_HOSTKEY_SHA256")), qPrintable(ev.fingerprints));
        QVERIFY(!cm.isConnected("prod"));
        QVERIFY(cm.adapter("prod") == nullptr);
        // The full list is compared, so an extra SSH entry fails the test just as a missing one
        // does.
        QCOMPARE(sshLog(m_fx->log),
                 (QStringList{"info|Opening SSH tunnel → " + TestServices::value("PG_HOST") + ":" + pgPort(),
                              "warn|Unknown SSH host key for " + ev.hosts.first() + " — confirmation required"}));
        const QVariantMap opening = entryWith(m_fx->log, "Opening SSH tunnel").value("detail").toMap();
        QCOMPARE(opening.value("sshConfigId").toString(), m_configId);
        QCOMPARE(opening.value("remotePort").toString(), pgPort());
        // Showing the key must not store it. Until the user accepts, known_hosts stays empty.
        QVERIFY(SshFixture::knownHostsText().isEmpty());

        cm.acceptHostKey("prod");
        // Checked without waiting: the key has to be saved by the time acceptHostKey() returns,
        // because the new ssh started next relies on it.
        QVERIFY(isHostKnown(SshFixture::host(), SshFixture::port()));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:prod"), kLong);
        // The first three events belong to the attempt that ended in the prompt. From index 3 on,
        // the accept has to run a complete second open.
        QCOMPARE(ev.list.mid(3), (QStringList{"pending:prod:1", "pending:prod:0", "opened:prod"}));
        QCOMPARE(sshLog(m_fx->log).at(2), QStringLiteral("info|Host key trusted and saved to known_hosts"));

        // The adapter reached PostgreSQL through the tunnel's local port.
        const QVariantMap tunnel = entryWith(m_fx->log, "SSH tunnel established on :").value("detail").toMap();
        const int localPort = tunnel.value("localPort").toInt();
        // If the local port equalled the database's, the checks below could not tell a tunnelled
        // connection from a direct one.
        QVERIFY(localPort > 0 && localPort != pgPort().toInt());
        const QVariantMap connected = entryWith(m_fx->log, "Connected · QPSQL").value("detail").toMap();
        // The adapter is given the loopback end of the forward in place of the configured host and
        // port.
        QCOMPARE(connected.value("host").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(connected.value("port").toInt(), localPort);
        QCOMPARE(serverPortThrough("prod"), pgPort());
        // The saved record keeps the database's own address.
        QCOMPARE(cm.connections().at(0).toMap().value("port").toString(), pgPort());
        // One process for one open connection: the attempt that stopped at the prompt left no ssh
        // behind.
        QCOMPARE(sshChildren(), 1);

        cm.closeConnection("prod");
        // No polling here: both the forward and its process have to be gone when closeConnection()
        // returns.
        QVERIFY(!SshFixture::acceptsConnections(localPort));
        QCOMPARE(sshChildren(), 0);
    }

    void rejectCancelsAndReconnectAsksAgain()
    {
        saveConnection("prod", m_configId);
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.size(), 3, kLong);
        cm.rejectHostKey("prod");
        QCOMPARE(ev.list.last(), QStringLiteral("error:prod"));
        QCOMPARE(ev.lastError, QStringLiteral("SSH host key was not trusted — connection cancelled."));
        QCOMPARE(sshLog(m_fx->log).last(), "warn|" + ev.lastError);
        // The prompt was used up by the first answer. A second reject and a late accept find
        // nothing to answer, so the list stays at 4 events and no known_hosts file appears.
        cm.rejectHostKey("prod");
        cm.acceptHostKey("prod");
        QCOMPARE(ev.list.size(), 4);
        QVERIFY(!QFileInfo::exists(knownHostsPath()));

        cm.reconnect("prod");
        // The reject is not remembered. The host is still unknown, so a new attempt leads to a
        // second prompt.
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.count("hostkey:prod"), 2, kLong);
    }

    void testAsksThenAcceptRerunsTheWholeTest()
    {
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        // The name is the test's as typed.
        const QVariantMap form = pgMap(" draft ", m_configId);
        cm.testConnection(form);
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.size(), 3, kLong);
        QCOMPARE(ev.list, (QStringList{"testPending:1", "testPending:0", "hostkey: draft "}));

        // Prompts are found by the exact name. "draft" without the blanks matches none, so the
        // list still has 3 events, and the next call with the blanks is the one that answers.
        cm.acceptHostKey("draft");
        QCOMPARE(ev.list.size(), 3);
        cm.acceptHostKey(" draft ");
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.size(), 6, kLong);
        QCOMPARE(ev.list.mid(3), (QStringList{"testPending:1", "testPending:0", "testResult"}));
        QVERIFY2(ev.lastSuccess, qPrintable(ev.lastResult));
        QCOMPARE(ev.lastResult, QStringLiteral("Connection successful."));
        // The test's tunnel is gone with the test; only the trust is logged.
        QCOMPARE(sshChildren(), 0);
        QCOMPARE(sshLog(m_fx->log), QStringList{"info|Host key trusted and saved to known_hosts"});
        QVERIFY(m_fx->connLog().isEmpty());
        // A test saves nothing: a successful one leaves neither a record nor a connection entry in
        // the log.
        QVERIFY(cm.connections().isEmpty());
    }

    void testRejectedReportsItsResult()
    {
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.testConnection(pgMap("draft", m_configId));
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.size(), 3, kLong);
        cm.rejectHostKey("draft");
        // The reject ends the test at once, without returning to the event loop, so both events
        // are there right after the call. testPending:0 comes a second time, before the result,
        // although the prompt had already ended the pending state.
        QCOMPARE(ev.list.mid(3), (QStringList{"testPending:0", "testResult"}));
        QVERIFY(!ev.lastSuccess);
        QCOMPARE(ev.lastResult, QStringLiteral("SSH host key was not trusted — connection cancelled."));
    }

    void missingConfiguration()
    {
        saveConnection("prod", "gone");
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        // A reopen with an unknown configuration id fails before the pending state begins, so the
        // error is the single event. The test below, given the same id, does go through pending 1
        // and 0 before its result.
        QTRY_COMPARE(ev.list, QStringList{"error:prod"});
        QCOMPARE(ev.lastError, QStringLiteral("SSH config not found for \"prod\"."));
        cm.testConnection(pgMap("prod", "gone"));
        QTRY_VERIFY(ev.list.contains("testResult"));
        QCOMPARE(ev.list.mid(1), (QStringList{"testPending:1", "testPending:0", "testResult"}));
        QCOMPARE(ev.lastResult, QStringLiteral("SSH config not found."));
        QVERIFY(sshLog(m_fx->log).isEmpty());
    }

    // The SSH login works but the database port behind it is closed.
    void tunnelFailureIsReportedAndLogged()
    {
        // With the host already trusted, no prompt comes in between and the failure can only arise
        // behind the login.
        QVERIFY(SshFixture::trustServer());
        const int closed = SshFixture::closedPort();
        QVariantMap map = pgMap("prod", m_configId);
        map.insert("port", closed);
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.addConnection(map);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("error:prod"), kLong);
        QCOMPARE(ev.list, (QStringList{"pending:prod:1", "pending:prod:0", "error:prod"}));
        const QString expected = QStringLiteral("SSH tunnel failed: SSH is connected, but forwarding to %1:%2 failed.")
                                     .arg(TestServices::value("PG_HOST"))
                                     .arg(closed);
        // Only the beginning is compared, so the message may go on with further detail after this
        // sentence.
        QVERIFY2(ev.lastError.startsWith(expected), qPrintable(ev.lastError));
        const QVariantMap failed = entryWith(m_fx->log, "SSH tunnel failed: ");
        QCOMPARE(failed.value("level").toString(), QStringLiteral("error"));
        QCOMPARE(failed.value("message").toString(), ev.lastError);
        QCOMPARE(failed.value("detail").toMap().value("remotePort").toInt(), closed);
        QVERIFY(cm.adapter("prod") == nullptr);
        // Checked without polling: when the error is reported, the ssh of the failed tunnel has
        // already been cleaned up.
        QCOMPARE(sshChildren(), 0);

        cm.testConnection(map);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("testResult"), kLong);
        QVERIFY(ev.lastResult.startsWith(expected));
    }

    // A forward that carried start()'s check but no longer reaches its
    // target when the database opens through it (here a listener that
    // closes in between; a target slow to refuse, or a loaded machine, does
    // the same): the driver only sees its connection dropped, and what is
    // reported and logged is the tunnel's failure.
    void forwardFailingAfterTheCheckIsReportedAsTheTunnels()
    {
        QVERIFY(SshFixture::trustServer());
        auto listener = std::make_unique<QTcpServer>();
        QVERIFY(listener->listen(QHostAddress::LocalHost));
        const int port = listener->serverPort();
        QVariantMap map = pgMap("prod", m_configId);
        map.insert("host", "127.0.0.1");
        map.insert("port", port);
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        // Holding the opens keeps the database from connecting while the tunnel may still be set
        // up. This gives the test a gap: the listener has to exist until the tunnel is logged as
        // established and be gone before releaseOpens().
        cm.holdOpens();
        cm.addConnection(map);
        QTRY_VERIFY_WITH_TIMEOUT(entryWith(m_fx->log, "SSH tunnel established on :").size() > 0, kLong);
        listener.reset();
        cm.releaseOpens();
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("error:prod"), kLong);
        const QString expected =
            QStringLiteral("SSH tunnel failed: SSH is connected, but forwarding to 127.0.0.1:%1 failed.").arg(port);
        QVERIFY2(ev.lastError.startsWith(expected), qPrintable(ev.lastError));
        const QVariantMap failed = entryWith(m_fx->log, "SSH tunnel failed: ");
        QCOMPARE(failed.value("level").toString(), QStringLiteral("error"));
        QCOMPARE(failed.value("message").toString(), ev.lastError);
        QCOMPARE(failed.value("detail").toMap().value("remotePort").toInt(), port);
        QVERIFY(cm.adapter("prod") == nullptr);
        QTRY_COMPARE(sshChildren(), 0);
    }

    // PostgreSQL refuses the login behind a working tunnel: the ssh process
    // goes with the failed open.
    void refusedDatabaseLeavesNoTunnel()
    {
        QVERIFY(SshFixture::trustServer());
        QVariantMap map = pgMap("prod", m_configId);
        map.insert("password", "wrong");
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.addConnection(map);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("error:prod"), kLong);
        // The tunnel did come up, so the error belongs to the database login and not to SSH.
        QVERIFY(entryWith(m_fx->log, "SSH tunnel established on :").size() > 0);
        QVERIFY(!cm.isConnected("prod"));
        QCOMPARE(sshChildren(), 0);
    }

    // Two prompts under one name are answered in the order they came, each
    // with the keys it showed: here a reopen through 127.0.0.1, then a test of
    // the same name through "localhost".
    void promptsOfOneNameAreAnsweredInOrder()
    {
        const QString viaName = addSshConfig({{"host", "localhost"}});
        saveConnection("prod", m_configId);
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        // The first prompt must be there before the test is started; otherwise the order of the
        // two would be left to chance.
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.count("hostkey:prod"), 1, kLong);
        cm.testConnection(pgMap("prod", viaName));
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.count("hostkey:prod"), 2, kLong);
        QCOMPARE(ev.hosts.at(1), "localhost:" + QString::number(SshFixture::port()));

        cm.acceptHostKey("prod"); // the first prompt: 127.0.0.1, the reopen
        QVERIFY(isHostKnown(SshFixture::host(), SshFixture::port()));
        // Accepting the first prompt trusts the host that prompt showed and leaves the other one
        // unknown.
        QVERIFY(!isHostKnown("localhost", SshFixture::port()));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:prod"), kLong);
        QCOMPARE(ev.list.count("testResult"), 0);

        cm.rejectHostKey("prod"); // the second: the test
        QCOMPARE(ev.list.last(), QStringLiteral("testResult"));
        QCOMPARE(ev.lastResult, QStringLiteral("SSH host key was not trusted — connection cancelled."));
        // Rejecting the test under the same name leaves the open connection alone.
        QVERIFY(cm.isConnected("prod"));
    }

    // Connections to one server under two names ("127.0.0.1", "localhost")
    // raise one prompt each; a prompt for a connection removed meanwhile
    // trusts the key but brings nothing back.
    void acceptAfterRemovalOpensNothing()
    {
        const QString viaName = addSshConfig({{"host", "localhost"}});
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.addConnection(pgMap("a", m_configId));
        cm.addConnection(pgMap("b", viaName));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("hostkey:a") && ev.list.contains("hostkey:b"), kLong);
        // Removed while its prompt is still unanswered. The accept that follows can save the key
        // but has no record left to open.
        cm.removeConnection("a");
        cm.acceptHostKey("a");
        QVERIFY(isHostKnown(SshFixture::host(), SshFixture::port()));
        cm.acceptHostKey("b");
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:b"), kLong);
        // Leaves time for a wrongly started open to show itself, since an absent signal cannot be
        // waited for.
        QTest::qWait(200);
        QVERIFY(!ev.list.contains("opened:a"));
        QVERIFY(cm.adapter("a") == nullptr);
        // The one process is the tunnel of "b"; a second would mean "a" had been given one.
        QCOMPARE(sshChildren(), 1);
        QCOMPARE(serverPortThrough("b"), pgPort());
    }

    // Editing or removing a connection stops its tunnel; a tunnel still being
    // opened for a removed connection is dropped when it arrives.
    void editAndRemoveStopTunnels()
    {
        QVERIFY(SshFixture::trustServer());
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.addConnection(pgMap("a", m_configId));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:a"), kLong);
        QCOMPARE(sshChildren(), 1);

        QVariantMap direct = pgMap("a2", QString());
        // An edit without a password key stands for a password left untouched. "a2" can log in
        // only if the one stored for "a" carries over to the new name.
        direct.remove("password");
        cm.updateConnection("a", direct);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:a2"), kLong);
        // "a2" connects directly, so a count of 0 shows that the tunnel of "a" was stopped by the
        // edit.
        QCOMPARE(sshChildren(), 0);

        cm.addConnection(pgMap("c", m_configId));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("pending:c:1"), kLong);
        cm.removeConnection("c");
        // The tunnel for "c" may still be on its way. A check made at once could see 0 simply
        // because ssh had not started yet, so its arrival gets time first.
        QTest::qWait(3000);
        QTRY_COMPARE_WITH_TIMEOUT(sshChildren(), 0, kLong);
        QVERIFY(!ev.list.contains("opened:c"));
        QVERIFY(cm.adapter("c") == nullptr);
    }

    // Names that may not reach ssh fail a reopen before any tool starts, and
    // an ssh-keyscan that cannot start says so instead of timing out.
    void reopenRefusesBadNamesAndReportsAMissingKeyscan()
    {
        // A record stored before names were checked.
        QJsonArray stored = QJsonDocument::fromJson(QSettings().value("sshConfigs").toString().toUtf8()).array();
        // Written straight into the settings, past addConfig(), to stand for an old record. The
        // manager is then rebuilt so that it reads the changed list.
        stored.append(QJsonObject{{"id", "bad"}, {"name", "old"}, {"host", "-oProxyCommand=touch x"}, {"username", "u"}});
        QSettings().setValue("sshConfigs", QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
        m_ssh = std::make_unique<SshManager>(&m_fx->store);
        saveConnection("old", "bad");
        SshFixture::LoggingToolsOnPath tools;
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("error:old"), kLong);
        QCOMPARE(ev.lastError, QStringLiteral("SSH tunnel failed: The SSH host name is not valid: it must not begin "
                                              "with \"-\" or contain white space or control characters."));
        // An empty call log shows that the name was refused before any of the logged tools ran,
        // not by ssh itself.
        QCOMPARE(tools.calls(), QString());
        QVERIFY(cm.adapter("old") == nullptr);

        SshFixture::NoToolsOnPath noTools;
        // This host is not trusted, so its key must be fetched first, and with no tools on the
        // path that step cannot start.
        cm.addConnection(pgMap("new", m_configId));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("error:new"), kLong);
        QVERIFY2(ev.lastError.startsWith(QStringLiteral("SSH tunnel failed: Could not start ssh-keyscan: ")),
                 qPrintable(ev.lastError));
    }

    // The tunnel's ssh dies under an open connection: the connection is
    // taken down, reported and logged, a query running through it fails
    // rather than hangs, and reconnect opens a new tunnel.
    void lostTunnelTakesTheConnectionDown()
    {
        QVERIFY(SshFixture::trustServer());
        // The shared test database holds tables only when other suites ran
        // first: one of its own, so that the schema read below has something.
        {
            // A connection of its own, not through the tunnel. The block ends the QSqlDatabase and
            // QSqlQuery objects before removeDatabase(), which Qt requires: removing a connection
            // still in use leaves them invalid.
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("seed"));
            admin.setHostName(TestServices::value("PG_HOST"));
            admin.setPort(pgPort().toInt());
            admin.setDatabaseName(TestServices::value("PG_DATABASE"));
            admin.setUserName(TestServices::value("PG_USER"));
            admin.setPassword(TestServices::value("PG_PASSWORD"));
            QVERIFY(admin.open());
            QSqlQuery q(admin);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS public.lost_tunnel_probe (id int)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.addConnection(pgMap("prod", m_configId));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:prod"), kLong);
        // The schema list has to hold something now, or finding it empty after the loss would
        // prove nothing.
        QVERIFY(!cm.schemas("prod").isEmpty());
        const int firstPort = entryWith(m_fx->log, "SSH tunnel established on :").value("detail").toMap()
                                  .value("localPort").toInt();
        const qint64 pid = m_ssh->tunnelProcessId("prod");
        QVERIFY(pid > 0);

        // A statement that is still running when the tunnel goes.
        QueryExecutor executor(&cm, nullptr);
        QSignalSpy finished(&executor, &QueryExecutor::executionFinished);
        QSignalSpy failed(&executor, &QueryExecutor::executionError);
        // The statement sleeps on the server for 5 seconds, so it is still running when the tunnel
        // is killed.
        executor.execute(-1, "prod", QStringLiteral("SELECT pg_sleep(5)"));
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("watch"));
            admin.setHostName(TestServices::value("PG_HOST"));
            admin.setPort(pgPort().toInt());
            admin.setDatabaseName(TestServices::value("PG_DATABASE"));
            admin.setUserName(TestServices::value("PG_USER"));
            admin.setPassword(TestServices::value("PG_PASSWORD"));
            QVERIFY(admin.open());
            QSqlQuery q(admin);
            // Polls the server over a direct connection until it reports the statement as active.
            // The filter compares the whole query text, so this query does not find itself.
            QTRY_VERIFY_WITH_TIMEOUT(q.exec(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE state = 'active' "
                                                           "AND query = 'SELECT pg_sleep(5)'"))
                                         && q.next(),
                                     kLong);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("watch"));

        const int changesBefore = ev.changes;
        QElapsedTimer sinceKill;
        sinceKill.start();
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("error:prod"), kLong);
        const qint64 reportedMs = sinceKill.elapsed();
        QCOMPARE(ev.lastError, QStringLiteral("SSH tunnel closed unexpectedly. Reconnect to open it again."));
        // The loss has to refresh the list exactly once, however many steps are needed to take the
        // connection down.
        QCOMPARE(ev.changes, changesBefore + 1);
        QVERIFY(!cm.isConnected("prod"));
        QVERIFY(cm.adapter("prod") == nullptr);
        QVERIFY(cm.schemas("prod").isEmpty());
        QCOMPARE(sshLog(m_fx->log).count(QStringLiteral("error|SSH tunnel closed unexpectedly")), 1);
        QVERIFY(entryWith(m_fx->log, "SSH tunnel closed unexpectedly").value("detail").toMap().contains("output"));
        // Signal 0 only asks whether the pid exists, and it still does for a zombie. ESRCH
        // therefore shows that the dead ssh was also reaped.
        QTRY_VERIFY(::kill(pid_t(pid), 0) == -1 && errno == ESRCH);
        QCOMPARE(sshChildren(), 0);

        // The running query is reported separately from the connection and may end later, so it
        // gets a wait of its own. Its result must be a failure with a text.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, kLong);
        const qint64 queryMs = sinceKill.elapsed();
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY2(!failed.isEmpty() && !failed.at(0).at(0).toString().isEmpty(), "the run failed without a text");
        qInfo("lost tunnel reported after %lld ms, the running query failed after %lld ms", reportedMs, queryMs);

        cm.reconnect("prod");
        QTRY_COMPARE_WITH_TIMEOUT(ev.list.count("opened:prod"), 2, kLong);
        QList<int> ports;
        for (const QVariant &e : m_fx->log.entries()) {
            if (e.toMap().value("message").toString().startsWith("SSH tunnel established on :"))
                ports << e.toMap().value("detail").toMap().value("localPort").toInt();
        }
        QCOMPARE(ports.size(), 2);
        // The log keeps both entries in order, so the second port belongs to the reconnect. A
        // different port shows that a new forward was set up.
        QVERIFY(ports.at(1) != firstPort);
        QCOMPARE(serverPortThrough("prod"), pgPort());
    }

    // Ends that the program causes itself are not a lost tunnel.
    void deliberateEndsReportNothing()
    {
        QVERIFY(SshFixture::trustServer());
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        QSignalSpy closed(m_ssh.get(), &SshManager::tunnelClosed);
        for (const char *name : {"a", "b", "c", "d"}) {
            cm.addConnection(pgMap(name, m_configId));
            QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains(QStringLiteral("opened:") + name), kLong);
        }
        cm.closeConnection("a");
        cm.removeConnection("b");
        // The edit keeps the SSH configuration but changes the name, so the tunnel of "c" ends and
        // "c2" gets one of its own.
        QVariantMap edited = pgMap("c2", m_configId);
        edited.remove("password");
        cm.updateConnection("c", edited);
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("opened:c2"), kLong);
        // A second tunnel adopted under a name replaces the first.
        auto *replacement = new SshTunnel;
        QString error;
        // The replacement has to be running before it is adopted. start() returns a positive
        // number on success; otherwise the reason is in `error`.
        QVERIFY2(replacement->start(SshFixture::config(), TestServices::value("PG_HOST"), pgPort().toInt(), error) > 0,
                 qPrintable(error));
        m_ssh->adoptTunnel("d", replacement);
        m_ssh->stopTunnel("d");
        // "c2" still has its tunnel here, so taking down the manager and then m_ssh covers the end
        // of the program as well. The spy keeps its count after its sender is gone.
        m_fx->manager.reset();
        m_ssh.reset();
        QCOMPARE(closed.size(), 0);
        QVERIFY(!ev.list.contains("error:a") && !ev.list.contains("error:b") && !ev.list.contains("error:c")
                && !ev.list.contains("error:c2") && !ev.list.contains("error:d"));
        QCOMPARE(sshLog(m_fx->log).filter(QStringLiteral("closed unexpectedly")), QStringList());
    }

    // A test's own tunnel is never adopted and so never watched.
    void unadoptedTunnelIsNotWatched()
    {
        QVERIFY(SshFixture::trustServer());
        QSignalSpy closed(m_ssh.get(), &SshManager::tunnelClosed);
        SshTunnel tunnel;
        QSignalSpy own(&tunnel, &SshTunnel::closedUnexpectedly);
        QString error;
        QVERIFY2(tunnel.start(SshFixture::config(), TestServices::value("PG_HOST"), pgPort().toInt(), error) > 0,
                 qPrintable(error));
        QCOMPARE(::kill(pid_t(tunnel.processId()), SIGKILL), 0);
        // The tunnel object notices the death of its own ssh and says so; the manager stays silent
        // because it was never given this tunnel.
        QTRY_COMPARE(own.size(), 1);
        QCOMPARE(closed.size(), 0);
    }

    // The manager goes while a tunnel is being started: the tunnel is
    // stopped, never left running with nobody to stop it.
    void managerGoneWhileATunnelStarts()
    {
        QVERIFY(SshFixture::trustServer());
        ConnectionManager &cm = m_fx->start(m_ssh.get());
        Events ev(cm);
        cm.addConnection(pgMap("a", m_configId));
        QTRY_VERIFY_WITH_TIMEOUT(ev.list.contains("pending:a:1"), kLong);
        // The manager is removed only once an ssh process exists, so the start is really under way
        // and there is something to stop.
        QTRY_COMPARE(sshChildren(), 1);
        m_fx->manager.reset();
        QTRY_COMPARE_WITH_TIMEOUT(sshChildren(), 0, kLong);
        // A second look after a pause catches an ssh that is started late, after the first count
        // had already reached 0.
        QTest::qWait(2000);
        QCOMPARE(sshChildren(), 0);
    }
};

VORLA_TEST_MAIN(TestConnectionSsh)
#include "tst_connectionssh.moc"
