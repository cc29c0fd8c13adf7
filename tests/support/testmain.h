#pragma once

#include "processend.h"
#include "testenv.h"
#include "workpool.h"

#include <QGuiApplication>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#include <QtTest>

// Like QTEST_MAIN, but the test environment is prepared before the
// application object exists, and the application carries the program's names
// so that settings and data locations resolve as they do in the program. A
// test that links QtWidgets (the program's save dialogs) gets a QApplication,
// as the program has. It ends as the program does (ProcessEnd).
#ifdef QT_WIDGETS_LIB
#define VORLA_TEST_APPLICATION QApplication
#else
#define VORLA_TEST_APPLICATION QGuiApplication
#endif
#define VORLA_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char *argv[])                                                      \
    {                                                                                     \
        TestEnv::prepare();                                                               \
        int code = 0;                                                                     \
        {                                                                                 \
            VORLA_TEST_APPLICATION app(argc, argv);                                       \
            QCoreApplication::setOrganizationName(QStringLiteral("vorla"));              \
            QCoreApplication::setApplicationName(QStringLiteral("vorla"));               \
            TestObject tc;                                                                \
            QTEST_SET_MAIN_SOURCE_PATH                                                    \
            code = QTest::qExec(&tc, argc, argv);                                         \
            WorkPool::instance()->waitForDone();                                          \
        }                                                                                 \
        ProcessEnd::now(code);                                                            \
    }
