#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The statement guard: applies a connection's safety profile to each
// statement of a text before it is sent. It never splits text itself (the
// caller passes what splitSqlStatements gives, the statements the executor
// runs), keeps no state, runs nothing and is safe on any thread.
//
// Every rule that reads a statement's structure (its first word, the options
// and parentheses of an EXPLAIN, the statement an EXPLAIN stands before, the
// words of its code) reads it from the statement's code alone: literals,
// quoted names and comments are lexed away first, so that nothing inside them
// counts as structure. The guard does not rely on knowing which server a
// statement goes to (a server's modes, such as backslash escapes or which
// executable comments run, are its own), so it reads each statement the way
// every server may read it (the PostgreSQL, SQLite and MySQL/MariaDB rules,
// with and without backslash escapes, with "…" as a string or a name, and
// with the executable comments /*!…*/ and /*M!…*/ read as code or as comment
// for every server version that decides between the two), cuts each reading
// where its servers end a statement at a ";" of its code (a mode such as
// NO_BACKSLASH_ESCAPES or ANSI_QUOTES can end a literal early, and what
// follows then runs as statements of their own), and takes the strictest
// verdict of all statements of all readings: a refusal when any of them is
// refused, every confirmation any of them raises.
//
// A reading that leaves a literal, a name or a comment open at the end, or
// cuts off a piece that begins with no statement word, is one no server
// runs: that piece asks nothing, and is refused only when it begins with a
// write verb.
//
// The confirmations: every DELETE (whatever its modifiers, its multi-table
// form or the EXPLAIN ANALYZE or ANALYZE before it, and a WITH or MERGE
// holding one) and MySQL's REPLACE, which deletes the rows it replaces; an
// UPDATE without a WHERE of its own in its code (one in a subquery, a
// literal, a name or a comment does not count); DROP of a table, database,
// schema, view or index (TEMPORARY, MATERIALIZED and FOREIGN forms
// included), DROP OWNED, and what drops to make anew (CREATE OR REPLACE
// TABLE, DATABASE, SCHEMA or INDEX, RECREATE TABLE); every TRUNCATE. A
// plain EXPLAIN runs nothing and asks nothing. Statements that run others
// are judged by what they run: a COPY's query, PostgreSQL's PREPARE … AS,
// the body of a DO block, of EXECUTE BLOCK and of MariaDB's BEGIN NOT
// ATOMIC, and the literal that EXECUTE IMMEDIATE, EXECUTE STATEMENT,
// PREPARE … FROM or a PL/pgSQL EXECUTE runs. Where what runs cannot be read
// (a variable, a built text, CALL, EXECUTE PROCEDURE, a body in another
// language) every confirmation of the profile is asked.
//
// Under read-only, a WITH is a write where a write verb begins one of its
// statements (right after a parenthesis or after its parts), not where the
// word stands in a literal, a name, a comment or a query.
class StatementGuard
{
public:
    // The rules of a connection's safety profile. A profile counts when its
    // map is not empty, whatever its name; a rule holds when its value is
    // true as a script would take it (true, a number other than 0, a text
    // that is not empty).
    struct Profile
    {
        bool counts = false;
        bool readOnly = false;
        bool confirmDelete = false;
        bool confirmDrop = false;
        bool confirmTruncate = false;
        bool confirmUpdateWithoutWhere = false;

        static Profile fromMap(const QVariantMap &map);
        static Profile readOnlyProfile();
        // A profile with no rule: only what no run can do is refused.
        static Profile stdioOnly();
    };

    enum class Outcome { Go, Blocked, Confirm };
    // Go: send. Blocked: refused, `message` is readOnlyMessage(), or
    // stdioMessage() for a COPY through the client (refused with or without
    // a profile, since a run cannot take part in one). Confirm:
    // `message` is each confirmation message once, in the order the
    // statements first raise them, joined by "\n".
    struct Verdict
    {
        Outcome outcome = Outcome::Go;
        QString message;
    };

    static Verdict check(const QStringList &statements, const Profile &profile);
    // Whether read-only mode lets every statement through: such a text may
    // be sent a second time without writing anything twice.
    static bool readsOnly(const QStringList &statements);
    // The statement without its leading white space and leading comments
    // ("--", "#" and /* … */), so that its first real keyword stands first.
    static QString stripLeadingComments(const QString &statement);

    // What a read-only connection answers to a write, wherever it is refused.
    static QString readOnlyMessage();
    static QString stdioMessage();
    static QString deleteMessage();
    static QString dropMessage();
    static QString truncateMessage();
    static QString updateMessage();
};
