#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// What the imports and exports of JSON files the user picks (snippets,
// themes, SSH configurations, connections) share: reading the file into a
// document or a message that says why not, the result map an import gives
// QML, the count of skipped duplicates in its message, and the export's
// write of one indented document in full or not at all.
class JsonImportExport
{
public:
    struct Read
    {
        QJsonDocument document;
        QString failure; // empty when the file was read and parsed
        // The records of the array under `key` of the root object: a
        // top-level array, or `key` of another type, holds none.
        QJsonArray records(const QString &key) const { return document.object().value(key).toArray(); }
    };
    // `failure` is `cannotOpen` when the file cannot be opened, else
    // `invalid` followed by the parser's reason.
    static Read read(const QString &path, const QString &cannotOpen = QStringLiteral("Could not open file."),
                     const QString &invalid = QStringLiteral("Invalid file: "));
    // {"success": …, "message": …}
    static QVariantMap result(bool success, const QString &message);
    // " Skipped N duplicate(s)." or empty when there were none.
    static QString skippedDuplicates(int duplicates);
    // " Skipped 1 invalid entry (<first>)." or " Skipped N invalid entries
    // (first: <first>).", or empty when there were none; `first` names the
    // first one ("entry 3, no name").
    static QString skippedInvalid(int invalid, const QString &first);
    // Through writeWholeFile: false when anything failed, and an existing
    // file then stays as it was.
    static bool write(const QString &path, const QJsonObject &root);
};
