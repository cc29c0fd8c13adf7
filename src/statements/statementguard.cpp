#include "statementguard.h"

#include "sqlstatements.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Statement openings that read-only mode admits.
const char *const kReadOnlyAllowed[] = {"SELECT", "WITH",  "SHOW",  "EXPLAIN", "DESCRIBE", "DESC",
                                        "PRAGMA", "TABLE", "VALUES", "USE",    "SET",      "BEGIN",
                                        "COMMIT", "ROLLBACK", "START", "END"};
// Words that make a WITH statement a write.
const char *const kWriteKeywords[] = {"INSERT", "UPDATE",   "DELETE", "MERGE", "REPLACE", "DROP",
                                      "TRUNCATE", "ALTER", "CREATE", "GRANT", "REVOKE"};

// A statement whose executable comments name more server versions than this
// is not read version by version: it is refused under read-only, and raises
// every confirmation whose word it holds.
constexpr int kMaxVersions = 8;
// A long statement is read in full only where its beginning does not
// decide: up to this many characters are read first.
constexpr qsizetype kPrefix = 4096;

// White space as the rules read it: the ASCII blanks and the Unicode spaces
// and line ends (a statement that begins after a no-break space still has
// its first word judged).
bool isSpace(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a)
        || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

// The same white space as a regular-expression class body.
const QString &spaceClass()
{
    static const QString cls = QStringLiteral(
        "\\t\\n\\x{0b}\\f\\r \\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}\\x{feff}");
    return cls;
}

// A case-blind pattern in which \s and \S stand for the white space above;
// \b and \w are ASCII, as are the words the rules look for.
QRegularExpression rx(const char *pattern)
{
    QString p = QString::fromLatin1(pattern);
    p.replace(QLatin1String("\\s"), QLatin1Char('[') + spaceClass() + QLatin1Char(']'));
    p.replace(QLatin1String("\\S"), QLatin1String("[^") + spaceClass() + QLatin1Char(']'));
    return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption);
}

// A quoted name as the code gives it: "…" with "" doubling.
#define GUARD_NAME "\"[^\"]*(?:\"\"[^\"]*)*\""

// The character at `i` as a number, -1 past either end.
int code(const QString &s, qsizetype i)
{
    return i >= 0 && i < s.size() ? int(s.at(i).unicode()) : -1;
}

bool isWordCode(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isIdentPart(int c)
{
    return isWordCode(c) || c == '$' || c >= 0x80;
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// The text from `a` to `b`, both kept inside the text, in either order.
QString part(const QString &s, qsizetype a, qsizetype b)
{
    a = qBound<qsizetype>(0, a, s.size());
    b = qBound<qsizetype>(0, b, s.size());
    if (a > b)
        std::swap(a, b);
    return s.mid(a, b - a);
}

// `word` in upper case, ASCII letters only (a non-ASCII letter never
// stands for an ASCII one).
QString asciiUpper(QStringView word)
{
    QString out(word.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < word.size(); ++k) {
        const char16_t c = word[k].unicode();
        out[k] = QChar(c >= 'a' && c <= 'z' ? char16_t(c - 32) : c);
    }
    return out;
}

bool equalsAsciiCaseBlind(const QString &a, const char *b)
{
    return asciiUpper(a) == QLatin1String(b);
}

const QSet<QString> &admittedWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> out;
        for (const char *w : kReadOnlyAllowed)
            out.insert(QLatin1String(w));
        return out;
    }();
    return words;
}

// Words that begin a statement: the statement an EXPLAIN (or DESCRIBE, or
// DESC) stands before begins at the first of them after its options.
// Without one, the text after EXPLAIN is a table name (MySQL's "EXPLAIN t").
const QSet<QString> &statementWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> out = admittedWords();
        for (const char *w : kWriteKeywords)
            out.insert(QLatin1String(w));
        out.insert(QStringLiteral("EXECUTE"));
        out.insert(QStringLiteral("DECLARE"));
        return out;
    }();
    return words;
}

// The statement's first word in upper case: its leading run of word characters.
QString firstWord(const QString &statement)
{
    qsizetype k = 0;
    while (isWordCode(code(statement, k)))
        ++k;
    return asciiUpper(QStringView(statement).left(k));
}

QString trimLeadingSpace(const QString &s)
{
    qsizetype k = 0;
    while (k < s.size() && isSpace(s.at(k).unicode()))
        ++k;
    return k == 0 ? s : s.mid(k);
}

bool hasNonSpace(QStringView s)
{
    for (const QChar c : s) {
        if (!isSpace(c.unicode()))
            return true;
    }
    return false;
}

// A lone surrogate read as one more character of a name: U+FFFD is read
// the same way by every rule, and the patterns never meet broken UTF-16.
QString wellFormed(const QString &s)
{
    QString out;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QChar c = s.at(k);
        if (!c.isSurrogate())
            continue;
        const bool pair = c.isHighSurrogate() && k + 1 < s.size() && s.at(k + 1).isLowSurrogate();
        if (pair) {
            ++k;
            continue;
        }
        if (out.isNull())
            out = s;
        out[k] = QChar::ReplacementCharacter;
    }
    return out.isNull() ? s : out;
}

// Whether MySQL reads the "--" at `k` as a comment: a blank or a control
// character (DEL too) follows it, or nothing does.
bool mysqlDashComment(const QString &s, qsizetype k)
{
    const int c = code(s, k + 2);
    return c <= 0x20 || c == 0x7f;
}

// ---- Readings ---------------------------------------------------------------

// How one server may read a statement. Only the features whose characters
// the statement holds are set, so readings that cannot differ on it are one.
//   pg       dollar quotes, E'…' escapes, nested block comments, a carriage
//            return ends a "--" comment, a "$" inside a word is part of it
//   sqlite   backtick and [bracketed] names
//   mysql    "#" comments, "--" only before a blank or control character,
//            backtick names, executable comments
//   quoteEscapes   a backslash escapes inside '…' (MySQL by default;
//            PostgreSQL with standard_conforming_strings off)
//   doubleString   "…" is a string (MySQL without ANSI_QUOTES), with
//            backslash escapes unless noBackslash
//   mariadb  /*M!…*/ runs too
//   version  a versioned executable comment runs when its version is at most
//            this (0: none runs; an unversioned one always runs)
// `servers` names the servers that read the statement this way (kPostgres,
// kSqlite, kMysql): where a ";" of its code ends a statement is theirs to say.
constexpr int kPostgres = 1;
constexpr int kSqlite = 2;
constexpr int kMysql = 4;

struct Reading
{
    bool quoteEscapes = false;
    bool doubleString = false;
    bool doubleEscapes = false;
    bool eStrings = false;
    bool dollar = false;
    bool nested = false;
    bool crEndsLine = false;
    bool backticks = false;
    bool brackets = false;
    bool hash = false;
    bool mysqlDash = false;
    bool executable = false;
    bool mariadb = false;
    double version = 0;
    int servers = 0;

    // Alike when the code and literals they give are alike, whoever reads so.
    bool operator==(const Reading &o) const
    {
        return quoteEscapes == o.quoteEscapes && doubleString == o.doubleString && doubleEscapes == o.doubleEscapes
            && eStrings == o.eStrings && dollar == o.dollar && nested == o.nested && crEndsLine == o.crEndsLine
            && backticks == o.backticks && brackets == o.brackets && hash == o.hash && mysqlDash == o.mysqlDash
            && executable == o.executable && mariadb == o.mariadb && version == o.version;
    }
};

// Which characters that some dialect reads otherwise a statement holds.
struct Holds
{
    bool backslash = false;
    bool doubleQuote = false;
    bool dollar = false;
    bool block = false;
    bool cr = false;
    bool backtick = false;
    bool bracket = false;
    bool hash = false;
    bool dash = false;
    bool executable = false;
    bool mariadb = false;
};

Reading makeReading(const Holds &has, bool pg, bool sqlite, bool mysql, bool quoteEscapes, bool doubleString,
                    bool mariadb, double version)
{
    Reading r;
    const bool executable = mysql && has.executable;
    r.quoteEscapes = quoteEscapes && has.backslash;
    r.doubleString = doubleString && has.doubleQuote;
    r.doubleEscapes = doubleString && quoteEscapes && has.backslash && has.doubleQuote;
    r.eStrings = pg && has.backslash;
    r.dollar = pg && has.dollar;
    r.nested = pg && has.block;
    r.crEndsLine = pg && has.cr;
    r.backticks = (sqlite || mysql) && has.backtick;
    r.brackets = sqlite && has.bracket;
    r.hash = mysql && has.hash;
    r.mysqlDash = mysql && has.dash;
    r.executable = executable;
    r.mariadb = mysql && mariadb && has.mariadb;
    r.version = executable ? version : 0;
    return r;
}

