#include "consolelines.h"

#include "logmanager.h"

#include <QQuickItem>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// What a script's \s matches: Unicode white space and the byte-order mark.
bool isBlank(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}

// `s` from its first character that is not white space, each run of white
// space made one space, none at the end; at most `limit` characters of it
// (all of it when `limit` < 0), so a statement of megabytes is read only as
// far as the screen shows it.
QString collapsed(const QString &s, qsizetype limit)
{
    QString out;
    out.reserve(limit < 0 ? s.size() : qMin(s.size(), limit));
    bool blank = false;
    for (const QChar c : s) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (limit >= 0 && out.size() >= limit)
            break;
        if (blank && !out.isEmpty()) {
            out += QLatin1Char(' ');
            if (limit >= 0 && out.size() >= limit)
                break;
        }
        blank = false;
        out += c;
    }
    return out;
}

// A line as the screen shows it: its first kShownChars characters (never
// half a surrogate pair) and an ellipsis when there is more.
QString cut(const QString &line)
{
    if (line.size() <= ConsoleLines::kShownChars)
        return line;
    qsizetype stop = ConsoleLines::kShownChars;
    if (line.at(stop - 1).isHighSurrogate())
        --stop;
    return line.left(stop) + QChar(0x2026);
}

struct Stamp
{
    QString date;
    QString time;
};

Stamp splitStamp(const QString &s)
{
    const qsizetype at = s.indexOf(QLatin1Char(' '));
    if (at < 0)
        return {QString(), s};
    return {s.left(at), s.mid(at + 1)};
}

QString textOf(const QVariant &v, const QString &fallback = QString())
{
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

} // namespace

ConsoleLines::ConsoleLines(QObject *parent)
    : QObject(parent)
{
}

QObject *ConsoleLines::log() const
{
    return m_log.data();
}

void ConsoleLines::setLog(QObject *log)
{
    LogManager *manager = qobject_cast<LogManager *>(log);
    if (manager == m_log)
        return;
    if (m_log)
        disconnect(m_log, nullptr, this, nullptr);
    m_log = manager;
    m_made.clear(); // ids are another log's
    if (m_log)
        connect(m_log, &LogManager::entriesChanged, this, [this] { refresh(false); });
    emit logChanged();
    refresh(true);
}

void ConsoleLines::setConnectionName(const QString &name)
{
    if (name == m_connection)
        return;
    m_connection = name;
    emit connectionNameChanged();
    refresh(true);
}

void ConsoleLines::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    if (m_document)
        disconnect(m_document->textDocument(), nullptr, this, nullptr);
    m_document = document;
    m_written = false;
    if (m_document) {
        QTextDocument *doc = m_document->textDocument();
        doc->setUndoRedoEnabled(false);
        // The text area draws only the lines in its view when it knows where
        // its view is. It finds out for itself only when its text property
        // is set to a long text; written here a block at a time, it drew all
        // of its thousands of lines again whenever one changed or the view
        // followed the end, which held every new entry's frame for some
        // twenty milliseconds.
        if (auto *item = qobject_cast<QQuickItem *>(m_document->parent()))
            item->setFlag(QQuickItem::ItemObservesViewport);
        // A change made by anyone else (the text area setting its own text)
        // leaves the document holding other lines than these: write them
        // whole again, once the change is over.
        connect(doc, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (m_writing || !m_written || (removed == 0 && added == 0))
                return;
            m_written = false;
            QMetaObject::invokeMethod(this, [this] { if (!m_written) write(m_lines, true); }, Qt::QueuedConnection);
        });
    }
    emit documentChanged();
    write(m_lines, true);
}

QVariantList ConsoleLines::palette() const
{
    QVariantList out;
    for (const QColor &c : m_palette)
        out << c;
    return out;
}

void ConsoleLines::setPalette(const QVariantList &palette)
{
    bool changed = false;
    for (int i = 0; i < ColorCount; ++i) {
        const QColor c = i < palette.size() ? palette.at(i).value<QColor>() : QColor();
        if (c != m_palette[i]) {
            m_palette[i] = c;
            changed = true;
        }
    }
    if (!changed)
        return;
    m_made.clear(); // their colours are the old ones
    emit paletteChanged();
    refresh(true);
}

