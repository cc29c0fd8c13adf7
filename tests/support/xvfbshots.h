// Screenshot tests draw in a child process on a real X server: the test
// program runs itself once more under xvfb-run (the xcb platform), with an
// environment variable naming the folder that the child writes its PNGs
// into, and then checks pixels of those files.
#pragma once

#include "childprocess.h"
#include "testservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <memory>

struct XvfbShots
{
    bool available = false; // xvfb-run and xauth are installed
    bool ok = false;        // the child ended normally with exit code 0
    QString output;         // the child's output, or why it failed
};

// Empties `dir` and runs this program in it under xvfb-run with `envName`
// set to `dir`, on one screen of `screen` ("1280x800x24"). xvfb-run -a picks
// a free display by its lock file; another X server started at the same
// moment can take it first, so that is retried.
inline XvfbShots shootUnderXvfb(const QString &envName, const QString &dir, const QString &screen)
{
    XvfbShots out;
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty())
        return out;
    out.available = true;
    QDir(dir).removeRecursively();
    if (!QDir().mkpath(dir)) {
        out.output = QStringLiteral("cannot make ") + dir;
        return out;
    }
    std::unique_ptr<ChildProcess> child;
    for (int attempt = 0; attempt < 3; ++attempt) {
        child = std::make_unique<ChildProcess>();
        child->setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child->setEnv(envName, dir);
        child->start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 ") + screen,
                               QCoreApplication::applicationFilePath()});
        if (!child->waitEnded(90000)) {
            out.output = QStringLiteral("the child did not end: ") + child->allText();
            return out;
        }
        if (!child->allText().contains(QLatin1String("Xvfb failed to start")))
            break;
    }
    out.output = child->allText();
    out.ok = child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
    return out;
}

// In a test's initTestCase: fails (in CI) or skips when xvfb-run is missing,
// fails when the child did.
#define VERIFY_XVFB_SHOTS(run)                                                      \
    do {                                                                            \
        if (!(run).available) {                                                     \
            if (TestServices::inCi())                                               \
                QFAIL("xvfb-run or xauth is missing: run scripts/install-deps");    \
            QSKIP("xvfb-run or xauth is missing: run scripts/install-deps");        \
        }                                                                           \
        QVERIFY2((run).ok, qPrintable((run).output));                               \
    } while (false)

// The PNG `name` that the child wrote into `dir`; a null image, with a
// warning, when there is none.
inline QImage shotImage(const QString &dir, const QString &name)
{
    QImage img(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (img.isNull())
        qWarning("no shot of %s", qPrintable(name));
    return img;
}
