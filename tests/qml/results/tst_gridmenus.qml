import QtQuick
import QtTest
import Kavrin
import Vorla

// The grid's right-click menus over real results: column widths from the
// header, the cell menu's views, copies and export, and the foreign-key
// jumps over real keys of SQLite, PostgreSQL and MariaDB, each jump's SQL
// run and compared with a direct query from a second session.
ResultsCase {
    id: tc
    name: "GridMenus"
    _nextTab: 3000

    readonly property var cellEntries: ["View value…", "View row…", "Copy cell value", "Copy row as TSV", "-",
                                        "Export CSV…"]

    // The same key fixture on every driver: customers and orders, a text
    // key holding '007' and '7', names with a dot, a quote and a backtick,
    // and a three-column key.
    function fixture(svc) {
        const my = svc === "mariadb"
        const q = (n) => my ? "`" + n.split("`").join("``") + "`" : "\"" + n.split("\"").join("\"\"") + "\""
        const txt = my ? "VARCHAR(20)" : "TEXT"
        const tail = my ? " ENGINE=InnoDB" : ""
        const drops = ["odd_child", "c3", "p3", "items", "codes", "orders", "customers"]
        let sql = my ? "SET FOREIGN_KEY_CHECKS = 0; " : ""
        for (let i = 0; i < drops.length; ++i)
            sql += "DROP TABLE IF EXISTS " + drops[i] + (svc === "pg" ? " CASCADE" : "") + "; "
        sql += "DROP TABLE IF EXISTS " + q(svc === "mariadb" ? "odd\"t`x" : "odd.t\"x`y") + "; "
        if (my)
            sql += "SET FOREIGN_KEY_CHECKS = 1; "
        const odd = q(svc === "mariadb" ? "odd\"t`x" : "odd.t\"x`y")
        sql += "CREATE TABLE customers (id INTEGER PRIMARY KEY, name " + txt + ")" + tail + "; "
            + "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, note "
            + txt + ", FOREIGN KEY (customer_id) REFERENCES customers(id))" + tail + "; "
            + "CREATE TABLE codes (code " + txt + " PRIMARY KEY, label " + txt + ")" + tail + "; "
            + "CREATE TABLE items (id INTEGER PRIMARY KEY, code " + txt + ", FOREIGN KEY (code) REFERENCES codes(code))"
            + tail + "; "
            + "CREATE TABLE " + odd + " (" + q("k\"e`y") + " INTEGER PRIMARY KEY)" + tail + "; "
            + "CREATE TABLE odd_child (id INTEGER PRIMARY KEY, ref INTEGER, FOREIGN KEY (ref) REFERENCES " + odd
            + "(" + q("k\"e`y") + "))" + tail + "; "
            + "CREATE TABLE p3 (a INTEGER, b INTEGER, c INTEGER, v " + txt + ", PRIMARY KEY (a, b, c))" + tail + "; "
            + "CREATE TABLE c3 (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, c INTEGER,"
            + " FOREIGN KEY (a, b, c) REFERENCES p3(a, b, c))" + tail + "; "
            + "INSERT INTO customers VALUES (42, 'Ann'), (7, 'Bo'), (8, 'Cy'); "
            + "INSERT INTO orders VALUES (1, 42, 'a'), (2, 7, 'b'), (3, NULL, 'c'), (4, 42, 'd'); "
            + "INSERT INTO codes VALUES ('007', 'bond'), ('7', 'seven'); "
            + "INSERT INTO items VALUES (1, '007'), (2, '7'); "
            + "INSERT INTO " + odd + " VALUES (5); "
            + "INSERT INTO odd_child VALUES (1, 5); "
            + "INSERT INTO p3 VALUES (1, 2, 3, 'x'), (1, 9, 9, 'y'), (2, 2, 3, 'z'); "
            + "INSERT INTO c3 VALUES (1, 1, 2, 3)"
        return sql
    }

    function initTestCase() {
        runOk(openLite(), fixture("lite"))
    }

    // The literal of an integer key: bare once the model tells which columns
    // hold numbers, quoted (still matching on every driver) until then.
    function intLit(m, v) {
        return typeof m.columnKinds === "function" ? v : "'" + v + "'"
    }

    function test_header_menu() {
        const t = make({ model: runOk(openLite(), "SELECT id, name FROM customers ORDER BY id"), hasRun: true })
        const grid = find(t, "resultsGrid")
        let menu = rightClick(t, 40, 19)
        compare(grid._menuOnHeader, true)
        compare(grid._menuCol, 0)
        compare(menu.menuWidth, 220)
        compare(menuRows(menu), ["Fit \u201Cid\u201D to contents", "Fit all columns to contents", "-", "Reset column widths"])
        chooseEntry(menu, "Fit \u201Cid\u201D to contents")
        verify(grid._colWidths[0] > 0 && grid._colWidths[0] < grid.width / 2, "the id column fits its values")

        // Past the last column, once every column is narrower than the view.
        menu = rightClick(t, grid.width / 2, 19)
        chooseEntry(menu, "Fit all columns to contents")
        verify(grid._colWidths[1] > 0)
        menu = rightClick(t, grid.width - 4, 19)
        compare(grid._menuCol, -1)
        compare(menuRows(menu), ["(off) Fit column to contents", "Fit all columns to contents", "-", "Reset column widths"])
        chooseEntry(menu, "Reset column widths")
        compare(Object.keys(grid._colWidths).length, 0)
    }

    // The Menu key and Shift+F10 open the grid's menus from the keyboard:
    // the cell menu over the keyboard row (its first cell picked when no cell
    // was), the header menu over the header's current column, the first time
    // as once the menu is made; Escape gives the keys back.
    function test_keyboard_opens_the_menus_data() {
        return [{ tag: "Menu key", key: Qt.Key_Menu, mod: Qt.NoModifier },
                { tag: "Shift+F10", key: Qt.Key_F10, mod: Qt.ShiftModifier }]
    }

    function test_keyboard_opens_the_menus(data) {
        const t = make({ model: runOk(openLite(), "SELECT id, name FROM customers ORDER BY id"), hasRun: true })
        const grid = find(t, "resultsGrid")
        const copied = spy(t, "cellCopied")
        grid.forceActiveFocus()
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        verify(grid.selectedRow >= 0)
        compare(t._selRow, grid.selectedRow)
        for (let round = 0; round < 2; ++round) {
            keyClick(data.key, data.mod)
            const menu = find(t, "_gridMenu").item
            verify(menu, "the grid's menu")
            tryVerify(() => menu._popup.opened)
            compare(grid._menuOnHeader, false, "round " + round)
            compare([t._selCol, t._selColName], [0, "id"])
            compare(t._selVal, String(grid.model.data(grid.model.index(grid.selectedRow, 0), Qt.DisplayRole)))
            compare(menuRows(menu), cellEntries)
            closeMenu(menu)
            tryVerify(() => grid.activeFocus, 5000, "the keys go back to the grid")
        }
        compare(copied.count, 0, "opening the menu copies nothing")

        keyClick(Qt.Key_Tab)
        const header = find(grid, "_header")
        verify(header.activeFocus, "Tab goes on to the header")
        keyClick(Qt.Key_Right)
        keyClick(data.key, data.mod)
        const menu = find(t, "_gridMenu").item
        tryVerify(() => menu._popup.opened)
        compare([grid._menuOnHeader, grid._menuCol], [true, 1])
        compare(menuRows(menu)[0], "Fit \u201Cname\u201D to contents")
        closeMenu(menu)
        tryVerify(() => header.activeFocus, 5000, "the keys go back to the header")
    }

    // A right click over a cell picks that cell, without a copy: whatever
    // was clicked before, in this result or an earlier one, and whatever a
    // new result, a sort or a filter did meanwhile, the entries act on the
    // cell under the pointer. Over no cell they have nothing to act on.
    function test_entries_act_on_the_cell_under_the_pointer_data() {
        const out = []
        const befores = ["nothing clicked", "a click elsewhere", "a new result", "a sort", "a filter"]
        const entries = ["Copy cell value", "Copy row as TSV", "View value…"]
        for (const before of befores) {
            for (const entry of entries)
                out.push({ tag: entry + " after " + before, before: before, entry: entry })
        }
        return out
    }
    function test_entries_act_on_the_cell_under_the_pointer(data) {
        const conn = openLite()
        // An earlier result with a JSON-like value of its own.
        const first = runOk(conn, "SELECT '{\"k\": \"stale\"}' AS meta, 'old' AS other")
        const tab = _nextTab
        const t = make({ model: first, hasRun: true })
        const copied = spy(t, "cellCopied")
        const rowsSql = "SELECT id, name, 'n' || id AS note FROM customers ORDER BY id"
        if (data.before === "a new result") {
            clickCell(t, 0, 0)
            compare(t._selVal, "{\"k\": \"stale\"}")
            // The same tab's model, reset with the new rows.
            finished.clear()
            QueryExecutor.execute(tab, conn, rowsSql)
            tryVerify(() => !QueryExecutor.running && finished.count > 0, 60000)
            compare(t.model, first)
        } else {
            t.model = runOk(conn, rowsSql)
        }
        // As the user sees it: the grid laid out over the new rows.
        waitForRendering(t)
        const m = t.model
        compare(rowsOf(m), ["7\tBo\tn7", "8\tCy\tn8", "42\tAnn\tn42"])
        if (data.before === "a click elsewhere") {
            clickCell(t, 0, 2)
            compare(t._selVal, "n7")
        } else if (data.before === "a sort") {
            clickCell(t, 2, 1)
            headerClick(t, 1)
            tryCompare(m, "sortColumn", 1)
            compare(rowsOf(m), ["42\tAnn\tn42", "7\tBo\tn7", "8\tCy\tn8"])
        } else if (data.before === "a filter") {
            clickCell(t, 0, 1)
            m.setFilterText("n4")
            tryCompare(m, "count", 1)
            compare(rowsOf(m), ["42\tAnn\tn42"])
        }
        if (data.before !== "nothing clicked" && data.before !== "a click elsewhere")
            compare([t._selRow, t._selVal], [-1, ""], "the reset leaves no stale value")
        const copiesBefore = copied.count

        // The middle column of the last row in view.
        const row = m.count - 1
        const expectedValue = String(m.data(m.index(row, 1), Qt.DisplayRole))
        let menu = rightClickCell(t, row, 1)
        compare(copied.count, copiesBefore, "a right click copies nothing")
        compare([t._selRow, t._selCol, t._selVal, t._selColName], [row, 1, expectedValue, "name"])
        compare(find(t, "resultsGrid").selectedRow, row)
        compare(menuRows(menu), cellEntries)
        chooseEntry(menu, data.entry)
        if (data.entry === "Copy cell value") {
            compare(copied.count, copiesBefore + 1)
            compare(copied.signalArguments[copiesBefore][0], expectedValue)
        } else if (data.entry === "Copy row as TSV") {
            compare(copied.count, copiesBefore + 1)
            compare(copied.signalArguments[copiesBefore][0], m.rowAsTsv(row))
        } else {
            verify(dialogShown(t, "_valueDialog"))
            compare([t._viewColName, t._viewText], ["name", expectedValue])
            closeDialog(t, "_valueDialog")
        }

        // Below the last row: no cell, so nothing to copy or view.
        menu = rightClick(t, 30, find(t, "resultsGrid").height - 10)
        compare(find(t, "resultsGrid")._menuOnHeader, false)
        compare(menuRows(menu), ["(off) View value…", "(off) View row…", "(off) Copy cell value",
                                 "(off) Copy row as TSV", "-", "Export CSV…"])
        closeMenu(menu)
        compare(copied.count, copiesBefore + (data.entry === "View value…" ? 0 : 1))
    }

    // A value the grid draws cut (past its first thousand characters, or
    // after the first line of a multi-line text): the menu's copy, its value
    // view and its key jump all take the whole value, as a left click does.
    function test_entries_take_the_whole_value_data() {
        const out = []
        for (const entry of ["Copy cell value", "View value…", "Go to longcodes row"])
            for (const col of ["code", "doc"])
                if (entry.indexOf("Go to") < 0 || col === "code")
                    out.push({ tag: entry + " on " + col, entry: entry, col: col })
        return out
    }
    function test_entries_take_the_whole_value(data) {
        const conn = openLite()
        const code = "k" + "0123456789".repeat(300) + "z"
        const doc = "{\"a\": 1,\n \"b\": \"" + "x".repeat(1500) + "\",\n \"last\": true\n}"
        runOk(conn, "DROP TABLE IF EXISTS longs; DROP TABLE IF EXISTS longcodes;"
              + " CREATE TABLE longcodes(code TEXT PRIMARY KEY);"
              + " CREATE TABLE longs(id INTEGER PRIMARY KEY, code TEXT REFERENCES longcodes(code), doc TEXT);"
              + " INSERT INTO longcodes VALUES ('" + code + "');"
              + " INSERT INTO longs VALUES (1, '" + code + "', '" + doc + "')")
        const whole = data.col === "code" ? code : doc
        const t = make({ model: runOk(conn, "SELECT id, code, doc FROM longs"), hasRun: true, tableName: "longs",
                         foreignKeys: DatabaseInspector.foreignKeys(conn), driver: "QSQLITE" })
        waitForRendering(t)
        const m = t.model
        const col = m.columnNames.indexOf(data.col)
        const shown = String(m.data(m.index(0, col), Qt.DisplayRole))
        verify(shown.length < whole.length, "the grid draws the value cut: " + shown.length)
        compare(m.cellValue(0, col), whole)
        // What a double click shows, read whole: the view the menu must match.
        doubleClickCell(t, 0, col)
        verify(dialogShown(t, "_valueDialog"))
        const viewed = t._viewText
        closeDialog(t, "_valueDialog")
        // Another cell picked last, so that the right click picks this one.
        clickCell(t, 0, 0)
        const copied = spy(t, "cellCopied")
        const navs = spy(t, "navigateRequested")
        const menu = rightClickCell(t, 0, col)
        compare(t._selVal, whole)
        chooseEntry(menu, data.entry)
        if (data.entry === "Copy cell value") {
            compare(copied.count, 1)
            compare(copied.signalArguments[0][0], whole)
            compare(KavrinClipboard.text(), whole)
        } else if (data.entry === "View value…") {
            verify(dialogShown(t, "_valueDialog"))
            compare(t._viewText, viewed)
            verify(t._viewText.length >= whole.length - 20, "the whole value: " + t._viewText.length)
            verify(t._viewText.indexOf(data.col === "code" ? "z" : "last") >= 0)
            closeDialog(t, "_valueDialog")
        } else {
            compare(navs.count, 1)
            const sql = navs.signalArguments[0][0]
            verify(sql.indexOf("'" + code + "'") > 0, sql.length)
            compare(runOk(conn, sql).count, 1, "the jump finds the row")
        }
    }

    // View row… opens the row under the pointer.
    function test_view_row_of_the_cell_under_the_pointer() {
        const m = runOk(openLite(), "SELECT id, name FROM customers ORDER BY id")
        const t = make({ model: m, hasRun: true })
        clickCell(t, 0, 0)
        const menu = rightClickCell(t, 2, 1)
        chooseEntry(menu, "View row…")
        verify(dialogShown(t, "_rowDialog"))
        compare(t._rowViewIdx, 2)
        compare(t._rowFields.map(f => f.value), ["42", "Ann"])
        closeDialog(t, "_rowDialog")
    }

    function test_foreign_keys_data() {
        return [ { tag: "sqlite", svc: "lite", driver: "QSQLITE" },
                 { tag: "pg", svc: "pg", driver: "QPSQL" },
                 { tag: "mariadb", svc: "mariadb", driver: "QMARIADB" } ]
    }
    function test_foreign_keys(data) {
        if (data.svc !== "lite") {
            requireService(data.svc)
            runOk(openAny(data.svc), fixture(data.svc))
        }
        const conn = openAny(data.svc)
        const other = data.svc === "lite"
            ? open("results-lite-b", { driver: "QSQLITE", database: testEnv.ROOT + "/results.sqlite" })
            : openAny(data.svc, "-b")
        const keys = DatabaseInspector.foreignKeys(conn)
        verify(keys.length >= 6, "the fixture's keys are listed")
        const q = (n) => data.svc === "mariadb" ? "`" + n + "`" : "\"" + n + "\""
        const navs = []
        const make2 = (sql, table) => {
            const t = make({ model: runOk(conn, sql), hasRun: true, tableName: table, foreignKeys: keys,
                             driver: data.driver })
            const s = spy(t, "navigateRequested")
            navs.push(s)
            return t
        }
        // Follows an entry, then compares the jump's rows with a direct query.
        const follow = (t, label, table, directSql) => {
            const menu = rightClickCell(t, t._selRow, t._selCol)
            const s = navs[navs.length - 1]
            const before = s.count
            chooseEntry(menu, label)
            compare(s.count, before + 1)
            compare(s.signalArguments[before][1], table)
            const sql = s.signalArguments[before][0]
            compare(rowsOf(runOk(conn, sql)), rowsOf(runOk(other, directSql)), sql)
            return sql
        }

        // Outgoing: orders.customer_id 42 → customers.
        let t = make2("SELECT id, customer_id, note FROM orders ORDER BY id", "orders")
        clickCell(t, 0, 1)
        let menu = rightClickCell(t, t._selRow, t._selCol)
        compare(menuRows(menu), ["View value…", "View row…", "Copy cell value", "Copy row as TSV", "-",
                                 "Go to customers row", "-", "Export CSV…"])
        compare(menuRow(menu, "Go to customers row").modelData.sql,
                "SELECT * FROM " + q("customers") + " WHERE " + q("id") + " = " + intLit(t.model, "42"))
        closeMenu(menu)
        follow(t, "Go to customers row", "customers", "SELECT * FROM customers WHERE id = 42")

        // A NULL key: the entry is listed, disabled.
        clickCell(t, 2, 1)
        compare(t._selVal, "")
        menu = rightClickCell(t, t._selRow, t._selCol)
        verify(menuRow(menu, "Go to customers row").isDisabled)
        closeMenu(menu)

        // Incoming: customers.id, one entry per referencing key, in list order.
        t = make2("SELECT id, name FROM customers ORDER BY id DESC", "customers")
        clickCell(t, 0, 0)
        compare(t._selVal, "42")
        menu = rightClickCell(t, t._selRow, t._selCol)
        const rows = menuRows(menu)
        verify(rows.indexOf("Rows in orders (customer_id)") === 5, rows.join(" | "))
        closeMenu(menu)
        follow(t, "Rows in orders (customer_id)", "orders", "SELECT * FROM orders WHERE customer_id = 42")

        // A text key: '007' is not 7.
        t = make2("SELECT id, code FROM items ORDER BY id", "items")
        clickCell(t, 0, 1)
        const sql = follow(t, "Go to codes row", "codes", "SELECT * FROM codes WHERE code = '007'")
        compare(sql, "SELECT * FROM " + q("codes") + " WHERE " + q("code") + " = '007'")
        compare(runOk(conn, sql).count, 1)

        // Hostile names: a dot, a quote, a backtick, all quoted whole.
        const oddName = data.svc === "mariadb" ? "odd\"t`x" : "odd.t\"x`y"
        t = make2("SELECT id, ref FROM odd_child", "odd_child")
        clickCell(t, 0, 1)
        const oddQ = data.svc === "mariadb" ? "`odd\"t``x`" : "\"odd.t\"\"x`y\""
        follow(t, "Go to " + oddName + " row", oddName, "SELECT * FROM " + oddQ)

        // A three-column key: each column leads to its own column of p3.
        t = make2("SELECT a, b, c FROM c3", "c3")
        clickCell(t, 0, 1)
        follow(t, "Go to p3 row", "p3", "SELECT * FROM p3 WHERE b = 2")
    }

    // PostgreSQL: two schemas each with a users table; a jump into the other
    // schema names it, a jump within the schema keeps the bare table.
    function test_schemas_on_postgres() {
        requireService("pg")
        const conn = openServer("pg")
        runOk(conn, "DROP SCHEMA IF EXISTS audit CASCADE; DROP TABLE IF EXISTS s_orders, users CASCADE; "
              + "CREATE SCHEMA audit; CREATE TABLE public.users (id INTEGER PRIMARY KEY, who TEXT); "
              + "CREATE TABLE audit.users (id INTEGER PRIMARY KEY, who TEXT); "
              + "CREATE TABLE s_orders (id INTEGER PRIMARY KEY, user_id INTEGER REFERENCES public.users(id), "
              + "auditor_id INTEGER REFERENCES audit.users(id)); "
              + "INSERT INTO public.users VALUES (7, 'public seven'); INSERT INTO audit.users VALUES (7, 'audit seven'); "
              + "INSERT INTO s_orders VALUES (1, 7, 7)")
        const keys = DatabaseInspector.foreignKeys(conn)
        const m = runOk(conn, "SELECT id, user_id, auditor_id FROM s_orders")
        const t = make({ model: m, hasRun: true, tableName: "s_orders", foreignKeys: keys, driver: "QPSQL" })
        const nav = spy(t, "navigateRequested")
        clickCell(t, 0, 2)
        let menu = rightClickCell(t, t._selRow, t._selCol)
        chooseEntry(menu, "Go to users row")
        compare(nav.signalArguments[0][0], "SELECT * FROM \"audit\".\"users\" WHERE \"id\" = " + intLit(m, "7"))
        compare(nav.signalArguments[0][1], "users")
        compare(runOk(conn, nav.signalArguments[0][0]).cellValue(0, 1), "audit seven")
        clickCell(t, 0, 1)
        menu = rightClickCell(t, t._selRow, t._selCol)
        chooseEntry(menu, "Go to users row")
        compare(nav.signalArguments[1][0], "SELECT * FROM \"public\".\"users\" WHERE \"id\" = " + intLit(m, "7"))
        compare(runOk(conn, nav.signalArguments[1][0]).cellValue(0, 1), "public seven")
        runOk(conn, "DROP SCHEMA audit CASCADE; DROP TABLE s_orders, users")
    }

    function test_keyword_case_and_dialect() {
        const conn = openLite()
        const before = AppSettings.sqlKeywordCase
        AppSettings.sqlKeywordCase = "lower"
        const m = runOk(conn, "SELECT id, customer_id FROM orders ORDER BY id")
        const t = make({ model: m, hasRun: true, tableName: "main.orders",
                         foreignKeys: DatabaseInspector.foreignKeys(conn), driver: "QMARIADB" })
        clickCell(t, 0, 1)
        const menu = rightClickCell(t, t._selRow, t._selCol)
        compare(menuRow(menu, "Go to customers row").modelData.sql,
                "select * from `customers` where `id` = " + intLit(m, "42"))
        closeMenu(menu)
        AppSettings.sqlKeywordCase = before
    }
}
