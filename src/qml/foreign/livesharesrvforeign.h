#pragma once

#include "livesharesrv.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "LiveShareServer": the program's instance, never owned by an engine.
struct LiveShareServerForeign
{
    Q_GADGET
    QML_FOREIGN(LiveShareServer)
    QML_SINGLETON
    QML_NAMED_ELEMENT(LiveShareServer)

public:
    static LiveShareServer *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::liveShareServer, QJSEngine::CppOwnership);
        return ServiceSlots::liveShareServer;
    }
};
