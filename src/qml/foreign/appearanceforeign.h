#pragma once

#include "appearance.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "Appearance": the program's instance, never owned by an engine.
struct AppearanceForeign
{
    Q_GADGET
    QML_FOREIGN(Appearance)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Appearance)

public:
    static Appearance *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::appearance, QJSEngine::CppOwnership);
        return ServiceSlots::appearance;
    }
};
