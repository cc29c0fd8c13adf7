#pragma once

#include "schemasnapshotmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "SchemaSnapshotManager": the program's instance, never owned by an engine.
struct SchemaSnapshotManagerForeign
{
    Q_GADGET
    QML_FOREIGN(SchemaSnapshotManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(SchemaSnapshotManager)

public:
    static SchemaSnapshotManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::schemaSnapshotManager, QJSEngine::CppOwnership);
        return ServiceSlots::schemaSnapshotManager;
    }
};
