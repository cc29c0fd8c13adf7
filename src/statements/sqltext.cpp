/*
 * Holds one SQL text together with its lexer spans and statements, finds the placeholders in it
 * (":name" or "$1") and writes values in their place. Both constructors end in findPlaceholders(),
 * which fills the lists of placeholders and occurrences that filled() later walks in text order.
 * filled() and statementWith() build the spans of the new text along with it, so the result is not
 * lexed again. The remaining methods answer from the stored text, spans and statements.
 */
#include "sqltext.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// ASCII only, and also used for the later characters of a ":name", so a name ends before the first
// accented letter.
bool isNameStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Wider than isNameStart: it judges the character before a "$", where a letter of any script or
// another "$" makes the dollar part of a name.
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// A statement whose text is a routine's source: the server compiles its
// body, where ":x" names a variable (Firebird's PSQL) and "$1" an argument,
// so nothing in it is a parameter of the run. Read from the statement's
// code, where quoted names stand as one blank (DEFINER = `u`@`h`).
bool definesRoutine(const QString &code)
{
    // The leading blanks let a comment stand before the keyword, as it is one blank in the code.
    // The user and host after DEFINER may match nothing for the same reason.
    static const QRegularExpression head(
        QStringLiteral("^\\s*(?:(?:create(?:\\s+or\\s+(?:replace|alter))?|alter|recreate)\\s+"
                       "(?:definer\\s*=\\s*\\S*(?:\\s*@\\s*\\S*)?\\s+)?"
                       "(?:(?:temp|temporary|aggregate|constraint|event)\\s+)?"
                       "(?:procedure|function|trigger|package|event)\\b"
                       "|execute\\s+block\\b|begin\\s+not\\s+atomic\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return head.match(code).hasMatch();
}

// The prefix in `key` keeps the name "x" and the number "1" in separate ranges of keys. The
// offsets count from the start of the whole text and include the ":" or "$"; `end` is exclusive.
struct Found
{
    QString key; // "n" and the name, or "p" and the number
    int begin;
    int end;
};

// The placeholders of one piece of code at `from` in `text`; `depth` counts
// the "[" of code still open, across pieces.
void placeholdersOf(const QString &text, int from, int to, int &depth, QList<Found> &out)
{
    int i = from;
    while (i < to) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']')) {
            // A stray "]" must not take the depth below zero, or the test for zero below would
            // refuse the names that follow it.
            depth = qMax(0, depth - 1);
        } else if (c == QLatin1Char(':')) {
            // A run of colons is taken whole, so the cast in "a::int" does not yield a placeholder
            // "int". A single colon counts only outside brackets, which leaves an array slice such
            // as "a[1:n]" alone.
            int k = i;
            while (k < to && text.at(k) == QLatin1Char(':'))
                ++k;
            if (k - i == 1 && k < to && isNameStart(text.at(k)) && depth == 0) {
                int e = k + 1;
                while (e < to && (isNameStart(text.at(e)) || isDigit(text.at(e))))
                    ++e;
                // ":id" at 10 gives the key "nid", begin 10 and end 13.
                out.append({QLatin1Char('n') + text.mid(k, e - k), i, e});
                i = e;
                continue;
            }
            i = k;
            continue;
        } else if (c == QLatin1Char('$') && i + 1 < to && isDigit(text.at(i + 1))) {
            int e = i + 1;
            while (e < to && isDigit(text.at(e)))
                ++e;
            // "a$1" is one name to PostgreSQL.
            if (i > 0 && isNamePart(text.at(i - 1))) {
                i = e;
                continue;
            }
            // Leading zeros are dropped so that "$01" and "$1" share the key "p1". The loop stops
            // before the last digit, so "$00" still gives "0".
            int first = i + 1;
            while (first < e - 1 && text.at(first) == QLatin1Char('0'))
                ++first;
            out.append({QLatin1Char('p') + text.mid(first, e - first), i, e});
            i = e;
            continue;
        }
        ++i;
    }
}

bool isWordChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// Whether `literal` put right after `before` (or before `after`) would run
// into it and be read as part of another token: a quoted literal after a
// word character (a prefix such as E, X or N) or a quote, or before a quote;
// a bare one after or before a word character, "." or "$"; a negative number
// after "-" (which would start a comment).
bool fusesBefore(QChar before, const QString &literal)
{
    // A null character stands for the start of the text.
    if (before.isNull())
        return false;
    // After a quote, the opening quote would be read as a doubled one and join two literals into
    // one.
    if (literal.startsWith(QLatin1Char('\'')))
        return isWordChar(before) || before == QLatin1Char('\'');
    return isWordChar(before) || before == QLatin1Char('.') || before == QLatin1Char('$')
        || (before == QLatin1Char('-') && literal.startsWith(QLatin1Char('-')));
}

