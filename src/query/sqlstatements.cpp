#include "sqlstatements.h"

#include <QRegularExpression>
#include <QStringView>

namespace {

enum class Piece {
    Code,         // anything outside the pieces below
    Literal,      // '…', with its quotes
    Quoted,       // "…" or `…`, with its quotes
    LineComment,  // from "--" or "#" up to, not including, the line end
    BlockComment, // /*…*/
    Dollar,       // $tag$…$tag$
    Separator,    // one ";"
};

struct Dialect
{
    explicit Dialect(const QString &driver)
        : postgres(driver == QLatin1String("QPSQL"))
        , mysql(driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB"))
    {
    }
    bool postgres;
    bool mysql;
};

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isIdentifierStart(QChar c)
{
    return isAsciiLetter(c) || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('$');
}

// The index just past the quoted text opened at `start`, or the end of the
// text when it is not closed. A doubled quote character stays inside; with
// escapes a backslash takes the next character with it.
int quotedEnd(const QChar *s, int n, int start, QChar quote, bool escapes)
{
    int j = start + 1;
    while (j < n) {
        const QChar c = s[j];
        if (escapes && c == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (c == quote) {
            if (j + 1 < n && s[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

// Walks the text once and reports consecutive pieces covering all of it.
template<typename Emit>
void lexSql(const QString &text, const QString &driver, Emit report)
{
    const Dialect dialect(driver);
    const QChar *s = text.constData();
    const int n = int(text.size());
    int i = 0;
    int codeStart = 0;
    // Inside an unquoted word: PostgreSQL takes a "$" there as part of the
    // identifier, and a word of the single letter E before a quote makes an
    // escape string.
    bool inWord = false;
    int wordStart = 0;

    auto piece = [&](Piece kind, int end) {
        if (i > codeStart)
            report(Piece::Code, codeStart, i);
        report(kind, i, end);
        i = end;
        codeStart = end;
        inWord = false;
    };

    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();

        if (c == QLatin1Char('\'')) {
            const bool escapeString = dialect.postgres && inWord && i - wordStart == 1
                && (s[wordStart] == QLatin1Char('E') || s[wordStart] == QLatin1Char('e'));
            piece(Piece::Literal, quotedEnd(s, n, i, c, dialect.mysql || escapeString));
            continue;
        }
        if (c == QLatin1Char('"')) {
            piece(Piece::Quoted, quotedEnd(s, n, i, c, dialect.mysql));
            continue;
        }
        if (c == QLatin1Char('`') && dialect.mysql) {
            piece(Piece::Quoted, quotedEnd(s, n, i, c, false));
            continue;
        }
        const bool dashComment = c == QLatin1Char('-') && next == QLatin1Char('-')
            // MySQL reads "1--1" as 1 - -1: its comment needs a blank or a
            // control character after the dashes.
            && (!dialect.mysql || i + 2 >= n || s[i + 2].unicode() <= 0x20);
        if (dashComment || (c == QLatin1Char('#') && dialect.mysql)) {
            int j = i + 1;
            while (j < n && s[j] != QLatin1Char('\n')
                   && !(dialect.postgres && s[j] == QLatin1Char('\r')))
                ++j;
            piece(Piece::LineComment, j);
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1;
            int j = i + 2;
            while (j < n) {
                if (s[j] == QLatin1Char('*') && j + 1 < n && s[j + 1] == QLatin1Char('/')) {
                    j += 2;
                    if (--depth == 0)
                        break;
                    continue;
                }
                if (dialect.postgres && s[j] == QLatin1Char('/') && j + 1 < n
                    && s[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                    continue;
                }
                ++j;
            }
            piece(Piece::BlockComment, qMin(j, n));
            continue;
        }
        if (c == QLatin1Char('$') && dialect.postgres && !inWord) {
            const int tagLength = dollarQuoteTagLength(text, i);
            if (tagLength > 0) {
                const QStringView tag(s + i, tagLength);
                const qsizetype close = QStringView(text).indexOf(tag, i + tagLength);
                piece(Piece::Dollar, close < 0 ? n : int(close) + tagLength);
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            piece(Piece::Separator, i + 1);
            continue;
        }

        if (inWord) {
            inWord = isIdentifierPart(c);
        } else if (isIdentifierStart(c)) {
            inWord = true;
            wordStart = i;
        }
        ++i;
    }
    if (n > codeStart)
        report(Piece::Code, codeStart, n);
}

} // namespace

QStringList splitSqlStatements(const QString &text, const QString &driver)
{
    QStringList statements;
    const QStringView view(text);
    auto take = [&](int begin, int end) {
        const QStringView statement = view.mid(begin, end - begin).trimmed();
        if (!statement.isEmpty())
            statements << statement.toString();
    };
    int start = 0;
    lexSql(text, driver, [&](Piece kind, int begin, int end) {
        if (kind == Piece::Separator) {
            take(start, begin);
            start = end;
        }
    });
    take(start, int(text.size()));
    return statements;
}

int dollarQuoteTagLength(const QString &text, int pos)
{
    const int n = int(text.size());
    if (pos < 0 || pos >= n || text.at(pos) != QLatin1Char('$'))
        return 0;
    int j = pos + 1;
    if (j < n && text.at(j).isDigit())
        return 0;
    while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
        ++j;
    if (j < n && text.at(j) == QLatin1Char('$'))
        return j - pos + 1;
    return 0;
}

bool isWriteStatement(const QString &text, const QString &driver)
{
    static const QRegularExpression writing(
        QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE|REPLACE|DROP|TRUNCATE|ALTER|CREATE|GRANT|"
                       "REVOKE|RENAME|COMMENT|COPY|IMPORT|VACUUM|ANALYZE|REINDEX|ATTACH|DETACH)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reading(
        QStringLiteral("^\\s*(SELECT|WITH|SHOW|EXPLAIN|DESCRIBE|DESC|PRAGMA|VALUES|TABLE)\\b"),
        QRegularExpression::CaseInsensitiveOption);

    // Each statement without its single-quoted literals and comments (a block
    // comment leaves a blank); quoted identifiers and dollar bodies stay.
    bool writes = false;
    QString statement;
    auto judge = [&]() {
        if (!writes && !QStringView(statement).trimmed().isEmpty())
            writes = writing.match(statement).hasMatch() || !reading.match(statement).hasMatch();
        statement.clear();
    };
    const QStringView view(text);
    lexSql(text, driver, [&](Piece kind, int begin, int end) {
        switch (kind) {
        case Piece::Code:
        case Piece::Quoted:
        case Piece::Dollar:
            statement += view.mid(begin, end - begin);
            break;
        case Piece::BlockComment:
            statement += QLatin1Char(' ');
            break;
        case Piece::Literal:
        case Piece::LineComment:
            break;
        case Piece::Separator:
            judge();
            break;
        }
    });
    judge();
    return writes;
}

SqlSecrets maskSqlSecrets(const QString &text, const QString &driver)
{
    SqlSecrets result;
    result.masked = text;
    if (!text.contains(QLatin1String("password"), Qt::CaseInsensitive)
        && !text.contains(QLatin1String("identified"), Qt::CaseInsensitive))
        return result;

    // A skeleton of the text: code as it stands, each quoted literal as one
    // U+0001, any other quoted text as U+0002, a comment as a blank. The
    // patterns run over the skeleton; `literalAt` maps its positions back.
    // A literal may carry a prefix: E'…', N'…', X'…', B'…', U&'…' or a MySQL
    // character set introducer such as _utf8mb4'…'.
    static const QString literal = QStringLiteral("(?:_\\w+\\s*|[ENXB]|U&)?(\\x{1})");
    static const QRegularExpression secret(
        QStringLiteral("\\bPASSWORD\\s*(?:[=(]\\s*)?") + literal
            + QStringLiteral("|\\bPASSWORD\\s+FOR\\s[^=;]*=\\s*") + literal
            + QStringLiteral("|\\bIDENTIFIED\\s+(?:WITH\\s+(?:\\w+|[\\x{1}\\x{2}])\\s+)?BY\\s*") + literal,
        QRegularExpression::CaseInsensitiveOption);
    const bool mysql = driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB");
    const QStringView view(text);
    struct Literal
    {
        int begin;
        int end;
    };
    QList<Literal> literals;
    QList<int> literalAt; // skeleton position -> index in literals, or -1
    QString skeleton;
    skeleton.reserve(text.size());
    auto add = [&](QStringView part, int index) {
        skeleton += part;
        for (qsizetype k = 0; k < part.size(); ++k)
            literalAt << index;
    };
    lexSql(text, driver, [&](Piece kind, int begin, int end) {
        switch (kind) {
        case Piece::Code:
        case Piece::Separator:
            add(view.mid(begin, end - begin), -1);
            break;
        case Piece::Literal:
        case Piece::Dollar:
            literals.append({begin, end});
            add(QStringView(u"\x0001"), int(literals.size() - 1));
            break;
        case Piece::Quoted:
            if (mysql && text.at(begin) == QLatin1Char('"')) {
                literals.append({begin, end});
                add(QStringView(u"\x0001"), int(literals.size() - 1));
            } else {
                add(QStringView(u"\x0002"), -1);
            }
            break;
        case Piece::LineComment:
        case Piece::BlockComment:
            add(QStringView(u" "), -1);
            break;
        }
    });

    QList<bool> masked(literals.size(), false);
    bool found = false;
    auto it = secret.globalMatch(skeleton);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int g = 1; g <= 3; ++g) {
            if (m.capturedStart(g) >= 0) {
                masked[literalAt.at(m.capturedStart(g))] = true;
                found = true;
            }
        }
    }
    if (!found)
        return result;
    result.found = true;
    result.masked.clear();
    int from = 0;
    for (qsizetype i = 0; i < literals.size(); ++i) {
        if (!masked.at(i))
            continue;
        result.masked += view.mid(from, literals.at(i).begin - from);
        result.masked += QLatin1String("'***'");
        from = literals.at(i).end;
    }
    result.masked += view.mid(from);
    return result;
}
