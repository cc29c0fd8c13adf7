#pragma once

#include <QQmlNetworkAccessManagerFactory>

// Gives every QML engine of the program a LocalOnlyNetworkAccessManager.
class LocalOnlyNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
