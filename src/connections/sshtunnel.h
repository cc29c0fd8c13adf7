#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class QProcess;

// A local port forward through the OpenSSH client: `ssh -N -L` forwards a
// free port on 127.0.0.1 to a database host and port as seen from the SSH
// server. ssh runs non-interactively (BatchMode, strict host-key checking), so
// authentication is by identity file, default keys or agent, and an unknown
// host key makes it fail rather than ask (see knownhosts.h).
//
// The configuration is an SSH configuration map: host, port (22 when
// absent), username, and keyPath / keyFile / authMethod for the identity file.
//
// start() blocks and runs on a pool thread; the thread that started a tunnel
// hands it on with its result, and from then on only that receiver uses it.
// ssh ends with the program even when it is killed outright, and also when
// the thread that called start() ends: that thread must outlive the tunnel
// (see endwithprogram.h).
class SshTunnel : public QObject
{
    Q_OBJECT

public:
    explicit SshTunnel(QObject *parent = nullptr);
    ~SshTunnel() override;

    // Starts the forward and waits until it really carries a connection.
    // Returns the local port, or -1 with `error` set (nothing left running).
    int start(const QVariantMap &config, const QString &remoteHost, int remotePort,
              QString &error);
    // Ends the ssh process (terminate, then kill after 2 s). Safe when idle.
    void stop();

    int localPort() const { return m_localPort; }
    // The database end of the forward, as start() was given it.
    QString remoteHost() const { return m_remoteHost; }
    int remotePort() const { return m_remotePort; }
    bool isRunning() const;
    // Notices an end of ssh that the event loop has not delivered yet;
    // closedUnexpectedly is then emitted from inside this call.
    void checkProcess();
    // The ssh process id of a running tunnel, else 0 (for tests).
    qint64 processId() const;
    // For a started tunnel through which a connection has just failed: the
    // forward's failure, worded as start() words it, when ssh has said since
    // that a connection could not reach the target; else "". start()'s check
    // holds a connection open for a while, and a target slow to refuse (or a
    // loaded machine) lets it pass. Waits up to 50 ms for ssh's word.
    QString forwardFailure();

signals:
    // ssh of a started tunnel ended without stop(): the forward is gone.
    // `output` is the sshFailureSummary of what it wrote. Delivered on the
    // thread the tunnel lives on once start() has returned.
    void closedUnexpectedly(const QString &output);

private:
    void onProcessFinished();

    QString forwardFailureText(const QString &output) const;

    QProcess *m_process = nullptr;
    int m_localPort = -1;
    bool m_stopping = false;
    // What the failure text names: the forward's target as ssh is given it,
    // its port and the ssh host; and the target as start() was given it.
    QString m_target;
    QString m_remoteHost;
    int m_remotePort = 0;
    QString m_sshHost;
    // What ssh wrote after start() that forwardFailure() has read.
    QByteArray m_output;
};

// Why a configuration's host or user name may not reach ssh, or "": an
// empty one, or one that begins with "-" or holds white space or control
// characters (it would act as an option or break the command line). Every
// entry point that would start ssh, ssh-keygen or ssh-keyscan asks first.
QString sshConfigProblem(const QVariantMap &config);
// The same for a host alone.
QString sshHostProblem(const QString &host);

// The SSH port of a configuration: its "port", 22 when the key is absent.
int sshPort(const QVariantMap &config);

// The identity file to pass with "-i", or "" for ssh's defaults and agent.
QString identityFile(const QVariantMap &config);

// Logs in with `ssh -v -N` and disconnects again; `message` is set in every
// case. Blocks up to about 27 s; pool threads only.
bool testSshLogin(const QVariantMap &config, QString &message);

// The last four lines of ssh output that are not -v trace.
QString sshFailureSummary(const QString &output);
// ssh's forwarding complaints without channel numbers and repeats.
QString forwardFailureDetail(const QString &output);
