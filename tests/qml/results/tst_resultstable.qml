import QtQuick
import QtTest
import Kavrin
import Vorla
import "qrc:/qt/qml/Vorla/src/qml/results/cellview.js" as CellView

// The result grid over real results of the executor: its states, banner,
// selection and sort.
ResultsCase {
    name: "ResultsTable"

    function column(model, col) {
        const out = []
        for (let r = 0; r < model.count; ++r)
            out.push(model.cellValue(r, col))
        return out
    }

    function initTestCase() {
        const c = openLite()
        run(c, "DROP TABLE IF EXISTS people; CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, n REAL, v TEXT);"
               + "INSERT INTO people VALUES (1, 'Ann', 1.5, '10'), (2, NULL, 2.5, '2x'), (3, 'Cy', NULL, '3'),"
               + " (4, 'Di', 4, 'nan'), (5, 'Ed', 5, '9a')")
        compare(failed.count, 0, failed.count ? failed.signalArguments[0][0] : "")
    }

    function test_panel_rule() {
        // Nothing run yet: the blank slate with the run key.
        let t = make({ model: null, hasRun: false })
        verify(find(t, "emptyState").visible)
        compare(find(t, "emptyIcon").name, Icons.play)
        compare(find(t, "emptyTitle").text, "Run a query to see results")
        compare(find(t, "emptyHint").text, "Write SQL in the editor above and press " + KeyLabels.sequence("Ctrl+Enter") + ".")
        verify(!find(t, "resultsGrid").visible)
        verify(!find(t, "limitBanner").visible)

        // A statement without rows: the table icon, no hint.
        const none = run(openLite(), "UPDATE people SET name = name WHERE id = -1")
        t.model = none
        t.hasRun = true
        compare(find(t, "emptyIcon").name, Icons.table)
        compare(find(t, "emptyTitle").text, "No rows returned")
        verify(!find(t, "emptyHint").visible)

        // A real error wins over everything but the banner, wrapped within 480 px.
        run(openLite(), "SELECT * FROM missing_table")
        verify(failed.count > 0)
        const message = failed.signalArguments[0][0] + " " + "x".repeat(10) + " word".repeat(80)
        t.width = 1400
        t.errorMessage = message
        verify(find(t, "errorState").visible)
        verify(!find(t, "emptyState").visible)
        compare(find(t, "errorText").text, message)
        verify(find(t, "errorText").width <= 480)
        verify(find(t, "errorText").lineCount > 1)

        // Rows: the grid.
        t.errorMessage = ""
        t.model = run(openLite(), "SELECT * FROM people")
        verify(find(t, "resultsGrid").visible)
        verify(!find(t, "emptyState").visible)

        // A filter that hides every row.
        t.model.setFilterText("no such text anywhere")
        compare(find(t, "emptyTitle").text, "No rows match the filter")
        compare(find(t, "emptyHint").text, "Clear the filter above (or press Esc in it) to see all 5 rows.")
    }

    function test_limit_banner_data() {
        const many = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600000) SELECT x FROM c"
        return [
            { tag: "cut at 50", sql: many, limit: 50, text: "Cut at the row limit: the first 50 rows are shown — raise the limit in the editor bar to see more" },
            { tag: "cut at 1000", sql: many, limit: 1000, text: "Cut at the row limit: the first 1 000 rows are shown — raise the limit in the editor bar to see more" },
            { tag: "the ceiling", sql: many, limit: 0, text: "Result cut at 500 000 rows, the most one result holds — narrow the query to see the rest" },
            { tag: "not cut", sql: "SELECT * FROM people", limit: 1000, text: "" }
        ]
    }
    function test_limit_banner(data) {
        const m = run(openLite(), data.sql, data.limit)
        // The footer says the limit cut the result and where to raise it
        // (it once advised adding a LIMIT, the opposite of what helps).
        const t = make({ model: m, hasRun: true, rowLimit: data.limit })
        const banner = find(t, "limitBanner")
        compare(banner.visible, data.text !== "")
        if (data.text !== "") {
            compare(find(t, "limitText").text, data.text)
            compare(banner.height, 28)
            // The grid ends on the banner.
            const grid = find(t, "resultsGrid")
            compare(grid.y + grid.height, banner.y - 1)
            // Bound to the model alone: it stays under an error.
            t.errorMessage = "later failure"
            verify(banner.visible)
        }
    }

    function test_click_copies_and_selects() {
        const t = make({ model: run(openLite(), "SELECT id, name, n FROM people ORDER BY id"), hasRun: true })
        const copied = spy(t, "cellCopied")
        compare(t.columnStats, null)
        compare(t.openSelectedRow(), false)
        clickCell(t, 0, 1)
        compare(copied.count, 1)
        compare(copied.signalArguments[0][0], "Ann")
        compare([t._selRow, t._selCol, t._selVal, t._selColName], [0, 1, "Ann", "name"])
        // A NULL copies the empty text.
        clickCell(t, 1, 1)
        compare(copied.count, 2)
        compare(copied.signalArguments[1][0], "")
        compare(t._selVal, "")
        verify(t.columnStats !== null)
        compare(t.columnStats.column, "name")
        compare(t.columnStats.nulls, 1)
        compare(t.columnStats.count, 4)
    }

    // A value of megabytes is read on the thread pool: the inspector opens
    // with the answer to the later of two requests, pretty-printed as a
    // short value is, in the long-text view; a short value opens at once, in
    // the text view.
    function test_long_value_off_the_gui_thread() {
        const t = make({ model: run(openLite(), "SELECT id, name FROM people ORDER BY id"), hasRun: true })
        const items = []
        for (let i = 0; i < 20000; ++i)
            items.push({ id: i, name: "item " + i, tags: ["a", "b"], price: i / 4 })
        const first = JSON.stringify({ items: items })
        const second = JSON.stringify({ other: items, big: 12345678901234567890 })
        verify(first.length >= t._inspectOffThread)
        t._openValue("doc", first)
        t._openValue("doc2", second)
        verify(!dialogShown(t, "_valueDialog"))
        tryVerify(() => dialogShown(t, "_valueDialog"), 30000)
        compare(t._viewColName, "doc2")
        compare(t._viewKind, "json")
        compare(t._viewText, JSON.stringify(JSON.parse(second), null, 2))
        const dialog = dialogOf(t, "_valueDialog")
        const longView = find(dialog, "_valLongText")
        verify(longView !== null && longView.visible)
        compare(longView.length, t._viewText.length)
        compare(find(dialog, "_valText").text, "")
        closeDialog(t, "_valueDialog")

        // A number a double cannot give back keeps the text verbatim.
        const exact = first.slice(0, -1) + ", \"id\": 9007199254740993}"
        t._openValue("exact", exact)
        tryVerify(() => dialogShown(t, "_valueDialog") && t._viewColName === "exact", 30000)
        compare(t._viewKind, "text")
        compare(t._viewText, exact)
        closeDialog(t, "_valueDialog")

        // A short value read after a long one wins.
        t._openValue("doc", first)
        t._openValue("name", "[1, 2]")
        verify(dialogShown(t, "_valueDialog"))
        verify(!longView.visible)
        compare(find(dialog, "_valText").text, "[\n  1,\n  2\n]")
        wait(0)
        tryCompare(t, "_viewColName", "name")
    }

    // A long value is read in C++ where that reading is certain and by the
    // script library otherwise; either way the inspector shows what the
    // library shows for the same text on this thread.
    function test_long_value_read_as_the_library_reads_it_data() {
        return [
            { tag: "nesting, empty containers, literals", part: '{"a":{},"b":[],"c":[{}],"d":[[[]]],"t":true,"f":false,"n":null}' },
            { tag: "number spellings", part: '[1e21, 1e-7, 123e-20, 0.000001, -0, -0.0, 1.5e300, 100, 0.1, 5e-324, 1E3, 1.0, -12.50, 2.5E+3, 1e20, 123456789e12]' },
            { tag: "a number a double cannot give back", part: '[1, 0.30000000000000001]' },
            { tag: "past a double's range", part: '[1e400]' },
            { tag: "escapes and raw characters", part: '["\\u0001\\u001f\\u007f\\/\\b\\f\\n\\r\\t\\\\ \\" \u2028 \\ud800x \\uD83D\\uDE00 h\u00e9"]' },
            { tag: "array-index keys", part: '{"b":1,"2":2,"a":3,"1":4,"-1":5,"01":6}' },
            { tag: "a key given twice", part: '{"a":1,"b":2,"a":3}' },
            { tag: "__proto__", part: '{"__proto__":{"x":1},"y":2}' },
            { tag: "numbers the engine alone takes", part: '[1., .5]' },
            { tag: "not JSON", part: '[1,]' },
            { tag: "spaces around the parts", part: ' { "a" : [ 1 , 2 ] ,\n\t"b" :{ } } ' },
        ]
    }
    function test_long_value_read_as_the_library_reads_it(row) {
        const t = make({ model: run(openLite(), "SELECT id FROM people ORDER BY id"), hasRun: true })
        const pad = []
        for (let i = 0; i < 12000; ++i)
            pad.push({ id: i, name: "item " + i })
        const doc = "\u00a0 [" + JSON.stringify(pad) + ", " + row.part + "] \n"
        verify(doc.length >= t._inspectOffThread)
        const expected = CellView.inspect(doc)
        t._openValue("doc", doc)
        tryVerify(() => dialogShown(t, "_valueDialog"), 30000)
        compare(t._viewKind, expected.kind)
        verify(t._viewText === expected.text, "the text the library prints")
        closeDialog(t, "_valueDialog")
    }

    function test_double_click_hooks() {
        const m = run(openLite(), "SELECT id, name FROM people ORDER BY id")
        const t = make({ model: m, hasRun: true, editable: true, pkColumns: ["id"], tableName: "people" })
        const copied = spy(t, "cellCopied")
        let p = cellPoint(t, 2, 0)
        mouseDoubleClickSequence(t, p.x, p.y)
        compare(copied.count >= 1, true)
        compare(copied.signalArguments[0][0], "3")
        // A key column opens nothing: no bar, no inspector.
        compare(t._editRow, -1)
        verify(!editBarShown(t))
        verify(!dialogShown(t, "_valueDialog"))
        p = cellPoint(t, 2, 1)
        mouseDoubleClickSequence(t, p.x, p.y)
        verify(editBarShown(t))
        compare([t._editRow, t._editCol, t._editColName, t._editOldVal], [2, 1, "name", "Cy"])
        compare(t._editInput.text, "Cy")
        verify(!dialogShown(t, "_valueDialog"))

        t._cancelEdit()
        t.editable = false
        p = cellPoint(t, 3, 1)
        mouseDoubleClickSequence(t, p.x, p.y)
        verify(dialogShown(t, "_valueDialog"))
        compare([t._viewColName, t._viewText, t._viewKind], ["name", "Di", "text"])
        compare(t._selColName, "name")
        compare(t._editRow, -1)
        verify(!editBarShown(t))
    }

    function test_reset_forgets_the_row_not_the_column() {
        const m = run(openLite(), "SELECT id, n FROM people ORDER BY id")
        const t = make({ model: m, hasRun: true })
        clickCell(t, 3, 1)
        verify(t.openSelectedRow())
        verify(dialogShown(t, "_rowDialog"))
        compare(t._rowViewIdx, 3)
        closeDialog(t, "_rowDialog")
        compare(t.columnStats.count, 4)
        compare(t.columnStats.sum, 13)

        // A sort moves the rows: no row opens, the figures stay.
        headerClick(t, 0)
        compare(t._selRow, -1)
        compare(t._selCol, 1)
        compare(t.openSelectedRow(), false)
        verify(!dialogShown(t, "_rowDialog"))
        compare(t.columnStats.sum, 13)

        // A filter re-evaluates the figures over the remaining rows.
        m.setFilterText("2.5")
        compare(m.count, 1)
        compare(t.columnStats.count, 1)
        compare(t.columnStats.sum, 2.5)

        // Another model clears the whole selection.
        clickCell(t, 0, 1)
        t.model = run(openLite(), "SELECT 1 AS one")
        compare([t._selRow, t._selCol, t._selVal, t._selColName], [-1, -1, "", ""])
        compare(t.columnStats, null)
    }

    // The header sorts through the model by a click and from the keyboard
    // alike (Tab from the grid's body to its header, then Space or Return),
    // on the GUI thread or, for a result past the pool's threshold, on the
    // pool.
    function test_header_sort_cycle_data() {
        return [
            { tag: "by clicks", keys: false, pool: false },
            { tag: "by keys", keys: true, pool: false },
            { tag: "by keys on the pool", keys: true, pool: true }
        ]
    }
    function test_header_sort_cycle(data) {
        const m = run(openLite(), "SELECT id, v FROM people ORDER BY id")
        const t = make({ model: m, hasRun: true })
        const grid = find(t, "resultsGrid")
        const header = find(grid, "_header")
        if (data.pool)
            m.poolFromRows = 1
        // Whether the view went busy since the last sort began: a sort of
        // five rows on the pool may land before the key's handler returns.
        let wentBusy = false
        const busy = () => { if (m.viewBusy) wentBusy = true }
        m.viewBusyChanged.connect(busy)
        let turn = 0
        const sortV = () => {
            wentBusy = false
            if (!data.keys) {
                headerClick(t, 1)
            } else {
                grid.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Tab)
                verify(header.activeFocus, "Tab goes from the grid's body to its header")
                keyClick(Qt.Key_Home)
                keyClick(Qt.Key_Right)
                compare(header.Accessible.name, "v")
                keyClick(turn++ % 2 === 0 ? Qt.Key_Space : Qt.Key_Return)
            }
            // (Back to the source order is no sort: no pool for it.)
            if (data.pool && m.sortColumn >= 0)
                tryVerify(() => wentBusy && !m.viewBusy, 10000, "the pool sorts")
        }
        const source = ["10", "2x", "3", "nan", "9a"]
        const up = ["3", "10", "2x", "9a", "nan"]
        compare(column(m, 1), source)
        for (let round = 0; round < 2; ++round) {
            sortV()
            compare(column(m, 1), up)
            compare([m.sortColumn, m.sortOrder], [1, Qt.AscendingOrder])
            if (data.keys)
                verify(header.Accessible.description.indexOf("sorted ascending") === 0, header.Accessible.description)
            sortV()
            compare(column(m, 1), up.slice().reverse())
            compare([m.sortColumn, m.sortOrder], [1, Qt.DescendingOrder])
            sortV()
            compare(column(m, 1), source)
            compare(m.sortColumn, -1)
        }
    }

    function test_server_results_data() {
        return [
            { tag: "pg", svc: "pg", sql: "SELECT 1 AS id, NULL::text AS note, 'x' || 'y' AS t" },
            { tag: "mariadb", svc: "mariadb", sql: "SELECT 1 AS id, NULL AS note, CONCAT('x', 'y') AS t" }
        ]
    }
    function test_server_results(data) {
        requireService(data.svc)
        const conn = openServer(data.svc)
        const t = make({ model: run(conn, data.sql), hasRun: true })
        compare(failed.count, 0, failed.count ? failed.signalArguments[0][0] : "")
        verify(find(t, "resultsGrid").visible)
        const copied = spy(t, "cellCopied")
        clickCell(t, 0, 1)
        compare(copied.signalArguments[0][0], "")
        compare(t._selColName, "note")
        clickCell(t, 0, 2)
        compare(copied.signalArguments[1][0], "xy")

        // The server's own error text reaches the error state.
        run(conn, "SELECT * FROM no_such_table_here")
        verify(failed.count > 0)
        t.errorMessage = failed.signalArguments[0][0]
        verify(find(t, "errorState").visible)
        verify(find(t, "errorText").text.indexOf("no_such_table_here") >= 0)
    }
}