// What opens a literal, a name or a comment in some dialect, or ends a
// statement for some server: a statement without any is read the same way
// by every server, as one statement.
bool hasOpeners(const QString &s)
{
    for (qsizetype k = 0; k < s.size(); ++k) {
        switch (s.at(k).unicode()) {
        case '\'': case '"': case '`': case '[': case '$': case '#': case '\\': case ';':
            return true;
        case '-':
            if (code(s, k + 1) == '-')
                return true;
            break;
        case '/':
            if (code(s, k + 1) == '*')
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// Every distinct way the servers may read `s`, or none when its executable
// comments name too many versions to read it version by version.
std::optional<QList<Reading>> readingsOf(const QString &s)
{
    // One pass over the text for every character some dialect reads otherwise.
    Holds has;
    int openings = 0;
    for (qsizetype k = 0; k < s.size(); ++k) {
        switch (s.at(k).unicode()) {
        case '\\': has.backslash = true; break;
        case '"': has.doubleQuote = true; break;
        case '$': has.dollar = true; break;
        case '\r': has.cr = true; break;
        case '`': has.backtick = true; break;
        case '[': has.bracket = true; break;
        case '#': has.hash = true; break;
        case '-':
            // MySQL differs on "--" only where no blank or control character follows.
            if (code(s, k + 1) == '-' && !mysqlDashComment(s, k))
                has.dash = true;
            break;
        case '/':
            if (code(s, k + 1) != '*')
                break;
            ++openings;
            // MariaDB reads them otherwise than MySQL: /*M!…*/ runs, and
            // so do the versions from 50700 to 99999 only where written so.
            if (code(s, k + 2) == '!' || (code(s, k + 2) == 'M' && code(s, k + 3) == '!'))
                has.executable = has.mariadb = true;
            // Past the "/*": a "/*/" does not open a second comment here.
            ++k;
            break;
        default:
            break;
        }
    }
    // Nesting matters only where one comment opens inside another.
    has.block = openings > 1;
    QList<double> versions{0};
    if (has.executable) {
        for (qsizetype p = s.indexOf(QLatin1String("/*")); p >= 0; p = s.indexOf(QLatin1String("/*"), p + 1)) {
            const int digits = versionLength(s, p, true);
            if (digits == 0)
                continue;
            const qsizetype d = p + (code(s, p + 2) == 'M' ? 4 : 3) + digits;
            const double v = s.mid(d - digits, digits).toDouble();
            if (!versions.contains(v)) {
                versions << v;
                if (versions.size() > kMaxVersions + 1)
                    return std::nullopt;
            }
            p = d - 1;
        }
    }
    QList<Reading> list;
    auto add = [&](Reading r, int server) {
        for (Reading &known : list) {
            if (known == r) {
                known.servers |= server;
                return;
            }
        }
        r.servers = server;
        list << r;
    };
    add(makeReading(has, true, false, false, false, false, false, 0), kPostgres);
    if (has.backslash)
        add(makeReading(has, true, false, false, true, false, false, 0), kPostgres);
    add(makeReading(has, false, true, false, false, false, false, 0), kSqlite);
    const QList<bool> escapes = has.backslash ? QList<bool>{true, false} : QList<bool>{false};
    const QList<bool> doubles = has.doubleQuote ? QList<bool>{true, false} : QList<bool>{false};
    const QList<bool> flavours = has.mariadb ? QList<bool>{false, true} : QList<bool>{false};
    for (const bool flavour : flavours) {
        for (const bool escape : escapes) {
            for (const bool dq : doubles) {
                for (const double version : versions)
                    add(makeReading(has, false, false, true, escape, dq, flavour, version), kMysql);
            }
        }
    }
    return list;
}

// The index just past the quoted text opened at `start`, or the length of
// the text when nothing closes it (the server then reads it to the end). A
// doubled quote stays inside; with escapes a backslash takes the next
// character with it.
qsizetype quotedEnd(const QString &s, qsizetype start, QChar quote, bool escapes, bool *open = nullptr)
{
    qsizetype k = start + 1;
    for (;;) {
        const qsizetype q = s.indexOf(quote, k);
        if (q < 0) {
            if (open)
                *open = true;
            return s.size();
        }
        if (escapes) {
            const qsizetype b = s.indexOf(QLatin1Char('\\'), k);
            if (b >= 0 && b < q) {
                k = b + 2;
                if (k > s.size() && open)
                    *open = true;
                continue;
            }
        }
        if (code(s, q + 1) == quote.unicode()) {
            k = q + 2;
            continue;
        }
        return q + 1;
    }
}

qsizetype lineEnd(const QString &s, qsizetype from, bool cr)
{
    qsizetype nl = s.indexOf(QLatin1Char('\n'), from);
    if (cr) {
        const qsizetype r = s.indexOf(QLatin1Char('\r'), from);
        if (r >= 0 && (nl < 0 || r < nl))
            nl = r;
    }
    return nl < 0 ? s.size() : nl;
}

// The index past the block comment opened at `start`, or the length of the
// text when it stays open; nested ones count their depth.
// `nesting` is how deep comments may open inside it: none, one level (a
// MySQL version comment that the server skips) or any (PostgreSQL).
qsizetype blockEnd(const QString &s, qsizetype start, int nesting, bool *open = nullptr)
{
    if (nesting == 0) {
        const qsizetype close = s.indexOf(QLatin1String("*/"), start + 2);
        if (close < 0 && open)
            *open = true;
        return close < 0 ? s.size() : close + 2;
    }
    int depth = 1;
    for (qsizetype k = start + 2; k + 1 < s.size();) {
        const int c = code(s, k);
        const int next = code(s, k + 1);
        if (c == '*' && next == '/') {
            if (--depth == 0)
                return k + 2;
            k += 2;
        } else if (c == '/' && next == '*' && (nesting < 0 || depth <= nesting)) {
            ++depth;
            k += 2;
        } else {
            ++k;
        }
    }
    if (open)
        *open = true;
    return s.size();
}

// Whether the character before `pos` belongs to a word that began at or
// after `floor`.
bool inWordBefore(const QString &s, qsizetype pos, qsizetype floor)
{
    return pos > floor && isIdentPart(code(s, pos - 1));
}

qsizetype dollarTagLength(const QString &s, qsizetype pos)
{
    qsizetype j = pos + 1;
    if (isDigit(code(s, j)))
        return 0;
    while (j < s.size()) {
        const int c = code(s, j);
        if (isWordCode(c) || c >= 0x80)
            ++j;
        else
            break;
    }
    return code(s, j) == '$' ? j - pos + 1 : 0;
}

// The value of a literal's inside as the server takes it: doubled quotes
// as one, and with escapes each backslash sequence as its character
// (`pg`: PostgreSQL's E'…' escapes, else MySQL's, which keep "\%" and
// "\_" as they stand).
QString literalValue(const QString &inside, QChar quote, bool escapes, bool pg)
{
    if (!escapes) {
        const QString twice(2, quote);
        return inside.contains(twice) ? QString(inside).replace(twice, QString(quote)) : inside;
    }
    if (!inside.contains(QLatin1Char('\\')) && !inside.contains(quote))
        return inside;
    QString out;
    out.reserve(inside.size());
    const qsizetype n = inside.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = inside.at(k);
        if (c == quote && k + 1 < n && inside.at(k + 1) == quote) {
            out += quote;
            ++k;
            continue;
        }
        if (c != QLatin1Char('\\') || k + 1 >= n) {
            out += c;
            continue;
        }
        const char16_t e = inside.at(++k).unicode();
        auto digitsOf = [&](int base, int most) {
            uint v = 0;
            int taken = 0;
            while (taken < most && k + 1 < n) {
                const int d = QChar(inside.at(k + 1)).digitValue();
                const char16_t h = inside.at(k + 1).unicode() | 0x20;
                const int val = d >= 0 && d < base ? d : (base == 16 && h >= 'a' && h <= 'f') ? h - 'a' + 10 : -1;
                if (val < 0)
                    break;
                v = v * uint(base) + uint(val);
                ++k;
                ++taken;
            }
            return taken > 0 ? std::optional<uint>(v) : std::nullopt;
        };
        switch (e) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += pg ? QChar(0x0c) : QChar(u'f'); break;
        case 'Z': out += pg ? QChar(u'Z') : QChar(0x1a); break;
        case '%': case '_':
            if (!pg)
                out += QLatin1Char('\\');
            out += QChar(e);
            break;
        default:
            if (pg && e >= '0' && e <= '7') {
                --k;
                out += QChar(char16_t(digitsOf(8, 3).value_or(0) & 0xff));
            } else if (pg && e == 'x') {
                const std::optional<uint> v = digitsOf(16, 2);
                out += v ? QChar(char16_t(*v)) : QChar(u'x');
            } else if (pg && (e == 'u' || e == 'U')) {
                const std::optional<uint> v = digitsOf(16, e == 'u' ? 4 : 8);
                out += v ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&*v), 1) : QString(QChar(e));
            } else if (!pg && e == '0') {
                out += QChar(0);
            } else {
                out += QChar(e);
            }
            break;
        }
    }
    return out;
}

