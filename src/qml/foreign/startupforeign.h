#pragma once

#include "serviceslots.h"
#include "startup.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "Startup": the program's instance, never owned by an engine.
struct StartupForeign
{
    Q_GADGET
    QML_FOREIGN(Startup)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Startup)

public:
    static Startup *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::startup, QJSEngine::CppOwnership);
        return ServiceSlots::startup;
    }
};
