import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ImageComparison"
    width: 1100
    height: 400
    visible: true
    when: windowShown

    Component { id: cmpComponent; ImageComparison { x: 50; y: 50 } }
    Component {
        id: boundComponent
        Item {
            id: host
            property real wanted: 0.5
            property alias cmp: inner
            x: 50; y: 50; width: 480; height: 280
            ImageComparison { id: inner; anchors.fill: parent }
            Binding { target: inner; property: "splitPos"; value: host.wanted }
        }
    }

    function make(props) {
        const c = createTemporaryObject(cmpComponent, testCase, props || {})
        verify(c !== null)
        waitForRendering(c)
        return c
    }
    function part(c, n) { return findChild(c, n) }

    function test_geometry() {
        const c = make({ splitPos: 0.25 })
        compare(c.width, 480)
        compare(c.height, 280)
        const d = part(c, "_divider")
        compare(d.x, 119)
        compare(d.width, 2)
        compare(d.opacity, 0.85)
        verify(Qt.colorEqual(d.color, "white"))
        verify(Qt.colorEqual(c.color, "#111111"))
        compare(part(c, "_beforeClip").width, 120)
        compare(part(c, "_beforeImage").width, 480)
        c.width = 960
        compare(d.x, 239)
        const knob = part(c, "_knob")
        compare(knob.width, 32)
        compare(knob.mapToItem(c, 16, 16).x, 240)
        compare(knob.mapToItem(c, 16, 16).y, 140)
    }

    function test_pills_data() {
        return [
            { tag: "defaults", before: "Before", after: "After" },
            { tag: "empty captions", before: "", after: "" }
        ]
    }

    function test_pills(data) {
        const c = make({ beforeLabel: data.before, afterLabel: data.after })
        const bp = part(c, "_beforePill")
        const ap = part(c, "_afterPill")
        const bl = part(c, "_beforeLbl")
        const al = part(c, "_afterLbl")
        compare(bl.text, data.before)
        compare(al.text, data.after)
        compare(bp.height, 22)
        compare(bp.width, bl.implicitWidth + 12)
        compare(ap.width, al.implicitWidth + 12)
        compare(bp.x, 10)
        compare(bp.y, 10)
        compare(ap.x + ap.width, 470)
        if (data.before === "")
            compare(bp.width, 12)
    }

    function test_drag_data() {
        return [
            { tag: "absolute, from anywhere", press: 400, move: 100, split: 100 / 480 },
            { tag: "past the left edge", press: 240, move: -300, split: 0.02 },
            { tag: "past the right edge", press: 240, move: 900, split: 0.98 }
        ]
    }

    function test_drag(data) {
        const c = make()
        mousePress(c, data.press, 100)
        compare(c.splitPos, 0.5, "a press alone changes nothing")
        mouseMove(c, data.move, 120)
        fuzzyCompare(c.splitPos, data.split, 1e-9)
        mouseRelease(c, data.move, 120)
        if (data.split === 0.02)
            fuzzyCompare(part(c, "_divider").x + 1, 9.6, 1e-9)
    }

    function test_otherButtonsAndHost() {
        const c = make()
        mousePress(c, 100, 100, Qt.RightButton)
        mouseMove(c, 300, 100)
        mouseRelease(c, 300, 100, Qt.RightButton)
        compare(c.splitPos, 0.5)
        mouseMove(c, 50, 100)
        compare(c.splitPos, 0.5, "hovering changes nothing")
        c.splitPos = 1.5
        compare(c.splitPos, 1.5, "a host value stays unclamped")
        compare(part(c, "_beforeClip").width, 720)
        mousePress(c, 100, 100)
        mouseMove(c, 120, 100)
        mouseRelease(c, 120, 100)
        fuzzyCompare(c.splitPos, 0.25, 1e-9)
    }

    function test_bindingElementHost() {
        const h = createTemporaryObject(boundComponent, testCase)
        const c = h.cmp
        mousePress(c, 100, 100)
        mouseMove(c, 240, 100)
        mouseRelease(c, 240, 100)
        compare(c.splitPos, 0.5)
        mousePress(c, 100, 100)
        mouseMove(c, 120, 100)
        mouseRelease(c, 120, 100)
        fuzzyCompare(c.splitPos, 0.25, 1e-9)
        h.wanted = 0.75
        compare(c.splitPos, 0.75, "the host's Binding applies again")
    }
}
