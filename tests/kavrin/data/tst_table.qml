import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Table"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: tableComponent
        Table {
            x: 10
            y: 10
            width: 500
            height: implicitHeight
        }
    }

    SignalSpy {
        id: sortSpy
        signalName: "sortChanged"
    }

    SignalSpy {
        id: rowSpy
        signalName: "rowClicked"
    }

    function make(props) {
        const t = createTemporaryObject(tableComponent, testCase, props || {})
        verify(t !== null)
        sortSpy.target = t
        sortSpy.clear()
        rowSpy.target = t
        rowSpy.clear()
        return t
    }

    function headerCells(t) {
        const row = findChild(t, "_headerRow")
        const out = []
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "_hcell")
                out.push(row.children[i])
        return out
    }

    function list(t) { return findChild(t, "_list") }

    function shown(t, key) {
        return t._sortedRows.map((r) => r[key] === undefined ? "(none)" : r[key])
    }

    function test_widths_data() {
        const three = [{ key: "a", width: 200 }, { key: "b", width: 100 }, { key: "c" }]
        return [
            { tag: "room for flex", cols: three, w: 500, widths: [200, 100, 200] },
            { tag: "flex floor", cols: three, w: 320, widths: [200, 100, 60] },
            { tag: "zero-wide is fixed", cols: [{ key: "a", width: 0 }, { key: "b" }], w: 300, widths: [0, 300] },
            { tag: "null counts as 0", cols: [{ key: "a", width: null }, { key: "b" }], w: 300, widths: [0, 300] },
            { tag: "two flexible", cols: [{ key: "a" }, { key: "b" }, { key: "c", width: 101 }], w: 300, widths: [99.5, 99.5, 101] },
            { tag: "all fixed", cols: [{ key: "a", width: 50 }], w: 300, widths: [50] },
            { tag: "none", cols: [], w: 300, widths: [] }
        ]
    }

    function test_widths(data) {
        const t = make({ columns: data.cols, width: data.w })
        compare(t._widths, data.widths)
        const cells = headerCells(t)
        for (let i = 0; i < cells.length; ++i)
            compare(cells[i].width, data.widths[i])
    }

    function test_sort_data() {
        return [
            { tag: "texts by code unit", rows: ["9", "10", "100"], asc: true, want: ["10", "100", "9"] },
            { tag: "numbers numerically", rows: [9, 100, 10], asc: true, want: [9, 10, 100] },
            { tag: "capital first", rows: ["b", "B"], asc: true, want: ["B", "b"] },
            { tag: "descending", rows: ["b", "a", "c"], asc: false, want: ["c", "b", "a"] },
            { tag: "missing first", rows: ["b", undefined, "a"], asc: true, want: ["(none)", "a", "b"] },
            { tag: "missing last descending", rows: ["b", null, "a"], asc: false, want: ["b", "a", null] },
            { tag: "missing among numbers", rows: [5, -3, undefined], asc: true, want: [-3, "(none)", 5] }
        ]
    }

    function test_sort(data) {
        const rows = data.rows.map((v, i) => v === undefined ? ({ id: i }) : ({ id: i, v: v }))
        const hostOrder = rows.slice()
        const t = make({ columns: [{ key: "v", sortable: true }], rows: rows, sortKey: "v", sortAscending: data.asc })
        compare(shown(t, "v"), data.want)
        compare(rows, hostOrder, "the host's array keeps its order")
    }

    function test_headerClicks() {
        const t = make({
            columns: [{ key: "name", sortable: true }, { key: "size", sortable: true }, { key: "note" }, { key: "flag", sortable: 1 }],
            rows: [{ name: "b", size: 2 }, { name: "a", size: 3 }, { name: "c", size: 1 }]
        })
        const cells = headerCells(t)
        mouseClick(cells[0])
        compare(t.sortKey, "name")
        compare(t.sortAscending, true)
        compare(sortSpy.count, 1)
        compare([sortSpy.signalArguments[0][0], sortSpy.signalArguments[0][1]], ["name", true])
        compare(shown(t, "name"), ["a", "b", "c"])
        verify(findChild(cells[0], "_arrow").visible)
        compare(findChild(cells[0], "_arrow").name, Icons.arrowUp)
        mouseClick(cells[0])
        compare([sortSpy.signalArguments[1][0], sortSpy.signalArguments[1][1]], ["name", false])
        compare(findChild(cells[0], "_arrow").name, Icons.arrowDown)
        mouseClick(cells[1])
        compare([sortSpy.signalArguments[2][0], sortSpy.signalArguments[2][1]], ["size", true])
        verify(!findChild(cells[0], "_arrow").visible)
        // Not sortable, or sortable only by a truthy value: nothing.
        mouseClick(cells[2])
        mouseClick(cells[3])
        compare(sortSpy.count, 3)
        compare(t.sortKey, "size")
        mouseMove(cells[3], 20, 20)
        wait(Theme.durationFast * 2)
        verify(Qt.colorEqual(findChild(cells[3], "_htint").color, "transparent"))
        mouseMove(cells[1], 20, 20)
        tryVerify(() => findChild(cells[1], "_htint").color.a > 0.03, 5000)
        // A host write emits nothing.
        t.sortKey = "name"
        compare(sortSpy.count, 3)
    }

    function test_arrowOnlyOnSortableColumns() {
        const t = make({ columns: [{ key: "a" }, { key: "b", sortable: true }], rows: [{ a: 1 }], sortKey: "a" })
        verify(!findChild(headerCells(t)[0], "_arrow").visible)
        t.sortKey = "missing"
        verify(!findChild(headerCells(t)[1], "_arrow").visible)
    }

    function test_rowClickInDisplayedOrder() {
        const rows = [{ n: "c" }, { n: "a" }, { n: "b" }]
        const t = make({ columns: [{ key: "n" }], rows: rows, sortKey: "n" })
        const first = list(t).itemAtIndex(0)
        mouseClick(first)
        compare(rowSpy.count, 1)
        compare(rowSpy.signalArguments[0][0], 0)
        compare(rowSpy.signalArguments[0][1].n, "a")
    }

    function test_maxRows_data() {
        return [
            { tag: "five rows, three shown", rows: 5, max: 3, h: 172, scrolls: true },
            { tag: "three rows, three shown", rows: 3, max: 3, h: 172, scrolls: false },
            { tag: "no limit", rows: 5, max: 0, h: 40 + 5 * 44, scrolls: false },
            { tag: "negative", rows: 5, max: -2, h: 40 + 5 * 44, scrolls: false },
            { tag: "no rows", rows: 0, max: 0, h: 40, scrolls: false }
        ]
    }

    function test_maxRows(data) {
        const rows = []
        for (let i = 0; i < data.rows; ++i)
            rows.push({ n: i })
        const t = make({ columns: [{ key: "n" }], rows: rows, maxRows: data.max })
        compare(t.implicitHeight, data.h)
        const l = list(t)
        compare(l.interactive, data.scrolls)
        compare(l.boundsBehavior, Flickable.StopAtBounds)
        mouseWheel(l, 50, 50, 0, -240)
        if (data.scrolls)
            tryVerify(() => l.contentY > 0, 5000)
        else {
            wait(100)
            compare(l.contentY, 0)
        }
    }

    function test_cells_data() {
        return [
            { tag: "zero", v: 0, text: "0" },
            { tag: "false", v: false, text: "false" },
            { tag: "null", v: null, text: "" },
            { tag: "absent", v: undefined, text: "" },
            { tag: "number", v: 1.5, text: "1.5" },
            { tag: "markup", v: "<b>x</b>", text: "<b>x</b>" }
        ]
    }

    function test_cells(data) {
        const row = data.v === undefined ? ({}) : ({ v: data.v })
        const t = make({ columns: [{ key: "v" }], rows: [row] })
        const cell = findChild(list(t).itemAtIndex(0), "_cellText")
        compare(cell.text, data.text)
        compare(cell.textFormat, Text.PlainText)
    }

    function test_align_data() {
        return [
            { tag: "center", align: "center", h: Text.AlignHCenter },
            { tag: "right", align: "right", h: Text.AlignRight },
            { tag: "Center", align: "Center", h: Text.AlignLeft },
            { tag: "left", align: "left", h: Text.AlignLeft },
            { tag: "none", align: undefined, h: Text.AlignLeft }
        ]
    }

    function test_align(data) {
        const col = { key: "v", width: 200 }
        if (data.align !== undefined)
            col.align = data.align
        const t = make({ columns: [col], rows: [{ v: "x" }] })
        const cell = findChild(list(t).itemAtIndex(0), "_cellText")
        compare(cell.horizontalAlignment, data.h)
        compare(cell.x, 12)
        compare(cell.width, 200 - 12 - 8)
    }

    function test_headerTitles_data() {
        return [
            { tag: "label", col: { key: "k", label: "Name" }, title: "Name" },
            { tag: "key", col: { key: "k" }, title: "k" },
            { tag: "empty label", col: { key: "k", label: "" }, title: "" },
            { tag: "none", col: {}, title: "" }
        ]
    }

    function test_headerTitles(data) {
        const t = make({ columns: [data.col] })
        compare(findChild(headerCells(t)[0], "_htitle").text, data.title)
    }

    function test_stripesBordersAndWash() {
        const rows = [{ n: 1 }, { n: 2 }, { n: 3 }]
        const t = make({ columns: [{ key: "n" }], rows: rows, striped: true })
        const r = [0, 1, 2].map((i) => list(t).itemAtIndex(i))
        verify(Qt.colorEqual(findChild(r[0], "_stripe").color, "transparent"))
        tryVerify(() => Qt.colorEqual(findChild(r[1], "_stripe").color, Theme.surfaceVariant), 5000)
        verify(findChild(r[1], "_rowBorder").visible)
        verify(!findChild(r[2], "_rowBorder").visible)
        mouseMove(r[1], 50, 20)
        tryVerify(() => findChild(r[1], "_wash").visible, 5000)
        verify(Qt.colorEqual(findChild(r[1], "_stripe").color, Theme.surfaceVariant), "the stripe stays under the wash")
    }

    function test_noColumns() {
        const t = make({ columns: [], rows: [{ a: 1 }, { a: 2 }], striped: true })
        compare(headerCells(t).length, 0)
        const r = list(t).itemAtIndex(1)
        compare(r.height, 44)
        mouseClick(r)
        compare(rowSpy.count, 1)
    }
}
