import QtQuick
import QtTest
import Kavrin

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
        const c = findChild(h, "_cell4")
        compare([c.x, c.y, c.width, c.radius], [16, 16, 13, 2])
        const empty = make({ rows: [], heatData: { "2024-01-01": 1 }, startDate: "2024-01-01", endDate: "2024-01-02" })
        compare(empty._cells.length, 0)
    }

    function test_colours() {
        const h = make({ rows: [[0, 5, 10, -10, 2.5]], colorEmpty: Qt.rgba(0.2, 0.2, 0.2, 0.5), colorLow: "#0000ff", colorHigh: "#ff0000" })
        const col = i => findChild(h, "_cell" + i).color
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
