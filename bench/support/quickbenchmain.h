#pragma once

// The main of a benchmark that shows the application's Qt Quick documents:
// off screen with the software scene graph unless asked otherwise, the
// library's fonts registered, in a fresh folder removed afterwards.

#include "benchsupport.h"
#include "libraryfonts.h"

#include <QGuiApplication>

template<typename Bench>
int runQuickBench(int argc, char **argv, const QString &buildDir, const QString &name, QString *root)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    *root = makeBenchRoot(buildDir, name);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    int rc = 0;
    {
        Bench bench;
        rc = QTest::qExec(&bench, argc, argv);
    }
    QDir(*root).removeRecursively();
    return rc;
}
