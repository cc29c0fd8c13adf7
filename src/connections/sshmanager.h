#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

class CredentialStore;
class SshTunnel;

// What an SSH login test found, carried from the pool thread by a future.
struct SshTestOutcome
{
    bool success = false;
    QString message;
    bool needsHostKeyConfirmation = false;
    QString host;         // "host:port", as shown to the user
    QString fingerprints; // one line per scanned key
    QString hostKeys;     // the scanned known_hosts lines
};

// The user's SSH configurations (bastion hosts that database connections are
// tunnelled through) and the owner of the running tunnels of open
// connections.
//
// A configuration (SshConfig) is a map: id (UUID without braces), name, host,
// port (22 when absent), username, keyPath (or keyFile), authMethod and, in
// memory only, password. The list is kept under the settings key "sshConfigs"
// as compact JSON without passwords; a password lives in the credential store
// under "ssh_" + id. ssh itself only ever authenticates by key.
//
// A login test runs on a pool thread. When the server's host key is not in
// known_hosts the test stops, hostKeyConfirmationRequired shows the
// fingerprints, and acceptTestHostKey() trusts the key and tests again.
//
// A stored list that cannot be read is kept (the settings file is copied
// beside itself), named by loadProblem, and not saved over in this session.
class SshManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList configs READ configs NOTIFY configsChanged)

public:
    explicit SshManager(CredentialStore *store = nullptr, QObject *parent = nullptr);
    ~SshManager() override;

    // The records in list order, never with their password.
    QVariantList configs() const;
    // Why the stored configurations could not be read, with the kept copy's
    // name, or "" when they could.
    QString loadProblem() const { return m_loadProblem; }

    // "" or why the configuration's host or user name may not reach ssh
    // (sshConfigProblem); the form shows it under the field.
    Q_INVOKABLE QString validateConfig(const QVariantMap &data) const;
    // False, with nothing stored, for a map that validateConfig refuses
    // (and, for updateConfig, for an unknown id).
    Q_INVOKABLE bool addConfig(const QVariantMap &data);
    Q_INVOKABLE bool updateConfig(const QString &id, const QVariantMap &data);
    Q_INVOKABLE void removeConfig(const QString &id);
    Q_INVOKABLE void testConfig(const QVariantMap &data);
    Q_INVOKABLE void acceptTestHostKey();
    Q_INVOKABLE void rejectTestHostKey();
    Q_INVOKABLE bool exportConfigs(const QUrl &fileUrl);
    Q_INVOKABLE QVariantMap importConfigs(const QUrl &fileUrl);

    // For the connection path, on the GUI thread.
    // A copy of the first record with that id (with its password when one was
    // read), or an empty map.
    QVariantMap configById(const QString &id) const;
    // Takes over a started tunnel that already lives on this thread; one held
    // under the same name is stopped and deleted first. From then on the
    // tunnel is watched: should its ssh end by itself, it is dropped and
    // tunnelClosed reports it.
    void adoptTunnel(const QString &connectionName, SshTunnel *tunnel);
    // Stops and deletes the tunnel held under that name, if any.
    void stopTunnel(const QString &connectionName);
    // SshTunnel::forwardFailure of the connection's tunnel, with the
    // forward's remoteHost and remotePort, under "error"; empty for none.
    QVariantMap tunnelForwardFailure(const QString &connectionName);
    // Notices at once whether the ssh of the tunnel held under that name has
    // ended; tunnelClosed is then emitted from inside this call.
    void checkTunnel(const QString &connectionName);
    // The ssh process id of the tunnel held under that name, else 0.
    qint64 tunnelProcessId(const QString &connectionName) const;

signals:
    void configsChanged();
    void testResult(bool success, const QString &message);
    void testPending(bool pending);
    void hostKeyConfirmationRequired(const QString &host, const QString &fingerprints);
    // The adopted tunnel of a connection died under it (back end only);
    // `output` is the summary of what ssh wrote.
    void tunnelClosed(const QString &connectionName, const QString &output);

private:
    void load();
    void save() const;
    void storePassword(const QString &id, const QString &password);
    void finishTest(const QVariantMap &config, const SshTestOutcome &outcome);

    CredentialStore *m_store = nullptr;
    QList<QVariantMap> m_configs;
    QString m_loadProblem;
    QMap<QString, SshTunnel *> m_tunnels;
    QVariantMap m_pendingTestConfig;
    QString m_pendingHostKeys;
};
