import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim
import "../canvas.js" as CanvasUtil

TestCase {
    id: testCase
    name: "FloatingToolbar"
    width: 700
    height: 500
    visible: true
    when: windowShown

    function actions(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ icon: "B", label: "Action " + i })
        return out
    }

    Component {
        id: hostComponent
        Item {
            id: host
            property alias bar: bar
            property alias target: target
            property alias flick: flick
            property alias inner: inner
            width: 700
            height: 500
            Rectangle {
                id: target
                objectName: "target"
                x: 200
                y: 150
                width: 100
                height: 30
                color: "#dddddd"
            }
            Flickable {
                id: flick
                x: 400
                y: 100
                width: 250
                height: 300
                contentWidth: 250
                contentHeight: 1200
                Rectangle {
                    id: inner
                    objectName: "inner"
                    x: 40
                    y: 200
                    width: 120
                    height: 24
                    color: "#cccccc"
                }
            }
            FloatingToolbar {
                id: bar
            }
        }
    }

    Component {
        id: openAtStart
        Item {
            property alias bar: bar
            FloatingToolbar { id: bar; open: true; actions: testCase.actions(2) }
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.bar[key] = props[key]
        settle(host)
        return host
    }

    function part(item, name) { return findChild(item, name) }
    // The button row places its slots and takes its size at the next polish.
    function settle(item) { CanvasUtil.nextFrame(testCase, item) }
    function slot(bar, i) { return part(bar, "_slot" + i) }

    function cleanup() {
        Theme.dark = false
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_sizes_data() {
        return [
            { tag: "none", n: 0, w: 16, h: 16, groups: [] },
            { tag: "one", n: 1, w: 50, h: 46, groups: [] },
            { tag: "four: one group", n: 4, w: 34 * 4 + 6 + 16, h: 46, groups: [] },
            { tag: "five: a line before the fifth", n: 5, w: 34 * 5 + 8 + 16, h: 46, groups: [4] },
            { tag: "nine: before the fifth and ninth", n: 9, w: 34 * 9 + 16 + 16, h: 46, groups: [4, 8] }
        ]
    }

    function test_sizes(data) {
        const bar = make({ actions: actions(data.n), open: true }).bar
        compare([bar.implicitWidth, bar.implicitHeight], [data.w, data.h])
        compare([bar.width, bar.height], [data.w, data.h])
        compare(bar.z, 200)
        const caret = part(bar, "_caret")
        compare([caret.width, caret.height], [10, 6])
        compare(caret.x, (data.w - 10) / 2)
        compare(caret.y, data.h)
        const lines = []
        for (let i = 0; i < data.n; ++i) {
            const s = slot(bar, i)
            const btn = findChild(s, "_btn")
            if (findChild(s, "_separator").visible) {
                lines.push(i)
                compare(btn.width, 30)
                compare(btn.x, 4)
            } else {
                compare(btn.width, 34)
            }
        }
        compare(lines, data.groups)
    }

    function test_placement_data() {
        return [
            { tag: "centred above", tx: 200, ty: 150, tw: 100 },
            { tag: "a narrow target: overhangs both sides alike", tx: 200, ty: 150, tw: 20 },
            { tag: "at the top: negative y", tx: 200, ty: 0, tw: 100 },
            { tag: "at the left side: no clamp", tx: 0, ty: 150, tw: 40 }
        ]
    }

    function test_placement(data) {
        const host = make({ actions: actions(3), open: true })
        const bar = host.bar
        host.target.x = data.tx
        host.target.y = data.ty
        host.target.width = data.tw
        bar.target = host.target
        settle(host)
        const bw = 34 * 3 + 4 + 16
        compare(bar.x, data.tx + (data.tw - bw) / 2)
        compare(bar.y, data.ty - 46 - 8)
        // A width change recomputes the centre.
        host.target.width = data.tw + 40
        compare(bar.x, data.tx + (data.tw + 40 - bw) / 2)
        // More actions: wider, re-centred.
        bar.actions = actions(4)
        settle(host)
        compare(bar.x, data.tx + (data.tw + 40 - (bw + 36)) / 2)
    }

    function test_noTarget() {
        const host = make({ actions: actions(2), open: true })
        compare([host.bar.x, host.bar.y], [0, 0])
        host.bar.target = host.target
        verify(host.bar.x !== 0)
        host.bar.target = null
        compare([host.bar.x, host.bar.y], [0, 0])
    }

    // Placed through the item tree: a target inside a Flickable that scrolls
    // takes its bar along within one frame.
    function test_followsAScrolledTarget() {
        const host = make({ actions: actions(2), open: true })
        const bar = host.bar
        bar.target = host.inner
        compare(bar.x, 400 + 40 + (120 - 86) / 2)
        compare(bar.y, 100 + 200 - 46 - 8)
        const y0 = bar.y
        host.flick.contentY = 100
        CanvasUtil.nextFrame(testCase, host)
        tryCompare(bar, "y", y0 - 100, 5000)
        // Moved by an ancestor: the same.
        host.flick.x = 300
        CanvasUtil.nextFrame(testCase, host)
        tryCompare(bar, "x", 300 + 40 + (120 - 86) / 2, 5000)
        // Closed, it follows the target's own changes only.
        bar.open = false
        const running = part(bar, "_follow").running
        verify(!running)
    }

    function test_showAndHide() {
        const bar = make({ actions: actions(2) }).bar
        verify(!bar.visible)
        compare(bar.opacity, 0)
        compare(bar.slideY, 6)
        const opacities = Anim.record(bar, "opacity")
        const slides = Anim.record(bar, "slideY")
        Anim.animates(testCase, () => {
            bar.open = true
            verify(bar.visible, "shown at once")
        }, () => bar.opacity === 1 && bar.slideY === 0, Theme.durationFast, "fades in and rises")
        verify(Anim.monotonic(opacities, true), "faded in: " + opacities)
        verify(Anim.monotonic(slides, false), "rose: " + slides)
        bar.open = false
        verify(!bar.visible, "hidden at once")
        // Reopened before the fade ran: resumed from where it stood.
        const again = Anim.record(bar, "opacity")
        bar.open = true
        tryCompare(bar, "opacity", 1)
        verify(again.every(v => v > 0.5), "no restart from 0: " + again)
    }

    function test_createdOpenStandsInPlace() {
        const host = createTemporaryObject(openAtStart, testCase)
        compare(host.bar.opacity, 1)
        compare(host.bar.slideY, 0)
        verify(host.bar.visible)
    }

    function test_tooltip_data() {
        return [
            { tag: "light", dark: false, fill: "#661E2030" },
            { tag: "dark", dark: true, fill: "#99000000" }
        ]
    }

    function test_tooltip(data) {
        Theme.dark = data.dark
        const bar = make({ actions: [{ icon: "B", label: "Bold" }, { icon: "I" }, { icon: "U", label: "" }], open: true }).bar
        const btn = findChild(slot(bar, 0), "_btn")
        const tip = findChild(slot(bar, 0), "_tip")
        verify(!tip.visible)
        mouseMove(btn, 17, 15)
        tryVerify(() => tip.visible, 5000)
        compare(tip.height, 20)
        compare(tip.radius, 4)
        compare(tip.y + tip.height, -4, "4 px above the button")
        verify(Math.abs(tip.x + tip.width / 2 - btn.width / 2) <= 0.5, "centred on the button")
        verify(Qt.colorEqual(tip.color, data.fill), "fill " + tip.color)
        const text = findChild(tip, "_tipText")
        compare(text.text, "Bold")
        compare(text.font.pixelSize, 11)
        verify(Qt.colorEqual(text.color, Theme.textOnPrimary))
        compare(tip.width, text.implicitWidth + Theme.sp3)
        tryVerify(() => Qt.colorEqual(btn.color, Theme.hover), 5000)
        // No label, or an empty one: no tooltip.
        for (const i of [1, 2]) {
            const b = findChild(slot(bar, i), "_btn")
            mouseMove(b, 17, 15)
            tryVerify(() => !tip.visible, 5000)
            wait(20)
            verify(!findChild(slot(bar, i), "_tip").visible)
        }
    }

    function test_clicks() {
        let calls = []
        const host = make({ open: true })
        const bar = host.bar
        bar.actions = [
            { icon: "A", label: "a", onTriggered: function () { calls.push("a") } },
            { icon: "B", label: "b" },
            { icon: "C", label: "close", onTriggered: function () { calls.push("c"); bar.open = false } }
        ]
        settle(host)
        mouseClick(findChild(slot(bar, 0), "_btn"), 10, 10)
        mouseClick(findChild(slot(bar, 1), "_btn"), 10, 10)
        compare(calls, ["a"])
        verify(bar.open && bar.visible, "a click leaves the bar open")
        compare(findChild(slot(bar, 0), "_btnArea").cursorShape, Qt.PointingHandCursor)
        mouseClick(findChild(slot(bar, 2), "_btn"), 10, 10)
        compare(calls, ["a", "c"])
        verify(!bar.visible, "closed by its own action: hidden at once")
    }
}
