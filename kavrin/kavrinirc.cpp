/*
 * Turns raw IRC text into escaped rich text and works out a sorted order for roster entries.
 * format() cuts the text at its style codes, and each piece then goes through escaping, link
 * detection and space handling in that order, each step reading what the one before it wrote.
 * linkify() and preserveSpaces() run single steps of that chain on text the caller has already
 * escaped. The palette is the one piece of state: format() reads it at each call, so it has to be
 * set first.
 */
#include "kavrinirc.h"

#include <algorithm>

namespace {
// White space as the script engine's \s reads it.
bool isScriptSpace(QChar c)
{
    const ushort u = c.unicode();
    // Not the same set as QChar::isSpace(), which takes U+0085 and leaves out U+FEFF; swapping
    // that in would change where URLs end.
    if (u == 0x09 || u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x20 || u == 0xA0 || u == 0x1680
        || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF)
        return true;
    return u >= 0x2000 && u <= 0x200A;
}

// The characters between the special ones go in as whole chunks.
void appendEscaped(QString &out, QStringView text)
{
    // `from` is the start of what is not yet copied. One pass over the input means the ampersands
    // of the entities written here are not escaped again.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != '&' && c != '<' && c != '>' && c != '"')
            continue;
        out += text.mid(from, i - from);
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += QLatin1String("&quot;"); break;
        }
        from = i + 1;
    }
    out += text.mid(from);
}

// Runs of two or more spaces as as many &nbsp;, a single space kept.
void appendSpaced(QString &out, QStringView text)
{
    qsizetype from = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A space counts only when another follows, so in "a  b" the run starts at index 1: "a" is
        // copied, two entities are written and `from` moves to 3.
        if (text[i] != QLatin1Char(' ') || i + 1 >= text.size() || text[i + 1] != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        out += text.mid(from, i - from);
        while (i < text.size() && text[i] == QLatin1Char(' ')) {
            out += QLatin1String("&nbsp;");
            ++i;
        }
        from = i;
    }
    out += text.mid(from);
}

// Length of the URL prefix at `i` of the escaped text, 0 for none.
qsizetype prefixAt(QStringView s, qsizetype i)
{
    const QStringView rest = s.mid(i);
    if (rest.startsWith(QLatin1String("http://")))
        return 7;
    if (rest.startsWith(QLatin1String("https://")))
        return 8;
    if (rest.startsWith(QLatin1String("www.")))
        return 4;
    return 0;
}

// Needs i < s.size(). Brackets and quotes are looked for as entities because the text is already
// escaped; an escaped ampersand does not end a URL, so a query string with several parameters
// stays whole.
bool endsUrl(QStringView s, qsizetype i)
{
    if (isScriptSpace(s[i]))
        return true;
    const QStringView rest = s.mid(i);
    return rest.startsWith(QLatin1String("&lt;")) || rest.startsWith(QLatin1String("&gt;"))
           || rest.startsWith(QLatin1String("&quot;"));
}

// Escaped text with its URLs as anchors; the text between them, and the
// whole text without links, with its space runs kept when `spaced`.
void appendLinked(QString &out, QStringView s, bool linkify, bool spaced, const QString &linkColor)
{
    const auto plain = [&](QStringView part) {
        if (spaced)
            appendSpaced(out, part);
        else
            out += part;
    };
    if (!linkify) {
        plain(s);
        return;
    }
    qsizetype plainFrom = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype p = prefixAt(s, i);
        if (p > 0) {
            qsizetype j = i + p;
            while (j < s.size() && !endsUrl(s, j))
                ++j;
            // A bare prefix with nothing after it stays text, and the scan goes on one character
            // later.
            if (j > i + p) {
                plain(s.mid(plainFrom, i - plainFrom));
                const QStringView url = s.mid(i, j - i);
                out += QLatin1String("<a href=\"");
                if (p == 4)
                    out += QLatin1String("http://");
                out += url;
                out += QLatin1String("\" style=\"color:");
                out += linkColor;
                out += QLatin1String("; text-decoration:underline\">");
                out += url;
                out += QLatin1String("</a>");
                i = j;
                // Text from here on is still unwritten; the next link or the end of the loop
                // writes it.
                plainFrom = j;
                continue;
            }
        }
        ++i;
    }
    plain(s.mid(plainFrom));
}

