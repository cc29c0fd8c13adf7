import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "SidePanel"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: windowComponent
        Window {
            id: win
            property alias panel: panel
            property int beneathPresses: 0
            property real hostWidth: 300
            width: 800
            height: 600
            visible: true
            Rectangle {
                anchors.fill: parent
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onPressed: win.beneathPresses += 1
            }
            SidePanel {
                id: panel
                panelTitle: "Details"
                Rectangle {
                    objectName: "hostChild"
                    width: 1000
                    height: 2000
                    color: "red"
                }
            }
        }
    }

    Component {
        id: boundComponent
        Window {
            id: bwin
            property alias panel: bpanel
            property real hostWidth: 300
            width: 800
            height: 600
            visible: true
            SidePanel {
                id: bpanel
                panelOpen: true
            }
            Binding {
                target: bpanel
                property: "panelWidth"
                value: bwin.hostWidth
            }
        }
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    function make(props, component) {
        const win = createTemporaryObject(component || windowComponent, testCase)
        verify(win !== null)
        for (const key in props)
            win.panel[key] = props[key]
        closeSpy.target = win.panel
        closeSpy.clear()
        waitForRendering(win.contentItem)
        return win
    }

    function part(item, name) { return findChild(item, name) }

    function openFully(win) {
        win.panel.panelOpen = true
        tryCompare(part(win.panel, "_panel"), "x", 800 - win.panel.panelWidth, 5000)
        tryCompare(part(win.panel, "_overlay"), "opacity", 1, 5000)
    }

    // A drag of the handle in steps, measured against the window's content,
    // which does not move while the panel grows.
    function drag(win, dx) {
        const handle = part(win.panel, "_handle")
        const start = handle.mapToItem(win.contentItem, 2, 300)
        mousePress(win.contentItem, start.x, start.y, Qt.LeftButton)
        const steps = 10
        for (let i = 1; i <= steps; ++i)
            mouseMove(win.contentItem, start.x + dx * i / steps, start.y, -1, Qt.LeftButton)
        mouseRelease(win.contentItem, start.x + dx, start.y, Qt.LeftButton)
    }

    function test_closedAtStart() {
        const win = make({})
        const p = win.panel
        const panel = part(p, "_panel")
        verify(!p.panelOpen)
        compare(panel.x, 800, "the closed panel does not sweep in from the left at start")
        compare(panel.width, 300)
        compare(panel.height, 600)
        verify(!part(p, "_overlay").visible)
        mouseClick(win.contentItem, 400, 300)
        compare(win.beneathPresses, 1, "a closed panel takes nothing")
        verify(part(p, "hostChild").parent === part(p, "_panelBody"))
    }

    function test_opensAndCloses() {
        const win = make({})
        const p = win.panel
        const panel = part(p, "_panel")
        const overlay = part(p, "_overlay")
        // Shown from the first step of the fade, whatever that step is: a
        // loaded machine may make it the last.
        let firstStep = -1, shownAt = -1
        overlay.opacityChanged.connect(() => { if (firstStep < 0) firstStep = overlay.opacity })
        overlay.visibleChanged.connect(() => { if (overlay.visible && shownAt < 0) shownAt = overlay.opacity })
        const shaded = Anim.timeTo(overlay, "opacity", v => v === 1)
        Anim.animates(testCase, () => { p.panelOpen = true }, () => panel.x === 500, 150, "slides in")
        tryCompare(overlay, "opacity", 1)
        verify(firstStep > 0 && shownAt === firstStep, "shown from the first step of the fade, " + firstStep + ", at " + shownAt)
        verify(shaded.at >= 150 / 2, "the overlay fades in " + shaded.at + " ms")
        const c = overlay.color
        verify(c.r === 0 && c.g === 0 && c.b === 0 && Math.abs(c.a - 0.3) < 0.01, "black at 0.3: " + c)
        compare(part(p, "_slide").duration, 150)
        compare(part(p, "_slide").easing.type, Easing.OutCubic)
        compare(part(p, "_overlayFade").duration, 150)
        compare(part(p, "_overlayFade").easing.type, Easing.Linear)
        Anim.animates(testCase, () => { win.width = 700 }, () => panel.x === 400, 150, "a width change slides too")
        p.panelOpen = false
        tryCompare(panel, "x", 700, 5000)
        tryCompare(overlay, "visible", false, 5000)
        compare(overlay.opacity, 0)
    }

    function test_closeRequests() {
        const win = make({})
        const p = win.panel
        openFully(win)
        mouseClick(win.contentItem, 200, 300)
        compare(closeSpy.count, 1)
        verify(p.panelOpen, "the host closes, not the panel")
        mouseClick(part(p, "_close"), 14, 14)
        compare(closeSpy.count, 2)
        const panel = part(p, "_panel")
        // The panel's own surface asks for nothing.
        for (const pt of [[40, 24], [150, 47], [150, 300], [290, 590]])
            mouseClick(panel, pt[0], pt[1])
        compare(closeSpy.count, 2)
        compare(win.beneathPresses, 0)
        // While fading out the overlay still asks: the fade has only just
        // started when the click comes.
        const overlay = part(p, "_overlay")
        p.panelOpen = false
        verify(overlay.visible && overlay.opacity > 0)
        mouseClick(win.contentItem, 100, 300)
        compare(closeSpy.count, 3, "a click while the overlay fades out")
        tryCompare(overlay, "visible", false, 5000)
        mouseClick(win.contentItem, 100, 300)
        compare(win.beneathPresses, 1)
    }

    function test_header() {
        const win = make({})
        const p = win.panel
        openFully(win)
        const header = part(p, "_header")
        compare(header.height, 48)
        verify(Qt.colorEqual(header.color, Theme.surfaceVariant))
        const title = part(p, "_title")
        compare(title.width, 240)
        compare(title.elide, Text.ElideRight)
        compare(title.font.pixelSize, Theme.textBase)
        compare(title.font.weight, Font.Medium)
        compare(title.mapToItem(part(p, "_panel"), 0, 0).x, 16)
        const close = part(p, "_close")
        compare(close.width, 28)
        compare(close.height, 28)
        compare(close.mapToItem(part(p, "_panel"), 0, 0).x + 28, 300 - 16)
        compare(close.y, 10)
        const glyph = part(p, "_closeGlyph")
        compare(glyph.name, Icons.x)
        compare(glyph.size, 12)
        verify(Qt.colorEqual(glyph.color, Theme.textSecondary))
        compare(part(p, "_closeArea").cursorShape, Qt.PointingHandCursor)
        const line = part(p, "_headerLine")
        compare(line.height, 1)
        compare(line.y, 47)
        p.panelTitle = "A title far too long to fit into the two hundred and forty pixels of the header row"
        verify(title.truncated, "elided")
        p.panelWidth = 400
        compare(title.width, 340)
        // Hover tints of the button and the handle.
        mouseMove(close, 14, 14)
        tryVerify(() => Qt.colorEqual(close.color, Theme.hover), 5000)
        const handle = part(p, "_handle")
        compare(handle.width, 5)
        compare(handle.height, 600)
        compare(handle.color.a, 0)
        Anim.animates(testCase, () => mouseMove(handle, 2, 300), () => Qt.colorEqual(handle.color, Theme.primary), 100,
                      "fades in")
        compare(part(p, "_handleFade").duration, 100)
        compare(part(p, "_rH").cursorShape, Qt.SizeHorCursor)
        compare(part(p, "_resizeArea").cursorShape, Qt.SizeHorCursor)
        tryVerify(() => close.color.a === 0, 5000)
    }

    function test_bodyClips() {
        const win = make({})
        openFully(win)
        const body = part(win.panel, "_panelBody")
        verify(body.clip)
        compare(body.height, 600 - 48)
        compare(body.y, 48)
        waitForRendering(win.contentItem)
        const image = grabImage(win.contentItem)
        verify(!Qt.colorEqual(image.pixel(650, 20), "red"), "the content never covers the header")
        verify(Qt.colorEqual(image.pixel(650, 300), "red"))
    }

    function test_drag_data() {
        return [
            { tag: "50 left", dx: -50, width: 350 },
            { tag: "400 left", dx: -400, width: 600 },
            { tag: "200 right", dx: 200, width: 180 },
            { tag: "min above max", dx: -50, minWidth: 400, maxWidth: 300, width: 400 },
            { tag: "min above max, right", dx: 120, minWidth: 400, maxWidth: 300, width: 400 }
        ]
    }

    function test_drag(data) {
        const props = {}
        if (data.minWidth !== undefined) {
            props.minWidth = data.minWidth
            props.maxWidth = data.maxWidth
        }
        const win = make(props)
        openFully(win)
        const seen = Anim.record(win.panel, "panelWidth")
        drag(win, data.dx)
        compare(win.panel.panelWidth, data.width)
        if (data.minWidth !== undefined)
            verify(seen.every(w => w === 400), "every move gives 400: " + seen)
        else
            verify(Anim.monotonic(seen, data.dx < 0), "no feedback from the moving handle: " + seen)
        tryCompare(part(win.panel, "_panel"), "x", 800 - data.width, 5000)
    }

    function test_hostWidthOutsideTheBounds() {
        const win = make({ panelWidth: 100 })
        openFully(win)
        compare(part(win.panel, "_panel").width, 100)
        const handle = part(win.panel, "_handle")
        const start = handle.mapToItem(win.contentItem, 2, 300)
        mousePress(win.contentItem, start.x, start.y, Qt.LeftButton)
        compare(win.panel.panelWidth, 100, "a press changes nothing")
        mouseMove(win.contentItem, start.x - 1, start.y, -1, Qt.LeftButton)
        compare(win.panel.panelWidth, 180)
        mouseRelease(win.contentItem, start.x - 1, start.y, Qt.LeftButton)
    }

    function test_notResizable() {
        const win = make({ resizable: false })
        openFully(win)
        const handle = part(win.panel, "_handle")
        verify(!handle.visible)
        mouseMove(win.contentItem, 501, 300)
        waitForRendering(win.contentItem)
        compare(handle.color.a, 0, "no tint")
        drag(win, -100)
        compare(win.panel.panelWidth, 300)
    }

    function test_hostBindingKeepsControl() {
        const win = make({}, boundComponent)
        const panel = part(win.panel, "_panel")
        compare(panel.x, 500, "open from the start: in place, not slid in from the host's left")
        compare(part(win.panel, "_slide").running, false)
        drag(win, -60)
        compare(win.panel.panelWidth, 360)
        win.hostWidth = 250
        compare(win.panel.panelWidth, 250, "the host's Binding still drives the width")
        drag(win, -10)
        compare(win.panel.panelWidth, 260)
        win.hostWidth = 320
        compare(win.panel.panelWidth, 320)
    }
}