bool isSpecial(int c)
{
    switch (c) {
    case '\'': case '"': case '`': case '[': case '$': case '#': case '-': case '/': case '*':
        return true;
    default:
        return false;
    }
}

// A statement's code as one reading gives it: every comment is one blank,
// every literal (quoted or dollar-quoted) is 'L' and its number in the list
// of literal texts, every quoted name is written "…" with "" doubling, and
// an executable comment's body stands as code when the reading runs it.
struct Read
{
    QString code;
    QStringList literals;
    bool complete = true;
    // A literal, quoted name or comment runs to the end of the text: no
    // server runs the statement that holds it.
    bool open = false;
    // Where a reading that stopped early stopped, and whether it was inside
    // a running executable comment's body there.
    qsizetype stop = 0;
    bool inBody = false;
    // A scan found a ";" in the code.
    bool cut = false;
};

// `n` in decimal digits at the end of `out`.
void appendNumber(QString &out, qsizetype n)
{
    char digits[24];
    int k = 0;
    do {
        digits[k++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0)
        out += QLatin1Char(digits[--k]);
}

// With `stopAt` at 0 or more, the reading may stop at the first place from
// there on where a word has just ended: `complete` is false then, and the
// code is the beginning of the whole code.
//
// With `scan`, the reading goes on from `from` (inside a running
// executable comment's body with `inBody`) and builds nothing: `cut` tells
// whether a ";" stands in its code.
Read readAs(const QString &s, const Reading &r, qsizetype stopAt, qsizetype from = 0, bool inBody = false,
            bool scan = false)
{
    const qsizetype n = s.size();
    Read out;
    if (!scan)
        out.code.reserve(stopAt >= 0 ? qMin(n, stopAt + 64) : n + 16);
    qsizetype i = from;
    qsizetype last = from; // the end of the last literal, name or comment
    // inBody: inside the body of an executable comment that runs
    while (i < n) {
        qsizetype j = i;
        while (j < n && !isSpecial(s.at(j).unicode()))
            ++j;
        if (scan) {
            if (QStringView(s).mid(i, j - i).contains(QLatin1Char(';'))) {
                out.cut = true;
                return out;
            }
        } else {
            out.code += QStringView(s).mid(i, j - i);
        }
        if (j == n)
            break;
        const int c = s.at(j).unicode();
        if (stopAt >= 0 && j >= stopAt && c != '$' && !isIdentPart(code(s, j - 1))) {
            out.complete = false;
            out.stop = j;
            out.inBody = inBody;
            return out;
        }
        const int next = code(s, j + 1);
        qsizetype end = -1;
        bool open = false;           // what it opens runs to the end of the text
        std::optional<QString> text; // the text of a literal just read
        if (c == '\'') {
            const int before = code(s, j - 1);
            const bool escapes = r.quoteEscapes
                || (r.eStrings && (before == 'E' || before == 'e') && !inWordBefore(s, j - 1, last));
            end = quotedEnd(s, j, QLatin1Char('\''), escapes, &open);
            if (!scan)
                text = literalValue(part(s, j + 1, open ? end : end - 1), QLatin1Char('\''), escapes, r.eStrings);
        } else if (c == '"') {
            end = quotedEnd(s, j, QLatin1Char('"'), r.doubleEscapes, &open);
            if (r.doubleString && !scan)
                text = literalValue(part(s, j + 1, open ? end : end - 1), QLatin1Char('"'), r.doubleEscapes, false);
            else if (!r.doubleString && !scan)
                out.code += QLatin1Char(' ') + part(s, j, end) + QLatin1Char(' ');
        } else if (c == '`' && r.backticks) {
            end = quotedEnd(s, j, QLatin1Char('`'), false, &open);
            if (!scan)
                out.code += QLatin1String(" \"")
                + part(s, j + 1, end - 1).replace(QLatin1String("``"), QLatin1String("`")).replace(QLatin1String("\""), QLatin1String("\"\""))
                + QLatin1String("\" ");
        } else if (c == '[' && r.brackets) {
            const qsizetype close = s.indexOf(QLatin1Char(']'), j + 1);
            end = close < 0 ? n : close + 1;
            open = close < 0;
            if (!scan)
                out.code += QLatin1String(" \"") + part(s, j + 1, end - 1).replace(QLatin1String("\""), QLatin1String("\"\""))
                + QLatin1String("\" ");
        } else if (c == '$' && r.dollar && !inWordBefore(s, j, last)) {
            const qsizetype tag = dollarTagLength(s, j);
            if (tag > 0) {
                const qsizetype closeTag = s.indexOf(QStringView(s).mid(j, tag), j + tag);
                end = closeTag < 0 ? n : closeTag + tag;
                open = closeTag < 0;
                if (!scan)
                    text = part(s, j + tag, closeTag < 0 ? n : closeTag);
            }
        } else if (c == '#' && r.hash) {
            end = lineEnd(s, j + 1, false);
            out.code += QLatin1Char(' ');
        } else if (c == '-' && next == '-') {
            if (!r.mysqlDash || mysqlDashComment(s, j)) {
                end = lineEnd(s, j + 2, r.crEndsLine);
                out.code += QLatin1Char(' ');
            }
        } else if (c == '/' && next == '*') {
            const qsizetype bang = code(s, j + 2) == '!' ? j + 2
                : (code(s, j + 2) == 'M' && code(s, j + 3) == '!') ? j + 3
                                                                   : -1;
            if (r.executable && bang >= 0 && !inBody && (bang == j + 2 || r.mariadb)) {
                // Five or six digits name a version; with fewer, the body
                // (the digits included) runs on every version. MariaDB skips
                // a /*! of a version from 50700 to 99999 (MySQL 5.7 syntax).
                const int digits = versionLength(s, j, r.mariadb);
                bool runs = true;
                if (digits > 0) {
                    const double v = s.mid(bang + 1, digits).toDouble();
                    runs = v <= r.version && (!r.mariadb || bang == j + 3 || v < 50700 || v > 99999);
                }
                if (runs) {
                    inBody = true;
                    end = bang + 1 + digits;
                } else {
                    // A comment that is skipped may hold one of its own.
                    end = blockEnd(s, j, 1, &open);
                }
            } else {
                end = blockEnd(s, j, r.nested ? -1 : 0, &open);
            }
            // SQLite reads a comment left open as one that ends with the text.
            if (r.servers & kSqlite)
                open = false;
            out.code += QLatin1Char(' ');
        } else if (c == '*' && next == '/' && inBody) {
            inBody = false;
            end = j + 2;
            out.code += QLatin1Char(' ');
        }
        if (text) {
            out.code += QLatin1String(" 'L");
            appendNumber(out.code, out.literals.size());
            out.code += QLatin1String("' ");
            out.literals << *text;
        }
        if (open)
            out.open = true;
        if (end < 0) {
            if (!scan)
                out.code += QChar(c);
            i = j + 1;
        } else {
            i = end;
            last = end;
        }
    }
    return out;
}

// ---- Rules ------------------------------------------------------------------

// The end of the quoted name opened at `pos` in code, as "…" with ""
// doubling reads it, or -1 when none closes there.
qsizetype nameEnd(const QString &code, qsizetype pos)
{
    qsizetype k = pos + 1;
    qsizetype lastPair = -1;
    for (;;) {
        const qsizetype q = code.indexOf(QLatin1Char('"'), k);
        if (q < 0)
            return lastPair >= 0 ? lastPair + 1 : -1;
        if (::code(code, q + 1) == '"') {
            lastPair = q;
            k = q + 2;
            continue;
        }
        return q + 1;
    }
}

// The explained statement of an EXPLAIN (or DESCRIBE, DESC, ANALYZE) in
// `code`: the code from the first statement word after the first word, or
// none. The code reads as tokens: a quoted name, a literal, a word, or any
// other character but white space.
std::optional<QString> explained(const QString &code)
{
    const qsizetype n = code.size();
    qsizetype k = firstWord(code).size();
    while (k < n) {
        const int c = code.at(k).unicode();
        // A non-ASCII space is part of a word here, as it is of a name to
        // the servers.
        if (c < 0x80 && isSpace(c)) {
            ++k;
            continue;
        }
        qsizetype end = k + 1;
        if (c == '"') {
            const qsizetype close = nameEnd(code, k);
            end = close >= 0 ? close : k + 1;
        } else if (c == '\'' && ::code(code, k + 1) == 'L' && isDigit(::code(code, k + 2))) {
            qsizetype d = k + 2;
            while (isDigit(::code(code, d)))
                ++d;
            if (::code(code, d) == '\'')
                end = d + 1;
        } else if (isIdentPart(c)) {
            end = k;
            while (end < n && isIdentPart(code.at(end).unicode()))
                ++end;
            if (isWordCode(c) && statementWords().contains(asciiUpper(QStringView(code).mid(k, end - k))))
                return code.mid(k);
        }
        k = end;
    }
    return std::nullopt;
}

const QRegularExpression &namesPattern()
{
    static const QRegularExpression re(QStringLiteral(GUARD_NAME));
    return re;
}

// The literal numbered by a code's placeholder, as a script reads a missing one.
QString literalAt(const QStringList &literals, const QString &number)
{
    bool ok = false;
    const int k = number.toInt(&ok);
    return ok && k >= 0 && k < literals.size() ? literals.at(k) : QStringLiteral("undefined");
}

// What would take a session out of the server's read-only mode, which a
// read-only run is held in: the settings behind it, a READ WRITE
// transaction mode, a value for SQLite's query_only, a set_config() call.
const QRegularExpression &readOnlySetting()
{
    static const QRegularExpression re =
        rx("\\b(?:default_transaction_read_only|transaction_read_only|tx_read_only)\\b");
    return re;
}

bool mentionsSetConfig(const QString &s)
{
    return s.contains(QLatin1String("set_config"), Qt::CaseInsensitive);
}

// Whether a set_config() call of the code may name a read-only setting: its
// first argument names one, or is not a literal the guard can read (an
// expression could build the name).
bool setConfigOfReadOnly(const QString &code, const QStringList &literals)
{
    static const QRegularExpression call = rx("\\bset_config(?:\"\\s*|\\s*)\\(\\s*(?:'L(\\d+)'\\s*(,)?)?");
    if (!mentionsSetConfig(code))
        return false;
    auto it = call.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(1) < 0 || m.capturedStart(2) < 0
            || readOnlySetting().match(literalAt(literals, m.captured(1))).hasMatch())
            return true;
    }
    return false;
}

