// libFuzzer target of the statement lexer: splitSqlStatements,
// isWriteStatement and maskSqlSecrets in every dialect, and the statement
// guard over the statements the splitter gives, held against the writes a
// server may read in the text.
//
// The first byte of an input picks the driver key and the rest is the text
// (UTF-8); with VORLA_FUZZ_DRIVER set (an empty value is the generic dialect)
// the whole input is the text in that dialect. Any broken property aborts
// with the input's statements on standard error.
#include "sqlstatements.h"
#include "statementguard.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const kDrivers[] = {"", "QPSQL", "QMYSQL", "QMARIADB", "QSQLITE", "QIBASE"};

const char *g_fixedDriver = nullptr;

[[noreturn]] void fail(const char *property, const QString &driver, const QString &text,
                       const QStringList &statements)
{
    std::fprintf(stderr, "broken: %s [%s]\ntext: %s\n", property, qPrintable(driver), text.toUtf8().constData());
    for (const QString &s : statements)
        std::fprintf(stderr, "statement: %s\n", s.toUtf8().constData());
    std::abort();
}

bool isAsciiSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= '\t' && c.unicode() <= '\r');
}

// What a statement's code does by its first words, read apart from the guard.
struct WrittenBy
{
    bool writes = false;
    bool asks = false;
};

