import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/common/guard.js" as Guard

// The statement guard through guard.js, the screens' entry to it, over
// statement lists as the splitter hands them over (the C++ test
// tst_guardsplitter feeds it the real splitter's output; tst_statementguard
// checks the rules themselves).
TestCase {
    name: "Guard"

    readonly property string ro: "This connection is in read-only mode. Write operations are not permitted."
    readonly property string del: "You are about to run a DELETE statement. This may permanently remove rows."
    readonly property string drop: "You are about to DROP a database object. This action cannot be undone."
    readonly property string trunc: "You are about to TRUNCATE a table. All rows will be permanently deleted."
    readonly property string upd: "This UPDATE has no WHERE clause and will affect every row in the table."

    readonly property var readOnly: ({ id: "p-ro", name: "Production", readOnly: true })
    readonly property var namelessReadOnly: ({ id: "p-anon", readOnly: true })
    readonly property var confirmAll: ({ id: "p-c", name: "Careful", confirmDelete: true, confirmDrop: true,
                                         confirmTruncate: true, confirmUpdateWithoutWhere: true })
    readonly property var readOnlyConfirm: ({ id: "p-rc", name: "Both", readOnly: true, confirmDelete: true })
    readonly property var relaxed: ({ id: "p-x", name: "Relaxed", readOnly: false })

    // expect: null (go ahead), "blocked", or the list of confirmation messages.
    function test_check_data() {
        return [
            // Which profiles count.
            { tag: "no profile", statements: ["DROP TABLE t"], profile: null, expect: null },
            { tag: "empty profile map", statements: ["DROP TABLE t"], profile: ({}), expect: null },
            { tag: "nameless read-only profile", statements: ["DROP TABLE t"], profile: namelessReadOnly,
              expect: "blocked" },
            { tag: "profile without rules", statements: ["DROP TABLE t", "DELETE FROM t"], profile: relaxed,
              expect: null },
            { tag: "no statements", statements: [], profile: readOnly, expect: null },

            // Read-only: every statement counts, leading comments do not hide a write.
            { tag: "write after a read", statements: ["SELECT 1", "DROP TABLE t"], profile: readOnly,
              expect: "blocked" },
            { tag: "line comment before select", statements: ["-- note\nselect 1"], profile: readOnly,
              expect: null },
            { tag: "two block comments before show", statements: ["/* a */ /* b */ SHOW TABLES"],
              profile: readOnly, expect: null },
            { tag: "with deleting", statements: ["WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d"],
              profile: readOnly, expect: "blocked" },
            { tag: "with write word in a literal", statements: ["WITH x AS (SELECT 'drop' AS w) SELECT * FROM x"],
              profile: readOnly, expect: null },
            { tag: "explain select", statements: ["EXPLAIN SELECT 1"], profile: readOnly, expect: null },
            { tag: "set search_path", statements: ["SET search_path TO app"], profile: readOnly, expect: null },
            { tag: "begin and end", statements: ["BEGIN", "SELECT 1", "END"], profile: readOnly, expect: null },
            { tag: "copy", statements: ["COPY t TO STDOUT"], profile: readOnly, expect: "blocked" },
            { tag: "call", statements: ["CALL p()"], profile: readOnly, expect: "blocked" },
            { tag: "word that only starts with select", statements: ["SELECTED"], profile: readOnly,
              expect: "blocked" },
            { tag: "select glued to star", statements: ["select*from t"], profile: readOnly, expect: null },
            { tag: "comment only, no line break", statements: ["-- done"], profile: readOnly, expect: null },
            { tag: "unterminated block comment", statements: ["/* DROP TABLE t"], profile: readOnly,
              expect: null },
            { tag: "comment opener does not close itself", statements: ["/*/ SELECT */ DELETE FROM t"],
              profile: readOnly, expect: "blocked" },
            { tag: "read-only wins over confirmations", statements: ["DELETE FROM t"], profile: readOnlyConfirm,
              expect: "blocked" },
            { tag: "refusal drops earlier confirmations", statements: ["DELETE FROM a", "DROP TABLE b"],
              profile: readOnlyConfirm, expect: "blocked" },
            { tag: "hash comment before a write", statements: ["# note\nDROP TABLE t"], profile: readOnly,
              expect: "blocked" },

            // EXPLAIN ANALYZE: the explained statement meets every rule; a
            // plain EXPLAIN runs nothing.
            { tag: "explain analyze delete, read-only", statements: ["EXPLAIN ANALYZE DELETE FROM t"],
              profile: readOnly, expect: "blocked" },
            { tag: "explain analyze delete, confirm", statements: ["EXPLAIN ANALYZE DELETE FROM t"],
              profile: confirmAll, expect: [del] },
            { tag: "explain option list", statements: ["explain (analyze, format json) delete from t"],
              profile: readOnly, expect: "blocked" },
            { tag: "explain analyse verbose update", statements: ["EXPLAIN ANALYSE VERBOSE UPDATE t SET x = 1"],
              profile: confirmAll, expect: [upd] },
            { tag: "explain format=json", statements: ["EXPLAIN FORMAT=JSON DELETE FROM t"], profile: confirmAll,
              expect: null },
            { tag: "explain query plan delete", statements: ["EXPLAIN QUERY PLAN DELETE FROM t"],
              profile: readOnly, expect: null },
            { tag: "explain query plan select", statements: ["EXPLAIN QUERY PLAN SELECT * FROM t"],
              profile: readOnly, expect: null },
            { tag: "explain with a comment before the statement", statements: ["EXPLAIN /* why */ DROP TABLE t"],
              profile: confirmAll, expect: null },
            { tag: "explain analyze with a comment before the statement",
              statements: ["EXPLAIN ANALYZE /* why */ DROP TABLE t"], profile: confirmAll, expect: [drop] },
            { tag: "explain of a table name", statements: ["EXPLAIN users"], profile: readOnly, expect: null },
            { tag: "desc of a table name", statements: ["DESC users"], profile: readOnly, expect: null },
            { tag: "describe of a delete", statements: ["DESCRIBE DELETE FROM t"], profile: readOnly,
              expect: null },

            // Reads that write.
            { tag: "select into a new table", statements: ["SELECT * INTO backup FROM t"], profile: readOnly,
              expect: "blocked" },
            { tag: "select into variables", statements: ["SELECT a INTO @x FROM t"], profile: readOnly,
              expect: "blocked" },
            { tag: "with ... select into", statements: ["WITH a AS (SELECT 1) SELECT * INTO t2 FROM a"],
              profile: readOnly, expect: "blocked" },
            { tag: "into only in a literal", statements: ["SELECT 'copy into x' AS note FROM t"],
              profile: readOnly, expect: null },
            { tag: "into only in a comment", statements: ["SELECT 1 -- put into t\n FROM t"], profile: readOnly,
              expect: null },
            { tag: "into hidden from a standard reading", statements: ["SELECT 'a\\'b' INTO @x, 'c'"],
              profile: readOnly, expect: "blocked" },
            { tag: "into hidden from a backslash reading", statements: ["SELECT 'C:\\' INTO t FROM x WHERE y = '\\'"],
              profile: readOnly, expect: "blocked" },
            { tag: "pragma assignment", statements: ["PRAGMA journal_mode = DELETE"], profile: readOnly,
              expect: "blocked" },
            { tag: "pragma assignment without blanks", statements: ["pragma main.user_version=3"],
              profile: readOnly, expect: "blocked" },
            { tag: "pragma call", statements: ["PRAGMA table_info(t)"], profile: readOnly, expect: null },
            { tag: "set global", statements: ["SET GLOBAL max_connections = 10"], profile: readOnly,
              expect: "blocked" },
            { tag: "set persist", statements: ["set persist sort_buffer_size = 1"], profile: readOnly,
              expect: "blocked" },
            { tag: "set password", statements: ["SET PASSWORD = 'x'"], profile: readOnly, expect: "blocked" },
            { tag: "set @@global", statements: ["SET @@global.sql_mode = ''"], profile: readOnly,
              expect: "blocked" },
            { tag: "set list with a global", statements: ["SET sql_mode = '', GLOBAL max_connections = 5"],
              profile: readOnly, expect: "blocked" },
            { tag: "set names", statements: ["SET NAMES utf8mb4"], profile: readOnly, expect: null },
            { tag: "set reading a global", statements: ["SET @a = @@global.sql_mode"], profile: readOnly,
              expect: null },

            // The server holds a read-only run read-only: no text may switch that off.
            { tag: "set transaction_read_only", statements: ["SET transaction_read_only = off"], profile: readOnly,
              expect: "blocked" },
            { tag: "set session default_transaction_read_only", statements: ["set session default_transaction_read_only to off"],
              profile: readOnly, expect: "blocked" },
            { tag: "set local default_transaction_read_only", statements: ["SET LOCAL default_transaction_read_only = off"],
              profile: readOnly, expect: "blocked" },
            { tag: "set quoted setting name", statements: ["SET \"default_transaction_read_only\" = off"],
              profile: readOnly, expect: "blocked" },
            { tag: "set tx_read_only", statements: ["SET SESSION tx_read_only = 0"], profile: readOnly,
              expect: "blocked" },
            { tag: "set @@session.transaction_read_only", statements: ["SET @@session.transaction_read_only = OFF"],
              profile: readOnly, expect: "blocked" },
            { tag: "setting later in a set list", statements: ["SET NAMES utf8mb4, tx_read_only = 0"],
              profile: readOnly, expect: "blocked" },
            { tag: "set statement for", statements: ["SET STATEMENT tx_read_only = 0 FOR SELECT f()"],
              profile: readOnly, expect: "blocked" },
            { tag: "session characteristics read write",
              statements: ["SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE"],
              profile: readOnly, expect: "blocked" },
            { tag: "set transaction read write", statements: ["SET TRANSACTION READ WRITE"], profile: readOnly,
              expect: "blocked" },
            { tag: "set session transaction read write", statements: ["set session transaction read write"],
              profile: readOnly, expect: "blocked" },
            { tag: "start transaction read write", statements: ["START TRANSACTION READ WRITE"], profile: readOnly,
              expect: "blocked" },
            { tag: "begin read write", statements: ["BEGIN ISOLATION LEVEL REPEATABLE READ READ WRITE"],
              profile: readOnly, expect: "blocked" },
            { tag: "read write split by a comment", statements: ["BEGIN READ /* mode */ WRITE"], profile: readOnly,
              expect: "blocked" },
            { tag: "reset all", statements: ["RESET ALL"], profile: readOnly, expect: "blocked" },
            { tag: "reset a read-only setting", statements: ["RESET default_transaction_read_only"],
              profile: readOnly, expect: "blocked" },
            { tag: "pragma query_only assigned", statements: ["PRAGMA query_only = OFF"], profile: readOnly,
              expect: "blocked" },
            { tag: "pragma query_only called", statements: ["pragma main.query_only(0)"], profile: readOnly,
              expect: "blocked" },
            { tag: "pragma quoted query_only called", statements: ["PRAGMA \"query_only\" (false)"],
              profile: readOnly, expect: "blocked" },
            { tag: "set_config of transaction_read_only",
              statements: ["SELECT set_config('transaction_read_only', 'off', false)"], profile: readOnly,
              expect: "blocked" },
            { tag: "set_config of default_transaction_read_only in a with",
              statements: ["WITH c AS (SELECT pg_catalog.set_config('DEFAULT_TRANSACTION_READ_ONLY', 'off', false)) SELECT * FROM c"],
              profile: readOnly, expect: "blocked" },
            { tag: "set_config with a comment before its name",
              statements: ["SELECT set_config /* x */ ( /* y */ 'default_transaction_read_only', 'off', false)"],
              profile: readOnly, expect: "blocked" },
            { tag: "set_config of a built name",
              statements: ["SELECT set_config('default_transaction' || '_read_only', 'off', false)"],
              profile: readOnly, expect: "blocked" },
            { tag: "set_config of another setting", statements: ["SELECT set_config('search_path', 'app', false)"],
              profile: readOnly, expect: null },
            { tag: "set_config only in a literal",
              statements: ["SELECT 'set_config(''transaction_read_only'', ''off'', false)'"], profile: readOnly,
              expect: null },
            { tag: "set search_path near miss", statements: ["SET search_path TO app"], profile: readOnly,
              expect: null },
            { tag: "show transaction_read_only", statements: ["SHOW transaction_read_only"], profile: readOnly,
              expect: null },
            { tag: "setting named in a literal", statements: ["SELECT 'SET transaction_read_only = off'"],
              profile: readOnly, expect: null },
            { tag: "setting named in a comment", statements: ["SET search_path TO app -- not tx_read_only"],
              profile: readOnly, expect: null },
            { tag: "read write in a set literal", statements: ["SET application_name = 'read write'"],
              profile: readOnly, expect: null },
            { tag: "pragma query_only read", statements: ["PRAGMA query_only"], profile: readOnly, expect: null },
            { tag: "pragma naming query_only as an argument", statements: ["PRAGMA table_info('query_only')"],
              profile: readOnly, expect: null },
            { tag: "begin and set read only", statements: ["BEGIN READ ONLY", "SET TRANSACTION READ ONLY",
                                                          "START TRANSACTION READ ONLY"],
              profile: readOnly, expect: null },
            { tag: "read-only settings without the read-only rule", statements: ["SET transaction_read_only = off",
                                                                              "START TRANSACTION READ WRITE"],
              profile: confirmAll, expect: null },

            // MySQL runs the body of executable comments.
            { tag: "executable comment", statements: ["/*! DROP TABLE t */"], profile: readOnly,
              expect: "blocked" },
            { tag: "versioned MariaDB comment", statements: ["/*M!100100 DROP TABLE t */"], profile: readOnly,
              expect: "blocked" },
            { tag: "dump header", statements: ["/*!40101 SET NAMES utf8 */"], profile: readOnly, expect: null },

            // Confirmations.
            { tag: "each message once, in order", statements: ["DELETE FROM a", "UPDATE b SET x = 1", "DELETE FROM c"],
              profile: confirmAll, expect: [del, upd] },
            { tag: "order of first appearance", statements: ["TRUNCATE t", "drop   table x", "delete from y"],
              profile: confirmAll, expect: [trunc, drop, del] },
            { tag: "multi-table delete", statements: ["delete a from a join b on a.id = b.id"],
              profile: confirmAll, expect: [del] },
            { tag: "delete with modifiers", statements: ["DELETE LOW_PRIORITY QUICK IGNORE FROM t"],
              profile: confirmAll, expect: [del] },
            { tag: "drop function and trigger", statements: ["DROP FUNCTION f", "DROP TRIGGER t"],
              profile: confirmAll, expect: null },
            { tag: "drop schema, database, view, index",
              statements: ["DROP SCHEMA s", "DROP DATABASE d", "DROP VIEW v", "DROP INDEX i"],
              profile: confirmAll, expect: [drop] },
            { tag: "where in a literal", statements: ["UPDATE t SET note = 'where'"], profile: confirmAll,
              expect: [upd] },
            { tag: "where in a comment", statements: ["UPDATE t SET a = 1 -- WHERE id = 1"], profile: confirmAll,
              expect: [upd] },
            { tag: "where only in a subquery", statements: ["UPDATE t SET a = (SELECT b FROM u WHERE u.id = 1)"],
              profile: confirmAll, expect: [upd] },
            { tag: "statements after a literal a session mode ends", statements: ["SELECT 'x\\'; DELETE FROM t; -- '"],
              profile: confirmAll, expect: [del] },
            { tag: "pragma set by a call", statements: ["PRAGMA main.application_id(7)"], profile: readOnly,
              expect: "blocked" },
            { tag: "update with where in a subquery", statements: ["UPDATE t SET x = 1 WHERE id IN (SELECT 1)"],
              profile: confirmAll, expect: null },
            { tag: "delete behind a comment", statements: ["/*/ SELECT */ DELETE FROM t"], profile: confirmAll,
              expect: [del] },
            { tag: "with deleting, confirm", statements: ["WITH d AS (DELETE FROM t RETURNING *) SELECT 1"],
              profile: confirmAll, expect: [del] },
            { tag: "comment between delete and from", statements: ["DELETE/**/FROM t"], profile: confirmAll,
              expect: [del] },
            { tag: "line comment between delete and from", statements: ["DELETE -- all\nFROM t"],
              profile: confirmAll, expect: [del] },
            { tag: "comment between drop and table", statements: ["DROP/* x */TABLE t"], profile: confirmAll,
              expect: [drop] },
            { tag: "comment inside with delete", statements: ["WITH d AS (DELETE /* all */ FROM t RETURNING *) SELECT 1"],
              profile: confirmAll, expect: [del] },
            { tag: "hash comment before a delete", statements: ["# cleanup\nDELETE FROM t"], profile: confirmAll,
              expect: [del] },
            { tag: "truncate table", statements: ["truncate table t"], profile: confirmAll, expect: [trunc] }
        ];
    }

    function test_check(data) {
        const verdict = Guard.check(data.statements, data.profile);
        if (data.expect === null) {
            compare(verdict, null);
        } else if (data.expect === "blocked") {
            verify(verdict !== null, "expected a refusal");
            compare(verdict.blocked, true);
            compare(verdict.message, ro);
            compare(Object.keys(verdict).sort(), ["blocked", "message"]);
        } else {
            verify(verdict !== null, "expected a confirmation");
            compare(verdict.blocked, false);
            compare(verdict.message, data.expect.join("\n"));
            compare(Object.keys(verdict).sort(), ["blocked", "message"]);
        }
    }

    // EXPLAIN and the verb behind it are read from the code alone: a
    // parenthesis, a word or a version inside a comment, a literal, a quoted
    // name or a dollar body opens nothing. MySQL's executable comments count
    // as code for every server version that runs them. ro: the read-only
    // verdict; confirm: the messages under confirm-DELETE and the others.
    function test_explainForms_data() {
        return [
            { tag: "parenthesis in a block comment", sql: "EXPLAIN (ANALYZE /* ( */) DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "option list", sql: "EXPLAIN (ANALYZE, FORMAT JSON) DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "executable comment of a later version", sql: "EXPLAIN ANALYZE /*!99999 ( */ DELETE FROM t",
              ro: "blocked", confirm: [del] },
            { tag: "MariaDB executable comment", sql: "EXPLAIN ANALYZE /*M!999999 ( */ DELETE FROM t",
              ro: "blocked", confirm: [del] },
            { tag: "multi-table delete behind a version", sql: "EXPLAIN ANALYZE /*!99999 ( */ DELETE t FROM t JOIN u ON t.id = u.id",
              ro: "blocked", confirm: [del] },
            { tag: "parenthesis in a line comment", sql: "EXPLAIN (ANALYZE -- (\n) DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "parenthesis in a hash comment", sql: "EXPLAIN ANALYZE # (\nDELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "parenthesis in a dollar body", sql: "EXPLAIN (ANALYZE, FORMAT $f$ ( $f$) DELETE FROM t",
              ro: "blocked", confirm: [del] },
            { tag: "parenthesis in a literal", sql: "EXPLAIN (ANALYZE, COSTS '(') DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "parenthesis in a quoted name", sql: "EXPLAIN (ANALYZE \"(\") DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "nested comment", sql: "EXPLAIN ANALYZE /* a /* ( */ ) */ DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "option in an executable comment", sql: "EXPLAIN /*!50000 ANALYZE */ DELETE FROM t",
              ro: "blocked", confirm: [del] },
            { tag: "verb behind versions", sql: "/*!99999 SELECT */ /*!10000 DELETE FROM t */", ro: "blocked", confirm: [del] },
            { tag: "verb behind a dollar quote", sql: "EXPLAIN ANALYZE $a$ ( $a$ DROP TABLE t", ro: "blocked", confirm: [drop] },
            { tag: "update behind a comment", sql: "EXPLAIN (ANALYZE /* ( */) UPDATE t SET x = 1", ro: "blocked", confirm: [upd] },

            { tag: "MariaDB analyze of a delete", sql: "ANALYZE /*!999999 ( */ DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "MariaDB analyze with a format", sql: "ANALYZE FORMAT=JSON DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "analyze of statistics", sql: "ANALYZE TABLE t", ro: "blocked", confirm: null },

            // Long statements: whatever stands far from the start counts.
            { tag: "delete and from far apart", sql: "DELETE" + " ".repeat(5000) + "FROM t", ro: "blocked", confirm: [del] },
            { tag: "delete behind long options", sql: "EXPLAIN (ANALYZE" + "/* ( */".repeat(1000) + ") DELETE FROM t",
              ro: "blocked", confirm: [del] },
            { tag: "drop behind long comments", sql: "DROP" + "/* x */".repeat(1000) + "TABLE t", ro: "blocked", confirm: [drop] },
            { tag: "select into far behind", sql: "SELECT 'a'" + ", 'b'".repeat(2000) + " INTO t", ro: "blocked", confirm: null },
            { tag: "long insert", sql: "INSERT INTO t VALUES " + "('it''s \\', 1), ".repeat(2000) + "('x', 2)",
              ro: "blocked", confirm: null },

            // More server versions than are read one by one: fail closed.
            { tag: "delete behind many versions", sql: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map(function (v) {
                  return "/*!" + (50000 + v) + " ( */ "; }).join("") + "DELETE FROM t", ro: "blocked", confirm: [del] },
            { tag: "select behind many versions", sql: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map(function (v) {
                  return "/*!" + (50000 + v) + " , 1 */ "; }).join("") + "SELECT 1", ro: "blocked", confirm: null },

            // Near misses: what stays in a comment, a literal or a body runs nothing.
            { tag: "delete in a comment", sql: "EXPLAIN (ANALYZE /* ) DELETE */) SELECT 1", ro: null, confirm: null },
            { tag: "delete in a literal", sql: "EXPLAIN (ANALYZE, FORMAT JSON) SELECT * FROM t WHERE note = 'DELETE FROM t'",
              ro: null, confirm: null },
            { tag: "parenthesis of a later version before a select", sql: "EXPLAIN ANALYZE /*!99999 ( */ SELECT 1",
              ro: null, confirm: null },
            { tag: "delete in a line comment", sql: "EXPLAIN ANALYZE -- DELETE FROM t\nSELECT 1", ro: null, confirm: null },
            { tag: "delete in a dollar body", sql: "EXPLAIN SELECT $$ DELETE FROM t $$", ro: null, confirm: null },
            { tag: "delete as a quoted name", sql: "EXPLAIN (FORMAT JSON) SELECT \"delete\" FROM t", ro: null, confirm: null },
            { tag: "select with an executable comment", sql: "EXPLAIN ANALYZE SELECT 1 /*!99999 , 2 */", ro: null, confirm: null },
            { tag: "dashes without a blank before a select", sql: "--note\nSELECT 1", ro: null, confirm: null },
            { tag: "hash comment before a select", sql: "# note\nSELECT 1", ro: null, confirm: null }
        ];
    }

    function test_explainForms(data) {
        const readOnlyVerdict = Guard.check([data.sql], readOnly);
        if (data.ro === null) {
            compare(readOnlyVerdict, null);
        } else {
            verify(readOnlyVerdict !== null, "expected a refusal");
            compare(readOnlyVerdict.blocked, true);
            compare(readOnlyVerdict.message, ro);
        }
        const confirmVerdict = Guard.check([data.sql], confirmAll);
        if (data.confirm === null) {
            compare(confirmVerdict, null);
        } else {
            verify(confirmVerdict !== null, "expected a confirmation");
            compare(confirmVerdict.blocked, false);
            compare(confirmVerdict.message, data.confirm.join("\n"));
        }
    }
}
