import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasUtil
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Dock"
    width: 800
    height: 400
    visible: true
    when: windowShown

    function apps(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ label: "App " + i, icon: "A", color: "#336699", id: "app" + i, extra: { n: i } })
        return out
    }

    Component {
        id: hostComponent
        Item {
            id: host
            property alias dock: dock
            width: 800
            height: 400
            Dock {
                id: dock
                x: 100
                y: 100
                width: 400
            }
        }
    }

    SignalSpy { id: activatedSpy; signalName: "appActivated" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.dock[key] = props[key]
        // Rows and columns place their children at the next polish, which
        // the frame waited for may have come before under a threaded render
        // loop: the tiles are side by side once it has run.
        CanvasUtil.nextFrame(testCase, host)
        const n = (host.dock.apps || []).length
        if (n > 1)
            tryVerify(() => slot(host.dock, n - 1).x > slot(host.dock, n - 2).x && slot(host.dock, 0).height > 0,
                      5000, "the tiles placed")
        activatedSpy.target = host.dock
        activatedSpy.clear()
        return host
    }

    function part(item, name) { return findChild(item, name) }
    function slot(dock, i) { return part(dock, "_slot" + i) }
    function tile(dock, i) { return findChild(slot(dock, i), "_iconBg") }
    function glyph(dock, i) { return findChild(slot(dock, i), "_glyph") }
    function settled(dock, i, size) {
        tryVerify(() => Math.abs(tile(dock, i).width - size) < 0.05 && Math.abs(slot(dock, i).width - size) < 0.05,
                  5000, "tile " + i + " at " + tile(dock, i).width + " for " + size)
    }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    // One tile in a dock of fixed width: its centre stays at the middle
    // whatever its size, so the pointer's distance is exact.
    function test_sizeByDistance_data() {
        return [
            { tag: "0", d: 0, size: 80, px: 41 },
            { tag: "25", d: 25, size: 73, px: 37 },
            { tag: "50", d: 50, size: 66, px: 34 },
            { tag: "75", d: 75, size: 59, px: 30 },
            { tag: "100", d: 100, size: 52, px: 27 },
            { tag: "150", d: 150, size: 52, px: 27 },
            { tag: "-50 (left of the centre)", d: -50, size: 66, px: 34 }
        ]
    }

    function test_sizeByDistance(data) {
        const host = make({ apps: apps(1) })
        const dock = host.dock
        // The row places its tile at a polish, which the frame the host
        // waited for may have come before under a threaded render loop.
        tryCompare(slot(dock, 0), "iconCenterX", 100 + 200)
        mouseMove(dock, 200 + data.d, 100)
        mouseMove(dock, 200 + data.d, 101)
        settled(dock, 0, data.size)
        tryVerify(() => glyph(dock, 0).font.pixelSize === data.px, 5000, "glyph " + glyph(dock, 0).font.pixelSize)
        compare(dock.mouseX, 200 + data.d)
        // Vertical moves at the same x change nothing.
        mouseMove(dock, 200 + data.d, 20)
        mouseMove(dock, 200 + data.d, 130)
        compare(dock.mouseY, 130)
        wait(150)
        verify(Math.abs(tile(dock, 0).width - data.size) < 0.05)
    }

    function test_pointerAtATileCentre() {
        const host = make({ apps: apps(5) })
        const dock = host.dock
        const mid = slot(dock, 2)
        const c = mid.mapToItem(dock, mid.width / 2, 0).x
        compare(c, 200)
        mouseMove(dock, c, 60)
        mouseMove(dock, c, 61)
        settled(dock, 2, 80)
        // Symmetric neighbours.
        verify(Math.abs(tile(dock, 1).width - tile(dock, 3).width) < 0.01)
        verify(tile(dock, 1).width > 52 && tile(dock, 1).width < 80)
        // The bar widens with the row and stays centred on it.
        const bar = part(dock, "_bar")
        const row = part(dock, "_row")
        compare(bar.width, row.width + 2 * Theme.sp5)
        compare(bar.x, row.x - Theme.sp5)
    }

    function test_leavingShrinksEverything() {
        const host = make({ apps: apps(3) })
        const dock = host.dock
        mouseMove(dock, 200, 60)
        mouseMove(dock, 201, 60)
        tryVerify(() => tile(dock, 1).width > 75)
        const seen = Anim.record(tile(dock, 1), "width")
        Anim.animates(testCase, () => {
            mouseMove(host, 700, 380)
            compare(dock.mouseX, -999)
            compare(dock.mouseY, -999)
        }, () => Math.abs(tile(dock, 1).width - 52) < 0.05, 120, "it shrinks")
        for (let i = 0; i < 3; ++i)
            settled(dock, i, 52)
        verify(Anim.monotonic(seen, false))
    }

    function test_sizes_data() {
        return [
            { tag: "with labels", labels: true, h: 136, bar: 52 + 24 + 24 },
            { tag: "without labels", labels: false, h: 112, bar: 52 + 24 }
        ]
    }

    function test_sizes(data) {
        const dock = make({ apps: apps(3), showLabels: data.labels }).dock
        compare(dock.implicitHeight, data.h)
        const bar = part(dock, "_bar")
        compare(bar.height, data.bar)
        compare(bar.y + bar.height, dock.height)
        compare(bar.radius, Theme.radiusXl)
        verify(Qt.colorEqual(bar.color, Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.85)))
        compare(dock.implicitWidth, 3 * 52 + 2 * 8 + 40)
        compare(slot(dock, 0).height, 80 + (data.labels ? 24 : 0))
        compare(findChild(slot(dock, 0), "_label").visible, data.labels)
        const t = tile(dock, 0)
        const bottom = t.y + t.height
        compare(bottom, slot(dock, 0).height - (data.labels ? findChild(slot(dock, 0), "_label").height + 4 : 0))
        compare(t.radius, 0.22 * 52)
    }

    function test_itemDefaults() {
        const dock = make({ apps: [{}, { color: "" }, { color: "#ff0000", icon: "\u2605", label: "Star" }] }).dock
        verify(Qt.colorEqual(tile(dock, 0).color, Theme.primary))
        verify(Qt.colorEqual(tile(dock, 1).color, Theme.primary))
        verify(Qt.colorEqual(tile(dock, 2).color, "#ff0000"))
        compare(glyph(dock, 0).text, "")
        compare(glyph(dock, 2).text, "\u2605")
        // The glyph in the text that reads on the host's red (white would not).
        verify(Qt.colorEqual(glyph(dock, 2).color, Theme.textOn("#ff0000")))
        verify(!Qt.colorEqual(glyph(dock, 2).color, "white"))
        compare(glyph(dock, 2).font.family, Theme.fontFamily)
        compare(findChild(slot(dock, 0), "_label").text, "")
        compare(findChild(slot(dock, 2), "_label").text, "Star")
        dock.apps = []
        // The emptied row shrinks at a polish, which may come after the frame.
        tryCompare(part(dock, "_bar"), "width", 40)
    }

    function test_pressAndBounce() {
        const dock = make({ apps: apps(3) }).dock
        const t = tile(dock, 0)
        const s = slot(dock, 0)
        const lifts = Anim.record(t.anchors, "bottomMargin")
        Anim.animates(testCase, () => mousePress(s, s.width / 2, s.height - 40), () => t.scale === 0.9, 80,
                      "pressed gradually")
        // The rise ends on 20 exactly, which its group sets even when a
        // loaded machine's frame lands past it; the fall takes 200 ms more.
        Anim.animates(testCase, () => {
            mouseRelease(s, s.width / 2, s.height - 40)
            compare(activatedSpy.count, 1)
            const app = activatedSpy.signalArguments[0][0]
            compare(app.label, "App 0")
            compare(app.id, "app0")
            compare(app.extra.n, 0)
        }, () => lifts.indexOf(20) >= 0 && t.anchors.bottomMargin === 4, 300, "rose to 20 and back: " + lifts)
        tryCompare(t, "scale", 1)
    }

    function test_bounceWithoutLabels() {
        const dock = make({ apps: apps(2), showLabels: false }).dock
        const t = tile(dock, 1)
        compare(t.anchors.bottomMargin, 0)
        const lifts = Anim.record(t.anchors, "bottomMargin")
        mouseClick(slot(dock, 1), 20, 70)
        tryVerify(() => lifts.some(v => v > 15.5), 5000, "rose to 16: " + lifts)
        tryCompare(t.anchors, "bottomMargin", 0)
        verify(Math.max.apply(null, lifts) <= 16 + 1e-9)
    }

    function test_clickAreas() {
        const dock = make({ apps: apps(2) }).dock
        const s = slot(dock, 1)
        const label = findChild(s, "_label")
        // On the label, and on the space above a resting tile.
        mouseClick(label, label.width / 2, label.height / 2)
        mouseClick(s, s.width / 2, 5)
        compare(activatedSpy.count, 2)
        compare(activatedSpy.signalArguments[1][0].label, "App 1")
        // Released outside the slot: nothing.
        mousePress(s, s.width / 2, 60)
        mouseMove(s, s.width + 80, 60, -1, Qt.LeftButton)
        mouseRelease(s, s.width + 80, 60)
        compare(activatedSpy.count, 2)
        compare(findChild(s, "_iconMA").cursorShape, Qt.PointingHandCursor)
    }

    function test_doubleClickIsTwoActivations() {
        const dock = make({ apps: apps(1) }).dock
        const s = slot(dock, 0)
        const t = tile(dock, 0)
        let bounces = 0
        let rising = false
        t.anchors.bottomMarginChanged.connect(() => {
            const m = t.anchors.bottomMargin
            if (m > 10 && !rising) { rising = true; bounces += 1 }
            if (m < 6) rising = false
        })
        mouseDoubleClickSequence(s, s.width / 2, 60)
        compare(activatedSpy.count, 2, "each click of the two is one activation")
        tryVerify(() => bounces >= 1, 5000, "bounced")
        tryCompare(t.anchors, "bottomMargin", 4, 5000)
    }

    // Sizes and radii that would divide by zero leave every tile at rest.
    function test_finiteGeometry_data() {
        return [
            { tag: "baseSize 0", props: { baseSize: 0 } },
            { tag: "baseSize -10", props: { baseSize: -10 } },
            { tag: "magnifyRadius 0", props: { magnifyRadius: 0 } },
            { tag: "magnifyRadius -5", props: { magnifyRadius: -5 } }
        ]
    }

    function test_finiteGeometry(data) {
        const dock = make(Object.assign({ apps: apps(3) }, data.props)).dock
        mouseMove(dock, 200, 60)
        mouseMove(dock, 201, 60)
        for (let i = 0; i < 3; ++i) {
            const s = slot(dock, i)
            compare(s.scaleFactor, 1)
            verify(isFinite(s.iconSize) && isFinite(s.x) && isFinite(s.width), "slot " + i)
        }
        verify(isFinite(dock.implicitWidth) && isFinite(part(dock, "_bar").width))
    }
}
