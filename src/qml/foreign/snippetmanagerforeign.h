#pragma once

#include "snippetmanager.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "SnippetManager": the program's instance, never owned by an engine.
struct SnippetManagerForeign
{
    Q_GADGET
    QML_FOREIGN(SnippetManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(SnippetManager)

public:
    static SnippetManager *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::snippetManager, QJSEngine::CppOwnership);
        return ServiceSlots::snippetManager;
    }
};
