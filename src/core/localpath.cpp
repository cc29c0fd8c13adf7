#include "localpath.h"

QString localPath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (!url.scheme().isEmpty() || !url.host().isEmpty())
        return QString();
    // A plain path went through QUrl's parser: "?" and "#" in a file name
    // came out as a query and a fragment, and a "%" as "%25". Put back what
    // was typed.
    QString path = url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        path += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    if (url.hasFragment())
        path += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    return path.startsWith(QLatin1Char('/')) ? path : QString();
}
