#pragma once

#include "sqltext.h"

#include <QString>
#include <QStringList>

// What one run sends, read from its text once: the text without the row-limit
// clauses it already ends with (a re-run of a text the pipeline capped
// before), lexed once (sqlText()), its statements as the splitter reads them (the ones the statement
// guard judges and the executor runs), whether the guard's read-only rules
// let them all through, and whether a row-limit clause may be added to it.
//
// A clause may be added to one statement that is a SELECT, or a WITH whose
// code holds a SELECT, and whose code names no LIMIT of its own (a number, a
// :name or a $n after it) and no locking clause (FOR UPDATE, FOR SHARE, LOCK
// IN SHARE MODE, WITH LOCK: the reader cuts the rows of such a read, as
// MySQL and MariaDB take no LIMIT after it). Code is what the lexer leaves once literals,
// quoted names, dollar bodies and comments are taken out, so a LIMIT 5 inside
// a string or a comment does not count. Whether the statement only reads is
// readsOnly(), which the caller adds to limitable(); the clause goes only to
// drivers whose servers take LIMIT, which the caller knows too.
class RunPlan
{
public:
    RunPlan(const QString &text, const QString &driver);

    // The text as it will be sent without a clause, and its one lexing.
    const QString &text() const { return m_text.text(); }
    const SqlText &sqlText() const { return m_text; }
    const QStringList &statements() const { return m_statements; }
    bool limitable() const { return m_limitable; }
    // The statement guard's read-only verdict on statements(): a text that
    // only reads may be capped, and sent again after a reconnect. Judged
    // when asked, so a plan that is not limitable costs no verdict.
    bool readsOnly() const;
    // The one statement with "LIMIT <rowLimit + 1>" and the marker after it
    // (one row more than shown, so that a cut result is known as cut), made
    // from the one lexing: the clause is code and its marker a comment, so
    // the text is not lexed again. The text itself when the plan is not
    // limitable or rowLimit is not positive.
    SqlText limitedText(int rowLimit) const;
    // `text`'s one statement with the clause for `rowLimit` (positive), made
    // from its lexing: for a text of a limitable plan filled in since.
    static SqlText capped(const SqlText &text, int rowLimit);

    // The comment that marks a clause the pipeline added.
    static QString limitMarker();
    // `text` without the marked clauses it ends with.
    static QString stripLimitClause(const QString &text);

private:
    static QString clause(int rowLimit);

    SqlText m_text;
    QStringList m_statements;
    bool m_limitable = false;
};