// Whether the statement would switch the session's read-only mode off.
bool leavesReadOnly(const QString &code, const QStringList &literals, const QString &word)
{
    static const QRegularExpression readWrite = rx("\\bREAD\\s+WRITE\\b");
    static const QRegularExpression queryOnlyValue = rx(
        "^PRAGMA\\s*(?:(?:\\w+|" GUARD_NAME "|'L\\d+')\\s*\\.\\s*)?(?:query_only|\"query_only\"|'L(\\d+)')\\s*[(=]");
    if ((word == QLatin1String("SET") || word == QLatin1String("START") || word == QLatin1String("BEGIN"))
        && readWrite.match(code).hasMatch())
        return true;
    if (word == QLatin1String("SET") && readOnlySetting().match(code).hasMatch())
        return true;
    if (word == QLatin1String("PRAGMA")) {
        const QRegularExpressionMatch q = queryOnlyValue.match(code);
        if (q.hasMatch()
            && (q.capturedStart(1) < 0 || equalsAsciiCaseBlind(literalAt(literals, q.captured(1)), "QUERY_ONLY")))
            return true;
    }
    return setConfigOfReadOnly(code, literals);
}

// The index of the word at `k` of the code, past its end, or `k` itself when
// no word stands there.
qsizetype wordEnd(const QString &code, qsizetype k)
{
    while (isWordCode(::code(code, k)))
        ++k;
    return k;
}

// Whether the UPDATE whose word ends at `from` has a WHERE of its own: one
// that stands in its code outside every parenthesis it opens. Its statement
// ends at the ")" that closes a parenthesis it stands in (an UPDATE inside a
// WITH), or at the end of the code. A WHERE in a subquery, a literal, a name
// or a comment is not its own.
bool hasOwnWhere(const QString &code, qsizetype from)
{
    int depth = 0;
    for (qsizetype k = from; k < code.size();) {
        const int c = code.at(k).unicode();
        if (c == '"') {
            const qsizetype close = nameEnd(code, k);
            if (close < 0)
                return false;
            k = close;
        } else if (c == '(') {
            ++depth;
            ++k;
        } else if (c == ')') {
            if (--depth < 0)
                return false;
            ++k;
        } else if (isWordCode(c) && !isIdentPart(::code(code, k - 1))) {
            const qsizetype end = wordEnd(code, k);
            if (depth == 0 && end - k == 5 && equalsAsciiCaseBlind(code.mid(k, 5), "WHERE")
                && !isIdentPart(::code(code, end)))
                return true;
            k = end;
        } else {
            ++k;
        }
    }
    return false;
}

// Whether some UPDATE that the code runs has no WHERE of its own: the
// statement's own when it begins with UPDATE, and in a WITH every UPDATE that
// begins a statement of it (right after a parenthesis, as a data-modifying
// part or as the statement after the parts), not the UPDATE of FOR UPDATE,
// ON UPDATE or DO UPDATE.
bool updatesEveryRow(const QString &code, const QString &word)
{
    if (word == QLatin1String("UPDATE"))
        return !hasOwnWhere(code, word.size());
    if (word != QLatin1String("WITH"))
        return false;
    static const QRegularExpression update = rx("[()]\\s*(UPDATE)\\b");
    const QString bare = code.contains(QLatin1Char('"')) ? QString(code).replace(namesPattern(), QStringLiteral("\"\""))
                                                        : code;
    auto it = update.globalMatch(bare);
    while (it.hasNext()) {
        if (!hasOwnWhere(bare, it.next().capturedEnd(1)))
            return true;
    }
    return false;
}

