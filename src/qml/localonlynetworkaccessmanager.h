#pragma once

#include <QNetworkAccessManager>

// The QML engine's network access: only resources, local files and data URLs.
// Query results and messages are outside data; markup in them must never make
// the program fetch anything from the network.
class LocalOnlyNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit LocalOnlyNetworkAccessManager(QObject *parent = nullptr);

    static bool isAllowed(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};
