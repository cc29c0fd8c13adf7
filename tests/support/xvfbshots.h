// Screenshot tests draw in a child process on a real X server: the test
// program runs itself once more under xvfb-run (the xcb platform), with an
// environment variable naming the folder that the child writes its PNGs
// into, and then checks pixels of those files.
#pragma once

#include "childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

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
