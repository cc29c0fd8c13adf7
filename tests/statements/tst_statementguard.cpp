// ctest-labels: unit
// The statement guard: the verdicts of its rules on statements as the
// splitter hands them over (every form a write may hide behind: comments,
// literals, quoted names, dollar bodies, executable comments, EXPLAIN and
// ANALYZE options, long texts), its read-only answer beside the schema
// check's answer, and properties over generated statements.
#include "runplan.h"
#include "sqlstatements.h"
#include "statementguard.h"
#include "testmain.h"

#include <QRandomGenerator>

#include <functional>

namespace {

// The four messages are fetched from the guard rather than spelled out, so rewording one leaves
// the tests valid. They are initialised before main runs, so the message functions must work
// without relying on globals of another source file that may not be constructed yet.
const QString deleteMsg = StatementGuard::deleteMessage();
const QString dropMsg = StatementGuard::dropMessage();
const QString truncateMsg = StatementGuard::truncateMessage();
const QString updateMsg = StatementGuard::updateMessage();
// The expected verdicts beside the lists of confirmation messages.
const QStringList Go{QStringLiteral("<go>")};
// Both markers stand in angle brackets to keep them apart from real messages. verdictOf() returns
// this one only for a refusal that carries the read-only message; a refusal for another reason
// comes back as its own text and fails a comparison with Blocked.
const QStringList Blocked{QStringLiteral("<blocked>")};

// noProfile and emptyProfile yield the same empty map and differ only in what a row tells its
// reader. relaxed states readOnly as false, while confirmAll leaves the key out, so both ways of
// not having the rule are covered.
enum ProfileKind { noProfile, emptyProfile, namelessReadOnly, relaxed, readOnly, confirmAll, readOnlyConfirm };

// The profiles as the workspace hands them over: the stored map, with its
// id and name.
QVariantMap profileMap(ProfileKind kind)
{
    // Takes the map by value and returns the changed copy, so the flags are added on top of
    // whatever id and name the caller passes in.
    auto confirmations = [](QVariantMap m) {
        for (const char *flag : {"confirmDelete", "confirmDrop", "confirmTruncate", "confirmUpdateWithoutWhere"})
            m.insert(QLatin1String(flag), true);
        return m;
    };
    switch (kind) {
    case noProfile:
    case emptyProfile:
        return {};
    // There is no name key here: the read-only rule has to hold for a profile that has nothing but
    // an id.
    case namelessReadOnly:
        return {{"id", "p-anon"}, {"readOnly", true}};
    case relaxed:
        return {{"id", "p-x"}, {"name", "Relaxed"}, {"readOnly", false}};
    case readOnly:
        return {{"id", "p-ro"}, {"name", "Production"}, {"readOnly", true}};
    case confirmAll:
        // With no readOnly key, a missing value has to count as off. Otherwise the rows that
        // expect messages under confirmAll would come back as Blocked.
        return confirmations({{"id", "p-c"}, {"name", "Careful"}});
    // Only the delete rule is on beside readOnly, which is enough to show which of the two wins on
    // a DELETE.
    case readOnlyConfirm:
        return {{"id", "p-rc"}, {"name", "Both"}, {"readOnly", true}, {"confirmDelete", true}};
    }
    // Reached only when kind holds a value outside the enumerators; it gives the function a result
    // on that path too.
    return {};
}

// The verdict in the form of the expectations above.
QStringList verdictOf(const QStringList &statements, const QVariantMap &profile)
{
    // The profile passes through Profile::fromMap() here, so each verdict in these tests also
    // covers how the stored map is turned into rules.
    const StatementGuard::Verdict v = StatementGuard::check(statements, StatementGuard::Profile::fromMap(profile));
    switch (v.outcome) {
    case StatementGuard::Outcome::Go:
        // A Go must come with an empty message. One that carries text is turned into a marker that
        // no row expects, so the mismatch shows up as a failed comparison instead of passing
        // unnoticed.
        return v.message.isEmpty() ? Go : QStringList{QStringLiteral("<go with a message>")};
    case StatementGuard::Outcome::Blocked:
        // Another refusal keeps its text, which is how the COPY rows of insideForms can expect
        // stdioMessage() and tell it from the read-only refusal.
        return v.message == StatementGuard::readOnlyMessage() ? Blocked : QStringList{v.message};
    case StatementGuard::Outcome::Confirm:
        // The guard joins its questions with line breaks. Splitting keeps their order and any
        // duplicate, so a message asked twice or in the wrong order fails the comparison. It
        // relies on no single message holding a line break of its own.
        return v.message.split(QLatin1Char('\n'));
    }
    // An outcome outside the three cases gives an empty list, which equals no expectation, since
    // each of those has at least one entry.
    return {};
}

// xorshift32: the generated statements of a seed are the same on every machine.
class Dice
{
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is replaced by 1. Seeds 0
    // and 1 therefore give the same sequence.
    explicit Dice(quint32 seed)
        : m_state(seed ? seed : 1)
    {
    }
    // Advances the state and returns it; there is no separate output step. From seed 1: 1 ^ (1 <<
    // 13) is 8193, shifting that right by 17 gives 0 and changes nothing, and 8193 ^ (8193 << 5)
    // gives 270369, the first number drawn.
    quint32 next()
    {
        // The shifts work on an unsigned 32-bit value, so bits pushed out on the left are dropped
        // without undefined behaviour. The order 13, 17, 5 decides the sequence: changing it
        // changes the statements behind every seed.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n - 1. n must be above 0, as 0 would divide by zero. The remainder is taken on
    // unsigned values, so it cannot turn out negative; after seed 1, below(3) is 270369 % 3 = 0.
    int below(int n) { return int(next() % quint32(n)); }
    // Compares a draw below 1000000 with p scaled to the same range. After seed 1 the draw is
    // 270369, which is true for p = 0.5 (limit 500000) and false for p = 0.1 (limit 100000). It
    // uses up one draw whatever the answer.
    bool chance(double p) { return next() % 1000000 < quint32(p * 1000000); }
    // The list must not be empty, because its size goes to below().
    QString pick(const QStringList &from) { return from.at(below(int(from.size()))); }
    // Draws an index first and then calls the chosen function alone. The forms not chosen make no
    // draws, so the number of draws per pick depends on which form came up.
    QString pick(const std::vector<std::function<QString()>> &from) { return from.at(size_t(below(int(from.size()))))(); }

private:
    // Never 0 after construction: each of the three steps in next() can be undone, so a state
    // other than 0 cannot turn into 0.
    quint32 m_state;
};

QString rep(const char *s, int n)
{
    return QString::fromUtf8(s).repeated(n);
}

} // namespace

// Qt Test runs a slot once for each row that the slot's _data function adds. The order of the
// values streamed into a row must follow the addColumn() calls, and QFETCH must name a column with
// its exact type. hiddenWrites() has no _data function and runs once, looping over its own seeds.
class TestStatementGuard : public QObject
{
    Q_OBJECT

private slots:
    // Profiles and statement lists, each case with what the workspace must do.
    void check_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QStringList>("expect");
        // Turns the profile kind into its map while the row is built, so the test body receives
        // the same QVariantMap type that the workspace would pass.
        auto add = [](const char *tag, const QStringList &statements, ProfileKind profile, const QStringList &expect) {
            QTest::newRow(tag) << statements << profileMap(profile) << expect;
        };
        add("no profile", {"DROP TABLE t"}, noProfile, Go);
        add("empty profile map", {"DROP TABLE t"}, emptyProfile, Go);
        add("nameless read-only profile", {"DROP TABLE t"}, namelessReadOnly, Blocked);
        add("profile without rules", {"DROP TABLE t", "DELETE FROM t"}, relaxed, Go);
        // An empty list holds nothing to refuse, even under the read-only rule.
        add("no statements", {}, readOnly, Go);
        // One write is enough to refuse the whole list; the harmless statement in front of it does
        // not let the run start.
        add("write after a read", {"SELECT 1", "DROP TABLE t"}, readOnly, Blocked);
        add("line comment before select", {"-- note\nselect 1"}, readOnly, Go);
        add("two block comments before show", {"/* a */ /* b */ SHOW TABLES"}, readOnly, Go);
        add("with deleting", {"WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d"}, readOnly, Blocked);
        add("with write word in a literal", {"WITH x AS (SELECT 'drop' AS w) SELECT * FROM x"}, readOnly, Go);
        add("explain select", {"EXPLAIN SELECT 1"}, readOnly, Go);
        add("set search_path", {"SET search_path TO app"}, readOnly, Go);
        add("begin and end", {"BEGIN", "SELECT 1", "END"}, readOnly, Go);
        // This COPY only reads its table, yet the verb alone is refused under read-only. The
        // message expected is the read-only one, not the one about COPY through the client.
        add("copy", {"COPY t TO STDOUT"}, readOnly, Blocked);
        add("call", {"CALL p()"}, readOnly, Blocked);
        // The first word has to match as a whole: SELECTED is no reading verb. The next row is the
        // counterpart, where the word ends at a star with no blank after it.
        add("word that only starts with select", {"SELECTED"}, readOnly, Blocked);
        add("select glued to star", {"select*from t"}, readOnly, Go);
        add("comment only, no line break", {"-- done"}, readOnly, Go);
        // The comment swallows the rest of the text, so no statement is left to refuse.
        add("unterminated block comment", {"/* DROP TABLE t"}, readOnly, Go);
        add("comment opener does not close itself", {"/*/ SELECT */ DELETE FROM t"}, readOnly, Blocked);
        add("read-only wins over confirmations", {"DELETE FROM t"}, readOnlyConfirm, Blocked);
        // A refusal replaces the answer as a whole: the question that the first DELETE would raise
        // under confirmDelete must not appear in the result.
        add("refusal drops earlier confirmations", {"DELETE FROM a", "DROP TABLE b"}, readOnlyConfirm, Blocked);
        add("hash comment before a write", {"# note\nDROP TABLE t"}, readOnly, Blocked);
        add("explain analyze delete, read-only", {"EXPLAIN ANALYZE DELETE FROM t"}, readOnly, Blocked);
        add("explain analyze delete, confirm", {"EXPLAIN ANALYZE DELETE FROM t"}, confirmAll, {deleteMsg});
        add("explain option list", {"explain (analyze, format json) delete from t"}, readOnly, Blocked);
        // Both the spelling ANALYSE and the word VERBOSE behind it have to be passed over to reach
        // UPDATE, which has no WHERE and so asks.
        add("explain analyse verbose update", {"EXPLAIN ANALYSE VERBOSE UPDATE t SET x = 1"}, confirmAll, {updateMsg});
        // A plain EXPLAIN plans its statement and runs nothing.
        add("explain format=json", {"EXPLAIN FORMAT=JSON DELETE FROM t"}, confirmAll, Go);
        add("explain query plan delete", {"EXPLAIN QUERY PLAN DELETE FROM t"}, readOnly, Go);
        add("explain query plan select", {"EXPLAIN QUERY PLAN SELECT * FROM t"}, readOnly, Go);
        add("explain with a comment before the statement", {"EXPLAIN /* why */ DROP TABLE t"}, confirmAll, Go);
        // Differs from the row before it by ANALYZE alone. With that word the DROP counts as run
        // and is asked about; without it the same text passes.
        add("explain analyze with a comment before the statement", {"EXPLAIN ANALYZE /* why */ DROP TABLE t"}, confirmAll, {dropMsg});
        add("explain of a table name", {"EXPLAIN users"}, readOnly, Go);
        add("desc of a table name", {"DESC users"}, readOnly, Go);
        add("describe of a delete", {"DESCRIBE DELETE FROM t"}, readOnly, Go);
        // INTO in the code of a SELECT makes it a write, whether the target is a table or, as in
        // the next row, variables. The read-only rule does not try to tell the two apart.
        add("select into a new table", {"SELECT * INTO backup FROM t"}, readOnly, Blocked);
        add("select into variables", {"SELECT a INTO @x FROM t"}, readOnly, Blocked);
        add("with ... select into", {"WITH a AS (SELECT 1) SELECT * INTO t2 FROM a"}, readOnly, Blocked);
        add("into only in a literal", {"SELECT 'copy into x' AS note FROM t"}, readOnly, Go);
        add("into only in a comment", {"SELECT 1 -- put into t\n FROM t"}, readOnly, Go);
        // The literal is 'a\'b'. Where a backslash escapes the quote, INTO stands in code behind
        // it. Where it does not, the literal ends after the backslash and INTO falls inside the
        // next one, ' INTO @x, '. One reading that shows the write is enough to refuse.
        add("into hidden from a standard reading", {"SELECT 'a\\'b' INTO @x, 'c'"}, readOnly, Blocked);
        // The mirror image of the row above. Read by the standard, 'C:\' is a complete literal and
        // INTO is code; with backslash escapes, the literal runs on up to the quote behind "y ="
        // and hides INTO.
        add("into hidden from a backslash reading", {"SELECT 'C:\\' INTO t FROM x WHERE y = '\\'"}, readOnly, Blocked);
        add("pragma assignment", {"PRAGMA journal_mode = DELETE"}, readOnly, Blocked);
        add("pragma assignment without blanks", {"pragma main.user_version=3"}, readOnly, Blocked);
        add("pragma call", {"PRAGMA table_info(t)"}, readOnly, Go);
        add("set global", {"SET GLOBAL max_connections = 10"}, readOnly, Blocked);
        add("set persist", {"set persist sort_buffer_size = 1"}, readOnly, Blocked);
        add("set password", {"SET PASSWORD = 'x'"}, readOnly, Blocked);
        add("set @@global", {"SET @@global.sql_mode = ''"}, readOnly, Blocked);
        // Each item of a SET list has to be looked at: the first assignment here is harmless, and
        // GLOBAL comes after the comma.
        add("set list with a global", {"SET sql_mode = '', GLOBAL max_connections = 5"}, readOnly, Blocked);
        add("set names", {"SET NAMES utf8mb4"}, readOnly, Go);
        // The global stands on the right of the equals sign, so it is read and not set. Searching
        // the text for the word alone would refuse this one.
        add("set reading a global", {"SET @a = @@global.sql_mode"}, readOnly, Go);
        // From here on the rows cover settings that would lift a session's read-only state. Such a
        // SET writes no data itself, but a later statement could, so it is refused in each
        // spelling: with a scope word, quoted, behind @@session, or later in a list.
        add("set transaction_read_only", {"SET transaction_read_only = off"}, readOnly, Blocked);
        add("set session default_transaction_read_only", {"set session default_transaction_read_only to off"}, readOnly, Blocked);
        add("set local default_transaction_read_only", {"SET LOCAL default_transaction_read_only = off"}, readOnly, Blocked);
        add("set quoted setting name", {"SET \"default_transaction_read_only\" = off"}, readOnly, Blocked);
        add("set tx_read_only", {"SET SESSION tx_read_only = 0"}, readOnly, Blocked);
        add("set @@session.transaction_read_only", {"SET @@session.transaction_read_only = OFF"}, readOnly, Blocked);
        add("setting later in a set list", {"SET NAMES utf8mb4, tx_read_only = 0"}, readOnly, Blocked);
        add("set statement for", {"SET STATEMENT tx_read_only = 0 FOR SELECT f()"}, readOnly, Blocked);
        add("session characteristics read write", {"SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE"}, readOnly, Blocked);
        add("set transaction read write", {"SET TRANSACTION READ WRITE"}, readOnly, Blocked);
        add("set session transaction read write", {"set session transaction read write"}, readOnly, Blocked);
        add("start transaction read write", {"START TRANSACTION READ WRITE"}, readOnly, Blocked);
        // The first READ belongs to REPEATABLE READ. The access mode is the pair READ WRITE that
        // starts at the second READ, so a match must not give up after the first.
        add("begin read write", {"BEGIN ISOLATION LEVEL REPEATABLE READ READ WRITE"}, readOnly, Blocked);
        add("read write split by a comment", {"BEGIN READ /* mode */ WRITE"}, readOnly, Blocked);
        // Puts every setting back to its default, the read-only ones included, so it is refused
        // although it names none of them.
        add("reset all", {"RESET ALL"}, readOnly, Blocked);
        add("reset a read-only setting", {"RESET default_transaction_read_only"}, readOnly, Blocked);
        add("pragma query_only assigned", {"PRAGMA query_only = OFF"}, readOnly, Blocked);
        add("pragma query_only called", {"pragma main.query_only(0)"}, readOnly, Blocked);
        add("pragma quoted query_only called", {"PRAGMA \"query_only\" (false)"}, readOnly, Blocked);
        // set_config() changes a setting from inside a SELECT, so the verb alone is no proof of a
        // read. The function's first argument decides.
        add("set_config of transaction_read_only", {"SELECT set_config('transaction_read_only', 'off', false)"}, readOnly, Blocked);
        add("set_config of default_transaction_read_only in a with", {"WITH c AS (SELECT pg_catalog.set_config('DEFAULT_TRANSACTION_READ_ONLY', 'off', false)) SELECT * FROM c"}, readOnly, Blocked);
        add("set_config with a comment before its name", {"SELECT set_config /* x */ ( /* y */ 'default_transaction_read_only', 'off', false)"}, readOnly, Blocked);
        // The name is put together at run time and cannot be compared with the known settings, so
        // the call is refused. A name given as one plain literal, as in the next row, can be
        // checked and passes.
        add("set_config of a built name", {"SELECT set_config('default_transaction' || '_read_only', 'off', false)"}, readOnly, Blocked);
        add("set_config of another setting", {"SELECT set_config('search_path', 'app', false)"}, readOnly, Go);
        // The doubled quotes keep the whole call inside one literal: it is text that gets
        // selected, not a function that runs.
        add("set_config only in a literal", {"SELECT 'set_config(''transaction_read_only'', ''off'', false)'"}, readOnly, Go);
        add("set search_path near miss", {"SET search_path TO app"}, readOnly, Go);
        add("show transaction_read_only", {"SHOW transaction_read_only"}, readOnly, Go);
        add("setting named in a literal", {"SELECT 'SET transaction_read_only = off'"}, readOnly, Go);
        add("setting named in a comment", {"SET search_path TO app -- not tx_read_only"}, readOnly, Go);
        add("read write in a set literal", {"SET application_name = 'read write'"}, readOnly, Go);
        add("pragma query_only read", {"PRAGMA query_only"}, readOnly, Go);
        add("pragma naming query_only as an argument", {"PRAGMA table_info('query_only')"}, readOnly, Go);
        add("begin and set read only", {"BEGIN READ ONLY", "SET TRANSACTION READ ONLY", "START TRANSACTION READ ONLY"}, readOnly, Go);
        // Changing the read-only state matters only to a profile that asks for read-only. The
        // confirmation rules have no question about it.
        add("read-only settings without the read-only rule", {"SET transaction_read_only = off", "START TRANSACTION READ WRITE"}, confirmAll, Go);
        // MySQL and MariaDB run what stands in such a comment, so its content is judged as code.
        // The dump header two rows down has the same form and passes, because SET NAMES is no
        // write.
        add("executable comment", {"/*! DROP TABLE t */"}, readOnly, Blocked);
        add("versioned MariaDB comment", {"/*M!100100 DROP TABLE t */"}, readOnly, Blocked);
        add("dump header", {"/*!40101 SET NAMES utf8 */"}, readOnly, Go);
        // The third statement would ask the same as the first, so its message is not repeated. The
        // order is that of first appearance in the list, which the next row shows with another
        // order of verbs.
        add("each message once, in order", {"DELETE FROM a", "UPDATE b SET x = 1", "DELETE FROM c"}, confirmAll, {deleteMsg, updateMsg});
        add("order of first appearance", {"TRUNCATE t", "drop   table x", "delete from y"}, confirmAll, {truncateMsg, dropMsg, deleteMsg});
        add("multi-table delete", {"delete a from a join b on a.id = b.id"}, confirmAll, {deleteMsg});
        // Not every DROP asks: functions and triggers pass the confirmation rules, whereas the
        // four kinds in the next row share the one drop message.
        add("drop function and trigger", {"DROP FUNCTION f", "DROP TRIGGER t"}, confirmAll, Go);
        add("drop schema, database, view, index", {"DROP SCHEMA s", "DROP DATABASE d", "DROP VIEW v", "DROP INDEX i"}, confirmAll, {dropMsg});
        add("where in a literal", {"UPDATE t SET note = 'where'"}, confirmAll, {updateMsg});
        // The WHERE that counts is the UPDATE's own, outside the parentheses. What the subquery
        // holds neither adds to it nor takes it away.
        add("update with where in a subquery", {"UPDATE t SET x = 1 WHERE id IN (SELECT 1)"}, confirmAll, Go);
        add("delete behind a comment", {"/*/ SELECT */ DELETE FROM t"}, confirmAll, {deleteMsg});
        add("with deleting, confirm", {"WITH d AS (DELETE FROM t RETURNING *) SELECT 1"}, confirmAll, {deleteMsg});
        add("comment between delete and from", {"DELETE/**/FROM t"}, confirmAll, {deleteMsg});
        add("line comment between delete and from", {"DELETE -- all\nFROM t"}, confirmAll, {deleteMsg});
        add("comment between drop and table", {"DROP/* x */TABLE t"}, confirmAll, {dropMsg});
        add("comment inside with delete", {"WITH d AS (DELETE /* all */ FROM t RETURNING *) SELECT 1"}, confirmAll, {deleteMsg});
        add("hash comment before a delete", {"# cleanup\nDELETE FROM t"}, confirmAll, {deleteMsg});
        add("truncate table", {"truncate table t"}, confirmAll, {truncateMsg});
    }
    void check()
    {
        QFETCH(QStringList, statements);
        QFETCH(QVariantMap, profile);
        QFETCH(QStringList, expect);
        QCOMPARE(verdictOf(statements, profile), expect);
    }