WrittenBy writtenBy(const QString &code, const QString &text)
{
    static const QRegularExpression first(QStringLiteral("^([A-Za-z_]+)\\b\\s*([A-Za-z_]*)"));
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropTable(QStringLiteral("^DROP\\s+TABLE\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = first.match(code);
    if (!m.hasMatch())
        return {};
    const QString verb = m.captured(1).toUpper();
    if (!text.startsWith(m.captured(1)))
        return {};
    const QString object = m.captured(2).toUpper();
    static const QStringList writing{"INSERT", "UPDATE", "DELETE", "DROP",  "TRUNCATE", "CREATE",
                                     "ALTER",  "REPLACE", "MERGE", "GRANT", "REVOKE"};
    WrittenBy by;
    by.writes = writing.contains(verb);
    by.asks = verb == QLatin1String("DELETE") || verb == QLatin1String("TRUNCATE")
        || (verb == QLatin1String("DROP") && object == QLatin1String("TABLE") && dropTable.match(text).hasMatch())
        || (verb == QLatin1String("UPDATE") && !where.match(code).hasMatch());
    return by;
}

// A parenthesis or bracket that does not pair, or a stray backtick.
bool unreadable(const QString &code)
{
    static const QString pairs = QStringLiteral("()[]");
    int open[2] = {0, 0};
    for (const QChar c : code) {
        if (c == QLatin1Char('`'))
            return true;
        const qsizetype k = pairs.indexOf(c);
        if (k >= 0 && (open[k / 2] += k % 2 ? -1 : 1) < 0)
            return true;
    }
    return open[0] != 0 || open[1] != 0;
}

void check(const QString &driver, const QString &text)
{
    const QStringList statements = splitSqlStatements(text, driver);

    // Each statement: not empty, trimmed, a piece of the text after the
    // one before it.
    qsizetype from = 0;
    for (const QString &s : statements) {
        if (s.isEmpty() || isAsciiSpace(s.front()) || isAsciiSpace(s.back()))
            fail("statements are trimmed and not empty", driver, text, statements);
        const qsizetype at = text.indexOf(s, from);
        if (at < 0)
            fail("statements are pieces of the text, in order", driver, text, statements);
        from = at + s.size();
    }

    // When the text ends outside any quote, comment or body, the statements
    // joined again split into themselves. (On MySQL a statement "--" before
    // its ";" is code, and a comment, so no statement, before a line break.)
    const QString probe = QStringLiteral("SELECT 1");
    const bool endsClean = splitSqlStatements(text + QStringLiteral("\n;\n") + probe, driver)
        == (QStringList(statements) << probe);
    QStringList rejoined;
    for (const QString &s : statements) {
        if (!splitSqlStatements(s + QLatin1Char('\n'), driver).isEmpty())
            rejoined << s;
    }
    if (endsClean && splitSqlStatements(statements.join(QStringLiteral("\n;\n")), driver) != rejoined)
        fail("joined statements split the same", driver, text, statements);

    // The write check judges the same statements. (On MySQL a statement
    // that ends in "--" reads otherwise alone: before its ";" the dashes are
    // code, at the end of a text they open a comment.)
    const bool mysql = driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB");
    bool anyWrites = false;
    bool alike = true;
    for (const QString &s : statements) {
        anyWrites = anyWrites || isWriteStatement(s, driver);
        alike = alike && !(mysql && s.endsWith(QLatin1String("--")));
    }
    if (alike && isWriteStatement(text, driver) != anyWrites)
        fail("the write check judges each statement", driver, text, statements);

    // The guard judges statement by statement: a list is refused when one
    // statement is, asks each message its statements ask (once, in the
    // order they first ask it).
    StatementGuard::Profile readOnly = StatementGuard::Profile::readOnlyProfile();
    readOnly.confirmDelete = true;
    StatementGuard::Profile confirm;
    confirm.counts = confirm.confirmDelete = confirm.confirmDrop = confirm.confirmTruncate =
        confirm.confirmUpdateWithoutWhere = true;
    bool anyRefused = false;
    QStringList asked;
    for (const QString &s : statements) {
        const StatementGuard::Verdict one = StatementGuard::check({s}, readOnly);
        anyRefused = anyRefused || one.outcome == StatementGuard::Outcome::Blocked;
        const StatementGuard::Verdict asks = StatementGuard::check({s}, confirm);
        if (asks.outcome == StatementGuard::Outcome::Blocked
            || (asks.outcome == StatementGuard::Outcome::Go) != asks.message.isEmpty())
            fail("the confirmation rules ask or let go", driver, text, {s});
        for (const QString &m : asks.message.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!asked.contains(m))
                asked << m;
        }
    }
    const StatementGuard::Verdict whole = StatementGuard::check(statements, readOnly);
    if ((whole.outcome == StatementGuard::Outcome::Blocked) != anyRefused
        || (anyRefused && whole.message != StatementGuard::readOnlyMessage()))
        fail("a list is refused when one statement is", driver, text, statements);
    if (StatementGuard::check(statements, confirm).message != asked.join(QLatin1Char('\n')))
        fail("a list asks what its statements ask", driver, text, statements);

    // A write in any way the connection's server may read the text is never
    // let through: under read-only it is refused, and a DELETE, TRUNCATE,
    // DROP TABLE or UPDATE without any WHERE always asks. The executor sends
    // the statements one by one, and the server reads each of them: as the
    // connection's splitter does, and on MySQL and MariaDB also in a session
    // under NO_BACKSLASH_ESCAPES (with or without ANSI_QUOTES), where every
    // backslash is an ordinary character: the statement with each backslash
    // as another character that opens nothing splits as that session does.
    bool writes = false;
    bool asks = false;
    for (const QString &statement : statements) {
        QList<QString> readings{statement};
        if (mysql && statement.contains(QLatin1Char('\\')))
            readings << QString(statement).replace(QLatin1Char('\\'), QLatin1Char('!'));
        for (const QString &reading : std::as_const(readings)) {
            const QList<SqlStatement> read = lexSqlStatements(reading, driver);
            // A literal, name or comment that the reading leaves open takes
            // in what follows the text: no server runs that statement, so it
            // asks nothing (SQLite ends an open comment with the text).
            const QList<SqlSpan> more = lexSqlSpans(reading + QStringLiteral("\n1"), driver);
            const SqlPiece last = more.isEmpty() ? SqlPiece::Code : more.constLast().kind;
            const bool leftOpen = last == SqlPiece::Literal || last == SqlPiece::Quoted || last == SqlPiece::Dollar
                || (last == SqlPiece::BlockComment && driver != QLatin1String("QSQLITE"));
            for (qsizetype k = 0; k < read.size(); ++k) {
                const SqlStatement &s = read.at(k);
                const QString code = s.code.trimmed();
                // What no server can read fails, and ends the text there.
                if (unreadable(code))
                    break;
                // The verb opens the statement itself, not a literal before it.
                const WrittenBy by = writtenBy(code, StatementGuard::stripLeadingComments(s.text));
                writes = writes || by.writes;
                asks = asks || (by.asks && !(leftOpen && k == read.size() - 1));
            }
        }
    }
    if (writes && StatementGuard::check(statements, readOnly).outcome != StatementGuard::Outcome::Blocked)
        fail("a write in some reading is refused under read-only", driver, text, statements);
    if (asks && StatementGuard::check(statements, confirm).outcome == StatementGuard::Outcome::Go)
        fail("a delete, drop, truncate or update of every row in some reading asks", driver, text, statements);

    // Masking changes literals only: masking again changes nothing, and the
    // statements stay as many.
    const SqlSecrets secrets = maskSqlSecrets(text, driver);
    if (!secrets.found && secrets.masked != text)
        fail("nothing to mask leaves the text", driver, text, statements);
    if (secrets.found) {
        const SqlSecrets again = maskSqlSecrets(secrets.masked, driver);
        if (!again.found || again.masked != secrets.masked)
            fail("masking is stable", driver, text, statements);
        if (splitSqlStatements(secrets.masked, driver).size() != statements.size())
            fail("masking keeps the statements", driver, text, statements);
    }

    // SQLite ends a statement where sqlite3_complete() says it is complete.
    // (A vertical tab is left out: sqlite3_complete takes it for a word, so
    // "; \v END" leaves a trigger body open for it, and SQLite's tokenizer
    // refuses it outside quotes and comments, so such a text runs nowhere.)
    if (driver == QLatin1String("QSQLITE") && !text.contains(QChar(0)) && !text.contains(QChar(0x0b))) {
        for (qsizetype k = 0; k < statements.size(); ++k) {
            const QByteArray s = statements.at(k).toUtf8();
            for (qsizetype q = 0; q < s.size(); ++q) {
                if (s.at(q) == ';' && sqlite3_complete(s.left(q + 1).constData()))
                    fail("no statement holds a complete one (sqlite3_complete)", driver, text, statements);
            }
            if ((k + 1 < statements.size() || endsClean) && !sqlite3_complete((s + "\n;").constData()))
                fail("each statement is complete (sqlite3_complete)", driver, text, statements);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_fixedDriver = std::getenv("VORLA_FUZZ_DRIVER");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString driver;
    if (g_fixedDriver) {
        driver = QString::fromLatin1(g_fixedDriver);
    } else {
        if (size == 0)
            return 0;
        driver = QString::fromLatin1(kDrivers[data[0] % (sizeof kDrivers / sizeof *kDrivers)]);
        ++data;
        --size;
    }
    check(driver, QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
