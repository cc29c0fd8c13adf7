#pragma once

#include <QString>
#include <QTemporaryDir>

// A tiny tmpfs of its own, for tests of what a full or read-only disk does to
// a write. Mounting needs root: a test calls VORLA_REQUIRE_TMPFS, which skips
// without root locally and fails under CI=true, where the suite runs as root.
// Never aim a write test at a device node such as /dev/full instead: a save
// file made as root creates and renames files beside it.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(int kibibytes);
    ~SmallTmpfs();

    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    static bool canMount();
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString error() const { return m_error; }
    // Turns the file system read-only (true) or writable again.
    bool setReadOnly(bool readOnly);
    // Fills the file system to the brim with the file "filler" (every free
    // page taken, then `leaveFree` bytes given back: a write of more than
    // that is cut short), or frees that room again.
    bool fill(qint64 leaveFree = 0);
    bool unfill();

private:
    static bool run(const QStringList &arguments, QString *error);

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

#define VORLA_REQUIRE_TMPFS()                                                             \
    do {                                                                                  \
        if (!SmallTmpfs::canMount()) {                                                    \
            if (TestServices::inCi())                                                     \
                QFAIL("mounting a tmpfs needs root, and CI runs the suite as root");      \
            QSKIP("mounting a tmpfs needs root");                                         \
        }                                                                                 \
    } while (0)
