#include "sshtunnel.h"

#include "endwithprogram.h"
#include "knownhosts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
constexpr int StartTimeoutMs = 5000;
constexpr int ReadyLimitMs = 10000;
constexpr int ProbeConnectMs = 150;
constexpr int ProbePauseMs = 250;
constexpr int ForwardConnectMs = 2000;
constexpr int ForwardHoldMs = 1200;
constexpr int LoginLimitMs = 20000;
constexpr int LoginPassMs = 500;
constexpr int StopWaitMs = 2000;

struct SshTarget
{
    QString host;
    int port = 22;
    QString username;
    QString identity;

    // Both names are checked before any ssh starts (sshConfigProblem).
    QString destination() const { return username + QLatin1Char('@') + host; }
};

SshTarget targetOf(const QVariantMap &config)
{
    SshTarget t;
    t.host = config.value(QStringLiteral("host")).toString();
    t.port = sshPort(config);
    t.username = config.value(QStringLiteral("username")).toString();
    t.identity = identityFile(config);
    return t;
}

// ssh reads an -o value like a line of its configuration file: a path is
// quoted (blanks), its quotes and backslashes escaped, and "%" doubled because
// the option expands %-tokens.
QString knownHostsOption()
{
    QString path = knownHostsPath();
    path.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    path.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    path.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("UserKnownHostsFile=\"%1\"").arg(path);
}

// The options every ssh run starts with: it never prompts and never accepts a
// host key by itself, and it checks keys against the file the program trusts
// keys into.
QStringList strictOptions()
{
    return {QStringLiteral("-o"), QStringLiteral("BatchMode=yes"),
            QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=yes"),
            QStringLiteral("-o"), knownHostsOption()};
}

// Identity file and destination close the list. "--" ends ssh's options, so a
// host or user name that begins with "-" can never be read as one.
QStringList destinationArguments(const SshTarget &t)
{
    QStringList args;
    if (!t.identity.isEmpty())
        args << QStringLiteral("-i") << t.identity;
    args << QStringLiteral("--") << t.destination();
    return args;
}

QString startFailure(const QProcess &process)
{
    return QStringLiteral("Could not start ssh: ") + process.errorString()
        + QStringLiteral(". Make sure 'ssh' is on your PATH.");
}

void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StopWaitMs)) {
        process.kill();
        process.waitForFinished(StopWaitMs);
    }
}

QString forwardTarget(const QString &remoteHost)
{
    QString target = remoteHost.trimmed();
    if (target.isEmpty())
        return QStringLiteral("127.0.0.1");
    if (target.contains(QLatin1Char(':')) && !target.startsWith(QLatin1Char('[')))
        target = QLatin1Char('[') + target + QLatin1Char(']');
    return target;
}

int pickFreeLocalPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return -1;
    const int port = server.serverPort();
    server.close();
    return port;
}

// Empty, an option's leading "-", white space or control characters.
bool unsafeName(const QString &name)
{
    if (name.startsWith(QLatin1Char('-')))
        return true;
    for (const QChar c : name) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QStringList nonEmptyTrimmedLines(const QString &output)
{
    QStringList lines;
    const QStringList parts = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString line = part.trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}
} // namespace

SshTunnel::SshTunnel(QObject *parent)
    : QObject(parent)
{
}

SshTunnel::~SshTunnel()
{
    stop();
}

bool SshTunnel::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void SshTunnel::checkProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->waitForFinished(0);
}

qint64 SshTunnel::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void SshTunnel::onProcessFinished()
{
    if (m_stopping)
        return;
    emit closedUnexpectedly(sshFailureSummary(QString::fromUtf8(m_output + m_process->readAll())));
}

