#pragma once

#include "healthalertmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "HealthAlertManager": the program's instance, never owned by an engine.
struct HealthAlertManagerForeign
{
    Q_GADGET
    QML_FOREIGN(HealthAlertManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(HealthAlertManager)

public:
    static HealthAlertManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::healthAlertManager, QJSEngine::CppOwnership);
        return ServiceSlots::healthAlertManager;
    }
};
