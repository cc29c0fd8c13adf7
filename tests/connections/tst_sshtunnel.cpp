// ctest-labels: ssh pg process
// The ssh tunnel and login test against the loopback sshd, forwarding to the
// loopback PostgreSQL.
#include "sshfixture.h"
#include "sshmanager.h"
#include "sshtunnel.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>

namespace {
// PostgreSQL's own port as its server sees it, asked through `port`.
QString pgServerPort(int port, QString &error)
{
    // removeDatabase() requires that no QSqlDatabase or QSqlQuery of the connection is left, so
    // both live in the inner block and the name outlives them. A fresh UUID keeps the connection
    // from replacing another one.
    const QString name = QUuid::createUuid().toString();
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setDatabaseName(TestServices::value("PG_DATABASE"));
        db.setUserName(TestServices::value("PG_USER"));
        db.setPassword(TestServices::value("PG_PASSWORD"));
        // Limits the wait to 5 seconds, so a forward that accepts but leads nowhere ends as an
        // error and does not hang the test.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        if (db.open()) {
            QSqlQuery q(db);
            // The server names the port on which it took the connection. Through a tunnel that is
            // the database's port and not the local one, which proves where the traffic arrived.
            if (q.exec(QStringLiteral("SELECT inet_server_port()")) && q.next())
                answer = q.value(0).toString();
            else
                error = q.lastError().text();
        } else {
            error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

QVariantMap withKeys(QVariantMap map, std::initializer_list<std::pair<const char *, QVariant>> keys)
{
    // `map` is the function's own copy, so the caller's config stays as it was. A key that is
    // already there is replaced.
    for (const auto &k : keys)
        map.insert(QString::fromLatin1(k.first), k.second);
    return map;
}

// Between these two stands the reason for the failed start, which can differ by system, so the
// tests check the beginning and the end.
const QString kStartFailurePrefix = QStringLiteral("Could not start ssh: ");
const QString kStartFailureSuffix = QStringLiteral(". Make sure 'ssh' is on your PATH.");
} // namespace

class TestSshTunnel : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts without known hosts; one that needs to log in calls
    // SshFixture::trustServer() first.
    void init() { SshFixture::forgetHosts(); }

