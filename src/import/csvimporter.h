#pragma once

#include "csvreader.h"
#include "resulttask.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QSqlDatabase;

// Turns a delimited text file into a table of a SQLite database: a preview
// (delimiter, column names and types, sample rows), an import into a new
// file of its own in ConnectionManager::importsFolderPath(), or an import as
// one more table of an existing SQLite file. Every call stands alone, runs on
// the caller's thread until the file is in, and answers with a map:
//   preview:  {success, error} or {success, delimiter, hasHeader, table,
//             columns: [{name, type}], rows: [[text per column]], sampledRows,
//             encoding, notes}
//   import*:  {success, error} or {success, database, table, rowCount, columnCount,
//             notes}
// Types are "INTEGER", "REAL" or "TEXT", inferred from every data record.
// `notes` are sentences on what was read other than as written: records
// longer or shorter than the first one (with their lines) and bytes that
// were not valid in the encoding. A file that cannot be read as CSV at all
// (a quote never closed, a NUL byte) fails with its line and column.
// `encoding` is "UTF-8" (a UTF-16 byte-order mark is honoured) or "Latin-1".
// An import either adds the whole table with all its rows or changes
// nothing: the table is made inside the rows' transaction, and a failed or
// cancelled import() deletes the file it made.
// The *On forms do the same on the thread pool through a ResultTask, whose
// finished() brings the map and whose cancelled() follows a cancel (a newer
// start on the same task is one): the rows read, then the rows written of
// their total, are its progress.
class CsvImporter : public QObject
{
    Q_OBJECT

public:
    using Records = CsvReader::Records;

    explicit CsvImporter(QObject *parent = nullptr);

    // sampleRows <= 0 gives no rows (the types are still inferred).
    Q_INVOKABLE QVariantMap preview(const QUrl &fileUrl, bool hasHeader = true, int sampleRows = 20,
                                    const QString &encoding = QString()) const;
    // An empty table name falls back to the file's base name; an empty
    // delimiter asks for detection from the first line.
    Q_INVOKABLE QVariantMap import(const QUrl &fileUrl, const QString &tableName = QString(),
                                   bool hasHeader = true, const QString &delimiter = QString(),
                                   const QString &encoding = QString()) const;
    Q_INVOKABLE QVariantMap importInto(const QString &databasePath, const QUrl &fileUrl, const QString &tableName,
                                       bool hasHeader = true, const QString &delimiter = QString(),
                                       const QString &encoding = QString()) const;

    // Files up to this size are previewed at once (a few milliseconds);
    // bigger ones on the pool.
    static constexpr qint64 kQuickBytes = 1 << 20;
    Q_INVOKABLE bool quickToRead(const QUrl &fileUrl) const;
    Q_INVOKABLE void previewOn(ResultTask *task, const QUrl &fileUrl, bool hasHeader = true, int sampleRows = 20,
                               const QString &encoding = QString()) const;
    Q_INVOKABLE void importOn(ResultTask *task, const QUrl &fileUrl, const QString &tableName = QString(),
                              bool hasHeader = true, const QString &delimiter = QString(),
                              const QString &encoding = QString()) const;
    Q_INVOKABLE void importIntoOn(ResultTask *task, const QString &databasePath, const QUrl &fileUrl,
                                  const QString &tableName, bool hasHeader = true,
                                  const QString &delimiter = QString(), const QString &encoding = QString()) const;

    // The work of the calls above on the caller's thread, reporting to and
    // stopping for `progress` when given. A cancelled one answers an empty
    // map and leaves nothing behind.
    static QVariantMap previewFile(const QString &path, bool hasHeader, int sampleRows, const QString &encoding,
                                   ResultTask::Progress *progress = nullptr);
    static QVariantMap importFile(const QString &path, const QString &tableName, bool hasHeader,
                                  const QString &delimiter, const QString &encoding,
                                  ResultTask::Progress *progress = nullptr);
    static QVariantMap importFileInto(const QString &databasePath, const QString &path, const QString &tableName,
                                      bool hasHeader, const QString &delimiter, const QString &encoding,
                                      ResultTask::Progress *progress = nullptr);

    // "INTEGER" when every non-blank value is a base-10 64-bit integer in its
    // shortest form, else "REAL" when every one is a plain decimal that a
    // double gives back character for character, else "TEXT" (also when all
    // are blank): a value that would come back other than written ("007",
    // "1.50", 12345678901234567890) keeps its column a text.
    static QString inferColumnType(const QStringList &values);
    // ASCII letters, digits and underscores (a run of white space becomes one
    // underscore), never starting with a digit; `fallback` when nothing is left.
    static QString sanitizeIdentifier(const QString &text, const QString &fallback);
    static QString quoteIdentifier(const QString &identifier);
    // The sentences of `notes` for what the reader met.
    static QStringList notes(const CsvReader &reader, bool hasHeader);
    // Parses the file at `path` and adds it as the table to the open
    // database; fills `result` with {table, rowCount, columnCount, notes}
    // or {error}. Once `progress` is cancelled it rolls back and fails.
    static bool importCsvInto(QSqlDatabase &database, const QString &path, const QString &tableName, bool hasHeader,
                              const QString &delimiter, const QString &encoding, QVariantMap &result,
                              ResultTask::Progress *progress = nullptr);
};
