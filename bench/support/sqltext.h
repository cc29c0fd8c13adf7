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
