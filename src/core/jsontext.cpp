/*
 * Appends one quoted JSON string to a byte array, turning UTF-16 into UTF-8 by hand in a single
 * pass, with no string built in between. What `out` already holds is kept, so a caller can put a
 * document together piece by piece.
 */
#include "jsontext.h"

#include <QChar>

namespace {
// Takes 0 to 15 only; the callers mask with 0xf.
char hexDigit(uint u)
{
    return char(u < 10 ? '0' + u : 'a' + u - 10);
}

void appendUnicodeEscape(QByteArray &out, char16_t u)
{
    out += "\\u";
    out += hexDigit((u >> 12) & 0xf);
    out += hexDigit((u >> 8) & 0xf);
    out += hexDigit((u >> 4) & 0xf);
    out += hexDigit(u & 0xf);
}

} // namespace

void JsonText::appendString(QByteArray &out, QStringView text)
{
    out += '"';
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            switch (u) {
            case u'"': out += "\\\""; break;
            case u'\\': out += "\\\\"; break;
            case u'\b': out += "\\b"; break;
            case u'\f': out += "\\f"; break;
            case u'\n': out += "\\n"; break;
            case u'\r': out += "\\r"; break;
            case u'\t': out += "\\t"; break;
            default:
                if (u < 0x20)
                    appendUnicodeEscape(out, u);
                else
                    out += char(u);
            }
        } else if (u < 0x800) {
            // Two bytes: U+00E9 becomes c3 a9.
            out += char(0xc0 | (u >> 6));
            out += char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            // The pair is joined before encoding, since UTF-8 has one four-byte form for it:
            // U+1F600 becomes f0 9f 98 80. The test against `end` comes before the next unit is
            // read.
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            out += char(0xf0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            // A surrogate without its partner has no valid UTF-8 form.
            appendUnicodeEscape(out, u);
        } else {
            out += char(0xe0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3f));
            out += char(0x80 | (u & 0x3f));
        }
    }
    out += '"';
}