    void identityFilePicksTheKey_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath();
        QTest::newRow("absolute") << QVariantMap{{"keyPath", "/keys/id"}} << "/keys/id";
        QTest::newRow("trimmed") << QVariantMap{{"keyPath", "  /keys/id \n"}} << "/keys/id";
        // The tilde stands for the home folder when it is alone or followed by a slash. "~bob/id"
        // below is passed on unchanged.
        QTest::newRow("tilde alone") << QVariantMap{{"keyPath", "~"}} << home;
        QTest::newRow("tilde slash") << QVariantMap{{"keyPath", "~/.ssh/id_ed25519"}}
                                     << home + "/.ssh/id_ed25519";
        QTest::newRow("other user's tilde") << QVariantMap{{"keyPath", "~bob/id"}} << "~bob/id";
        QTest::newRow("relative") << QVariantMap{{"keyPath", "keys/id"}} << "keys/id";
        QTest::newRow("keyFile without keyPath") << QVariantMap{{"keyFile", "/kf"}} << "/kf";
        // The presence of keyPath decides, not its content: an empty one yields no key even though
        // keyFile is set.
        QTest::newRow("empty keyPath wins over keyFile")
            << QVariantMap{{"keyPath", ""}, {"keyFile", "/kf"}} << "";
        QTest::newRow("password method passes none")
            << QVariantMap{{"keyPath", "/keys/id"}, {"authMethod", "password"}} << "";
        // The method is compared with its case: "Password" is not "password", so the key stays in
        // use.
        QTest::newRow("other method keeps the key")
            << QVariantMap{{"keyPath", "/keys/id"}, {"authMethod", "Password"}} << "/keys/id";
        QTest::newRow("nothing") << QVariantMap{} << "";
    }
    void identityFilePicksTheKey()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QString, expected);
        QCOMPARE(identityFile(config), expected);
    }

    void failureSummaryKeepsTheLastFourLines_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("summary");
        // Without the trace and blank lines, six remain: one to six. The last four are kept,
        // trimmed of the blanks around "four" and the carriage return after "five".
        QTest::newRow("six lines")
            << "one\ndebug1: x\ntwo\nthree\n\n  four  \nfive\r\nsix\n" << "three\nfour\nfive\nsix";
        // Nothing is left after dropping trace and blank lines, so the fixed timeout text stands
        // in, as it does for empty output.
        QTest::newRow("only trace") << "debug1: a\ndebug2: b\n \n"
                                    << "ssh did not authenticate within 20 s.";
        QTest::newRow("empty") << "" << "ssh did not authenticate within 20 s.";
        // Trace lines look like "debug1:". This one has a capital and no digit, so it counts as a
        // message.
        QTest::newRow("Debug is not trace") << "Debug: kept\ndebug1: dropped"
                                            << "Debug: kept";
    }
    void failureSummaryKeepsTheLastFourLines()
    {
        QFETCH(QString, output);
        QFETCH(QString, summary);
        QCOMPARE(sshFailureSummary(output), summary);
    }

    void forwardDetailDropsChannelsAndRepeats_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("detail");
        // The lines differ in their channel number alone. Once that is removed they are equal, and
        // one remains.
        QTest::newRow("two refused channels")
            << "channel 2: open failed: connect failed: Connection refused\n"
               "channel 3: open failed: connect failed: Connection refused\n"
            << "open failed: connect failed: Connection refused";
        // The trimmed "b" comes first, then "a" from channel 10. The second "b", the blank line
        // and the "a" from channel 11 add nothing, and "c" closes the list.
        QTest::newRow("order of first appearance")
            << "  b\nchannel 10: a\nb\n\nchannel 11: a\nc" << "b\na\nc";
        QTest::newRow("prefix only at the start")
            << "note: channel 2: kept" << "note: channel 2: kept";
        // With no text behind it the prefix stays, less its trailing blank, rather than leaving an
        // empty line.
        QTest::newRow("prefix and nothing else") << "channel 4: \n" << "channel 4:";
        QTest::newRow("empty") << "" << "";
    }
    void forwardDetailDropsChannelsAndRepeats()
    {
        QFETCH(QString, output);
        QFETCH(QString, detail);
        QCOMPARE(forwardFailureDetail(output), detail);
    }

    void idleStopDoesNothing()
    {
        SshTunnel tunnel;
        // -1 means that there is no tunnel, before a start as well as after a stop or a failed
        // start.
        QCOMPARE(tunnel.localPort(), -1);
        tunnel.stop();
        tunnel.stop();
        QCOMPARE(tunnel.localPort(), -1);
        QVERIFY(!tunnel.isRunning());
    }

    // The forward really carries database traffic, whichever way the target
    // is named; stopping ends it.
    void tunnelReachesPostgres_data()
    {
        QTest::addColumn<QString>("remoteHost");
        // With no remote host the forward ends on the machine ssh logs in to, where the loopback
        // PostgreSQL also listens.
        QTest::newRow("empty means the ssh server") << "";
        QTest::newRow("ipv4") << TestServices::value("PG_HOST");
        QTest::newRow("padded") << "  " + TestServices::value("PG_HOST") + " ";
    }
    void tunnelReachesPostgres()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        VORLA_REQUIRE_SERVICE("pg");
        QFETCH(QString, remoteHost);
        QVERIFY(SshFixture::trustServer());
        const int pgPort = TestServices::value("PG_PORT").toInt();

        SshTunnel tunnel;
        QString error;
        const int port = tunnel.start(SshFixture::config(), remoteHost, pgPort, error);
        QVERIFY2(port > 0, qPrintable(error));
        QCOMPARE(tunnel.localPort(), port);
        // If the two ports were equal, the query below could reach the database directly and prove
        // nothing about the tunnel.
        QVERIFY(port != pgPort);
        QVERIFY(tunnel.isRunning());

        QString sqlError;
        QCOMPARE(pgServerPort(port, sqlError), QString::number(pgPort));
        QVERIFY2(sqlError.isEmpty(), qPrintable(sqlError));

        tunnel.stop();
        QCOMPARE(tunnel.localPort(), -1);
        QVERIFY(!tunnel.isRunning());
        // The port must be closed when stop() returns, so a caller can rely on it without waiting.
        // The further stop() must do no harm.
        QVERIFY(!SshFixture::acceptsConnections(port));
        tunnel.stop();
    }

    void restartStopsTheFirstProcess()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        VORLA_REQUIRE_SERVICE("pg");
        QVERIFY(SshFixture::trustServer());
        const int pgPort = TestServices::value("PG_PORT").toInt();
        SshTunnel tunnel;
        QString error;
        const int first = tunnel.start(SshFixture::config(), QString(), pgPort, error);
        QVERIFY2(first > 0, qPrintable(error));
        // A start on a running tunnel ends the earlier ssh first. Otherwise one object would own
        // two processes and know the port of just one.
        const int second = tunnel.start(SshFixture::config(), QString(), pgPort, error);
        QVERIFY2(second > 0, qPrintable(error));
        QVERIFY(second != first);
        QVERIFY(!SshFixture::acceptsConnections(first));
        QString sqlError;
        QCOMPARE(pgServerPort(second, sqlError), QString::number(pgPort));
    }

    void destroyingTheTunnelEndsSsh()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QVERIFY(SshFixture::trustServer());
        // Declared outside the block, because the port has to be tried after the tunnel is gone.
        int port = -1;
        {
            SshTunnel tunnel;
            QString error;
            // The target is sshd itself, so this test needs no database.
            port = tunnel.start(SshFixture::config(), QString(), SshFixture::port(), error);
            QVERIFY2(port > 0, qPrintable(error));
        }
        QVERIFY(!SshFixture::acceptsConnections(port));
    }

    // The target refuses: ssh logs in and listens, but every connection
    // through it is closed at once.
    void closedTargetReportsTheForward_data()
    {
        QTest::addColumn<QString>("remoteHost");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ipv4") << "127.0.0.1" << "127.0.0.1";
        // In "host:port" a bare IPv6 address would run into the port, hence the brackets. An
        // address that already has them, as in the next row, gets no second pair.
        QTest::newRow("ipv6 gets brackets") << "::1" << "[::1]";
        QTest::newRow("ipv6 in brackets") << "[::1]" << "[::1]";
    }
    void closedTargetReportsTheForward()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QFETCH(QString, remoteHost);
        QFETCH(QString, shown);
        QVERIFY(SshFixture::trustServer());
        const int closed = SshFixture::closedPort();

        SshTunnel tunnel;
        QString error;
        // ssh logs in and opens its local port here, so a listening port alone is not enough for
        // success: start() must also notice that the target refuses.
        QCOMPARE(tunnel.start(SshFixture::config(), remoteHost, closed, error), -1);
        // The text up to "ssh: " is fixed. What follows is quoted from ssh and is checked more
        // loosely.
        const QString head = QStringLiteral("SSH is connected, but forwarding to %1:%2 failed. Check "
                                            "that the database host and port are correct as seen "
                                            "from %3.\nssh: ")
                                 .arg(shown)
                                 .arg(closed)
                                 .arg(SshFixture::host());
        QVERIFY2(error.startsWith(head), qPrintable(error));
        const QStringList detail = error.mid(head.size()).split(QLatin1Char('\n'));
        QVERIFY2(detail.first().contains(QLatin1String("open failed")), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("channel ")), qPrintable(error));
        // A set drops repeats, so equal sizes mean that no line occurs twice. This is the effect
        // of forwardFailureDetail() seen from the outside, as is the missing "channel " above.
        QCOMPARE(QSet<QString>(detail.begin(), detail.end()).size(), detail.size());
        QCOMPARE(tunnel.localPort(), -1);
        QVERIFY(!tunnel.isRunning());
    }

    // ssh never trusts a key by itself: with nothing in known_hosts the
    // tunnel fails and quotes ssh.
    void unknownHostKeyIsRefused()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        SshTunnel tunnel;
        QString error;
        QCOMPARE(tunnel.start(SshFixture::config(), QString(), SshFixture::port(), error), -1);
        QVERIFY2(error.startsWith(QStringLiteral(
                     "SSH tunnel did not become ready within 10 s.\nssh output: ")),
                 qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("Host key verification failed.")), qPrintable(error));
        // Not even an empty file may appear, since a refused key must leave no trace. The login
        // test below has to behave in the same way.
        QVERIFY(!QFileInfo::exists(knownHostsPath()));

        QString message;
        QVERIFY(!testSshLogin(SshFixture::config(), message));
        QVERIFY2(message.contains(QLatin1String("Host key verification failed.")), qPrintable(message));
        QVERIFY(!QFileInfo::exists(knownHostsPath()));
    }

    void loginTestReportsTheDestination_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QString>("message");
        const QVariantMap base = SshFixture::config();
        const QString dest = TestServices::value("SSH_USER") + "@" + SshFixture::host();
        const QString port = QString::number(SshFixture::port());
        QTest::newRow("key file") << base
                                  << "Authenticated to " + dest + " on port " + port + ".";
        QTest::newRow("keyFile key")
            << withKeys(QVariantMap{{"host", base.value("host")},
                                    {"port", base.value("port")},
                                    {"username", base.value("username")}},
                        {{"keyFile", base.value("keyPath")}})
            << "Authenticated to " + dest + " on port " + port + ".";
    }
    void loginTestReportsTheDestination()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QFETCH(QVariantMap, config);
        QFETCH(QString, message);
        QVERIFY(SshFixture::trustServer());
        QString got;
        QVERIFY2(testSshLogin(config, got), qPrintable(got));
        QCOMPARE(got, message);
    }

    void loginWithAForeignKeyIsDenied()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QVERIFY(SshFixture::trustServer());
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("stranger"));
        // A new key that the server does not list as allowed. The empty passphrase keeps
        // ssh-keygen from asking and blocking the test.
        QCOMPARE(QProcess::execute(QStringLiteral("ssh-keygen"),
                                   {"-q", "-t", "ed25519", "-N", "", "-f", key}),
                 0);
        QVariantMap config = SshFixture::config();
        config.insert(QStringLiteral("keyPath"), key);

        QString message;
        QVERIFY(!testSshLogin(config, message));
        QVERIFY2(message.contains(QLatin1String("Permission denied")), qPrintable(message));
        QVERIFY(!message.contains(QLatin1String("debug1")));
        // Three line breaks make four lines, the limit sshFailureSummary() keeps. The trace lines
        // are gone for the same reason.
        QVERIFY(message.count(QLatin1Char('\n')) <= 3);

        SshTunnel tunnel;
        QString error;
        QCOMPARE(tunnel.start(config, QString(), SshFixture::port(), error), -1);
        QVERIFY2(error.contains(QLatin1String("Permission denied")), qPrintable(error));
    }

    // Names that pass the checks are data: they never become shell text.
    void acceptedNamesStayNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("user");
        // ${IFS} stands for a blank in a shell, so the name itself contains no white space and
        // passes the check. Were it run as shell text, touch would create the marker file.
        QTest::newRow("shell in host") << "x;touch${IFS}@marker" << TestServices::value("SSH_USER");
        QTest::newRow("shell in user") << "127.0.0.1" << "$(touch${IFS}@marker)";
    }
    void acceptedNamesStayNames()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QFETCH(QString, host);
        QFETCH(QString, user);
        QVERIFY(SshFixture::trustServer());
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("ran"));
        // The path of the marker is known only at run time, so the rows carry a placeholder that
        // is filled in here.
        host.replace(QStringLiteral("@marker"), marker);
        user.replace(QStringLiteral("@marker"), marker);
        QVariantMap config = SshFixture::config();
        config.insert(QStringLiteral("host"), host);
        config.insert(QStringLiteral("username"), user);
        // The names must pass the check first. If they were refused early, ssh would not be
        // reached and a missing marker would prove nothing.
        QCOMPARE(sshConfigProblem(config), QString());

        QString message;
        QVERIFY(!testSshLogin(config, message));
        SshTunnel tunnel;
        QString error;
        QCOMPARE(tunnel.start(config, QString(), SshFixture::port(), error), -1);
        QVERIFY(!QFileInfo::exists(marker));
    }

    // A host or user name that is empty, begins with "-" or holds white
    // space or control characters is refused before anything starts, at every
    // entry point, with its own text; the stand-ins on PATH record any start.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("error");
        const QString host = QStringLiteral("127.0.0.1");
        const QString user = QStringLiteral("vorlatest");
        const QString badHost = QStringLiteral("The SSH host name is not valid: it must not begin with \"-\" or "
                                               "contain white space or control characters.");
        const QString badUser = QStringLiteral("The SSH user name is not valid: it must not begin with \"-\" or "
                                               "contain white space or control characters.");
        // One value per rule: a leading hyphen, a blank, a line break, a control character and a
        // blank in front. The last shows that names are refused and not trimmed.
        const QStringList hostile{QStringLiteral("-oProxyCommand=touch @marker"), QStringLiteral("db host"),
                                  QStringLiteral("db\nhost"), QStringLiteral("db\x01"), QStringLiteral(" 127.0.0.1")};
        QTest::newRow("empty host") << QString() << user << QStringLiteral("SSH config has no host set.");
        QTest::newRow("empty user") << host << QString() << QStringLiteral("SSH config has no user name set.");
        // Each value is tried once as host and once as user, so both fields must follow the same
        // rules with their own text.
        for (int i = 0; i < hostile.size(); ++i) {
            QTest::addRow("host %d", i) << hostile.at(i) << user << badHost;
            QTest::addRow("user %d", i) << host << hostile.at(i) << badUser;
        }
        // The counter-check: without it a validation that refused every name would pass all the
        // rows. The test ends early for it, since nothing is to be started.
        QTest::newRow("valid") << host << user << QString();
    }
    void refusedNames()
    {
        QFETCH(QString, host);
        QFETCH(QString, user);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("pwn"));
        host.replace(QStringLiteral("@marker"), marker);
        user.replace(QStringLiteral("@marker"), marker);
        QVariantMap config = SshFixture::config();
        config.insert(QStringLiteral("host"), host);
        config.insert(QStringLiteral("username"), user);

        SshManager manager;
        QCOMPARE(manager.validateConfig(config), error);
        QCOMPARE(sshConfigProblem(config), error);
        if (error.isEmpty())
            return;

        SshFixture::LoggingToolsOnPath tools;
        QString message;
        QVERIFY(!testSshLogin(config, message));
        QCOMPARE(message, error);
        SshTunnel tunnel;
        QString startError;
        QCOMPARE(tunnel.start(config, QString(), 5432, startError), -1);
        QCOMPARE(startError, error);
        QVERIFY(!tunnel.isRunning());

        QSignalSpy pending(&manager, &SshManager::testPending);
        QSignalSpy result(&manager, &SshManager::testResult);
        manager.testConfig(config);
        QTRY_COMPARE(result.size(), 1);
        // Even a refused config sends "pending" with true and then false before its result, so a
        // busy display is switched off again.
        QCOMPARE(pending.size(), 2);
        QCOMPARE(pending.at(1).at(0).toBool(), false);
        QCOMPARE(result.at(0).at(0).toBool(), false);
        QCOMPARE(result.at(0).at(1).toString(), error);

        // Both host errors contain the word "host" and neither user error does. The functions
        // tried here take no user, so the user rows skip them.
        if (error.contains(QLatin1String("host"))) {
            QVERIFY(!isHostKnown(host, 22));
            QString keys, fingerprints, fetchError;
            QVERIFY(!fetchHostKey(host, 22, keys, fingerprints, fetchError));
            QCOMPARE(fetchError, error);
            QVERIFY(keys.isEmpty());
        }
        // An empty log shows that none of the entry points above started a program, and not merely
        // that each reported an error.
        QCOMPARE(tools.calls(), QString());
        QVERIFY(!QFileInfo::exists(marker));
    }

    void missingSshIsAStartFailure()
    {
        SshFixture::NoToolsOnPath noSsh;
        QString message;
        // The config must be valid here: a refused name would return its own error before the
        // start of ssh is even tried.
        QVERIFY(!testSshLogin({{"host", "127.0.0.1"}, {"username", "vorlatest"}}, message));
        QVERIFY2(message.startsWith(kStartFailurePrefix) && message.endsWith(kStartFailureSuffix),
                 qPrintable(message));
        SshTunnel tunnel;
        QString error;
        QCOMPARE(tunnel.start({{"host", "127.0.0.1"}, {"username", "vorlatest"}}, QString(), 5432, error), -1);
        QVERIFY2(error.startsWith(kStartFailurePrefix) && error.endsWith(kStartFailureSuffix),
                 qPrintable(error));
        QCOMPARE(tunnel.localPort(), -1);
        QVERIFY(!tunnel.isRunning());
    }
};

VORLA_TEST_MAIN(TestSshTunnel)
#include "tst_sshtunnel.moc"
