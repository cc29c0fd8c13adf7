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

    // The cells the grid has made (in sight or kept for reuse), and those in
    // sight by object name in row and column order. A new answer reaches the
    // cells at the grid's next polish: laid out first, as a frame would.
    function made(view) {
        const items = find(view, "pivotGrid").contentItem.children
        const out = []
        for (let i = 0; i < items.length; ++i)
            if (items[i].part !== undefined)
                out.push(items[i])
        return out
    }
    function shown(view, name) {
        const g = find(view, "pivotGrid")
        g.forceLayout()
        const out = []
        for (let r = g.topRow; r >= 0 && r <= g.bottomRow; ++r)
            for (let c = g.leftColumn; c >= 0 && c <= g.rightColumn; ++c) {
                const item = g.itemAtCell(Qt.point(c, r))
                if (item && item.objectName === name)
                    out.push(item)
            }
        return out
    }
    // What the grid shows, as the user reads it: the column keys, each row
    // as [key, figures..., total], the column totals and the grand total.
    function grid(view) {
        const keys = shown(view, "pivotRowKey")
        const inRow = (name, row) => shown(view, name).filter(c => c.row === row).map(c => c.text)
        return {
            colKeys: shown(view, "pivotColKey").map(c => c.text),
            rows: keys.map(k => [k.text].concat(inRow("pivotCell", k.row)).concat(inRow("pivotRowTotal", k.row))),
            colTotals: shown(view, "pivotColTotal").map(c => c.text),
            grand: shown(view, "pivotGrandTotal").map(c => c.text).join()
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
        // Its own disabled look, not faded further: its value stays readable.
        compare(find(view, "_valDrop").opacity, 1)
        // The word before it stays readable.
        compare(find(view, "pivotOf").opacity, 1)
        verify(Qt.colorEqual(find(view, "pivotOf").color, Theme.textSecondary))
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
        compare(shown(view, "pivotGrandTotal")[0].weight, Theme.weightBold)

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
        // The grid has every key; it makes only the cells in sight (and a
        // few kept for reuse), never all of a 200 x 52 pivot.
        const g = find(view, "pivotGrid")
        compare([view._pivot.keyRows, view._pivot.keyColumns], [data.rows, data.cols])
        compare([g.rows, g.columns], [data.rows + 2, data.cols + 2])
        tryVerify(() => shown(view, "pivotRowKey").length > 0)
        const inSight = (Math.ceil(g.width / view._cw) + 2) * (Math.ceil(g.height / view._rh) + 2)
        verify(made(view).length <= inSight, made(view).length + " cells made for " + inSight + " in sight")
        const notice = find(view, "pivotNotice")
        compare(notice.visible, data.notice !== "")
        tryCompare(notice, "height", data.notice !== "" ? 26 : 0)
        compare(find(view, "pivotNoticeText").text, data.notice)
    }

    // Every cell in sight against the answer it should show, by its part of
    // the grid; how many of each part were seen.
    function checkInSight(view, p, what) {
        const want = {
            pivotCorner: () => p.rowField, pivotTotalHead: () => "Total", pivotFootHead: () => "Total",
            pivotColKey: (r, c) => p.colKeys[c - 1], pivotRowKey: (r, c) => p.rows[r - 1].key,
            pivotCell: (r, c) => view._fmt(p.rows[r - 1].cells[c - 1]),
            pivotRowTotal: (r, c) => view._fmt(p.rows[r - 1].total),
            pivotColTotal: (r, c) => view._fmt(p.colTotals[c - 1]), pivotGrandTotal: () => view._fmt(p.grandTotal)
        }
        const seen = {}
        for (const name in want)
            for (const c of shown(view, name)) {
                compare(c.text, String(want[name](c.row, c.column)), what + ": " + name + " at " + c.row + ", " + c.column)
                seen[name] = (seen[name] || 0) + 1
            }
        return seen
    }

    // A capped 200 x 50 sum: the cells in sight, those brought into sight by
    // scrolling to each far edge, and those kept in sight when a new answer
    // of the same shape (max of the same keys) or of another (a filter's)
    // fills them, show the answer itself.
    function test_scrolled_far_corner() {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        const m = run(ws, lite, keys(3000, 250, 60), false, 5000)
        const g = find(view, "pivotGrid")
        for (const step of [{ filter: "", agg: 1 }, { filter: "", agg: 4 }, { filter: "9", agg: 4 }]) {
            agg(view, step.agg)
            const what = "filter '" + step.filter + "', " + view._agg
            m.setFilterText(step.filter)
            const p = m.pivot(0, 1, 2, view._agg)
            compare([p.rows.length, p.colKeys.length], step.filter === "" ? [200, 50] : [142, 50])
            g.forceLayout()
            compare([g.rows, g.columns], [p.rows.length + 2, p.colKeys.length + 2])
            // Where the step before left the view (at first the top left):
            // after the first, the top right with figures and row totals.
            verify(shown(view, "pivotCell").length > 0)
            verify(step.agg === 1 || shown(view, "pivotRowTotal").length > 0, what)
            checkInSight(view, p, what + ", in place")
            const corners = [
                { at: Qt.point(g.columns - 1, g.rows - 1), align: TableView.AlignRight | TableView.AlignBottom,
                  parts: ["pivotCell", "pivotRowTotal", "pivotColTotal", "pivotGrandTotal"] },
                { at: Qt.point(0, g.rows - 1), align: TableView.AlignLeft | TableView.AlignBottom,
                  parts: ["pivotRowKey", "pivotFootHead"] },
                { at: Qt.point(g.columns - 1, 0), align: TableView.AlignRight | TableView.AlignTop,
                  parts: ["pivotColKey", "pivotTotalHead"] }
            ]
            for (const corner of corners) {
                g.forceLayout()
                g.positionViewAtCell(corner.at, corner.align)
                tryVerify(() => shown(view, corner.parts[corner.parts.length - 1]).length === 1, 5000, what)
                const seen = checkInSight(view, p, what + " at " + corner.at)
                for (const part of corner.parts)
                    verify(seen[part] > 0, what + ": " + part + " in sight at " + corner.at)
            }
        }
        m.setFilterText("")
    }

    // The grid is a Tab stop that scrolls by the keys, its ring shown only
    // when the keys brought the focus; each key moves the view as a table's
    // does and stops at the edges.
    function test_grid_keys() {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        run(ws, lite, keys(3000, 250, 60), false, 5000)
        const g = find(view, "pivotGrid")
        tryVerify(() => g.visible && g.contentHeight > g.height && g.contentWidth > g.width, 5000)
        compare(g.Accessible.role, Accessible.Table)
        verify(g.activeFocusOnTab)
        g.forceActiveFocus()
        keyClick(Qt.Key_Shift) // the keys, not a pointer, brought the focus
        tryVerify(() => find(view, "pivotGridFocusRing").visible)
        const bottom = g.contentHeight - g.height
        const right = g.contentWidth - g.width
        const steps = [
            { key: Qt.Key_Down, want: [0, view._rh] },
            { key: Qt.Key_Right, want: [view._cw, view._rh] },
            { key: Qt.Key_PageDown, want: [view._cw, Math.min(bottom, view._rh + g.height)] },
            { key: Qt.Key_End, want: [view._cw, bottom] },
            { key: Qt.Key_Down, want: [view._cw, bottom] },
            { key: Qt.Key_PageUp, want: [view._cw, bottom - g.height] },
            { key: Qt.Key_Home, want: [view._cw, 0] },
            { key: Qt.Key_Up, want: [view._cw, 0] },
            { key: Qt.Key_Left, want: [0, 0] },
            { key: Qt.Key_Left, want: [0, 0] }
        ]
        g.contentX = 0
        g.contentY = 0
        for (let i = 0; i < steps.length; ++i) {
            keyClick(steps[i].key)
            compare([g.contentX, g.contentY], steps[i].want, "step " + i)
        }
        verify(right > view._cw)
    }

    // On the pool: of two quick keystrokes only the second's answer lands,
    // and the grid shows it.
    function test_keystrokes_on_the_pool() {
        const ws = screen([lite])
        const view = pane(ws, 5, "pivotView")
        const m = run(ws, lite, keys(3000, 7, 5), false, 5000)
        const pooledFrom = m.poolFromRows
        view._analysis.inlineRows = 0
        m.poolFromRows = 1
        try {
            tryVerify(() => !view._analysis.working && view._pivot !== null, 20000)
            const landed = []
            _answers.landed = landed
            _answers.target = view._answer
            m.setFilterText("1")
            m.setFilterText("12")
            tryVerify(() => !m.viewBusy && !view._analysis.working && view._pivot !== null, 20000)
            compare(landed, [m.count])
            verify(m.count > 0 && m.count < 3000)
            compare(grid(view).grand, String(m.count))
        } finally {
            _answers.target = null
            m.poolFromRows = pooledFrom
            view._analysis.inlineRows = 20000
        }
    }
    // The grand totals of the answers that land on the grid it watches.
    Connections {
        id: _answers
        property var landed: []
        target: null
        function onAnswerChanged() {
            if (target.ready)
                landed.push(target.grandTotal)
        }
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
        verify(!find(view, "pivotGrid").visible)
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
        verify(!find(view, "pivotGrid").visible)
        verify(!empty.visible)

        // A tab switch resets the choices.
        newTab(ws, lite)
        compare([view._rowCol, view._colCol, view._valCol], [-1, -1, -1])
        ws._switchQueryTab(0)
        compare([view._rowCol, view._colCol, view._valCol], [0, 1, 0])
        verify(find(view, "pivotGrid").visible)
    }
}
