#pragma once

#include "queryexecutor.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "QueryExecutor": the program's instance, never owned by an
// engine; neither are the tab models that it hands out.
struct QueryExecutorForeign
{
    Q_GADGET
    QML_FOREIGN(QueryExecutor)
    QML_SINGLETON
    QML_NAMED_ELEMENT(QueryExecutor)

public:
    static QueryExecutor *create(QQmlEngine *, QJSEngine *)
    {
        QueryExecutor *executor = ServiceSlots::queryExecutor;
        QJSEngine::setObjectOwnership(executor, QJSEngine::CppOwnership);
        if (executor) {
            executor->setModelHook([](QObject *model) {
                QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
            });
        }
        return executor;
    }
};
