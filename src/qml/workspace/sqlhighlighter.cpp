#include "sqlhighlighter.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>

#include <utility>

namespace {
const char *const KeywordWords[] = {
    "SELECT", "FROM", "WHERE", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "REPLACE",
    "MERGE", "TRUNCATE", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "NATURAL",
    "ON", "AS", "USING", "LATERAL", "ORDER", "BY", "GROUP", "HAVING", "LIMIT", "OFFSET",
    "FETCH", "FIRST", "NEXT", "ROWS", "ONLY", "DISTINCT", "ALL", "UNION", "INTERSECT", "EXCEPT",
    "RETURNING", "AND", "OR", "NOT", "IN", "EXISTS", "BETWEEN", "LIKE", "ILIKE", "IS",
    "SIMILAR", "CASE", "WHEN", "THEN", "ELSE", "END", "OVER", "PARTITION", "WINDOW", "FILTER",
    "CREATE", "TABLE", "VIEW", "INDEX", "DATABASE", "SCHEMA", "SEQUENCE", "TRIGGER", "FUNCTION",
    "PROCEDURE", "EXTENSION", "DROP", "ALTER", "ADD", "COLUMN", "RENAME", "MODIFY", "CHANGE", "IF",
    "PRIMARY", "KEY", "FOREIGN", "REFERENCES", "CONSTRAINT", "UNIQUE", "DEFAULT", "CHECK", "NULL",
    "WITH", "RECURSIVE", "BEGIN", "COMMIT", "ROLLBACK", "TRANSACTION", "SAVEPOINT", "GRANT",
    "REVOKE", "ASC", "DESC", "NULLS", "LAST", "TRUE", "FALSE", "INTEGER", "INT", "BIGINT",
    "SMALLINT", "TINYINT", "FLOAT", "DOUBLE", "DECIMAL", "NUMERIC", "REAL", "VARCHAR", "CHAR",
    "TEXT", "NVARCHAR", "NCHAR", "BOOLEAN", "BOOL", "DATE", "TIME", "DATETIME", "TIMESTAMP",
    "INTERVAL", "BLOB", "BINARY", "VARBINARY", "BYTEA", "JSON", "JSONB", "XML", "UUID", "SERIAL",
    "BIGSERIAL",
};

const char *const FunctionWords[] = {
    "COUNT", "SUM", "AVG", "MIN", "MAX", "STRING_AGG", "ARRAY_AGG", "GROUP_CONCAT", "LISTAGG",
    "COALESCE", "NULLIF", "IFNULL", "NVL", "IIF", "GREATEST", "LEAST", "UPPER", "LOWER", "TRIM",
    "LTRIM", "RTRIM", "LENGTH", "LEN", "SUBSTRING", "SUBSTR", "REPLACE", "CONCAT", "CONCAT_WS",
    "REPEAT", "REVERSE", "SPLIT_PART", "LPAD", "RPAD", "REGEXP_REPLACE", "REGEXP_MATCHES",
    "POSITION", "NOW", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "GETDATE",
    "DATE_TRUNC", "DATE_PART", "EXTRACT", "TO_DATE", "TO_TIMESTAMP", "DATEDIFF", "DATEADD",
    "DATEPART", "STRFTIME", "DATE", "TIME", "CAST", "CONVERT", "TRY_CAST", "TRY_CONVERT", "PARSE",
    "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE", "CUME_DIST", "PERCENT_RANK", "LAG", "LEAD",
    "FIRST_VALUE", "LAST_VALUE", "NTH_VALUE", "ABS", "CEIL", "CEILING", "FLOOR", "ROUND", "TRUNC",
    "MOD", "POWER", "POW", "SQRT", "EXP", "LOG", "LOG10", "LN", "SIGN", "RANDOM", "RAND",
    "GENERATE_SERIES", "UNNEST", "ARRAY_LENGTH", "ARRAY_APPEND", "JSON_OBJECT", "JSON_ARRAY",
    "JSON_EXTRACT", "JSON_VALUE", "JSON_QUERY",
};

template <std::size_t N>
QString alternation(const char *const (&words)[N])
{
    QStringList list;
    list.reserve(int(N));
    for (const char *w : words)
        list << QLatin1String(w);
    return list.join(QLatin1Char('|'));
}

// Block states: the line ends inside an open /* comment, or it does not.
constexpr int OutsideComment = 0;
constexpr int InsideComment = 1;
}

