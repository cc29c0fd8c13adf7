#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// A folder reached by two paths (a link, "..") is one profile.
QString profileKey(const QString &dataDir)
{
    const QFileInfo info(dataDir);
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString runtimeFolder()
{
    // XDG_RUNTIME_DIR, which Qt requires to be the user's own (0700); without
    // one Qt makes such a folder under the temporary one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}
} // namespace

SingleInstance::SingleInstance(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_base(runtimeFolder() + QStringLiteral("/vorla-") + profileKey(dataDir))
    , m_lock(m_base + QStringLiteral(".lock"))
{
    // Stale only when its program is gone (the kernel's lock on the file goes
    // with it), never by age: a program may run for weeks.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

SingleInstance::Claim SingleInstance::claim(const QStringList &arguments, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock.tryLock(0)) {
            // A socket left by a program that was killed is removed first.
            QLocalServer::removeServer(socketPath());
            m_server.setSocketOptions(QLocalServer::UserAccessOption);
            if (!m_server.listen(socketPath()))
                qWarning("Later starts on this profile cannot reach this one: %s",
                         qPrintable(m_server.errorString()));
            return Claim::First;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            // No lock can be made here at all (no runtime folder): nothing
            // can tell two starts apart, so this one runs.
            qWarning("Cannot tell whether this profile is in use: %s.", qPrintable(m_base));
            return Claim::First;
        }
        if (handOver(arguments, int(qMax<qint64>(1, deadline.remainingTime()))))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::NoAnswer;
        // The holder is between taking the lock and listening, or has just
        // ended: ask again shortly.
        QThread::msleep(50);
    }
}

bool SingleInstance::handOver(const QStringList &arguments, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(int(qMin<qint64>(2000, deadline.remainingTime()))))
        return false;
    socket.write(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    QByteArray answer;
    while (answer.size() < kAnswer.size() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.readAll();
    }
    return answer.startsWith(kAnswer);
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // A command line is short; anything this long is not one.
                if (socket->bytesAvailable() > (1 << 20))
                    socket->abort();
                return;
            }
            const QJsonDocument doc = QJsonDocument::fromJson(socket->readLine());
            QStringList arguments;
            for (const QJsonValue &v : doc.array())
                arguments << v.toString();
            socket->write(kAnswer);
            socket->disconnectFromServer();
            emit argumentsReceived(arguments);
        });
    }
}
