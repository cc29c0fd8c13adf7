import QtQuick
import QtTest
import Kavrin
import Vorla

// In-place cell edits and runs in a tab of their own, through the real
// workspace screen against SQLite, PostgreSQL and MariaDB: every edit is read
// back from another session.
TestCase {
    id: tc
    name: "WorkspaceCellEdits"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    property int wsId: -1

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

    function serviceUp(svc) {
        if (testEnv[svc.toUpperCase() + "_OK"] === "1")
            return true
        if (testEnv.CI)
            fail("test service '" + svc + "' is not running")
        return false
    }
    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
        return name
    }
    function exec(conn, sql, tab) {
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tab === undefined ? -1 : tab, conn, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        return failed.count === 0
    }
    // One value read on a session of its own (every run clones one).
    function scalar(conn, sql) {
        verify(exec(conn, sql, 99999), sql)
        const m = QueryExecutor.tabResultModel(99999)
        return m.count > 0 ? m.cellValue(0, 0) : null
    }
    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f)
                return f
        }
        return null
    }
    function hasText(item, text) {
        if (!item)
            return false
        if (item.text !== undefined && String(item.text) === text && item.visible)
            return true
        for (let i = 0; i < item.children.length; ++i)
            if (hasText(item.children[i], text))
                return true
        return false
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }
    function toasted(ws, text) {
        return hasText(find(ws, "workspaceToaster"), text)
    }

    // The drivers under test, each with a fresh pair of tables.
    readonly property var backends: [
        { tag: "SQLite", svc: "", conn: "wse-lite", intType: "INTEGER", textType: "TEXT", keyType: "VARCHAR(10)", suffix: "",
          copyOfName: "name || ''", floatType: "REAL" },
        { tag: "PostgreSQL", svc: "pg", conn: "wse-pg", intType: "INTEGER", textType: "TEXT", keyType: "VARCHAR(10)", suffix: "",
          copyOfName: "name || ''", floatType: "REAL" },
        { tag: "MariaDB", svc: "mariadb", conn: "wse-maria", intType: "INT", textType: "TEXT", keyType: "VARCHAR(10)",
          suffix: " DEFAULT CHARSET=utf8mb4", copyOfName: "CONCAT(name, '')", floatType: "FLOAT" }
    ]
    function params(b) {
        if (b.svc === "")
            return { driver: "QSQLITE", database: testEnv.ROOT + "/wse.sqlite" }
        if (b.svc === "pg")
            return { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: testEnv.PG_DATABASE,
                     username: testEnv.PG_USER, password: testEnv.PG_PASSWORD }
        return { driver: "QMARIADB", host: testEnv.MARIADB_HOST, port: Number(testEnv.MARIADB_PORT),
                 database: testEnv.MARIADB_DATABASE, username: testEnv.MARIADB_USER, password: testEnv.MARIADB_PASSWORD }
    }
    function prepare(b) {
        const conn = open(b.conn, params(b))
        verify(exec(conn, "DROP TABLE IF EXISTS wse_people"))
        verify(exec(conn, "DROP TABLE IF EXISTS wse_pair"))
        verify(exec(conn, "CREATE TABLE wse_people (id " + b.intType + " PRIMARY KEY, email " + b.textType + ")" + b.suffix))
        verify(exec(conn, "INSERT INTO wse_people VALUES (1, 'e1'), (2, 'e2'), (3, 'e3'), (4, 'e4'), (5, 'e5'), (6, 'e6'),"
                          + " (7, 'e7'), (8, 'e8')"))
        verify(exec(conn, "CREATE TABLE wse_pair (code " + b.keyType + " NOT NULL, n " + b.intType + " NOT NULL, v "
                          + b.textType + ", PRIMARY KEY (code, n))" + b.suffix))
        verify(exec(conn, "INSERT INTO wse_pair VALUES ('007', 1, 'x'), ('7', 1, 'y'), ('007', 2, 'z')"))
        ConnectionManager.refreshSchema(conn)
        return conn
    }

    function screenOn(conn) {
        wsId = WorkspaceManager.createWorkspace("edits " + Date.now() + Math.random(), [conn])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(conn)
        return ws
    }
    function runText(ws, sql) {
        ws.workspaceTabs.editorSetSql(sql)
        finished.clear()
        failed.clear()
        ws._runQuery()
        tryVerify(() => finished.count + failed.count > 0 && !QueryExecutor.running, 30000)
        verify(failed.count === 0, sql)
    }
    function edit(ws, row, colName, value) {
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        finished.clear()
        failed.clear()
        ws._applyInlineEdit(row, model.columnNames.indexOf(colName), colName, value)
        tryVerify(() => !QueryExecutor.running && ws._pendingCellEdit === null, 30000)
    }

    function test_edits_data() {
        return backends.map(b => ({ tag: b.tag, b: b }))
    }
    function test_edits(data) {
        const b = data.b
        if (b.svc !== "" && !serviceUp(b.svc))
            skip(b.svc + " is not running")
        const conn = prepare(b)
        const ws = screenOn(conn)
        runText(ws, "SELECT * FROM wse_people ORDER BY id")
        verify(ws._resultEditable)
        compare(ws._currentPkCols, ["id"])
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        compare(model.count, 8)
        const history = HistoryManager.entries(500).length

        const values = ["It's", "C:\\tmp\\new", "<img src=\"http://127.0.0.1:1/x\">", "clef \ud834\udd1e \ud83d\ude00",
                        "", "NULL", "line\nbreak"]
        const email = model.columnNames.indexOf("email")
        for (let i = 0; i < values.length; ++i) {
            // The row of id i + 1; sorted the other way while the edit is in
            // flight, it still gets the value.
            const id = i + 1
            model.sort(0, Qt.AscendingOrder)
            finished.clear()
            failed.clear()
            ws._applyInlineEdit(id - 1, email, "email", values[i])
            verify(QueryExecutor.running)
            model.sort(0, Qt.DescendingOrder)
            tryVerify(() => !QueryExecutor.running && ws._pendingCellEdit === null, 30000)
            compare(failed.count, 0, values[i])
            compare(model.count, 8)
            compare(model.cellValue(8 - id, 0), String(id))
            compare(model.cellValue(8 - id, email), values[i])
        }
        compare(model.cellValue(0, email), "e8")
        const state = ws._tabStateMap[ws._currentTabId]
        compare([state.success, state.rowCount, state.rowsAffected, state.error], [true, 0, 1, ""])
        verify(find(ws, "exportButton").enabled, "the rows stay exportable")
        compare(HistoryManager.entries(500).length, history, "edits add no history")
        for (let i = 0; i < values.length; ++i)
            compare(scalar(conn, "SELECT email FROM wse_people WHERE id = " + (i + 1)), values[i], "read back " + i)
        compare(scalar(conn, "SELECT email FROM wse_people WHERE id = 8"), "e8")

        // Composite key with a text part that only looks like a number.
        runText(ws, "SELECT * FROM wse_pair ORDER BY code, n")
        verify(ws._resultEditable)
        compare(ws._currentPkCols.length, 2)
        const pair = QueryExecutor.tabResultModel(ws._currentTabId)
        compare(pair.cellValue(0, 0), "007")
        compare(pair.cellValue(0, 1), "1")
        edit(ws, 0, "v", "changed")
        compare(failed.count, 0)
        compare(scalar(conn, "SELECT v FROM wse_pair WHERE code = '007' AND n = 1"), "changed")
        compare(scalar(conn, "SELECT v FROM wse_pair WHERE code = '7' AND n = 1"), "y")
        compare(scalar(conn, "SELECT v FROM wse_pair WHERE code = '007' AND n = 2"), "z")
    }

    // Exact numbers as keys and values: two keys that one double cannot tell
    // apart, and a value of 20 significant digits, reach the server digit for
    // digit.
    function test_exactNumbers_data() {
        return backends.filter(b => b.svc !== "").map(b => ({ tag: b.tag, b: b }))
    }
    function test_exactNumbers(data) {
        const b = data.b
        if (!serviceUp(b.svc))
            skip(b.svc + " is not running")
        const conn = open(b.conn, params(b))
        verify(exec(conn, "DROP TABLE IF EXISTS wse_money"))
        verify(exec(conn, "CREATE TABLE wse_money (k DECIMAL(30,6) PRIMARY KEY, amount DECIMAL(20,6))" + b.suffix))
        verify(exec(conn, "INSERT INTO wse_money VALUES (12345678901234567890.000001, 1), (12345678901234567890.000002, 2)"))
        ConnectionManager.refreshSchema(conn)
        const ws = screenOn(conn)
        runText(ws, "SELECT k, amount FROM wse_money ORDER BY k")
        verify(ws._resultEditable)
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        compare(model.columnKinds(), ["number", "number"])
        compare(model.cellValue(0, 0), "12345678901234567890.000001")
        compare(model.cellValue(1, 1), "2.000000")
        edit(ws, 0, "amount", "12345678901234.123456")
        compare(failed.count, 0)
        compare(model.cellValue(0, 1), "12345678901234.123456")
        compare(scalar(conn, "SELECT amount FROM wse_money WHERE k = 12345678901234567890.000001"), "12345678901234.123456")
        compare(scalar(conn, "SELECT amount FROM wse_money WHERE k = 12345678901234567890.000002"), "2.000000")
    }

    // An edited cell takes its column's kind as the server stored it: the
    // JSON export, read back by a parser, writes it as its neighbours (an
    // exact decimal digit for digit, a double as the double), and the grid
    // shows what another session reads from the server.
    function test_editKeepsTheColumnsKind_data() {
        const types = {
            SQLite: { n: "NUMERIC", d: "REAL", i: "INTEGER" },
            PostgreSQL: { n: "NUMERIC(10,2)", d: "DOUBLE PRECISION", i: "INTEGER" },
            MariaDB: { n: "DECIMAL(10,2)", d: "DOUBLE", i: "INT" }
        }
        return backends.map(b => ({ tag: b.tag, b: b, types: types[b.tag] }))
    }
    function test_editKeepsTheColumnsKind(data) {
        const b = data.b
        if (b.svc !== "" && !serviceUp(b.svc))
            skip(b.svc + " is not running")
        const conn = open(b.conn, params(b))
        verify(exec(conn, "DROP TABLE IF EXISTS wse_kinds"))
        verify(exec(conn, "CREATE TABLE wse_kinds (id " + b.intType + " PRIMARY KEY, n " + data.types.n + ", d "
                          + data.types.d + ", i " + data.types.i + ", t " + b.textType + ")" + b.suffix))
        verify(exec(conn, "INSERT INTO wse_kinds VALUES (1, 12.50, 2.5, 7, 'a'), (2, 0.10, 0.5, 8, 'b')"))
        ConnectionManager.refreshSchema(conn)
        const ws = screenOn(conn)
        runText(ws, "SELECT id, n, d, i, t FROM wse_kinds ORDER BY id")
        verify(ws._resultEditable)
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        // An exponent typed into the exact column: the server stores it in
        // its own notation (1500.00 for a DECIMAL(10,2)), and so must the grid.
        const edits = [["n", "1.5e3"], ["d", "1e301"], ["i", "42"], ["t", "12.5"]]
        for (const e of edits) {
            edit(ws, 0, e[0], e[1])
            compare(failed.count, 0, e[0])
        }
        compare(model.columnKinds(), ["number", "number", "number", "number", "text"])
        for (const e of edits)
            compare(model.cellValue(0, model.columnNames.indexOf(e[0])),
                    scalar(conn, "SELECT " + e[0] + " FROM wse_kinds WHERE id = 1"), "the grid shows " + e[0] + " as stored")
        const url = "file://" + testEnv.ROOT + "/wse-kinds-" + b.tag + ".json"
        verify(model.exportJson(url))
        const text = AppSettings.readFile(url)
        const rows = JSON.parse(text)
        compare(rows.length, 2)
        for (const column of ["id", "n", "d", "i"])
            compare([typeof rows[0][column], typeof rows[1][column]], ["number", "number"], column)
        compare([typeof rows[0].t, rows[0].t], ["string", "12.5"])
        compare(rows[0].d, 1e301)
        compare(rows[0].i, 42)
        // Digit for digit, as the server stores it.
        const stored = scalar(conn, "SELECT n FROM wse_kinds WHERE id = 1")
        verify(stored !== "1.5e3", stored)
        verify(text.indexOf('"n": ' + stored + ",") >= 0 || text.indexOf('"n": ' + stored + "\n") >= 0, text)
    }

    // Through the pointer on a grid scrolled down and right: the double
    // click opens the cell drawn under it, the edit lands in that cell of
    // the file and nowhere else, and the status bar's figures of the column
    // follow the value the server stored.
    function test_scrolledGridEdit() {
        const conn = open("wse-lite", params(backends[0]))
        let cols = "id INTEGER PRIMARY KEY, n NUMERIC"
        for (let c = 1; c < 14; ++c)
            cols += ", c" + c + " TEXT"
        let fill = "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 200)"
            + " INSERT INTO wse_wide SELECT i, i"
        for (let c = 1; c < 14; ++c)
            fill += ", 'r' || i || 'c" + c + "'"
        verify(exec(conn, "DROP TABLE IF EXISTS wse_wide"))
        verify(exec(conn, "CREATE TABLE wse_wide (" + cols + ")"))
        verify(exec(conn, fill + " FROM k"))
        ConnectionManager.refreshSchema(conn)
        const ws = screenOn(conn)
        runText(ws, "SELECT * FROM wse_wide ORDER BY id")
        verify(ws._resultEditable)
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        const table = find(ws, "resultsTable")
        const grid = find(table, "resultsGrid")
        const tv = find(grid, "_tv")
        const status = find(ws, "workspaceStatusBar")
        // The figures the bar writes for its grid (shown once a run took a
        // millisecond or more: a local one may not).
        compare(status.grid, table)
        const statsShown = () => status.statsText(status.grid.columnStats)
        const statsSay = (text) => {
            tryVerify(() => statsShown().indexOf(text) >= 0, 5000, text)
        }
        waitForRendering(ws)

        // The figures of n before: Σ of 1..200.
        mouseClick(grid, grid._widthOf(0) * 1.5, grid.headerHeight + grid.rowHeight / 2)
        compare(table._selCol, 1)
        statsSay("\u03a3 20,100")

        tv.contentX = 3 * grid._widthOf(0)
        tv.contentY = 60 * grid.rowHeight
        tryVerify(() => tv.itemAtCell(Qt.point(3, 60)) !== null)
        waitForRendering(ws)
        const x = grid._widthOf(0) * 1.5
        const y = grid.headerHeight + grid.rowHeight * 2.5
        const p = grid.mapToItem(ws, x, y)
        const cells = []
        const collect = (item) => {
            if (item.objectName === "_value" && item.visible) {
                const q = item.mapFromItem(ws, p.x, p.y)
                if (q.x >= 0 && q.y >= 0 && q.x < item.width && q.y < item.height)
                    cells.push(item)
            }
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(tv.contentItem)
        compare(cells.length, 1, "one cell drawn under the point")
        const row = cells[0].row
        const col = cells[0].column
        compare([row, col], [62, 4])
        const name = model.columnNames[col]
        const before = cells[0].text

        mouseDoubleClickSequence(grid, x, y)
        compare([table._editRow, table._editCol], [row, col])
        const field = table._editInput
        verify(field.activeFocus)
        field.selectAll()
        finished.clear()
        failed.clear()
        typeText("edited")
        keyClick(Qt.Key_Return)
        tryVerify(() => !QueryExecutor.running && ws._pendingCellEdit === null, 30000)
        compare(failed.count, 0)
        // Read back from the file by another session: that cell alone.
        compare(scalar(conn, "SELECT " + name + " FROM wse_wide WHERE id = " + (row + 1)), "edited")
        compare(scalar(conn, "SELECT count(*) FROM wse_wide WHERE 'edited' IN (" + model.columnNames.slice(2).join(", ")
                             + ")"), "1")
        compare(scalar(conn, "SELECT c2 FROM wse_wide WHERE id = " + (row + 1)), "r" + (row + 1) + "c2")
        compare(model.cellValue(row, col), "edited")
        verify(before !== "edited")

        // An exponent into n, the column the status bar sums: the grid shows
        // what the file holds, and the figures are of it.
        tv.contentX = 0
        tryVerify(() => tv.itemAtCell(Qt.point(1, 60)) !== null)
        waitForRendering(ws)
        mouseDoubleClickSequence(grid, grid._widthOf(0) * 1.5, y)
        compare([table._editRow, table._editCol], [row, 1])
        table._editInput.selectAll()
        finished.clear()
        failed.clear()
        typeText("1.5e3")
        keyClick(Qt.Key_Return)
        tryVerify(() => !QueryExecutor.running && ws._pendingCellEdit === null, 30000)
        compare(failed.count, 0)
        const stored = scalar(conn, "SELECT n FROM wse_wide WHERE id = " + (row + 1))
        compare(stored, "1500")
        compare(model.cellValue(row, 1), stored)
        compare(table._selCol, 1)
        // 20,100 less the 63 that was there, plus 1,500.
        statsSay("\u03a3 21,537")
        verify(statsShown().indexOf("max 1,500") >= 0, statsShown())
    }

    // An edit lands on the row the user picked, or nowhere: the key and the
    // edited column must be the table's own columns as the driver reports
    // them, and the row must still hold the value shown.
    function test_origins_data() {
        return backends.map(b => ({ tag: b.tag, b: b }))
    }
    function test_origins(data) {
        const b = data.b
        if (b.svc !== "" && !serviceUp(b.svc))
            skip(b.svc + " is not running")
        const conn = open(b.conn, params(b))
        for (const sql of ["DROP VIEW IF EXISTS wse_keyed_v", "DROP TABLE IF EXISTS wse_keyed", "DROP TABLE IF EXISTS wse_other",
                           "DROP TABLE IF EXISTS wse_dups",
                           "CREATE TABLE wse_keyed (id " + b.intType + " PRIMARY KEY, name " + b.textType + ", score "
                           + b.floatType + ")" + b.suffix,
                           "INSERT INTO wse_keyed (id, name) VALUES (1, 'one'), (2, 'two'), (3, 'three')",
                           "CREATE VIEW wse_keyed_v AS SELECT id, name FROM wse_keyed",
                           "CREATE TABLE wse_other (id " + b.intType + " PRIMARY KEY, note " + b.textType + ")" + b.suffix,
                           "INSERT INTO wse_other VALUES (1, 'o1'), (2, 'o2'), (3, 'o3')",
                           "CREATE TABLE wse_dups (id " + b.intType + ", name " + b.textType + ")" + b.suffix,
                           "INSERT INTO wse_dups VALUES (1, 'a'), (1, 'a')"])
            verify(exec(conn, sql), sql)
        ConnectionManager.refreshSchema(conn)
        const ws = screenOn(conn)
        const names = () => [1, 2, 3].map(id => scalar(conn, "SELECT name FROM wse_keyed WHERE id = " + id))
        const model = () => QueryExecutor.tabResultModel(ws._currentTabId)
        const sent = () => finished.count + failed.count
        // A write of a second session that leaves the tab's result alone.
        const elsewhere = sql => {
            verify(exec(conn, sql, 99999), sql)
        }

        // The key is an expression under the key's name: the row shown as
        // (2, 'one') is not the row whose id is 2.
        runText(ws, "SELECT id + 1 AS id, name FROM wse_keyed ORDER BY 1")
        verify(!ws._resultEditable)
        compare([model().cellValue(0, 0), model().cellValue(0, 1)], ["2", "one"])
        finished.clear()
        failed.clear()
        ws._applyInlineEdit(0, 1, "name", "EDITED")
        verify(!QueryExecutor.running)
        compare(sent(), 0)
        tryVerify(() => toasted(ws, "Cannot update: the column id of this result is not wse_keyed's own id."))
        compare(names(), ["one", "two", "three"])

        // Columns under each other's names: the origins say which is which.
        runText(ws, "SELECT name AS id, id AS name FROM wse_keyed ORDER BY name")
        verify(ws._resultEditable)
        compare(ws.cellEdits.editableColumns, [true, false])
        edit(ws, 0, "id", "first")
        compare(failed.count, 0)
        compare(names(), ["first", "two", "three"])

        // An expression over a column: the key is the table's, the column is not.
        runText(ws, "SELECT id, " + b.copyOfName + " AS name FROM wse_keyed ORDER BY id")
        verify(ws._resultEditable)
        compare(ws.cellEdits.editableColumns, [false, false])
        finished.clear()
        failed.clear()
        ws._applyInlineEdit(1, 1, "name", "EDITED")
        compare(sent(), 0)
        tryVerify(() => toasted(ws, "Cannot update: the column name is not a column of wse_keyed itself."))
        compare(names(), ["first", "two", "three"])
        compare(scalar(conn, "SELECT note FROM wse_other WHERE id = 2"), "o2")

        // A view, a join, a scalar subquery of another table (the query names
        // that one first) and a table without a key (its rows are twins): no
        // edit.
        for (const sql of ["SELECT * FROM wse_keyed_v ORDER BY id",
                           "SELECT id, (SELECT note FROM wse_other o WHERE o.id = wse_keyed.id) AS name FROM wse_keyed ORDER BY id",
                           "SELECT k.id, o.note AS name FROM wse_keyed k JOIN wse_other o ON o.id = k.id ORDER BY k.id",
                           "SELECT * FROM wse_dups"]) {
            runText(ws, sql)
            verify(!ws._resultEditable, sql)
            finished.clear()
            failed.clear()
            ws._applyInlineEdit(0, 1, "name", "EDITED")
            compare(sent(), 0, sql)
        }
        compare(names(), ["first", "two", "three"])
        compare(scalar(conn, "SELECT count(*) FROM wse_dups WHERE name = 'a'"), "2")

        // A second session changes the row in between: the edit updates
        // nothing and says so; the grid keeps what it showed.
        runText(ws, "SELECT * FROM wse_keyed ORDER BY id")
        verify(ws._resultEditable)
        compare(ws.cellEdits.editableColumns, [false, true, true])
        elsewhere("UPDATE wse_keyed SET name = 'theirs' WHERE id = 3")
        edit(ws, 2, "name", "mine")
        compare(failed.count, 1)
        verify(String(failed.signalArguments[0][0]).indexOf("The edit was not saved: no row holds the key and the value shown") === 0,
               failed.signalArguments[0][0])
        compare(model().cellValue(2, 1), "three")
        compare(names(), ["first", "two", "theirs"])
        // A single-precision column: the decimal shown is not the stored
        // binary value, yet it is the value shown.
        elsewhere("UPDATE wse_keyed SET score = 0.1 WHERE id = 2")
        runText(ws, "SELECT id, score FROM wse_keyed ORDER BY id")
        compare(model().cellValue(1, 1), "0.1")
        edit(ws, 1, "score", "0.5")
        compare(failed.count, 0, failed.count ? failed.signalArguments[0][0] : "")
        compare(scalar(conn, "SELECT score FROM wse_keyed WHERE id = 2"), "0.5")
        runText(ws, "SELECT * FROM wse_keyed ORDER BY id")
        // A NULL shown is compared as NULL.
        elsewhere("UPDATE wse_keyed SET name = NULL WHERE id = 3")
        runText(ws, "SELECT * FROM wse_keyed ORDER BY id")
        edit(ws, 2, "name", "mine")
        compare(failed.count, 0)
        compare(names(), ["first", "two", "mine"])
        // The value shown now is the one written: a second edit lands too.
        edit(ws, 2, "name", "mine again")
        compare(failed.count, 0)
        compare(names(), ["first", "two", "mine again"])
    }

    function test_refusals() {
        const conn = prepare(backends[0])
        const ws = screenOn(conn)
        // A key column not selected.
        runText(ws, "SELECT email FROM wse_people ORDER BY id")
        ws._applyInlineEdit(0, 0, "email", "zz")
        verify(!QueryExecutor.running)
        tryVerify(() => toasted(ws, "Cannot update: primary key column not in result set."))
        compare(scalar(conn, "SELECT email FROM wse_people WHERE id = 1"), "e1")

        // A run in progress.
        runText(ws, "SELECT * FROM wse_people ORDER BY id")
        ws.workspaceTabs.editorSetSql("SELECT * FROM wse_people ORDER BY id")
        ws._runQuery()
        verify(QueryExecutor.running)
        ws._applyInlineEdit(0, 1, "email", "zz")
        tryVerify(() => toasted(ws, "A query is already running — stop it or wait for it to finish."))
        tryVerify(() => !QueryExecutor.running, 30000)
        compare(ws._pendingCellEdit, null)
        compare(scalar(conn, "SELECT email FROM wse_people WHERE id = 1"), "e1")

        // Rows that no key can address: the grid is not editable.
        runText(ws, "SELECT DISTINCT * FROM wse_people")
        verify(!ws._resultEditable)
        runText(ws, "SELECT p.id, p.email FROM wse_people p JOIN wse_people q ON q.id = p.id")
        verify(!ws._resultEditable)
        runText(ws, "SELECT id, email, email FROM wse_people")
        verify(!ws._resultEditable)
        runText(ws, "SELECT id, email FROM wse_people WHERE email = 'x, JOIN y'")
        verify(ws._resultEditable)
    }

    function test_readOnlyProfile() {
        const lite = prepare(backends[0])
        ProfileManager.addProfile({ name: "wse read-only", color: "#808080", readOnly: true })
        const profiles = ProfileManager.profiles
        let pid = ""
        for (let i = 0; i < profiles.length; ++i)
            if (profiles[i].name === "wse read-only")
                pid = String(profiles[i].id)
        const conn = open("wse-ro", { driver: "QSQLITE", database: testEnv.ROOT + "/wse.sqlite", profileId: pid })
        const ws = screenOn(conn)
        runText(ws, "SELECT * FROM wse_people ORDER BY id")
        verify(ws._resultEditable)
        finished.clear()
        ws._applyInlineEdit(0, 1, "email", "zz")
        verify(!QueryExecutor.running)
        compare(finished.count, 0)
        tryVerify(() => toasted(ws, "This connection is in read-only mode. Write operations are not permitted."))
        compare(scalar(lite, "SELECT email FROM wse_people WHERE id = 1"), "e1")
    }

    // An edit refused at once leaves nothing waiting: the next run is a run.
    function test_refusedStartLeavesNothing() {
        const conn = prepare(backends[0])
        const ws = screenOn(conn)
        runText(ws, "SELECT * FROM wse_people ORDER BY id")
        verify(ws._resultEditable)
        ConnectionManager.closeConnection(conn)
        tryVerify(() => !ConnectionManager.isConnected(conn))
        failed.clear()
        ws._applyInlineEdit(0, 1, "email", "stale")
        compare(failed.count, 1)
        compare(ws._pendingCellEdit, null)
        tryVerify(() => toasted(ws, String(failed.signalArguments[0][0])))
        compare(ws._lastError, String(failed.signalArguments[0][0]))
        ConnectionManager.reconnect(conn)
        tryVerify(() => ConnectionManager.isConnected(conn), 20000)
        const history = HistoryManager.entries(500).length
        runText(ws, "SELECT * FROM wse_people ORDER BY id")
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        compare(model.cellValue(0, 1), "e1")
        compare(HistoryManager.entries(500).length, history + 1)
        compare(ws._tabStateMap[ws._currentTabId].rowCount, 8)
    }

    function test_runInNewTab() {
        const conn = prepare(backends[0])
        const ws = screenOn(conn)
        runText(ws, "SELECT * FROM wse_people ORDER BY id")
        const sourceId = ws._currentTabId
        const tabs = ws._queryTabs.length
        finished.clear()
        ws._runInNewTab("SELECT * FROM wse_people WHERE id = 7", "wse_people_with_a_name_longer_than_32")
        compare(ws._queryTabs.length, tabs + 1)
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, "wse_people_with_a_name_longer_th")
        compare(ws._queryTabs[ws._activeQueryTabIdx].connectionName, conn)
        compare(ws.currentSql, "SELECT * FROM wse_people WHERE id = 7")
        tryVerify(() => finished.count > 0 && !QueryExecutor.running, 30000)
        verify(/LIMIT \d+ \/\* vorla:limit \*\/$/.test(ws._executingSql))
        compare(QueryExecutor.tabResultModel(ws._currentTabId).count, 1)
        compare(QueryExecutor.tabResultModel(sourceId).count, 8)
        // The name taken: the default label stays; the tab is filled though the run is refused.
        ws._setActiveTabConnection("wse-nowhere")
        ws._runInNewTab("SELECT 1", "wse_people_with_a_name_longer_than_32")
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, "Query " + (tabs + 2))
        compare(ws.currentSql, "SELECT 1")
        ws._switchQueryTab(0)
        compare(ws.currentSql, "SELECT * FROM wse_people ORDER BY id")
    }
}
