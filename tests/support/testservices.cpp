/*
 * Answers from environment variables alone and contacts no server, so the variables must be set
 * before the test process asks.
 */
#include "testservices.h"

#include <cstdlib>

namespace {
QByteArray envName(const char *service)
{
    QByteArray s(service);
    if (s == "pg")
        return "PG";
    if (s == "mariadb")
        return "MARIADB";
    if (s == "ssh")
        return "SSH";
    if (s == "keyring")
        return "KEYRING";
    return s.toUpper();
}
}

bool TestServices::available(const char *service)
{
    // "pg" reads VORLA_TEST_PG_OK; unset, or anything but "1", means not available.
    return qgetenv("VORLA_TEST_" + envName(service) + "_OK") == "1";
}

QString TestServices::value(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(QByteArray("VORLA_TEST_") + name));
}

QString TestServices::missingMessage(const char *service)
{
    const QByteArray log = qgetenv("VORLA_TEST_" + envName(service) + "_LOG");
    return QStringLiteral("test service '%1' is not running (start it with scripts/test-services start; log: %2)")
        .arg(QString::fromLatin1(service),
             log.isEmpty() ? QStringLiteral("none") : QString::fromLocal8Bit(log));
}

bool TestServices::inCi()
{
    // Exactly "true" is needed; CI=1 counts as a local run, where tests skip.
    return qgetenv("CI") == "true";
}