QString SshTunnel::forwardFailureText(const QString &output) const
{
    QString text = QStringLiteral("SSH is connected, but forwarding to %1:%2 failed. Check that "
                                  "the database host and port are correct as seen from %3.")
                       .arg(m_target)
                       .arg(m_remotePort)
                       .arg(m_sshHost);
    const QString detail = forwardFailureDetail(output);
    if (!detail.isEmpty())
        text += QStringLiteral("\nssh: ") + detail;
    return text;
}

QString SshTunnel::forwardFailure()
{
    if (!m_process || m_localPort < 0)
        return QString();
    // ssh writes the failure before it closes the connection, which the
    // caller has seen closed: it is in the pipe, if not read yet.
    if (m_process->bytesAvailable() == 0 && m_process->state() == QProcess::Running)
        m_process->waitForReadyRead(50);
    m_output += m_process->readAll();
    const QString output = QString::fromUtf8(m_output);
    if (!output.contains(QLatin1String("open failed")))
        return QString();
    return forwardFailureText(output);
}

int SshTunnel::start(const QVariantMap &config, const QString &remoteHost, int remotePort,
                     QString &error)
{
    stop();
    const SshTarget t = targetOf(config);
    error = sshConfigProblem(config);
    if (!error.isEmpty())
        return -1;

    m_localPort = pickFreeLocalPort();
    if (m_localPort < 0) {
        error = QStringLiteral("Could not find a free local port.");
        return -1;
    }

    const QString target = forwardTarget(remoteHost);
    m_target = target;
    m_remoteHost = remoteHost;
    m_remotePort = remotePort;
    m_sshHost = t.host;
    m_output.clear();
    const QString forward = QStringLiteral("%1:%2:%3").arg(m_localPort).arg(target).arg(remotePort);
    QStringList args{QStringLiteral("-N")};
    args << strictOptions()
         << QStringLiteral("-o") << QStringLiteral("ExitOnForwardFailure=yes")
         << QStringLiteral("-o") << QStringLiteral("ServerAliveInterval=15")
         << QStringLiteral("-p") << QString::number(t.port)
         << QStringLiteral("-L") << forward
         << destinationArguments(t);

    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    endWithProgram(*m_process);
    m_process->start(QStringLiteral("ssh"), args);
    if (!m_process->waitForStarted(StartTimeoutMs)) {
        error = startFailure(*m_process);
        endProcess(*m_process);
        delete m_process;
        m_process = nullptr;
        m_localPort = -1;
        return -1;
    }

    auto fail = [this, &error](const QString &text) {
        error = text;
        stop();
        return -1;
    };

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ReadyLimitMs) {
        if (m_process->state() == QProcess::NotRunning)
            break;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_localPort));
        if (!probe.waitForConnected(ProbeConnectMs)) {
            probe.abort();
            // The pause between attempts; without an event loop this wait is
            // also what notices that ssh has ended.
            if (m_process->waitForFinished(ProbePauseMs))
                break;
            continue;
        }
        probe.abort();

        // The port listens. A forward that cannot reach its target is only
        // seen once a connection goes through it: ssh closes it at once.
        QTcpSocket check;
        check.connectToHost(QHostAddress::LocalHost, quint16(m_localPort));
        if (check.waitForConnected(ForwardConnectMs) && !check.waitForDisconnected(ForwardHoldMs)
            && check.state() == QAbstractSocket::ConnectedState) {
            check.abort();
            // From here on an end that stop() did not cause is reported.
            connect(m_process, &QProcess::finished, this, &SshTunnel::onProcessFinished);
            return m_localPort;
        }
        check.abort();
        m_process->waitForReadyRead(300);
        return fail(forwardFailureText(QString::fromUtf8(m_process->readAll())));
    }

    if (m_process->state() != QProcess::NotRunning)
        m_process->waitForReadyRead(0);
    const QString output = QString::fromUtf8(m_process->readAll()).trimmed();
    QString text = QStringLiteral("SSH tunnel did not become ready within 10 s.");
    if (!output.isEmpty())
        text += QStringLiteral("\nssh output: ") + output;
    return fail(text);
}

