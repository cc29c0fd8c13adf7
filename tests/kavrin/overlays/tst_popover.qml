import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Popover"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: windowComponent
        Window {
            id: win
            property alias popover: popover
            property alias anchorItem: anchorItem
            property alias outside: outside
            width: 1280
            height: 800
            visible: true
            Rectangle {
                id: outside
                anchors.fill: parent
                color: "white"
            }
            Rectangle {
                id: anchorItem
                x: 500
                y: 300
                width: 100
                height: 30
                Popover {
                    id: popover
                    Rectangle { objectName: "content"; width: 200; height: 60; color: "red" }
                }
            }
        }
    }

    SignalSpy { id: openedSpy; signalName: "opened" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    function make(props, size) {
        const win = createTemporaryObject(windowComponent, testCase, size || {})
        verify(win !== null)
        for (const key in props)
            win.popover[key] = props[key]
        openedSpy.target = win.popover
        openedSpy.clear()
        closedSpy.target = win.popover
        closedSpy.clear()
        waitForRendering(win.contentItem)
        // The keys go to the window that has the input focus: offscreen a
        // shown window has it at once, a window manager or a bare X server
        // gives it on request.
        win.requestActivate()
        tryVerify(() => win.active, 5000, "the window has the input focus")
        return win
    }

    function popup(win) { return win.popover._popup }

    function openIt(win) {
        win.popover.open()
        tryCompare(openedSpy, "count", 1, 5000)
    }

    function test_width_data() {
        return [
            { tag: "1280", w: 1280, width: 280 },
            { tag: "300", w: 300, width: 236 }
        ]
    }

    function test_width(data) {
        const win = make({}, { width: data.w })
        openIt(win)
        compare(popup(win).width, data.width)
    }

    function test_placement_data() {
        return [
            { tag: "Bottom", position: Popover.Position.Bottom, anchorW: 100, x: -90, y: 38 },
            { tag: "Bottom, odd anchor", position: Popover.Position.Bottom, anchorW: 101, x: -89, y: 38 },
            { tag: "Top", position: Popover.Position.Top, anchorW: 100, x: -90, y: -128 },
            { tag: "Left", position: Popover.Position.Left, anchorW: 100, x: -288, y: -45 },
            { tag: "Right", position: Popover.Position.Right, anchorW: 100, x: 108, y: -45 },
            { tag: "4 reads as Bottom", position: 4, anchorW: 100, x: -90, y: 38 }
        ]
    }

    function test_placement(data) {
        const win = make({ position: data.position })
        win.anchorItem.width = data.anchorW
        // A panel 120 high: the body's 16 px margins around a child 88 high.
        findChild(win.popover, "content").height = 88
        openIt(win)
        const p = popup(win)
        tryCompare(p, "height", 120)
        compare(p.width, 280)
        compare(p.x, data.x)
        compare(p.y, data.y)
        const at = p.background.mapToItem(win.anchorItem, 0, 0)
        compare(at.x, data.x)
        compare(at.y, data.y)
    }

    // An anchor in each corner of the window: the panel opens on the side
    // with room for it and lies wholly inside the window.
    function test_keptInsideTheWindow_data() {
        return [
            { tag: "bottom right, asked below", ax: 1240, ay: 780, position: Popover.Position.Bottom, above: true },
            { tag: "bottom left, asked below", ax: 0, ay: 780, position: Popover.Position.Bottom, above: true },
            { tag: "top left, asked above", ax: 0, ay: 0, position: Popover.Position.Top, above: false },
            { tag: "top right, asked above", ax: 1240, ay: 0, position: Popover.Position.Top, above: false },
            { tag: "right edge, asked right", ax: 1200, ay: 300, position: Popover.Position.Right, left: true },
            { tag: "left edge, asked left", ax: 0, ay: 300, position: Popover.Position.Left, left: false }
        ]
    }

    function test_keptInsideTheWindow(data) {
        const win = make({ position: data.position })
        win.anchorItem.x = data.ax
        win.anchorItem.y = data.ay
        win.anchorItem.width = 40
        win.anchorItem.height = 20
        findChild(win.popover, "content").height = 88
        openIt(win)
        const bg = popup(win).background
        tryCompare(bg, "height", 120)
        const at = bg.mapToItem(null, 0, 0)
        verify(at.x >= 0 && at.x + bg.width <= win.width, "x " + at.x + ".." + (at.x + bg.width))
        verify(at.y >= 0 && at.y + bg.height <= win.height, "y " + at.y + ".." + (at.y + bg.height))
        const anchorAt = win.anchorItem.mapToItem(null, 0, 0)
        if (data.above !== undefined)
            compare(at.y + bg.height <= anchorAt.y, data.above, "above the anchor")
        if (data.left !== undefined)
            compare(at.x + bg.width <= anchorAt.x, data.left, "left of the anchor")
    }

    function test_signalsFollowTheTransitions_data() {
        return [
            { tag: "close()", how: "call" },
            { tag: "close button", how: "button" },
            { tag: "Escape", how: "escape" },
            { tag: "press outside", how: "outside" }
        ]
    }

    function test_signalsFollowTheTransitions(data) {
        const win = make({ title: "Details" })
        win.popover.open()
        compare(openedSpy.count, 0, "not at once")
        tryCompare(openedSpy, "count", 1, 5000)
        if (data.how === "call")
            win.popover.close()
        else if (data.how === "button") {
            const button = findChild(popup(win).contentItem, "_close")
            mouseClick(button, 12, 12)
        } else if (data.how === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(win.outside, 20, 20)
        compare(closedSpy.count, 0, "after the exit transition only")
        tryCompare(closedSpy, "count", 1, 5000)
        verify(!popup(win).visible)
    }

    function test_header_data() {
        return [
            { tag: "no title", title: "", closeable: true, header: false, button: false },
            { tag: "title", title: "Details", closeable: true, header: true, button: true },
            { tag: "title, not closeable", title: "Details", closeable: false, header: true, button: false }
        ]
    }

    function test_header(data) {
        const win = make({ title: data.title, closeable: data.closeable })
        openIt(win)
        const content = popup(win).contentItem
        compare(findChild(content, "_header").visible, data.header)
        compare(findChild(content, "_divider").visible, data.header)
        compare(findChild(content, "_close").visible, data.button)
        const child = findChild(win.popover, "content")
        const expected = data.header ? findChild(content, "_header").height + 12 + 12 + 1 + 16 : 16
        tryCompare(child.mapToItem(popup(win).contentItem, 0, 0), "y", expected)
        compare(child.mapToItem(popup(win).contentItem, 0, 0).x, 16)
        compare(child.width, 200, "the body does not stretch its children")
    }

    function test_closeButtonHover() {
        const win = make({ title: "Details" })
        openIt(win)
        const button = findChild(popup(win).contentItem, "_close")
        compare(button.color.a, 0)
        mouseMove(button, 12, 12)
        tryVerify(() => Qt.colorEqual(button.color, Theme.hover), 5000)
    }

    function test_nullAnchorPlacesAroundItself() {
        const win = make({})
        win.popover.anchor = null
        openIt(win)
        const at = popup(win).background.mapToItem(win.anchorItem, 0, 0)
        compare(at.x, -140)
        compare(at.y, 8)
    }
}
