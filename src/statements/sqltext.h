#pragma once

#include "sqlstatements.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// One run's text, lexed once in the dialect of its connection's session: its
// pieces, its statements with their code and place in the text, and its
// placeholders. Whatever a run asks of its text reads this value: the
// row-limit clause (RunPlan), the statement guard (its statements), the
// parameter finder, the masked text of the log and the history, the schema
// check after the run, and the worker, which runs these statements without
// splitting the text again. A value: cheap to copy (implicitly shared lists),
// safe to read on any thread.
class SqlText
{
public:
    // A parameter the client binds: ":name" (after one colon; "::" is a
    // cast) or "$n" in code. Named ones, each once in order of first
    // appearance, when the text holds any; else the positional ones, each
    // once, by number ("$01" is 1). Never one in a routine's body (a
    // statement that creates or alters a procedure, function, trigger,
    // package or event, an EXECUTE BLOCK, MariaDB's BEGIN NOT ATOMIC: PSQL's
    // ":x" is a variable there), in a dollar-quoted body, inside "[…]" of code
    // (an array slice "arr[lo:hi]") or as part of a name ("a$1").
    struct Placeholder
    {
        QString name; // without ":" or "$"
        bool positional = false;
    };
    // Where one placeholder of placeholders() stands in the text.
    struct Occurrence
    {
        int placeholder = 0; // its index in placeholders()
        int begin = 0;
        int end = 0;
    };

    SqlText() = default;
    SqlText(const QString &text, const QString &driver);

    const QString &text() const { return m_text; }
    const QString &driver() const { return m_driver; }
    const QList<SqlSpan> &spans() const { return m_spans; }
    const QList<SqlStatement> &statements() const { return m_statements; }
    // The statements' texts, as splitSqlStatements gives them.
    QStringList statementTexts() const;
    bool isEmpty() const { return m_statements.isEmpty(); }
    const QList<Placeholder> &placeholders() const { return m_placeholders; }
    const QList<Occurrence> &occurrences() const { return m_occurrences; }

    // The text with each placeholder replaced by the literal of its value
    // (`values`: name to text; a missing value counts as empty), made from
    // this lexing: the literals are pieces of their own, never read again,
    // and what stands around them is copied as it is.
    SqlText filled(const QMap<QString, QString> &values) const;
    // The SQL literal of one typed value in `driver`'s dialect: '' for an
    // empty one, a number ("-3.14", "007"), TRUE, FALSE and NULL unquoted, a
    // value typed in single quotes as that text, anything else quoted as it
    // is (quotes doubled; on MySQL and MariaDB backslashes too).
    static QString literal(const QString &raw, const QString &driver);

    // Whether running the text may change the schema (isWriteStatement).
    bool writes() const;
    // The text with the secrets of its password clauses masked
    // (maskSqlSecrets), read once for this text and its copies (the log's
    // masked text and the history's check share one walk).
    const SqlSecrets &secrets() const;
    // Whether a statement may move the session's context: SET search_path
    // or USE at its start.
    bool movesContext() const;
    // The editor line on which statement `index` (from 0) begins, for a text
    // that begins on `startLine`; `startLine` for an index out of range.
    int lineOf(int index, int startLine) const;

    // Statement `index` alone with `code` and then the block comment
    // `comment` after it, as one statement, made from this lexing.
    SqlText statementWith(int index, const QString &code, const QString &comment) const;

    // Test hook: how many times any text has been lexed in this process.
    static qint64 lexings() { return sqlLexWalks(); }

private:
    SqlText(const QString &text, const QString &driver, const QList<SqlSpan> &spans);
    void findPlaceholders();

    QString m_text;
    QString m_driver;
    QList<SqlSpan> m_spans;
    QList<SqlStatement> m_statements;
    QList<Placeholder> m_placeholders;
    QList<Occurrence> m_occurrences;
    struct Secrets
    {
        std::once_flag once;
        SqlSecrets value;
    };
    std::shared_ptr<Secrets> m_secrets = std::make_shared<Secrets>();
};
