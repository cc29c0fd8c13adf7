#pragma once

#include "markdowndoc.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "MarkdownDoc": the program's instance, never owned by an engine.
struct MarkdownDocForeign
{
    Q_GADGET
    QML_FOREIGN(MarkdownDoc)
    QML_SINGLETON
    QML_NAMED_ELEMENT(MarkdownDoc)

public:
    static MarkdownDoc *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::markdownDoc, QJSEngine::CppOwnership);
        return ServiceSlots::markdownDoc;
    }
};
