/*
 * Cuts a text into SQL and Markdown segments by scanning for marked comments, and joins those
 * segments into one Markdown document. Export renders through the same segments, so a saved file
 * splits the text where the preview does. No call leaves state behind; each scans its text from
 * the start.
 */
#include "markdowndoc.h"

#include "localpath.h"
#include "savefilewriter.h"

#include <QVariantMap>

namespace {

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

// Stands in for \b after "@md": "@mdx" and "@md_1" are no markers, "@md-" is one.
bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// The first marker at or after `from`, the pattern /\*\s*@md\b: where it
// starts, and in `end` where the body begins; -1 when there is none. Written
// out rather than matched by a regular expression, which checks the whole
// text again on every search (the preview runs after each pause in typing).
qsizetype findMarker(QStringView text, qsizetype from, qsizetype *end)
{
    const qsizetype n = text.size();
    for (;;) {
        const qsizetype at = text.indexOf(u"/*", from);
        if (at < 0)
            return -1;
        qsizetype i = at + 2;
        while (i < n && isSpace(text.at(i)))
            ++i;
        if (text.sliced(i).startsWith(u"@md") && (i + 3 == n || !isWordChar(text.at(i + 3)))) {
            *end = i + 3;
            return at;
        }
        from = at + 1;
    }
}

// Blank stretches are dropped here, so two Markdown blocks parted by line feeds alone come out as
// neighbours with no SQL segment between them.
void addSegment(QVariantList &list, const QString &type, QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    list.append(QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("text"), trimmed.toString()}});
}

} // namespace

MarkdownDoc::MarkdownDoc(QObject *parent)
    : QObject(parent)
{
}

QVariantList MarkdownDoc::segments(const QString &sql) const
{
    QVariantList list;
    const QStringView text(sql);
    qsizetype pos = 0;
    const QString sqlType = QStringLiteral("sql");
    const QString mdType = QStringLiteral("md");
    for (;;) {
        qsizetype bodyStart = 0;
        const qsizetype start = findMarker(text, pos, &bodyStart);
        if (start < 0)
            break;
        addSegment(list, sqlType, text.mid(pos, start - pos));
        const qsizetype close = text.indexOf(u"*/", bodyStart);
        if (close < 0) {
            // An unclosed block holds the rest of the text.
            addSegment(list, mdType, text.mid(bodyStart));
            return list;
        }
        addSegment(list, mdType, text.mid(bodyStart, close - bodyStart));
        pos = close + 2;
    }
    addSegment(list, sqlType, text.mid(pos));
    return list;
}

QString MarkdownDoc::toMarkdown(const QString &sql) const
{
    QString out;
    const QVariantList list = segments(sql);
    for (const QVariant &v : list) {
        const QVariantMap seg = v.toMap();
        const QString text = seg.value(QStringLiteral("text")).toString();
        if (seg.value(QStringLiteral("type")).toString() == QLatin1String("md")) {
            out += text;
        } else {
            out += QLatin1String("```sql\n");
            out += text;
            out += QLatin1String("\n```");
        }
        out += QLatin1String("\n\n");
    }
    // Segments are trimmed, so the line feeds removed here come from the last separator; one is
    // then put back.
    qsizetype end = out.size();
    while (end > 0 && out.at(end - 1) == QLatin1Char('\n'))
        --end;
    out.truncate(end);
    if (!out.isEmpty())
        out += QLatin1Char('\n');
    return out;
}

QString MarkdownDoc::exportPath(const QUrl &fileUrl)
{
    QString path = localPath(fileUrl);
    // An empty path stays empty; otherwise the suffix would turn it into a file named ".md".
    if (path.isEmpty())
        return path;
    // "notes.MD" is kept, "notes.txt" becomes "notes.txt.md".
    if (!path.endsWith(QLatin1String(".md"), Qt::CaseInsensitive))
        path += QLatin1String(".md");
    return path;
}

bool MarkdownDoc::exportMarkdown(const QString &sql, const QUrl &fileUrl, const QString &resultsTable) const
{
    const QString path = exportPath(fileUrl);
    SaveFileWriter writer(path, true);
    if (!writer.isOpen())
        return false;
    writer.text() = toMarkdown(sql);
    if (!resultsTable.trimmed().isEmpty()) {
        // Rendered text ends in one line feed, so the leading one here makes the empty line before
        // the heading.
        writer.text() += QLatin1String("\n## Latest result\n\n");
        writer.text() += resultsTable;
    }
    return writer.commit();
}
