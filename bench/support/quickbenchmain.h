#pragma once

// The mains of the benchmarks that show Qt Quick documents: off screen with
// the software scene graph, the library's fonts registered.

#include "benchsupport.h"
#include "libraryfonts.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtTest>

// The application's documents, unless asked otherwise for the platform or
// the scene graph, in a fresh folder removed afterwards.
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

// The library's components, always off screen with the software scene graph.
template<typename Bench>
int runLibraryBench(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    LibraryFonts::registerAll();
    Bench bench;
    return QTest::qExec(&bench, argc, argv);
}
