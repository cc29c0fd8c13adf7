import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Ripple"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: rippleComponent
        Item {
            property alias ripple: ripple
            property int contentPresses: 0
            width: 400
            height: 300
            Ripple {
                id: ripple
                x: 20
                y: 20
                width: 120
                height: 90
                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    MouseArea { anchors.fill: parent; onPressed: ripple.parent.contentPresses += 1 }
                }
            }
        }
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }

    function make(props) {
        const host = createTemporaryObject(rippleComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.ripple[key] = props[key]
        waitForRendering(host)
        clickedSpy.target = host.ripple
        clickedSpy.clear()
        return host.ripple
    }

    function part(item, name) { return findChild(item, name) }

    function test_pressGrowsAndFades() {
        const r = make({})
        const c = part(r, "_canvas")
        const rads = Anim.record(c, "rRad")
        const opas = Anim.record(c, "rOpa")
        const t0 = Date.now()
        mousePress(r, 30, 40)
        compare(c.rX, 30)
        compare(c.rY, 40)
        compare(c.rOpa, 0.5)
        verify(c.rRad < 10)
        verify(part(r, "_ripple").running)
        // A second press mid-ripple only moves the centre.
        mouseRelease(r, 30, 40)
        mousePress(r, 100, 10)
        compare(c.rX, 100)
        compare(c.rY, 10)
        mouseRelease(r, 100, 10)
        tryCompare(part(r, "_ripple"), "running", false, 5000)
        // It grows for 450 ms and fades over its last 250: on the wall clock,
        // so it ends no sooner than half of that, however few frames it drew.
        const took = Date.now() - t0
        verify(took >= 450 / 2, "the ripple ran " + took + " ms")
        const diag = Math.sqrt(120 * 120 + 90 * 90)
        compare(c.rRad, diag)
        compare(c.rOpa, 0)
        verify(Anim.monotonic(rads, true), "never restarted: " + rads)
        verify(Anim.monotonic(opas.slice(1), false))
        compare(clickedSpy.count, 2)
    }

    function test_buttonsAndDrags_data() {
        return [
            { tag: "left click", button: Qt.LeftButton, ripple: true, clicks: 1 },
            { tag: "right", button: Qt.RightButton, ripple: false, clicks: 0 },
            { tag: "middle", button: Qt.MiddleButton, ripple: false, clicks: 0 },
            { tag: "drag out", button: Qt.LeftButton, drag: true, ripple: true, clicks: 0 }
        ]
    }

    function test_buttonsAndDrags(data) {
        const r = make({})
        const c = part(r, "_canvas")
        if (data.drag)
            mouseDrag(r, 60, 45, 250, 200)
        else
            mouseClick(r, 60, 45, data.button)
        compare(c.rOpa > 0 || part(r, "_ripple").running, data.ripple)
        compare(clickedSpy.count, data.clicks)
        compare(r.parent.contentPresses, 0)
    }

    function test_doubleClickClicksTwice() {
        const r = make({})
        mouseDoubleClickSequence(r, 60, 45)
        compare(clickedSpy.count, 2)
    }

    // The ripple's own alpha is ignored: white at 0.5 over black either way.
    function test_pixel_data() {
        return [
            { tag: "default colour", colour: undefined },
            { tag: "opaque white", colour: "#ffffff" }
        ]
    }

    function test_pixel(data) {
        const r = make(data.colour ? { rippleColor: data.colour } : {})
        const c = part(r, "_canvas")
        c.rX = 60
        c.rY = 45
        c.rOpa = 0.5
        c.rRad = 30
        tryVerify(() => c.paints >= 1, 5000)
        waitForRendering(r)
        CanvasTest.nextFrame(testCase, c)
        const image = grabImage(r)
        const inside = image.pixel(60, 45)
        verify(Math.abs(inside.r - 0.5) < 0.04 && Math.abs(inside.b - 0.5) < 0.04, "inside " + inside)
        const outside = image.pixel(5, 5)
        verify(outside.r < 0.05, "outside " + outside)
    }
}
