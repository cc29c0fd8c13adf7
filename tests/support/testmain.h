#pragma once

#include "testenv.h"

#include <QGuiApplication>
#include <QtTest>

// Like QTEST_MAIN, but the test environment is prepared before the
// application object exists, and the application carries the program's names
// so that settings and data locations resolve as they do in the program.
#define VORLA_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char *argv[])                                                      \
    {                                                                                     \
        TestEnv::prepare();                                                               \
        QGuiApplication app(argc, argv);                                                  \
        QCoreApplication::setOrganizationName(QStringLiteral("vorla"));                  \
        QCoreApplication::setApplicationName(QStringLiteral("vorla"));                   \
        TestObject tc;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                        \
        return QTest::qExec(&tc, argc, argv);                                             \
    }
