import QtQuick
import QtTest
import Kavrin
import "qrc:/qt/qml/Vorla/src/qml/results/celledit.js" as CellEdit
import "qrc:/qt/qml/Vorla/src/qml/workspace/panels.js" as Panels
import "qrc:/qt/qml/Vorla/src/qml/workspace/statusbar.js" as Sb
import "qrc:/qt/qml/Vorla/src/qml/workspace/commands.js" as Commands
import "qrc:/qt/qml/Vorla/src/qml/common/sqlfiles.js" as SqlFiles
import "qrc:/qt/qml/Vorla/src/qml/workspace/topbar.js" as TopBar

// The workspace controller's script libraries: cell-edit SQL and which
// results may be edited, the panel state machine, the status bar's items and
// numbers, the palette's entries, file and link texts, and the top bar's
// menu rows.
TestCase {
    name: "WorkspaceScripts"

    // --- Cell edits

    function test_update_data() {
        const key = (name, value, kind) => ({ name: name, value: value, kind: kind })
        return [
            { tag: "PostgreSQL", table: "users", col: "email", value: "new", kind: "text",
              keys: [key("id", "7", "number")], driver: "QPSQL",
              sql: "UPDATE \"users\" SET \"email\" = 'new' WHERE \"id\" = 7" },
            { tag: "MariaDB backticks", table: "users", col: "email", value: "new", kind: "text",
              keys: [key("id", "7", "number")], driver: "QMARIADB",
              sql: "UPDATE `users` SET `email` = 'new' WHERE `id` = 7" },
            { tag: "quote doubled", table: "t", col: "c", value: "It's", kind: "text",
              keys: [key("id", "1", "number")], driver: "QPSQL", sql: "UPDATE \"t\" SET \"c\" = 'It''s' WHERE \"id\" = 1" },
            { tag: "MySQL backslash", table: "t", col: "c", value: "C:\\tmp", kind: "text",
              keys: [key("id", "1", "number")], driver: "QMYSQL", sql: "UPDATE `t` SET `c` = 'C:\\\\tmp' WHERE `id` = 1" },
            { tag: "PostgreSQL backslash as is", table: "t", col: "c", value: "C:\\tmp", kind: "text",
              keys: [key("id", "1", "number")], driver: "QPSQL", sql: "UPDATE \"t\" SET \"c\" = 'C:\\tmp' WHERE \"id\" = 1" },
            { tag: "empty is the empty string", table: "t", col: "c", value: "", kind: "text",
              keys: [key("id", "1", "number")], driver: "QPSQL", sql: "UPDATE \"t\" SET \"c\" = '' WHERE \"id\" = 1" },
            { tag: "typed NULL is text", table: "t", col: "c", value: "NULL", kind: "text",
              keys: [key("id", "1", "number")], driver: "QPSQL", sql: "UPDATE \"t\" SET \"c\" = 'NULL' WHERE \"id\" = 1" },
            { tag: "composite key", table: "t", col: "c", value: "v", kind: "text",
              keys: [key("a", "1", "number"), key("b", "x", "text")], driver: "QPSQL",
              sql: "UPDATE \"t\" SET \"c\" = 'v' WHERE \"a\" = 1 AND \"b\" = 'x'" },
            { tag: "text key 007 stays text", table: "t", col: "c", value: "v", kind: "text",
              keys: [key("code", "007", "text")], driver: "QPSQL", sql: "UPDATE \"t\" SET \"c\" = 'v' WHERE \"code\" = '007'" },
            { tag: "number column bare, exponent too", table: "t", col: "n", value: "-2.5e3", kind: "number",
              keys: [key("id", "3", "number")], driver: "QSQLITE", sql: "UPDATE \"t\" SET \"n\" = -2.5e3 WHERE \"id\" = 3" },
            { tag: "number column, not a number", table: "t", col: "n", value: "1; DROP TABLE t", kind: "number",
              keys: [key("id", "3", "number")], driver: "QSQLITE",
              sql: "UPDATE \"t\" SET \"n\" = '1; DROP TABLE t' WHERE \"id\" = 3" },
            { tag: "hostile names", table: "we\"ird", col: "c`o", value: "x", kind: "text",
              keys: [key("i\"d", "1", "number")], driver: "QPSQL",
              sql: "UPDATE \"we\"\"ird\" SET \"c`o\" = 'x' WHERE \"i\"\"d\" = 1" },
            { tag: "NULL key", table: "t", col: "c", value: "x", kind: "text",
              keys: [key("id", null, "number")], driver: "QPSQL", sql: "UPDATE \"t\" SET \"c\" = 'x' WHERE \"id\" = NULL" },
            // The old value shown, NULL-safe in each dialect.
            { tag: "old value, PostgreSQL", table: "t", col: "c", value: "x", kind: "text", old: { value: "It's", kind: "text" },
              keys: [key("id", "1", "number")], driver: "QPSQL",
              sql: "UPDATE \"t\" SET \"c\" = 'x' WHERE \"id\" = 1 AND \"c\" IS NOT DISTINCT FROM 'It''s'" },
            { tag: "old number quoted on PostgreSQL (read as the column's type)", table: "t", col: "n", value: "2",
              kind: "number", old: { value: "0.1", kind: "number" }, keys: [key("id", "1", "number")], driver: "QPSQL",
              sql: "UPDATE \"t\" SET \"n\" = 2 WHERE \"id\" = 1 AND \"n\" IS NOT DISTINCT FROM '0.1'" },
            { tag: "old value, SQLite", table: "t", col: "n", value: "2", kind: "number", old: { value: "5", kind: "number" },
              keys: [key("id", "1", "number")], driver: "QSQLITE",
              sql: "UPDATE \"t\" SET \"n\" = 2 WHERE \"id\" = 1 AND \"n\" IS 5" },
            { tag: "old value, MariaDB", table: "t", col: "c", value: "x", kind: "text", old: { value: "C:\\x", kind: "text" },
              keys: [key("id", "1", "number")], driver: "QMARIADB",
              sql: "UPDATE `t` SET `c` = 'x' WHERE `id` = 1 AND `c` <=> 'C:\\\\x'" },
            { tag: "old number, MariaDB: the value or the server's text of it", table: "t", col: "f", value: "0.5",
              kind: "number", old: { value: "0.1", kind: "number" }, keys: [key("id", "1", "number")], driver: "QMARIADB",
              sql: "UPDATE `t` SET `f` = 0.5 WHERE `id` = 1 AND (`f` <=> 0.1 OR CONCAT(`f`) = '0.1')" },
            { tag: "old NULL", table: "t", col: "c", value: "x", kind: "text", old: { value: null, kind: "text" },
              keys: [key("id", "1", "number")], driver: "QMYSQL", sql: "UPDATE `t` SET `c` = 'x' WHERE `id` = 1 AND `c` IS NULL" },
            { tag: "old empty text is not NULL", table: "t", col: "c", value: "x", kind: "text", old: { value: "", kind: "text" },
              keys: [key("id", "1", "number")], driver: "QSQLITE", sql: "UPDATE \"t\" SET \"c\" = 'x' WHERE \"id\" = 1 AND \"c\" IS ''" },
            { tag: "schema", table: "t", schema: "app", col: "c", value: "x", kind: "text", old: { value: "y", kind: "text" },
              keys: [key("id", "1", "number")], driver: "QPSQL",
              sql: "UPDATE \"app\".\"t\" SET \"c\" = 'x' WHERE \"id\" = 1 AND \"c\" IS NOT DISTINCT FROM 'y'" }
        ]
    }
    function test_update(data) {
        compare(CellEdit.updateSql(data.table, data.col, data.value, data.kind, data.keys, data.driver, data.old, data.schema),
                data.sql)
    }

    // Which table and columns an edit may write, from the columns' origins.
    function test_editTarget_data() {
        const o = (table, column, schema) => ({ schema: schema || "", table: table, column: column })
        const none = o("", "")
        return [
            { tag: "own columns", table: "t", keys: ["id"], origins: [o("t", "id"), o("t", "v")],
              want: { table: "t", schema: "", keyAt: [0], columnOf: ["", "v"] } },
            { tag: "an expression named like the key", table: "t", keys: ["id"], origins: [none, o("t", "v")],
              want: { table: "t", schema: "", keyAt: [-1], columnOf: ["", "v"] } },
            { tag: "names swapped", table: "t", keys: ["id"], origins: [o("t", "v"), o("t", "id")],
              want: { table: "t", schema: "", keyAt: [1], columnOf: ["v", ""] } },
            { tag: "case of the name typed, schema kept", table: "T", keys: ["id"], origins: [o("t", "id", "app"), none],
              want: { table: "t", schema: "app", keyAt: [0], columnOf: ["", ""] } },
            { tag: "another table's column", table: "t", keys: ["id"], origins: [o("t", "id"), o("u", "v")],
              want: { table: "t", schema: "", keyAt: [0], columnOf: ["", ""] } },
            { tag: "composite key, one part missing", table: "t", keys: ["a", "b"], origins: [o("t", "a"), o("t", "c")],
              want: { table: "t", schema: "", keyAt: [0, -1], columnOf: ["", "c"] } },
            { tag: "a view over the table", table: "v", keys: ["id"], origins: [o("t", "id"), o("t", "v")], want: null },
            { tag: "no origins (driver says nothing)", table: "t", keys: ["id"], origins: [none, none], want: null },
            { tag: "no key", table: "t", keys: [], origins: [o("t", "id")], want: null }
        ]
    }
    function test_editTarget(data) {
        compare(CellEdit.editTarget(data.table, data.keys, data.origins), data.want)
    }

    function test_addressable_data() {
        return [
            { tag: "plain", sql: "SELECT * FROM users WHERE id > 3 ORDER BY id", n: 1, cols: ["id", "name"], ok: true },
            { tag: "row limit clause", sql: "SELECT * FROM users\nLIMIT 1001 /* vorla:limit */", n: 1, cols: ["id"], ok: true },
            { tag: "join", sql: "SELECT * FROM a JOIN b ON a.id = b.id", n: 1, cols: ["id"], ok: false },
            { tag: "comma list", sql: "SELECT * FROM a, b WHERE a.id = b.id", n: 1, cols: ["id"], ok: false },
            { tag: "comma in function call", sql: "SELECT * FROM generate_series(1, 3) g", n: 1, cols: ["g"], ok: true },
            { tag: "union", sql: "SELECT id FROM a UNION SELECT id FROM b", n: 1, cols: ["id"], ok: false },
            { tag: "distinct", sql: "select distinct id from a", n: 1, cols: ["id"], ok: false },
            { tag: "group by", sql: "SELECT id FROM a GROUP\n BY id", n: 1, cols: ["id"], ok: false },
            { tag: "words in literals and comments", sql: "SELECT * FROM a WHERE n = 'x JOIN y, z' -- UNION\n/* GROUP BY */",
              n: 1, cols: ["id"], ok: true },
            { tag: "quoted name with a comma", sql: "SELECT * FROM \"a, b\"", n: 1, cols: ["id"], ok: true },
            { tag: "two statements", sql: "SELECT * FROM a; SELECT * FROM b", n: 2, cols: ["id"], ok: false },
            { tag: "same column twice", sql: "SELECT id, id FROM a", n: 1, cols: ["id", "id"], ok: false },
            // Each row of a derived table must be one base row too.
            { tag: "self-join in a derived table",
              sql: "SELECT * FROM (SELECT a.id, b.name FROM t a, t b WHERE b.id = a.id + 1) AS t", n: 1,
              cols: ["id", "name"], ok: false },
            { tag: "derived table of one table", sql: "SELECT * FROM (SELECT id, name FROM t WHERE id > 1) AS t",
              n: 1, cols: ["id", "name"], ok: true },
            { tag: "a comma after the FROM clause", sql: "SELECT * FROM t ORDER BY id, name", n: 1,
              cols: ["id", "name"], ok: true },
            { tag: "a function's commas in a derived table",
              sql: "SELECT * FROM (SELECT id FROM generate_series(1, 3) id) s", n: 1, cols: ["id"], ok: true }
        ]
    }
    function test_addressable(data) {
        compare(CellEdit.addressable(data.sql, data.n, data.cols), data.ok)
    }

    // --- Panels

    readonly property var own: ({ schema: true, query: true, results: true, sidebar: false, preview: true })

    function keys(seq) {
        let state = { flags: own, soloed: "", preSolo: null }
        const toasts = []
        for (let i = 0; i < seq.length; ++i) {
            const step = seq[i]
            state = step.solo ? Panels.solo(state.flags, state.soloed, state.preSolo, step.solo)
                  : step.toggle ? Panels.toggle(state.flags, step.toggle)
                  : Panels.restore(state.flags, state.soloed, state.preSolo)
            toasts.push(state.toast)
        }
        state.toasts = toasts
        return state
    }

    function test_panels_data() {
        return [
            { tag: "solo query twice restores, preview too", seq: [{ solo: "query" }, { solo: "query" }],
              flags: own, soloed: "", toasts: [true, false] },
            { tag: "solo query shows only the editor", seq: [{ solo: "query" }],
              flags: { schema: false, query: true, results: false, sidebar: false, preview: false }, soloed: "query" },
            { tag: "solo preview shows editor and preview", seq: [{ solo: "preview" }],
              flags: { schema: false, query: true, results: false, sidebar: false, preview: true }, soloed: "preview" },
            { tag: "1, 3, 3 returns to the first", seq: [{ solo: "schema" }, { solo: "results" }, { solo: "results" }],
              flags: own, soloed: "" },
            { tag: "toggle in solo ends it without restoring", seq: [{ solo: "schema" }, { toggle: "sidebar" }],
              flags: { schema: true, query: false, results: false, sidebar: true, preview: false }, soloed: "" },
            { tag: "a later solo snapshots anew", seq: [{ solo: "schema" }, { toggle: "sidebar" }, { solo: "query" }, { solo: "query" }],
              flags: { schema: true, query: false, results: false, sidebar: true, preview: false }, soloed: "" },
            { tag: "restore outside solo changes nothing", seq: [{ restore: true }], flags: own, soloed: "" },
            { tag: "unknown name", seq: [{ toggle: "nothing" }, { solo: "nothing" }], flags: own, soloed: "" }
        ]
    }
    function test_panels(data) {
        const s = keys(data.seq)
        compare(s.flags, data.flags)
        compare(s.soloed, data.soloed)
        if (data.soloed === "")
            compare(s.preSolo, null)
        if (data.toasts)
            compare(s.toasts, data.toasts)
    }

    function test_soloToast() {
        compare(Panels.soloToast("schema", "Ctrl+Shift+1"), "Schema only — Ctrl+Shift+1 brings the rest back")
        compare(Panels.focusMod(true), "Alt")
        compare(Panels.focusMod(false), "Shift")
    }

    // --- Status bar

    function test_fmtNum_data() {
        return [
            { tag: "0.1 + 0.2", x: 0.1 + 0.2, text: "0.3" },
            { tag: "1e-10", x: 1e-10, text: "0" },
            { tag: "13 / 6", x: 13 / 6, text: "2.167" },
            { tag: "seven digits", x: 1234567, text: "1,234,567" },
            { tag: "negative near integer", x: -3.0000000001, text: "-3" },
            { tag: "negative fraction", x: -0.0004, text: "0" },
            { tag: "text number", x: "6.5", text: "6.5" },
            { tag: "not a number", x: "abc", text: "abc" },
            { tag: "infinite", x: Infinity, text: "Infinity" },
            // Exact sums, minima and maxima come as texts: every digit kept,
            // the scale of the column too.
            { tag: "exact integer past 2^53", x: "9007199254740993", text: "9,007,199,254,740,993" },
            { tag: "exact negative integer", x: "-9007199254740993", text: "-9,007,199,254,740,993" },
            { tag: "exact decimal", x: "12345678901234.123456", text: "12,345,678,901,234.123456" },
            { tag: "exact small negative", x: "-0.000001", text: "-0.000001" },
            { tag: "exact just below a power of ten", x: "99999999999999.999999", text: "99,999,999,999,999.999999" },
            { tag: "exact scale", x: "12.50", text: "12.50" },
            // A double past 2^53 in exponent form, not in noise digits.
            { tag: "double 1e300", x: 1e300, text: "1e+300" },
            { tag: "double past 2^53", x: -12345678901234567890, text: "-1.2345678901234567e+19" },
            { tag: "double at 2^53", x: 9007199254740992, text: "9,007,199,254,740,992" }
        ]
    }
    function test_fmtNum(data) {
        compare(Sb.fmtNum(data.x, Qt.locale("en_US")), data.text)
    }

    function test_statsText_data() {
        return [
            { tag: "numeric", s: { count: 3, numeric: true, sum: 6.5, avg: 6.5 / 3, min: 1, max: 3.5, nulls: 0, distinct: 3 },
              text: "Σ 6.5  ·  avg 2.167  ·  min 1  ·  max 3.5  ·  n 3" },
            { tag: "text", s: { count: 10, numeric: false, nulls: 2, distinct: 7 }, text: "n 10  ·  nulls 2  ·  distinct 7" },
            { tag: "exact", s: { count: 2, numeric: true, sum: "9007199254740994", avg: 2.5,
                                 min: "1", max: "9007199254740993", nulls: 0, distinct: 2 },
              text: "Σ 9,007,199,254,740,994  ·  avg 2.5  ·  min 1  ·  max 9,007,199,254,740,993  ·  n 2" },
            { tag: "exact decimals, a mean rounded for the bar",
              s: { count: 2, numeric: true, sum: "99999999999999.999998", avg: "49999999999999.999999000000",
                   min: "-0.000001", max: "99999999999999.999999", nulls: 0, distinct: 2 },
              text: "Σ 99,999,999,999,999.999998  ·  avg \u2248 50,000,000,000,000  ·  min -0.000001  ·  "
                    + "max 99,999,999,999,999.999999  ·  n 2" },
            { tag: "exact mean that the bar writes whole", s: { count: 2, numeric: true, sum: "3.0", avg: "1.5000000",
                                                               min: "1.0", max: "2.0", nulls: 0, distinct: 2 },
              text: "Σ 3.0  ·  avg 1.5  ·  min 1.0  ·  max 2.0  ·  n 2" },
            { tag: "no values", s: { count: 0, numeric: false, nulls: 4, distinct: 0 }, text: "" },
            { tag: "nothing selected", s: null, text: "" }
        ]
    }
    function test_statsText(data) {
        compare(Sb.statsText(data.s, Qt.locale("en_US")), data.text)
    }

    readonly property var look: ({ icons: Icons, theme: Theme })

    function test_left_data() {
        return [
            { tag: "no connection", conn: "", usable: false, entry: null, ctx: {},
              items: [[Icons.database, "No connection", Theme.textDisabled]] },
            { tag: "not in workspace", conn: "prod", usable: false, entry: { connected: true }, ctx: {},
              items: [[Icons.warningCircle, "prod — not in workspace", Theme.warning]] },
            { tag: "gone from the pool", conn: "prod", usable: true, entry: null, ctx: {},
              items: [[Icons.warningCircle, "prod — not in workspace", Theme.warning]] },
            { tag: "connected with context", conn: "pg", usable: true, entry: { connected: true },
              ctx: { database: "shop", schema: "public" },
              items: [[Icons.checkCircle, "PostgreSQL", Theme.success], [Icons.database, "shop", Theme.textDisabled],
                      [Icons.treeStructure, "public", Theme.textDisabled]] },
            { tag: "down, no context", conn: "pg", usable: true, entry: { connected: false }, ctx: { database: "", schema: "" },
              items: [[Icons.xCircle, "PostgreSQL", Theme.textSecondary]] }
        ]
    }
    function test_left(data) {
        const items = Sb.left(data.conn, data.usable, data.entry, data.ctx, "PostgreSQL", look)
        compare(items.map(i => [i.icon, i.text, String(i.color)]), data.items.map(i => [i[0], i[1], String(i[2])]))
    }

    function run(extra) {
        const r = { running: false, success: true, rowCount: 0, rowsAffected: 0, elapsedMs: 12, truncated: false,
                    duration: "12 ms", stats: "" }
        for (const k in extra)
            r[k] = extra[k]
        return r
    }
    function test_center_data() {
        return [
            { tag: "running wins", run: { running: true, success: false }, texts: ["Running…"] },
            { tag: "error", run: { success: false }, texts: ["Query error"] },
            { tag: "cancelled", run: { success: false, cancelled: true }, texts: ["Cancelled"] },
            { tag: "running wins over cancelled", run: { running: true, success: false, cancelled: true },
              texts: ["Running…"] },
            { tag: "one row", run: { rowCount: 1 }, texts: ["1 row", "12 ms"] },
            { tag: "one row affected", run: { rowsAffected: 1 }, texts: ["1 row affected", "12 ms"] },
            { tag: "rows affected", run: { rowsAffected: 1200 }, texts: ["1200 rows affected", "12 ms"] },
            { tag: "nothing", run: {}, texts: ["0 rows", "12 ms"] },
            { tag: "limited", run: { rowCount: 500, truncated: true }, texts: ["500 rows (limited)", "12 ms"] },
            { tag: "zero ms shows nothing", run: { elapsedMs: 0, rowCount: 3 }, texts: [] },
            { tag: "zero ms error shows nothing", run: { elapsedMs: 0, success: false }, texts: [] },
            { tag: "aggregates", run: { rowCount: 3, stats: "n 3" }, texts: ["3 rows", "12 ms", "n 3"] }
        ]
    }
    function test_center(data) {
        compare(Sb.center(run(data.run), look).map(i => i.text), data.texts)
    }
    function test_centerColours() {
        compare(String(Sb.center(run({ rowCount: 5, truncated: true }), look)[0].color), String(Theme.warning))
        compare(String(Sb.center(run({ rowCount: 5 }), look)[0].color), String(Theme.textSecondary))
    }

    function test_right() {
        compare(Sb.right(null, look).map(i => i.text), ["Shortcuts"])
        const named = Sb.right({ name: "Production", color: "#ff0000" }, look)
        compare(named.map(i => i.text), ["Production", "Shortcuts"])
        compare(String(named[0].color), "#ff0000")
        compare(named[0].icon, undefined)
        compare(String(Sb.right({ name: "Dev" }, look)[0].color), String(Theme.textSecondary))
        compare(Sb.right({ name: "" }, look).length, 1)
        // A profile that could not be read is said in the error colour.
        compare(String(Sb.right({ name: "Profile unreadable: read-only", unreadable: true, color: "#ff0000" },
                                look)[0].color), String(Theme.error))
    }

    // --- Palette and shortcuts panel

    function test_commands() {
        const list = Commands.entries(Icons, "Shift")
        compare(list.length, 26)
        compare(list.map(c => c.id), ["run", "runAi", "explain", "format", "ai", "newTab", "closeTab", "openFile",
                                      "saveFile", "saveFileAs", "saveSnippet", "exportCsv", "viewRow", "logs", "shortcuts",
                                      "toggleSchema", "toggleQuery", "toggleResults", "toggleSidebar", "togglePreview",
                                      "focusSchema", "focusQuery", "focusResults", "focusSidebar", "focusPreview",
                                      "restoreLayout"])
        compare(list.filter(c => c.group === "Panels").length, 11)
        compare(list[0].shortcut, "Ctrl+Enter")
        compare(list[9].shortcut, "")
        compare(list[25].shortcut, "")
        compare(list[20].shortcut, "Ctrl+Shift+1")
        compare(Commands.entries(Icons, "Alt")[24].shortcut, "Ctrl+Alt+5")
        for (let i = 0; i < list.length; ++i)
            verify(list[i].icon !== undefined && list[i].icon !== "", list[i].id)
    }

    function test_panelOf() {
        compare(Commands.panelOf("toggleSchema", "toggle"), "schema")
        compare(Commands.panelOf("focusPreview", "focus"), "preview")
        compare(Commands.panelOf("focusSchema", "toggle"), "")
        compare(Commands.panelOf("toggleNothing", "toggle"), "")
    }

    function test_sections() {
        const s = Commands.sections("Alt")
        compare(s.map(x => x.heading), ["Query", "Editor", "Tabs", "Panels", "Navigation"])
        // The editor's list names how the keyboard leaves it (Tab indents).
        compare(s.map(x => x.shortcuts.length), [8, 7, 2, 10, 9])
        compare(s[1].shortcuts[1].keys, ["Esc", "Tab"])
        compare(s[3].shortcuts[5].keys, ["Ctrl", "Alt", "1"])
        compare(s[3].shortcuts[5].desc, "Focus schema panel (again to restore)")
        compare(s[4].shortcuts[1].keys, ["?"])
    }

    // --- Files and the link

    function test_tabName_data() {
        return [
            { tag: "upper-case suffix", url: "file:///home/u/Report.SQL", name: "Report" },
            { tag: "percent-encoded", url: "file:///tmp/My%20Query.sql", name: "My Query" },
            { tag: "malformed sequence kept raw", url: "file:///tmp/100%25%zz.sql", name: "100%25%zz" },
            { tag: "no suffix", url: "file:///tmp/notes.txt", name: "notes.txt" },
            { tag: "only the last .sql", url: "file:///tmp/a.sql.sql", name: "a.sql" }
        ]
    }
    function test_tabName(data) {
        compare(SqlFiles.tabNameFromUrl(data.url), data.name)
    }

    function test_markdownName_data() {
        return [
            { tag: "label", label: "Sales Report (Q1)", file: "sales-report-q1.md" },
            { tag: "nothing left", label: "!!!", file: "query.md" },
            { tag: "empty", label: "", file: "query.md" },
            { tag: "runs of white space", label: "  a \t b  ", file: "-a-b-.md" },
            { tag: "path characters dropped", label: "../../etc/passwd", file: "etcpasswd.md" }
        ]
    }
    function test_markdownName(data) {
        compare(SqlFiles.markdownFileName(data.label), data.file)
    }

    function test_linkMessage() {
        const intro = "vorla was opened through a vorla:// link that wants to place this SQL in the editor. "
                    + "It will not run automatically — review it before executing:\n\n"
        compare(SqlFiles.linkMessage("SELECT 1", 1), intro + "SELECT 1")
        const exact = "x".repeat(600)
        compare(SqlFiles.linkMessage(exact, 1), intro + exact)
        const longSql = "SELECT '\u202e';\n" + "y".repeat(690)
        compare(SqlFiles.linkMessage(longSql, 2),
                intro + "SELECT '\u27e8U+202E\u27e9';\n" + "y".repeat(600 - 12) + "\n…"
                + "\n\n(" + longSql.length + " characters in 2 statements; only the first 600 are shown.)")
        compare(SqlFiles.markHidden("a\u200bb\u2066c\u200dd\u2069"), "a⟨U+200B⟩b⟨U+2066⟩c⟨U+200D⟩d⟨U+2069⟩")
        compare(SqlFiles.markHidden("a\u200eb\u2070"), "a\u200eb\u2070")
    }

    // --- Top bar menus

    function test_workspaceRows() {
        const one = TopBar.workspaceRows([{ id: 4, name: "Only" }], 4, Icons)
        compare(one[0].checked, true)
        compare(one[0]._wsId, 4)
        compare(one[one.length - 1].disabled, true)
        const two = TopBar.workspaceRows([{ id: 4, name: "A" }, { id: 9, name: "B" }], 9, Icons)
        compare(two.map(r => r ? r.label : null), ["A", "B", null, "New workspace…", "Rename…", "Workspace connections…",
                                                   null, "Delete workspace…"])
        compare(two.map(r => r ? (r._act || "") : null), ["", "", null, "new", "rename", "conns", null, "delete"])
        compare(two[0].checked, false)
        compare(two[1].checked, true)
        compare(two[7].disabled, false)
        compare(two[7].danger, true)
    }

    function test_connectionRows() {
        compare(TopBar.connectionRows([], "", Icons).map(r => r.label), ["Add connection to workspace…"])
        const rows = TopBar.connectionRows([{ name: "up", connected: true }, { name: "down", connected: false }], "down", Icons)
        compare(rows.length, 4)
        compare(rows[0].icon, Icons.checkCircle)
        compare(rows[1].icon, Icons.xCircle)
        compare(rows[1]._down, true)
        compare(rows[0]._down, false)
        compare(rows[1].checked, true)
        compare(rows[2], null)
        compare(rows[3]._act, "add")
    }

    function test_deleteMessage() {
        compare(TopBar.deleteMessage("X"), "Delete workspace \"X\"? Its tabs and their SQL will be permanently deleted. "
                                           + "Connections stay in the global pool.")
    }
}
