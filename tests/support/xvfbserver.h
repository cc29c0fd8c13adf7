// What the process tests that need a real X server share: a private Xvfb,
// and the check that the tools a test runs are installed (a failure in CI,
// where scripts/install-deps ran, a skip elsewhere).
#pragma once

#include "testservices.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// A missing tool skips the test with a message, and fails it under CI=true.
#define REQUIRE_TOOLS(...)                                                                             \
    do {                                                                                               \
        for (const char *tool : {__VA_ARGS__}) {                                                       \
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {                 \
                const QByteArray why = QByteArray(tool) + " is missing: run scripts/install-deps";     \
                if (TestServices::inCi())                                                              \
                    QFAIL(why.constData());                                                            \
                QSKIP(why.constData());                                                                \
            }                                                                                          \
        }                                                                                              \
    } while (0)

// One Xvfb server on a display of its own choosing, for the life of the object.
class Xvfb
{
public:
    bool start()
    {
        m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp")});
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray out;
        const bool up = QTest::qWaitFor([&] {
            out += m_process.readAllStandardOutput();
            return out.contains('\n') || m_process.state() == QProcess::NotRunning;
        }, 20000);
        m_display = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
        return up && m_process.state() == QProcess::Running && m_display.size() > 1;
    }
    ~Xvfb()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};
