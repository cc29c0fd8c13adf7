/*
 * Lets a request through when its URL scheme is allowed and otherwise swaps in a URL with an
 * unknown scheme, so the caller still gets a reply object.
 */
#include "localonlynetworkaccessmanager.h"

#include <QNetworkRequest>
#include <QUrl>

LocalOnlyNetworkAccessManager::LocalOnlyNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

bool LocalOnlyNetworkAccessManager::isAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("qrc") || scheme == QLatin1String("file")
        || scheme == QLatin1String("data");
}

QNetworkReply *LocalOnlyNetworkAccessManager::createRequest(Operation op,
                                                            const QNetworkRequest &request,
                                                            QIODevice *outgoingData)
{
    if (isAllowed(request.url()))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    // An unknown scheme makes the base class answer with a failed reply
    // (ProtocolUnknownError) without opening any connection.
    QNetworkRequest refused(request);
    refused.setUrl(QUrl(QStringLiteral("vorla-refused:")));
    // The body is dropped too, so a refused upload's data is not passed on.
    return QNetworkAccessManager::createRequest(op, refused, nullptr);
}