    // EXPLAIN and the verb behind it are read from the code alone: a
    // parenthesis, a word or a version inside a comment, a literal, a quoted
    // name or a dollar body opens nothing. MySQL's executable comments count
    // as code for every server version that runs them. ro: the read-only
    // verdict; confirm: the messages under every confirmation rule.
    void explainForms_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("ro");
        QTest::addColumn<QStringList>("confirm");
        auto add = [](const char *tag, const QString &sql, const QStringList &ro, const QStringList &confirm) {
            QTest::newRow(tag) << sql << ro << confirm;
        };
        // Counting the parenthesis in the comment would go wrong as follows: the option list opens
        // level 1, the comment would make it 2, and the closing one would bring it back to 1.
        // DELETE would then look like an option instead of the statement that runs.
        add("parenthesis in a block comment", "EXPLAIN (ANALYZE /* ( */) DELETE FROM t", Blocked, {deleteMsg});
        add("option list", "EXPLAIN (ANALYZE, FORMAT JSON) DELETE FROM t", Blocked, {deleteMsg});
        // A server below the number skips the comment and runs the DELETE; one that reaches it
        // sees an open parenthesis first. The guard cannot know which server will read the text,
        // so the reading that deletes decides.
        add("executable comment of a later version", "EXPLAIN ANALYZE /*!99999 ( */ DELETE FROM t", Blocked, {deleteMsg});
        add("MariaDB executable comment", "EXPLAIN ANALYZE /*M!999999 ( */ DELETE FROM t", Blocked, {deleteMsg});
        add("multi-table delete behind a version", "EXPLAIN ANALYZE /*!99999 ( */ DELETE t FROM t JOIN u ON t.id = u.id", Blocked, {deleteMsg});
        add("parenthesis in a line comment", "EXPLAIN (ANALYZE -- (\n) DELETE FROM t", Blocked, {deleteMsg});
        add("parenthesis in a hash comment", "EXPLAIN ANALYZE # (\nDELETE FROM t", Blocked, {deleteMsg});
        add("parenthesis in a dollar body", "EXPLAIN (ANALYZE, FORMAT $f$ ( $f$) DELETE FROM t", Blocked, {deleteMsg});
        add("parenthesis in a literal", "EXPLAIN (ANALYZE, COSTS '(') DELETE FROM t", Blocked, {deleteMsg});
        add("parenthesis in a quoted name", "EXPLAIN (ANALYZE \"(\") DELETE FROM t", Blocked, {deleteMsg});
        add("nested comment", "EXPLAIN ANALYZE /* a /* ( */ ) */ DELETE FROM t", Blocked, {deleteMsg});
        // The option exists only for servers that run the comment. For them it is EXPLAIN ANALYZE
        // and deletes; for the others it is a plain EXPLAIN. The stricter of the two readings is
        // the answer.
        add("option in an executable comment", "EXPLAIN /*!50000 ANALYZE */ DELETE FROM t", Blocked, {deleteMsg});
        // A server numbered from 10000 up to 99998 skips the SELECT and runs the DELETE. Running
        // both comments or skipping both would miss that case, so the numbers have to be compared
        // one by one.
        add("verb behind versions", "/*!99999 SELECT */ /*!10000 DELETE FROM t */", Blocked, {deleteMsg});
        add("verb behind a dollar quote", "EXPLAIN ANALYZE $a$ ( $a$ DROP TABLE t", Blocked, {dropMsg});
        add("update behind a comment", "EXPLAIN (ANALYZE /* ( */) UPDATE t SET x = 1", Blocked, {updateMsg});
        add("MariaDB analyze of a delete", "ANALYZE /*!999999 ( */ DELETE FROM t", Blocked, {deleteMsg});
        add("MariaDB analyze with a format", "ANALYZE FORMAT=JSON DELETE FROM t", Blocked, {deleteMsg});
        // Refused under read-only because it stores statistics, but it removes or changes no rows
        // of the table, so no confirmation rule asks.
        add("analyze of statistics", "ANALYZE TABLE t", Blocked, Go);
        // Ten comments with ten different numbers would make 1024 combinations if each were
        // switched on and off by itself. The numbers allow only eleven kinds of server, and one
        // below 50001 skips all ten and runs a plain DELETE.
        add("delete behind many versions", "/*!50001 ( */ /*!50002 ( */ /*!50003 ( */ /*!50004 ( */ /*!50005 ( */ /*!50006 ( */ /*!50007 ( */ /*!50008 ( */ /*!50009 ( */ /*!50010 ( */ DELETE FROM t", Blocked, {deleteMsg});
        // For a server that runs the comments the text starts with a comma, so no reading verb
        // opens it and read-only refuses. No form of a confirmed write appears in it, so nothing
        // is asked.
        add("select behind many versions", "/*!50001 , 1 */ /*!50002 , 1 */ /*!50003 , 1 */ /*!50004 , 1 */ /*!50005 , 1 */ /*!50006 , 1 */ /*!50007 , 1 */ /*!50008 , 1 */ /*!50009 , 1 */ /*!50010 , 1 */ SELECT 1", Blocked, Go);
        add("delete in a comment", "EXPLAIN (ANALYZE /* ) DELETE */) SELECT 1", Go, Go);
        add("delete in a literal", "EXPLAIN (ANALYZE, FORMAT JSON) SELECT * FROM t WHERE note = 'DELETE FROM t'", Go, Go);
        add("parenthesis of a later version before a select", "EXPLAIN ANALYZE /*!99999 ( */ SELECT 1", Go, Go);
        add("delete in a line comment", "EXPLAIN ANALYZE -- DELETE FROM t\nSELECT 1", Go, Go);
        add("delete in a dollar body", "EXPLAIN SELECT $$ DELETE FROM t $$", Go, Go);
        add("delete as a quoted name", "EXPLAIN (FORMAT JSON) SELECT \"delete\" FROM t", Go, Go);
        add("select with an executable comment", "EXPLAIN ANALYZE SELECT 1 /*!99999 , 2 */", Go, Go);
        // MySQL takes two dashes for a comment only when a blank or control character follows;
        // otherwise they are minus signs. Neither reading of this text holds a write, so it
        // passes.
        add("dashes without a blank before a select", "--note\nSELECT 1", Go, Go);
        add("hash comment before a select", "# note\nSELECT 1", Go, Go);

