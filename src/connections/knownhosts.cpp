#include "knownhosts.h"

#include "endwithprogram.h"
#include "sshtunnel.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
constexpr int LookupTimeoutMs = 5000;
constexpr int ScanTimeoutMs = 15000;
constexpr int KeygenTimeoutMs = 5000;
constexpr int StartTimeoutMs = 5000;

QString sshDirectory()
{
    return QDir::homePath() + QStringLiteral("/.ssh");
}

void killAndReap(QProcess &process)
{
    process.kill();
    process.waitForFinished(1000);
}
} // namespace

QString knownHostsPath()
{
    return sshDirectory() + QStringLiteral("/known_hosts");
}

QString knownHostsName(const QString &host, int port)
{
    if (port == 22)
        return host;
    return QStringLiteral("[%1]:%2").arg(host).arg(port);
}

bool isHostKnown(const QString &host, int port)
{
    if (!sshHostProblem(host).isEmpty())
        return false;
    QProcess keygen;
    endWithProgram(keygen);
    // The name is the argument of -F, so whatever it holds it is never read
    // as an option.
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-F"), knownHostsName(host, port), QStringLiteral("-f"),
                  knownHostsPath()});
    if (!keygen.waitForFinished(LookupTimeoutMs)) {
        killAndReap(keygen);
        return false;
    }
    return keygen.exitStatus() == QProcess::NormalExit && keygen.exitCode() == 0
        && !keygen.readAllStandardOutput().trimmed().isEmpty();
}

bool fetchHostKey(const QString &host, int port, QString &hostKeys, QString &fingerprints,
                  QString &error)
{
    error = sshHostProblem(host);
    if (!error.isEmpty())
        return false;
    QProcess scan;
    // "--" ends the options: a host that begins with "-" stays a host.
    endWithProgram(scan);
    scan.start(QStringLiteral("ssh-keyscan"),
               {QStringLiteral("-T"), QStringLiteral("5"), QStringLiteral("-p"),
                QString::number(port), QStringLiteral("--"), host});
    // A missing program is not a slow server.
    if (!scan.waitForStarted(StartTimeoutMs)) {
        error = QStringLiteral("Could not start ssh-keyscan: ") + scan.errorString();
        killAndReap(scan);
        return false;
    }
    if (!scan.waitForFinished(ScanTimeoutMs)) {
        killAndReap(scan);
        error = QStringLiteral("ssh-keyscan timed out.");
        return false;
    }
    hostKeys = QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    if (hostKeys.isEmpty()) {
        const QString stderrText = QString::fromUtf8(scan.readAllStandardError()).trimmed();
        error = QStringLiteral("Could not fetch the host key from %1:%2").arg(host).arg(port)
            + (stderrText.isEmpty() ? QStringLiteral(".") : QStringLiteral(".\n") + stderrText);
        return false;
    }

    QProcess keygen;
    endWithProgram(keygen);
    keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-lf"), QStringLiteral("-")});
    if (!keygen.waitForStarted(KeygenTimeoutMs)) {
        error = QStringLiteral("Could not start ssh-keygen: ") + keygen.errorString();
        killAndReap(keygen);
        return false;
    }
    keygen.write((hostKeys + QLatin1Char('\n')).toUtf8());
    keygen.closeWriteChannel();
    if (!keygen.waitForFinished(KeygenTimeoutMs)) {
        killAndReap(keygen);
        error = QStringLiteral("ssh-keygen timed out while computing fingerprints.");
        return false;
    }
    fingerprints = QString::fromUtf8(keygen.readAllStandardOutput()).trimmed();
    if (fingerprints.isEmpty()) {
        error = QStringLiteral("Could not compute the host key fingerprint.");
        return false;
    }
    return true;
}

bool appendKnownHost(const QString &lines)
{
    const QString text = lines.trimmed();
    if (text.isEmpty())
        return false;
    const QString dir = sshDirectory();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   | QFileDevice::ExeOwner);
    QFile file(knownHostsPath());
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write would leave the user believing the key was trusted.
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}
