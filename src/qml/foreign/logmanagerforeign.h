#pragma once

#include "logmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "LogManager": the program's instance, never owned by an engine.
struct LogManagerForeign
{
    Q_GADGET
    QML_FOREIGN(LogManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(LogManager)

public:
    static LogManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::logManager, QJSEngine::CppOwnership);
        return ServiceSlots::logManager;
    }
};
