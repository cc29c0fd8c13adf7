#pragma once

#include "queryrun.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "QueryRun": the program's instance, never owned by an engine.
struct QueryRunForeign
{
    Q_GADGET
    QML_FOREIGN(QueryRun)
    QML_SINGLETON
    QML_NAMED_ELEMENT(QueryRun)

public:
    static QueryRun *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::queryRun, QJSEngine::CppOwnership);
        return ServiceSlots::queryRun;
    }
};
