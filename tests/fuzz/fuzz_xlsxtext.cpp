// libFuzzer target of the workbook's text path: XlsxText::escape, as the XLSX
// export writes every shared string.
//
// The input, two bytes per UTF-16 unit (little-endian; an odd last byte is
// dropped), is the text, lone surrogates and all. Properties, each aborting
// with the text's units on standard error when broken:
// - the written text is well-formed XML character data: only characters that
//   XML 1.0 allows, no markup character but through its reference, no
//   carriage return but as &#13;, and valid UTF-16 (so UTF-8 carries it);
// - a reader that follows the format (XML references first, then each
//   _xHHHH_ as one UTF-16 unit, left to right) gets the text back unit for
//   unit.
#include "xlsxtext.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *property, const QString &text, const QString &written)
{
    std::fprintf(stderr, "broken: %s\ntext units:", property);
    for (const QChar c : text)
        std::fprintf(stderr, " %04x", unsigned(c.unicode()));
    std::fprintf(stderr, "\nwritten: %s\n", written.toUtf8().constData());
    std::abort();
}

bool xmlChar(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The character data as an XML parser hands it over: the five references
// the writer uses resolved; false for any other "&" or a markup character.
bool parseXml(const QString &written, QString *out)
{
    static const struct
    {
        const char16_t *name;
        QChar c;
    } references[] = {{u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&#13;", u'\r'}};
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written.at(i);
        if (c == u'<' || c == u'>' || c == u'"' || c == u'\r')
            return false;
        if (c != u'&') {
            *out += c;
            continue;
        }
        bool known = false;
        for (const auto &r : references) {
            const QStringView name(r.name);
            if (QStringView(written).mid(i).startsWith(name)) {
                *out += r.c;
                i += name.size() - 1;
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    return true;
}

// Each _xHHHH_ as the one unit it names, left to right without overlaps.
QString unescape(const QString &data)
{
    QString out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data.at(i) == u'_' && i + 6 < data.size() && data.at(i + 1) == u'x' && data.at(i + 6) == u'_') {
            int value = 0;
            bool hex = true;
            for (qsizetype k = i + 2; k < i + 6 && hex; ++k) {
                const int h = hexValue(data.at(k));
                hex = h >= 0;
                value = value * 16 + h;
            }
            if (hex) {
                out += QChar(char16_t(value));
                i += 6;
                continue;
            }
        }
        out += data.at(i);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text;
    text.reserve(qsizetype(size / 2));
    for (size_t i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | data[i + 1] << 8));

    const QString written = XlsxText::escape(text);

    for (qsizetype i = 0; i < written.size(); ++i) {
        char32_t c = written.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < written.size() && written.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(written.at(i).unicode(), written.at(i + 1).unicode());
            ++i;
        }
        if (!xmlChar(c))
            fail("only characters that XML allows", text, written);
    }
    QString parsed;
    if (!parseXml(written, &parsed))
        fail("markup characters only through their references", text, written);
    if (unescape(parsed) != text)
        fail("a reader gets the text back unit for unit", text, written);
    return 0;
}