// One run: escaped, its URLs linked, its space runs kept.
void appendRun(QString &out, QStringView raw, bool linkify, const QString &linkColor)
{
    QString esc;
    esc.reserve(raw.size() + 16);
    appendEscaped(esc, raw);
    // Spaces are replaced only after URLs are found: a URL ends at a real space, and an entity in
    // its place would be taken into the link. As each run comes here alone, a style code inside a
    // URL also ends the link.
    appendLinked(out, esc, linkify, true, linkColor);
}

// The formatting in force at one point of the text; -1 stands for a colour that is not set.
struct Style
{
    bool bold = false, italic = false, underline = false, strike = false, reverse = false;
    int fg = -1, bg = -1;
};

// The style text of a state, written straight into `out`; false when it is
// empty (no span then).
bool appendStyle(QString &out, const Style &st, const QStringList &palette)
{
    int f = st.fg;
    int b = st.bg;
    if (st.reverse) {
        // 99 lies outside the range tested below, so an unset colour swaps to none. With fg 4 and
        // bg unset, f is 99 and b is 4: only a background is written.
        f = st.bg >= 0 ? st.bg : 99;
        b = st.fg >= 0 ? st.fg : 99;
    }
    const qsizetype start = out.size();
    const auto sep = [&] {
        if (out.size() > start)
            out += QLatin1String("; ");
    };
    // An index past the end of the palette gives no colour, so an empty palette drops colours and
    // keeps the other styles.
    if (f >= 0 && f <= 98 && f < palette.size()) {
        out += QLatin1String("color:");
        out += palette.at(f);
    }
    if (b >= 0 && b <= 98 && b < palette.size()) {
        sep();
        out += QLatin1String("background-color:");
        out += palette.at(b);
    }
    if (st.bold) {
        sep();
        out += QLatin1String("font-weight:700");
    }
    if (st.italic) {
        sep();
        out += QLatin1String("font-style:italic");
    }
    // Both lines go into one declaration, since a second text-decoration would replace the first.
    if (st.underline || st.strike) {
        sep();
        out += st.underline && st.strike ? QLatin1String("text-decoration:underline line-through")
               : st.underline            ? QLatin1String("text-decoration:underline")
                                         : QLatin1String("text-decoration:line-through");
    }
    return out.size() > start;
}

// The ASCII digit at `i`, or -1 for anything else and past the end, so callers may look ahead
// without checking the length.
int digitAt(const QString &s, qsizetype i)
{
    if (i >= s.size())
        return -1;
    const ushort u = s.at(i).unicode();
    return u >= '0' && u <= '9' ? u - '0' : -1;
}

// Keep in step with the switch in format(): a code added here without a case there would be read
// as a colour code.
bool isCode(ushort u)
{
    return u == 0x02 || u == 0x03 || u == 0x0F || u == 0x16 || u == 0x1D || u == 0x1E || u == 0x1F;
}
} // namespace

KavrinIrc::KavrinIrc(QObject *parent)
    : QObject(parent)
{
}

QString KavrinIrc::linkify(const QString &escaped, const QString &linkColor) const
{
    QString out;
    out.reserve(escaped.size() + 64);
    appendLinked(out, escaped, true, false, linkColor);
    return out;
}

QString KavrinIrc::preserveSpaces(const QString &escaped) const
{
    QString out;
    out.reserve(escaped.size() + 16);
    appendSpaced(out, escaped);
    return out;
}

// Text formatted earlier keeps its old colours, as they are written into the returned string.
void KavrinIrc::setPalette(const QStringList &palette)
{
    m_palette = palette;
}

