import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DragDropList"
    width: 400
    height: 600
    visible: true
    when: windowShown

    Component {
        id: listComponent
        DragDropList { y: 100; width: 300 }
    }

    Component {
        id: flickComponent
        Flickable {
            property alias list: _list
            width: 300
            height: 200
            contentHeight: 1000
            DragDropList { id: _list; width: 300 }
        }
    }

    Component {
        id: hostComponent
        Item {
            id: host
            property var source: [ "A", "B", "C" ]
            property alias list: _list
            DragDropList { id: _list; y: 100; width: 300; listItems: host.source }
        }
    }

    SignalSpy { id: reorderedSpy; signalName: "reordered" }

    function make(items) {
        // Assigned after creation: initial properties would convert the maps.
        const l = createTemporaryObject(listComponent, testCase)
        verify(l !== null)
        l.listItems = items
        waitForItemPolished(findChild(l, "_column"))
        reorderedSpy.target = l
        reorderedSpy.clear()
        return l
    }

    function handle(l, i) {
        waitForItemPolished(findChild(l, "_column"))
        const h = findChild(findChild(l, "_row" + i), "_dragArea")
        verify(h !== null, "handle " + i)
        return h
    }

    function labels(arr) {
        return arr.map(x => typeof x === "object" ? x.label : x)
    }

    function test_sizes() {
        compare(make([]).implicitHeight, 0)
        compare(make([]).implicitWidth, 300)
        compare(make([ "a" ]).implicitHeight, 44)
        compare(make([ "a", "b", "c", "d" ]).implicitHeight, 4 * 44 + 3 * 3)
        const l = make([ { label: "A" }, 12, { other: 1 }, "text" ])
        compare(findChild(findChild(l, "_row0"), "_label").text, "A")
        compare(findChild(findChild(l, "_row1"), "_label").text, "12")
        compare(findChild(findChild(l, "_row2"), "_label").text, "")
        compare(findChild(findChild(l, "_row3"), "_label").text, "text")
        const g = findChild(findChild(l, "_row0"), "_glyph")
        compare(g.name, Icons.dotsSixVertical)
        compare(g.size, 20)
        compare(handle(l, 0).cursorShape, Qt.SizeVerCursor)
        compare(findChild(l, "_handle").width, 24)
    }

    function test_snap_data() {
        return [
            { tag: "half down", start: 1, dy: 23.5, drop: 2 },
            { tag: "half up", start: 1, dy: -23.5, drop: 1 },
            { tag: "just under half down", start: 1, dy: 23, drop: 1 },
            { tag: "two down", start: 0, dy: 94, drop: 2 },
            { tag: "far down", start: 0, dy: 5000, drop: 3 },
            { tag: "far up", start: 3, dy: -5000, drop: 0 }
        ]
    }

    function test_snap(data) {
        const l = make([ "A", "B", "C", "D" ])
        l._press(data.start)
        l._move(data.start, data.dy)
        compare(l.dropIndex, data.drop)
    }

    function test_dragDown() {
        const a = { label: "A" }
        const items = [ a, { label: "B" }, { label: "C" }, { label: "D" } ]
        const l = make(items)
        const h = handle(l, 0)
        const before = findChild(l, "_row1")
        mousePress(h, 12, 8)
        compare(l.draggedIndex, 0)
        compare(l.dropIndex, 0)
        verify(findChild(l, "_row0").isDragged)
        mouseMove(h, 12, 8 + 40, -1, Qt.LeftButton)
        mouseMove(h, 12, 8 + 94, -1, Qt.LeftButton)
        compare(l.dropIndex, 2)
        verify(findChild(findChild(l, "_row2"), "_lineBottom").visible)
        verify(!findChild(findChild(l, "_row2"), "_lineTop").visible)
        const box = findChild(findChild(l, "_row2"), "_box")
        const p = Theme.primary
        tryVerify(() => Qt.colorEqual(box.color, Qt.rgba(p.r, p.g, p.b, 0.07)), 5000)
        compare(reorderedSpy.count, 0)
        mouseRelease(h, 12, 8 + 94)
        compare(reorderedSpy.count, 1)
        compare(labels(reorderedSpy.signalArguments[0][0]), [ "B", "C", "A", "D" ])
        verify(reorderedSpy.signalArguments[0][0] === l.listItems)
        verify(l.listItems[2] === a)
        compare(labels(items), [ "A", "B", "C", "D" ])
        compare(l.draggedIndex, -1)
        compare(l.dropIndex, -1)
        // The drop recreated the rows.
        verify(findChild(l, "_row1") !== before)
    }

    function test_dragUp() {
        const l = make([ "A", "B", "C", "D" ])
        const h = handle(l, 3)
        mousePress(h, 12, 8)
        mouseMove(h, 12, 8 - 50, -1, Qt.LeftButton)
        mouseMove(h, 12, 8 - 94, -1, Qt.LeftButton)
        compare(l.dropIndex, 1)
        verify(findChild(findChild(l, "_row1"), "_lineTop").visible)
        mouseRelease(h, 12, 8 - 94)
        compare(reorderedSpy.count, 1)
        compare(l.listItems, [ "A", "D", "B", "C" ])
    }

    function test_noMoveAtStart() {
        const l = make([ "A", "B", "C" ])
        const h = handle(l, 1)
        mousePress(h, 12, 8)
        mouseMove(h, 12, 8 + 30, -1, Qt.LeftButton)
        compare(l.dropIndex, 2)
        mouseMove(h, 12, 10, -1, Qt.LeftButton)
        compare(l.dropIndex, 1)
        for (let i = 0; i < 3; ++i) {
            verify(!findChild(findChild(l, "_row" + i), "_lineTop").visible)
            verify(!findChild(findChild(l, "_row" + i), "_lineBottom").visible)
        }
        mouseRelease(h, 12, 10)
        compare(reorderedSpy.count, 0)
        compare(l.listItems, [ "A", "B", "C" ])
        const one = make([ "only" ])
        mousePress(handle(one, 0), 12, 8)
        mouseMove(handle(one, 0), 12, 200, -1, Qt.LeftButton)
        compare(one.dropIndex, 0)
        mouseRelease(handle(one, 0), 12, 200)
        compare(reorderedSpy.count, 0)
    }

    function test_dropReplacesHostBinding() {
        const host = createTemporaryObject(hostComponent, testCase)
        const l = host.list
        const h = handle(l, 0)
        mousePress(h, 12, 8)
        mouseMove(h, 12, 60, -1, Qt.LeftButton)
        mouseRelease(h, 12, 60)
        compare(l.listItems, [ "B", "A", "C" ])
        host.source = [ "X" ]
        compare(l.listItems, [ "B", "A", "C" ])
    }

    function test_cancelledPress_data() {
        return [ { tag: "items assigned" }, { tag: "disabled" } ]
    }

    function test_cancelledPress(data) {
        const l = make([ "A", "B", "C" ])
        const h = handle(l, 0)
        mousePress(h, 12, 8)
        mouseMove(h, 12, 60, -1, Qt.LeftButton)
        compare(l.dropIndex, 1)
        if (data.tag === "items assigned")
            l.listItems = [ "A", "B", "C" ]
        else
            l.enabled = false
        compare(l.draggedIndex, -1)
        compare(l.dropIndex, -1)
        // The handle may be gone with its row: release over the list.
        mouseRelease(l, 24, 60)
        compare(reorderedSpy.count, 0)
        compare(l.listItems, [ "A", "B", "C" ])
    }

    function test_flickableStealsPress() {
        const f = createTemporaryObject(flickComponent, testCase)
        const l = f.list
        l.listItems = [ "A", "B", "C" ]
        reorderedSpy.target = l
        reorderedSpy.clear()
        const h = handle(l, 0)
        mousePress(h, 12, 8)
        compare(l.draggedIndex, 0)
        for (let y = 8; y <= 108; y += 10)
            mouseMove(h, 12, y, -1, Qt.LeftButton)
        tryCompare(l, "draggedIndex", -1, 5000)
        compare(l.dropIndex, -1)
        mouseRelease(h, 12, 108)
        compare(reorderedSpy.count, 0)
        compare(l.listItems, [ "A", "B", "C" ])
    }

    function test_handleHover() {
        const l = make([ "A", "B" ])
        const g = findChild(findChild(l, "_row1"), "_glyph")
        verify(Qt.colorEqual(g.color, Theme.textDisabled))
        mouseMove(handle(l, 1), 12, 8)
        tryVerify(() => Qt.colorEqual(g.color, Theme.textSecondary), 5000)
    }
}
