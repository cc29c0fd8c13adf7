#pragma once

#include "resultsnapshotmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "ResultSnapshotManager": the program's instance, never owned by an engine.
struct ResultSnapshotManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ResultSnapshotManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(ResultSnapshotManager)

public:
    static ResultSnapshotManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::resultSnapshotManager, QJSEngine::CppOwnership);
        return ServiceSlots::resultSnapshotManager;
    }
};
