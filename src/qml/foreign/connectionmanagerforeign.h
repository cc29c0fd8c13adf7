#pragma once

#include "connectionmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "ConnectionManager": the program's instance, never owned by an
// engine.
struct ConnectionManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ConnectionManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(ConnectionManager)

public:
    static ConnectionManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::connectionManager, QJSEngine::CppOwnership);
        return ServiceSlots::connectionManager;
    }
};
