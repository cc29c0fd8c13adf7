import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ZoomPan"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias view: view
            property int contentPresses: 0
            property int contentClicks: 0
            // The host's own value, written into the view through a Binding.
            property real zoom: 1
            property bool bound: false
            width: 600
            height: 400
            ZoomPan {
                id: view
                width: 400
                height: 300
                Rectangle {
                    objectName: "canvas"
                    width: 1000
                    height: 800
                    color: "#ff0000"
                    MouseArea {
                        objectName: "contentArea"
                        x: 180
                        y: 100
                        width: 40
                        height: 40
                        onPressed: host.contentPresses += 1
                        onClicked: host.contentClicks += 1
                    }
                }
            }
            Binding {
                when: host.bound
                target: view
                property: "zoomLevel"
                value: host.zoom
            }
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.view[key] = props[key]
        // The button row is laid out at the first polish.
        tryVerify(() => part(host.view, "_zoomButton+").x > 60)
        return host
    }

    function part(view, name) { return findChild(view, name) }
    function near(a, b) { return Math.abs(a - b) < 1e-9 }
    function state(view) { return [view.zoomLevel, view.panX, view.panY] }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_wheelStep_data() {
        const out = 1 / 1.12
        return [
            { tag: "one notch in", dx: 0, dy: 120, z: 1.12, px: -12, py: -6 },
            { tag: "several notches at once: one step", dx: 0, dy: 960, z: 1.12, px: -12, py: -6 },
            { tag: "a small touchpad delta: one step", dx: 0, dy: 2, z: 1.12, px: -12, py: -6 },
            { tag: "one notch out", dx: 0, dy: -120, z: out, px: 100 - 100 * out, py: 50 - 50 * out },
            { tag: "horizontal only: out", dx: 120, dy: 0, z: out, px: 100 - 100 * out, py: 50 - 50 * out },
            { tag: "horizontal only, to the left: out", dx: -120, dy: 0, z: out, px: 100 - 100 * out, py: 50 - 50 * out },
            { tag: "both deltas: one step by the vertical", dx: -120, dy: 120, z: 1.12, px: -12, py: -6 }
        ]
    }

    function test_wheelStep(data) {
        const view = make({}).view
        const log = []
        const names = ["panX", "panY", "zoomLevel"]
        const fns = names.map(n => { const f = () => log.push(n); view[n + "Changed"].connect(f); return f })
        mouseWheel(view, 100, 50, data.dx, data.dy)
        compare(log, names, "pan first, then the zoom")
        verify(near(view.zoomLevel, data.z), view.zoomLevel)
        verify(near(view.panX, data.px) && near(view.panY, data.py), view.panX + "," + view.panY)
        // The content point under the pointer stays under it.
        const p = part(view, "_inner").mapToItem(view, 100, 50)
        verify(Math.abs(p.x - 100) < 1e-6 && Math.abs(p.y - 50) < 1e-6, p.x + "," + p.y)
        names.forEach((n, i) => view[n + "Changed"].disconnect(fns[i]))
    }

    function test_wheelReachesTheBoundsExactly_data() {
        return [
            { tag: "19 steps in", dy: 120, steps: 19, last: 8 },
            { tag: "21 steps out", dy: -120, steps: 21, last: 0.1 }
        ]
    }

    function test_wheelReachesTheBoundsExactly(data) {
        const view = make({}).view
        for (let i = 0; i < data.steps - 1; ++i)
            mouseWheel(view, 150, 100, 0, data.dy)
        verify(view.zoomLevel !== data.last, "not yet at the bound: " + view.zoomLevel)
        mouseWheel(view, 150, 100, 0, data.dy)
        compare(view.zoomLevel, data.last)
        const at = state(view)
        mouseWheel(view, 20, 250, 0, data.dy)
        compare(state(view), at, "at the bound nothing changes")
    }

    function test_wheelFromAboveTheMaximum() {
        const view = make({ zoomLevel: 20 }).view
        compare(view.zoomLevel, 20, "the host's value is not clamped")
        mouseWheel(view, 100, 50, 0, 120)
        compare(view.zoomLevel, 8)
        verify(near(view.panX, 100 - 100 * 8 / 20) && near(view.panY, 50 - 50 * 8 / 20))
    }

    function test_buttons_data() {
        return [
            { tag: "+ ten times reaches 8", button: "+", clicks: 10, z: 8 },
            { tag: "+ nine times", button: "+", clicks: 9, z: Math.pow(1.25, 9) },
            { tag: "- eleven times reaches 0.1", button: "-", clicks: 11, z: 0.1 },
            { tag: "- ten times", button: "-", clicks: 10, z: 1 / Math.pow(1.25, 10) }
        ]
    }

    function test_buttons(data) {
        const view = make({ panX: 33, panY: -7 }).view
        const btn = part(view, "_zoomButton" + data.button)
        for (let i = 0; i < data.clicks; ++i)
            mouseClick(btn, btn.width / 2, btn.height / 2)
        verify(Math.abs(view.zoomLevel - data.z) < 1e-9, view.zoomLevel)
        compare([view.panX, view.panY], [33, -7], "the zoom buttons leave the pan")
    }

    function test_resetWhateverTheBounds() {
        const view = make({ minZoom: 2, maxZoom: 4, zoomLevel: 3, panX: 40, panY: 50 }).view
        const log = []
        const names = ["zoomLevel", "panX", "panY"]
        const fns = names.map(n => { const f = () => log.push(n); view[n + "Changed"].connect(f); return f })
        const home = part(view, "_zoomButtonhome")
        mouseClick(home, home.width / 2, home.height / 2)
        compare(state(view), [1, 0, 0])
        compare(log, names)
        names.forEach((n, i) => view[n + "Changed"].disconnect(fns[i]))
    }

    // A zoom level that is not positive and finite: no step writes NaN.
    function test_noNaNGeometry_data() {
        return [
            { tag: "zero", z: 0 },
            { tag: "negative", z: -2 },
            { tag: "NaN", z: NaN },
            { tag: "infinite", z: Infinity }
        ]
    }

    function test_noNaNGeometry(data) {
        const view = make({ zoomLevel: data.z, panX: 5, panY: 6 }).view
        mouseWheel(view, 100, 50, 0, 120)
        mouseWheel(view, 100, 50, 0, -120)
        for (const b of ["+", "-"]) {
            const btn = part(view, "_zoomButton" + b)
            mouseClick(btn, btn.width / 2, btn.height / 2)
        }
        compare([view.panX, view.panY], [5, 6])
        verify(isFinite(view.panX) && isFinite(view.panY))
        verify(view.zoomLevel === data.z || (isNaN(data.z) && isNaN(view.zoomLevel)))
        const home = part(view, "_zoomButtonhome")
        mouseClick(home, home.width / 2, home.height / 2)
        compare(state(view), [1, 0, 0], "the reset still works")
    }

    function test_dragPan_data() {
        return [
            { tag: "zoom 0.5", z: 0.5 },
            { tag: "zoom 1", z: 1 },
            { tag: "zoom 4", z: 4 }
        ]
    }

    function test_dragPan(data) {
        const host = make({ zoomLevel: data.z, panX: 10, panY: 20 })
        const view = host.view
        const pan = part(view, "_pan")
        compare(pan.cursorShape, Qt.OpenHandCursor)
        mousePress(view, 50, 250)
        compare(pan.cursorShape, Qt.ClosedHandCursor)
        mouseMove(view, 51, 250, -1, Qt.LeftButton)
        compare(view.panX, 11, "no threshold")
        mouseMove(view, 65, 240, -1, Qt.LeftButton)
        mouseMove(view, 80, 230, -1, Qt.LeftButton)
        compare([view.panX, view.panY], [40, 0])
        // No bounds: the content may leave the view.
        mouseMove(view, 2050, -1230, -1, Qt.LeftButton)
        compare([view.panX, view.panY], [2010, -1460])
        mouseRelease(view, 2050, -1230)
        compare(view.zoomLevel, data.z)
        compare(pan.cursorShape, Qt.OpenHandCursor)
    }

    function test_clicksPassToTheContent() {
        const host = make({})
        const view = host.view
        mouseClick(view, 200, 120)
        compare(host.contentClicks, 1, "a click reaches the content's mouse area")
        compare(host.contentPresses, 0, "presses stay with the pan area")
        mousePress(view, 200, 120)
        mouseMove(view, 230, 140, -1, Qt.LeftButton)
        mouseRelease(view, 230, 140)
        compare(host.contentClicks, 1, "a drag is no click")
        compare([view.panX, view.panY], [30, 20])
        // Zoomed, the content's area is found where it is drawn.
        view.zoomLevel = 2
        view.panX = -200
        view.panY = -100
        mouseClick(view, 2 * 200 - 200, 2 * 120 - 100)
        compare(host.contentClicks, 2)
    }

    function test_badge_data() {
        return [
            { tag: "1", z: 1, text: "1.0\u00d7" },
            { tag: "1.25 rounds up", z: 1.25, text: "1.3\u00d7" },
            { tag: "one step out", z: 1 / 1.12, text: "0.9\u00d7" },
            { tag: "8", z: 8, text: "8.0\u00d7" },
            { tag: "0.1", z: 0.1, text: "0.1\u00d7" },
            { tag: "0.05", z: 0.05, text: "0.1\u00d7" },
            { tag: "12.34", z: 12.34, text: "12.3\u00d7" }
        ]
    }

    function test_badge(data) {
        const view = make({ zoomLevel: data.z }).view
        const badge = part(view, "_badge")
        compare(badge.text, data.text)
        compare(badge.font.family, Theme.fontFamilyMono)
        compare(badge.font.pixelSize, 11)
        verify(Qt.colorEqual(badge.color, Theme.textDisabled))
        const p = badge.mapToItem(view, 0, 0)
        compare(p.x, 12)
        compare(p.y + badge.height, 300 - 12)
    }

    function test_controls() {
        const view = make({}).view
        const box = part(view, "_controls")
        const p = box.mapToItem(view, 0, 0)
        compare([p.x, p.y, box.width, box.height], [400 - 12 - 96, 300 - 12 - 28, 96, 28])
        const bg = part(view, "_controlsBg")
        verify(Qt.colorEqual(bg.color, Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.9)))
        compare(bg.radius, Theme.radiusMd)
        const xs = ["-", "home", "+"].map(g => part(view, "_zoomButton" + g))
        for (let i = 0; i < 3; ++i) {
            verify(Math.abs(xs[i].width - 88 / 3) < 1e-9)
            verify(Math.abs(xs[i].x - [0, 31.333333, 62.666667][i]) < 1e-4, xs[i].x)
            compare(xs[i].height, 24)
        }
        compare(xs[2].color.a, 0)
        mouseMove(xs[2], 10, 10)
        tryVerify(() => Qt.colorEqual(xs[2].color, Theme.hover))
        verify(view.clip, "the root clips")
    }

    function test_hiddenControls() {
        const view = make({ showControls: false }).view
        verify(!part(view, "_controls").visible)
        verify(!part(view, "_badge").visible)
        // Where the buttons were, the wheel and the drag still work.
        mouseWheel(view, 370, 285, 0, 120)
        verify(near(view.zoomLevel, 1.12))
        const px = view.panX
        mousePress(view, 370, 285)
        mouseMove(view, 380, 285, -1, Qt.LeftButton)
        mouseRelease(view, 380, 285)
        verify(near(view.panX, px + 10))
    }

    function test_hostBindingKeepsControl() {
        const host = make({})
        const view = host.view
        host.zoom = 2
        host.bound = true
        compare(view.zoomLevel, 2)
        mouseWheel(view, 100, 50, 0, 120)
        verify(near(view.zoomLevel, 2.24))
        host.zoom = 3
        compare(view.zoomLevel, 3, "the host's next value still arrives")
    }
}
