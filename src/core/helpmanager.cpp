#include "helpmanager.h"

#include "wholefile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

const QString HelpManager::PagePath = QStringLiteral(":/qt/qml/Vorla/resources/docs/help.html");

HelpManager::HelpManager(QObject *parent)
    : QObject(parent)
{
}

QString HelpManager::openHelp()
{
    // The user's own cache rather than the shared temporary folder, where any
    // local user could plant a link at a predictable name.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    const QString notCopied = QStringLiteral("The documentation could not be copied to %1.").arg(folder);
    if (!QDir().mkpath(folder))
        return notCopied;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString target = folder + QStringLiteral("/help.html");
    m_copyPath = target;

    QFile page(PagePath);
    if (!page.open(QIODevice::ReadOnly))
        return notCopied;
    const QByteArray bytes = page.readAll();
    // A save file writes through a symbolic link to its target: drop
    // anything at the path that is not a plain file of our own first.
    const QFileInfo existing(target);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        QFile::remove(target);
    if (!writeWholeFile(target, bytes))
        return notCopied;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(target)))
        return QStringLiteral("No browser could be started. The documentation is in %1.").arg(target);
    return QString();
}