// SQLite pragmas whose argument names what they read: every other pragma
// that is given a value, as PRAGMA name = value or PRAGMA name(value), sets
// it. Pragmas that change the file without a value are writes too.
bool pragmaWrites(const QString &code, const QStringList &literals)
{
    static const QSet<QString> reading{QStringLiteral("TABLE_INFO"),       QStringLiteral("TABLE_XINFO"),
                                       QStringLiteral("TABLE_LIST"),       QStringLiteral("INDEX_INFO"),
                                       QStringLiteral("INDEX_XINFO"),      QStringLiteral("INDEX_LIST"),
                                       QStringLiteral("FOREIGN_KEY_LIST"), QStringLiteral("FOREIGN_KEY_CHECK"),
                                       QStringLiteral("INTEGRITY_CHECK"),  QStringLiteral("QUICK_CHECK")};
    static const QSet<QString> writing{QStringLiteral("INCREMENTAL_VACUUM"), QStringLiteral("OPTIMIZE"),
                                       QStringLiteral("WAL_CHECKPOINT")};
    static const QRegularExpression assign = rx("^PRAGMA\\b[^(=]*=");
    static const QRegularExpression named = rx("^PRAGMA\\s*(?:(?:\\w+|" GUARD_NAME "|'L\\d+')\\s*\\.\\s*)?(\\w+|" GUARD_NAME
                                               "|'L(\\d+)')\\s*(\\()?");
    if (assign.match(code).hasMatch())
        return true;
    const QRegularExpressionMatch m = named.match(code);
    if (!m.hasMatch())
        return code.contains(QLatin1Char('('));
    QString name = m.captured(1);
    if (m.capturedStart(2) >= 0)
        name = literalAt(literals, m.captured(2));
    else if (name.startsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    name = asciiUpper(name);
    if (writing.contains(name))
        return true;
    if (m.capturedStart(3) >= 0)
        return !reading.contains(name);
    // A value in parentheses the pattern did not reach.
    return code.indexOf(QLatin1Char('('), m.capturedEnd(0)) >= 0 && !reading.contains(name);
}

// What judging a text gathers: the confirmations its statements raise,
// and whether one of them copies through the client, which no run can.
struct Sink
{
    QStringList confirmations;
    bool stdio = false;
    int depth = 0; // how deep inside texts that statements run
};

void raise(Sink &sink, const QString &message)
{
    if (!sink.confirmations.contains(message))
        sink.confirmations << message;
}

StatementGuard::Profile confirmationsOf(const StatementGuard::Profile &profile)
{
    StatementGuard::Profile out = profile;
    out.readOnly = false;
    return out;
}

// SQL that runs where the guard cannot read it (a procedure, a text built
// at run time): every confirmation the profile asks for.
void askAll(const StatementGuard::Profile &profile, Sink &sink)
{
    if (profile.confirmDelete)
        raise(sink, StatementGuard::deleteMessage());
    if (profile.confirmDrop)
        raise(sink, StatementGuard::dropMessage());
    if (profile.confirmTruncate)
        raise(sink, StatementGuard::truncateMessage());
    if (profile.confirmUpdateWithoutWhere)
        raise(sink, StatementGuard::updateMessage());
}

// Words that begin a statement on some server: a piece of a reading that
// begins with none of them is a fragment that no server runs.
bool isStatementWord(const QString &word)
{
    static const QSet<QString> words = [] {
        QSet<QString> out = statementWords();
        for (const char *w : {"ABORT",    "ALTER",    "ANALYSE",    "ANALYZE", "ASSERT",  "ATTACH",   "BACKUP",
                              "BINLOG",   "CACHE",    "CALL",       "CASE",    "CHANGE",  "CHECK",    "CHECKPOINT",
                              "CHECKSUM", "CLOSE",    "CLUSTER",    "COMMENT", "CONNECT", "CONTINUE", "COPY",
                              "DEALLOCATE", "DETACH", "DISCARD",    "DO",      "EXEC",    "EXIT",     "FETCH",
                              "FLUSH",    "FOR",      "GET",        "GOTO",    "GRANT",   "HANDLER",  "HELP",
                              "IF",       "IMPORT",   "INSTALL",    "ITERATE", "KILL",    "LABEL",    "LEAVE",
                              "LISTEN",   "LOAD",     "LOCK",       "LOOP",    "MOVE",    "NOTIFY",   "OPEN",
                              "OPTIMIZE", "PERFORM",  "POST_EVENT", "PREPARE", "PURGE",   "RAISE",    "READ",
                              "REASSIGN", "RECREATE", "REFRESH",    "REINDEX", "RELEASE", "RENAME",   "REPAIR",
                              "REPEAT",   "RESET",    "RESIGNAL",   "RESTART", "RESTORE", "RETURN",   "SAVEPOINT",
                              "SECURITY", "SHUTDOWN", "SIGNAL",     "STOP",    "SUSPEND", "UNINSTALL", "UNLISTEN",
                              "UNLOCK",   "UPSERT",   "VACUUM",     "WHILE",   "WRITE",   "XA"})
            out.insert(QLatin1String(w));
        return out;
    }();
    return words.contains(word);
}

// The literal that stands alone at `pos` of the code (after blanks, with
// a prefix such as E, N or _utf8mb4 and in parentheses), followed by the end
// of the statement or by one of the words that may close the form: its
// text, or none when an expression stands there.
std::optional<QString> loneLiteral(const QString &code, qsizetype pos, const QStringList &literals)
{
    static const QRegularExpression lone = rx(
        "^\\s*(\\(\\s*)?(?:[EN]\\s*|_\\w+\\s*)?'L(\\d+)'\\s*(\\))?\\s*(?:$|(?:USING|INTO|WITH|ON|AS|RETURNING)\\b|\\()");
    const QRegularExpressionMatch m = lone.match(QStringView(code).mid(pos));
    if (!m.hasMatch() || (m.capturedStart(1) >= 0) != (m.capturedStart(3) >= 0))
        return std::nullopt;
    const int k = m.captured(2).toInt();
    if (k < 0 || k >= literals.size())
        return std::nullopt;
    return literals.at(k);
}

bool judge(QString code, const QStringList &literals, const QString &raw, const StatementGuard::Profile &profile,
           Sink &sink, bool plpgsql = false);
bool judgeStatement(const QString &typed, const StatementGuard::Profile &profile, Sink &sink);

// A text that a statement runs as SQL (EXECUTE IMMEDIATE, PREPARE … FROM,
// EXECUTE STATEMENT, a dynamic EXECUTE): its statements as any server may
// split and read them.
bool judgeText(const QString &text, const StatementGuard::Profile &profile, Sink &sink)
{
    if (sink.depth >= 4) {
        askAll(profile, sink);
        return profile.readOnly;
    }
    ++sink.depth;
    QStringList statements;
    for (const char *driver : {"QPSQL", "QMYSQL", "QIBASE", "QSQLITE"}) {
        for (const QString &st : splitSqlStatements(text, QLatin1String(driver))) {
            if (!statements.contains(st))
                statements << st;
        }
    }
    bool refused = false;
    for (const QString &st : std::as_const(statements)) {
        if (judgeStatement(st, profile, sink)) {
            refused = true;
            break;
        }
    }
    --sink.depth;
    return refused;
}

// The index of the end of the statement that begins at `from` in a body's
// code: its ";", or the ")" that closes a parenthesis it stands in.
qsizetype bodyStatementEnd(const QString &code, qsizetype from)
{
    int depth = 0;
    for (qsizetype k = from; k < code.size(); ++k) {
        const int c = code.at(k).unicode();
        if (c == '"') {
            const qsizetype close = nameEnd(code, k);
            if (close < 0)
                return code.size();
            k = close - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0)
                return k;
        } else if (c == ';' && depth == 0) {
            return k;
        }
    }
    return code.size();
}

// The statements of a procedural body that runs now (a DO block, EXECUTE
// BLOCK, MariaDB's BEGIN NOT ATOMIC): every verb of its code that writes or
// runs SQL is judged as a statement to its end, wherever it stands (after
// THEN, in a loop, in a parenthesis). Only the confirmations count: the
// statement holding the body is refused under read-only by itself.
void judgeBody(const QString &code, const QStringList &literals, const QString &raw,
               const StatementGuard::Profile &profile, Sink &sink, bool plpgsql)
{
    static const QSet<QString> verbs{QStringLiteral("DELETE"),  QStringLiteral("UPDATE"),   QStringLiteral("DROP"),
                                     QStringLiteral("TRUNCATE"), QStringLiteral("REPLACE"), QStringLiteral("CREATE"),
                                     QStringLiteral("RECREATE"), QStringLiteral("EXECUTE"), QStringLiteral("EXEC"),
                                     QStringLiteral("CALL"),     QStringLiteral("PREPARE"), QStringLiteral("ANALYZE"),
                                     QStringLiteral("COPY"),     QStringLiteral("MERGE")};
    const StatementGuard::Profile asking = confirmationsOf(profile);
    QString previous;
    for (qsizetype k = 0; k < code.size();) {
        const int c = code.at(k).unicode();
        if (c == '"') {
            const qsizetype close = nameEnd(code, k);
            k = close < 0 ? code.size() : close;
            previous.clear();
            continue;
        }
        if (!isWordCode(c) || isIdentPart(::code(code, k - 1)) || ::code(code, k - 1) == '.') {
            if (!isSpace(c))
                previous.clear();
            ++k;
            continue;
        }
        const qsizetype end = wordEnd(code, k);
        const QString word = asciiUpper(QStringView(code).mid(k, end - k));
        qsizetype after = end;
        while (after < code.size() && isSpace(code.at(after).unicode()))
            ++after;
        // Not a statement: FOR UPDATE, ON UPDATE, ON DELETE, DO UPDATE,
        // DUPLICATE KEY UPDATE, OR REPLACE, a replace() call.
        const bool clause = (word == QLatin1String("UPDATE")
                             && (previous == QLatin1String("FOR") || previous == QLatin1String("KEY")
                                 || previous == QLatin1String("ON") || previous == QLatin1String("DO")))
            || (word == QLatin1String("DELETE") && previous == QLatin1String("ON"))
            || (word == QLatin1String("REPLACE") && (previous == QLatin1String("OR") || ::code(code, after) == '('));
        if (verbs.contains(word) && !clause)
            judge(code.mid(k, bodyStatementEnd(code, k) - k), literals, raw, asking, sink, plpgsql);
        previous = word;
        k = end;
    }
}

// A body given as a literal (a DO block's): read as PostgreSQL reads it.
void judgeBodyText(const QString &body, const QString &raw, const StatementGuard::Profile &profile, Sink &sink)
{
    if (sink.depth >= 4) {
        askAll(profile, sink);
        return;
    }
    ++sink.depth;
    const std::optional<QList<Reading>> readings = readingsOf(body);
    if (!readings) {
        askAll(profile, sink);
    } else {
        for (const Reading &reading : *readings) {
            if (!(reading.servers & kPostgres))
                continue;
            const Read read = readAs(body, reading, -1);
            judgeBody(read.code, read.literals, raw, profile, sink, true);
        }
    }
    --sink.depth;
}

// The verb of the statement that the code runs: past an EXPLAIN that
// analyzes and a MariaDB ANALYZE, to the statement they run.
QString leadingVerb(QString code)
{
    static const QRegularExpression analyzeWord = rx("\\bANALY[SZ]E\\b");
    for (;;) {
        const QString word = firstWord(code);
        const bool explain = word == QLatin1String("EXPLAIN") || word == QLatin1String("DESCRIBE")
            || word == QLatin1String("DESC");
        const bool analyze = word == QLatin1String("ANALYZE") || word == QLatin1String("ANALYSE");
        if (!explain && !analyze)
            return word;
        const std::optional<QString> inner = explained(code);
        if (!inner || (explain && !analyzeWord.match(QStringView(code).left(code.size() - inner->size())).hasMatch())
            || (analyze && firstWord(*inner) == QLatin1String("TABLE")))
            return word;
        code = *inner;
    }
}

