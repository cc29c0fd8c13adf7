import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DataGrid"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: gridComponent
        DataGrid {
            width: 500
            height: 300
        }
    }

    SignalSpy {
        id: sortSpy
        signalName: "sortChanged"
    }

    SignalSpy {
        id: selectSpy
        signalName: "rowSelected"
    }

    function make(props) {
        const g = createTemporaryObject(gridComponent, testCase, props || {})
        verify(g !== null)
        sortSpy.target = g
        sortSpy.clear()
        selectSpy.target = g
        selectSpy.clear()
        return g
    }

    // The rows made, in their order on screen (the list keeps spare rows
    // hidden for reuse).
    function rowItems(g) {
        const list = findChild(g, "_rowsCol")
        list.forceLayout()
        const kids = list.contentItem.children
        const out = []
        for (let i = 0; i < kids.length; ++i)
            if (kids[i].objectName === "_row" && kids[i].visible)
                out.push(kids[i])
        out.sort((a, b) => a.y - b.y)
        return out
    }

    function headerCells(g) {
        const out = []
        const header = findChild(g, "_header")
        const row = header.children[0]
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "_hcell")
                out.push(row.children[i])
        return out
    }

    function values(g) { return g._sortedRows.map((r) => r.v) }

    function test_sizes_data() {
        return [
            { tag: "absent", cols: [{ key: "a" }], w: 100 },
            { tag: "zero", cols: [{ key: "a", width: 0 }], w: 100 },
            { tag: "NaN", cols: [{ key: "a", width: NaN }], w: 100 },
            { tag: "null", cols: [{ key: "a", width: null }], w: 100 },
            { tag: "set", cols: [{ key: "a", width: 150 }, { key: "b" }], w: 250 },
            { tag: "none", cols: [], w: 1 }
        ]
    }

    function test_sizes(data) {
        const g = make({ columns: data.cols, rows: [{ a: 1 }] })
        compare(g._totalW, data.w)
        compare(g.implicitWidth, data.w)
        compare(g.implicitHeight, 400)
        compare(g.rowH, 44)
        compare(g.headerH, 40)
        if (data.cols.length > 0) {
            compare(headerCells(g)[0].width, data.cols[0].width > 0 ? data.cols[0].width : 100)
            compare(rowItems(g)[0].width, data.w)
        }
    }

    function test_comparator_data() {
        return [
            { tag: "texts by code unit", rows: ["9", "10"], want: ["10", "9"] },
            { tag: "capital before lower", rows: ["a", "B"], want: ["B", "a"] },
            { tag: "prefix first", rows: ["ab", "a"], want: ["a", "ab"] },
            { tag: "numbers", rows: [10, 9], want: [9, 10] },
            { tag: "number and numeric text", rows: ["12", 5], want: [5, "12"] },
            { tag: "booleans", rows: [true, 0, false], want: [0, false, true], loose: true },
            { tag: "null among numbers", rows: [3, null, -2], want: [-2, null, 3] },
            { tag: "missing among numbers", rows: [3, undefined, -2], want: [-2, undefined, 3] },
            { tag: "empty text is zero", rows: [1, "", -1], want: [-1, "", 1] },
            { tag: "blanks trimmed", rows: [" 7 ", 6], want: [6, " 7 "] }
        ]
    }

    function test_comparator(data) {
        const rows = data.rows.map((v) => v === undefined ? ({}) : ({ v: v }))
        const g = make({ columns: [{ key: "v" }], rows: rows, sortKey: "v" })
        const got = values(g)
        if (data.loose) {
            // 0 and false are equal: only their place before true counts.
            compare(got[2], true)
        } else {
            compare(got, data.want)
        }
        g.sortAsc = false
        const rev = values(g)
        if (!data.loose)
            compare(rev, data.want.slice().reverse())
    }

    function test_notANumberIsEqual() {
        const g = make({ columns: [{ key: "v" }] })
        compare(g._compare("abc", 5), 0)
        compare(g._compare(5, "abc"), 0)
        compare(g._compare({}, 1), 0)
        compare(g._compare(null, ""), 0)
    }

    function test_mixedColumnKeepsEveryRowOnce() {
        const rows = []
        for (let i = 0; i < 300; ++i) {
            const k = i % 5
            rows.push({ id: i, v: k === 0 ? i : k === 1 ? "w" + (i % 7) : k === 2 ? String(i % 50) : k === 3 ? null : true })
        }
        const g = make({ columns: [{ key: "v" }], rows: rows })
        for (const asc of [true, false]) {
            g.sortAsc = asc
            g.sortKey = "v"
            const ids = g._sortedRows.map((r) => r.id).sort((a, b) => a - b)
            compare(ids.length, 300)
            for (let i = 0; i < 300; ++i)
                compare(ids[i], i)
            g.sortKey = ""
        }
        compare(rows[0].id, 0)
    }

    // Unsorted, the grid shows the host's array as it is: a sort and its
    // undoing leave that array in its order, and the same array grown in
    // place and given again is shown whole, down to the End key's row.
    function test_hostArrayKeptAndRead() {
        const rows = []
        for (let i = 0; i < 3000; ++i)
            rows.push({ v: (i * 7919) % 3000 })
        const g = make({ columns: [{ key: "v" }], rows: rows })
        const before = rows.map((r) => r.v)
        g.sortKey = "v"
        compare(values(g).slice(0, 3), [0, 1, 2])
        g.sortKey = ""
        compare(values(g), before)
        compare(rows.map((r) => r.v), before)
        rows.push({ v: "last" })
        g.rows = rows
        compare(g.Accessible.name, "Table of 3001 rows")
        compare(findChild(g, "_scroll").contentHeight, 3001 * 44)
        g.forceActiveFocus()
        keyClick(Qt.Key_End)
        compare(g.selectedRow, 3000)
        compare(selectSpy.signalArguments[0][0].v, "last")
        tryVerify(() => { const r = rowItems(g); return r.length > 0 && r[r.length - 1].index === 3000 })
        compare(rowItems(g)[rowItems(g).length - 1].texts, ["last"])
    }

    function test_headerClicks() {
        const g = make({ columns: [{ key: "a", label: "A" }, { key: "b", label: "B" }], rows: [{ a: 2, b: "x" }, { a: 1, b: "y" }] })
        const cells = headerCells(g)
        const seen = []
        const h = (k, asc) => seen.push(k + ":" + asc + ":" + g._sortedRows[0].a)
        g.sortChanged.connect(h)
        mouseClick(cells[0])
        mouseClick(cells[0])
        mouseClick(cells[0])
        compare(seen, ["a:true:1", "a:false:2", "a:true:1"])
        compare(findChild(cells[0], "_arrow").name, Icons.arrowUp)
        verify(findChild(cells[0], "_arrow").visible)
        g.sortAsc = false
        compare(findChild(cells[0], "_arrow").name, Icons.arrowDown)
        mouseClick(cells[1])
        g.sortChanged.disconnect(h)
        compare(seen[3], "b:true:2")
        verify(!findChild(cells[0], "_arrow").visible)
        verify(findChild(cells[1], "_arrow").visible)
        compare(sortSpy.count, 4)
        // Host writes emit nothing.
        g.sortKey = ""
        g.selectedRow = 1
        compare(sortSpy.count, 4)
        compare(selectSpy.count, 0)
    }

    function test_sortKeyNamingNoColumn() {
        const g = make({ columns: [{ key: "a" }], rows: [{ a: 1, z: "b" }, { a: 2, z: "a" }, { a: 3 }], sortKey: "z" })
        compare(g._sortedRows.map((r) => r.a), [3, 2, 1])
        verify(!findChild(headerCells(g)[0], "_arrow").visible)
    }

    function test_rowSelection() {
        const rows = [{ v: "c" }, { v: "a" }, { v: "b" }]
        const g = make({ columns: [{ key: "v" }], rows: rows, sortKey: "v" })
        let state = null
        const h = (row) => { state = [g.selectedRow, row.v] }
        g.rowSelected.connect(h)
        mouseClick(rowItems(g)[1])
        compare(state, [1, "b"])
        mouseClick(rowItems(g)[1])
        compare(selectSpy.count, 2, "the selected row again")
        g.rowSelected.disconnect(h)
        verify(rowItems(g)[1].isSelected)
        compare(findChild(g, "_selectionBar").y, 44)
        verify(findChild(g, "_selectionBar").visible)
        // The selection is a position: a new sort keeps it.
        g.sortAsc = false
        compare(g.selectedRow, 1)
        verify(rowItems(g)[1].isSelected)
        g.rows = [{ v: "only" }]
        compare(g.selectedRow, 1)
        verify(!rowItems(g)[0].isSelected)
        verify(!findChild(g, "_selectionBar").visible)
    }

    function test_cellTexts_data() {
        return [
            { tag: "absent", row: {}, text: "" },
            { tag: "null", row: { v: null }, text: "null" },
            { tag: "true", row: { v: true }, text: "true" },
            { tag: "false", row: { v: false }, text: "false" },
            { tag: "number", row: { v: 0.1 + 0.2 }, text: "0.30000000000000004" },
            { tag: "large", row: { v: 1e21 }, text: "1e+21" },
            { tag: "text", row: { v: "<i>a</i>" }, text: "<i>a</i>" }
        ]
    }

    function test_cellTexts(data) {
        const g = make({ columns: [{ key: "v" }, { key: "w" }], rows: [data.row] })
        compare(rowItems(g)[0].texts, [data.text, ""])
        compare(rowItems(g)[0].Accessible.name, data.text + ", ")
    }

    // The stripe item under row `i`, or null where none is made.
    function stripeAt(g, i) {
        const s = findChild(g, "_stripes")
        const kids = []
        for (let k = 0; k < s.children.length; ++k)
            if (s.children[k].color !== undefined)
                kids.push(s.children[k])
        kids.sort((a, b) => a.y - b.y)
        const at = i - s.first
        return at >= 0 && at < kids.length ? kids[at] : null
    }

    function test_rowFills() {
        const g = make({ columns: [{ key: "v" }], rows: [{ v: 1 }, { v: 2 }, { v: 3 }] })
        const r = rowItems(g)
        verify(Qt.colorEqual(stripeAt(g, 0).color, Theme.surface))
        verify(Qt.colorEqual(stripeAt(g, 1).color, Theme.background))
        verify(stripeAt(g, 2).visible)
        verify(!stripeAt(g, 3).visible, "no stripe past the last row")
        const hover = findChild(g, "_hoverFill")
        const selection = findChild(g, "_selectionFill")
        mouseMove(r[2], 50, 20)
        compare(hover.y, 2 * 44)
        tryVerify(() => Qt.colorEqual(hover.color, Theme.panel), 5000)
        mouseClick(r[2])
        const p = Theme.primary
        verify(selection.visible)
        compare(selection.y, 2 * 44)
        verify(Qt.colorEqual(selection.color, Qt.rgba(p.r, p.g, p.b, 0.1)))
        // Under the selection the hover fill fades out.
        tryVerify(() => hover.color.a === 0, 5000)
        mouseMove(r[0], 50, 20)
        compare(hover.y, 0)
        tryVerify(() => Qt.colorEqual(hover.color, Theme.panel), 5000)
    }

    // The columns of the row's band (its line left out) where something
    // other than the fill under the row is drawn, and the lines of it. The
    // grid is grabbed whole (it lies at the window's origin), as a grab
    // takes an item's place in its parent for its place in the window.
    function ink(g, row, skip) {
        waitForRendering(g)
        const img = grabImage(g)
        const o = row.mapToItem(g, 0, 0)
        const cols = []
        const lines = []
        for (let y = 1; y < 43; ++y) {
            const back = img.pixel(o.x + 1, o.y + y)
            let any = false
            for (let x = 3; x < row.width - 2; ++x) {
                if (skip.indexOf(x) < 0 && !Qt.colorEqual(img.pixel(o.x + x, o.y + y), back)) {
                    cols[x] = true
                    any = true
                }
            }
            if (any)
                lines.push(y)
        }
        const xs = []
        for (let x = 0; x < cols.length; ++x)
            if (cols[x])
                xs.push(x)
        return { xs: xs, lines: lines }
    }

    // Each cell is drawn in its column and cut to it, on one line; an
    // empty value draws nothing.
    function test_cellsDrawn_data() {
        return [
            { tag: "short", row: { a: "abc", b: "" }, a: true, b: false },
            { tag: "cut", row: { a: "W".repeat(80), b: "" }, a: true, b: false, full: true },
            { tag: "second", row: { b: 12 }, a: false, b: true },
            { tag: "both", row: { a: "x", b: "y" }, a: true, b: true },
            { tag: "lines", row: { a: "abc\ndef\nghi\njkl" }, a: true, b: false },
            { tag: "none", row: {}, a: false, b: false }
        ]
    }

    function test_cellsDrawn(data) {
        const g = make({ columns: [{ key: "a", width: 150 }, { key: "b", width: 150 }], rows: [data.row] })
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        const row = rowItems(g)[0]
        // Each column's line at its right edge is drawn by the grid, not
        // the row: those columns are left out.
        const lineX = [3 + 150 - 1, 3 + 300 - 1]
        const got = ink(g, row, lineX)
        const inCell = (c) => got.xs.filter(x => x >= g._cellX[c] && x < g._cellX[c] + g._cellW[c])
        const a = inCell(0)
        const b = inCell(1)
        compare(a.length > 0, data.a, "ink in the first cell")
        compare(b.length > 0, data.b, "ink in the second cell")
        const outside = got.xs.filter(x => !(x >= g._cellX[0] && x < g._cellX[0] + g._cellW[0])
                                      && !(x >= g._cellX[1] && x < g._cellX[1] + g._cellW[1]))
        compare(outside, [], "no ink outside the cells")
        if (data.full)
            verify(a[a.length - 1] > g._cellX[0] + g._cellW[0] - 20, "a cut text runs to the cell's end")
        if (got.lines.length > 0)
            verify(got.lines[got.lines.length - 1] - got.lines[0] < 2 * Theme.textSm, "one line: " + got.lines)
    }

    // The scroll view spans every row, but only the rows in its sight are
    // made, also after a scroll to the end.
    function test_onlyRowsInSightBuilt() {
        const rows = []
        for (let i = 0; i < 6000; ++i)
            rows.push({ v: i })
        const g = make({ columns: [{ key: "v" }], rows: rows })
        const scroll = findChild(g, "_scroll")
        verify(scroll.contentHeight === 6000 * 44)
        compare(scroll.height, 300 - 40)
        const first = rowItems(g)
        verify(first.length >= Math.ceil(260 / 44), "the rows in sight: " + first.length)
        verify(first.length < 40, "rows made: " + first.length)
        compare(first[0].index, 0)
        scroll.contentItem.contentY = 6000 * 44 - 260
        tryVerify(() => { const r = rowItems(g); return r.length > 0 && r[r.length - 1].index === 5999 })
        verify(rowItems(g).length < 40)
        compare(rowItems(g)[rowItems(g).length - 1].texts, ["5999"])
        // The stripes follow: the last row's is there, in its colour, and
        // none lies past it.
        const last = stripeAt(g, 5999)
        verify(last.visible)
        verify(Qt.colorEqual(last.color, Theme.background))
        const past = stripeAt(g, 6000)
        verify(!past || !past.visible)
    }

    function test_headerOnlyGrid() {
        const g = make({ columns: [{ key: "v" }], rows: [{ v: 1 }], height: 40 })
        compare(findChild(g, "_scroll").height, 0)
    }
}
