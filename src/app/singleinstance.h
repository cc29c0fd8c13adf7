#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

// One running program per profile. Every store is written whole (the
// connections file, the settings' lists), so two programs on one data folder
// would each save over what the other wrote. The first start on a folder
// holds a lock file and listens on a local socket, both in the user's
// runtime folder (owner-only) and named after the data folder; a later start
// on the same folder hands its command line to that program and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First,      // this program holds the profile
        HandedOver, // the running program took the command line
        NoAnswer,   // another program holds the profile and did not answer
    };

    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the profile, or hands `arguments` to the program that holds it,
    // waiting up to `waitMs` for its answer (it answers from its event loop,
    // which may still be starting).
    Claim claim(const QStringList &arguments, int waitMs = 30000);
    // The socket's path, the lock file's is beside it.
    QString socketPath() const { return m_base + QStringLiteral(".socket"); }

signals:
    // Another start on the profile handed over its command line.
    void argumentsReceived(const QStringList &arguments);

private:
    bool handOver(const QStringList &arguments, int waitMs);
    void serve();

    QString m_base;
    QLockFile m_lock;
    QLocalServer m_server;
};
