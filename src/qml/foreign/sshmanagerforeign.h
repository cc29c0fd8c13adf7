#pragma once

#include "sshmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "SshManager": the program's instance, never owned by an engine.
struct SshManagerForeign
{
    Q_GADGET
    QML_FOREIGN(SshManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(SshManager)

public:
    static SshManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::sshManager, QJSEngine::CppOwnership);
        return ServiceSlots::sshManager;
    }
};