QString KavrinIrc::format(const QString &text, bool parseFormatting, bool linkify, const QString &linkColor) const
{
    const QStringList &palette = m_palette;
    QString out;
    out.reserve(text.size() * 2);
    if (!parseFormatting) {
        appendRun(out, text, linkify, linkColor);
        return out;
    }
    Style st;
    qsizetype from = 0;
    qsizetype i = 0;
    QString style;
    // Writes the text from `from` up to `to` in the current style. It has to run before a code
    // changes `st`, or the text ahead of the code would take the new style. Adjacent codes leave
    // nothing between them and write no span.
    const auto flush = [&](qsizetype to) {
        if (to <= from)
            return;
        style.clear();
        if (appendStyle(style, st, palette)) {
            out += QLatin1String("<span style=\"");
            out += style;
            out += QLatin1String("\">");
            appendRun(out, QStringView(text).mid(from, to - from), linkify, linkColor);
            out += QLatin1String("</span>");
        } else {
            appendRun(out, QStringView(text).mid(from, to - from), linkify, linkColor);
        }
    };
    while (i < text.size()) {
        const ushort c = text.at(i).unicode();
        if (!isCode(c)) {
            ++i;
            continue;
        }
        flush(i);
        ++i;
        switch (c) {
        case 0x02: st.bold = !st.bold; break;
        case 0x1D: st.italic = !st.italic; break;
        case 0x1F: st.underline = !st.underline; break;
        case 0x1E: st.strike = !st.strike; break;
        case 0x16: st.reverse = !st.reverse; break;
        case 0x0F: st = Style(); break;
        default: {
            // One or two digits of foreground, then a comma and one or two
            // of background; a comma without a digit stays text.
            const int d0 = digitAt(text, i);
            if (d0 < 0) {
                // A colour code without digits clears both colours but leaves bold and the rest
                // on.
                st.fg = st.bg = -1;
                break;
            }
            const int d1 = digitAt(text, i + 1);
            // For the digits "04,12" after the code, fg is 4 and `i` moves by 2 to the comma, then
            // bg is 12 and `i` moves by 3. Of "123" only 12 is taken, and the 3 is shown as text.
            st.fg = d1 >= 0 ? d0 * 10 + d1 : d0;
            i += d1 >= 0 ? 2 : 1;
            // A colour code that names only a foreground also drops the earlier background.
            st.bg = -1;
            if (i < text.size() && text.at(i) == QLatin1Char(',')) {
                const int b0 = digitAt(text, i + 1);
                if (b0 >= 0) {
                    const int b1 = digitAt(text, i + 2);
                    st.bg = b1 >= 0 ? b0 * 10 + b1 : b0;
                    i += b1 >= 0 ? 3 : 2;
                }
            }
        }
        }
        from = i;
    }
    flush(text.size());
    return out;
}

QList<int> KavrinIrc::rosterOrder(const QJSValue &entries, const QStringList &prefixes) const
{
    struct Key
    {
        int rank;
        QString nick;
        int index;
    };
    // Anything but an array counts as empty and gives an empty order.
    const int n = entries.isArray() ? entries.property(QStringLiteral("length")).toInt() : 0;
    QList<Key> keys;
    keys.reserve(n);
    const QString nickKey = QStringLiteral("nick");
    const QString modeKey = QStringLiteral("mode");
    for (int i = 0; i < n; ++i) {
        const QJSValue e = entries.property(quint32(i));
        QString nick;
        QString mode;
        if (e.isObject()) {
            const QJSValue nv = e.property(nickKey);
            if (!nv.isUndefined() && !nv.isNull())
                nick = nv.toString();
            const QJSValue mv = e.property(modeKey);
            if (!mv.isUndefined() && !mv.isNull())
                mode = mv.toString();
        }
        // With prefixes "@" and "+", those modes rank 0 and 1 and an unlisted one ranks 2. The
        // nick is lower-cased once here, not at each comparison.
        const qsizetype r = prefixes.indexOf(mode);
        keys.append({int(r < 0 ? prefixes.size() : r), nick.toLower(), i});
    }
    // The sort must be stable: the comparison ignores `index`, so only stability keeps equal
    // entries in their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.nick < b.nick;
    });
    QList<int> order;
    order.reserve(n);
    for (const Key &k : keys)
        order.append(k.index);
    return order;
}
