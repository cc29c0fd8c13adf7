import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Sortable"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component {
        id: sortableComponent
        Sortable { x: 10; y: 10; width: 300 }
    }

    Component {
        id: hostComponent
        Sortable {
            x: 10; y: 10; width: 300
            property int reassigned: 0
            onReordered: list => { items = list; reassigned += 1 }
        }
    }

    SignalSpy { id: spy; signalName: "reordered" }

    function make(items, comp) {
        const s = createTemporaryObject(comp || sortableComponent, testCase)
        verify(s !== null)
        s.items = items
        spy.target = s
        spy.clear()
        return s
    }

    function rowItem(s, i) {
        const list = findChild(s, "_list")
        list.forceLayout()
        for (let k = 0; k < list.contentItem.children.length; ++k) {
            const c = list.contentItem.children[k]
            if (c.objectName === "_row" + i)
                return c
        }
        fail("no row " + i)
    }

    function labels(arr) {
        return arr.map(x => typeof x === "string" ? x : x.label)
    }

    // Presses the handle of row `from` and moves in small steps, in the
    // Sortable's own (stationary) coordinates, to the vertical offset `dy`.
    function dragFrom(s, from, dys) {
        // Rows and their layouts settle at the next frame.
        waitForRendering(s)
        const x = 12 + 12
        let y = from * s.rowHeight + s.rowHeight / 2
        mousePress(s, x, y)
        for (let k = 0; k < dys.length; ++k) {
            const target = from * s.rowHeight + s.rowHeight / 2 + dys[k]
            const step = target > y ? 4 : -4
            while (Math.abs(target - y) > 4) {
                y += step
                mouseMove(s, x, y, -1, Qt.LeftButton)
                // The drag reaches the drop bands through a posted event.
                wait(0)
            }
            y = target
            mouseMove(s, x, y, -1, Qt.LeftButton)
            wait(0)
        }
        return y
    }

    function test_rowsAndSizes() {
        compare(make([]).implicitHeight, 0)
        const s = make([ "plain", { label: "L", description: "D", icon: Icons.clock }, { description: "only" } ])
        compare(s.implicitWidth, 300)
        compare(s.implicitHeight, 3 * 48)
        const r0 = rowItem(s, 0)
        compare(findChild(r0, "_label").text, "plain")
        verify(!findChild(r0, "_desc").visible)
        verify(!findChild(r0, "_icon").visible)
        compare(findChild(r0, "_handle").width, 24)
        compare(findChild(r0, "_handleArea").cursorShape, Qt.SizeVerCursor)
        const r1 = rowItem(s, 1)
        verify(findChild(r1, "_icon").visible)
        compare(findChild(r1, "_icon").name, Icons.clock)
        compare(findChild(r1, "_desc").text, "D")
        compare(findChild(rowItem(s, 2), "_label").text, "")
        const band = findChild(r0, "_band")
        compare(band.y, 0.2 * 48)
        compare(band.height, 0.6 * 48)
        s.rowHeight = 40
        compare(s.implicitHeight, 3 * 40)
        compare(band.height, 0.6 * 40)
    }

    function test_mixedItemsRoundTrip() {
        const m = { label: "b", extra: 5 }
        const s = make([ "a", m, "c" ])
        compare(findChild(rowItem(s, 1), "_label").text, "b")
        dragFrom(s, 0, [ 50 ])
        mouseRelease(s, 24, 74)
        compare(spy.count, 1)
        const got = spy.signalArguments[0][0]
        compare(got[0].label, "b")
        compare(got[0].extra, 5)
        verify(got[0] !== m)
        compare(got[1], "a")
        compare(typeof got[1], "string")
        compare(got[2], "c")
        // An all-maps list after the mixed one keeps its maps.
        s.items = [ { label: "x" }, { label: "y" } ]
        compare(findChild(rowItem(s, 0), "_label").text, "x")
        compare(findChild(rowItem(s, 1), "_label").text, "y")
    }

    function test_drags() {
        const items = [ "A", "B", "C", "D" ]
        const s = make(items)
        // Past two rows: one emission per move, each with the whole list.
        let y = dragFrom(s, 0, [ 100 ])
        compare(spy.count, 2)
        compare(spy.signalArguments[0][0], [ "B", "A", "C", "D" ])
        compare(spy.signalArguments[1][0], [ "B", "C", "A", "D" ])
        const content = findChild(rowItem(s, 2), "_content")
        verify(Qt.colorEqual(content.border.color, Theme.primary))
        // Back to where it began: the last emission is the start order.
        for (; y > 24; y -= 4) {
            mouseMove(s, 24, y, -1, Qt.LeftButton)
            wait(0)
        }
        mouseMove(s, 24, 20, -1, Qt.LeftButton)
        wait(0)
        compare(spy.count, 4)
        compare(spy.signalArguments[3][0], [ "A", "B", "C", "D" ])
        mouseRelease(s, 24, 20)
        compare(spy.count, 4)
        compare(items, [ "A", "B", "C", "D" ])
        verify(s.items === items)
        // The content settles back into its row.
        tryVerify(() => findChild(rowItem(s, 0), "_content").parent === rowItem(s, 0), 5000)
        compare(findChild(rowItem(s, 0), "_content").y, 0)
    }

    function test_shortDragChangesNothing() {
        const s = make([ "A", "B" ])
        dragFrom(s, 0, [ 15 ])
        mouseRelease(s, 24, 39)
        compare(spy.count, 0)
        compare(findChild(rowItem(s, 0), "_label").text, "A")
    }

    function test_disabledBlocksDragNotHover() {
        const s = make([ "A", "B", "C" ])
        s.disabled = true
        dragFrom(s, 0, [ 100 ])
        mouseRelease(s, 24, 124)
        compare(spy.count, 0)
        compare(findChild(rowItem(s, 0), "_label").text, "A")
        const c = findChild(rowItem(s, 1), "_content")
        mouseMove(s, 150, 48 + 24)
        tryVerify(() => Qt.colorEqual(c.color, Theme.panel), 5000)
    }

    function test_hostReassigningKeepsTheDrag() {
        const s = make([ "A", "B", "C" ], hostComponent)
        dragFrom(s, 0, [ 100 ])
        compare(spy.count, 2)
        compare(s.reassigned, 2)
        compare(spy.signalArguments[1][0], [ "B", "C", "A" ])
        mouseRelease(s, 24, 124)
        compare(s.items, [ "B", "C", "A" ])
        compare(findChild(rowItem(s, 0), "_label").text, "B")
        compare(findChild(rowItem(s, 2), "_label").text, "A")
    }

    function test_otherListsDragIgnored() {
        const left = make([ "A", "B", "C" ])
        const right = createTemporaryObject(sortableComponent, testCase, { x: 10, y: 10 + 3 * 48, items: [ "X", "Y", "Z" ] })
        const rightSpy = createTemporaryObject(spyComponent, testCase, { target: right })
        // Drag left's last row down over the right list's rows.
        dragFrom(left, 2, [ 150 ])
        mouseRelease(left, 24, 2 * 48 + 24 + 150)
        compare(spy.count, 0)
        compare(rightSpy.count, 0)
        compare(findChild(rowItem(right, 0), "_label").text, "X")
        compare(findChild(rowItem(left, 2), "_label").text, "C")
    }

    Component { id: spyComponent; SignalSpy { signalName: "reordered" } }

    function test_displacedRowsSlide() {
        const s = make([ "A", "B", "C" ])
        // The row takes its new place at once (its drop band with it); what
        // it shows slides there from the old place.
        const b = rowItem(s, 1)
        const shift = findChild(b, "_shift")
        verify(shift !== null)
        const seen = []
        shift.yChanged.connect(() => seen.push(b.y + shift.y))
        dragFrom(s, 0, [ 50 ])
        Anim.animates(testCase, () => mouseRelease(s, 24, 74), () => b.y === 0 && shift.y === 0, 150, "the row slides")
        // From the old place on, never past the new one.
        verify(seen.every(v => v >= 0 && v <= 48), JSON.stringify(seen))
    }
}