// Whether a WITH writes: a write verb of its code begins one of its
// statements, right after a parenthesis (a data-modifying part, AS (DELETE
// …)) or after the parts (WITH … ) UPDATE …). A word in a literal, a name
// or a comment is none, nor one inside a query (FOR UPDATE, a replace()
// call).
bool writesInCode(const QString &bare)
{
    static const QRegularExpression write = [] {
        QStringList words;
        for (const char *w : kWriteKeywords)
            words << QLatin1String(w);
        return rx(qPrintable(QStringLiteral("[()]\\s*(?:") + words.join(QLatin1Char('|'))
                             + QStringLiteral(")(?![\\w$])(?!\\s*\\()")));
    }();
    return write.match(bare).hasMatch();
}

// The rules for one statement of one reading: `code` begins with its first
// word, `raw` is the statement as typed. True when read-only refuses it;
// confirmation messages go to `sink`. `plpgsql`: the statement stands in a
// PL/pgSQL body, where EXECUTE runs a text.
bool judge(QString code, const QStringList &literals, const QString &raw, const StatementGuard::Profile &profile,
           Sink &sink, bool plpgsql)
{
    // DROP [TEMPORARY | MATERIALIZED | FOREIGN] of a table, database,
    // schema, view or index, and PostgreSQL's DROP OWNED, which drops every
    // object a role owns.
    static const QRegularExpression dropObject = rx(
        "^DROP\\s+(?:(?:TEMPORARY|TEMP|MATERIALIZED|FOREIGN)\\s+)?(?:TABLE|DATABASE|SCHEMA|VIEW|INDEX)\\b|^DROP\\s+OWNED\\b");
    // What drops an object to make it anew: MariaDB's CREATE OR REPLACE of a
    // table (with its rows), database, schema or index, Firebird's RECREATE
    // TABLE.
    static const QRegularExpression replaceObject = rx(
        "^CREATE\\s+OR\\s+REPLACE\\s+(?:(?:TEMPORARY|TEMP)\\s+)?(?:TABLE|DATABASE|SCHEMA|INDEX)\\b"
        "|^RECREATE\\s+(?:GLOBAL\\s+TEMPORARY\\s+)?TABLE\\b");
    static const QRegularExpression deleteWord = rx("(?<![\\w$])DELETE(?![\\w$])");
    static const QRegularExpression analyzeWord = rx("\\bANALY[SZ]E\\b");
    static const QRegularExpression stdio = rx("\\bTO\\s+STDOUT\\b|\\bFROM\\s+STDIN\\b");
    static const QRegularExpression doBody = rx("^DO\\s+(?:LANGUAGE\\s+(\\w+|" GUARD_NAME ")\\s+)?(?:E\\s*)?'L(\\d+)'\\s*(?:LANGUAGE\\s+(\\w+|" GUARD_NAME "))?");
    static const QRegularExpression executeKind = rx("^EXEC(?:UTE)?\\s+(IMMEDIATE|STATEMENT|PROCEDURE|BLOCK)\\b");
    static const QRegularExpression prepareSource = rx("^PREPARE\\s+(?:\\w+|" GUARD_NAME "|`[^`]*`)\\s*(?:\\([^)]*\\)\\s*)?(FROM|AS)\\b");
    static const QRegularExpression asWord = rx("\\bAS\\b");
    static const QRegularExpression notAtomic = rx("^BEGIN\\s+NOT\\s+ATOMIC\\b");
    // Reads that still write: SELECT … INTO (a new table, a file), PRAGMA x
    // = …, and SET of a server-wide variable or of a password.
    static const QRegularExpression into = rx("\\bINTO\\b");
#define GUARD_SET_NAME "(?:\\w+|" GUARD_NAME ")"
    static const QRegularExpression setWrite = rx(
        "^SET\\s+(?:(?:GLOBAL|PERSIST|PERSIST_ONLY|PASSWORD)\\b|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s*\\.)"
        "|,\\s*(?:(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s+" GUARD_SET_NAME "|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s*\\.\\s*"
        GUARD_SET_NAME ")\\s*:?=");
#undef GUARD_SET_NAME
    const StatementGuard::Profile asking = confirmationsOf(profile);

    for (;;) {
        const QString word = firstWord(code);
        // A plain EXPLAIN plans its statement and runs nothing; with
        // ANALYZE among its options it runs it.
        if (word == QLatin1String("EXPLAIN") || word == QLatin1String("DESCRIBE") || word == QLatin1String("DESC")) {
            if (std::optional<QString> inner = explained(code)) {
                if (!analyzeWord.match(QStringView(code).left(code.size() - inner->size())).hasMatch())
                    return false;
                code = *inner;
                continue;
            }
        }
        // MariaDB's ANALYZE runs the statement it stands before (ANALYZE
        // DELETE FROM t deletes, ANALYZE SELECT reads) and is judged as that
        // statement. ANALYZE TABLE t and PostgreSQL's ANALYZE t gather
        // statistics.
        if (word == QLatin1String("ANALYZE") || word == QLatin1String("ANALYSE")) {
            const std::optional<QString> analyzed = explained(code);
            if (analyzed && firstWord(*analyzed) != QLatin1String("TABLE")) {
                code = *analyzed;
                continue;
            }
        }
        const QString bare = code.contains(QLatin1Char('"')) ? QString(code).replace(namesPattern(), QStringLiteral("\"\""))
                                                            : code;
        const bool reads = word == QLatin1String("SELECT") || word == QLatin1String("WITH")
            || word == QLatin1String("TABLE") || word == QLatin1String("VALUES");
        if (profile.readOnly) {
            if (!admittedWords().contains(word))
                return true;
            if (word == QLatin1String("WITH") && writesInCode(bare))
                return true;
            if (reads && into.match(bare).hasMatch())
                return true;
            if (word == QLatin1String("PRAGMA") && pragmaWrites(code, literals))
                return true;
            if (word == QLatin1String("SET") && setWrite.match(code).hasMatch())
                return true;
            if (word == QLatin1String("BEGIN") && notAtomic.match(code).hasMatch())
                return true;
            if (leavesReadOnly(code, literals, word))
                return true;
        }
        // Statements that run other statements, whose confirmations count.
        if (word == QLatin1String("COPY")) {
            if (stdio.match(bare).hasMatch())
                sink.stdio = true;
            qsizetype k = word.size();
            while (k < code.size() && isSpace(code.at(k).unicode()))
                ++k;
            if (::code(code, k) == '(')
                judge(trimLeadingSpace(code.mid(k + 1)), literals, raw, asking, sink, plpgsql);
        } else if (word == QLatin1String("DO")) {
            const QRegularExpressionMatch m = doBody.match(code);
            if (m.hasMatch()) {
                QString language = m.captured(1).isEmpty() ? m.captured(3) : m.captured(1);
                language = asciiUpper(language.remove(QLatin1Char('"')));
                const QString body = literalAt(literals, m.captured(2));
                if (language.isEmpty() || language == QLatin1String("PLPGSQL") || language == QLatin1String("SQL"))
                    judgeBodyText(body, raw, asking, sink);
                else
                    askAll(asking, sink);
            }
        } else if (word == QLatin1String("EXECUTE") || word == QLatin1String("EXEC")) {
            const QRegularExpressionMatch m = executeKind.match(code);
            const QString kind = m.hasMatch() ? asciiUpper(m.captured(1)) : QString();
            if (kind == QLatin1String("BLOCK")) {
                const QRegularExpressionMatch as = asWord.match(bare);
                judgeBody(as.hasMatch() ? code.mid(as.capturedEnd(0)) : code.mid(m.capturedEnd(0)), literals, raw,
                          asking, sink, false);
            } else if (kind == QLatin1String("PROCEDURE")) {
                askAll(asking, sink);
            } else if (!kind.isEmpty() || plpgsql) {
                const std::optional<QString> text = loneLiteral(code, m.hasMatch() ? m.capturedEnd(0) : word.size(), literals);
                if (text)
                    judgeText(*text, asking, sink);
                else
                    askAll(asking, sink);
            }
        } else if (word == QLatin1String("PREPARE")) {
            const QRegularExpressionMatch m = prepareSource.match(code);
            if (m.hasMatch() && asciiUpper(m.captured(1)) == QLatin1String("AS")) {
                judge(trimLeadingSpace(code.mid(m.capturedEnd(0))), literals, raw, asking, sink, plpgsql);
            } else if (m.hasMatch()) {
                const std::optional<QString> text = loneLiteral(code, m.capturedEnd(0), literals);
                if (text)
                    judgeText(*text, asking, sink);
                else
                    askAll(asking, sink);
            }
        } else if (word == QLatin1String("CALL")) {
            askAll(asking, sink);
        } else if (word == QLatin1String("BEGIN")) {
            const QRegularExpressionMatch m = notAtomic.match(code);
            if (m.hasMatch())
                judgeBody(code.mid(m.capturedEnd(0)), literals, raw, asking, sink, false);
        }
        // Every DELETE deletes rows, whatever its modifiers or its form
        // (DELETE t FROM t JOIN u, DELETE t.* FROM t, DELETE FROM t USING u,
        // DELETE FROM ONLY t), and so does a WITH or MERGE that holds one,
        // and MySQL's REPLACE, which deletes each row it replaces.
        if (profile.confirmDelete
            && (word == QLatin1String("DELETE") || word == QLatin1String("REPLACE")
                || ((word == QLatin1String("WITH") || word == QLatin1String("MERGE")) && deleteWord.match(bare).hasMatch())))
            raise(sink, StatementGuard::deleteMessage());
        if (profile.confirmDrop
            && ((word == QLatin1String("DROP") && dropObject.match(code).hasMatch()) || replaceObject.match(code).hasMatch()))
            raise(sink, StatementGuard::dropMessage());
        if (profile.confirmTruncate && word == QLatin1String("TRUNCATE"))
            raise(sink, StatementGuard::truncateMessage());
        if (profile.confirmUpdateWithoutWhere && updatesEveryRow(code, word))
            raise(sink, StatementGuard::updateMessage());
        return false;
    }
}

