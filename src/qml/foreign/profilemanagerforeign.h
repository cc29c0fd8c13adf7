#pragma once

#include "profilemanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "ProfileManager": the program's instance, never owned by an engine.
struct ProfileManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ProfileManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(ProfileManager)

public:
    static ProfileManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::profileManager, QJSEngine::CppOwnership);
        return ServiceSlots::profileManager;
    }
};
