#pragma once

#include "appsettings.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "AppSettings": the program's instance, never owned by an engine.
struct AppSettingsForeign
{
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_SINGLETON
    QML_NAMED_ELEMENT(AppSettings)

public:
    static AppSettings *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::appSettings, QJSEngine::CppOwnership);
        return ServiceSlots::appSettings;
    }
};
