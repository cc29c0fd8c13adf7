#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` in full or not at all, through SaveFileWriter: a
// full disk or a read-only folder leaves an existing file as it was. False
// when anything failed; `failure` then gets the message that names the file
// and the reason (also kept as SaveFileWriter::lastFailure()).
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *failure = nullptr);
