#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

// One running program per profile. Every store is written whole (the
// connections file, the settings' lists), so two programs on one data folder
// would each save over what the other wrote. The first start on a folder
// holds a kernel lock on the file "vorla.lock" in that folder, so every start
// on it sees the lock whatever its session (its runtime folder, its host on
// a shared home); the lock goes with its program however it ends, so no file
// left behind can keep a later start out. The holder also listens on an
// owner-only local socket and writes its path, its process and its host into
// the lock file; a later start on this host hands its command line over that
// socket and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First,      // this program holds the profile
        HandedOver, // the running program took the command line
        Refused,    // another program holds the profile and did not take it: see refusal()
    };

    // The longest command line handed over, in bytes of its message.
    static constexpr qint64 MaxMessage = 1 << 20;

    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the profile, or hands `arguments` to the program that holds it,
    // waiting up to `waitMs` for its answer (it answers from its event loop,
    // which may still be starting).
    Claim claim(const QStringList &arguments, int waitMs = 30000);
    // Why the last claim was refused, as a sentence's end: "it did not answer
    // within 30 s", "it runs on the host …", "the link is too long …".
    QString refusal() const { return m_refusal; }
    // What the last claim that took the profile found of a program before it
    // (it ended without giving the lock up), or empty.
    QString takenOver() const { return m_takenOver; }

    QString lockPath() const { return m_lockPath; }
    // Where this program listens once it holds the profile (empty when it
    // could listen nowhere).
    QString socketPath() const { return m_server.fullServerName(); }

    // The socket path a program holding `dataDir` tries first: in the user's
    // runtime folder, named after the data folder.
    static QString runtimeSocketPath(const QString &dataDir);

signals:
    // Another start on the profile handed over its command line.
    void argumentsReceived(const QStringList &arguments);

private:
    enum class Lock { Taken, Held, Impossible };
    Lock tryLock();
    void listen();
    void writeOwner();
    bool handOver(const QString &socket, const QStringList &arguments, int waitMs, bool *answered);
    void serve();

    QString m_dataDir;
    QString m_lockPath;
    int m_fd = -1;
    QString m_refusal;
    QString m_takenOver;
    QLocalServer m_server;
};
