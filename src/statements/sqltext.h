#pragma once

#include "sqlstatements.h"

#include <QString>
#include <QStringList>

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
    // ":name" (after one colon; "::" is a cast) or "$n", in code or in a
    // dollar body, each once in order of first appearance.
    struct Placeholder
    {
        QString name; // without ":" or "$"
        bool positional = false;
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

    // Whether running the text may change the schema (isWriteStatement).
    bool writes() const;
    // The text with the secrets of its password clauses masked
    // (maskSqlSecrets).
    SqlSecrets secrets() const;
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
};