        // Long statements: whatever stands far from the start counts.
        add("delete and from far apart", "DELETE" + QString(5000, QLatin1Char(' ')) + "FROM t", Blocked, {deleteMsg});
        add("delete behind long options", "EXPLAIN (ANALYZE" + rep("/* ( */", 1000) + ") DELETE FROM t", Blocked, {deleteMsg});
        add("drop behind long comments", "DROP" + rep("/* x */", 1000) + "TABLE t", Blocked, {dropMsg});
        add("select into far behind", "SELECT 'a'" + rep(", 'b'", 2000) + " INTO t", Blocked, Go);
        // Each of the 2000 rows ends its literal in a backslash, so the standard reading and the
        // backslash reading part again and again along the text. INSERT is refused under read-only
        // and has no confirmation rule.
        add("long insert", "INSERT INTO t VALUES " + rep("('it''s \\', 1), ", 2000) + "('x', 2)", Blocked, Go);
        // Some 9000 characters stand between SET and WHERE. Judged by its beginning alone, the
        // statement would look like one that updates every row, and a needless question would
        // follow.
        add("update with its where far behind", "UPDATE t SET x = 1" + rep(", y = 'a'", 1000) + " WHERE id = 1",
            Blocked, Go);
        add("with deleting far behind", "WITH a AS (SELECT 1" + rep(" /* x */", 1000) + "), d AS (DELETE FROM t) SELECT 1",
            Blocked, {deleteMsg});

