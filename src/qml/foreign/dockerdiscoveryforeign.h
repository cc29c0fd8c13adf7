#pragma once

#include "dockerdiscovery.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "DockerDiscovery": the program's instance, never owned by an engine.
struct DockerDiscoveryForeign
{
    Q_GADGET
    QML_FOREIGN(DockerDiscovery)
    QML_SINGLETON
    QML_NAMED_ELEMENT(DockerDiscovery)

public:
    static DockerDiscovery *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::dockerDiscovery, QJSEngine::CppOwnership);
        return ServiceSlots::dockerDiscovery;
    }
};
