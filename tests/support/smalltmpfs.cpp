/*
 * Mounts a size-limited tmpfs over a temporary folder by running the system's mount and umount
 * commands. If the mount fails, path() still names the plain folder, so isMounted() has to be
 * checked before a test relies on the limit.
 */
#include "smalltmpfs.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

SmallTmpfs::SmallTmpfs(int kibibytes)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    m_mounted = run({QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"),
                     QStringLiteral("-o"), QStringLiteral("size=%1k,mode=0755").arg(kibibytes),
                     QStringLiteral("tmpfs"), m_dir.path()},
                    &m_error);
}

SmallTmpfs::~SmallTmpfs()
{
    // Unmounted here because the temporary folder is removed only after this body, when the
    // members are destroyed.
    if (m_mounted)
        run({QStringLiteral("umount"), m_dir.path()}, nullptr);
}

bool SmallTmpfs::canMount()
{
    return geteuid() == 0;
}

bool SmallTmpfs::setReadOnly(bool readOnly)
{
    return run({QStringLiteral("mount"), QStringLiteral("-o"),
                readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"),
                m_dir.path()},
               &m_error);
}

bool SmallTmpfs::fill(qint64 leaveFree)
{
    QFile filler(path() + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray page(4096, 'f');
    // Flushing after each page brings a full disk to light at once instead of leaving data in the
    // buffer.
    while (filler.write(page) == page.size() && filler.flush()) {
    }
    filler.close();
    // fill(4096) cuts 4096 bytes off the filler's end; the size never goes below zero.
    return leaveFree <= 0 || filler.resize(qMax<qint64>(0, filler.size() - leaveFree));
}

bool SmallTmpfs::unfill()
{
    return QFile::remove(path() + QStringLiteral("/filler"));
}

bool SmallTmpfs::run(const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(arguments.first(), arguments.mid(1));
    // A command that cannot start or runs past ten seconds counts as failed too.
    const bool ok = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return ok;
}
