#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

// Literate SQL: an editor text may carry Markdown in block comments that open
// with "/*", optional white space and the whole word "@md" (case-sensitive).
// The body runs to the next "*/", or to the end of the text when the block is
// never closed. This service cuts such a text into segments for the editor's
// preview and renders it as one Markdown document; it keeps no state.
//
// A segment is a map {type: "sql" | "md", text}: the text trimmed and never
// empty, the list in the order of the source.
class MarkdownDoc : public QObject
{
    Q_OBJECT

public:
    explicit MarkdownDoc(QObject *parent = nullptr);

    // The segments of `sql`; white space alone gives none.
    Q_INVOKABLE QVariantList segments(const QString &sql) const;

    // Markdown blocks as they are, SQL between them as fenced "sql" code,
    // each followed by an empty line; ends in exactly one line feed, or is
    // empty when there are no segments.
    Q_INVOKABLE QString toMarkdown(const QString &sql) const;

    // Writes toMarkdown(sql) to the URL's file (its text when it is not a
    // local file), with ".md" appended unless the name already ends so in any
    // letter case, followed by "\n## Latest result\n\n" and `resultsTable`
    // when that holds more than white space. UTF-8 without a byte-order
    // mark. The file is replaced whole or not at all: false when it could
    // not be written, an older file then left as it was.
    Q_INVOKABLE bool exportMarkdown(const QString &sql, const QUrl &fileUrl,
                                    const QString &resultsTable = QString()) const;

    // The path exportMarkdown writes to for `fileUrl`.
    static QString exportPath(const QUrl &fileUrl);
};
