#include "unreadablecopy.h"

#include "wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString keepUnreadableCopy(const QString &path, const QByteArray &content)
{
    const QFileInfo original(path);
    QDir folder = original.absoluteDir();
    const QString prefix = original.fileName() + QStringLiteral(".unreadable-");
    // A copy made by an earlier start that holds the same bytes serves again,
    // so a damaged file that is never saved over is kept once, not per start.
    const QFileInfoList earlier =
        folder.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : earlier) {
        if (info.size() != content.size())
            continue;
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly) && f.readAll() == content)
            return info.fileName();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = prefix + stamp;
    for (int n = 2; folder.exists(name); ++n)
        name = prefix + stamp + QLatin1Char('-') + QString::number(n);
    // Written afresh rather than copied: a copy would carry the file's
    // permissions and dates, and these bytes are what was read.
    if (!writeWholeFile(folder.filePath(name), content))
        return QString();
    return name;
}