void ConsoleLines::refresh(bool force)
{
    QVariantList mine;
    if (m_log && !m_connection.isEmpty()) {
        const QVariantList all = m_log->entries();
        for (const QVariant &v : all) {
            const QVariantMap e = v.toMap();
            if (e.value(QStringLiteral("connection")).toString() == m_connection)
                mine << e;
        }
    }
    // Ids only grow, so the count with the first and last id tell whether
    // the connection's entries changed: a new entry of another connection
    // writes nothing.
    const int n = int(mine.size());
    const QString key = n == 0 ? m_connection
                               : m_connection + QLatin1Char('\n') + QString::number(n) + QLatin1Char(':')
                                     + mine.first().toMap().value(QStringLiteral("id")).toString() + QLatin1Char(':')
                                     + mine.last().toMap().value(QStringLiteral("id")).toString();
    if (!force && key == m_key)
        return;
    m_key = key;
    m_entryCount = n;
    write(build(mine), force);
    emit linesChanged();
}

QList<ConsoleLines::Line> ConsoleLines::build(const QVariantList &entries)
{
    // An entry's lines never change once it is logged, so each is made once
    // and kept by its id while the log holds it: a new entry makes its own
    // lines, not the thousands already shown. Only the date lines depend on
    // the neighbours.
    QHash<qlonglong, Entry> made;
    made.reserve(entries.size());
    QList<Line> out;
    out.reserve(entries.size() * 2);
    QString lastDate;
    for (const QVariant &v : entries) {
        const QVariantMap e = v.toMap();
        const qlonglong id = e.value(QStringLiteral("id")).toLongLong();
        auto known = m_made.constFind(id);
        const Entry entry = known != m_made.constEnd() ? *known : makeEntry(e);
        made.insert(id, entry);
        if (!entry.date.isEmpty() && entry.date != lastDate) {
            Line line;
            line.prefix = entry.date;
            line.shown = cut(entry.date);
            line.color = m_palette[DateColor];
            out << line;
            lastDate = entry.date;
        }
        out << entry.lines;
    }
    m_made = std::move(made);
    return out;
}

ConsoleLines::Entry ConsoleLines::makeEntry(const QVariantMap &e) const
{
    Entry entry;
    const auto plainLine = [&](const QString &text, const QColor &color) {
        Line line;
        line.prefix = text;
        line.shown = cut(text);
        line.color = color;
        entry.lines << line;
    };
    const QVariantMap detail = e.value(QStringLiteral("detail")).toMap();
    const QString level = textOf(e.value(QStringLiteral("level")), QStringLiteral("info"));
    const Stamp stamp = splitStamp(textOf(e.value(QStringLiteral("timestamp"))));
    entry.date = stamp.date;
    const QString sql = textOf(detail.value(QStringLiteral("sql")));
    const QString lead = collapsed(sql, kShownChars + 1);
    if (!lead.isEmpty()) {
        const QVariant startedAt = detail.value(QStringLiteral("startedAt"));
        const QString started = startedAt.isValid() && !startedAt.isNull()
                                    ? splitStamp(startedAt.toString()).time
                                    : stamp.time;
        Line line;
        line.prefix = QLatin1Char('[') + started + QStringLiteral("] ");
        line.body = sql;
        line.collapse = true;
        line.shown = cut(line.prefix + lead);
        line.color = m_palette[SqlColor];
        entry.lines << line;
    }
    const QColor levelColor = level == QLatin1String("error")  ? m_palette[ErrorColor]
                              : level == QLatin1String("warn") ? m_palette[WarnColor]
                                                               : m_palette[TextColor];
    plainLine(QLatin1Char('[') + stamp.time + QStringLiteral("] ") + textOf(e.value(QStringLiteral("message"))),
              levelColor);
    const QString error = textOf(detail.value(QStringLiteral("error")));
    if (level == QLatin1String("error") && !error.isEmpty())
        plainLine(error, m_palette[ErrorColor]);
    return entry;
}

