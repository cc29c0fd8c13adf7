/*
 * Reads and writes JSON files and words the messages about them, in static functions that keep no
 * state. A failed read comes back as text in `failure`, which has to be tested before the document
 * is used. The skipped texts start with a blank so that they can follow another sentence.
 */
#include "jsonimportexport.h"

#include "wholefile.h"

#include <QFile>
#include <QJsonParseError>

JsonImportExport::Read JsonImportExport::read(const QString &path, const QString &cannotOpen, const QString &invalid)
{
    Read out;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        out.failure = cannotOpen;
        return out;
    }
    QJsonParseError error;
    out.document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        out.failure = invalid + error.errorString();
    return out;
}

QVariantMap JsonImportExport::result(bool success, const QString &message)
{
    return {{QStringLiteral("success"), success}, {QStringLiteral("message"), message}};
}

QString JsonImportExport::skippedDuplicates(int duplicates)
{
    return duplicates > 0 ? QStringLiteral(" Skipped %1 duplicate(s).").arg(duplicates) : QString();
}

QString JsonImportExport::skippedInvalid(int invalid, const QString &first)
{
    if (invalid <= 0)
        return QString();
    // The two-argument arg fills both places in one pass, so a "%1" inside `first` stays as it is.
    return invalid == 1 ? QStringLiteral(" Skipped 1 invalid entry (%1).").arg(first)
                        : QStringLiteral(" Skipped %1 invalid entries (first: %2).").arg(QString::number(invalid), first);
}

bool JsonImportExport::write(const QString &path, const QJsonObject &root)
{
    return writeWholeFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}