SqlHighlighter::SqlHighlighter(QObject *parent)
    : QSyntaxHighlighter(parent)
    , m_keywords(QStringLiteral("\\b(") + alternation(KeywordWords) + QStringLiteral(")\\b"),
                 QRegularExpression::CaseInsensitiveOption)
    , m_functions(QStringLiteral("\\b(") + alternation(FunctionWords) + QStringLiteral(")\\b(?=\\s*\\()"),
                  QRegularExpression::CaseInsensitiveOption)
    , m_numbers(QStringLiteral("\\b\\d+(\\.\\d+)?([eE][+-]?\\d+)?\\b"))
{
    // Each format names its kind, so that a colour change finds its ranges;
    // the mark changes nothing that is drawn.
    for (int k = 0; k < KindCount; ++k)
        m_formats[k].setProperty(KindProperty, k + 1);
    m_keywords.optimize();
    m_functions.optimize();
    m_numbers.optimize();
}

void SqlHighlighter::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    if (QTextDocument *old = QSyntaxHighlighter::document())
        disconnect(old, nullptr, this, nullptr);
    m_document = document;
    QSyntaxHighlighter::setDocument(document ? document->textDocument() : nullptr);
    m_coloured = stretch();
    // Lines added or taken away move others into the stretch uncoloured.
    if (QTextDocument *doc = QSyntaxHighlighter::document()) {
        connect(doc, &QTextDocument::blockCountChanged, this, [this] {
            if (m_viewLast < 0)
                return;
            m_recolourStretch = true;
            moveStretch();
        });
    }
    emit documentChanged();
}

void SqlHighlighter::setFirstViewLine(int line)
{
    if (m_viewFirst == line)
        return;
    m_viewFirst = line;
    emit viewChanged();
    moveStretch();
}

void SqlHighlighter::setLastViewLine(int line)
{
    if (m_viewLast == line)
        return;
    m_viewLast = line;
    emit viewChanged();
    moveStretch();
}

QPair<int, int> SqlHighlighter::stretch() const
{
    if (m_viewLast < 0)
        return {0, std::numeric_limits<int>::max()};
    return {qMax(0, m_viewFirst - ViewMargin), m_viewLast + ViewMargin};
}

bool SqlHighlighter::inStretch(int line) const
{
    const QPair<int, int> s = stretch();
    return line >= s.first && line <= s.second;
}

// The first and the last line of a view arrive one by one while it scrolls:
// the stretch moves once they are both in, before the next frame.
void SqlHighlighter::moveStretch()
{
    if (m_moveQueued)
        return;
    m_moveQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_moveQueued = false;
        QTextDocument *doc = QSyntaxHighlighter::document();
        const QPair<int, int> old = m_coloured;
        const QPair<int, int> now = stretch();
        m_coloured = now;
        const bool recolour = std::exchange(m_recolourStretch, false);
        if (!doc)
            return;
        const int lastLine = doc->blockCount() - 1;
        if (recolour)
            rehighlightLines(now.first, qMin(now.second, lastLine));
        if (old == now)
            return;
        // The lines that leave lose their colours, the lines that come get
        // theirs; each group is one edit of the document, laid out once.
        const auto outside = [&](int first, int last, const QPair<int, int> &of) {
            first = qMax(first, 0);
            last = qMin(last, lastLine);
            if (first > last)
                return;
            if (last < of.first || first > of.second) {
                rehighlightLines(first, last);
                return;
            }
            if (first < of.first)
                rehighlightLines(first, of.first - 1);
            if (last > of.second)
                rehighlightLines(of.second + 1, last);
        };
        outside(old.first, old.second, now);
        outside(now.first, now.second, old);
    }, Qt::QueuedConnection);
}

// The lines' colours are worked out and set on their layouts directly, and
// the document lays them out once: the highlighter's own rehighlightBlock
// lays out the whole document for each line (its layout walks every block
// up to the line), hundreds of times for a stretch, seconds in a long
// script. The text of these lines did not change, so neither did their
// comment states; should one differ all the same, the lines after it are
// read again the ordinary way.
void SqlHighlighter::rehighlightLines(int first, int last)
{
    QTextDocument *doc = QSyntaxHighlighter::document();
    QTextBlock b = doc->findBlockByNumber(first);
    if (!b.isValid())
        return;
    const int from = b.position();
    int to = from;
    int previous = b.previous().isValid() ? b.previous().userState() : -1;
    QList<qint8> kinds;
    QTextBlock stale;
    for (int line = first; b.isValid() && line <= last; b = b.next(), ++line) {
        const QString text = b.text();
        kinds.fill(-1, text.size());
        const int state = scan(text, previous, inStretch(line), [&kinds](int start, int count, Kind kind) {
            const int end = qMin(int(kinds.size()), start + count);
            for (int i = qMax(0, start); i < end; ++i)
                kinds[i] = qint8(kind);
        });
        QList<QTextLayout::FormatRange> ranges;
        for (int i = 0; i < kinds.size();) {
            int j = i + 1;
            while (j < kinds.size() && kinds[j] == kinds[i])
                ++j;
            if (kinds[i] >= 0)
                ranges.append({i, j - i, m_formats[kinds[i]]});
            i = j;
        }
        QTextLayout *layout = b.layout();
        if (layout->formats() != ranges)
            layout->setFormats(ranges);
        if (b.userState() != state) {
            b.setUserState(state);
            stale = b.next();
        } else if (line == last) {
            stale = QTextBlock();
        }
        previous = state;
        to = b.position() + b.length();
    }
    const int end = qMin(to, doc->characterCount());
    if (end > from)
        doc->markContentsDirty(from, end - from);
    if (stale.isValid())
        rehighlightBlock(stale);
}

