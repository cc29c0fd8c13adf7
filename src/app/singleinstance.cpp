#include "singleinstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray kAnswer = QByteArrayLiteral("ok\n");
const QByteArray kRefused = QByteArrayLiteral("refused ");
// The lock file's first line: what tells the holder's own words from other
// bytes found in the file.
const QByteArray kMagic = QByteArrayLiteral("vorla lock");

// A folder reached by two paths (a link, "..") is one profile.
QString profileKey(const QString &dataDir)
{
    const QFileInfo info(dataDir);
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

// The holder's words in the lock file: "vorla lock", then "pid …", "host …"
// and "socket …", one a line.
struct Owner
{
    bool named = false; // the file holds a holder's words
    QString pid;
    QString host;
    QString socket;
};

Owner ownerOf(const QByteArray &content)
{
    Owner owner;
    const QList<QByteArray> lines = content.split('\n');
    if (lines.constFirst() != kMagic)
        return owner;
    owner.named = true;
    for (const QByteArray &line : lines) {
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            continue;
        const QByteArray key = line.left(blank);
        const QString value = QString::fromUtf8(line.mid(blank + 1));
        if (key == "pid")
            owner.pid = value;
        else if (key == "host")
            owner.host = value;
        else if (key == "socket")
            owner.socket = value;
    }
    return owner;
}

QByteArray readAt(int fd)
{
    QByteArray content(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, content.data(), size_t(content.size()), 0);
    content.resize(n > 0 ? qsizetype(n) : 0);
    return content;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// An exclusive lock on the whole file, held by this open file (so that two
// claims in one process exclude each other too); a kernel without such locks
// takes the process's. The kernel drops it when its program ends, however it
// ends; on a network file system the server keeps it while the holder's
// host is alive.
int lockWhole(int fd)
{
    struct flock whole;
    std::memset(&whole, 0, sizeof whole);
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = ::fcntl(fd, F_OFD_SETLK, &whole);
    if (result < 0 && errno == EINVAL) {
        std::memset(&whole, 0, sizeof whole);
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        result = ::fcntl(fd, F_SETLK, &whole);
    }
    return result;
}

bool sameFile(int fd, const QString &path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A socket listening at `path` that only this user can connect to: bound
// with the file mask closed to everyone else, it is the owner's alone from
// the moment it appears. (Qt's owner-only option binds it in a temporary
// folder and moves it out; removing that folder waited on the disk, a
// discard on a file system mounted with it, on the GUI thread at every
// start.) The mask is the process's: this runs before the program starts a
// thread of its own. Returns the descriptor, or -1 with errno set.
int ownerOnlySocket(const QByteArray &path)
{
    struct sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    const int bound = ::bind(fd, reinterpret_cast<const struct sockaddr *>(&address), sizeof address);
    ::umask(mask);
    if (bound != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int error = errno;
        ::close(fd);
        if (bound == 0)
            ::unlink(path.constData());
        errno = error;
        return -1;
    }
    return fd;
}

int openLockFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        // A lock file made read-only: the lock is the kernel's, not the
        // file's, so the file is made writable again, or made anew when it is
        // not this user's to change.
        if (::chmod(name.constData(), 0600) != 0)
            ::unlink(name.constData());
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    return fd;
}
} // namespace

SingleInstance::SingleInstance(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_dataDir(dataDir)
    , m_lockPath(dataDir + QStringLiteral("/vorla.lock"))
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    if (m_fd >= 0) {
        // An empty lock file is what a program leaves that gave its lock up;
        // one that still names its holder was left by a program that ended
        // without doing so. The file stays: a start that removed it could
        // lock a file another start has just opened.
        [[maybe_unused]] const int emptied = ::ftruncate(m_fd, 0);
        ::close(m_fd);
    }
}

QString SingleInstance::runtimeSocketPath(const QString &dataDir)
{
    // XDG_RUNTIME_DIR, which Qt requires to be the user's own (0700); without
    // one Qt makes such a folder under the temporary one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/vorla-") + profileKey(dataDir) + QStringLiteral(".socket");
}

SingleInstance::Lock SingleInstance::tryLock()
{
    // A file that is replaced between its opening and its locking (a start
    // that made a read-only one anew) is opened again, so that every start
    // locks the one file the folder holds.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = openLockFile(m_lockPath);
        if (fd < 0)
            return Lock::Impossible;
        if (lockWhole(fd) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return error == EAGAIN || error == EACCES ? Lock::Held : Lock::Impossible;
        }
        if (sameFile(fd, m_lockPath)) {
            m_fd = fd;
            return Lock::Taken;
        }
        ::close(fd);
    }
    return Lock::Impossible;
}

