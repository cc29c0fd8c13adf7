/*
 * Gives QML the failure text SaveFileWriter holds, or a general sentence when it is empty.
 */
#include "filewrites.h"

#include "savefilewriter.h"

FileWrites::FileWrites(QObject *parent)
    : QObject(parent)
{
}

QString FileWrites::lastFailure() const
{
    const QString failure = SaveFileWriter::lastFailure();
    return failure.isEmpty() ? QStringLiteral("Could not write file.") : failure;
}
