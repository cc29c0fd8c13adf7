#include "startup.h"

#include <QUrl>
#include <QUrlQuery>

Startup::Startup(QObject *parent)
    : QObject(parent)
{
}

QString Startup::sqlFromArguments(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (!arg.startsWith(QLatin1String("vorla://")))
            continue;
        const QUrl url(arg, QUrl::TolerantMode);
        const QUrlQuery query(url.query());
        if (!query.hasQueryItem(QStringLiteral("sql")))
            return QString();
        // The query item is pretty-decoded, which leaves some escapes in place;
        // decoding once more as UTF-8 gives the text exactly. "+" stays "+".
        const QString value = query.queryItemValue(QStringLiteral("sql"));
        return QUrl::fromPercentEncoding(value.toUtf8());
    }
    return QString();
}
