#pragma once

#include "aiclient.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "AiClient": the program's instance, never owned by an engine.
struct AiClientForeign
{
    Q_GADGET
    QML_FOREIGN(AiClient)
    QML_SINGLETON
    QML_NAMED_ELEMENT(AiClient)

public:
    static AiClient *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::aiClient, QJSEngine::CppOwnership);
        return ServiceSlots::aiClient;
    }
};
