import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

// Grid mode, colours and events; the calendar cases are with the other
// calendar charts' in tst_calendarcharts.qml.
TestCase {
    id: testCase
    name: "HeatMap"
    width: 1000
    height: 400
    visible: true
    when: windowShown

    Component {
        id: heatComponent
        HeatMap {}
    }
    SignalSpy { id: hoverSpy; signalName: "cellHovered" }
    SignalSpy { id: clickSpy; signalName: "cellClicked" }

    function make(props) {
        const h = createTemporaryObject(heatComponent, testCase, props || {})
        verify(h !== null)
        return h
    }

    function test_grid() {
        const h = make({ rows: [[1, 2, 3], [4, 5, 6, 7, 8], [9]], heatData: { "2024-01-01": 1 }, startDate: "2024-01-01" })
        compare(h._cells.length, 9)
        compare([h._cols, h._rowCount], [5, 3])
        compare(h._cells[8].key, "2,0")
        compare(h._cells[3].key, "1,0")
        compare([h.implicitWidth, h.implicitHeight], [77, 45])
        // The pitch is 16: a cell's 13 pixels, then a gap of 3.
        const at = [[0, 0, 0], [12.9, 12.9, 0], [13, 5, -1], [5, 13, -1], [16, 16, 4], [28.9, 20, 4],
                    [20 + 16 * 3, 20, 7], [16 * 4 + 5, 5, -1], [5, 32 + 5, 8], [21, 37, -1], [-1, 5, -1], [90, 5, -1]]
        for (const [x, y, cell] of at)
            compare(h._cellAtPoint(x, y), cell, "at " + x + ", " + y)
        const empty = make({ rows: [], heatData: { "2024-01-01": 1 }, startDate: "2024-01-01", endDate: "2024-01-02" })
        compare(empty._cells.length, 0)
    }

    function test_colours() {
        const h = make({ rows: [[0, 5, 10, -10, 2.5]], colorEmpty: Qt.rgba(0.2, 0.2, 0.2, 0.5), colorLow: "#0000ff", colorHigh: "#ff0000" })
        const col = i => h._fills[i]
        verify(Qt.colorEqual(col(0), Qt.rgba(0.2, 0.2, 0.2, 0.5)), "0 is the empty colour itself")
        verify(Qt.colorEqual(col(1), "#0000ff"))
        verify(Qt.colorEqual(col(2), "#ff0000"))
        const neg = col(3)
        fuzzyCompare(neg.r, 0.6, 0.005)
        fuzzyCompare(neg.g, 0.6, 0.005)
        compare(neg.a, 1)
        compare(neg.b, 0, "clamped")
        const quarter = col(4)
        fuzzyCompare(quarter.b, 0.6, 0.01)
        compare(quarter.a, 1)
    }

    // The cells as painted: each in its fill at its place, rounded at the
    // corners, nothing in the gaps or where a short row has no cell; new
    // data paint again.
    function test_paint() {
        const h = make({ cellSize: 20, cellGap: 4, colorLow: "#0000ff", colorHigh: "#ff0000", colorEmpty: "#00ff00" })
        const canvas = findChild(h, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        h.rows = [[10, 0], [5]]
        let img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const at = (x, y) => CanvasTest.pixel(img, x, y)
        const cases = [
            { x: 10, y: 10, ink: { r: 1, g: 0, b: 0 }, what: "the highest cell" },
            { x: 34, y: 10, ink: { r: 0, g: 1, b: 0 }, what: "the empty cell" },
            { x: 10, y: 34, ink: { r: 0, g: 0, b: 1 }, what: "the middle cell" },
            { x: 22, y: 10, ink: { r: 1, g: 1, b: 1 }, what: "the gap" },
            { x: 34, y: 34, ink: { r: 1, g: 1, b: 1 }, what: "no cell" }
        ]
        for (const c of cases)
            verify(CanvasTest.near(at(c.x, c.y), c.ink, 0.05), c.what + ": " + CanvasTest.show(at(c.x, c.y)))
        verify(at(0, 0).a < 0.9 && at(0, 0).a > 0.05, "a rounded corner: " + CanvasTest.show(at(0, 0)))
        verify(CanvasTest.near(at(1, 10), { r: 1, g: 0, b: 0 }, 0.05), "the edge beside it: " + CanvasTest.show(at(1, 10)))
        h.rows = [[0, 0], [5]]
        img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 1)
        verify(CanvasTest.near(CanvasTest.pixel(img, 10, 10), { r: 0, g: 1, b: 0 }, 0.05), "repainted")
    }

    function test_events() {
        const h = make({ rows: [[1, 2], [3]] })
        hoverSpy.target = h
        clickSpy.target = h
        hoverSpy.clear()
        clickSpy.clear()
        mouseMove(h, 2, 2)
        mouseMove(h, 10, 10)
        mouseMove(h, 20, 5)
        mouseMove(h, 5, 20)
        compare(hoverSpy.count, 3)
        compare(hoverSpy.signalArguments.map(a => a[0] + "=" + a[1]), ["0,0=1", "0,1=2", "1,0=3"])
        mouseClick(h, 20, 5, Qt.RightButton)
        compare(clickSpy.count, 0)
        mouseClick(h, 20, 5)
        compare(clickSpy.count, 1)
        compare([clickSpy.signalArguments[0][0], clickSpy.signalArguments[0][1]], ["0,1", 2])
    }
}
