#pragma once

#include <QByteArray>
#include <QString>

// A stored file the program cannot read is never saved over unseen: its bytes
// are kept beside it first, under "<file name>.unreadable-yyyyMMdd-HHmmss",
// and the copy's name goes into the message that says so.

// Writes `content` beside `path` under such a name (or reuses an earlier copy
// with the same bytes) and returns the copy's file name, or empty when it
// could not be written.
QString keepUnreadableCopy(const QString &path, const QByteArray &content);
