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

// While it exists, PATH names a folder of stand-ins for ssh, ssh-keygen and
// ssh-keyscan that only write their name and arguments to calls() (or,
// with `hang`, also sleep for 30 s): whether a check let any of them start.
class LoggingToolsOnPath
{
public:
    explicit LoggingToolsOnPath(bool hang = false)
        : m_saved(qgetenv("PATH"))
    {
        for (const char *tool : {"ssh", "ssh-keygen", "ssh-keyscan"}) {
            QFile script(m_dir.filePath(QString::fromLatin1(tool)));
            if (!script.open(QIODevice::WriteOnly))
                continue;
            script.write("#!/bin/sh\necho \"$0 $*\" >> '" + m_dir.filePath(QStringLiteral("calls")).toLocal8Bit()
                         + "'\n" + (hang ? "exec /bin/sleep 30\n" : "exit 1\n"));
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~LoggingToolsOnPath() { qputenv("PATH", m_saved); }

    QString calls() const
    {
        QFile file(m_dir.filePath(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

} // namespace SshFixture
