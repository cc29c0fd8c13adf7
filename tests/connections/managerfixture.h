#pragma once

#include "connectionmanager.h"
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "logmanager.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// One ConnectionManager with a scripted keychain and the real activity log on
// the test's scratch store. The log starts empty, the manager is made by
// start() so that a test can prepare the connections file first.
struct ManagerFixture
{
    std::shared_ptr<FakeCredentialBackend> keychain = std::make_shared<FakeCredentialBackend>();
    CredentialStore store{keychain};
    LogManager log;
    std::unique_ptr<ConnectionManager> manager;

    ManagerFixture() { log.clear(); }

    // With an SSH service, connections that name an SSH configuration open
    // through a tunnel.
    ConnectionManager &start(SshManager *ssh = nullptr)
    {
        manager = std::make_unique<ConnectionManager>(&store, ssh, &log);
        return *manager;
    }

    // "level|message" of every CONN entry, oldest first.
    QStringList connLog() const
    {
        QStringList out;
        for (const QVariant &e : log.entries()) {
            const QVariantMap m = e.toMap();
            if (m.value(QStringLiteral("category")) == QLatin1String("CONN"))
                out << m.value(QStringLiteral("level")).toString() + QLatin1Char('|')
                        + m.value(QStringLiteral("message")).toString();
        }
        return out;
    }

    QVariantMap lastEntry() const
    {
        return log.entries().isEmpty() ? QVariantMap() : log.entries().last().toMap();
    }

    // Keychain requests as "read:key", "write:key=value", "remove:key".
    QStringList keychainRequests() const
    {
        QStringList out;
        for (const FakeCredentialBackend::Request &r : keychain->requests()) {
            switch (r.operation) {
            case CredentialBackend::Operation::Read:
                out << QStringLiteral("read:") + r.key;
                break;
            case CredentialBackend::Operation::Write:
                out << QStringLiteral("write:") + r.key + QLatin1Char('=') + r.value;
                break;
            case CredentialBackend::Operation::Remove:
                out << QStringLiteral("remove:") + r.key;
                break;
            }
        }
        return out;
    }

    static QString appData() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    static QString filePath() { return appData() + QStringLiteral("/connections.json"); }

    static void writeFile(const QByteArray &content)
    {
        QDir().mkpath(appData());
        QFile f(filePath());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }

    static QByteArray readFile()
    {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Leaves no connections file and no imports folder behind.
    static void wipe()
    {
        QFile::remove(filePath());
        QDir(appData() + QStringLiteral("/imports")).removeRecursively();
    }
};
