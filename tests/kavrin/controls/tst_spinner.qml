import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasShots

TestCase {
    id: testCase
    name: "Spinner"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias spinner: spinner
            width: 200
            height: 200
            Spinner { id: spinner; x: 20; y: 20 }
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.spinner[key] = props[key]
        return host
    }

    function canvas(spinner) { return findChild(spinner, "_canvas") }

    function test_geometry_data() {
        return [
            { tag: "default", size: 24, sw: 2.4, r: 10.3 },
            { tag: "20", size: 20, sw: 2, r: 8.5 },
            { tag: "40", size: 40, sw: 4, r: 17.5 },
            { tag: "10", size: 10, sw: 1.5, r: 3.75 },
            { tag: "15", size: 15, sw: 1.5, r: 6.25 },
            { tag: "24 in 100 by 40", size: 24, w: 100, h: 40, sw: 2.4, r: 18.3 }
        ]
    }

    function test_geometry(data) {
        const host = make({ size: data.size })
        const spinner = host.spinner
        if (data.w) {
            spinner.width = data.w
            spinner.height = data.h
        }
        compare(spinner.implicitWidth, data.size)
        compare(spinner.implicitHeight, data.size)
        const c = canvas(spinner)
        verify(Math.abs(c.sw - data.sw) < 1e-9, "sw " + c.sw)
        verify(Math.abs(c.r - data.r) < 1e-9, "r " + c.r)
    }

    function test_paintsOnlyWhenItsLookChanges() {
        const host = make({})
        const spinner = host.spinner
        tryCompare(spinner, "_paints", 1, 5000)
        wait(1000)
        compare(spinner._paints, 1, "turning never repaints")
        verify(findChild(spinner, "_turn").running)
        spinner.color = "#FF0000"
        tryCompare(spinner, "_paints", 2, 5000)
        verify(findChild(spinner, "_turn").running, "a new colour does not stop the turn")
        spinner.size = 30
        tryCompare(spinner, "_paints", 3, 5000)
        wait(200)
        compare(spinner._paints, 3)
    }

    function test_followsThePrimaryToken() {
        const host = make({})
        tryCompare(host.spinner, "_paints", 1, 5000)
        Theme.primary = "#00AA00"
        tryCompare(host.spinner, "_paints", 2, 5000)
        Theme.reset()
    }

    function test_hiddenStopsAndShownRestartsAtZero() {
        const host = make({})
        const spinner = host.spinner
        const turn = findChild(spinner, "_turn")
        verify(turn.running)
        const t0 = Date.now()
        wait(300)
        host.visible = false
        const first = Date.now() - t0
        verify(!turn.running, "an ancestor hidden stops it")
        const c = canvas(spinner)
        const stoppedAt = c.rotation
        verify(stoppedAt > 0, "it had turned: " + stoppedAt)
        host.visible = true
        verify(turn.running)
        // A running animator leaves the property alone and writes its angle
        // back when it stops: a short second run ends below the first. Its
        // clock runs no faster than the wall's; a loaded machine may make a
        // run wrap past a full turn, and then the angles say nothing.
        const t1 = Date.now()
        wait(100)
        host.visible = false
        const second = Date.now() - t1
        const perMs = 360 / turn.duration
        if (first + second < turn.duration && second * perMs < stoppedAt - 30)
            verify(c.rotation < stoppedAt - 30, "started again from 0: " + c.rotation + " after " + stoppedAt)
        host.visible = true
        spinner.visible = false
        verify(!turn.running)
        spinner.visible = true
        verify(turn.running)
    }

    function test_speed_data() {
        return [
            { tag: "600", speed: 600, running: true, duration: 600 },
            { tag: "0", speed: 0, running: false },
            { tag: "-5", speed: -5, running: false }
        ]
    }

    function test_speed(data) {
        const host = make({ speed: data.speed })
        const turn = findChild(host.spinner, "_turn")
        compare(turn.running, data.running)
        if (data.running)
            compare(turn.duration, data.duration)
        else {
            wait(200)
            compare(canvas(host.spinner).rotation, 0)
        }
    }

    // Pixels, over the window's white: a translucent colour keeps its own
    // alpha in the arc, while the ghost ring stays at 0.15 of full.
    function test_ghostRingAlpha() {
        const host = make({ size: 60, color: Qt.rgba(1, 0, 0, 0.5), speed: 0 })
        const spinner = host.spinner
        tryCompare(spinner, "_paints", 1, 5000)
        CanvasShots.nextFrame(testCase, canvas(spinner))
        const image = grabImage(spinner)
        const c = canvas(spinner)
        // The open quarter, from 9 to 12 o'clock: only the ghost ring.
        const a = -3 * Math.PI / 4
        const ghost = image.pixel(Math.round(30 + c.r * Math.cos(a)), Math.round(30 + c.r * Math.sin(a)))
        verify(ghost.r > 0.97 && Math.abs(ghost.g - 0.85) < 0.03 && Math.abs(ghost.b - 0.85) < 0.03, "ghost " + ghost)
        // At 3 o'clock the arc, at half alpha, lies over the ghost ring.
        const arc = image.pixel(Math.round(30 + c.r), 30)
        verify(arc.r > 0.97 && Math.abs(arc.g - 0.425) < 0.06, "arc " + arc)
    }

    function test_noRingWithoutRoom() {
        const host = make({ size: 10, color: "#FF0000" })
        const spinner = host.spinner
        spinner.width = 2
        spinner.height = 2
        verify(canvas(spinner).r <= 0)
        tryVerify(() => spinner._paints >= 1, 5000)
        CanvasShots.nextFrame(testCase, canvas(spinner))
        const image = grabImage(spinner)
        const pixel = image.pixel(1, 1)
        verify(pixel.r > 0.97 && pixel.g > 0.97 && pixel.b > 0.97, "nothing drawn: " + pixel)
    }
}
