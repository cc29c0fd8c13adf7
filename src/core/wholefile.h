#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` in full or not at all: the content goes to a file
// beside the target, which replaces the target only once everything reached
// the disk, so a full disk or a read-only folder leaves an existing file as
// it was. A symbolic link at `path` is followed (its target is replaced), as
// Qt 6.4's save file does. False when anything failed.
bool writeWholeFile(const QString &path, const QByteArray &bytes);
