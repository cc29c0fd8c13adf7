import QtQuick
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Sheet"
    width: 800
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias sheet: sheet
            property int beneathPresses: 0
            width: 800
            height: 500
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            Sheet {
                id: sheet
                x: 50
                y: 60
                Rectangle { objectName: "hostChild"; width: 10; height: 10 }
            }
        }
    }

    Component {
        id: openComponent
        Item {
            property alias sheet: osheet
            width: 800
            height: 500
            Sheet { id: osheet; isOpen: true }
        }
    }

    SignalSpy { id: openedSpy; signalName: "opened" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.sheet[key] = props[key]
        openedSpy.target = host.sheet
        openedSpy.clear()
        closedSpy.target = host.sheet
        closedSpy.clear()
        return host
    }

    function part(item, name) { return findChild(item, name) }

    function settled(item) {
        tryVerify(() => !Polish.pending(item, isPolishScheduled), 5000, "layout settles")
    }

    // Clicks once every layout has placed its children.
    function click(item, x, y, button) {
        settled(testCase)
        if (x === undefined)
            mouseClick(item)
        else
            mouseClick(item, x, y, button === undefined ? Qt.LeftButton : button)
    }

    function test_geometry_data() {
        return [
            { tag: "right", side: Sheet.Side.Right, open: 480, closed: 800 },
            { tag: "left", side: Sheet.Side.Left, open: 0, closed: -320 },
            { tag: "other values act as left", side: 5, open: 0, closed: -320 }
        ]
    }

    function test_geometry(data) {
        const host = make({ side: data.side })
        const sheet = host.sheet
        const panel = part(sheet, "_panel")
        compare(sheet.width, 0)
        compare(sheet.height, 0)
        verify(panel.parent === host, "the panel hangs in the sheet's parent")
        compare(panel.z, 100)
        compare(panel.width, 320)
        compare(panel.height, 500)
        compare(panel.y, 0)
        tryCompare(panel, "x", data.closed)
        sheet.open()
        tryCompare(panel, "x", data.open)
        host.height = 300
        compare(panel.height, 300)
        verify(part(sheet, "hostChild").parent === part(sheet, "_body"))
    }

    function test_signals() {
        const host = make({})
        const sheet = host.sheet
        const panel = part(sheet, "_panel")
        sheet.open()
        sheet.open()
        compare(openedSpy.count, 2)
        sheet.close()
        sheet.close()
        compare(closedSpy.count, 2)
        sheet.toggle()
        compare(openedSpy.count, 3)
        verify(sheet.isOpen)
        click(part(sheet, "_close"))
        compare(closedSpy.count, 3)
        compare(sheet.isOpen, false)
        // A host write moves the panel silently.
        sheet.isOpen = true
        tryCompare(panel, "x", 480)
        compare(openedSpy.count, 3)
        sheet.closeable = false
        verify(!part(sheet, "_close").visible)
        sheet.toggle()
        compare(sheet.isOpen, false)
    }

    function test_slides() {
        const host = make({})
        const sheet = host.sheet
        const panel = part(sheet, "_panel")
        const xs = Anim.record(panel, "x")
        Anim.animates(testCase, () => sheet.open(), () => panel.x === 480, Theme.durationNormal, "slides in")
        verify(Anim.monotonic(xs, false), "straight in: " + xs)
        Anim.animates(testCase, () => { host.width = 1000 }, () => panel.x === 680, Theme.durationNormal,
                      "a parent resize slides too")
    }

    function test_firstPlacementNotAnimated() {
        const host = createTemporaryObject(openComponent, testCase)
        const panel = part(host.sheet, "_panel")
        compare(panel.x, 480)
    }

    function test_header() {
        const host = make({})
        const sheet = host.sheet
        const close = part(sheet, "_close")
        const panel = part(sheet, "_panel")
        // Empty title: the close control stays at the right end.
        tryVerify(() => close.mapToItem(panel, 0, 0).x === 320 - 16 - 28, 5000, "close at " + close.mapToItem(panel, 0, 0).x)
        sheet.title = "Inspector"
        compare(part(sheet, "_title").text, "Inspector")
        tryVerify(() => close.mapToItem(panel, 0, 0).x === 320 - 16 - 28, 5000, "close at " + close.mapToItem(panel, 0, 0).x)
        sheet.title = ""
        sheet.closeable = false
        tryVerify(() => part(sheet, "_separator").mapToItem(panel, 0, 0).y === 28, 5000, "separator at " + part(sheet, "_separator").mapToItem(panel, 0, 0).y)
        const edge = part(sheet, "_edge")
        compare(edge.x, 0)
        sheet.side = Sheet.Side.Left
        compare(edge.x, 319)
    }

    function test_clicksPassThrough() {
        const host = make({})
        const sheet = host.sheet
        sheet.open()
        const panel = part(sheet, "_panel")
        tryCompare(panel, "x", 480)
        click(panel, 100, 300)
        compare(host.beneathPresses, 1)
        sheet.visible = false
        verify(panel.visible, "hiding the anchor leaves the panel")
    }
}