void SshTunnel::stop()
{
    if (!m_process)
        return;
    // waitForFinished reports the end from inside the call: it must not
    // read as a lost tunnel.
    m_stopping = true;
    endProcess(*m_process);
    delete m_process;
    m_process = nullptr;
    m_localPort = -1;
    m_stopping = false;
}

QString sshHostProblem(const QString &host)
{
    if (host.isEmpty())
        return QStringLiteral("SSH config has no host set.");
    if (unsafeName(host))
        return QStringLiteral("The SSH host name is not valid: it must not begin with \"-\" or contain white "
                              "space or control characters.");
    return QString();
}

QString sshConfigProblem(const QVariantMap &config)
{
    const QString hostProblem = sshHostProblem(config.value(QStringLiteral("host")).toString());
    if (!hostProblem.isEmpty())
        return hostProblem;
    const QString username = config.value(QStringLiteral("username")).toString();
    if (username.isEmpty())
        return QStringLiteral("SSH config has no user name set.");
    if (unsafeName(username))
        return QStringLiteral("The SSH user name is not valid: it must not begin with \"-\" or contain white "
                              "space or control characters.");
    return QString();
}

int sshPort(const QVariantMap &config)
{
    const QString key = QStringLiteral("port");
    return config.contains(key) ? config.value(key).toInt() : 22;
}

QString identityFile(const QVariantMap &config)
{
    const QString raw = config.contains(QStringLiteral("keyPath"))
        ? config.value(QStringLiteral("keyPath")).toString()
        : config.value(QStringLiteral("keyFile")).toString();
    const QString path = raw.trimmed();
    if (config.value(QStringLiteral("authMethod")).toString() == QLatin1String("password"))
        return QString();
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

bool testSshLogin(const QVariantMap &config, QString &message)
{
    const SshTarget t = targetOf(config);
    message = sshConfigProblem(config);
    if (!message.isEmpty())
        return false;
    QStringList args{QStringLiteral("-v"), QStringLiteral("-N")};
    args << strictOptions()
         << QStringLiteral("-o") << QStringLiteral("ConnectTimeout=10")
         << QStringLiteral("-p") << QString::number(t.port)
         << destinationArguments(t);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    endWithProgram(process);
    process.start(QStringLiteral("ssh"), args);
    if (!process.waitForStarted(StartTimeoutMs)) {
        message = startFailure(process);
        endProcess(process);
        return false;
    }

    QString output;
    bool ok = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        process.waitForReadyRead(LoginPassMs);
        output += QString::fromUtf8(process.readAll());
        if (output.contains(QLatin1String("Authenticated to"))
            || output.contains(QLatin1String("Authentication succeeded"))) {
            ok = true;
            break;
        }
        if (process.state() == QProcess::NotRunning) {
            output += QString::fromUtf8(process.readAll());
            break;
        }
        if (clock.elapsed() >= LoginLimitMs)
            break;
    }
    endProcess(process);

    if (ok) {
        message = QStringLiteral("Authenticated to %1 on port %2.").arg(t.destination()).arg(t.port);
        return true;
    }
    message = sshFailureSummary(output);
    return false;
}

QString sshFailureSummary(const QString &output)
{
    QStringList kept;
    const QStringList lines = nonEmptyTrimmedLines(output);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("debug")))
            kept << line;
    }
    if (kept.isEmpty())
        return QStringLiteral("ssh did not authenticate within 20 s.");
    return kept.mid(qMax(0, kept.size() - 4)).join(QLatin1Char('\n'));
}

QString forwardFailureDetail(const QString &output)
{
    static const QRegularExpression channelPrefix(QStringLiteral("^channel \\d+: "));
    QStringList kept;
    const QStringList lines = nonEmptyTrimmedLines(output);
    for (QString line : lines) {
        line.remove(channelPrefix);
        if (!line.isEmpty() && !kept.contains(line))
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}
