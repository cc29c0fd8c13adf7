#pragma once

#include "helpmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "HelpManager": the program's instance, never owned by an engine.
struct HelpManagerForeign
{
    Q_GADGET
    QML_FOREIGN(HelpManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(HelpManager)

public:
    static HelpManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::helpManager, QJSEngine::CppOwnership);
        return ServiceSlots::helpManager;
    }
};
