// ctest-labels: unit process
#include "livesharefixture.h"
#include "selfsignedcert.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

struct Command
{
    int exitCode = -1;
    QString output;
};

Command run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Command c;
    if (!p.waitForFinished(60000))
        return c;
    c.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.output = QString::fromUtf8(p.readAll());
    return c;
}

mode_t fileMode(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The local address that listens on `port`, from the kernel's IPv4 socket
// table ("" when nothing listens there).
QString listeningAddress(quint16 port)
{
    QFile f(QStringLiteral("/proc/net/tcp"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no /proc/net/tcp");
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() < 4 || cols.at(3) != "0A")
            continue;
        const QList<QByteArray> local = cols.at(1).split(':');
        if (local.size() != 2 || local.at(1).toUShort(nullptr, 16) != port)
            continue;
        const quint32 raw = local.at(0).toUInt(nullptr, 16);
        return QStringLiteral("%1.%2.%3.%4")
            .arg(raw & 0xff)
            .arg((raw >> 8) & 0xff)
            .arg((raw >> 16) & 0xff)
            .arg((raw >> 24) & 0xff);
    }
    return QString();
}

// An HTTPS server on 127.0.0.1 that answers every request with one canned
// reply, optionally late; it counts the requests it got.
class HttpsStub : public QObject
{
public:
    HttpsStub(const QSslCertificate &cert, const QSslKey &key)
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(cert);
        config.setPrivateKey(key);
        server.setSslConfiguration(config);
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    ++requests;
                    QTimer::singleShot(delayMs, s, [this, s] {
                        s->write(answer);
                        s->disconnectFromHost();
                    });
                });
            }
        });
    }
    bool listen() { return server.listen(QHostAddress::LocalHost, 0); }
    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/ip").arg(server.serverPort())); }
    void reply(int status, const QByteArray &body)
    {
        answer = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QSslServer server;
    QByteArray answer;
    QHash<QTcpSocket *, QByteArray> buffer;
    int requests = 0;
    int delayMs = 0;
};

} // namespace