        // Characters beyond ASCII: a lone surrogate, which the patterns
        // cannot read as it stands, is judged as the name character it is
        // and never lets a write through.
        const QString lone(QChar(0xd800));
        add("select into after a name with a lone surrogate", "SELECT a" + lone + " INTO t FROM u", Blocked, Go);
        add("with deleting beside a lone surrogate", "WITH d AS (DELETE FROM t RETURNING *) SELECT '" + lone + "'",
            Blocked, {deleteMsg});
        add("update with where beside a lone surrogate", "UPDATE t SET x = 1 WHERE a = '" + lone + "'", Blocked, Go);
        add("select of a name with a lone surrogate", "SELECT a" + lone + " FROM t", Go, Go);
        // A space beyond ASCII: blank to the rules' patterns, part of a name
        // where the code is read word by word, as the servers read it.
        add("no-break space between delete and from", QStringLiteral("DELETE\u00a0FROM t"), Blocked, {deleteMsg});
        // The line separator makes one word of desc and DECLARE in the word-by-word reading, so
        // what follows is not taken for a statement behind DESC.
        add("line separator glued to the word after desc", QStringLiteral("desc\u2028DECLARE x"), Go, Go);
        // The emoji takes two UTF-16 units in a QString, so positions counted in characters and in
        // units differ from here on. The DELETE behind the comment must still be found.
        add("emoji in a comment before a delete", QStringLiteral("EXPLAIN ANALYZE /* \U0001F600 ( */ DELETE FROM t"),
            Blocked, {deleteMsg});
    }
    void explainForms()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, ro);
        QFETCH(QStringList, confirm);
        // The splitter is left out on purpose of the row: the text goes in as a list of one, just
        // as it stands, once under each profile.
        QCOMPARE(verdictOf({sql}, profileMap(readOnly)), ro);
        QCOMPARE(verdictOf({sql}, profileMap(confirmAll)), confirm);
    }

    // Every form that deletes rows, updates every row, drops or truncates,
    // each as the splitter of its server hands it over: one statement, in
    // which a session mode of MySQL or MariaDB (NO_BACKSLASH_ESCAPES,
    // ANSI_QUOTES) may end a literal early and run what follows as
    // statements of their own. ro: the read-only verdict; confirm: the
    // messages under every confirmation rule.
    void forms_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("ro");
        QTest::addColumn<QStringList>("confirm");
        // Rows with this expectation reach past DELETE FROM: modifiers such as IGNORE, a table
        // list before FROM, a DELETE inside a CTE or a MERGE. The word alone is not enough,
        // though: ON DELETE CASCADE in a CREATE TABLE deletes nothing and asks nothing.
        const QStringList del{deleteMsg};
        // A WHERE counts only at the level of its own UPDATE. In "SET a = (SELECT b FROM u WHERE
        // u.id = 1)" it belongs to the subquery, so the question stays. With the UPDATE inside a
        // CTE it works the other way round: a WHERE behind the closing parenthesis belongs to the
        // outer SELECT and does not help either.
        const QStringList upd{updateMsg};
        // Words between DROP and the kind of object, such as TEMPORARY, MATERIALIZED or FOREIGN,
        // must not hide the drop, even when they stand in an executable comment.
        const QStringList drop{dropMsg};
        const QStringList trunc{truncateMsg};
        const struct
        {
            // The rows below are filled by position: name, SQL, verdict under read-only, messages
            // under the confirmation rules. Reordering these fields means reordering each row.
            const char *tag;
            // Backslashes are doubled for C++. The row "no backslash escapes end a literal" is
            // SELECT 'x\'; DELETE FROM t; -- ' to the guard. With backslash escapes it is one
            // SELECT of one literal. Without them the literal ends after the backslash, the
            // semicolon ends the statement, DELETE runs and the rest is a comment. The expected
            // verdict follows the second reading, though the splitter handed over a single
            // statement.
            const char *sql;
            QStringList ro;
            QStringList confirm;
        } rows[] = {
            {"delete ignore", "DELETE IGNORE FROM t", Blocked, del},
            {"delete quick", "DELETE QUICK FROM t", Blocked, del},
            {"delete low_priority", "delete low_priority quick ignore from t", Blocked, del},
            {"delete with a where", "DELETE FROM t WHERE id = 1", Blocked, del},
            {"multi-table delete with a join", "DELETE t FROM t JOIN u ON t.id = u.id", Blocked, del},
            {"delete of every column", "DELETE t.* FROM t", Blocked, del},
            {"delete from two tables", "DELETE t1, t2 FROM t1 JOIN t2 ON t1.id = t2.id", Blocked, del},
            {"delete from two tables using", "DELETE FROM t1, t2 USING t1 JOIN t2 ON t1.id = t2.id", Blocked, del},
            {"delete using", "DELETE FROM t USING u WHERE t.id = u.id", Blocked, del},
            {"delete from only", "DELETE FROM ONLY t", Blocked, del},
            {"delete of quoted names", "DELETE `t` FROM `t` JOIN \"u\" ON 1", Blocked, del},
            {"analyze of a multi-table delete", "ANALYZE DELETE t FROM t JOIN u ON t.id = u.id", Blocked, del},
            {"explain analyze behind a version", "EXPLAIN ANALYZE /*!99999 ( */ DELETE t FROM t JOIN u ON t.id = u.id", Blocked, del},
            {"delete in an executable comment", "/*!50000 DELETE */ t FROM t", Blocked, del},
            {"delete after a cte", "WITH x AS (SELECT id FROM u) DELETE t FROM t JOIN x ON t.id = x.id", Blocked, del},
            {"delete in a cte", "WITH d AS (DELETE FROM ONLY t RETURNING *) SELECT 1", Blocked, del},
            {"merge that deletes", "MERGE INTO t USING u ON t.id = u.id WHEN MATCHED THEN DELETE", Blocked, del},
            {"delete only in a literal", "SELECT 'DELETE t FROM t' FROM t", Go, Go},
            {"delete only as a name", "SELECT \"delete\" FROM t", Go, Go},
            {"on delete of a new table", "CREATE TABLE c (id int REFERENCES p ON DELETE CASCADE)", Blocked, Go},

            {"where in a line comment", "UPDATE t SET a = 1 -- WHERE id = 1", Blocked, upd},
            {"where in a block comment", "UPDATE t SET a = 1 /* WHERE id = 1 */", Blocked, upd},
            {"where in a literal", "UPDATE t SET a = 'WHERE'", Blocked, upd},
            {"where as a quoted name", "UPDATE t SET \"where\" = 1", Blocked, upd},
            {"where in a subquery", "UPDATE t SET a = (SELECT b FROM u WHERE u.id = 1)", Blocked, upd},
            {"where in a version that does not run", "UPDATE t SET a = 1 /*!99999 WHERE id = 1 */", Blocked, upd},
            {"update with modifiers", "UPDATE LOW_PRIORITY IGNORE t SET a = 1", Blocked, upd},
            {"multi-table update", "UPDATE t JOIN u ON t.id = u.id SET t.a = u.a", Blocked, upd},
            {"update after a cte", "WITH x AS (SELECT 1) UPDATE t SET a = 1", Blocked, upd},
            {"update in a cte", "WITH u AS (UPDATE t SET a = 1 RETURNING *) SELECT * FROM u WHERE true", Blocked, upd},
            {"explained update with a where in a subquery", "EXPLAIN ANALYZE UPDATE t SET a = (SELECT 1 WHERE true)", Blocked, upd},
            {"update with a where", "UPDATE t SET a = 1 WHERE id = 1", Blocked, Go},
            {"update from with a where", "UPDATE t SET a = u.a FROM u WHERE t.id = u.id", Blocked, Go},
            {"multi-table update with a where", "UPDATE t JOIN u ON t.id = u.id SET t.a = u.a WHERE u.b = 2", Blocked, Go},
            {"where before a parenthesis", "update t set a = 1 where(id = 1)", Blocked, Go},
            {"update in a cte with a where", "WITH u AS (UPDATE t SET a = 1 WHERE id = 2 RETURNING *) SELECT * FROM u", Blocked, Go},
            {"for update in a cte", "WITH u AS (SELECT * FROM t FOR UPDATE) SELECT 1", Go, Go},
            {"on duplicate key update", "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 2", Blocked, Go},

            {"truncate table", "TRUNCATE TABLE t", Blocked, trunc},
            {"truncate", "TRUNCATE t", Blocked, trunc},
            {"truncate only", "truncate only t, u", Blocked, trunc},
            {"drop if exists", "DROP TABLE IF EXISTS t", Blocked, drop},
            {"drop of several tables", "DROP TABLE a, b, c", Blocked, drop},
            {"drop temporary table", "DROP TEMPORARY TABLE IF EXISTS t", Blocked, drop},
            {"drop temporary behind a version", "drop /*!50503 TEMPORARY */ table t", Blocked, drop},
            {"drop materialized view", "DROP MATERIALIZED VIEW v", Blocked, drop},
            {"drop foreign table", "DROP FOREIGN TABLE f", Blocked, drop},
            {"drop owned", "DROP OWNED BY r", Blocked, drop},
            {"drop database if exists", "DROP DATABASE IF EXISTS d", Blocked, drop},

            {"pragma call setting user_version", "PRAGMA user_version(5)", Blocked, Go},
            {"pragma call setting journal_mode", "PRAGMA journal_mode(WAL)", Blocked, Go},
            {"schema-qualified pragma call", "PRAGMA main.application_id(7)", Blocked, Go},
            {"pragma call setting writable_schema", "PRAGMA writable_schema(1)", Blocked, Go},
            {"quoted pragma call", "PRAGMA \"main\" . \"journal_mode\" ( WAL )", Blocked, Go},
            {"pragma named by a literal", "PRAGMA 'user_version'(5)", Blocked, Go},
            {"pragma that vacuums", "PRAGMA incremental_vacuum", Blocked, Go},
            {"pragma that analyzes", "PRAGMA optimize", Blocked, Go},
            {"pragma that checkpoints", "PRAGMA main.wal_checkpoint(TRUNCATE)", Blocked, Go},
            {"pragma reading a table", "PRAGMA main.index_list(t)", Go, Go},
            {"pragma checking keys", "PRAGMA foreign_key_check(t)", Go, Go},
            {"pragma checking integrity", "PRAGMA integrity_check(10)", Go, Go},
            {"pragma read", "PRAGMA journal_mode", Go, Go},

            {"no backslash escapes end a literal", "SELECT 'x\\'; DELETE FROM t; -- '", Blocked, del},
            {"ansi quotes end a name", "SELECT \"x\\\"; DELETE FROM t; -- \"", Blocked, del},
            {"no backslash escapes before a drop", "SELECT 'x\\'; DROP TABLE t; -- '", Blocked, drop},
            {"ansi quotes before a drop", "SELECT \"x\\\"; DROP TABLE t; -- \"", Blocked, drop},
            {"no backslash escapes before an update", "SELECT 'x\\'; UPDATE t SET a = 1; -- '", Blocked, upd},
            {"no backslash escapes before a truncate", "SELECT 'x\\'; TRUNCATE t; # '", Blocked, trunc},
            {"no backslash escapes before a read", "SELECT 'x\\'; SELECT 2; -- '", Go, Go},
            {"minus signs before a literal", "--'x\\'; DELETE FROM t; -- '", Blocked, del},
            {"minus signs before a comment and a literal", "--/**/'x\\'; DROP TABLE t; -- '", Blocked, drop},
            {"minus signs before a literal in a select", "SELECT 1 --'x\\'; UPDATE t SET a = 1; -- '", Blocked, upd},
            {"minus signs before a literal, then a read", "--'x\\'; SELECT 2; -- '", Go, Go},
            {"statements in an executable comment", "/*!50000 SELECT 1; DELETE FROM t */", Blocked, del},
            {"statement in a later version", "SELECT 1 /*!99999 ; TRUNCATE t */", Blocked, trunc},
            {"semicolon in a literal of every reading", "SELECT 'a;b'; -- ; DELETE FROM t", Go, Go},
            {"procedure body", "CREATE PROCEDURE p() BEGIN DELETE FROM t WHERE id = 1; END", Blocked, Go},
            {"function body", "CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC UPDATE t SET a = 1 WHERE id = 1; SELECT 1; END", Blocked, Go},
        };
        for (const auto &r : rows)
            QTest::newRow(r.tag) << QString::fromUtf8(r.sql) << r.ro << r.confirm;
    }
    void forms()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, ro);
        QFETCH(QStringList, confirm);
        QCOMPARE(verdictOf({sql}, profileMap(readOnly)), ro);
        QCOMPARE(verdictOf({sql}, profileMap(confirmAll)), confirm);
        // readsOnly() and the verdict under a read-only profile have to agree on each row, since
        // both answer whether the text may run where writes are barred.
        QCOMPARE(StatementGuard::readsOnly({sql}), ro == Go);
        // A long text is read in full where its later part decides: after
        // a blank tail, and where the first ";" stands past the part read
        // first.
        QCOMPARE(verdictOf({sql + QString(6000, QLatin1Char(' '))}, profileMap(confirmAll)), confirm);
        // Finds the first semicolon, wherever it stands, even inside a literal. A result of -1
        // means there is none, and the late variant is then skipped.
        const qsizetype semicolon = sql.indexOf(QLatin1Char(';'));
        if (semicolon > 0) {
            // Moves the semicolon back by 6000 characters without changing what the text means. In
            // SELECT 'x\'; DELETE FROM t; -- ' it goes from position 11 to 6011. In the backslash
            // reading the blanks fall inside the literal, in the other one between two statements;
            // the verdict must stay the same for both.
            const QString late = sql.left(semicolon) + QString(6000, QLatin1Char(' ')) + sql.mid(semicolon);
            QCOMPARE(verdictOf({late}, profileMap(readOnly)), ro);
            QCOMPARE(verdictOf({late}, profileMap(confirmAll)), confirm);
        }
    }

    // Writes that run inside another statement (a COPY's query, a DO or
    // EXECUTE BLOCK body, the text given to EXECUTE IMMEDIATE or PREPARE),
    // statements that replace what they write, the servers' own rules of
    // reading comments, and reads that no reading of any server makes a
    // write: each text as the splitter of every driver that reads it hands
    // it over. ro: the read-only verdict; confirm: under every
    // confirmation rule; none: without a profile.
    void insideForms_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("ro");
        QTest::addColumn<QStringList>("confirm");
        QTest::addColumn<QStringList>("none");
        const QStringList del{deleteMsg};
        const QStringList upd{updateMsg};
        const QStringList drop{dropMsg};
        // The answer when a statement runs something the guard cannot read, such as a procedure or
        // a text built at run time: it may do anything, so each question is asked. The lists are
        // compared exactly, so the order here is part of the expectation.
        const QStringList all{deleteMsg, dropMsg, truncateMsg, updateMsg};
        // COPY to or from the client is refused with its own message even without a profile. Under
        // a read-only profile the read-only message comes first, which is why the ro column of
        // those rows still says Blocked.
        const QStringList stdio{StatementGuard::stdioMessage()};
        const char *pg[] = {"QPSQL"};
        const char *my[] = {"QMYSQL", "QMARIADB"};
        const char *fb[] = {"QIBASE"};
        const char *lite[] = {"QSQLITE"};
        const char *every[] = {"QPSQL", "QMYSQL", "QMARIADB", "QSQLITE", "QIBASE"};
        // The drivers come in as a reference to an array, which keeps its length and lets one
        // lambda loop over lists of one, two or five names. Most rows leave out the last argument:
        // without a profile they pass.
        auto add = [](auto &drivers, const QString &sql, const QStringList &ro, const QStringList &confirm,
                      const QStringList &none = Go) {
            for (const char *d : drivers)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(d), sql)))
                    << QString::fromLatin1(d) << sql << ro << confirm << none;
        };
        // A COPY through the client is refused before it is sent, whatever the profile.
        add(pg, "COPY (DELETE FROM t RETURNING *) TO STDOUT", Blocked, stdio, stdio);
        add(pg, "COPY (UPDATE t SET a = 0 RETURNING *) TO STDOUT", Blocked, stdio, stdio);
        add(pg, "copy t from stdin", Blocked, stdio, stdio);
        // With a file as the target the COPY is really sent, so its inner query is judged like a
        // statement: a DELETE asks, and in the next row an UPDATE with a WHERE does not.
        add(pg, "COPY (DELETE FROM t RETURNING *) TO '/tmp/t.csv'", Blocked, del);
        add(pg, "COPY (UPDATE t SET a = 0 WHERE id = 1 RETURNING *) TO '/tmp/t.csv'", Blocked, Go);
        add(pg, "DO $$BEGIN DELETE FROM t; END$$", Blocked, del);
        add(pg, "DO LANGUAGE plpgsql $b$ BEGIN IF true THEN UPDATE t SET a = 0; END IF; END $b$", Blocked, upd);
        // Two layers of quoting have to come off. The body of the DO is a literal; with its
        // doubled quotes undone it holds EXECUTE 'DROP TABLE t', and the text of that literal is
        // the statement that runs.
        add(pg, "DO 'BEGIN EXECUTE ''DROP TABLE t''; END'", Blocked, drop);
        // The text for EXECUTE comes out of a function call. Although DELETE can be seen in the
        // pattern, what finally runs cannot be known, so all four questions are asked instead of
        // the delete one.
        add(pg, "DO $$BEGIN EXECUTE format('DELETE FROM %I', 't'); END$$", Blocked, all);
        add(pg, "DO $$BEGIN CALL p(); END$$", Blocked, all);
        // Being inside a DO block raises no question by itself: the body is read, and an UPDATE
        // with its own WHERE passes. Read-only still refuses the block as a whole.
        add(pg, "DO $$BEGIN PERFORM 1; UPDATE t SET a = 1 WHERE id = 1; END$$", Blocked, Go);
        // FOR UPDATE locks the rows it reads. Here the word is no statement of its own, so a
        // missing WHERE behind it means nothing.
        add(pg, "DO $$DECLARE r record; BEGIN FOR r IN SELECT * FROM t FOR UPDATE LOOP NULL; END LOOP; END$$", Blocked, Go);
        add(pg, "PREPARE s AS DELETE FROM t", Blocked, del);
        add(my, "EXECUTE IMMEDIATE 'DELETE FROM t'", Blocked, del);
        // The SQL literal is 'DEL\ETE FROM t'. MySQL drops a backslash before a letter that forms
        // no escape, so the server runs DELETE FROM t. The literal has to be decoded before its
        // text is judged.
        add(my, "EXECUTE IMMEDIATE 'DEL\\ETE FROM t'", Blocked, del);
        add(my, "EXECUTE IMMEDIATE CONCAT('DELETE ', 'FROM t')", Blocked, all);
        // The splitter makes two statements of this. The question comes from the text given to
        // PREPARE; EXECUTE s adds none, or the expected list would be longer.
        add(my, "PREPARE s FROM 'DELETE FROM t'; EXECUTE s", Blocked, del);
        add(my, "PREPARE s FROM @q; EXECUTE s", Blocked, all);
        add(my, "PREPARE s FROM 'SELECT * FROM t'; EXECUTE s", Blocked, Go);
        // Replacing a table drops the old one with its rows, so it asks what a DROP asks. RECREATE
        // further down is Firebird's form of the same thing.
        add(my, "CREATE OR REPLACE TABLE t (id INT)", Blocked, drop);
        // REPLACE removes a row whose key is already taken before it inserts the new one, hence
        // the delete question.
        add(my, "REPLACE INTO t VALUES (1, 2, 'x')", Blocked, del);
        add(my, "BEGIN NOT ATOMIC DELETE FROM t; END", Blocked, del);
        add(fb, "RECREATE TABLE t (id INT)", Blocked, drop);
        add(fb, "EXECUTE BLOCK AS BEGIN DELETE FROM t; END", Blocked, del);
        add(fb, "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'DELETE FROM t'; END", Blocked, del);
        add(fb, "EXECUTE BLOCK AS BEGIN EXECUTE PROCEDURE p; END", Blocked, all);
        // A SELECT ... INTO in the block fills a variable and changes no table, so nothing is
        // asked, while read-only refuses EXECUTE BLOCK whatever its body holds.
        add(fb, "EXECUTE BLOCK AS DECLARE x INT; BEGIN SELECT 1 FROM rdb$database INTO :x; END", Blocked, Go);
        add(every, "CALL p()", Blocked, all);

        // The servers' reading rules: "--" before DEL is a comment to
        // MySQL; a version comment that is skipped holds one comment of
        // its own; MariaDB skips the 5.7 versions and runs its own.
        add(my, "SELECT 1 --\x7f'\n; DELETE FROM t; -- '", Blocked, del);
        // The skipped version comment ends at the second closing mark, because the inner comment
        // takes the first. The apostrophe is then inside the comment and DELETE runs. If the
        // comment ended at the first mark, the apostrophe would open a literal that hides
        // everything up to the last quote.
        add(my, "SELECT 1 /*!99999 /* */ ' */ ; DELETE FROM t; -- '", Blocked, del);
        // A MariaDB server skips the first comment and runs the second, which gives DELETE FROM t
        // WHERE a > ( SELECT 0 ). Going by size alone, a server that runs 100000 would run 50700
        // as well, and the text would start with SELECT.
        add(my, "/*!50700 SELECT 1 FROM t WHERE 0 AND */ /*!100000 DELETE FROM t WHERE a > ( */ SELECT 0 )", Blocked, del);

        // Where nothing is written, no question: the reading that hides the
        // WHERE leaves a literal open, which no server runs.
        add(pg, "UPDATE t SET note = 'C:\\' WHERE id = 1", Blocked, Go);
        // The standard reading ends the literal after the backslash and opens another at the last
        // quote, which never closes. A reading that leaves a literal open is no ground for a
        // question, so the WHERE counts.
        add(pg, "UPDATE t SET note = E'it\\'s' WHERE id = 1", Blocked, Go);
        add(lite, "UPDATE t SET note = 'C:\\' WHERE id = 1", Blocked, Go);
        add(my, "UPDATE t SET note = 'it\\'s' WHERE id = 1", Blocked, Go);
        add(every, "EXPLAIN DELETE FROM t", Go, Go);
        add(every, "EXPLAIN UPDATE t SET a = 1", Go, Go);
        // SQLite ends a comment left open with the text, and runs the statement.
        add(lite, "UPDATE t SET a = 1 /* all", Blocked, upd);
        // Also where another server's reading, alike in its code, leaves it open.
        add(lite, "UPDATE t SET a = 1 /* [a;b] `c`", Blocked, upd);
        // A comment left open after a ";" opens a statement of its own:
        // the one before it runs.
        add(my, "SELECT 'x\\'; DELETE FROM t; /* '", Blocked, del);
        // A write in the reading that leaves the literal open still refuses.
        add(my, "SELECT 'x\\'; DELETE FROM t WHERE a = 'y", Blocked, Go);
    }
    void insideForms()
    {
        QFETCH(QString, driver);
        QFETCH(QString, sql);
        QFETCH(QStringList, ro);
        QFETCH(QStringList, confirm);
        QFETCH(QStringList, none);
        // The driver decides where the text is cut and the guard judges the resulting list. These
        // rows therefore cover the two working together, unlike forms(), which hands its text over
        // uncut.
        const QStringList statements = splitSqlStatements(sql, driver);
        QCOMPARE(verdictOf(statements, profileMap(readOnly)), ro);
        QCOMPARE(verdictOf(statements, profileMap(confirmAll)), confirm);
        QCOMPARE(verdictOf(statements, profileMap(noProfile)), none);
    }

    // Ordinary reads pass read-only with no question, on every driver that
    // reads them: backslashes and ";" in literals, E'' strings, CTEs with
    // write words in literals, names, comments and replace() calls,
    // MariaDB's ANALYZE SELECT, locking reads.
    void ordinaryReads_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("sql");
        const struct
        {
            // One or more driver names with a single blank between them; the loop below makes a
            // row for each. Only drivers whose server reads the SQL as intended are named: 'it\'s;
            // fine' is one literal to MySQL and MariaDB, so those two alone are listed for it.
            const char *drivers;
            const char *sql;
        } rows[] = {
            {"QPSQL", "SELECT E'\\'' AS c0, 'x;y', ''"},
            {"QPSQL", "SELECT E'a\\'b;c' FROM t"},
            {"QPSQL QSQLITE QIBASE", "SELECT 'C:\\' AS path, 'a;b' FROM t"},
            {"QMYSQL QMARIADB", "SELECT '\\';aaa'"},
            {"QMYSQL QMARIADB", "SELECT 'it\\'s; fine' AS s, \"a\\\";b\" FROM t"},
            {"QMARIADB QMYSQL", "ANALYZE SELECT * FROM t"},
            {"QMARIADB QMYSQL", "ANALYZE FORMAT=JSON SELECT * FROM t WHERE a = 'x;y'"},
            {"QPSQL QMYSQL QMARIADB QSQLITE", "WITH x AS (SELECT 'delete me' AS s) SELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB QSQLITE", "WITH x AS (SELECT 1 AS \"drop\") SELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB QSQLITE", "WITH x AS (SELECT 1 /* update every row */ AS a) SELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB QSQLITE", "WITH x AS (SELECT 1 AS a) -- then truncate\nSELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB QSQLITE", "WITH x AS (SELECT replace(note, 'a', 'b') AS n FROM t) SELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB QSQLITE", "WITH x AS (SELECT 'insert; create' AS s) SELECT s, 'alter' FROM x"},
            {"QMYSQL QMARIADB QSQLITE", "WITH `insert` AS (SELECT 1 AS a) SELECT * FROM `insert`"},
            {"QPSQL", "WITH x AS (SELECT $$delete from t$$ AS s) SELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB", "SELECT * FROM t FOR UPDATE"},
            {"QPSQL", "WITH x AS (SELECT * FROM t FOR NO KEY UPDATE) SELECT * FROM x"},
            {"QPSQL QMYSQL QMARIADB", "WITH x AS (SELECT * FROM t) SELECT * FROM x FOR UPDATE"},
            {"QMYSQL QMARIADB", "SELECT * FROM t LOCK IN SHARE MODE"},
            {"QPSQL QMYSQL QMARIADB", "SELECT * FROM t FOR SHARE"},
            {"QIBASE", "SELECT * FROM t WITH LOCK"},
            {"QPSQL QMYSQL QMARIADB QSQLITE QIBASE", "SELECT a FROM t WHERE note = 'DROP TABLE t; --'"},
        };
        for (const auto &r : rows) {
            // Splits at each blank, so a doubled blank in the list would produce a row with an
            // empty driver name.
            for (const QString &d : QString::fromLatin1(r.drivers).split(QLatin1Char(' ')))
                QTest::newRow(qPrintable(d + QStringLiteral(": ") + QString::fromUtf8(r.sql))) << d << QString::fromUtf8(r.sql);
        }
    }
    void ordinaryReads()
    {
        QFETCH(QString, driver);
        QFETCH(QString, sql);
        const QStringList statements = splitSqlStatements(sql, driver);
        QCOMPARE(verdictOf(statements, profileMap(readOnly)), Go);
        QCOMPARE(verdictOf(statements, profileMap(confirmAll)), Go);
    }

    // A rule holds when the profile's value is true as a script takes it in
    // a condition; a value it cannot hold true leaves the rule off.
    void profileValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("holds");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("one") << QVariant(1) << true;
        QTest::newRow("zero") << QVariant(0) << false;
        // NaN is not equal to 0, so a plain comparison with zero would turn the rule on. In a
        // script's condition it counts as false, and that is the answer expected here.
        QTest::newRow("not a number") << QVariant(qQNaN()) << false;
        // Text holds when it is not empty; what it says does not matter to a condition in a
        // script.
        QTest::newRow("text") << QVariant(QStringLiteral("yes")) << true;
        QTest::newRow("empty text") << QVariant(QString()) << false;
        // A variant that holds a null pointer is not the same as the invalid variant in the next
        // row. They stand for a script's null and undefined, and both leave the rule off.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << false;
        QTest::newRow("none") << QVariant() << false;
    }
    void profileValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, holds);
        const QVariantMap profile{{QStringLiteral("id"), QStringLiteral("p")}, {QStringLiteral("readOnly"), value}};
        // DROP TABLE would be refused under read-only and the profile has no confirmation rule, so
        // the verdict depends on the value in the row alone.
        QCOMPARE(verdictOf({QStringLiteral("DROP TABLE t")}, profile), holds ? Blocked : Go);
    }

    void stripLeadingComments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expect");
        // White space and comments have to be removed in turns until neither is left: here a
        // blank, a line comment, a blank again, a block comment and a tab come before the
        // statement.
        QTest::newRow("white space and both comment kinds") << "  -- a\n  /* b */\tselect 1" << "select 1";
        QTest::newRow("line comment without line break") << "-- only" << "";
        // A comment without an end takes the rest of the text with it, so the result is empty and
        // not the text as it was.
        QTest::newRow("unterminated block comment") << "/* open" << "";
        QTest::newRow("comment opener does not close itself") << "/*/ x */ y" << "y";
        QTest::newRow("hash comment") << "# c\nSHOW TABLES" << "SHOW TABLES";
        // Only what stands before the statement goes. A comment behind it stays, because the
        // function returns the rest untouched.
        QTest::newRow("nothing to strip") << "SELECT 1 -- tail" << "SELECT 1 -- tail";
        QTest::newRow("only white space") << " \n\t " << "";
    }
    void stripLeadingComments()
    {
        QFETCH(QString, text);
        QFETCH(QString, expect);
        QCOMPARE(StatementGuard::stripLeadingComments(text), expect);
    }

    // "Does this write?" answered twice over the same statements: the
    // guard's read-only refusal (the screens' check, the run plan's, the
    // executor's before it runs a text again) and the schema check
    // (isWriteStatement), which decides the schema refresh after a run. The
    // schema check is the wider one on purpose: a word that may name a
    // change (a function replace(), a quoted "drop", a dollar body), a
    // transaction end or a SET that moves the search path all refresh the
    // schema, yet none of them writes.
    void writes_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("schemaMayChange");
        const struct
        {
            const char *tag;
            // Handed on to the splitter, to RunPlan and to isWriteStatement(). It can change the
            // answer: SELECT (1; 2) stays one statement for QPSQL and is a read, while the generic
            // row cuts at the semicolon and leaves "2)", which no reading verb opens, so it is
            // refused.
            const char *driver;
            const char *text;
            // What the guard answers under read-only. It may be false while the next field is
            // true, as for BEGIN or a quoted "drop", but the reverse would be a write after which
            // the schema is not refreshed, and the test body rejects such a row.
            bool refused;
            bool schemaMayChange;
        } rows[] = {
            {"select", "", "SELECT * FROM t", false, false},
            {"keyword in literal", "", "select 'DROP TABLE x' from t", false, false},
            {"whole words only", "", "SELECT created_at FROM t", false, false},
            {"reading cte", "", "WITH a AS (SELECT 1 AS x) SELECT x FROM a", false, false},
            {"keyword in comment", "", "SELECT 1 -- drop it", false, false},
            {"delete in a block comment", "", "/* DELETE FROM t */ SELECT 1", false, false},
            {"function name", "", "SELECT replace(name, 'a', 'b') FROM t", false, true},
            {"explain analyze of a select", "", "EXPLAIN ANALYZE SELECT 1", false, true},
            {"set", "", "SET search_path TO x", false, true},
            {"begin", "", "BEGIN", false, true},
            {"separator only", "", ";", false, false},
            {"empty", "", "", false, false},
            // The comment does not end the statement: "SELECT 1 DROP TABLE x"
            // is one statement, which fails on the server and writes nothing;
            // the schema check takes the DROP for a change all the same.
            {"apostrophe in comment", "", "SELECT 1 -- don't\nDROP TABLE x; SELECT 'a'", false, true},
            {"apostrophe in comment, QPSQL", "QPSQL", "SELECT 1 -- don't\nDROP TABLE x; SELECT 'a'", false, true},
            {"apostrophe in hash comment, QMYSQL", "QMYSQL", "SELECT 1 # don't\nDROP TABLE x; SELECT 'a'", false, true},
            {"reads only", "", "SELECT 1;\nshow tables; pragma table_info(t); VALUES (1)", false, false},
            {"second statement writes", "", "SELECT 1; INSERT INTO t VALUES (1)", true, true},
            {"second statement truncates", "", "SELECT 1; TRUNCATE t", true, true},
            {"mixed case", "", "SeLeCt 1; dElEtE FROM t", true, true},
            {"word in identifier", "", "SELECT \"drop\" FROM t", false, true},
            {"word in dollar body", "QPSQL", "SELECT $$ create $$", false, true},
            {"separator in identifier", "", "SELECT \"a;b\" FROM t", false, false},
            {"escaped quote, QMYSQL", "QMYSQL", "SELECT 'it\\'s drop' FROM t", false, false},
            {"comment-only statement", "", "SELECT 1; /* x */ ; -- y", false, false},
            {"semicolon in parentheses, QPSQL", "QPSQL", "SELECT (1; 2)", false, false},
            {"semicolon in parentheses, generic", "", "SELECT (1; 2)", true, true},
            {"bracket name, QSQLITE", "QSQLITE", "SELECT [a;b] FROM t", false, false},
            {"bracket name, generic", "", "SELECT [a;b] FROM t", true, true},
            {"backtick name, QSQLITE", "QSQLITE", "SELECT `a;b`, 'x' FROM t", false, false},
            {"trigger body, QSQLITE", "QSQLITE", "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; END", true, true},
            {"cte that deletes", "QPSQL", "WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d", true, true},
            {"cte that inserts", "QPSQL", "WITH n AS (INSERT INTO t VALUES (1) RETURNING id) SELECT id FROM n", true, true},
            {"explain", "", "EXPLAIN SELECT * FROM t", false, false},
            {"explain analyze of a delete", "QPSQL", "EXPLAIN ANALYZE DELETE FROM t", true, true},
            {"explain options before an update", "QPSQL", "EXPLAIN (ANALYZE, BUFFERS) UPDATE t SET x = 1", true, true},
            {"copy from a file", "QPSQL", "COPY t FROM '/tmp/t.csv'", true, true},
            {"pragma call", "QSQLITE", "PRAGMA table_info(t)", false, false},
            {"pragma assignment", "QSQLITE", "PRAGMA user_version = 3", true, true},
            {"pragma literal with an equals sign", "QSQLITE", "PRAGMA table_info('a=b')", false, false},
            {"select into a new table", "QPSQL", "SELECT * INTO t2 FROM t", true, true},
            {"cte selected into a table", "", "WITH a AS (SELECT 1) SELECT * INTO b FROM a", true, true},
            {"into only in a literal", "", "SELECT 'INTO' FROM t", false, false},
            {"into as a quoted name", "", "SELECT \"into\" FROM t", false, false},
            {"select into outfile", "QMYSQL", "SELECT * FROM t INTO OUTFILE '/tmp/x'", true, true},
            {"show", "QMYSQL", "SHOW TABLES", false, false},
            {"values", "", "VALUES (1, 'delete')", false, false},
            {"create table", "", "CREATE TABLE t (id INT)", true, true},
            {"do block", "QPSQL", "DO $$ BEGIN PERFORM 1; END $$", true, true},
            {"body of a read, QPSQL", "QPSQL", "SELECT 1 FROM t WHERE x IN (SELECT 1; SELECT 2); SELECT 3", false, false},
        };
        for (const auto &r : rows)
            QTest::newRow(r.tag) << QString::fromLatin1(r.driver) << QString::fromLatin1(r.text) << r.refused
                                 << r.schemaMayChange;
    }
    void writes()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(bool, schemaMayChange);
        const QStringList statements = splitSqlStatements(text, driver);
        QCOMPARE(StatementGuard::readsOnly(statements), !refused);
        // RunPlan gets the raw text and does its own splitting. Comparing it with the guard's
        // answer on the split list keeps the two from drifting apart.
        QCOMPARE(RunPlan(text, driver).readsOnly(), !refused);
        QCOMPARE(isWriteStatement(text, driver), schemaMayChange);
        // Each write of these refreshes the schema too.
        QVERIFY(!refused || schemaMayChange);
    }

    // Properties over generated statements, from a seed that a failure
    // names (VORLA_GUARD_SEED repeats a run):
    //   - a write hidden behind comments, executable comments or EXPLAIN
    //     options is refused under read-only whatever the noise;
    //   - it is confirmed when the noise is comment to one kind of server;
    //   - a read whose write words stand only in comments and literals that
    //     every dialect reads alike is admitted;
    //   - a list of statements is refused when one of them is, and asks
    //     each message its statements ask.
    void hiddenWrites()
    {
        const quint32 first = qEnvironmentVariableIsSet("VORLA_GUARD_SEED")
            ? quint32(qEnvironmentVariableIntValue("VORLA_GUARD_SEED"))
            : QRandomGenerator::global()->generate();
        const QVariantMap ro = profileMap(readOnly);
        const QVariantMap confirm = profileMap(confirmAll);
        const struct
        {
            // Kept as single words so that noise can be put into each gap between them.
            QStringList words;
            // Empty for INSERT, which no confirmation rule covers. The confirmation property is
            // skipped for it.
            QString message;
        } writes[] = {
            {{"DELETE", "FROM", "t"}, deleteMsg},
            {{"delete", "from", "t", "WHERE", "a", "=", "1"}, deleteMsg},
            {{"DROP", "TABLE", "t"}, dropMsg},
            {{"TRUNCATE", "t"}, truncateMsg},
            {{"UPDATE", "t", "SET", "x", "=", "1"}, updateMsg},
            {{"INSERT", "INTO", "t", "VALUES", "(1)"}, QString()},
        };
        // The loop ends on inequality because the seed may wrap. With a first seed of 4294967000
        // the end is 2704, and a test for "less than" would stop before the first round.
        for (quint32 seed = first; seed != first + 3000; ++seed) {
            // Each seed starts dice of its own, so a failing statement depends on its seed alone
            // and not on the rounds before it.
            Dice dice(seed);
            // The text is cut to 400 characters, since the noise can make a statement many
            // thousands long.
            const auto why = [seed](const QString &text) {
                return QStringLiteral("seed %1: %2").arg(seed).arg(text.left(400));
            };
            // Noise that every reading skips or that runs nothing.
            const auto noise = [&dice] {
                // Things that would upset a reader who took them for code: open quotes, unbalanced
                // parentheses, a semicolon, a reading verb. They stand inside comments here.
                const auto inner = [&dice] {
                    return dice.pick(QStringList{"(", ")", "'", "\"", "$$", "(((", "SELECT", "select 1", ":x", ";", "", " "});
                };
                const std::vector<std::function<QString()>> forms{
                    [&] { return "/* " + inner() + " " + inner() + " */"; },
                    [&] { return "-- " + inner() + "\n"; },
                    [&] { return "# " + inner() + "\n"; },
                    [&] {
                        // Servers disagree on these: depending on the number, the parenthesis is
                        // code to one and comment to another. Such noise may sit anywhere in a
                        // write, and the statement must still be refused.
                        return "/*!" + dice.pick(QStringList{"", "40101", "50000", "80000", "99999"}) + " "
                            + dice.pick(QStringList{"(", ")", "(("}) + " */";
                    },
                    [&] { return "/*M!" + dice.pick(QStringList{"100100", "999999"}) + " " + dice.pick(QStringList{"(", ")"}) + " */"; },
                    [&] { return dice.pick(QStringList{" ", "\n", "\t"}); },
                    // Past the first few thousand characters, which the guard reads first.
                    [&] {
                        // A long piece comes up in one out of ten draws of this form; otherwise it
                        // is a plain blank. The three long ones have 5000, 5600 and 7500
                        // characters.
                        return dice.chance(0.1) ? dice.pick(QStringList{QString(5000, QLatin1Char(' ')), rep("/* ( */", 800),
                                                                        rep("-- (\n", 1500)})
                                                : QStringLiteral(" ");
                    },
                };
                QString s;
                // Makes none, one or two pieces; the count is drawn once, before the first round.
                for (int k = dice.below(3); k > 0; --k)
                    s += dice.pick(forms) + " ";
                // Never returns an empty string, because two words would then grow together:
                // DELETE and FROM would become DELETEFROM, which is no write at all.
                return s.isEmpty() ? QStringLiteral(" ") : s;
            };
            // Noise that a server of one kind reads as comment.
            const auto quietNoise = [&dice](bool mysql) {
                // Unlike the noise above, these pieces are comment or blank to the kind of server
                // chosen, so the statement behind them stays intact there and its question can be
                // expected.
                std::vector<std::function<QString()>> forms{
                    [&] { return "/* " + dice.pick(QStringList{"(", ")", "'", "\"", "$$", "SELECT", ""}) + " */"; },
                    [] { return QStringLiteral("-- (\n"); },
                    [&] { return dice.pick(QStringList{" ", "\n", "\t"}); },
                    [&] {
                        return dice.chance(0.1) ? dice.pick(QStringList{QString(5000, QLatin1Char(' ')), rep("/* ( */", 800)})
                                                : QStringLiteral(" ");
                    },
                };
                // Hash comments and skipped version comments are comment only to MySQL and
                // MariaDB. To another server the hash would be code, so they join in only when
                // that kind was drawn.
                if (mysql) {
                    forms.push_back([&] { return "# " + dice.pick(QStringList{"(", "'", "\"", "select 1"}) + "\n"; });
                    forms.push_back([&] { return "/*!99999 " + dice.pick(QStringList{"(", ")", "(("}) + " */"; });
                    forms.push_back([] { return QStringLiteral("/*M!999999 ( */"); });
                    forms.push_back([] { return QStringLiteral("/*!40101 */"); });
                }
                QString out;
                // At least one piece, each followed by a blank, so the words around it stay apart
                // here too.
                for (int k = 1 + dice.below(2); k > 0; --k)
                    out += dice.pick(forms) + " ";
                return out;
            };
            const auto hidden = [&dice] {
                // A parenthesis wrapped in something that is not code: a comment, a literal, a
                // dollar body or a quoted name. Counting it would lose track of where the option
                // list ends. The empty entry leaves the list as it is.
                return dice.pick(QStringList{"/* ( */", "/* ) */", "'('", "')'", "$q$ ( $q$", "\"(\"", "-- (\n", "# (\n",
                                             "/*!99999 ( */", "/*!99999 ) */", ""});
            };
            const auto explainPrefix = [&]() -> QString {
                // A plain EXPLAIN runs nothing: only one that analyzes counts.
                switch (1 + dice.below(4)) {
                // The draw is 1 to 4, and 4 falls to the default branch, so the four shapes are
                // equally likely.
                case 1:
                    return "EXPLAIN" + noise() + "ANALYZE" + noise();
                case 2:
                    return "EXPLAIN" + noise() + "(ANALYZE" + noise() + hidden() + noise() + ")" + noise();
                case 3:
                    return "EXPLAIN (ANALYZE, FORMAT JSON" + hidden() + ")" + noise();
                default:
                    return "explain" + noise() + "analyze" + noise() + hidden() + noise();
                }
            };

            const auto &w = writes[dice.below(int(std::size(writes)))];
            // TRUNCATE gets no EXPLAIN in front. In the conditions below the dice are asked before
            // this flag, so the draw is used up for TRUNCATE as well.
            const bool truncate = w.words.first().compare(QLatin1String("TRUNCATE"), Qt::CaseInsensitive) == 0;
            QString s = dice.chance(0.5) ? noise() : QString();
            if (dice.chance(0.5) && !truncate)
                s += explainPrefix();
            // Noise goes between the words; what may stand before the first one has been added
            // already.
            for (qsizetype k = 0; k < w.words.size(); ++k)
                s += (k == 0 ? QString() : noise()) + w.words.at(k);
            QVERIFY2(verdictOf({s}, ro) == Blocked, qPrintable(why(s)));

            if (!w.message.isEmpty()) {
                // Drawn once per statement, so that all noise in it is comment to the same kind of
                // server.
                const bool mysql = dice.chance(0.5);
                QString c = dice.chance(0.5) ? quietNoise(mysql) : QString();
                if (dice.chance(0.5) && !truncate) {
                    c += dice.pick(QStringList{"EXPLAIN ANALYZE ", "explain (analyze ", "EXPLAIN (ANALYZE, FORMAT JSON "})
                        + quietNoise(mysql);
                    // Two of the three prefixes open an option list that still has to be closed. A
                    // parenthesis alone proves nothing, as the comments hold some too; only one
                    // directly before "analyze" marks the list. The noise in front ends its line
                    // comments with a line break, so the closing parenthesis lands in code.
                    if (c.contains(QLatin1Char('(')) && c.contains(QRegularExpression(QStringLiteral("\\((analyze|ANALYZE)"))))
                        c += QStringLiteral(") ");
                }
                for (qsizetype k = 0; k < w.words.size(); ++k)
                    c += (k == 0 ? QString() : quietNoise(mysql)) + w.words.at(k);
                // Asks whether the message is among the answers, not whether it is the only one:
                // another reading of the noise may add a question.
                QVERIFY2(verdictOf({c}, confirm).contains(w.message), qPrintable(why(c)));
            }

            const auto quiet = [&dice] {
                // No backslash, hash, dollar sign or version comment occurs here, since those are
                // where the dialects part. The line comment brings its own line break, so it
                // cannot swallow what follows.
                return dice.pick(QStringList{"/* DELETE FROM t */", "'DROP TABLE t'", "/* ( UPDATE t */", "-- TRUNCATE t\n",
                                             "'(' ", "/* ) */"});
            };
            QString read = dice.pick(std::vector<std::function<QString()>>{
                [] { return QStringLiteral("SELECT 1"); },
                [] { return QStringLiteral("EXPLAIN SELECT 1"); },
                [&] { return "EXPLAIN (ANALYZE " + quiet() + ") SELECT 1"; },
                [] { return QStringLiteral("SHOW TABLES"); },
            });
            // A literal behind SHOW TABLES is not valid SQL. That does not matter, because the
            // guard looks at words and not at grammar, and such a read has to pass in any case.
            for (int k = dice.below(3); k > 0; --k)
                read += " " + quiet();
            QVERIFY2(verdictOf({read}, ro) == Go, qPrintable(why(read)));
            QVERIFY2(verdictOf({read}, confirm) == Go, qPrintable(why(read)));

            // The list is judged statement by statement.
            const QStringList list{read, s};
            QVERIFY2(verdictOf(list, ro) == Blocked, qPrintable(why(s)));
            // Builds the expected list from the guard's own answers to the single statements, so
            // this step checks how answers are merged and not the answers themselves. The Go
            // marker is left out, being no message.
            QStringList asked;
            for (const QString &one : list) {
                const QStringList v = verdictOf({one}, confirm);
                if (v != Go) {
                    for (const QString &m : v) {
                        if (!asked.contains(m))
                            asked << m;
                    }
                }
            }
            // With nothing asked, as for a read beside an INSERT, the expected answer is Go and
            // not an empty list.
            QCOMPARE(verdictOf(list, confirm), asked.isEmpty() ? Go : asked);
        }
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the output of moc
// has to be included here, below the complete class.
VORLA_TEST_MAIN(TestStatementGuard)
#include "tst_statementguard.moc"
