import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "VirtualTable"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: tableComponent
        VirtualTable { width: 600; height: 400 }
    }

    SignalSpy { id: headerSpy; signalName: "headerClicked" }
    SignalSpy { id: cellSpy; signalName: "cellClicked" }

    function make(props) {
        const t = createTemporaryObject(tableComponent, testCase, props || {})
        verify(t !== null)
        headerSpy.clear(); headerSpy.target = t
        cellSpy.clear(); cellSpy.target = t
        return t
    }

    function rowItems(t) {
        const out = []
        const holder = findChild(t, "_rows").parent
        for (let i = 0; i < holder.children.length; ++i)
            if (holder.children[i].objectName === "_dg" && holder.children[i].visible)
                out.push(holder.children[i])
        return out.sort((a, b) => a.rowIdx - b.rowIdx)
    }

    function flick(t) {
        return findChild(t, "_dataFlick")
    }

    function test_window_data() {
        return [
            { tag: "at 0", y: 0, first: 0, last: 11 },
            { tag: "at 33", y: 33, first: 0, last: 12 },
            { tag: "at 36", y: 36, first: 1, last: 12 }
        ]
    }

    function test_window(data) {
        // A 364 px viewport under the 36 px header.
        const t = make({ height: 400, rowCount: 1000, tableColumns: [{ id: "a" }] })
        flick(t).contentY = data.y
        compare(flick(t)._firstRow, data.first)
        compare(flick(t)._lastRow, data.last)
        const items = rowItems(t)
        compare(items.length, data.last - data.first + 1)
        compare(items[0].rowIdx, data.first)
        compare(items[0].y, data.first * 36)
    }

    function test_windowEnds() {
        const t = make({ rowCount: 100, tableColumns: [{ id: "a" }] })
        const f = flick(t)
        f.contentY = f.contentHeight - f.height
        const items = rowItems(t)
        compare(items[items.length - 1].rowIdx, 99)
        t.rowCount = 0
        compare(rowItems(t).length, 0)
        t.rowCount = 5
        t.rowHeight = 0
        compare(rowItems(t).length, 0)
    }

    function test_cellText_data() {
        return [
            { tag: "zero", v: 0, text: "0" },
            { tag: "false", v: false, text: "false" },
            { tag: "empty", v: "", text: "" },
            { tag: "null", v: null, text: "" },
            { tag: "undefined", v: undefined, text: "" },
            { tag: "text", v: "x", text: "x" }
        ]
    }

    function test_cellText(data) {
        const t = make({ rowCount: 3, tableColumns: [{ id: "a" }], getCellData: (r, c) => data.v })
        compare(findChild(rowItems(t)[0], "_cellText").text, data.text)
    }

    function test_callback() {
        const calls = []
        const t = make({ rowCount: 2, tableColumns: [{ id: "a" }, {}] })
        compare(findChild(rowItems(t)[0], "_cellText").text, "", "no callback, no text")
        t.getCellData = (r, c) => { calls.push(r + ":" + c); return "r" + r + c }
        compare(findChild(rowItems(t)[1], "_cellText").text, "r1a")
        verify(calls.indexOf("0:") >= 0, "a column without id asks with the empty id")
        const before = calls.length
        t.getCellData = (r, c) => "n" + r
        compare(findChild(rowItems(t)[0], "_cellText").text, "n0", "a new callback re-asks every cell")
        compare(calls.length, before)
        t.getCellData = (r, c) => { throw new Error("broken") }
        compare(findChild(rowItems(t)[0], "_cellText").text, "n0", "a throwing callback leaves the text")
    }

    // Moving the window by a row gives one row item its new row; the others
    // keep theirs and ask nothing again.
    function test_scrollAsksOnlyNewRows() {
        const calls = []
        const t = make({ rowCount: 1000, tableColumns: [{ id: "a" }, { id: "b" }] })
        t.getCellData = (r, c) => { calls.push(r); return r + c }
        const f = flick(t)
        f.contentY = 10
        calls.length = 0
        f.contentY = 46
        compare(flick(t)._firstRow, 1)
        compare(calls.sort((a, b) => a - b), [12, 12])
        const items = rowItems(t)
        compare(items[items.length - 1].rowIdx, 12)
        compare(findChild(items[items.length - 1], "_cellText").text, "12a")
    }

    function test_header() {
        const t = make({ rowCount: 1, sortColId: "", tableColumns: [
            { id: "a", label: "Alpha", width: 150 }, { id: "b" }, {}, { id: "" , label: "E" }, { id: 7, label: "N" } ] })
        const cell = i => findChild(t, "_rq1_" + i)
        compare(cell(0).width, 150)
        compare(cell(1).width, 100)
        compare(findChild(cell(0), "_hdrLabel").text, "Alpha")
        compare(findChild(cell(1), "_hdrLabel").text, "b")
        compare(findChild(cell(2), "_hdrLabel").text, "")
        verify(!findChild(cell(2), "_hdrMark").visible, "no id key is no match for the empty sortColId")
        verify(findChild(cell(3), "_hdrMark").visible, "the empty id matches the empty sortColId")
        t.sortColId = "7"
        verify(!findChild(cell(4), "_hdrMark").visible, "a numeric id never matches")
        t.sortColId = "a"
        t.sortAsc = false
        const mark = findChild(cell(0), "_hdrMark")
        verify(mark.visible)
        compare(mark.name, Icons.caretDown)
        compare(mark.size, 11)
        const label = findChild(cell(0), "_hdrLabel")
        verify(Qt.colorEqual(label.color, Theme.primaryText))
        compare(label.width, 150 - 24 - 12)
        compare(findChild(cell(1), "_hdrLabel").width, 100 - 24)
        mouseClick(cell(2))
        compare(headerSpy.count, 1)
        compare(headerSpy.signalArguments[0][0], "")
    }

    function test_scrollAndStripes() {
        const t = make({ width: 300, rowCount: 50, tableColumns: [{ id: "a", width: 400 }, { id: "b", width: 400 }],
                         getCellData: (r, c) => r })
        const f = flick(t)
        f.contentX = 120
        compare(findChild(t, "_headerRow").x, -120)
        const items = rowItems(t)
        verify(Qt.colorEqual(findChild(items[0], "_rq2_0").color, "transparent"))
        verify(Qt.colorEqual(findChild(items[1], "_rq2_0").color, Theme.surfaceVariant))
        f.contentX = 0
        f.contentY = 36
        const moved = rowItems(t)
        compare(moved[0].rowIdx, 1)
        verify(Qt.colorEqual(findChild(moved[0], "_rq2_0").color, Theme.surfaceVariant), "stripes follow the row index")
        const c = findChild(moved[1], "_rq2_0")
        mouseMove(c, 20, 10)
        tryVerify(() => Qt.colorEqual(c.color, Theme.panel))
        verify(!Qt.colorEqual(findChild(moved[1], "_rq2_1").color, Theme.panel), "one hovered cell")
        mouseClick(c)
        compare(cellSpy.count, 1)
        compare(Array.from(cellSpy.signalArguments[0]), [2, "a"])
    }
}
