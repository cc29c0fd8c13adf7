/*
 * Each call builds a separate manager, parented to the object passed in.
 */
#include "localonlynetworkaccessmanagerfactory.h"

#include "localonlynetworkaccessmanager.h"

QNetworkAccessManager *LocalOnlyNetworkAccessManagerFactory::create(QObject *parent)
{
    return new LocalOnlyNetworkAccessManager(parent);
}
