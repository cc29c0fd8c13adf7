import QtQuick
import QtTest
import "../../../src/qml/workspace/complete.js" as Complete
import "../../../src/qml/ai/aiblocks.js" as AiBlocks

// The two script libraries behind completion and AI blocks, as tables of
// texts and what they must give.
TestCase {
    name: "AiScripts"

    function test_constants() {
        compare(Complete.KEYWORDS.length, 58)
        compare(Complete.KEYWORDS[0], "SELECT")
        compare(Complete.KEYWORDS[57], "NULLIF")
        compare(Complete.KEYWORDS.indexOf("IS NOT NULL"), 23)
        compare(Complete._STOP.length, 34)
        compare(Complete._STOP[33], "LATERAL")
        compare(Complete._ANCHOR, ["FROM", "JOIN", "INTO", "UPDATE"])
        verify(Complete._isStop("where"))
        verify(!Complete._isStop("users"))
    }

    function test_keywords_data() {
        return [
            { tag: "in", stub: "in", want: ["INNER JOIN", "IN", "INTERSECT", "INSERT INTO"] },
            { tag: "or", stub: "or", want: ["ORDER BY", "OR"] },
            { tag: "is", stub: "is", want: ["IS NULL", "IS NOT NULL"] },
            { tag: "de", stub: "De", want: ["DELETE FROM", "DESC"] },
            { tag: "gr", stub: "gr", want: ["GROUP BY"] },
            { tag: "none", stub: "zz", want: [] },
        ]
    }
    function test_keywords(row) {
        const items = Complete.keywordItems(row.stub)
        compare(items.map(i => i.label), row.want)
        for (let i = 0; i < items.length; ++i) {
            compare(items[i].suffix, items[i].label)
            compare(items[i].detail, "keyword")
        }
    }

    function scopeText(scope) {
        return scope.map(e => e.alias ? e.name + " " + e.alias : e.name).join(", ")
    }
    function test_scope_data() {
        return [
            { tag: "join aliases", sql: "SELECT u.na FROM users u JOIN orders o ON o.user_id = u.id", pos: 11, want: "users u, orders o" },
            { tag: "from list", sql: "SELECT * FROM a, b AS c, d e WHERE x", want: "a, b c, d e" },
            { tag: "comma after on", sql: "SELECT * FROM a LEFT JOIN b ON a.id = b.id, c", want: "a, b" },
            { tag: "derived table", sql: "SELECT * FROM (SELECT id FROM inner_t) sub WHERE ab", want: "inner_t" },
            { tag: "update", sql: "UPDATE t SET x = 1 WHERE ab", want: "t" },
            { tag: "insert", sql: "INSERT INTO t (a, b) VALUES", want: "t" },
            { tag: "delete", sql: "DELETE FROM t WHERE ab", want: "t" },
            { tag: "two words after", sql: "SELECT * FROM t1 x y", want: "t1 x" },
            { tag: "repeat in other case", sql: "select * from Users u, users U", want: "Users u" },
            { tag: "word in a string", sql: "SELECT * FROM users WHERE name = 'from x' AND ab", want: "users, x" },
            { tag: "second statement", sql: "SELECT 1; SELECT * FROM t WHERE ab", want: "t" },
            { tag: "first statement", sql: "SELECT * FROM a; SELECT * FROM t", pos: 3, want: "a" },
            { tag: "qualified", sql: "SELECT * FROM public.users pu WHERE pu.", want: "public.users pu" },
            { tag: "dangling as", sql: "SELECT * FROM t AS", want: "t" },
            { tag: "empty", sql: "", want: "" },
        ]
    }
    function test_scope(row) {
        const pos = row.pos !== undefined ? row.pos : row.sql.length
        compare(scopeText(Complete.tablesInScope(row.sql, pos)), row.want)
    }

    function test_statementAt_data() {
        return [
            { tag: "empty", sql: "", pos: 0, want: "" },
            { tag: "middle", sql: "a; b; c", pos: 3, want: " b" },
            { tag: "at a semicolon", sql: "a; b", pos: 1, want: "a" },
            { tag: "semicolon in a string", sql: "x ';' y", pos: 7, want: "' y" },
        ]
    }
    function test_statementAt(row) {
        compare(Complete.statementAt(row.sql, row.pos), row.want)
    }

    function test_tokenize() {
        compare(Complete._tokenize("SELECT u.id, 1.5, x$1 FROM (public.t)"),
                ["SELECT", "u.id", ",", ",", "x$1", "FROM", "(", "public.t", ")"])
    }

    function test_dotted_data() {
        const scope = [{ name: "users", alias: "u" }, { name: "public.orders", alias: "" }, { name: "u", alias: "" }]
        return [
            { tag: "alias", prefix: "u.na", scope: scope, want: "users" },
            { tag: "alias in other case", prefix: "U.", scope: scope, want: "users" },
            { tag: "bare part of a name", prefix: "orders.", scope: scope, want: "public.orders" },
            { tag: "unknown keeps its case", prefix: "s.Tab.x", scope: scope, want: "Tab" },
            { tag: "no qualifier", prefix: "x..", scope: scope, want: null },
            { tag: "leading dot", prefix: ".a", scope: scope, want: null },
            { tag: "no dot", prefix: "users", scope: scope, want: null },
        ]
    }
    function test_dotted(row) {
        compare(Complete.dottedTable(row.prefix, row.scope), row.want)
    }

    function test_findBlock_data() {
        const one = "SELECT 1;\n/* @ai list users */\nSELECT 2"
        const two = "/* @ai a */ x /* @ai b */"
        return [
            { tag: "caret inside", text: one, caret: 15, prompt: "list users", start: 10 },
            { tag: "caret before the opening", text: two, caret: 14, prompt: "b", start: 14 },
            { tag: "caret after the closing", text: two, caret: 11, prompt: "a", start: 0 },
            { tag: "single block anywhere", text: one, caret: 0, prompt: "list users", start: 10 },
            { tag: "two blocks, caret outside", text: two, caret: 12, message: AiBlocks.MULTIPLE },
            { tag: "none", text: "SELECT 1", caret: 0, message: AiBlocks.NO_BLOCK },
            { tag: "no word boundary", text: "/* @aix list */", caret: 0, message: AiBlocks.NO_BLOCK },
            { tag: "no blank before @ai", text: "/*@ai go */", caret: 0, prompt: "go", start: 0 },
            { tag: "empty prompt", text: "/* @ai */", caret: 0, message: AiBlocks.EMPTY_PROMPT },
            { tag: "blank lines only", text: "/* @ai \n\n  */", caret: 0, message: AiBlocks.EMPTY_PROMPT },
            { tag: "multi-line prompt", text: "/*\n @ai first\n  second \n*/", caret: 0, prompt: "first\n  second", start: 0 },
            { tag: "identical blocks, caret in the second", text: "/* @ai q */;/* @ai q */", caret: 15, prompt: "q", start: 12 },
        ]
    }
    function test_findBlock(row) {
        const b = AiBlocks.findBlock(row.text, row.caret)
        if (row.message !== undefined) {
            compare(b.message, row.message)
            return
        }
        compare(b.message, undefined)
        compare(b.prompt, row.prompt)
        compare(b.start, row.start)
        compare(row.text.substring(b.start, b.end), b.text)
        verify(b.text.endsWith("*/"))
    }

    function test_place_data() {
        return [
            { tag: "replaced", text: "a /* @ai q */ b", block: "/* @ai q */", sql: "SELECT 1", caret: 0,
              want: "a SELECT 1 b", wantCaret: 10 },
            { tag: "first of two", text: "/* @ai q */;/* @ai q */", block: "/* @ai q */", sql: "S", caret: 20,
              want: "S;/* @ai q */", wantCaret: 1 },
            { tag: "empty answer removes", text: "a /* @ai q */ b", block: "/* @ai q */", sql: "", caret: 0,
              want: "a  b", wantCaret: 2 },
            { tag: "edited block: at the caret", text: "/* @ai q2 */ x", block: "/* @ai q */", sql: "S", caret: 14,
              want: "/* @ai q2 */ xS", wantCaret: 15 },
            { tag: "caret past the end", text: "ab", block: "/* @ai q */", sql: "S", caret: 99, want: "abS", wantCaret: 3 },
        ]
    }
    function test_place(row) {
        const r = AiBlocks.place(row.text, row.block, row.sql, row.caret)
        compare(r.text, row.want)
        compare(r.caret, row.wantCaret)
    }

    function test_payload_data() {
        return [
            { tag: "insert", p: "__insert__:SELECT 1", action: "insert", sql: "SELECT 1" },
            { tag: "replace", p: "__replace__:SELECT 2", action: "replace", sql: "SELECT 2" },
            { tag: "insert empty", p: "__insert__:", action: "insert", sql: "" },
            { tag: "other", p: "SELECT 3", action: "", sql: "" },
        ]
    }
    function test_payload(row) {
        const r = AiBlocks.payload(row.p)
        compare(r.action, row.action)
        compare(r.sql, row.sql)
    }

    function test_schemaSummary() {
        compare(AiBlocks.schemaSummary([]), "")
        compare(AiBlocks.schemaSummary(null), "")
        compare(AiBlocks.schemaSummary([
            { name: "users", type: "table", columns: [{ name: "id", type: "INTEGER", pk: true },
                                                      { name: "email", type: "TEXT", pk: false }] },
            { name: "v", type: "view", columns: [{ name: "n", type: "INT" }] }]),
            "users(id INTEGER PRIMARY KEY, email TEXT)\nv(n INT)")
    }

    // A column's type as the schema list declares it, looked up by bare or
    // qualified table name in any letter case; "column" where none is known.
    function test_columnType_data() {
        const schemas = [
            { name: "public", tables: [
                { name: "Orders", type: "table", columns: [{ name: "Placed", type: "date" }, { name: "total", type: "numeric(12,2)" },
                                                           { name: "note", type: "" }] },
                { name: "users", type: "table", columns: [{ name: "id", type: "integer" }] }] },
            { name: "audit", tables: [
                { name: "users", type: "table", columns: [{ name: "id", type: "bigint" }] }] }
        ]
        return [
            { tag: "bare name", schemas: schemas, table: "orders", column: "placed", type: "date" },
            { tag: "qualified name", schemas: schemas, table: "public.Orders", column: "TOTAL", type: "numeric(12,2)" },
            { tag: "a bare name two schemas share takes the first", schemas: schemas, table: "users", column: "id", type: "integer" },
            { tag: "the other schema by its qualified name", schemas: schemas, table: "audit.users", column: "id", type: "bigint" },
            { tag: "unknown schema falls back to the bare name", schemas: schemas, table: "other.orders", column: "placed", type: "date" },
            { tag: "no declared type", schemas: schemas, table: "orders", column: "note", type: "column" },
            { tag: "unknown column", schemas: schemas, table: "orders", column: "nope", type: "column" },
            { tag: "unknown table", schemas: schemas, table: "nope", column: "id", type: "column" },
            { tag: "a column named like an Object member", schemas: schemas, table: "orders", column: "constructor", type: "column" },
            { tag: "no schema list", schemas: undefined, table: "orders", column: "placed", type: "column" }
        ]
    }
    function test_columnType(row) {
        compare(Complete.columnType(Complete.declaredTypes(row.schemas), row.table, row.column, "column"), row.type)
    }
}
