#pragma once

#include <QString>
#include <QStringList>

// Pure text routines of the query executor, safe on any thread.
//
// Both walk the text with the same lexer, in the dialect named by a Qt SQL
// driver key (compared exactly):
//   "QPSQL"              dollar quotes, E'…' strings with backslash escapes,
//                        nested block comments, a carriage return also ends a
//                        "--" comment, and a "$" inside an identifier is part
//                        of it;
//   "QMYSQL", "QMARIADB" backslash escapes in '…' and "…", backtick
//                        identifiers, "#" comments, "--" starts a comment
//                        only before a blank, a control character (DEL
//                        too) or the end, and a version comment (/*!50700,
//                        and /*M!100200 on "QMARIADB") may hold one
//                        comment of its own, as where the server skips it;
//   "QSQLITE"            […] and backtick identifiers;
//   any other key        none of these.
// Every dialect knows '…' literals with '' doubling, "…" identifiers with ""
// doubling, "--" line comments and /*…*/ block comments. Inside quoted text
// and comments a ";" is an ordinary character: a statement only ends where the
// server would end it too, so the statements judged before a run are the ones
// that run. So a ";" of code does not end a statement
//   on PostgreSQL        inside parentheses, nor inside the BEGIN … END body
//                        of CREATE [OR REPLACE] FUNCTION or PROCEDURE;
//   on SQLite            inside CREATE [TEMP] TRIGGER before the body's END
//                        (the rule of sqlite3_complete());
//   on MySQL, MariaDB    inside the BEGIN … END blocks of CREATE PROCEDURE,
//                        FUNCTION, TRIGGER or EVENT, nor inside MariaDB's
//                        BEGIN NOT ATOMIC … END; only an END that stands as
//                        a statement closes a block, so a column named end
//                        does not (client-side DELIMITER commands are not
//                        understood);
//   on Firebird          inside the PSQL body of EXECUTE BLOCK or of a
//   ("QIBASE")           CREATE, ALTER, CREATE OR ALTER or RECREATE
//                        PROCEDURE, FUNCTION, TRIGGER or PACKAGE, from its AS
//                        to the END of its outer block (the client-side SET
//                        TERM is neither needed nor understood).
// The walk is linear in the length of the text.

// The consecutive pieces of a text as the lexer reads it, which cover all of
// it: one walk that every reading below can be made from, so that a text read
// once (SqlText) gives its statements, its code, its schema check and its
// masked secrets without being lexed again.
enum class SqlPiece {
    Code,         // anything outside the pieces below
    Literal,      // '…', with its quotes
    Quoted,       // "…", `…` or […], with its quotes
    LineComment,  // from "--" or "#" up to, not including, the line end
    BlockComment, // /*…*/
    Dollar,       // $tag$…$tag$
    Separator,    // one ";" that ends a statement
};
struct SqlSpan
{
    SqlPiece kind;
    int begin;
    int end;
};
QList<SqlSpan> lexSqlSpans(const QString &text, const QString &driver = QString());
// How many times the lexer has walked a text in this process, on any
// thread: a test hook, read by tests only.
qint64 sqlLexWalks();

// The statements of `text` in order, each trimmed of ASCII white space (the
// servers take any other character as part of a name), none empty, without
// the terminating ";". Comments and quoted text stay inside their statement;
// anything unterminated runs to the end of the text. A stretch that holds
// only blanks and comments ("SELECT 1;\n-- done") is no statement: it is not
// sent and not counted (a MySQL "/*!…*/" comment, which the server runs,
// counts as one).
QStringList splitSqlStatements(const QString &text, const QString &driver = QString());

// The index of each ";" of `text` that ends a statement, in order: where
// splitSqlStatements cuts the text.
QList<int> sqlStatementEnds(const QString &text, const QString &driver = QString());

// One statement of a text as the splitter reads it: `text` as
// splitSqlStatements gives it, and `code`, the same statement with each
// literal, quoted name, dollar body and comment standing as one blank, so that
// a word found in `code` is a word the server reads as a keyword or a name.
// `begin` and `end` are where `text` stands in the whole text.
struct SqlStatement
{
    QString text;
    QString code;
    int begin = 0;
    int end = 0;
};
QList<SqlStatement> lexSqlStatements(const QString &text, const QString &driver = QString());
// The same from the spans the lexer gave for `text`.
QList<SqlStatement> sqlStatementsOf(const QString &text, const QList<SqlSpan> &spans);

// The digits of the version that the MySQL or MariaDB comment opened at
// `pos` names ("/*!50700" is 5, "/*M!100201" is 6, with `mariadb` only),
// or 0 when none opens there: the server reads five digits, and a sixth
// when one follows; with fewer the comment's body runs on every version.
int versionLength(const QString &text, qsizetype pos, bool mariadb);

// The length of the dollar-quote tag starting at the "$" at `pos` ("$$" is 2,
// "$body$" is 6), or 0 when none starts there ("$1", a name with a character
// other than letters, digits and "_", no closing "$").
int dollarQuoteTagLength(const QString &text, int pos);

// Whether running `text` may change the schema: it holds a writing keyword
// anywhere outside single-quoted literals and comments (identifiers and
// dollar-quoted bodies count), or a statement that does not begin with a
// reading keyword (SELECT, WITH, SHOW, EXPLAIN, DESCRIBE, DESC, PRAGMA,
// VALUES, TABLE), or a read that writes all the same: INTO in the code of a
// SELECT, WITH, TABLE or VALUES, a PRAGMA that assigns a value.
bool isWriteStatement(const QString &text, const QString &driver = QString());
bool isWriteStatement(const QString &text, const QList<SqlSpan> &spans);

// A text whose password clauses carry their secret: `found` when PASSWORD, or
// IDENTIFIED BY (also IDENTIFIED WITH plugin BY), stands in code in any letter
// case right before a quoted literal (PASSWORD may have "=" or "(" between,
// and SET PASSWORD FOR a user "=" too); `masked` is the text with each such
// literal replaced by '***'. Quoted literals are '…' (with E'…'), dollar
// bodies on PostgreSQL and "…" on MySQL and MariaDB; literals and comments
// themselves are never searched, so SELECT 'PASSWORD' carries nothing.
struct SqlSecrets
{
    bool found = false;
    QString masked;
};
SqlSecrets maskSqlSecrets(const QString &text, const QString &driver = QString());
SqlSecrets maskSqlSecrets(const QString &text, const QList<SqlSpan> &spans, const QString &driver);
