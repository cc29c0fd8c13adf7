#include "xlsxtext.h"

namespace {

bool xmlIllegal(char16_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

// A UTF-16 unit at `i` that is half of a surrogate pair without its other half.
bool unpairedSurrogateAt(const QString &text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c))
        return i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode());
    if (QChar::isLowSurrogate(c))
        return i == 0 || !QChar::isHighSurrogate(text.at(i - 1).unicode());
    return false;
}

// The character at `i` goes out as its _xHHHH_ escape.
bool writtenAsEscape(const QString &text, qsizetype i)
{
    return xmlIllegal(text.at(i).unicode()) || unpairedSurrogateAt(text, i);
}

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The "_" at `i` would begin "_xHHHH_" in the written text, which a reader
// turns back into one character: "x" and four hex digits follow, and then a
// "_" of the text or a character that is itself written as an escape (whose
// "_" would close this one).
bool escapeSequenceAt(const QString &text, qsizetype i)
{
    if (i + 6 >= text.size() || text.at(i + 1) != QLatin1Char('x'))
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        if (!isHex(text.at(k)))
            return false;
    }
    return text.at(i + 6) == QLatin1Char('_') || writtenAsEscape(text, i + 6);
}

void appendHexEscape(QString &out, char16_t c)
{
    out += QString::asprintf("_x%04X_", uint(c));
}

} // namespace

QString XlsxText::escape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'&': out += QLatin1String("&amp;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        // A reader turns a literal carriage return into a line feed (XML's
        // line-end rule); the reference survives.
        case u'\r': out += QLatin1String("&#13;"); break;
        case u'_':
            if (escapeSequenceAt(text, i))
                out += QLatin1String("_x005F_");
            else
                out += QLatin1Char('_');
            break;
        default:
            if (writtenAsEscape(text, i))
                appendHexEscape(out, c);
            else
                out += QChar(c);
        }
    }
    return out;
}
