#pragma once

#include "thememanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "ThemeManager": the program's instance, never owned by an engine.
struct ThemeManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ThemeManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(ThemeManager)

public:
    static ThemeManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::themeManager, QJSEngine::CppOwnership);
        return ServiceSlots::themeManager;
    }
};
