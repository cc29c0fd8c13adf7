import QtQuick
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "BottomSheet"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias sheet: sheet
            property alias content: block
            property int beneathPresses: 0
            width: 600
            height: 500
            Rectangle { anchors.fill: parent; color: "#ffffff" }
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            BottomSheet {
                id: sheet
                Rectangle { id: block; width: 100; height: 100; color: "red" }
            }
        }
    }

    Component {
        id: loneComponent
        BottomSheet {}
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

    function openFully(host) {
        settled(host.sheet)
        host.sheet.open()
        const panel = part(host.sheet, "_panel")
        tryCompare(panel, "y", host.sheet.height - panel.height)
        tryCompare(part(host.sheet, "_backdrop"), "opacity", 1)
    }

    function test_look() {
        const host = make({ title: "Filters" })
        const sheet = host.sheet
        compare(sheet.z, 900)
        compare(sheet.visible, false)
        compare(sheet.maxHeight, 450)
        const panel = part(sheet, "_panel")
        settled(sheet)
        compare(panel.height, 100 + 88)
        sheet.title = ""
        sheet.closeable = false
        settled(sheet)
        compare(panel.height, 100 + 52)
        sheet.closeable = true
        compare(part(sheet, "_closeGlyph").text, "\u00d7")
        compare(part(sheet, "_close").width, 28)
        compare(part(sheet, "_close").height, 28)
        host.content.height = 1000
        settled(sheet)
        compare(panel.height, 450, "maxHeight caps the panel")
        const lone = createTemporaryObject(loneComponent, null)
        compare(lone.maxHeight, 600)
    }

    function test_open() {
        const host = make({})
        const sheet = host.sheet
        const panel = part(sheet, "_panel")
        const restY = panel.y
        const fades = Anim.timeTo(part(sheet, "_backdrop"), "opacity", v => v === 1)
        Anim.animates(testCase, () => {
            sheet.open()
            compare(openedSpy.count, 1)
            compare(panel.y, restY, "opened() comes before any frame of the slide")
            verify(sheet.visible)
        }, () => panel.y === sheet.height - panel.height, Theme.durationSlow, "slides")
        tryVerify(() => fades.at >= 0, 5000, "the backdrop shows")
        verify(fades.at >= Theme.durationNormal / 2, "the backdrop fades in " + fades.at + " ms")
        sheet.open()
        compare(openedSpy.count, 2, "every open() reports")
        compare(closedSpy.count, 0)
    }

    function test_backdropPixel() {
        const host = make({})
        openFully(host)
        waitForRendering(host)
        const px = grabImage(host).pixel(10, 10)
        const o = Theme.overlay
        const want = c => c * o.a + 1 - o.a
        verify(Math.abs(px.r - want(o.r)) < 0.02 && Math.abs(px.g - want(o.g)) < 0.02 && Math.abs(px.b - want(o.b)) < 0.02,
               "pixel " + px + " for " + o)
    }

    function test_closeOnce() {
        const host = make({})
        const sheet = host.sheet
        openFully(host)
        sheet.close()
        compare(closedSpy.count, 0, "close() emits nothing itself")
        tryCompare(sheet, "visible", false)
        compare(closedSpy.count, 1)
        compare(part(sheet, "_backdrop").opacity, 0)
        wait(300)
        compare(closedSpy.count, 1, "one closed() per closing")
        sheet.close()
        wait(50)
        compare(closedSpy.count, 1)
    }

    // Closed in the same frame it opened, the panel never moves: the sheet
    // hides all the same and lets the clicks through again.
    function test_closeRightAfterOpen() {
        const host = make({})
        const sheet = host.sheet
        settled(sheet)
        sheet.open()
        sheet.close()
        tryCompare(sheet, "visible", false)
        compare(closedSpy.count, 1)
        click(host, 300, 100)
        compare(host.beneathPresses, 1)
    }

    function test_resizesBeforeTheFirstOpen() {
        const host = make({})
        host.height = 400
        host.height = 450
        host.height = 300
        wait(300)
        compare(closedSpy.count, 0)
        compare(host.sheet.visible, false)
    }

    function test_openAfterAShrink() {
        const host = make({})
        const sheet = host.sheet
        openFully(host)
        sheet.close()
        tryCompare(closedSpy, "count", 1)
        host.height = 300
        sheet.open()
        const panel = part(sheet, "_panel")
        tryCompare(panel, "y", sheet.height - panel.height)
        verify(sheet.visible)
        compare(closedSpy.count, 1)
        // The backdrop was reset when the sheet hid, so it fades in again.
        tryCompare(part(sheet, "_backdrop"), "opacity", 1)
    }

    function test_openDuringClosingTurnsBack() {
        const host = make({})
        const sheet = host.sheet
        openFully(host)
        const panel = part(sheet, "_panel")
        const openY = sheet.height - panel.height
        sheet.close()
        tryVerify(() => panel.y > openY + 1, 5000, "the slide down has begun")
        verify(sheet.visible)
        sheet.open()
        tryCompare(panel, "y", sheet.height - panel.height)
        verify(sheet.visible)
        compare(closedSpy.count, 0)
    }

    function test_backdropAndPanelClicks() {
        const host = make({ title: "T" })
        const sheet = host.sheet
        openFully(host)
        const panel = part(sheet, "_panel")
        // Margins and the header text never close the sheet.
        click(panel, 4, panel.height - 4)
        click(part(sheet, "_title"), 2, 2)
        wait(50)
        verify(sheet.visible)
        sheet.closeable = false
        click(sheet, 10, 10)
        wait(50)
        verify(sheet.visible)
        compare(host.beneathPresses, 0)
        sheet.closeable = true
        click(sheet, 10, 10)
        tryCompare(closedSpy, "count", 1)
        compare(host.beneathPresses, 0)
        openFully(host)
        click(part(sheet, "_close"))
        tryCompare(closedSpy, "count", 2)
    }

    function test_dragHandle_data() {
        return [
            { tag: "small drag snaps back", by: 20, closes: false },
            { tag: "upward stays open", by: -60, closes: false },
            { tag: "past the threshold closes", by: 120, closes: true }
        ]
    }

    function test_dragHandle(data) {
        const host = make({})
        const sheet = host.sheet
        openFully(host)
        const panel = part(sheet, "_panel")
        const handle = part(sheet, "_handle")
        const openY = sheet.height - panel.height
        const ys = Anim.record(panel, "y")
        mousePress(handle, 100, 10)
        const steps = 6
        for (let i = 1; i <= steps; ++i) {
            mouseMove(handle, 100, 10 + data.by * i / steps - (panel.y - openY), -1, Qt.LeftButton)
            wait(30)
        }
        tryVerify(() => Math.abs(panel.y - Math.max(openY, openY + data.by)) < 2, 5000, "panel follows: " + panel.y)
        mouseRelease(handle, 100, 10 + data.by - (panel.y - openY))
        if (data.closes) {
            tryCompare(closedSpy, "count", 1)
        } else {
            tryCompare(panel, "y", openY)
            wait(50)
            verify(sheet.visible)
            compare(closedSpy.count, 0)
        }
        verify(ys.every(v => v >= openY - 0.001), "never above the open position")
    }

    function test_dragToTheBottom() {
        const host = make({})
        const sheet = host.sheet
        openFully(host)
        const panel = part(sheet, "_panel")
        const handle = part(sheet, "_handle")
        mousePress(handle, 100, 10)
        for (let i = 1; i <= 8; ++i) {
            mouseMove(handle, 100, 10 + 400, -1, Qt.LeftButton)
            wait(30)
            if (!sheet.visible)
                break
        }
        tryCompare(sheet, "visible", false)
        compare(closedSpy.count, 1)
        mouseRelease(testCase, 100, 490)
        wait(50)
        compare(closedSpy.count, 1)
    }
}
