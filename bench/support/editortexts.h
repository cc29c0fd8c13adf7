// Editor benchmark texts: many lines built from a few SQL shapes.
#pragma once

#include <QString>

// count lines cycling through the eight shapes; "%1" in a shape takes the
// line's index so no two lines are alike.
inline QString repeatLines(const char *const (&shapes)[8], int count)
{
    QString text;
    text.reserve(count * 64);
    for (int i = 0; i < count; ++i) {
        QString line = QString::fromLatin1(shapes[i % 8]);
        if (line.contains(QLatin1String("%1")))
            line = line.arg(i);
        text += line;
        if (i + 1 < count)
            text += QLatin1Char('\n');
    }
    return text;
}

// The position where the 1-based line starts.
inline int lineStart(const QString &text, int line)
{
    int pos = 0;
    for (int i = 1; i < line && pos >= 0; ++i)
        pos = text.indexOf(QLatin1Char('\n'), pos) + 1;
    return qMax(0, pos);
}

// Lines of SQL of varied length with every kind of token the highlighter
// colours, an open block comment among them.
inline QString highlightedSqlLines(int count)
{
    static const char *const shapes[] = {
        "SELECT o.id, o.total, upper(c.name) FROM orders o JOIN customers c ON c.id = o.customer_id",
        "  WHERE o.created_at >= '2024-01-01' AND o.status <> 'cancelled' /* open ones",
        "  still a comment */ ORDER BY o.total DESC LIMIT %1;",
        "UPDATE stock SET quantity = quantity - 1.5e2 WHERE item_id = %1;",
        "-- nightly figures",
        "INSERT INTO audit (actor, action, at) VALUES ('batch', 'it''s', now());",
        "SELECT count(*), coalesce(sum(x), 0) FROM events WHERE kind = 'login' GROUP BY day;",
        "",
    };
    return repeatLines(shapes, count);
}

// Those lines, as many as make at least 1 MB.
inline QString highlightedSqlMegabyte()
{
    QString text;
    for (int lines = 2000; text.size() < 1000000; lines += 2000)
        text = highlightedSqlLines(lines);
    return text;
}