// The TLS side of the live share on 127.0.0.1: the generated certificate as
// the openssl tool reads it, viewers over wss and HTTPS that trust exactly
// that certificate, user-named certificates, the listening address, the LAN
// links and the public-address lookup against a loopback HTTPS stub.
class TestLiveShareTls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_stubCert;
    QString m_stubKey;

    static void removeDefaultPair()
    {
        QFile::remove(LiveShareServer::defaultCertificatePath());
        QFile::remove(LiveShareServer::defaultKeyPath());
    }

    // Trusts `certPath` alone; the one error to expect is the host name,
    // since the certificate names no host.
    static QSslConfiguration trusting(const QString &certPath)
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(QSslCertificate::fromPath(certPath));
        return config;
    }
    static QList<QSslError> hostMismatch(const QString &certPath)
    {
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(certPath);
        return {QSslError(QSslError::HostNameMismatch, certs.value(0))};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(), "openssl is missing");
        // The stub's own certificate names 127.0.0.1, so the lookup checks it
        // in full.
        m_stubCert = m_dir.filePath(QStringLiteral("stub.crt"));
        m_stubKey = m_dir.filePath(QStringLiteral("stub.key"));
        const Command made = run(QStringLiteral("openssl"),
                                 {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", m_stubKey, "-out",
                                  m_stubCert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1"});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
    }

    void init() { removeDefaultPair(); }

    void generatedPair()
    {
        const QString crt = m_dir.filePath(QStringLiteral("a.crt"));
        const QString key = m_dir.filePath(QStringLiteral("a.key"));
        QVERIFY(makeSelfSignedCertificate(crt, key));

        const Command text = run(QStringLiteral("openssl"), {"x509", "-in", crt, "-noout", "-text"});
        QCOMPARE(text.exitCode, 0);
        for (const char *line : {"Version: 1 (0x0)", "Serial Number: 1 (0x1)", "Issuer: CN = vorla Live Share",
                                 "Subject: CN = vorla Live Share", "Signature Algorithm: sha256WithRSAEncryption",
                                 "Public-Key: (2048 bit)"})
            QVERIFY2(text.output.contains(QLatin1String(line)), line);
        QVERIFY(!text.output.contains(QLatin1String("X509v3")));

        const QSslCertificate cert = QSslCertificate::fromPath(crt).value(0);
        QCOMPARE(cert.effectiveDate().secsTo(cert.expiryDate()), qint64(315360000));
        QVERIFY(qAbs(cert.effectiveDate().secsTo(QDateTime::currentDateTimeUtc())) < 120);

        QCOMPARE(run(QStringLiteral("openssl"), {"pkey", "-in", key, "-check", "-noout"}).exitCode, 0);
        QVERIFY(readFile(key).startsWith("-----BEGIN PRIVATE KEY-----\n"));
        // The key belongs to the certificate.
        const Command certPub = run(QStringLiteral("openssl"), {"x509", "-in", crt, "-noout", "-pubkey"});
        const Command keyPub = run(QStringLiteral("openssl"), {"pkey", "-in", key, "-pubout"});
        QCOMPARE(certPub.output, keyPub.output);

        QCOMPARE(fileMode(key), mode_t(0600));
        QFile plain(m_dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(fileMode(crt), fileMode(plain.fileName()));

        // Every pair has its own key; an existing key file is narrowed too.
        QVERIFY(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        const QByteArray firstKey = readFile(key);
        QVERIFY(makeSelfSignedCertificate(crt, key));
        QVERIFY(readFile(key) != firstKey);
        QCOMPARE(fileMode(key), mode_t(0600));
    }

    void unwritablePair()
    {
        const QString missingDir = m_dir.filePath(QStringLiteral("no/such"));
        QVERIFY(!makeSelfSignedCertificate(missingDir + "/c.crt", m_dir.filePath(QStringLiteral("b.key"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("b.key"))));
        QVERIFY(!makeSelfSignedCertificate(m_dir.filePath(QStringLiteral("b.crt")), missingDir + "/b.key"));
        // No certificate is left without its key.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("b.crt"))));
    }

    void fullDiskLeavesWholePair_data()
    {
        QTest::addColumn<bool>("pairBefore");
        QTest::addColumn<qint64>("leaveFree");
        QTest::newRow("first pair, no room") << false << qint64(0);
        // A page: a certificate fits, a key after it does not.
        QTest::newRow("first pair, room for the certificate alone") << false << qint64(4096);
        QTest::newRow("pair there was, no room") << true << qint64(0);
        QTest::newRow("pair there was, room for one file") << true << qint64(4096);
    }
    // A disk that fills up while a pair is written leaves a whole pair whose
    // key belongs to its certificate, or no pair, and nothing beside it: a
    // certificate beside an empty key, which the next share would load
    // instead of making a new pair, fails every share over TLS from then on.
    void fullDiskLeavesWholePair()
    {
        VORLA_REQUIRE_TMPFS();
        QFETCH(bool, pairBefore);
        QFETCH(qint64, leaveFree);
        SmallTmpfs disk(64);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString crt = disk.path() + QStringLiteral("/p.crt");
        const QString key = disk.path() + QStringLiteral("/p.key");
        if (pairBefore)
            QVERIFY(makeSelfSignedCertificate(crt, key));
        const QByteArray crtBefore = readFile(crt);
        const QByteArray keyBefore = readFile(key);
        QVERIFY(disk.fill(leaveFree));

        const bool made = makeSelfSignedCertificate(crt, key);
        const QStringList files = QDir(disk.path()).entryList(QDir::Files);
        if (!pairBefore && !made) {
            QCOMPARE(files, QStringList{QStringLiteral("filler")});
            return;
        }
        QCOMPARE(files, (QStringList{QStringLiteral("filler"), QStringLiteral("p.crt"), QStringLiteral("p.key")}));
        if (!made) {
            QCOMPARE(readFile(crt), crtBefore);
            QCOMPARE(readFile(key), keyBefore);
        }
        QCOMPARE(fileMode(key), mode_t(0600));
        const Command certPub = run(QStringLiteral("openssl"), {"x509", "-in", crt, "-noout", "-pubkey"});
        const Command keyPub = run(QStringLiteral("openssl"), {"pkey", "-in", key, "-pubout"});
        QCOMPARE(certPub.exitCode, 0);
        QCOMPARE(keyPub.exitCode, 0);
        QCOMPARE(certPub.output, keyPub.output);
    }

    // Without user files the pair is made once in the data folder and then
    // reused; viewers that trust it get the page and the frames over TLS.
    void defaultPairOverTls()
    {
        LiveShareServer server;
        server.start(true);
        QVERIFY(server.active());
        QVERIFY(server.usingTls());
        QCOMPARE(server.url(), QStringLiteral("https://localhost:%1/live?token=%2").arg(server.port()).arg(shareToken(server)));
        QCOMPARE(listeningAddress(server.port()), QStringLiteral("127.0.0.1"));
        const QString crt = LiveShareServer::defaultCertificatePath();
        const QString key = LiveShareServer::defaultKeyPath();
        QVERIFY(QFile::exists(crt) && QFile::exists(key));
        QCOMPARE(fileMode(key), mode_t(0600));
        const QByteArray crtBytes = readFile(crt);
        const QByteArray keyBytes = readFile(key);

        Viewer viewer(trusting(crt), hostMismatch(crt));
        QVERIFY(viewer.open(socketUrl(server, shareToken(server))));
        QCOMPARE(viewer.frames, QStringList{R"({"allowDownload":false,"type":"init"})"});
        server.onExecutionStarted(QStringLiteral("c"), QStringLiteral("SELECT 1"));
        QVERIFY(viewer.waitFrames(2));
        QCOMPARE(viewer.frames.at(1), QStringLiteral(R"({"sql":"SELECT 1","type":"query"})"));

        const QUrl page(QStringLiteral("https://127.0.0.1:%1/live?token=%2").arg(server.port()).arg(shareToken(server)));
        const HttpAnswer answer = httpRequest(page, "GET", trusting(crt), hostMismatch(crt));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, pageResource());
        // Someone who does not trust the certificate gets nowhere.
        QVERIFY(httpRequest(page).error != QNetworkReply::NoError);
        Viewer stranger;
        QVERIFY(!stranger.open(socketUrl(server, shareToken(server)), 3000));

        server.stop();
        QVERIFY(viewer.waitClosed());
        QCOMPARE(viewer.closeCode, QWebSocketProtocol::CloseCodeNormal);
        server.start(true);
        QVERIFY(server.active());
        QCOMPARE(readFile(crt), crtBytes);
        QCOMPARE(readFile(key), keyBytes);
    }

    void lanVisibleOverTls()
    {
        LiveShareServer server;
        QList<LiveShareServer::Interface> interfaces;
        auto iface = [](bool up, bool running, bool loopback, QList<QHostAddress> addresses) {
            LiveShareServer::Interface i;
            i.up = up;
            i.running = running;
            i.loopback = loopback;
            i.addresses = addresses;
            return i;
        };
        interfaces << iface(true, true, true, {QHostAddress("127.0.0.1"), QHostAddress("::1")})
                   << iface(true, true, false, {QHostAddress("fe80::1"), QHostAddress("192.168.1.20")})
                   << iface(true, false, false, {QHostAddress("192.168.7.7")})
                   << iface(false, false, false, {QHostAddress("192.168.8.8")})
                   << iface(true, true, false, {QHostAddress("10.0.0.5"), QHostAddress("10.0.0.6")});
        server.setInterfaceSource([&interfaces] { return interfaces; });

        server.start(true);
        QCOMPARE(server.lanUrls(), QStringList()); // not LAN visible
        server.stop();
        QCOMPARE(server.lanUrls(), QStringList());

        server.start(true, {}, {}, true);
        QVERIFY(server.active());
        QVERIFY(server.lanVisible());
        QCOMPARE(listeningAddress(server.port()), QStringLiteral("0.0.0.0"));
        const QString tail = QStringLiteral(":%1/live?token=%2").arg(server.port()).arg(shareToken(server));
        QCOMPARE(server.lanUrls(), (QStringList{"https://192.168.1.20" + tail, "https://10.0.0.5" + tail,
                                                "https://10.0.0.6" + tail}));
        server.stop();
        QCOMPARE(server.lanUrls(), QStringList());
        QVERIFY(!server.lanVisible());
    }

    // The user's own files: an EC key works, and nothing of theirs is
    // rewritten; files that do not read fail with both paths named.
    void userCertificate()
    {
        const QString crt = m_dir.filePath(QStringLiteral("user.crt"));
        const QString key = m_dir.filePath(QStringLiteral("user.key"));
        const Command made = run(QStringLiteral("openssl"),
                                 {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-keyout", key, "-out", crt, "-days", "2", "-subj", "/CN=user"});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        const QByteArray crtBytes = readFile(crt);
        const QByteArray keyBytes = readFile(key);

        LiveShareServer server;
        server.start(true, crt, key);
        QVERIFY(server.active());
        Viewer viewer(trusting(crt), hostMismatch(crt));
        QVERIFY(viewer.open(socketUrl(server, shareToken(server))));
        server.stop();
        QCOMPARE(readFile(crt), crtBytes);
        QCOMPARE(readFile(key), keyBytes);
        QVERIFY(!QFile::exists(LiveShareServer::defaultCertificatePath()));

        QFile junk(m_dir.filePath(QStringLiteral("junk.pem")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a pem file\n");
        junk.close();
        struct Case
        {
            QString crt, key;
        };
        for (const Case &c : {Case{crt, junk.fileName()}, Case{junk.fileName(), key},
                              Case{m_dir.filePath("absent.crt"), key}}) {
            QSignalSpy failed(&server, &LiveShareServer::startFailed);
            QSignalSpy active(&server, &LiveShareServer::activeChanged);
            server.start(true, c.crt, c.key);
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first().first().toString(),
                     QStringLiteral("Could not load the TLS certificate or key from:\n") + c.crt + "\n" + c.key);
            QCOMPARE(active.count(), 0);
            QVERIFY(!server.active());
            QCOMPARE(server.port(), quint16(0));
        }
    }

    void pairCannotBeMade()
    {
        // The data folder's place is taken by a file: nothing can go there.
        const QString folder = QFileInfo(LiveShareServer::defaultCertificatePath()).absolutePath();
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        LiveShareServer server;
        QSignalSpy failed(&server, &LiveShareServer::startFailed);
        QSignalSpy active(&server, &LiveShareServer::activeChanged);
        server.start(true, {}, {}, true);
        QVERIFY(QFile::remove(folder));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Could not generate a self-signed TLS certificate."));
        QCOMPARE(active.count(), 0);
        QVERIFY(!server.active());
        QVERIFY(!server.lanVisible());
    }

    void publicAddress_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("host"); // empty: publicUrl stays as it was
        QTest::newRow("IPv4") << 200 << QByteArray("203.0.113.7") << "203.0.113.7";
        QTest::newRow("IPv4 with white space") << 200 << QByteArray(" 203.0.113.7\r\n") << "203.0.113.7";
        QTest::newRow("a host and path") << 200 << QByteArray("evil.example/phish#") << "";
        QTest::newRow("IPv6") << 200 << QByteArray("2001:db8::1") << "";
        QTest::newRow("short IPv4 form") << 200 << QByteArray("3405803783") << "";
        QTest::newRow("empty body") << 200 << QByteArray() << "";
        QTest::newRow("server error") << 500 << QByteArray("203.0.113.7") << "";
    }
    void publicAddress()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, host);

        HttpsStub stub(QSslCertificate::fromPath(m_stubCert).value(0),
                       QSslKey(readFile(m_stubKey), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey));
        QVERIFY(stub.listen());
        LiveShareServer server;
        server.setPublicIpUrl(stub.url());
        server.setPublicIpSslConfiguration(trusting(m_stubCert));
        QSignalSpy changed(&server, &LiveShareServer::publicUrlChanged);

        // Nothing is asked unless the share runs and is LAN visible.
        server.fetchPublicIp();
        server.start(true);
        server.fetchPublicIp();
        QTest::qWait(300);
        QCOMPARE(stub.requests, 0);
        QCOMPARE(changed.count(), 0);
        server.stop();

        server.start(true, {}, {}, true);
        QVERIFY(server.active());
        const QString tail = QStringLiteral(":%1/live?token=%2").arg(server.port()).arg(shareToken(server));
        stub.reply(200, "198.51.100.1");
        server.fetchPublicIp();
        QVERIFY(changed.wait(10000));
        const QString known = "https://198.51.100.1" + tail;
        QCOMPARE(server.publicUrl(), known);

        stub.reply(status, body);
        server.fetchPublicIp();
        QVERIFY(changed.wait(10000));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(stub.requests, 2);
        QCOMPARE(server.publicUrl(), host.isEmpty() ? known : "https://" + host + tail);

        server.stop();
        QCOMPARE(changed.count(), 3);
        QCOMPARE(server.publicUrl(), QString());
    }

    // An answer that comes after its share stopped changes nothing, also
    // when another share runs by then.
    void lateAnswer()
    {
        HttpsStub stub(QSslCertificate::fromPath(m_stubCert).value(0),
                       QSslKey(readFile(m_stubKey), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey));
        QVERIFY(stub.listen());
        stub.reply(200, "203.0.113.7");
        stub.delayMs = 600;
        LiveShareServer server;
        server.setPublicIpUrl(stub.url());
        server.setPublicIpSslConfiguration(trusting(m_stubCert));
        QSignalSpy changed(&server, &LiveShareServer::publicUrlChanged);

        for (bool restart : {false, true}) {
            server.start(true, {}, {}, true);
            server.fetchPublicIp();
            QTRY_COMPARE(stub.requests, restart ? 2 : 1);
            server.stop();
            if (restart)
                server.start(true, {}, {}, true);
            QTest::qWait(1200);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(server.publicUrl(), QString());
            server.stop();
        }
    }
};

VORLA_TEST_MAIN(TestLiveShareTls)
#include "tst_livesharetls.moc"
