#pragma once

#include "knownhosts.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVariantMap>

// The loopback sshd of scripts/test-services, seen from a test whose HOME is a
// fresh temporary folder: ~/.ssh starts missing, and the server is trusted
// only when a test says so.
namespace SshFixture {

inline QString host() { return TestServices::value("SSH_HOST"); }
inline int port() { return TestServices::value("SSH_PORT").toInt(); }

// A configuration that logs in as the test user with its key.
inline QVariantMap config()
{
    return {{QStringLiteral("name"), QStringLiteral("bastion")},
            {QStringLiteral("host"), host()},
            {QStringLiteral("port"), port()},
            {QStringLiteral("username"), TestServices::value("SSH_USER")},
            {QStringLiteral("keyPath"), TestServices::value("SSH_KEY")}};
}

// Forgets every trusted key: no ~/.ssh at all.
inline void forgetHosts()
{
    QDir(QDir::homePath() + QStringLiteral("/.ssh")).removeRecursively();
}

// Makes ~/.ssh/known_hosts hold exactly the server's line, as written by the
// test services.
inline bool trustServer()
{
    forgetHosts();
    QFile source(TestServices::value("SSH_KNOWN_HOSTS"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return appendKnownHost(QString::fromUtf8(source.readAll()));
}

inline QString knownHostsText()
{
    QFile file(knownHostsPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A loopback port with nothing listening on it.
inline int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Whether something accepts TCP connections on that loopback port.
inline bool acceptsConnections(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    const bool ok = socket.waitForConnected(1000);
    socket.abort();
    return ok;
}

// While it exists, PATH names an empty folder: no OpenSSH tool is found.
class NoToolsOnPath
{
public:
    NoToolsOnPath()
        : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", m_empty.path().toLocal8Bit());
    }
    ~NoToolsOnPath() { qputenv("PATH", m_saved); }

private:
    QTemporaryDir m_empty;
    QByteArray m_saved;
};

} // namespace SshFixture
