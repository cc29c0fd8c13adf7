import QtQuick
import QtQuick.Controls
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Drawer"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: windowComponent
        Window {
            id: win
            property alias drawer: drawer
            property int beneathPresses: 0
            property var visibleAtClosed: []
            width: 800
            height: 600
            visible: true
            Rectangle {
                anchors.fill: parent
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: win.beneathPresses += 1
            }
            Drawer {
                id: drawer
                title: "Filters"
                onClosed: win.visibleAtClosed.push(visible)
                Rectangle {
                    objectName: "hostChild"
                    width: 40
                    height: 40
                    color: "red"
                }
            }
        }
    }

    SignalSpy { id: openedSpy; signalName: "opened" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    function make(props) {
        const win = createTemporaryObject(windowComponent, testCase)
        verify(win !== null)
        for (const key in props)
            win.drawer[key] = props[key]
        openedSpy.target = win.drawer
        openedSpy.clear()
        closedSpy.target = win.drawer
        closedSpy.clear()
        waitForRendering(win.contentItem)
        return win
    }

    function part(item, name) { return findChild(item, name) }

    function openFully(win) {
        const d = win.drawer
        d.open()
        tryVerify(() => !part(d, "_slide").running, 5000, "the slide ends")
        compare(part(d, "_backdrop").opacity, 1)
    }

    function closeFully(win) {
        const before = closedSpy.count
        win.drawer.close()
        tryCompare(closedSpy, "count", before + 1, 5000)
        verify(!win.drawer.visible)
    }

    function test_enumAndDefaults() {
        // Kavrin's Drawer wins over the Controls type of the same name.
        compare(Drawer.Position.Left, 0)
        compare(Drawer.Position.Right, 1)
        compare(Drawer.Position.Top, 2)
        compare(Drawer.Position.Bottom, 3)
        const win = make({})
        const d = win.drawer
        compare(d.z, 900)
        compare(d.panelWidth, 300)
        compare(d.panelHeight, 300)
        verify(d.closeable)
        compare(d.position, Drawer.Position.Left)
        verify(!d.visible)
        compare(d.width, 800)
        compare(d.height, 600)
        compare(part(d, "_backdrop").opacity, 0)
        verify(part(d, "hostChild").parent === part(d, "_body"), "declared content lands in the body")
        compare(closedSpy.count, 0, "no closed() at creation")
    }

    function test_geometry_data() {
        return [
            { tag: "Left", position: Drawer.Position.Left, openX: 0, closedX: -300, openY: 0, closedY: 0, w: 300, h: 600, edge: "_edgeLeft" },
            { tag: "Right", position: Drawer.Position.Right, openX: 500, closedX: 800, openY: 0, closedY: 0, w: 300, h: 600, edge: "_edgeRight" },
            { tag: "Top", position: Drawer.Position.Top, openX: 0, closedX: 0, openY: 0, closedY: -300, w: 800, h: 300, edge: "_edgeTop" },
            { tag: "Bottom", position: Drawer.Position.Bottom, openX: 0, closedX: 0, openY: 300, closedY: 600, w: 800, h: 300, edge: "_edgeBottom" }
        ]
    }

    function test_geometry(data) {
        const win = make({ position: data.position })
        const d = win.drawer
        const panel = part(d, "_panel")
        compare(panel.x, data.closedX)
        compare(panel.y, data.closedY)
        compare(panel.width, data.w)
        compare(panel.height, data.h)
        compare(d._openX(), data.openX)
        compare(d._closedX(), data.closedX)
        compare(d._openY(), data.openY)
        compare(d._closedY(), data.closedY)
        openFully(win)
        compare(panel.x, data.openX)
        compare(panel.y, data.openY)
        // One edge line, on the side facing the middle of the host.
        for (const name of ["_edgeLeft", "_edgeRight", "_edgeTop", "_edgeBottom"])
            compare(part(d, name).visible, name === data.edge, name)
        const line = part(d, data.edge)
        const centre = line.mapToItem(win.contentItem, line.width / 2, line.height / 2)
        const middle = panel.mapToItem(win.contentItem, panel.width / 2, panel.height / 2)
        if (data.position === Drawer.Position.Left || data.position === Drawer.Position.Right) {
            compare(line.width, 1)
            compare(line.height, panel.height)
            verify(Math.abs(centre.x - 400) < Math.abs(middle.x - 400), "the line faces the host's middle")
        } else {
            compare(line.height, 1)
            compare(line.width, panel.width)
            verify(Math.abs(centre.y - 300) < Math.abs(middle.y - 300), "the line faces the host's middle")
        }
        closeFully(win)
        compare(panel.x, data.closedX)
        compare(panel.y, data.closedY)
    }

    function test_openShowsAndReportsAtOnce() {
        const win = make({ position: Drawer.Position.Right })
        const d = win.drawer
        const panel = part(d, "_panel")
        const backdrop = part(d, "_backdrop")
        const xs = Anim.record(panel, "x")
        const shaded = Anim.timeTo(backdrop, "opacity", v => v === 1)
        Anim.animates(testCase, () => {
            d.open()
            verify(d.visible)
            compare(openedSpy.count, 1, "opened() comes at once, before the panel moves")
            compare(panel.x, 800)
        }, () => panel.x === 500, 250, "the panel slides")
        verify(Anim.monotonic(xs, false))
        tryCompare(backdrop, "opacity", 1)
        verify(shaded.at >= 150 / 2, "the backdrop fades in " + shaded.at + " ms")
        d.open()
        compare(openedSpy.count, 2, "every call reports")
        compare(panel.x, 500)
        const slideX = part(d, "_slideX")
        compare(slideX.duration, 250)
        compare(slideX.easing.type, Easing.OutCubic)
        compare(part(d, "_slideY").duration, 250)
        const fade = part(d, "_fade")
        compare(fade.duration, 150)
        compare(fade.easing.type, Easing.OutCubic)
        compare(closedSpy.count, 0)
    }

    function test_closedOncePerClose() {
        const win = make({})
        const d = win.drawer
        const panel = part(d, "_panel")
        d.close()
        compare(closedSpy.count, 0, "closing a hidden drawer reports nothing")
        openFully(win)
        Anim.animates(testCase, () => {
            d.close()
            verify(d.visible, "shown while the panel slides out")
            compare(closedSpy.count, 0)
        }, () => closedSpy.count === 1, 250, "the panel slides out")
        compare(win.visibleAtClosed, [false], "hidden before closed()")
        compare(panel.x, -300)
        // The panel rests; nothing more arrives.
        openFully(win)
        closeFully(win)
        compare(closedSpy.count, 2)
        compare(win.visibleAtClosed, [false, false])
        compare(openedSpy.count, 2)
    }

    function test_openDuringClosingSlide() {
        const win = make({})
        const d = win.drawer
        const panel = part(d, "_panel")
        openFully(win)
        d.close()
        tryVerify(() => panel.x < -20, 5000, "the closing slide is under way")
        d.open()
        compare(openedSpy.count, 2)
        tryCompare(panel, "x", 0, 5000)
        tryVerify(() => !part(d, "_slide").running, 5000)
        compare(closedSpy.count, 0, "a redirected close reports nothing")
        verify(d.visible)
        // Closing during the opening slide ends with one closed().
        d.close()
        d.open()
        d.close()
        tryCompare(closedSpy, "count", 1, 5000)
        verify(!d.visible)
    }

    function test_hostResizeReportsNothing() {
        const win = make({ position: Drawer.Position.Right })
        const d = win.drawer
        const panel = part(d, "_panel")
        win.width = 700
        tryCompare(panel, "x", 700, 5000, "a hidden panel follows its closed place")
        win.height = 500
        d.position = Drawer.Position.Bottom
        tryCompare(panel, "y", 500, 5000)
        d.panelHeight = 200
        compare(panel.height, 200)
        waitForRendering(win.contentItem)
        compare(closedSpy.count, 0)
        verify(!d.visible)
    }

    function test_header_data() {
        return [
            { tag: "title and close", title: "Filters", closeable: true, header: true, titleShown: true, closeShown: true },
            { tag: "close alone", title: "", closeable: true, header: true, titleShown: false, closeShown: true },
            { tag: "title alone", title: "Filters", closeable: false, header: true, titleShown: true, closeShown: false },
            { tag: "nothing", title: "", closeable: false, header: false, titleShown: false, closeShown: false }
        ]
    }

    function test_header(data) {
        const win = make({ title: data.title, closeable: data.closeable })
        const d = win.drawer
        openFully(win)
        const header = part(d, "_header")
        const divider = part(d, "_divider")
        const body = part(d, "_body")
        compare(header.visible, data.header)
        compare(divider.visible, data.header)
        compare(part(d, "_title").visible, data.titleShown)
        compare(part(d, "_close").visible, data.closeShown)
        if (!data.header) {
            compare(body.y, 0, "the body starts at the panel's top")
            compare(body.height, 600)
            return
        }
        compare(header.x, 20)
        compare(header.y, 16)
        // Beside a title the row spans the panel; the control alone stays
        // at the left end.
        compare(header.width, data.titleShown ? 300 - 20 - 16 : 28)
        compare(header.spacing, 12)
        compare(divider.y, header.y + header.height + 16)
        compare(divider.height, 1)
        compare(divider.width, 300)
        compare(body.y, divider.y + 1)
        verify(Qt.colorEqual(divider.color, Theme.border))
        if (data.titleShown) {
            const title = part(d, "_title")
            compare(title.font.pixelSize, 17)
            compare(title.font.weight, Theme.weightSemibold)
            compare(title.font.family, Theme.fontFamily)
            verify(Qt.colorEqual(title.color, Theme.textPrimary))
        }
        if (data.closeShown) {
            const close = part(d, "_close")
            compare(close.width, 28)
            compare(close.height, 28)
            compare(close.radius, 4)
            const glyph = part(d, "_closeGlyph")
            compare(glyph.text, "\u00d7")
            compare(glyph.font.pixelSize, 18)
            verify(Qt.colorEqual(glyph.color, Theme.textSecondary))
            compare(part(d, "_closeArea").cursorShape, Qt.PointingHandCursor)
            const at = close.mapToItem(part(d, "_panel"), 0, 0)
            compare(at.x, data.titleShown ? 300 - 16 - 28 : 20)
        }
    }

    function test_closeHover() {
        const win = make({})
        const d = win.drawer
        openFully(win)
        const close = part(d, "_close")
        compare(close.color.a, 0)
        Anim.animates(testCase, () => mouseMove(close, 14, 14), () => Qt.colorEqual(close.color, Theme.hover), 80,
                      "the hover tint fades in")
        compare(part(d, "_closeFade").duration, 80)
        mouseMove(win.contentItem, 700, 500)
        tryCompare(close.color, "a", 0, 5000)
    }

    function test_clicks() {
        const win = make({})
        const d = win.drawer
        openFully(win)
        // The panel's own surface takes its clicks: title, margins, divider,
        // empty body.
        const panel = part(d, "_panel")
        for (const p of [[40, 30], [5, 5], [150, part(d, "_divider").y], [150, 400]]) {
            mouseClick(panel, p[0], p[1])
            compare(d.visible, true, "a click on the panel at " + p)
            verify(!part(d, "_slide").running)
        }
        compare(win.beneathPresses, 0, "nothing beneath reacts while the drawer is out")
        mouseClick(win.contentItem, 600, 300, Qt.RightButton)
        compare(win.beneathPresses, 0, "the backdrop takes every button")
        verify(!part(d, "_slide").running, "only the left button closes")
        mouseClick(part(d, "_close"), 14, 14)
        tryCompare(closedSpy, "count", 1, 5000)
        openFully(win)
        mouseClick(win.contentItem, 600, 300)
        tryCompare(closedSpy, "count", 2, 5000)
        mouseClick(win.contentItem, 600, 300)
        compare(win.beneathPresses, 1, "a closed drawer lets presses through")
        d.closeable = false
        openFully(win)
        mouseClick(win.contentItem, 600, 300)
        waitForRendering(win.contentItem)
        verify(d.visible, "a drawer that is not closeable ignores the backdrop")
        verify(!part(d, "_slide").running)
        closeFully(win)
    }

    // The window narrows during the close: the slide ends on the old closed
    // place, and the drawer still hides and lets presses through.
    function test_resizeDuringClose() {
        const win = make({ position: Drawer.Position.Right })
        const d = win.drawer
        const panel = part(d, "_panel")
        openFully(win)
        d.close()
        tryVerify(() => panel.x > 520, 5000)
        win.width = 600
        tryCompare(d, "width", 600, 5000)
        tryCompare(closedSpy, "count", 1, 5000)
        verify(!d.visible)
        compare(panel.x, 600, "the hidden panel takes the closed place of the moment")
        mouseClick(win.contentItem, 300, 300)
        compare(win.beneathPresses, 1)
        compare(closedSpy.count, 1)
    }

    function test_degenerate_data() {
        return [
            { tag: "position 7", props: { position: 7 }, atOnce: false },
            { tag: "position -2", props: { position: -2 }, atOnce: false },
            { tag: "panelWidth 0", props: { panelWidth: 0 }, atOnce: true },
            { tag: "Top, panelHeight 0", props: { position: Drawer.Position.Top, panelHeight: 0 }, atOnce: true }
        ]
    }

    function test_degenerate(data) {
        const win = make(data.props)
        const d = win.drawer
        verify(d._edge >= 0 && d._edge <= 3)
        openFully(win)
        d.close()
        if (data.atOnce) {
            compare(closedSpy.count, 1, "open and closed places coincide: hidden at once")
            verify(!d.visible)
        } else {
            tryCompare(closedSpy, "count", 1, 5000)
        }
        verify(!d.visible)
        mouseClick(win.contentItem, 400, 300)
        compare(win.beneathPresses, 1)
    }

    function test_backdropTint() {
        const win = make({})
        const d = win.drawer
        openFully(win)
        waitForRendering(win.contentItem)
        const image = grabImage(win.contentItem)
        const o = Theme.overlay
        const expected = Qt.rgba(o.r * o.a + (1 - o.a), o.g * o.a + (1 - o.a), o.b * o.a + (1 - o.a), 1)
        const seen = image.pixel(600, 300)
        verify(Math.abs(seen.r - expected.r) < 0.02 && Math.abs(seen.g - expected.g) < 0.02
               && Math.abs(seen.b - expected.b) < 0.02, "tint over white " + seen + " for " + expected)
        verify(seen.r < 0.8, "the token's alpha comes first: a visible dimming")
        // The panel itself is drawn in the surface colour.
        verify(Qt.colorEqual(image.pixel(150, 300), Theme.surface))
    }
}
