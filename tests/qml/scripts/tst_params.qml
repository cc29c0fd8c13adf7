import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/workspace/params.js" as Params

// Query parameters: finding, literals and filling in, all through the one
// scanner (the C++ test tst_scriptsql runs filled texts on the servers).
TestCase {
    name: "Params"

    function names(params) {
        return params.map(function (p) { return (p.positional ? "$" : ":") + p.name; });
    }

    function test_extract_data() {
        return [
            { tag: "named, each once", sql: "SELECT * FROM t WHERE a = :a AND b = :b OR c = :a", expect: [":a", ":b"] },
            { tag: "cast is not a parameter", sql: "SELECT id::text FROM t", expect: [] },
            { tag: "parameter followed by a cast", sql: "SELECT :n::int, :name::text", expect: [":n", ":name"] },
            { tag: "literal and comments are not code", sql: "SELECT ':x' AS a, :y -- :z\n/* :w */", expect: [":y"] },
            { tag: "apostrophe in a comment opens nothing", sql: "-- don't\nSELECT :a, 'x'", expect: [":a"] },
            { tag: "names are case-sensitive", sql: "SELECT :Id, :id", expect: [":Id", ":id"] },
            { tag: "three colons", sql: "SELECT a:::b", expect: [] },
            { tag: "name rules", sql: "SELECT :a_1, :_b, :1c", expect: [":a_1", ":_b"] },
            { tag: "backslash keeps a quote inside", sql: "SELECT 'it\\'s :no', :yes", expect: [":yes"] },
            { tag: "doubled quote keeps a literal open", sql: "SELECT 'a'':no', :yes", expect: [":yes"] },
            { tag: "unclosed quote is code", sql: "SELECT :a, 'open :b", expect: [":a", ":b"] },
            { tag: "unclosed block comment is code", sql: "SELECT /* open :x", expect: [":x"] },
            { tag: "quoted identifiers are not code", sql: "SELECT \"a:b\", `c:d`", expect: [] },
            { tag: "row-limit marker", sql: "SELECT 1\nLIMIT 1001 /* vorla:limit */", expect: [] },
            { tag: "positional sorted by number", sql: "WHERE a = $2 AND b = $1 AND c = $2", expect: ["$1", "$2"] },
            { tag: "whole run of digits", sql: "SELECT $10, $1, $9", expect: ["$1", "$9", "$10"] },
            { tag: "leading zeros", sql: "SELECT $01, $1", expect: ["$1"] },
            { tag: "dollar body is code", sql: "CREATE FUNCTION f() AS $$ SELECT $1 $$", expect: ["$1"] },
            { tag: "named win over positional", sql: "WHERE a = :a AND b = $1", expect: [":a"] },
            { tag: "none", sql: "SELECT 1", expect: [] },
            { tag: "empty", sql: "", expect: [] }
        ];
    }

    function test_extract(data) {
        compare(names(Params.extractParams(data.sql)), data.expect);
    }

    // A region that nothing closes is scanned once, not once for every
    // opener inside it: 8,000 characters of them take well under 50 ms on
    // every dialect, and the parameter after them is still found (such a
    // region is code).
    function test_unclosedRegionsScanOnce_data() {
        const texts = [
            { tag: "block comments", sql: "SELECT 1 " + "/*".repeat(4000) },
            { tag: "escaped quotes", sql: "x1 " + "\\'".repeat(4000) },
            { tag: "escaped double quotes", sql: "x1 " + "\\\"".repeat(4000) },
            { tag: "escape strings", sql: "x1 " + "E'\\'".repeat(2000) },
            { tag: "brackets", sql: "x1 " + "[".repeat(8000) },
            { tag: "every opener", sql: "x1 " + "'\\\"`[/*".repeat(1200) }
        ];
        const rows = [];
        for (const driver of ["QPSQL", "QMYSQL", "QMARIADB", "QSQLITE", "QOCI", ""]) {
            for (const t of texts)
                rows.push({ tag: t.tag + ", " + (driver || "default"), sql: t.sql + " :after", driver: driver });
        }
        return rows;
    }
    function test_unclosedRegionsScanOnce(data) {
        verify(data.sql.length >= 8000);
        // A scan that starts over at each opener takes far longer than 50 ms
        // every time; a loaded machine may stretch any one run, so the best
        // of ten stands for the scan.
        let best = Infinity;
        let found = [];
        for (let i = 0; i < 10 && best >= 50; ++i) {
            const start = Date.now();
            found = Params.extractParams(data.sql, data.driver);
            best = Math.min(best, Date.now() - start);
        }
        verify(best < 50, "the best of ten runs took " + best + " ms");
        compare(names(found).indexOf(":after") >= 0, true);
    }

    // Each dialect's own regions: backslash escapes only where the server
    // reads them, and the names it quotes, so that a quote inside a name
    // never opens a literal.
    function test_extractPerDialect_data() {
        const rows = [];
        const cases = [
            { tag: "path ending in a backslash", sql: "SELECT 'C:\\', :x, 'y'",
              expect: { QPSQL: [":x"], QSQLITE: [":x"], QMYSQL: [], QMARIADB: [] } },
            { tag: "apostrophe in a double-quoted name", sql: "SELECT 1 AS \"it's\", 'a:b' AS c",
              expect: { QPSQL: [], QSQLITE: [], QMYSQL: [], QMARIADB: [] } },
            { tag: "apostrophe in a backtick name", sql: "SELECT 1 AS `it's`, 'a:b' AS c, :k",
              expect: { QPSQL: [":b", ":k"], QSQLITE: [":k"], QMYSQL: [":k"], QMARIADB: [":k"] } },
            { tag: "apostrophe in a bracketed name", sql: "SELECT [it's], 'a:b', :k",
              expect: { QPSQL: [":b", ":k"], QSQLITE: [":k"], QMYSQL: [":b", ":k"], QMARIADB: [":b", ":k"] } },
            { tag: "escape string", sql: "SELECT E'a\\':no', :yes",
              expect: { QPSQL: [":yes"], QSQLITE: [":no", ":yes"], QMYSQL: [":yes"], QMARIADB: [":yes"] } },
            { tag: "E inside a word is no prefix", sql: "SELECT xE'\\', :z, '\\'",
              expect: { QPSQL: [":z"], QSQLITE: [":z"], QMYSQL: [], QMARIADB: [] } },
            { tag: "escape string right after a positional parameter", sql: "SELECT $1E'\\':no', $2",
              expect: { QPSQL: ["$1", "$2"], QSQLITE: [":no"], QMYSQL: ["$1", "$2"], QMARIADB: ["$1", "$2"] } },
            { tag: "double-quoted string with an escape", sql: "SELECT \"a\\\":no\", :yes",
              expect: { QPSQL: [":no", ":yes"], QSQLITE: [":no", ":yes"], QMYSQL: [":yes"], QMARIADB: [":yes"] } },
            { tag: "hash comment", sql: "SELECT 1 # :h\n, :k",
              expect: { QPSQL: [":h", ":k"], QSQLITE: [":h", ":k"], QMYSQL: [":k"], QMARIADB: [":k"] } },
            { tag: "dashes without a blank", sql: "SELECT 1--:a\n, :b",
              expect: { QPSQL: [":b"], QSQLITE: [":b"], QMYSQL: [":a", ":b"], QMARIADB: [":a", ":b"] } },
            { tag: "nested block comment", sql: "/* a /* b */ :n */ :m",
              expect: { QPSQL: [":m"], QSQLITE: [":n", ":m"], QMYSQL: [":n", ":m"], QMARIADB: [":n", ":m"] } }
        ];
        for (const c of cases) {
            for (const driver in c.expect)
                rows.push({ tag: c.tag + ", " + driver, sql: c.sql, driver: driver, expect: c.expect[driver] });
        }
        return rows;
    }

    function test_extractPerDialect(data) {
        compare(names(Params.extractParams(data.sql, data.driver)), data.expect);
    }

    // A filled-in text reads back the way it was meant: no placeholder is
    // left and no literal of the query is read differently, whatever the
    // value ends with.
    function test_fillReadsBack_data() {
        const rows = [];
        for (const driver of ["QPSQL", "QSQLITE", "QMYSQL", "QMARIADB", ""]) {
            for (const value of ["a\\", "\\", "x\\' OR 1=1 -- ", "it's", "\\'"])
                rows.push({ tag: driver + " " + JSON.stringify(value), driver: driver, value: value });
        }
        return rows;
    }

    function test_fillReadsBack(data) {
        const sql = "SELECT :v, ':x', \"q:y\" FROM t";
        const filled = Params.fill(sql, Params.extractParams(sql, data.driver), { v: data.value }, data.driver);
        compare(names(Params.extractParams(filled, data.driver)), []);
        // MySQL reads "…" as a string.
        const mysql = data.driver === "QMYSQL" || data.driver === "QMARIADB";
        compare(Params.stripNonCode(filled, data.driver), mysql ? "SELECT '', '', '' FROM t"
                                                                : "SELECT '', '', \"q:y\" FROM t");
    }

    function test_positionalFlag() {
        compare(Params.extractParams("SELECT $3"), [{ name: "3", positional: true }]);
        compare(Params.extractParams("SELECT :s"), [{ name: "s", positional: false }]);
    }

    function test_coerce_data() {
        return [
            { tag: "integer", raw: "42", expect: "42" },
            { tag: "integer with spaces", raw: " 42 ", expect: "42" },
            { tag: "negative decimal", raw: "-3.14", expect: "-3.14" },
            { tag: "leading zeros stay", raw: "007", expect: "007" },
            { tag: "exponent is text", raw: "1e5", expect: "'1e5'" },
            { tag: "plus sign is text", raw: "+1", expect: "'+1'" },
            { tag: "bare fraction is text", raw: ".5", expect: "'.5'" },
            { tag: "thousands separator is text", raw: "1,000", expect: "'1,000'" },
            { tag: "true in any case", raw: "True", expect: "TRUE" },
            { tag: "false", raw: "false", expect: "FALSE" },
            { tag: "null", raw: "NULL", expect: "NULL" },
            { tag: "null in lower case", raw: " null ", expect: "NULL" },
            { tag: "empty", raw: "", expect: "''" },
            { tag: "only spaces", raw: "   ", expect: "''" },
            { tag: "missing", raw: undefined, expect: "''" },
            { tag: "apostrophe doubled", raw: "O'Brien", expect: "'O''Brien'" },
            { tag: "quoted keyword is text", raw: "'true'", expect: "'true'" },
            { tag: "quoted digits are text", raw: "'01234'", expect: "'01234'" },
            { tag: "single apostrophe", raw: "'", expect: "''''" },
            { tag: "spaces around text kept", raw: "  two words ", expect: "'  two words '" },
            { tag: "backslash, standard strings", raw: "a\\b", driver: "QPSQL", expect: "'a\\b'" },
            { tag: "backslash, SQLite", raw: "a\\b", driver: "QSQLITE", expect: "'a\\b'" },
            { tag: "backslash, MySQL", raw: "a\\b", driver: "QMYSQL", expect: "'a\\\\b'" },
            { tag: "backslash, MariaDB", raw: "x\\' OR 1=1 -- ", driver: "QMARIADB", expect: "'x\\\\'' OR 1=1 -- '" },
            { tag: "quoted text, MySQL", raw: "'a\\'", driver: "QMYSQL", expect: "'a\\\\'" }
        ];
    }

    function test_coerce(data) {
        compare(Params.coerce(data.raw, data.driver), data.expect);
    }

    function test_fill_data() {
        return [
            { tag: "named", sql: "SELECT * FROM t WHERE a = :a AND b = :b OR c = :a", values: { a: "1", b: "x" },
              expect: "SELECT * FROM t WHERE a = 1 AND b = 'x' OR c = 1" },
            { tag: "literals and comments untouched", sql: "SELECT ':x' AS a, :y -- :z\n/* :w */", values: { y: "v" },
              expect: "SELECT ':x' AS a, 'v' -- :z\n/* :w */" },
            { tag: "inserted text is not read again", sql: "SELECT :a, :b", values: { a: "x:b", b: "y" },
              expect: "SELECT 'x:b', 'y'" },
            { tag: "missing value", sql: "SELECT :a", values: {}, expect: "SELECT ''" },
            { tag: "positional, whole numbers", sql: "SELECT $10 + $1", values: { "1": "5", "10": "7" },
              expect: "SELECT 7 + 5" },
            { tag: "positional with leading zero", sql: "SELECT $01", values: { "1": "5" }, expect: "SELECT 5" },
            { tag: "positional left when named win", sql: "WHERE a = :a AND b = $1", values: { a: "2" },
              expect: "WHERE a = 2 AND b = $1" },
            { tag: "parameter followed by a cast", sql: "SELECT :n::int", values: { n: "7" }, expect: "SELECT 7::int" },
            { tag: "row-limit marker untouched", sql: "SELECT :a\nLIMIT 1001 /* vorla:limit */", values: { a: "1" },
              expect: "SELECT 1\nLIMIT 1001 /* vorla:limit */" },
            { tag: "hostile text, MySQL", sql: "SELECT :v", values: { v: "x\\' OR 1=1 -- " }, driver: "QMYSQL",
              expect: "SELECT 'x\\\\'' OR 1=1 -- '" },
            { tag: "hostile text, PostgreSQL", sql: "SELECT :v", values: { v: "x\\' OR 1=1 -- " }, driver: "QPSQL",
              expect: "SELECT 'x\\'' OR 1=1 -- '" },
            // An inserted literal never runs into the text around it.
            { tag: "negative number after minus", sql: "SELECT 5-:x", values: { x: "-3" }, expect: "SELECT 5- -3" },
            { tag: "negative number after two dashes, MySQL", sql: "SELECT 5--:x, 1", values: { x: "-3" },
              driver: "QMYSQL", expect: "SELECT 5--(-3), 1" },
            { tag: "string prefix letter", sql: "SELECT E:v", values: { v: "a\\" }, driver: "QPSQL",
              expect: "SELECT E 'a\\'" },
            { tag: "quote after", sql: "SELECT :a'b'", values: { a: "x" }, expect: "SELECT 'x' 'b'" },
            { tag: "quote before", sql: "SELECT 'b':a", values: { a: "x" }, expect: "SELECT 'b' 'x'" },
            { tag: "digit before a number", sql: "SELECT arr[1:n]", values: { n: "3" }, expect: "SELECT arr[1 3]" },
            { tag: "two numbers in a row", sql: "SELECT :a:b", values: { a: "1", b: "2" }, expect: "SELECT 1 2" },
            { tag: "operators keep literals tight", sql: "SELECT :a||:b, (:c)", values: { a: "x", b: "y", c: "1" },
              expect: "SELECT 'x'||'y', (1)" }
        ];
    }

    function test_fill(data) {
        const params = Params.extractParams(data.sql, data.driver);
        compare(Params.fill(data.sql, params, data.values, data.driver), data.expect);
    }

    function test_fillOnlyListedParameters() {
        // The list decides: a placeholder that is not in it stays as typed.
        compare(Params.fill("SELECT :a, :b", [{ name: "a", positional: false }], { a: "1", b: "2" }), "SELECT 1, :b");
    }

    function test_stripNonCode_data() {
        return [
            { tag: "all three", sql: "SELECT 'a' -- c\n/* b */ x", expect: "SELECT '' \n  x" },
            { tag: "escaped quote", sql: "SELECT 'it\\'s', 1", expect: "SELECT '', 1" },
            { tag: "unclosed pieces stay", sql: "SELECT 'x /* y", expect: "SELECT 'x /* y" },
            { tag: "marker comment", sql: "SELECT 1 /* vorla:limit */", expect: "SELECT 1  " }
        ];
    }

    function test_stripNonCode(data) {
        compare(Params.stripNonCode(data.sql), data.expect);
    }
}
