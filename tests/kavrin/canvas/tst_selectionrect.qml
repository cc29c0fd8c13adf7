import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SelectionRect"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias overlay: overlay
            property int beneath: 0
            width: 500
            height: 400
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneath += 1
            }
            SelectionRect {
                id: overlay
                x: 100
                y: 50
                width: 300
                height: 300
            }
        }
    }

    Component {
        id: flickHost
        Flickable {
            id: flick
            property alias overlay: overlay
            width: 400
            height: 300
            contentWidth: 400
            contentHeight: 1000
            SelectionRect { id: overlay; width: 400; height: 1000 }
        }
    }

    SignalSpy { id: changedSpy; signalName: "selectionChanged" }
    SignalSpy { id: committedSpy; signalName: "selectionCommitted" }

    function watch(overlay) {
        changedSpy.target = overlay
        changedSpy.clear()
        committedSpy.target = overlay
        committedSpy.clear()
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.overlay[key] = props[key]
        watch(host.overlay)
        return host
    }

    function part(item, name) { return findChild(item, name) }
    function r4(r) { return [r.x, r.y, r.width, r.height] }

    function test_drag_data() {
        return [
            { tag: "up and to the left", from: [50, 40], to: [10, 90], r: [10, 40, 40, 50], band: true },
            { tag: "down and to the right", from: [10, 40], to: [50, 90], r: [10, 40, 40, 50], band: true },
            { tag: "past the left and top edges", from: [20, 30], to: [-15, -25], r: [-15, -25, 35, 55], band: true },
            { tag: "past the far edges", from: [280, 290], to: [330, 320], r: [280, 290, 50, 30], band: true },
            { tag: "2 x 2 draws nothing", from: [100, 100], to: [102, 102], r: [100, 100, 2, 2], band: false },
            { tag: "3 x 3 draws", from: [100, 100], to: [103, 103], r: [100, 100, 3, 3], band: true },
            { tag: "3 x 0 draws", from: [100, 100], to: [103, 100], r: [100, 100, 3, 0], band: true }
        ]
    }

    function test_drag(data) {
        const overlay = make({}).overlay
        const band = part(overlay, "_band")
        mousePress(overlay, data.from[0], data.from[1])
        compare(changedSpy.count, 0, "nothing at the press")
        verify(!band.visible)
        const mid = [(data.from[0] + data.to[0]) / 2, (data.from[1] + data.to[1]) / 2]
        mouseMove(overlay, mid[0], mid[1], -1, Qt.LeftButton)
        mouseMove(overlay, data.to[0], data.to[1], -1, Qt.LeftButton)
        compare(changedSpy.count, 2, "one report per move")
        compare(r4(changedSpy.signalArguments[1][0]), data.r)
        compare(r4(overlay.selectionRect), data.r)
        compare(band.visible, data.band)
        compare(r4(band), data.r)
        mouseRelease(overlay, data.to[0], data.to[1])
        compare(committedSpy.count, 1)
        compare(r4(committedSpy.signalArguments[0][0]), data.r)
        verify(!band.visible)
        compare(r4(overlay.selectionRect), data.r, "kept until the next press")
    }

    function test_bandLook() {
        const overlay = make({ selectionAlpha: 0.3 }).overlay
        const band = part(overlay, "_band")
        mousePress(overlay, 10, 10)
        mouseMove(overlay, 60, 60, -1, Qt.LeftButton)
        const c = Theme.primary
        verify(Qt.colorEqual(band.color, Qt.rgba(c.r, c.g, c.b, 0.3)))
        verify(Qt.colorEqual(band.border.color, c))
        compare(band.border.width, 1)
        compare(band.radius, 2)
        mouseRelease(overlay, 60, 60)
        compare(make({}).overlay.selectionAlpha, 0.15)
    }

    function test_pressWithoutMovement() {
        const host = make({})
        mouseClick(host.overlay, 70, 80)
        compare(changedSpy.count, 0)
        compare(committedSpy.count, 1)
        compare(r4(committedSpy.signalArguments[0][0]), [70, 80, 0, 0])
        compare(host.beneath, 0, "the overlay takes the press")
    }

    function test_inactive() {
        const host = make({ active: false })
        const area = part(host.overlay, "_area")
        compare(area.cursorShape, Qt.ArrowCursor)
        mousePress(host.overlay, 50, 50)
        mouseMove(host.overlay, 100, 100, -1, Qt.LeftButton)
        mouseRelease(host.overlay, 100, 100)
        compare(host.beneath, 1, "the press reaches beneath")
        compare(changedSpy.count + committedSpy.count, 0)
        host.overlay.active = true
        compare(area.cursorShape, Qt.CrossCursor)
    }

    function test_rightButtonDrawsNothing() {
        const overlay = make({}).overlay
        mousePress(overlay, 50, 50, Qt.RightButton)
        mouseMove(overlay, 100, 100, -1, Qt.RightButton)
        verify(!part(overlay, "_band").visible)
        mouseRelease(overlay, 100, 100, Qt.RightButton)
        compare(changedSpy.count + committedSpy.count, 0)
    }

    // Turned off in the middle of a drag: the drag ends as on a release.
    function test_deactivatedMidDrag() {
        const overlay = make({}).overlay
        mousePress(overlay, 20, 20)
        mouseMove(overlay, 80, 70, -1, Qt.LeftButton)
        overlay.active = false
        compare(committedSpy.count, 1)
        compare(r4(committedSpy.signalArguments[0][0]), [20, 20, 60, 50])
        verify(!overlay._dragging)
        verify(!part(overlay, "_band").visible)
        mouseMove(overlay, 120, 120, -1, Qt.LeftButton)
        mouseRelease(overlay, 120, 120)
        compare(committedSpy.count, 1, "once")
        compare(changedSpy.count, 1)
        // Back on, a new drag works as ever.
        overlay.active = true
        mousePress(overlay, 10, 10)
        mouseMove(overlay, 30, 40, -1, Qt.LeftButton)
        mouseRelease(overlay, 30, 40)
        compare(committedSpy.count, 2)
        compare(r4(committedSpy.signalArguments[1][0]), [10, 10, 20, 30])
    }

    // A parent Flickable that takes the grab cancels the press: committed once.
    function test_grabTakenByAFlickable() {
        const flick = createTemporaryObject(flickHost, testCase)
        const overlay = flick.overlay
        watch(overlay)
        mousePress(flick, 100, 200)
        let y = 200
        for (let i = 0; i < 30 && !flick.dragging; ++i) {
            y -= 4
            mouseMove(flick, 100, y, -1, Qt.LeftButton)
        }
        verify(flick.dragging || flick.moving, "the flickable took over")
        compare(committedSpy.count, 1)
        verify(!overlay._dragging)
        verify(!part(overlay, "_band").visible)
        mouseRelease(flick, 100, y)
        compare(committedSpy.count, 1, "once")
    }
}