SingleInstance::Claim SingleInstance::claim(const QStringList &arguments, int waitMs)
{
    m_refusal.clear();
    m_takenOver.clear();
    const QDeadlineTimer deadline(waitMs);
    const QString host = QSysInfo::machineHostName();
    for (;;) {
        switch (tryLock()) {
        case Lock::Taken: {
            // No program holds the lock: whatever the file says was left by
            // one that ended without giving it up.
            const QByteArray left = readAt(m_fd);
            const Owner before = ownerOf(left);
            if (before.named)
                m_takenOver = QStringLiteral("process %1 on %2, which no longer runs")
                                  .arg(before.pid, before.host.isEmpty() ? QStringLiteral("an unnamed host") : before.host);
            else if (!left.isEmpty())
                m_takenOver = QStringLiteral("a lock file that named no program (%1 bytes)").arg(left.size());
            listen();
            writeOwner();
            return Claim::First;
        }
        case Lock::Impossible:
            // No lock can be made in the data folder at all (it cannot be
            // written, or its file system has no locks): nothing can tell two
            // starts apart, so this one runs; its stores cannot be written
            // there either.
            qWarning("Cannot tell whether this profile is in use: %s: %s.", qPrintable(m_lockPath),
                     std::strerror(errno));
            return Claim::First;
        case Lock::Held:
            break;
        }
        const Owner owner = ownerOf(readFile(m_lockPath));
        if (!owner.host.isEmpty() && owner.host != host) {
            // A home shared between hosts: the program there cannot be
            // reached from here, and its lock stands while it runs.
            m_refusal = QStringLiteral("it runs on the host %1 (process %2), which shares this data folder; close it "
                                       "there first")
                            .arg(owner.host, owner.pid);
            return Claim::Refused;
        }
        const QString socket = owner.socket.isEmpty() ? runtimeSocketPath(m_dataDir) : owner.socket;
        bool answered = false;
        if (handOver(socket, arguments, int(qMax<qint64>(1, deadline.remainingTime())), &answered))
            return Claim::HandedOver;
        if (answered)
            return Claim::Refused;
        if (deadline.hasExpired()) {
            m_refusal = QStringLiteral("it did not answer within %1 s").arg(qMax(1, waitMs / 1000));
            return Claim::Refused;
        }
        // The holder is between taking the lock and listening, or has just
        // ended: ask again shortly.
        QThread::msleep(50);
    }
}

void SingleInstance::listen()
{
    // The runtime folder first; where no socket can be made there (a full
    // disk, no such folder), the data folder, when its path fits a socket's.
    const QString candidates[] = {runtimeSocketPath(m_dataDir), m_dataDir + QStringLiteral("/vorla.socket")};
    QString failures;
    for (const QString &path : candidates) {
        if (QFile::encodeName(path).size() >= 100)
            continue;
        // A socket left by a program that was killed is removed first.
        QLocalServer::removeServer(path);
        const int fd = ownerOnlySocket(QFile::encodeName(path));
        if (fd >= 0 && m_server.listen(qintptr(fd)))
            return;
        const QString reason = fd < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : m_server.errorString();
        if (fd >= 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
        }
        failures += QLatin1Char(' ') + path + QStringLiteral(": ") + reason + QLatin1Char('.');
    }
    qWarning("Later starts on this profile cannot reach this one:%s", qPrintable(failures));
}

void SingleInstance::writeOwner()
{
    QByteArray content = kMagic + '\n';
    content += "pid " + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    content += "host " + QSysInfo::machineHostName().toUtf8() + '\n';
    if (m_server.isListening())
        content += "socket " + QFile::encodeName(m_server.fullServerName()) + '\n';
    if (::ftruncate(m_fd, 0) != 0
        || ::pwrite(m_fd, content.constData(), size_t(content.size()), 0) != ssize_t(content.size())) {
        // The lock holds all the same; a later start then looks for the
        // socket where it would make its own.
        qWarning("Could not write %s: %s.", qPrintable(m_lockPath), std::strerror(errno));
    }
}

bool SingleInstance::handOver(const QString &socketPath, const QStringList &arguments, int waitMs, bool *answered)
{
    const QByteArray message = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n';
    if (message.size() > MaxMessage) {
        *answered = true;
        m_refusal = QStringLiteral("the link is too long to hand over (%1 bytes, at most %2)")
                        .arg(message.size())
                        .arg(MaxMessage);
        return false;
    }
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(qMin<qint64>(2000, deadline.remainingTime()))))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.readAll();
    }
    if (answer.startsWith(kAnswer))
        return true;
    if (answer.startsWith(kRefused) && answer.contains('\n')) {
        *answered = true;
        m_refusal = QString::fromUtf8(answer.mid(kRefused.size(), answer.indexOf('\n') - kRefused.size()));
    }
    return false;
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->state() != QLocalSocket::ConnectedState)
                return;
            if (!socket->canReadLine()) {
                // A command line is short; anything this long is not one.
                if (socket->bytesAvailable() > MaxMessage) {
                    socket->write(kRefused + "the link is too long to hand over (more than "
                                  + QByteArray::number(MaxMessage) + " bytes)\n");
                    socket->disconnectFromServer();
                }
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