bool fusesAfter(const QString &literal, QChar after)
{
    if (after.isNull())
        return false;
    if (literal.endsWith(QLatin1Char('\'')))
        return after == QLatin1Char('\'');
    // "$1" takes digits only, so a word may follow it directly: "$1and" filled with 5 has to
    // become "5 and".
    return isWordChar(after) || after == QLatin1Char('.') || after == QLatin1Char('$');
}

} // namespace

// m_statements is made from m_spans, so the class has to declare m_spans first: members are
// initialised in the order of declaration.
SqlText::SqlText(const QString &text, const QString &driver)
    : m_text(text)
    , m_driver(driver)
    , m_spans(lexSqlSpans(text, driver))
    , m_statements(sqlStatementsOf(text, m_spans))
{
    findPlaceholders();
}

// Takes spans already known for `text`. They have to be in order and fit its offsets, as nothing
// here compares them with the text.
SqlText::SqlText(const QString &text, const QString &driver, const QList<SqlSpan> &spans)
    : m_text(text)
    , m_driver(driver)
    , m_spans(spans)
    , m_statements(sqlStatementsOf(text, m_spans))
{
    findPlaceholders();
}

// Works in three steps: collect the finds of every statement, choose one kind and number its
// distinct keys, then record each occurrence with the index of its placeholder.
void SqlText::findPlaceholders()
{
    QList<Found> found;
    qsizetype at = 0;
    for (const SqlStatement &statement : std::as_const(m_statements)) {
        // Statements come in order, so `at` only moves forward and earlier spans are not visited
        // again for each statement.
        while (at < m_spans.size() && m_spans.at(at).end <= statement.begin)
            ++at;
        if (definesRoutine(statement.code))
            continue;
        // Starts anew for each statement, so an unclosed "[" affects only its own, but carries
        // across the quoted text and comments within it.
        int depth = 0;
        for (qsizetype k = at; k < m_spans.size() && m_spans.at(k).begin < statement.end; ++k) {
            const SqlSpan &span = m_spans.at(k);
            if (span.kind == SqlPiece::Code)
                placeholdersOf(m_text, qMax(span.begin, statement.begin), qMin(span.end, statement.end), depth,
                               found);
        }
    }
    // One name anywhere makes the whole text a named one: in "SELECT :a, $1" only "a" is a
    // placeholder and "$1" stays as written.
    const bool named = std::any_of(found.cbegin(), found.cend(),
                                   [](const Found &f) { return f.key.startsWith(QLatin1Char('n')); });
    const QChar kind = named ? QLatin1Char('n') : QLatin1Char('p');
    QHash<QString, int> index;
    for (const Found &f : std::as_const(found)) {
        if (f.key.at(0) != kind || index.contains(f.key))
            continue;
        index.insert(f.key, int(m_placeholders.size()));
        m_placeholders.append({f.key.mid(1), !named});
    }
    if (!named) {
        // By number: "$2" before "$10".
        std::stable_sort(m_placeholders.begin(), m_placeholders.end(), [](const Placeholder &a, const Placeholder &b) {
            // Without leading zeros a shorter number is the smaller one, so comparing length and
            // then text sorts by value with no conversion that could overflow.
            return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
        });
        // Sorting moved the entries, so their indexes are written again before the occurrences
        // read them. "$2, $1" first gives 2 the index 0; after this it has 1.
        for (int i = 0; i < m_placeholders.size(); ++i)
            index.insert(QLatin1Char('p') + m_placeholders.at(i).name, i);
    }
    // `found` is in text order, and filled() relies on the occurrences keeping it.
    for (const Found &f : std::as_const(found)) {
        if (f.key.at(0) == kind)
            m_occurrences.append({index.value(f.key), f.begin, f.end});
    }
}

