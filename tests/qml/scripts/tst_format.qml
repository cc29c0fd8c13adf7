import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/workspace/format.js" as Fmt

// The SQL formatter (the C++ test tst_scriptsql runs formatted texts on the
// servers and compares their results).
TestCase {
    name: "Format"

    function test_format_data() {
        return [
            { tag: "blank input unchanged", sql: "  \n\n\t ", expect: "  \n\n\t " },
            { tag: "empty", sql: "", expect: "" },
            { tag: "six lines, case kept", sql: "select a, b from t where x = 1 order by a",
              expect: "select\n  a,\n  b\nfrom t \nwhere x = 1 \norder by a" },
            { tag: "star stays on the select line", sql: "SELECT * FROM t", expect: "SELECT *\nFROM t" },
            { tag: "commas inside calls, literals and brackets", sql: "SELECT count(a, b), 'x,y', arr[1,2] FROM t",
              expect: "SELECT\n  count(a, b),\n  'x,y',\n  arr[1,2]\nFROM t" },
            { tag: "doubled and trailing commas", sql: "SELECT a,, b, FROM t", expect: "SELECT\n  a,\n  b\nFROM t" },
            { tag: "leading comma", sql: "SELECT ,a FROM t", expect: "SELECT a\nFROM t" },
            { tag: "commas alone", sql: "SELECT ,, FROM t", expect: "SELECT\nFROM t" },
            { tag: "two statements, blank lines dropped", sql: "SELECT 1;\n\n\nSELECT 2", expect: "SELECT 1;\nSELECT 2" },
            { tag: "unknown word before join", sql: "SELECT * FROM a NATURAL JOIN b",
              expect: "SELECT *\nFROM a NATURAL \nJOIN b" },
            { tag: "from inside a call", sql: "SELECT EXTRACT(YEAR FROM d) FROM t",
              expect: "SELECT EXTRACT(YEAR\nFROM d) \nFROM t" },
            { tag: "subquery without indentation", sql: "SELECT * FROM (SELECT a FROM t) s",
              expect: "SELECT *\nFROM (\nSELECT a\nFROM t) s" },
            { tag: "keyword inside a name, keyword after a dot", sql: "SELECT created_from, t.from FROM t",
              expect: "SELECT\n  created_from,\n  t.\nfrom \nFROM t" },
            { tag: "multi-line literal", sql: "SELECT 'a\n  b' FROM t", expect: "SELECT 'a\n  b'\nFROM t" },
            { tag: "line comments end their lines", sql: "SELECT a -- first\n, b FROM t WHERE x = 1 -- c\nAND y = 2",
              expect: "SELECT\n  a -- first\n,\n  b\nFROM t \nWHERE x = 1 -- c\nAND y = 2" },
            { tag: "comment before a clause keeps the blank", sql: "SELECT a -- c\nFROM t",
              expect: "SELECT a -- c\nFROM t" },
            { tag: "quoted word in a comment", sql: "-- say 'hi'\nSELECT 1", expect: "-- say 'hi' \nSELECT 1" },
            { tag: "apostrophe in a comment, later literal kept", sql: "-- don't\nSELECT 'a  b'  FROM t",
              expect: "-- don't \nSELECT 'a  b'\nFROM t" },
            { tag: "apostrophe in a comment, later multi-line literal kept", sql: "-- it's\nSELECT 'a\n  b'",
              expect: "-- it's \nSELECT 'a\n  b'" },
            { tag: "apostrophe in a quoted identifier", sql: "SELECT \"o'k\",  'a  b' FROM t",
              expect: "SELECT\n  \"o'k\",\n  'a  b'\nFROM t" },
            { tag: "block comment unchanged", sql: "/* Select the\n   rows from t */\nSELECT a FROM t",
              expect: "/* Select the\n   rows from t */ \nSELECT a\nFROM t" },
            { tag: "unclosed quote is ordinary text", sql: "SELECT 'abc FROM t", expect: "SELECT 'abc\nFROM t" },
            { tag: "distinct and long keywords", sql: "SELECT DISTINCT a, b FROM t LEFT OUTER JOIN u ON 1=1 GROUP BY a",
              expect: "SELECT DISTINCT\n  a,\n  b\nFROM t \nLEFT OUTER JOIN u ON 1=1 \nGROUP BY a" },
            { tag: "insert into breaks once", sql: "insert into t (a, b) values (1, 2)",
              expect: "insert into t (a, b) \nvalues (1, 2)" },
            { tag: "control character of the input", sql: "SELECT '\u0001', x\u00010\u0001 FROM t",
              expect: "SELECT\n  '\u0001',\n  x\u00010\u0001\nFROM t" },

            // Dialects.
            { tag: "MySQL backslash escape and hash comment", driver: "QMYSQL",
              sql: "SELECT 'it\\'s  -- x', b # note\nFROM t",
              expect: "SELECT\n  'it\\'s  -- x',\n  b # note\nFROM t" },
            { tag: "MySQL hash comment followed by code", driver: "QMARIADB", sql: "SELECT a # c\n, b FROM t",
              expect: "SELECT\n  a # c\n,\n  b\nFROM t" },
            { tag: "MySQL double dash needs a blank", driver: "QMYSQL", sql: "SELECT 1--1, 2\nFROM t",
              expect: "SELECT\n  1--1,\n  2\nFROM t" },
            { tag: "PostgreSQL dollar body", driver: "QPSQL", sql: "SELECT $$a  FROM   b$$ AS x FROM t",
              expect: "SELECT $$a  FROM   b$$ AS x\nFROM t" },
            { tag: "PostgreSQL tagged dollar body", driver: "QPSQL",
              sql: "CREATE FUNCTION f() RETURNS int AS $fn$\nSELECT  1\n$fn$ LANGUAGE sql",
              expect: "CREATE FUNCTION f() RETURNS int AS $fn$\nSELECT  1\n$fn$ LANGUAGE sql" },
            { tag: "PostgreSQL escape string", driver: "QPSQL", sql: "SELECT E'a\\'  FROM' FROM t",
              expect: "SELECT E'a\\'  FROM'\nFROM t" },
            { tag: "PostgreSQL nested comment", driver: "QPSQL", sql: "/* a /* b */ FROM  c */ SELECT 1",
              expect: "/* a /* b */ FROM  c */ \nSELECT 1" },
            // Formatting never changes what a statement means.
            { tag: "MySQL dashes before a clause keyword stay code", driver: "QMYSQL",
              sql: "SELECT price--OFFSET FROM t", expect: "SELECT price--OFFSET\nFROM t" },
            { tag: "MySQL dashes before a dropped comma stay code", driver: "QMYSQL",
              sql: "SELECT --,\fSELECT 1", expect: "SELECT --, \nSELECT 1" },
            { tag: "MySQL dashes before a comma in a list", driver: "QMYSQL",
              sql: "SELECT a--, b FROM t", expect: "SELECT\n  a--,\n  b\nFROM t" },
            { tag: "MariaDB dashes before limit", driver: "QMARIADB", sql: "SELECT a--LIMIT 1",
              expect: "SELECT a--LIMIT 1" },
            { tag: "no-break space before a dollar sign belongs to the name", driver: "QPSQL",
              sql: "CREATE FUNCTION f() RETURNS int AS\u00a0$$ SELECT 1, 2 $$ LANGUAGE sql",
              expect: "CREATE FUNCTION f() RETURNS int AS\u00a0$$ \nSELECT\n  1,\n  2 $$ LANGUAGE sql" },
            { tag: "no-break space before E makes no escape string", driver: "QPSQL",
              sql: "SELECT\u00a0E'\\'' FROM t", expect: "SELECT\u00a0E'\\'' \nFROM t" },
            { tag: "line separator belongs to the name", driver: "QPSQL", sql: "SELECT a FROM t\u2028WHERE x = 1",
              expect: "SELECT a\nFROM t\u2028WHERE x = 1" },
            { tag: "no-break space is not trimmed from an item", driver: "", sql: "SELECT a,\u00a0b FROM t",
              expect: "SELECT\n  a,\n  \u00a0b\nFROM t" },
            { tag: "keyword after a non-ASCII letter is part of the name", driver: "", sql: "SELECT \u00e9FROM FROM t",
              expect: "SELECT \u00e9FROM\nFROM t" },
            { tag: "PostgreSQL has no backtick names", driver: "QPSQL", sql: "SELECT `it's`, 'a  b' FROM t",
              expect: "SELECT `it's`, 'a b'\nFROM t" },
            { tag: "SQLite bracketed names", driver: "QSQLITE", sql: "SELECT [a  b], [from] FROM t",
              expect: "SELECT\n  [a  b],\n  [from]\nFROM t" },
            // The quote nothing closes is read past the backslash of the next
            // literal before the scan goes back to just after it: that
            // literal keeps its escaped quote and its two blanks.
            { tag: "a literal after a quote nothing closes", driver: "QMYSQL",
              sql: "SELECT 'a, \"b\\\"  c\", d'' FROM t",
              expect: "SELECT\n  'a,\n  \"b\\\"  c\",\n  d''\nFROM t" }
        ];
    }

    function test_format(data) {
        compare(Fmt.format(data.sql, data.driver), data.expect);
    }

    // Without the dialect a MySQL escape is not known: the one-argument form
    // reads the standard way, and the text after the backslash is code.
    function test_standardFormWithoutDriver() {
        compare(Fmt.format("SELECT 'it\\'s  x', b FROM t"), "SELECT\n  'it\\'s x',\n  b\nFROM t");
    }

    // A quote or comment that nothing closes is scanned once, not once for
    // every quote or opener after it, and the text comes back with only its
    // white space changed. The time is judged against a text of the same
    // length whose regions all close, timed alike in the same run, so a
    // loaded machine slows both: a scan per opener is hundreds of times
    // slower than that, a single scan a few times at most.
    function test_unclosedRegionsScanOnce_data() {
        const texts = [
            { tag: "escaped quotes", sql: "x1 " + "\\'".repeat(4000) },
            { tag: "escaped double quotes", sql: "x1 " + "\\\"".repeat(4000) },
            { tag: "block comments", sql: "SELECT 1 " + "/*".repeat(4000) },
            { tag: "nested comments left open", sql: "SELECT 1 " + "/* /* */".repeat(1000) }
        ];
        const rows = [];
        for (const driver of ["QPSQL", "QMYSQL", "QSQLITE", ""]) {
            for (const t of texts)
                rows.push({ tag: t.tag + ", " + (driver || "default"), sql: t.sql, driver: driver });
        }
        return rows;
    }
    function test_unclosedRegionsScanOnce(data) {
        verify(data.sql.length >= 8000);
        const closed = "SELECT 1 " + "'a' /* b */ ".repeat(Math.ceil(data.sql.length / 12));
        function fastest(sql) {
            let best = Infinity;
            for (let i = 0; i < 3; ++i) {
                const start = Date.now();
                Fmt.format(sql, data.driver);
                best = Math.min(best, Date.now() - start);
            }
            return best;
        }
        const reference = fastest(closed);
        const elapsed = fastest(data.sql);
        verify(elapsed <= 20 * reference + 20, elapsed + " ms against " + reference + " ms for closed regions");
        const out = Fmt.format(data.sql, data.driver);
        compare(out.replace(/\s+/g, ""), data.sql.replace(/\s+/g, ""));
    }

    // What every result holds, whatever the input: each protected piece exactly
    // as typed, and outside them no empty line and no white space at either end.
    function test_properties_data() {
        return [
            { tag: "blank lines everywhere", driver: "", pieces: [],
              sql: "\n\n  SELECT a ,\n\n b\n\n FROM t\n\n\n WHERE x  =  1\n\n" },
            { tag: "comments and literals", driver: "", pieces: ["-- head", "/* block\n\n body */", "'x\n\ny'", "\"q  q\"", "-- tail"],
              sql: "-- head\n/* block\n\n body */ SELECT 'x\n\ny', \"q  q\" -- tail" },
            { tag: "MySQL forms", driver: "QMYSQL", pieces: ["# h", "`a  b`", "'c\\'d'", "# t"],
              sql: "# h\nSELECT `a  b`, 'c\\'d' FROM t # t" },
            { tag: "PostgreSQL forms", driver: "QPSQL", pieces: ["$$ a\n\n b $$", "E'\\''"],
              sql: "SELECT $$ a\n\n b $$, E'\\'' FROM t" }
        ];
    }

    function test_properties(data) {
        let out = Fmt.format(data.sql, data.driver);
        for (const piece of data.pieces) {
            verify(out.indexOf(piece) >= 0, JSON.stringify(piece) + " changed in " + JSON.stringify(out));
            out = out.split(piece).join("X");
        }
        compare(out, out.trim());
        for (const line of out.split("\n"))
            verify(line.trim().length > 0, "empty line in " + JSON.stringify(out));
    }

    function test_splitCols_data() {
        return [
            { tag: "plain", cols: "a, b ,c", expect: ["a", "b", "c"] },
            { tag: "nesting", cols: "f(a, (b, c)), d[1, 2], e", expect: ["f(a, (b, c))", "d[1, 2]", "e"] },
            { tag: "depth below zero", cols: "a), b, c", expect: ["a), b, c"] },
            { tag: "empty items dropped", cols: ", a,, ,b,", expect: ["a", "b"] }
        ];
    }

    function test_splitCols(data) {
        compare(Fmt._splitCols(data.cols), data.expect);
    }
}
