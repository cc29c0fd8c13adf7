#include "helpmanager.h"

#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

const QString HelpManager::PagePath = QStringLiteral(":/vorla/docs/help.html");

HelpManager::HelpManager(QObject *parent)
    : QObject(parent)
{
}

HelpManager::~HelpManager()
{
    // An opener may run as long as the browser it started (xdg-open waits
    // for some); the page is open by then, and the opener need not outlive
    // the program.
    for (QProcess *opener : findChildren<QProcess *>()) {
        opener->disconnect(this);
        opener->kill();
        opener->waitForFinished(1000);
    }
}

QString HelpManager::noBrowser(const QString &target)
{
    return QStringLiteral("No browser could be started. The documentation is in %1.").arg(target);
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
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return noBrowser(target);
    auto *opener = new QProcess(this);
    opener->setProgram(program);
    opener->setArguments({QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded)});
    // The browser it starts may stay attached to these: no pipe that nobody
    // reads may fill up and stop it.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    connect(opener, &QProcess::finished, this, [this, opener, target](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            emit openFailed(noBrowser(target));
    });
    opener->start();
    // Only the start is waited for (the program's exec), not the browser.
    if (!opener->waitForStarted()) {
        delete opener;
        return noBrowser(target);
    }
    return QString();
}