void ConsoleLines::write(const QList<Line> &lines, bool whole)
{
    const QList<Line> old = m_lines;
    m_lines = lines;
    if (!m_document) {
        m_written = false;
        return;
    }
    QTextDocument *doc = m_document->textDocument();
    const qsizetype n = old.size();
    const qsizetype count = lines.size();

    // Where the lines shown before sit among the new ones: `drop` lines gone
    // from the front, `front` new lines before them (a date line, when the
    // first entry left and the next one is of the same day), the rest after.
    qsizetype drop = -1;
    qsizetype front = 0;
    if (!whole && m_written && n > 0) {
        const qsizetype maxDrop = qMin<qsizetype>(n - 1, 256);
        for (qsizetype p = 0; p <= maxDrop && drop < 0; ++p) {
            const qsizetype kept = n - p;
            for (qsizetype q = 0; q <= 2 && q + kept <= count; ++q) {
                if (!old.at(p).sameAs(lines.at(q)) || !old.at(n - 1).sameAs(lines.at(q + kept - 1)))
                    continue;
                bool same = true;
                for (qsizetype i = 1; i < kept - 1 && same; ++i)
                    same = old.at(p + i).sameAs(lines.at(q + i));
                if (same) {
                    drop = p;
                    front = q;
                    break;
                }
            }
        }
    }

    const auto format = [](const QColor &color) {
        QTextCharFormat f;
        f.setForeground(color);
        return f;
    };
    QTextCursor c(doc);
    m_writing = true;
    if (drop < 0) {
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0)
                c.insertBlock();
            c.insertText(lines.at(i).shown, format(lines.at(i).color));
        }
        c.endEditBlock();
    } else {
        // The front and the end are two changes: as one, the document's
        // change would span every line between them, and the text area
        // would lay all of them out again.
        const qsizetype kept = n - drop;
        if (drop > 0 || front > 0) {
            c.beginEditBlock();
            if (drop > 0) {
                c.movePosition(QTextCursor::Start);
                c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(drop));
                c.removeSelectedText();
            }
            c.movePosition(QTextCursor::Start);
            for (qsizetype i = 0; i < front; ++i) {
                c.insertText(lines.at(i).shown, format(lines.at(i).color));
                c.insertBlock();
            }
            c.endEditBlock();
        }
        if (front + kept < count) {
            c.beginEditBlock();
            c.movePosition(QTextCursor::End);
            for (qsizetype i = front + kept; i < count; ++i) {
                c.insertBlock();
                c.insertText(lines.at(i).shown, format(lines.at(i).color));
            }
            c.endEditBlock();
        }
    }
    m_writing = false;
    m_written = true;
}

QString ConsoleLines::plainText() const
{
    QString out;
    for (const Line &line : m_lines) {
        out += line.prefix;
        out += line.collapse ? collapsed(line.body, -1) : line.body;
        out += QLatin1Char('\n');
    }
    return out;
}

QVariantList ConsoleLines::lines() const
{
    QVariantList out;
    out.reserve(m_lines.size());
    for (const Line &line : m_lines)
        out << QVariantMap{{QStringLiteral("text"), line.shown}, {QStringLiteral("color"), line.color}};
    return out;
}

int ConsoleLines::drawnCount() const
{
    if (!m_document)
        return 0;
    const QTextDocument *doc = m_document->textDocument();
    return doc->isEmpty() ? 0 : doc->blockCount();
}

QString ConsoleLines::drawnText(int index) const
{
    if (!m_document)
        return QString();
    return m_document->textDocument()->findBlockByNumber(index).text();
}

QColor ConsoleLines::drawnColor(int index) const
{
    if (!m_document)
        return QColor();
    const QTextBlock block = m_document->textDocument()->findBlockByNumber(index);
    const QTextBlock::iterator it = block.begin();
    if (it.atEnd())
        return QColor();
    return it.fragment().charFormat().foreground().color();
}
