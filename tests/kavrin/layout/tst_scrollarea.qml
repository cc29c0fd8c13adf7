import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ScrollArea"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: areaComponent
        ScrollArea {
            id: area
            property alias block: blk
            property real blockW: 100
            property real blockH: 100
            x: 50
            y: 50
            width: 200
            height: 200
            Rectangle {
                id: blk
                width: area.blockW
                height: area.blockH
                color: "#FF0000"
            }
        }
    }

    Component {
        id: bareComponent
        ScrollArea {
            Rectangle { width: 50; height: 50 }
        }
    }

    Component {
        id: wrappingComponent
        ScrollArea {
            id: area
            property alias label: t
            width: 200
            height: 100
            Text {
                id: t
                width: parent.width
                wrapMode: Text.Wrap
                text: "word ".repeat(200)
            }
        }
    }

    function make(props) {
        const a = createTemporaryObject(areaComponent, testCase, props || {})
        verify(a !== null)
        return a
    }

    function flick(a) { return findChild(a, "_flick") }

    function test_noImplicitSize() {
        const a = createTemporaryObject(bareComponent, testCase)
        compare(a.implicitWidth, 0)
        compare(a.implicitHeight, 0)
    }

    function test_barVisibility_data() {
        return [
            { tag: "shorter", h: 100, w: 100, vertical: true, horizontal: false, vBar: false, hBar: false },
            { tag: "exactly as tall", h: 200, w: 100, vertical: true, horizontal: false, vBar: false, hBar: false },
            { tag: "one pixel taller", h: 201, w: 100, vertical: true, horizontal: false, vBar: true, hBar: false },
            { tag: "vertical off", h: 500, w: 100, vertical: false, horizontal: false, vBar: false, hBar: false },
            { tag: "wide, horizontal off", h: 100, w: 500, vertical: true, horizontal: false, vBar: false, hBar: false },
            { tag: "wide, horizontal on", h: 100, w: 500, vertical: true, horizontal: true, vBar: false, hBar: true },
            { tag: "both", h: 500, w: 500, vertical: true, horizontal: true, vBar: true, hBar: true },
            { tag: "exactly as wide", h: 100, w: 200, vertical: true, horizontal: true, vBar: false, hBar: false }
        ]
    }

    function test_barVisibility(data) {
        const a = make({ blockH: data.h, blockW: data.w, vertical: data.vertical, horizontal: data.horizontal })
        compare(findChild(a, "_vBar").visible, data.vBar)
        compare(findChild(a, "_hBar").visible, data.hBar)
    }

    function test_offAxisContentIsTheView_data() {
        return [
            { tag: "vertical only", vertical: true, horizontal: false },
            { tag: "neither", vertical: false, horizontal: false },
            { tag: "horizontal only", vertical: false, horizontal: true }
        ]
    }

    function test_offAxisContentIsTheView(data) {
        const a = make({ vertical: data.vertical, horizontal: data.horizontal, blockW: 300, blockH: 300 })
        const inner = findChild(a, "_inner")
        compare(a.block.parent, inner)
        compare(inner.width, data.horizontal ? 300 : 200)
        compare(inner.height, data.vertical ? 300 : 200)
        compare(flick(a).contentWidth, data.horizontal ? 300 : 200)
        compare(flick(a).contentHeight, data.vertical ? 300 : 200)
    }

    function test_wrappedTextTakesTheVisibleWidth() {
        const a = createTemporaryObject(wrappingComponent, testCase)
        compare(a.label.width, 200)
        verify(a.label.lineCount > 5)
        verify(findChild(a, "_vBar").visible)
        a.width = 300
        compare(a.label.width, 300)
    }

    function test_handles() {
        const a = make({ blockH: 800, horizontal: true, blockW: 800 })
        const vh = findChild(a, "_vHandle"), hh = findChild(a, "_hHandle")
        compare(vh.implicitWidth, 6)
        compare(vh.implicitHeight, 40)
        compare(hh.implicitWidth, 40)
        compare(hh.implicitHeight, 6)
        compare(vh.radius, vh.width / 2)
        // At rest a visible bar draws nothing.
        compare(vh.opacity, 0)
        verify(Qt.colorEqual(vh.color, Theme.border))
    }

    function test_pointingAtTheStripActivates() {
        const a = make({ blockH: 800 })
        const bar = findChild(a, "_vBar")
        const vh = findChild(a, "_vHandle")
        mouseMove(bar, bar.width / 2, 10)
        tryVerify(() => bar.hovered, 5000)
        verify(bar.active)
        tryCompare(vh, "opacity", 1, 5000)
        tryVerify(() => Qt.colorEqual(vh.color, Theme.textDisabled), 5000)
        // Pressed wins over hovered.
        mousePress(bar, bar.width / 2, vh.y + 5)
        tryVerify(() => Qt.colorEqual(vh.color, Theme.borderStrong), 5000)
        mouseRelease(bar, bar.width / 2, vh.y + 5)
        mouseMove(testCase, 390, 390)
        tryCompare(vh, "opacity", 0, 5000)
    }

    function test_wheelStopsAtTheBounds() {
        const a = make({ blockH: 500 })
        const f = flick(a)
        compare(f.boundsBehavior, Flickable.StopAtBounds)
        for (let i = 0; i < 20; ++i)
            mouseWheel(a, 100, 100, 0, -120)
        tryCompare(f, "contentY", 300, 5000)
        for (let i = 0; i < 20; ++i)
            mouseWheel(a, 100, 100, 0, 120)
        tryCompare(f, "contentY", 0, 5000)
        // A drag past the top does not overshoot.
        let lowest = 0
        const h = () => { lowest = Math.min(lowest, f.contentY) }
        f.contentYChanged.connect(h)
        mouseDrag(a, 100, 100, 0, 150)
        wait(100)
        f.contentYChanged.disconnect(h)
        compare(lowest, 0)
        compare(f.contentY, 0)
    }

    function test_clip_data() {
        return [ { tag: "clipping", clip: true }, { tag: "not clipping", clip: false } ]
    }

    // Content scrolled up out of the view: drawn above the area only when
    // the view does not clip; the outer item never clips.
    function test_clip(data) {
        const a = make({ blockH: 600, clip: data.clip })
        compare(flick(a).clip, data.clip)
        flick(a).contentY = 40
        // The grab renders the scene as it is now.
        const img = grabImage(testCase)
        const above = img.pixel(100, 30)      // 20 px above the area's top edge
        const inside = img.pixel(100, 100)
        verify(inside.r > 0.9 && inside.g < 0.1, "inside red " + inside)
        if (data.clip)
            verify(!(above.r > 0.9 && above.g < 0.1), "clipped " + above)
        else
            verify(above.r > 0.9 && above.g < 0.1, "drawn outside " + above)
    }

    function test_switchingAxesAtRunTime() {
        const a = make({ blockH: 500 })
        verify(findChild(a, "_vBar").visible)
        a.vertical = false
        verify(!findChild(a, "_vBar").visible)
        compare(findChild(a, "_inner").height, 200)
        a.vertical = true
        verify(findChild(a, "_vBar").visible)
    }
}
