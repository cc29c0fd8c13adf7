#pragma once

#include "csvimporter.h"
#include "serviceslots.h"

#include <QJSEngine>
#include <QQmlEngine>

// QML singleton "CsvImporter": the program's instance, never owned by an engine.
struct CsvImporterForeign
{
    Q_GADGET
    QML_FOREIGN(CsvImporter)
    QML_SINGLETON
    QML_NAMED_ELEMENT(CsvImporter)

public:
    static CsvImporter *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(ServiceSlots::csvImporter, QJSEngine::CppOwnership);
        return ServiceSlots::csvImporter;
    }
};
