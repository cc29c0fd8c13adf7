#pragma once

#include <QString>

class QFont;
class QPainter;
class QPointF;
class QTextLayout;

// One line of plain text for the items that paint their own texts, as a Text
// limited to one line shows it: the first line of a value with line breaks,
// an ellipsis in place of the rest.
class KavrinOneLine
{
public:
    // The first line of `text`, an ellipsis where more lines follow. No more
    // than `cap` characters are kept (an ellipsis in place of the rest), so
    // that a value of millions of characters is not shaped whole at every
    // paint: a row shows far fewer.
    static QString firstLine(const QString &text, qsizetype cap = 4096);
    // Lays `text` out in `layout` as one line in `font`, unwrapped. Returns
    // whether there is a line to draw.
    static bool shape(QTextLayout &layout, const QString &text, const QFont &font);
};