// Whether the verdict on a statement needs more of its code than `code`,
// the beginning of it: the statement behind an EXPLAIN or ANALYZE is not in
// it yet, the rules of its opening read the whole statement, or nothing
// follows the verb yet (DELETE FROM and DROP TABLE need the next word).
bool needsWhole(QString code, const StatementGuard::Profile &profile, const QString &raw)
{
    // The openings whose rules look at the whole statement: under the
    // read-only rule, and under the confirmations (a COPY's STDOUT counts
    // without either).
    static const QSet<QString> readOnlyWhole{QStringLiteral("WITH"),   QStringLiteral("SELECT"), QStringLiteral("TABLE"),
                                             QStringLiteral("VALUES"), QStringLiteral("PRAGMA"), QStringLiteral("SET"),
                                             QStringLiteral("START"),  QStringLiteral("BEGIN"),  QStringLiteral("COPY")};
    static const QSet<QString> confirmWhole{QStringLiteral("WITH"),    QStringLiteral("UPDATE"), QStringLiteral("MERGE"),
                                            QStringLiteral("COPY"),    QStringLiteral("DO"),     QStringLiteral("EXECUTE"),
                                            QStringLiteral("EXEC"),    QStringLiteral("PREPARE"), QStringLiteral("BEGIN")};
    const QSet<QString> &whole = profile.readOnly ? readOnlyWhole : confirmWhole;
    if (profile.readOnly && mentionsSetConfig(raw))
        return true;
    for (;;) {
        const QString word = firstWord(code);
        if (word == QLatin1String("EXPLAIN") || word == QLatin1String("DESCRIBE") || word == QLatin1String("DESC")
            || word == QLatin1String("ANALYZE") || word == QLatin1String("ANALYSE")) {
            std::optional<QString> inner = explained(code);
            if (!inner)
                return true;
            code = *inner;
            continue;
        }
        return whole.contains(word) || !hasNonSpace(QStringView(code).mid(word.size()));
    }
}

// A statement that cannot be read version by version: refused under
// read-only, and every confirmation whose word it holds anywhere.
bool judgeUnread(const QString &raw, const StatementGuard::Profile &profile, Sink &confirmations)
{
    static const QRegularExpression deleteWord = rx("\\bDELETE\\b");
    static const QRegularExpression dropWord = rx("\\bDROP\\b");
    static const QRegularExpression truncateWord = rx("\\bTRUNCATE\\b");
    static const QRegularExpression updateWord = rx("\\bUPDATE\\b");
    if (profile.readOnly)
        return true;
    if (profile.confirmDelete && deleteWord.match(raw).hasMatch())
        raise(confirmations, StatementGuard::deleteMessage());
    if (profile.confirmDrop && dropWord.match(raw).hasMatch())
        raise(confirmations, StatementGuard::dropMessage());
    if (profile.confirmTruncate && truncateWord.match(raw).hasMatch())
        raise(confirmations, StatementGuard::truncateMessage());
    if (profile.confirmUpdateWithoutWhere && updateWord.match(raw).hasMatch())
        raise(confirmations, StatementGuard::updateMessage());
    return false;
}

// The code of a reading with each quoted name's inside and each "$" as "x",
// so that a splitter reads the names and placeholders as words: only its
// ";" and the words that open and close bodies count. Each "-" is a blank:
// the reading has already made every comment a blank, and a "--" left in
// the code is none to it, yet the blank written for a literal after it
// would make MySQL's splitter take "-- 'L0' ; DELETE …" for one comment.
QString splittable(const QString &code)
{
    QString out = code;
    for (qsizetype k = 0; k < out.size(); ++k) {
        const int c = out.at(k).unicode();
        if (c == '$') {
            out[k] = QLatin1Char('x');
        } else if (c == '-') {
            out[k] = QLatin1Char(' ');
        } else if (c == '"') {
            const qsizetype close = nameEnd(code, k);
            const qsizetype end = close < 0 ? code.size() : close - 1;
            for (qsizetype j = k + 1; j < end; ++j)
                out[j] = QLatin1Char('x');
            k = close < 0 ? code.size() : close - 1;
        }
    }
    return out;
}

// The statements of one reading's code, as each server that reads it so
// ends them at its ";", one list for each: a session mode can end a literal
// earlier than the connection's splitter read it, and what follows then runs
// as statements of their own (PostgreSQL and MySQL run every statement of a
// text sent at once). SQLite's driver refuses a text that holds more than
// one statement, so a reading of SQLite alone stays whole. Each statement
// begins at its first word.
QList<QStringList> statementsOf(const QString &code, int servers)
{
    if (!(servers & (kPostgres | kMysql)) || !code.contains(QLatin1Char(';')))
        return {{trimLeadingSpace(code)}};
    const QString plain = splittable(code);
    QList<QStringList> out;
    const struct
    {
        int server;
        const char *driver;
    } splitters[] = {{kPostgres, "QPSQL"}, {kMysql, "QMYSQL"}};
    for (const auto &splitter : splitters) {
        if (!(servers & splitter.server))
            continue;
        QStringList list;
        qsizetype from = 0;
        QList<int> ends = sqlStatementEnds(plain, QLatin1String(splitter.driver));
        ends << int(plain.size());
        for (const int end : std::as_const(ends)) {
            const QString statement = trimLeadingSpace(code.mid(from, end - from));
            from = end + 1;
            // As the splitter: a statement of ASCII blanks alone is none.
            if (hasNonSpace(statement))
                list << statement;
        }
        if (list.isEmpty())
            list << QString(); // only ";" and blanks
        if (!out.contains(list))
            out << list;
    }
    return out;
}

// Whether a statement's code cannot be read by any server: a parenthesis or
// bracket that does not pair, or a backtick that quotes nothing. The server
// refuses it, and what follows it in the same text does not run either (MySQL
// stops at the first statement that fails, PostgreSQL reads the whole text
// before it runs any of it).
bool breaks(const QString &code)
{
    int round = 0;
    int square = 0;
    for (qsizetype k = 0; k < code.size(); ++k) {
        switch (code.at(k).unicode()) {
        case '"': {
            const qsizetype close = nameEnd(code, k);
            if (close < 0)
                return true;
            k = close - 1;
            break;
        }
        case '(': ++round; break;
        case ')': if (--round < 0) return true; break;
        case '[': ++square; break;
        case ']': if (--square < 0) return true; break;
        case '`': return true;
        default: break;
        }
    }
    return round != 0 || square != 0;
}

// A statement's code with the texts of the literals it names after it: two
// statements alike in both are judged alike.
QString withLiterals(const QString &code, const QStringList &literals)
{
    QString out = code;
    for (qsizetype k = code.indexOf(QLatin1String("'L")); k >= 0; k = code.indexOf(QLatin1String("'L"), k + 2)) {
        qsizetype d = k + 2;
        qsizetype n = 0;
        for (; isDigit(::code(code, d)); ++d) {
            if (n <= literals.size())
                n = n * 10 + (code.at(d).unicode() - '0');
        }
        if (d > k + 2 && ::code(code, d) == '\'') {
            out += QChar(0);
            out += n < literals.size() ? literals.at(n) : QStringLiteral("undefined");
        }
    }
    return out;
}

