/*
 * Checks a JSON text and prints it again indented in a single pass, without a document tree.
 * reprint trims the text, turns away what is no object or array, and lets a Printer walk the rest.
 * The Printer's run loop moves one shared cursor over the input, appends to `out` as it goes and
 * keeps a stack of the open containers, which gives both the indentation and the closing bracket
 * to expect. Strings are decoded and quoted anew, and numbers are printed only if the double has
 * the same digits as the text. Any doubt ends the walk at once, and reprint then drops the partial
 * output.
 */
#include "jsonreprint.h"

#include <QSet>

#include <charconv>
#include <string>
#include <vector>

namespace {

// Wider than the four blanks skipSpace accepts between tokens, and used at the ends of the text
// only. A no-break space after the last bracket is trimmed, while one between two tokens makes run
// answer Unsure.
bool languageSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool digit(char16_t c)
{
    return c >= '0' && c <= '9';
}

// A key the engine keeps among an object's array indices, in front of the
// other keys and in numeric order.
bool arrayIndex(const QString &key)
{
    // "0" is an index but "07" is an ordinary key. Ten digits are enough for the largest index,
    // 4294967294, and cannot overflow the 64-bit sum below.
    if (key.isEmpty() || key.size() > 10 || (key.size() > 1 && key.at(0) == u'0'))
        return false;
    quint64 value = 0;
    for (const QChar c : key) {
        if (!digit(c.unicode()))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return value < 4294967295ULL;
}

// The shortest digits that read back as `d` (not zero), without a sign,
// and the place of the decimal point: d = 0.DIGITS x 10^point.
void shortest(double d, std::string &digits, int &point, bool &negative)
{
    char buffer[64];
    // Without a precision to_chars gives the fewest digits that read back as the same double. 1250
    // becomes "1.25e+03", so digits is "125", the exponent 3 and point 4: 0.125 x 10^4.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific).ptr;
    const char *p = buffer;
    negative = *p == '-';
    if (negative)
        ++p;
    digits.clear();
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    int exponent = 0;
    // from_chars takes a minus but no plus sign, so the plus has to be stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    point = exponent + 1;
}

// Works for one run over one text. It holds a view and a reference, so both the text and `out`
// must outlive it. Each reading method starts at `i` and leaves it behind what it took; after a
// false the position means nothing, as run gives up.
class Printer
{
public:
    Printer(QStringView text, QString &out)
        : t(text)
        , n(text.size())
        , out(out)
    {
    }

    JsonReprint::Outcome run();

private:
    struct Level
    {
        bool object;
        // The decoded keys seen so far in this object, to find one given twice; stays empty for an
        // array.
        QSet<QString> keys;
    };

    void skipSpace()
    {
        while (i < n) {
            const char16_t c = t.at(i).unicode();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++i;
        }
    }
    // The indentation comes from the stack as it is now, so a level has to be pushed or popped
    // before this is called.
    void newLine()
    {
        out += u'\n';
        out.append(QString(2 * qsizetype(stack.size()), u' '));
    }
    bool readString(QString &decoded);
    void quote(const QString &s);
    bool key();
    // False when the text is not strict JSON there; `kept` turns false for
    // a number that does not read back as written.
    bool number(bool &kept);
    bool literal(QLatin1StringView word);

    QStringView t;
    qsizetype n;
    qsizetype i = 0;
    QString &out;
    std::vector<Level> stack;
    // token and digits are members so that their buffers are used again from one number to the
    // next.
    std::string token;
    std::string digits;
};

// Expects `i` on the opening quote and leaves it behind the closing one. Plain characters are
// appended in whole runs, and the loop stops only at a quote, a backslash or a control character.
bool Printer::readString(QString &decoded)
{
    decoded.clear();
    ++i; // the opening quote
    for (;;) {
        const qsizetype start = i;
        while (i < n) {
            const char16_t c = t.at(i).unicode();
            if (c == '"' || c == '\\' || c < 0x20)
                break;
            ++i;
        }
        decoded.append(t.mid(start, i - start));
        // Strict JSON has no raw control characters in strings, so a line break here fails just as
        // a missing closing quote does.
        if (i >= n || t.at(i).unicode() < 0x20)
            return false;
        if (t.at(i) == u'"') {
            ++i;
            return true;
        }
        if (++i >= n)
            return false;
        const char16_t e = t.at(i++).unicode();
        switch (e) {
        case '"': decoded += u'"'; break;
        case '\\': decoded += u'\\'; break;
        case '/': decoded += u'/'; break;
        case 'b': decoded += u'\b'; break;
        case 'f': decoded += u'\f'; break;
        case 'n': decoded += u'\n'; break;
        case 'r': decoded += u'\r'; break;
        case 't': decoded += u'\t'; break;
        case 'u': {
            if (i + 4 > n)
                return false;
            char16_t value = 0;
            for (int k = 0; k < 4; ++k) {
                const char16_t h = t.at(i++).unicode();
                value = char16_t(value << 4);
                if (digit(h))
                    value |= char16_t(h - '0');
                else if (h >= 'a' && h <= 'f')
                    value |= char16_t(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F')
                    value |= char16_t(h - 'A' + 10);
                else
                    return false;
            }
            decoded += QChar(value);
            break;
        }
        default:
            return false;
        }
    }
}

// As the engine's JSON.stringify quotes: the two-character escapes, other
// control characters as \u00xx, everything else as it is.
void Printer::quote(const QString &s)
{
    static const char hex[] = "0123456789abcdef";
    out += u'"';
    const qsizetype size = s.size();
    qsizetype start = 0;
    for (qsizetype k = 0; k < size; ++k) {
        const char16_t c = s.at(k).unicode();
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Writes the run of plain characters before this one, so that text without escapes is
        // copied in one piece at the end.
        out.append(QStringView(s).mid(start, k - start));
        start = k + 1;
        switch (c) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            out += QLatin1String("\\u00");
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    out.append(QStringView(s).mid(start));
    out += u'"';
}

// Reads a key and its colon, and leaves the value to run. The stack must have an object on top.
bool Printer::key()
{
    skipSpace();
    if (i >= n || t.at(i) != u'"')
        return false;
    QString name;
    if (!readString(name))
        return false;
    Level &level = stack.back();
    if (arrayIndex(name) || name == QLatin1String("__proto__") || level.keys.contains(name))
        return false;
    skipSpace();
    if (i >= n || t.at(i) != u':')
        return false;
    ++i;
    quote(name);
    out += QLatin1String(": ");
    level.keys.insert(name);
    return true;
}

// Returning true with `kept` false means valid JSON whose value would change; returning false
// means the grammar is broken. run answers Verbatim to the first and Unsure to the second.
bool Printer::number(bool &kept)
{
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const qsizetype start = i;
    bool negative = false;
    if (t.at(i) == u'-') {
        negative = true;
        ++i;
    }
    const qsizetype whole = i;
    if (i >= n || !digit(t.at(i).unicode()))
        return false;
    // A leading zero ends the whole part, so in "01" the 1 is left over and the check after the
    // exponent refuses it.
    if (t.at(i) == u'0')
        ++i;
    else
        while (i < n && digit(t.at(i).unicode()))
            ++i;
    const qsizetype wholeEnd = i;
    qsizetype frac = i;
    qsizetype fracEnd = i;
    if (i < n && t.at(i) == u'.') {
        frac = ++i;
        while (i < n && digit(t.at(i).unicode()))
            ++i;
        fracEnd = i;
        if (fracEnd == frac)
            return false;
    }
    qsizetype exponentStart = -1;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ++i;
        exponentStart = i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            ++i;
        if (i >= n || !digit(t.at(i).unicode()))
            return false;
        while (i < n && digit(t.at(i).unicode()))
            ++i;
    }
    if (i < n && (digit(t.at(i).unicode()) || t.at(i) == u'.'))
        return false;

    token.clear();
    for (qsizetype k = start; k < i; ++k)
        token += char(t.at(k).unicode());
    double value = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || ptr != token.data() + token.size()) {
        // Past the range of a double: the engine reads an infinity or zero.
        kept = false;
        return true;
    }

    // The written number's significant digits and decimal point.
    std::string written;
    for (qsizetype k = whole; k < wholeEnd; ++k)
        written += char(t.at(k).unicode());
    for (qsizetype k = frac; k < fracEnd; ++k)
        written += char(t.at(k).unicode());
    // Brings the text to the same form shortest gives. "12.50e3" has the digits 1250 and the point
    // at 2, plus 3 is 5; without the trailing zero that is "125" and 5, as for the double 12500.
    long long point = wholeEnd - whole;
    if (exponentStart >= 0) {
        long long exponent = 0;
        qsizetype k = exponentStart;
        const bool down = t.at(k) == u'-';
        if (t.at(k) == u'+' || t.at(k) == u'-')
            ++k;
        // The bound keeps the sum below 1000000000 however many digits the exponent has.
        for (; k < i && exponent < 100000000; ++k)
            exponent = exponent * 10 + (t.at(k).unicode() - '0');
        point += down ? -exponent : exponent;
    }
    const size_t lead = written.find_first_not_of('0');
    // Nothing but zeros: "-0", "0.00" and "0e5" all print as 0, since JSON.stringify drops the
    // sign of a negative zero.
    if (lead == std::string::npos) {
        out += u'0';
        return true;
    }
    written.erase(0, lead);
    // Each leading zero taken off moves the point one place left: 0.1 is "01" with the point at 1,
    // then "1" with the point at 0.
    point -= qsizetype(lead);
    written.erase(written.find_last_not_of('0') + 1);

    int shown = 0;
    bool minus = false;
    shortest(value, digits, shown, minus);
    // 9007199254740993 reads as the double 9007199254740992, so the last digit differs and the
    // number is not kept. 1.50 and 1.5 agree, because trailing zeros are gone.
    if (minus != negative || digits != written || shown != point) {
        kept = false;
        return true;
    }

    // The engine's Number::toString.
    const int k = int(digits.size());
    if (minus)
        out += u'-';
    // The place of the point picks the form: "125" gives 12500 for 5, 12.5 for 2 and 0.0125 for
    // -1. Past 21 or below -5 the exponent form follows, so 1e21 prints as 1e+21 and 1e-7 stays
    // 1e-7.
    if (k <= shown && shown <= 21) {
        out += QLatin1String(digits.data(), k);
        out.append(QString(shown - k, u'0'));
    } else if (0 < shown && shown <= 21) {
        out += QLatin1String(digits.data(), shown);
        out += u'.';
        out += QLatin1String(digits.data() + shown, k - shown);
    } else if (-6 < shown && shown <= 0) {
        out += QLatin1String("0.");
        out.append(QString(-shown, u'0'));
        out += QLatin1String(digits.data(), k);
    } else {
        const int e = shown - 1;
        out += QLatin1Char(digits[0]);
        if (k > 1) {
            out += u'.';
            out += QLatin1String(digits.data() + 1, k - 1);
        }
        out += u'e';
        out += e < 0 ? u'-' : u'+';
        out += QString::number(e < 0 ? -e : e);
    }
    return true;
}

bool Printer::literal(QLatin1StringView word)
{
    if (t.mid(i, word.size()) != word)
        return false;
    i += word.size();
    // Refuses a longer word such as "trueish", which starts like the literal.
    if (i < n && t.at(i).isLetterOrNumber())
        return false;
    out += word;
    return true;
}

// Alternates between two states: with expectValue a value must start here, without it one has just
// ended and a comma or closing bracket must follow. The stack replaces recursion, so nesting does
// not use up the call stack.
JsonReprint::Outcome Printer::run()
{
    using Outcome = JsonReprint::Outcome;
    out.clear();
    out.reserve(n * 2);
    bool expectValue = true;
    for (;;) {
        skipSpace();
        // The outermost value is complete, so anything left after the blanks makes the text
        // doubtful.
        if (!expectValue && stack.empty())
            return i == n ? Outcome::Printed : Outcome::Unsure;
        if (i >= n)
            return Outcome::Unsure;
        const char16_t c = t.at(i).unicode();
        if (expectValue) {
            if (c == '{' || c == '[') {
                const bool object = c == '{';
                ++i;
                skipSpace();
                // Empty containers are closed on the same line, as JSON.stringify does, and never
                // enter the stack, so the depth limit does not count them.
                if (i < n && t.at(i).unicode() == (object ? '}' : ']')) {
                    ++i;
                    out += object ? QLatin1String("{}") : QLatin1String("[]");
                    expectValue = false;
                    continue;
                }
                if (int(stack.size()) >= JsonReprint::kMaxDepth)
                    return Outcome::Unsure;
                out += QChar(c);
                stack.push_back(Level{object, {}});
                newLine();
                if (object && !key())
                    return Outcome::Unsure;
                // expectValue stays true: the first element, or the value of the key just read,
                // comes next. "[,": the comma is then no value and ends in Unsure.
                continue;
            }
            bool ok = false;
            bool kept = true;
            if (c == '"') {
                QString s;
                ok = readString(s);
                if (ok)
                    quote(s);
            } else if (c == '-' || digit(c)) {
                ok = number(kept);
            } else if (c == 't') {
                ok = literal(QLatin1StringView("true"));
            } else if (c == 'f') {
                ok = literal(QLatin1StringView("false"));
            } else if (c == 'n') {
                ok = literal(QLatin1StringView("null"));
            }
            if (!ok)
                return Outcome::Unsure;
            // Whatever follows, the text is shown as written: the engine
            // either fails to read it or finds this number changed.
            if (!kept)
                return Outcome::Verbatim;
            expectValue = false;
            continue;
        }
        Level &level = stack.back();
        if (c == ',') {
            ++i;
            out += u',';
            newLine();
            if (level.object && !key())
                return Outcome::Unsure;
            // A closing bracket is not accepted while a value is due, which refuses "[1,]"; for
            // "{"a":1,}" key has already failed.
            expectValue = true;
        } else if (c == (level.object ? '}' : ']')) {
            ++i;
            // Popped before newLine so that the bracket lines up with the line that opened it.
            // `level` refers to the popped entry and must not be read after this. expectValue
            // stays false, as the closed container is itself a finished value.
            stack.pop_back();
            newLine();
            out += QChar(c);
        } else {
            return Outcome::Unsure;
        }
    }
}

} // namespace

// Gives a view into `text`, not a copy; a text of white space alone gives an empty view.
QStringView JsonReprint::trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && languageSpace(text.at(begin).unicode()))
        ++begin;
    while (end > begin && languageSpace(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}

JsonReprint::Outcome JsonReprint::reprint(QStringView text, QString &out)
{
    const QStringView t = trimmed(text);
    if (t.size() < 2 || (t.at(0) != u'{' && t.at(0) != u'['))
        return Outcome::Verbatim;
    // `text` must not be a view of `out`, because run clears `out` before it reads.
    const Outcome outcome = Printer(t, out).run();
    if (outcome != Outcome::Printed)
        out.clear();
    return outcome;
}
