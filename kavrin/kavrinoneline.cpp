/*
 * Shortens a text to one capped line, and separately lays a text out as a single unwrapped line.
 */
#include "kavrinoneline.h"

#include <QTextLayout>
#include <QTextOption>

QString KavrinOneLine::firstLine(const QString &text, qsizetype cap)
{
    const qsizetype n = qMin(text.size(), cap);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return text.left(i) + QChar(0x2026);
    }
    if (n == text.size())
        return text;
    // Cut between characters, never inside a pair of surrogates.
    const qsizetype cut = text.at(n - 1).isHighSurrogate() ? n - 1 : n;
    // The ellipsis comes on top of the cap: with a cap of 4, "abcdef" gives "abcd" plus the
    // ellipsis.
    return text.left(cut) + QChar(0x2026);
}

bool KavrinOneLine::shape(QTextLayout &layout, const QString &text, const QFont &font)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // Only one line is created, so text after a line separator would not be laid out.
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid();
}