// One statement under every reading: true when any statement of any reading
// is refused.
bool judgeStatement(const QString &typed, const StatementGuard::Profile &profile, Sink &confirmations)
{
    const QString statement = wellFormed(typed);
    if (!hasOpeners(statement)) {
        const QString plain = trimLeadingSpace(statement);
        const int c0 = code(plain, 0);
        return !plain.isEmpty() && c0 != '-' && c0 != '#' && judge(plain, {}, statement, profile, confirmations);
    }
    const std::optional<QList<Reading>> readings = readingsOf(statement);
    if (!readings)
        return judgeUnread(statement, profile, confirmations);
    // The servers whose session modes may cut the statement: those whose
    // splitter reads it as one statement, as it came from the connection's.
    // (A text that PostgreSQL's splitter cuts was not split for PostgreSQL,
    // and goes to a server that reads it otherwise.)
    int cutBy = 0;
    if (statement.contains(QLatin1Char(';'))) {
        if (splitSqlStatements(statement, QStringLiteral("QPSQL")).size() <= 1)
            cutBy |= kPostgres;
        if (splitSqlStatements(statement, QStringLiteral("QMYSQL")).size() <= 1)
            cutBy |= kMysql;
    }
    QSet<QString> judged;
    // Whether the rest of a reading past where it stopped holds a ";" of
    // code: readings that differ only in the versions of comments before
    // that place read the rest alike, and scan it once.
    QHash<QString, bool> restCuts;
    const qsizetype lastVersion = qMax(statement.lastIndexOf(QLatin1String("/*!")), statement.lastIndexOf(QLatin1String("/*M!")));
    auto cutsLater = [&](const Reading &reading, const Read &read) {
        Reading family = reading;
        const bool versionsLater = reading.executable && lastVersion >= read.stop;
        if (!versionsLater)
            family.version = 0;
        QString key = QString::number(read.stop) + QLatin1Char(read.inBody ? 'b' : 'c');
        for (const bool flag : {family.quoteEscapes, family.doubleString, family.doubleEscapes, family.eStrings,
                                family.dollar, family.nested, family.crEndsLine, family.backticks, family.brackets,
                                family.hash, family.mysqlDash, family.executable, family.mariadb})
            key += QLatin1Char(flag ? '1' : '0');
        key += QString::number(family.version) + QLatin1Char('/') + QString::number(reading.servers & kSqlite);
        const auto known = restCuts.constFind(key);
        if (known != restCuts.constEnd())
            return *known;
        const bool cut = readAs(statement, reading, -1, read.stop, read.inBody, true).cut;
        restCuts.insert(key, cut);
        return cut;
    };
    for (const Reading &reading : *readings) {
        Read read = readAs(statement, reading, statement.size() > kPrefix ? kPrefix : -1);
        // A ";" past the part read first may begin a statement there.
        if (!read.complete && (reading.servers & cutBy) && cutsLater(reading, read))
            read = readAs(statement, reading, -1);
        QList<QStringList> lists = statementsOf(read.code, reading.servers & cutBy);
        if (!read.complete && needsWhole(lists.constFirst().constLast(), profile, statement)) {
            read = readAs(statement, reading, -1);
            lists = statementsOf(read.code, reading.servers & cutBy);
        }
        // What a reading leaves open belongs to its last piece, unless a ";"
        // ends that piece before it (an open comment after it is a blank,
        // and no piece of its own).
        qsizetype tail = read.code.size();
        while (tail > 0 && isSpace(read.code.at(tail - 1).unicode()))
            --tail;
        const bool openTail = read.open && read.complete && (tail == 0 || read.code.at(tail - 1) != QLatin1Char(';'));
        for (const QStringList &statements : std::as_const(lists)) {
            for (qsizetype k = 0; k < statements.size(); ++k) {
                const QString &code = statements.at(k);
                // What a server cannot read ends the text there; the first
                // statement is judged all the same, as it always was.
                const bool broken = statements.size() > 1 && breaks(code);
                if (broken && k > 0)
                    break;
                // No server runs a piece that a literal, name or comment left
                // open runs to its end, nor a piece that a reading cut off
                // and that begins with no statement word: it asks nothing,
                // and is refused only as a write.
                const bool unrunnable = (openTail && k == statements.size() - 1)
                    || (k > 0 && !isStatementWord(firstWord(code)));
                // Readings that differ on this text only where it holds
                // nothing give the same code: judged once (a piece that
                // runs nowhere in one reading may run in another).
                const QString seen = withLiterals(code, read.literals) + QChar(unrunnable ? 1 : 2);
                const bool again = (readings->size() > 1 || lists.size() > 1 || statements.size() > 1)
                    && judged.contains(seen);
                judged.insert(seen);
                // Nothing runs of a statement of comments only, nor of one
                // that begins with "-" or "#", an error to a server that
                // does not take them for a comment.
                const int first = ::code(code, 0);
                if (unrunnable) {
                    const QString runs = leadingVerb(code);
                    if (profile.readOnly && isStatementWord(runs) && !admittedWords().contains(runs))
                        return true;
                } else if (!again && !code.isEmpty() && first != '-' && first != '#'
                           && judge(code, read.literals, statement, profile, confirmations)) {
                    return true;
                }
                if (broken)
                    break;
            }
        }
    }
    return false;
}

// A value as a script takes it in a condition.
bool truthy(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return !v.toString().isEmpty();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return d == d && d != 0;
    }
    default:
        return true;
    }
}

} // namespace

StatementGuard::Profile StatementGuard::Profile::fromMap(const QVariantMap &map)
{
    Profile p;
    p.counts = !map.isEmpty();
    p.readOnly = truthy(map.value(QStringLiteral("readOnly")));
    p.confirmDelete = truthy(map.value(QStringLiteral("confirmDelete")));
    p.confirmDrop = truthy(map.value(QStringLiteral("confirmDrop")));
    p.confirmTruncate = truthy(map.value(QStringLiteral("confirmTruncate")));
    p.confirmUpdateWithoutWhere = truthy(map.value(QStringLiteral("confirmUpdateWithoutWhere")));
    return p;
}

StatementGuard::Profile StatementGuard::Profile::readOnlyProfile()
{
    Profile p;
    p.counts = true;
    p.readOnly = true;
    return p;
}

StatementGuard::Verdict StatementGuard::check(const QStringList &statements, const Profile &profile)
{
    // What no run can do is refused with or without a profile, before the
    // server does any of it: a COPY through the client's STDIN or STDOUT.
    if (!profile.counts) {
        const bool copies = std::any_of(statements.cbegin(), statements.cend(), [](const QString &st) {
            return st.contains(QLatin1String("copy"), Qt::CaseInsensitive);
        });
        if (!copies)
            return {};
        const Verdict copying = check(statements, Profile::stdioOnly());
        return copying.message == stdioMessage() ? copying : Verdict();
    }
    Sink sink;
    for (const QString &statement : statements) {
        if (judgeStatement(statement, profile, sink))
            return {Outcome::Blocked, readOnlyMessage()};
    }
    if (sink.stdio)
        return {Outcome::Blocked, stdioMessage()};
    if (sink.confirmations.isEmpty())
        return {};
    return {Outcome::Confirm, sink.confirmations.join(QLatin1Char('\n'))};
}

bool StatementGuard::readsOnly(const QStringList &statements)
{
    return check(statements, Profile::readOnlyProfile()).outcome == Outcome::Go;
}

QString StatementGuard::stripLeadingComments(const QString &statement)
{
    const QString &s = statement;
    if (isWordCode(code(s, 0)))
        return s;
    qsizetype i = 0;
    for (;;) {
        while (i < s.size() && isSpace(s.at(i).unicode()))
            ++i;
        if (i >= s.size())
            return QString();
        if (QStringView(s).mid(i).startsWith(QLatin1String("--")) || s.at(i) == QLatin1Char('#')) {
            const qsizetype nl = s.indexOf(QLatin1Char('\n'), i);
            if (nl < 0)
                return QString();
            i = nl + 1;
        } else if (QStringView(s).mid(i).startsWith(QLatin1String("/*"))) {
            const qsizetype close = s.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return QString();
            i = close + 2;
        } else {
            return s.mid(i);
        }
    }
}

StatementGuard::Profile StatementGuard::Profile::stdioOnly()
{
    Profile p;
    p.counts = true;
    return p;
}

QString StatementGuard::stdioMessage()
{
    return QStringLiteral("COPY with STDIN or STDOUT is not supported in a query run.");
}

QString StatementGuard::readOnlyMessage()
{
    return QStringLiteral("This connection is in read-only mode. Write operations are not permitted.");
}

QString StatementGuard::deleteMessage()
{
    return QStringLiteral("You are about to run a DELETE statement. This may permanently remove rows.");
}

QString StatementGuard::dropMessage()
{
    return QStringLiteral("You are about to DROP a database object. This action cannot be undone.");
}

QString StatementGuard::truncateMessage()
{
    return QStringLiteral("You are about to TRUNCATE a table. All rows will be permanently deleted.");
}

QString StatementGuard::updateMessage()
{
    return QStringLiteral("This UPDATE has no WHERE clause and will affect every row in the table.");
}
