#pragma once

#include "serviceslots.h"
#include "workspacemanager.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "WorkspaceManager": the program's instance, never owned by an engine.
struct WorkspaceManagerForeign
{
    Q_GADGET
    QML_FOREIGN(WorkspaceManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(WorkspaceManager)

public:
    static WorkspaceManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::workspaceManager, QJSEngine::CppOwnership);
        return ServiceSlots::workspaceManager;
    }
};
