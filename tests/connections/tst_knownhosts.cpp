// ctest-labels: ssh process
// Host-key trust against the loopback sshd, with a HOME whose ~/.ssh starts
// missing.
#include "knownhosts.h"
#include "sshfixture.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Mode 0700, expected of the .ssh folder. On a folder the execute bit is what lets the owner enter
// it.
constexpr QFileDevice::Permissions OwnerRwx =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerRw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Returns bits that can be compared for equality with the constants above. For a 0600 file owned
// by the current user Qt reports 0x6600, and the mask leaves 0x6000, which is OwnerRw.
QFileDevice::Permissions unixPermissions(const QString &path)
{
    // Qt adds the "user" bits that mirror the owner bits; compare owner,
    // group and other only.
    return QFileInfo(path).permissions()
        & (OwnerRwx | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

} // namespace

// The naming and append cases work on text and files alone. The cases that call
// VORLA_REQUIRE_SERVICE use the running sshd, and they compare its real key, the stored file and
// the lookup with one another.
class TestKnownHosts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row, so no case sees keys that
    // an earlier one stored. The append case below also relies on this to leave no .ssh folder.
    void init() { SshFixture::forgetHosts(); }

    // Port 22 gives the bare host. Other ports give the bracketed form that OpenSSH uses in
    // known_hosts, for an IPv4 address as well as for a name.
    void namesFollowThePort_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("default port") << "db.internal" << 22 << "db.internal";
        QTest::newRow("other port") << "db.internal" << 2222 << "[db.internal]:2222";
        QTest::newRow("ipv4") << "127.0.0.1" << 22339 << "[127.0.0.1]:22339";
    }
    void namesFollowThePort()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, name);
        QCOMPARE(knownHostsName(host, port), name);
    }

    void fileLivesUnderHome()
    {
        QCOMPARE(knownHostsPath(), QDir::homePath() + QStringLiteral("/.ssh/known_hosts"));
    }

    void appendCreatesOwnerOnlyFolderAndFile()
    {
        const QString dir = QDir::homePath() + QStringLiteral("/.ssh");
        // Without this check the modes compared below could belong to a folder that was there
        // before the append.
        QVERIFY(!QFileInfo::exists(dir));
        // The blanks in front and the two line ends behind are there to be trimmed. The stored
        // text must be the bare entry with exactly one line end, so that the next append starts on
        // its own line.
        QVERIFY(appendKnownHost(QStringLiteral("  [h]:2222 ssh-ed25519 AAAA1\n\n")));
        QCOMPARE(unixPermissions(dir), OwnerRwx);
        QCOMPARE(unixPermissions(knownHostsPath()), OwnerRw);
        QCOMPARE(SshFixture::knownHostsText(), QStringLiteral("[h]:2222 ssh-ed25519 AAAA1\n"));
    }

    void appendKeepsAnExistingFileAndItsMode()
    {
        const QString dir = QDir::homePath() + QStringLiteral("/.ssh");
        QVERIFY(QDir().mkpath(dir));
        // The folder starts as 0750, wider than the 0700 expected at the end, so the last
        // comparison proves that the append changed it.
        QFile::setPermissions(dir, OwnerRwx | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        {
            // The block closes the file, which flushes the old entry to disk before
            // appendKnownHost() opens the same path.
            QFile f(knownHostsPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old ssh-rsa AAAA0\n");
        }
        // Mode 0644, deliberately different from the 0600 of a newly created file. If the append
        // reset the mode or replaced the file with a fresh one, the comparison below would show
        // it.
        const auto mode = OwnerRw | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(knownHostsPath(), mode));

        QVERIFY(appendKnownHost(QStringLiteral("new ssh-ed25519 AAAA1")));
        QCOMPARE(SshFixture::knownHostsText(),
                 QStringLiteral("old ssh-rsa AAAA0\nnew ssh-ed25519 AAAA1\n"));
        QCOMPARE(unixPermissions(knownHostsPath()), mode);
        // The folder is tightened whether or not it existed.
        QCOMPARE(unixPermissions(dir), OwnerRwx);
    }

    // Text that trims to nothing counts as a failure, and it must be turned down before the file
    // is created.
    void appendOfBlankTextWritesNothing()
    {
        QVERIFY(!appendKnownHost(QStringLiteral(" \n\t ")));
        QVERIFY(!QFileInfo::exists(knownHostsPath()));
    }

    void appendFailsWhenTheFileCannotBeOpened()
    {
        // A folder where the file should be.
        QVERIFY(QDir().mkpath(knownHostsPath()));
        QVERIFY(!appendKnownHost(QStringLiteral("h ssh-ed25519 AAAA1")));
    }

    // Walks through the whole trust sequence: unknown host, fetch, append, known host. The keys
    // from fetchHostKey() go unchanged into appendKnownHost(), so they must already be in
    // known_hosts form.
    void fetchConfirmAppendThenKnown()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        const QString host = SshFixture::host();
        const int port = SshFixture::port();
        QVERIFY(!isHostKnown(host, port));

        QString keys, fingerprints, error;
        QVERIFY2(fetchHostKey(host, port, keys, fingerprints, error), qPrintable(error));
        QVERIFY(error.isEmpty());
        // The key lines must carry the same name that isHostKnown() looks up. Under another
        // spelling the append would succeed and the host would still count as unknown.
        QVERIFY(keys.startsWith(knownHostsName(host, port) + QLatin1Char(' ')));
        QVERIFY2(fingerprints.contains(TestServices::value("SSH_HOSTKEY_SHA256")),
                 qPrintable(fingerprints));
        // Fetching only reads.
        QVERIFY(!QFileInfo::exists(knownHostsPath()));
        QVERIFY(!isHostKnown(host, port));

        QVERIFY(appendKnownHost(keys));
        QVERIFY(isHostKnown(host, port));
        // Known under its own name only: another port or spelling asks again.
        QVERIFY(!isHostKnown(QStringLiteral("localhost"), port));
        // At port 22 the lookup uses the bare host name, which does not match the bracketed entry
        // just stored.
        QVERIFY(!isHostKnown(host, 22));
    }

    void fetchFromNoServerNamesHostAndPort()
    {
        const int port = SshFixture::closedPort();
        QString keys, fingerprints, error;
        QVERIFY(!fetchHostKey(QStringLiteral("127.0.0.1"), port, keys, fingerprints, error));
        // ssh-keyscan stays silent on a refused connection: the text ends with
        // the full stop alone.
        QCOMPARE(error, QStringLiteral("Could not fetch the host key from 127.0.0.1:%1.").arg(port));
        QVERIFY(keys.isEmpty());
    }

    // The reserved .invalid domain does not resolve, so ssh-keyscan has something to complain
    // about. Its wording depends on the system, so the test fixes the first line and looks for
    // just the host name in the rest.
    void fetchQuotesWhatKeyscanSaid()
    {
        QString keys, fingerprints, error;
        QVERIFY(!fetchHostKey(QStringLiteral("no-such-host.invalid"), 22, keys, fingerprints, error));
        QVERIFY2(error.startsWith(QStringLiteral(
                     "Could not fetch the host key from no-such-host.invalid:22.\n")),
                 qPrintable(error));
        QVERIFY(error.contains(QLatin1String("no-such-host.invalid")));
    }

    // A host that looks like an option is refused before any tool starts:
    // read as ssh-keyscan's "-f", the first would scan the real server
    // listed in that file.
    void hostileHostsAreRefused_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("keyscan host-list option") << "-f@list";
        QTest::newRow("keyscan timeout option") << "-T1";
        // The dash is not the first character here, so a check for a leading "-" would let this
        // through. The blank is what makes the name invalid.
        QTest::newRow("blank and dash") << " -v";
    }
    void hostileHostsAreRefused()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QFETCH(QString, host);
        // The list file names the real server, so a host read as "-f" plus this path would bring
        // back real keys and fail the test instead of ending in a harmless error.
        QTemporaryDir scratch;
        const QString list = scratch.filePath(QStringLiteral("hosts"));
        {
            QFile f(list);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(SshFixture::host().toUtf8() + "\n");
        }
        // Turns "-f@list" into "-f" followed by the path of the file above. The other rows have no
        // "@list" and stay as they are.
        host.replace(QStringLiteral("@list"), list);
        const int port = SshFixture::port();
        QString keys, fingerprints, error;
        QVERIFY2(!fetchHostKey(host, port, keys, fingerprints, error), qPrintable(keys));
        QCOMPARE(error, QStringLiteral("The SSH host name is not valid: it must not begin with \"-\" or contain "
                                       "white space or control characters."));
        QVERIFY(keys.isEmpty());
        QVERIFY(!isHostKnown(host, port));
    }

    // A lookup that cannot run answers "unknown"; a scan that cannot start
    // says so, and one that does not finish is a timeout.
    void missingToolsCountAsUnknownAndHangingScanTimesOut()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QVERIFY(SshFixture::trustServer());
        // Proves that the key is stored and found while the tools are there. The "unknown" answer
        // below can then come from the missing tool alone.
        QVERIFY(isHostKnown(SshFixture::host(), SshFixture::port()));
        QString keys, fingerprints, error;
        {
            SshFixture::NoToolsOnPath noTools;
            QVERIFY(!isHostKnown(SshFixture::host(), SshFixture::port()));
            QVERIFY(!fetchHostKey(SshFixture::host(), SshFixture::port(), keys, fingerprints, error));
            // Starts the same absent program to obtain the system's own error text instead of
            // spelling it out here. This has to happen while noTools is alive, or the start would
            // succeed.
            QProcess missing;
            missing.start(QStringLiteral("ssh-keyscan"), QStringList());
            QVERIFY(!missing.waitForStarted());
            QCOMPARE(error, QStringLiteral("Could not start ssh-keyscan: ") + missing.errorString());
        }
        SshFixture::LoggingToolsOnPath hanging(true);
        QVERIFY(!fetchHostKey(SshFixture::host(), SshFixture::port(), keys, fingerprints, error));
        QCOMPARE(error, QStringLiteral("ssh-keyscan timed out."));
        // The logged call shows that ssh-keyscan was really started, with its own five-second
        // connection timeout, so the error above is not a failed start.
        QVERIFY2(hanging.calls().contains(QLatin1String("ssh-keyscan -T 5")), qPrintable(hanging.calls()));
    }
};

VORLA_TEST_MAIN(TestKnownHosts)
#include "tst_knownhosts.moc"
