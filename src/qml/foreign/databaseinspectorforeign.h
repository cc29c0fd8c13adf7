#pragma once

#include "databaseinspector.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "DatabaseInspector": the program's instance, never owned by an
// engine.
struct DatabaseInspectorForeign
{
    Q_GADGET
    QML_FOREIGN(DatabaseInspector)
    QML_SINGLETON
    QML_NAMED_ELEMENT(DatabaseInspector)

public:
    static DatabaseInspector *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::databaseInspector, QJSEngine::CppOwnership);
        return ServiceSlots::databaseInspector;
    }
};
