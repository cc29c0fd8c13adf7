#pragma once

#include <QByteArray>
#include <QString>
#include <QtTest>

// Access to the loopback servers that scripts/test-services starts. A test that
// needs one calls VORLA_REQUIRE_SERVICE: without the service it skips locally,
// and fails under CI=true, where a missing service is never a silent skip.
class TestServices
{
public:
    // "pg", "mariadb", "ssh", "keyring"
    static bool available(const char *service);
    static QString value(const char *name); // VORLA_TEST_<name>
    static QString missingMessage(const char *service);
    static bool inCi();
};

#define VORLA_REQUIRE_SERVICE(svc)                                                        \
    do {                                                                                  \
        if (!TestServices::available(svc)) {                                              \
            if (TestServices::inCi())                                                     \
                QFAIL(qPrintable(TestServices::missingMessage(svc)));                     \
            QSKIP(qPrintable(TestServices::missingMessage(svc)));                         \
        }                                                                                 \
    } while (0)