// Chooses the form by the look of the value: numbers, booleans and NULL stay bare, anything else
// becomes a quoted string. Outer quotes force a string, so '5' in quotes stays text while 5 is a
// number.
QString SqlText::literal(const QString &raw, const QString &driver)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(?:\\.[0-9]+)?$"));
    static const QRegularExpression boolean(QStringLiteral("^(?:true|false)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return QStringLiteral("''");
    if (number.match(t).hasMatch())
        return t;
    if (boolean.match(t).hasMatch())
        return t.toUpper();
    if (t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NULL");
    // The tests use the trimmed value, but an unquoted string is taken from `raw`, which keeps its
    // outer blanks. The size test keeps a lone quote from counting as both ends.
    QString value = t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))
        ? t.mid(1, t.size() - 2)
        : raw;
    // Where the lexer reads backslash escapes in '…', a backslash stays one
    // and cannot take the closing quote.
    if (driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB"))
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Copies the text span by span and puts a literal at each occurrence. A quoted value gets a
// Literal span, so a ":x" inside it is not taken for a placeholder of the result.
SqlText SqlText::filled(const QMap<QString, QString> &values) const
{
    if (m_occurrences.isEmpty())
        return *this;
    QStringList literals;
    literals.reserve(m_placeholders.size());
    // A name missing from `values` reads as an empty string and is filled in as ''.
    for (const Placeholder &p : m_placeholders)
        literals << literal(values.value(p.name), m_driver);
    QString text;
    QList<SqlSpan> spans;
    auto put = [&](SqlPiece kind, QStringView piece) {
        if (piece.isEmpty())
            return;
        const int begin = int(text.size());
        text += piece;
        // Neighbouring stretches of code grow into one span, so a bare number does not split the
        // code around it; other kinds stay separate.
        if (!spans.isEmpty() && spans.last().kind == kind && kind == SqlPiece::Code)
            spans.last().end = int(text.size());
        else
            spans.append({kind, begin, int(text.size())});
    };
    const QStringView view(m_text);
    qsizetype next = 0;
    for (const SqlSpan &span : m_spans) {
        int at = span.begin;
        // Occurrences lie in code spans only, so the other kinds pass through unchanged.
        while (next < m_occurrences.size() && m_occurrences.at(next).begin < span.end) {
            const Occurrence &o = m_occurrences.at(next++);
            put(span.kind, view.mid(at, o.begin - at));
            const QString &lit = literals.at(o.placeholder);
            // `before` comes from the new text and so sees the literal just written: ":a:b"
            // becomes 'x' 'y', not 'x''y', which would be one string. `after` comes from the old
            // text.
            const QChar before = text.isEmpty() ? QChar() : text.back();
            const QChar after = o.end < m_text.size() ? m_text.at(o.end) : QChar();
            if (fusesBefore(before, lit)) {
                // After "--" (code to MySQL when no blank follows) a blank
                // would open a comment: a negative number goes in brackets.
                const bool dashes = before == QLatin1Char('-') && text.size() >= 2
                                    && text.at(text.size() - 2) == QLatin1Char('-');
                // With -3, "5-:n" becomes "5- -3", and on MySQL "5--:n" becomes "5--(-3)".
                put(SqlPiece::Code, dashes ? QStringLiteral("(") : QStringLiteral(" "));
                put(lit.startsWith(QLatin1Char('\'')) ? SqlPiece::Literal : SqlPiece::Code, lit);
                if (dashes)
                    put(SqlPiece::Code, QStringLiteral(")"));
            } else {
                put(lit.startsWith(QLatin1Char('\'')) ? SqlPiece::Literal : SqlPiece::Code, lit);
            }
            if (fusesAfter(lit, after))
                put(SqlPiece::Code, QStringLiteral(" "));
            at = o.end;
        }
        put(span.kind, view.mid(at, span.end - at));
    }
    SqlText out(text, m_driver, spans);
    return out;
}

// `index` has to be in range. `code` and `comment` get their spans unread, so `code` must hold no
// quoted text or comment and `comment` must be one whole block comment. If the statement ends in a
// "--" comment, `code` has to begin with a line break.
SqlText SqlText::statementWith(int index, const QString &code, const QString &comment) const
{
    const SqlStatement &statement = m_statements.at(index);
    const QString text = statement.text + code + comment;
    QList<SqlSpan> spans;
    for (const SqlSpan &span : m_spans) {
        // Spans are cut to the statement and counted from its start: for a statement at 20, a span
        // from 18 to 25 becomes 0 to 5.
        const int begin = qMax(span.begin, statement.begin);
        const int end = qMin(span.end, statement.end);
        if (begin < end)
            spans.append({span.kind, begin - statement.begin, end - statement.begin});
    }
    const int at = int(statement.text.size());
    spans.append({SqlPiece::Code, at, at + int(code.size())});
    spans.append({SqlPiece::BlockComment, at + int(code.size()), int(text.size())});
    return SqlText(text, m_driver, spans);
}

QStringList SqlText::statementTexts() const
{
    QStringList out;
    out.reserve(m_statements.size());
    for (const SqlStatement &s : m_statements)
        out << s.text;
    return out;
}

bool SqlText::writes() const
{
    return isWriteStatement(m_text, m_spans);
}

const SqlSecrets &SqlText::secrets() const
{
    // Computed on the first call and kept; threads that call at the same time wait for that one
    // computation.
    std::call_once(m_secrets->once, [this] { m_secrets->value = maskSqlSecrets(m_text, m_spans, m_driver); });
    return m_secrets->value;
}

bool SqlText::movesContext() const
{
    // The blank required after USE keeps longer words such as "user" out.
    static const QRegularExpression moving(QStringLiteral("^(?:set\\s+search_path|use\\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const SqlStatement &s : m_statements) {
        if (moving.match(s.code).hasMatch())
            return true;
    }
    return false;
}

int SqlText::lineOf(int index, int startLine) const
{
    if (index < 0 || index >= m_statements.size())
        return startLine;
    // Counts the line breaks before the statement: in "SELECT 1;\nSELECT 2" with `startLine` 1,
    // index 1 begins at 10, after one break, and gives 2.
    return startLine + int(QStringView(m_text).left(m_statements.at(index).begin).count(QLatin1Char('\n')));
}