void SqlHighlighter::setColor(Kind kind, const QColor &color)
{
    if (m_formats[kind].foreground().color() == color)
        return;
    m_formats[kind].setForeground(QBrush(color));
    recolour(kind);
    emit colorsChanged();
}

// A colour change moves no token: every line keeps the ranges of its last
// highlighting, and only the ranges of the changed kind take the new format.
// The ranges are swapped in place and the coloured lines are laid out once, where
// a pass of highlightBlock over every line would lay out and repaint each
// line on its own, five times over on a theme switch.
void SqlHighlighter::recolour(Kind kind)
{
    QTextDocument *doc = QSyntaxHighlighter::document();
    if (!doc)
        return;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        QList<QTextLayout::FormatRange> ranges = layout->formats();
        bool hit = false;
        for (QTextLayout::FormatRange &r : ranges) {
            if (r.format.intProperty(KindProperty) == kind + 1) {
                r.format = m_formats[kind];
                hit = true;
            }
        }
        if (hit) {
            layout->setFormats(ranges);
            const int start = block.position();
            const int end = start + block.length();
            m_dirtyFrom = m_dirtyFrom < 0 ? start : qMin(m_dirtyFrom, start);
            m_dirtyTo = qMax(m_dirtyTo, end);
        }
    }
    // A theme switch changes all five colours in one go: the lines that hold
    // colours are laid out again once for all of them, before the next frame.
    if (m_dirtyFrom >= 0 && !m_relayoutQueued) {
        m_relayoutQueued = true;
        QMetaObject::invokeMethod(this, &SqlHighlighter::relayout, Qt::QueuedConnection);
    }
}

void SqlHighlighter::relayout()
{
    m_relayoutQueued = false;
    const int from = std::exchange(m_dirtyFrom, -1);
    const int to = std::exchange(m_dirtyTo, -1);
    QTextDocument *doc = QSyntaxHighlighter::document();
    if (!doc || from < 0)
        return;
    const int end = qMin(to, doc->characterCount());
    if (end > from)
        doc->markContentsDirty(from, end - from);
}

void SqlHighlighter::highlightBlock(const QString &text)
{
    // Outside the coloured stretch only the comment state is worked out.
    const bool colour = inStretch(currentBlock().blockNumber());
    setCurrentBlockState(scan(text, previousBlockState(), colour, [this](int start, int count, Kind kind) {
        setFormat(start, count, m_formats[kind]);
    }));
}

int SqlHighlighter::scan(const QString &text, int previousState, bool colour,
                         const std::function<void(int, int, Kind)> &markKind) const
{
    if (text.size() > MaxHighlightedLine) {
        // Left plain; an open comment stays open across it.
        return previousState == InsideComment ? InsideComment : OutsideComment;
    }
    const auto mark = [colour, &markKind](int start, int count, Kind kind) {
        if (colour)
            markKind(start, count, kind);
    };
    auto apply = [&text, &mark](const QRegularExpression &pattern, Kind kind, int group) {
        auto it = pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            mark(int(m.capturedStart(group)), int(m.capturedLength(group)), kind);
        }
    };
    if (colour) {
        apply(m_keywords, Keyword, 0);
        apply(m_functions, Function, 1);
        apply(m_numbers, Number, 0);
    }

    const int length = int(text.size());
    bool inComment = previousState == InsideComment;
    if (inComment && length == 0)
        return InsideComment;
    const QLatin1String close("*/");
    int pos = 0;
    while (pos < length) {
        if (inComment) {
            const int end = int(text.indexOf(close, pos));
            if (end < 0) {
                mark(pos, length - pos, Comment);
                return InsideComment;
            }
            mark(pos, end - pos + 2, Comment);
            pos = end + 2;
            inComment = false;
            continue;
        }
        const QChar c = text.at(pos);
        const QChar next = pos + 1 < length ? text.at(pos + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            mark(pos, length - pos, Comment);
            return OutsideComment;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = int(text.indexOf(close, pos + 2));
            if (end < 0) {
                mark(pos, length - pos, Comment);
                return InsideComment;
            }
            mark(pos, end + 2 - pos, Comment);
            pos = end + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            int i = pos + 1;
            int end = length;
            while (i < length) {
                if (text.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < length && text.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    end = i + 1;
                    break;
                }
                ++i;
            }
            mark(pos, end - pos, String);
            pos = end;
            continue;
        }
        ++pos;
    }
    return OutsideComment;
}
