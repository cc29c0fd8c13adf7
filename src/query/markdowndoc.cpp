/*
 * Splits a query's text into SQL and Markdown parts and writes them out as one Markdown document.
 * The single scan in segments() feeds toMarkdown(), and exportMarkdown() saves what that returns,
 * with an optional results table behind it. No state is kept between calls, so each export scans
 * its text afresh.
 */
#include "markdowndoc.h"

#include "savefilewriter.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

const QRegularExpression &marker()
{
    static const QRegularExpression re(QStringLiteral("/\\*\\s*@md\\b"));
    return re;
}

// Blank parts are dropped here, so two adjacent blocks leave no empty SQL part between them.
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
        const QRegularExpressionMatch m = marker().match(sql, pos);
        if (!m.hasMatch())
            break;
        addSegment(list, sqlType, text.mid(pos, m.capturedStart() - pos));
        const qsizetype bodyStart = m.capturedEnd();
        const qsizetype close = sql.indexOf(QLatin1String("*/"), bodyStart);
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
    // Every part ended with a blank line; the last one's is cut back to a single newline. An empty
    // document stays empty.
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
    // An empty URL comes out as just ".md", which exportMarkdown() refuses. "notes.MD" keeps its
    // name, as case is ignored.
    QString path = fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.toString();
    if (!path.endsWith(QLatin1String(".md"), Qt::CaseInsensitive))
        path += QLatin1String(".md");
    return path;
}

bool MarkdownDoc::exportMarkdown(const QString &sql, const QUrl &fileUrl, const QString &resultsTable) const
{
    const QString path = exportPath(fileUrl);
    if (path == QLatin1String(".md"))
        return false; // no name at all
    SaveFileWriter writer(QUrl::fromLocalFile(path), true);
    if (!writer.isOpen())
        return false;
    writer.text() = toMarkdown(sql);
    if (!resultsTable.trimmed().isEmpty()) {
        // The Markdown ends with one newline, so the leading one here makes the blank line before
        // the heading.
        writer.text() += QLatin1String("\n## Latest result\n\n");
        writer.text() += resultsTable;
    }
    return writer.commit();
}
