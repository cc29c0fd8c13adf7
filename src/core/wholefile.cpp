/*
 * Chains open, write and commit, stopping at the first failure, whose message it hands on.
 */
#include "wholefile.h"

#include "savefilewriter.h"

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    SaveFileWriter file(path, false);
    const bool ok = file.isOpen() && file.write(bytes) && file.commit();
    if (!ok && failure)
        *failure = file.failureMessage();
    return ok;
}
