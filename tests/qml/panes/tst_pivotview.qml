import QtQuick
import QtTest
import Kavrin
import Vorla

// The pivot pane in the workspace screen over real runs: default fields,
// the grid's keys, figures and totals, the caps' notices, the empty states
// and the recomputation on filters, runs and tab switches.
PanesCase {
    id: tc
    name: "PivotView"

    // `n` rows of generated keys: row key i % rowMod, column key i % colMod.
    function keys(n, rowMod, colMod) {
        return "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " + (n - 1) + ")"
            + " SELECT 'r' || (i % " + rowMod + ") AS r, 'c' || (i % " + colMod + ") AS c, i AS v FROM s"
    }

    function initTestCase() {
        const c = openLite()
        const ws = screen([c])
        run(ws, c, "DROP TABLE IF EXISTS sales; CREATE TABLE sales(region TEXT, k, amount, note TEXT);"
            + "INSERT INTO sales VALUES ('north', 2, 4, 'x'), ('north', 10, 5, 'y'), ('south', 'a', 3, 'z'),"
            + " ('south', 2, 1, NULL), (NULL, 10, 6, 'w'), ('north', '1.50', 2, 'v')")
    }

    function grid(view) {
        const rows = findAll(view, "_bodyRow")
        return {
            colKeys: findAll(view, "pivotColKey").map(c => c.text),
            rows: rows.map(r => [find(r, "pivotRowKey").text].concat(findAll(r, "pivotCell").map(c => c.text))
                               .concat([find(r, "pivotRowTotal").text])),
            colTotals: findAll(view, "pivotColTotal").map(c => c.text),
            grand: find(view, "pivotGrandTotal").text
        }
    }
    function pick(view, dropName, index) {
        find(view, dropName).currentIndex = index
    }
    function agg(view, index) {
        const seg = find(view, "_aggSeg")
        seg.currentIndex = index
        seg.selectionChanged(index)
    }

    function test_format_data() {
        return [
            { tag: "null", v: null, text: "" },
            { tag: "undefined", v: undefined, text: "" },
            { tag: "whole", v: 12000, text: "12000" },
            { tag: "half", v: 4.5, text: "4.50" },
            { tag: "third", v: 1 / 3, text: "0.33" },
            { tag: "negative whole", v: -3, text: "-3" },
            { tag: "text", v: "abc", text: "abc" }
        ]
    }
    function test_format(data) {
        const ws = screen([lite])
        compare(pane(ws, 5, "pivotView")._fmt(data.v), data.text)
    }

    function test_defaults_data() {
        return [
            { tag: "none", sql: "UPDATE sales SET k = k WHERE 0", fields: [-1, -1, -1] },
            { tag: "one", sql: "SELECT region FROM sales", fields: [0, 0, 0] },
            { tag: "two", sql: "SELECT region, k FROM sales", fields: [0, 1, 0] },
            { tag: "four", sql: "SELECT * FROM sales", fields: [0, 1, 2] }
        ]
    }
    function test_defaults(data) {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        agg(view, 2)
        run(ws, lite, data.sql)
        compare([view._rowCol, view._colCol, view._valCol], data.fields)
        compare(view._agg, "count")
        compare(find(view, "_aggSeg").currentIndex, 0)
        compare(find(view, "pivotControls").visible, data.fields[0] >= 0)
        verify(find(view, "_valDrop").disabled)
        compare(find(view, "_valDrop").opacity, 0.5)
        compare(find(view, "pivotOf").opacity, 0.4)
    }

    function test_grid() {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        run(ws, lite, "SELECT region, k, amount, note FROM sales")
        // Count of region by k: numeric keys by value, then texts; a NULL key.
        let g = grid(view)
        compare(g.colKeys, ["1.50", "2", "10", "a"])
        compare(g.rows, [["(null)", "", "", "1", "", "1"],
                         ["north", "1", "1", "1", "", "3"],
                         ["south", "", "1", "", "1", "2"]])
        compare(g.colTotals, ["1", "2", "2", "1"])
        compare(g.grand, "6")
        compare(find(view, "pivotGrandTotal").weight, Theme.weightBold)

        // Avg of amount: whole figures plain, others with two decimals.
        agg(view, 2)
        verify(!find(view, "_valDrop").disabled)
        compare(find(view, "pivotOf").opacity, 1)
        g = grid(view)
        compare(g.rows[1], ["north", "2", "4", "5", "", "3.67"])
        compare(g.rows[2], ["south", "", "1", "", "3", "2"])
        compare(g.grand, "3.50")

        // Sum of a text column: every figure empty, the keys stay.
        pick(view, "_valDrop", 3)
        agg(view, 1)
        g = grid(view)
        compare(g.rows.map(r => r[0]), ["(null)", "north", "south"])
        compare(g.rows.every(r => r.slice(1).every(t => t === "")), true)
        compare(g.colTotals.every(t => t === ""), true)
        compare(g.grand, "")

        // Count keeps the value field for the next aggregate.
        agg(view, 0)
        compare(view._valCol, 3)
        // The same column both ways: a diagonal grid.
        pick(view, "_colDrop", 0)
        g = grid(view)
        compare(g.colKeys, ["(null)", "north", "south"])
        compare(g.rows, [["(null)", "1", "", "", "1"], ["north", "", "3", "", "3"], ["south", "", "", "2", "2"]])
    }

    function test_caps_data() {
        return [
            { tag: "both", n: 300, rowMod: 250, colMod: 60, rows: 200, cols: 50,
              notice: "Too many distinct row and column values — the pivot is capped." },
            { tag: "rows", n: 250, rowMod: 250, colMod: 5, rows: 200, cols: 5,
              notice: "Too many distinct row values — extra rows are omitted." },
            { tag: "columns", n: 60, rowMod: 5, colMod: 60, rows: 5, cols: 50,
              notice: "Too many distinct column values — extra columns are omitted." },
            { tag: "none", n: 60, rowMod: 5, colMod: 6, rows: 5, cols: 6, notice: "" }
        ]
    }
    function test_caps(data) {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        run(ws, lite, keys(data.n, data.rowMod, data.colMod))
        compare(findAll(view, "_bodyRow").length, data.rows)
        compare(findAll(view, "pivotColKey").length, data.cols)
        const notice = find(view, "pivotNotice")
        compare(notice.visible, data.notice !== "")
        tryCompare(notice, "height", data.notice !== "" ? 26 : 0)
        compare(find(view, "pivotNoticeText").text, data.notice)
    }

    function test_empty_and_filters() {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        const empty = find(view, "pivotEmpty")
        verify(empty.visible)
        compare(empty.title, "Run a query to pivot it")
        compare(empty.description, "Cross-tabulate results here — pick Rows, Columns and an aggregation above.")
        compare(empty.icon, Icons.table)
        verify(!find(view, "pivotControls").visible)

        const m = run(ws, lite, "SELECT region, note FROM sales")
        m.setFilterText("nothing matches")
        verify(empty.visible)
        compare(empty.title, "Nothing to pivot")
        compare(empty.description, "This result has no rows. Pivots summarise the rows currently in view.")
        verify(find(view, "pivotControls").visible)
        verify(!find(view, "_scroll").visible)
        // Same count, other rows: pivoted anew.
        m.setFilterText("x")
        compare(grid(view).colKeys, ["x"])
        m.setFilterText("y")
        compare(m.count, 1)
        compare(grid(view).colKeys, ["y"])
        m.setFilterText("")

        // An index outside the columns: no pivot, a blank area.
        pick(view, "_rowDrop", 7)
        verify(view._ready)
        compare(view._pivot, null)
        verify(!find(view, "_scroll").visible)
        verify(!empty.visible)

        // A tab switch resets the choices.
        newTab(ws, lite)
        compare([view._rowCol, view._colCol, view._valCol], [-1, -1, -1])
        ws._switchQueryTab(0)
        compare([view._rowCol, view._colCol, view._valCol], [0, 1, 0])
        verify(find(view, "_scroll").visible)
    }
}
