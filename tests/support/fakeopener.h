#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in for the desktop's opener, xdg-open, first on the search path
// while it lives: each call records its arguments and then ends the way it
// was told (an exit status, or killed by a signal as a crash would be). No
// browser starts. The search path is put back when it goes.
class FakeOpener
{
public:
    // `exitStatus` below 0: the opener is killed by SIGKILL instead.
    explicit FakeOpener(int exitStatus = 0);
    ~FakeOpener();

    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;

    bool isReady() const { return m_ready; }
    // The calls so far, in order, each the list of its arguments.
    QList<QStringList> calls() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    bool m_ready = false;
};
