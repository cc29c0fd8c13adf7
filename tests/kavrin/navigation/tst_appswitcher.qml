import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "AppSwitcher"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component { id: switcherComp; AppSwitcher {} }
    Component { id: spyComp; SignalSpy { signalName: "appSelected" } }

    function make(props) {
        const s = createTemporaryObject(switcherComp, testCase, props || {})
        verify(s !== null)
        return s
    }

    function apps(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ label: "App " + i, icon: "A", color: "#336699" })
        return out
    }

    function test_heights_data() {
        return [
            { tag: "empty", n: 0, cols: 3, h: 16, w: 280 },
            { tag: "1", n: 1, cols: 3, h: 104, w: 280 },
            { tag: "3", n: 3, cols: 3, h: 104, w: 280 },
            { tag: "4", n: 4, cols: 3, h: 192, w: 280 },
            { tag: "6", n: 6, cols: 3, h: 192, w: 280 },
            { tag: "7", n: 7, cols: 3, h: 280, w: 280 },
            { tag: "9", n: 9, cols: 3, h: 280, w: 280 },
            { tag: "one column", n: 2, cols: 1, h: 192, w: 104 }
        ]
    }

    // Closed 0, then the open height is reached over an OutCubic roll.
    function test_heights(data) {
        const s = make({ apps: apps(data.n), columns: data.cols })
        compare(s.implicitHeight, 0)
        compare(s.implicitWidth, data.w)
        Anim.animates(testCase, () => { s.open = true }, () => s.implicitHeight === data.h, Theme.durationNormal,
                      "it rolls open")
        s.open = false
        tryCompare(s, "implicitHeight", 0)
    }

    function test_tilePlaces() {
        const s = make({ apps: apps(4), open: true })
        const want = [[0, 0], [88, 0], [176, 0], [0, 88]]
        for (let i = 0; i < 4; ++i) {
            const t = findChild(s, "_tile" + i)
            compare(t.x, want[i][0])
            compare(t.y, want[i][1])
            compare(t.width, 80)
        }
        compare(findChild(s, "_grid").x, 12)
    }

    function test_fallbacks_data() {
        return [
            { tag: "missing", entry: {}, icon: Icons.circle, color: Theme.primary, caption: "" },
            { tag: "null", entry: { icon: null, color: null, label: null }, icon: Icons.circle, color: Theme.primary, caption: "" },
            { tag: "empty strings", entry: { icon: "", label: "" }, icon: "", color: Theme.primary, caption: "" },
            { tag: "given", entry: { icon: "Q", color: "#ff0000", label: "Query" }, icon: "Q", color: "#ff0000", caption: "Query" }
        ]
    }

    function test_fallbacks(data) {
        const s = make({ apps: [data.entry], open: true })
        const tile = findChild(s, "_tile0")
        compare(findChild(tile, "_icon").name, data.icon)
        // The icon takes the theme's readable text on its square's colour.
        verify(Qt.colorEqual(findChild(tile, "_icon").color, Theme.textOn(data.color)))
        verify(Qt.colorEqual(findChild(tile, "_square").color, data.color))
        compare(findChild(tile, "_caption").text, data.caption)
    }

    // The entry goes out whole while still open; then the panel closes, even
    // over a handler that reopened it, and replaces a host binding.
    function test_clickEmitsThenCloses() {
        const s = make({ apps: [{ label: "A" }, { label: "B", extra: 42 }] })
        let hostOpen = true
        s.open = Qt.binding(() => hostOpen)
        const spy = createTemporaryObject(spyComp, testCase, { target: s })
        let openDuring
        s.appSelected.connect(app => { openDuring = s.open; s.open = true })
        tryCompare(s, "implicitHeight", 104)
        mouseClick(findChild(s, "_tile1"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0].extra, 42)
        compare(spy.signalArguments[0][0].label, "B")
        compare(openDuring, true)
        compare(s.open, false)
        hostOpen = false
        hostOpen = true
        compare(s.open, false)
        compare(findChild(findChild(s, "_tile0"), "_area").cursorShape, Qt.PointingHandCursor)
    }

    function test_hostHeightShowsThePanel() {
        const s = make({ apps: apps(3), height: 104 })
        compare(s.open, false)
        const tile = findChild(s, "_tile0")
        verify(tile.mapToItem(s, 0, tile.height).y <= s.height)
        const square = findChild(tile, "_square")
        waitForRendering(s)
        const c = square.mapToItem(testCase, 4, 20)
        tryVerify(() => Qt.colorEqual(grabImage(testCase).pixel(Math.round(c.x), Math.round(c.y)), "#336699"), 5000, "square drawn")
    }

    function test_hoverTints() {
        const s = make({ apps: apps(2), open: true })
        tryCompare(s, "implicitHeight", 104)
        const t0 = findChild(s, "_tile0"), t1 = findChild(s, "_tile1")
        mouseMove(t0, 10, 10)
        mouseMove(t0, 12, 12)
        tryVerify(() => Qt.colorEqual(t0.color, Theme.hover))
        mouseMove(t1, 10, 10)
        tryVerify(() => Qt.colorEqual(t1.color, Theme.hover))
        tryVerify(() => Qt.colorEqual(t0.color, "transparent"))
    }
}
