#pragma once

#include "historymanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "HistoryManager": the program's instance, never owned by an engine.
struct HistoryManagerForeign
{
    Q_GADGET
    QML_FOREIGN(HistoryManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(HistoryManager)

public:
    static HistoryManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::historyManager, QJSEngine::CppOwnership);
        return ServiceSlots::historyManager;
    }
};
