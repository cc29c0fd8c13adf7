import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasCheck

TestCase {
    id: testCase
    name: "SignaturePad"
    width: 500
    height: 300
    visible: true
    when: windowShown
    property var signedSpy: null
    property var clearedSpy: null

    Component { id: padComponent; SignaturePad {} }
    Component {
        id: boundComponent
        Item {
            id: host
            property bool wanted: true
            property alias pad: inner
            width: 400; height: 160
            SignaturePad { id: inner; anchors.fill: parent }
            Binding { target: inner; property: "isEmpty"; value: host.wanted }
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    function make(props) {
        const p = createTemporaryObject(padComponent, testCase, props || {})
        verify(p !== null)
        testCase.signedSpy = createTemporaryObject(spyComponent, testCase, { target: p, signalName: "signed" })
        testCase.clearedSpy = createTemporaryObject(spyComponent, testCase, { target: p, signalName: "cleared" })
        waitForRendering(p)
        return p
    }
    function part(p, n) { return findChild(p, n) }
    function stroke(p, points) {
        const area = part(p, "_drawArea")
        mousePress(area, points[0][0], points[0][1])
        for (let i = 1; i < points.length; ++i)
            mouseMove(area, points[i][0], points[i][1])
        mouseRelease(area, points[points.length - 1][0], points[points.length - 1][1])
    }
    // How much ink lies at a point of the pad (the canvas is at 1, 1).
    function inkAt(p, x, y) {
        CanvasCheck.nextFrame(testCase, part(p, "_canvas"))
        const img = grabImage(p)
        return CanvasCheck.pixel(img, x + 1, y + 1)
    }

    function test_pressAlone() {
        const p = make()
        compare(p.implicitWidth, 400)
        compare(part(p, "_placeholder").text, "Sign here")
        compare(part(p, "_clearButton").visible, false)
        mousePress(part(p, "_drawArea"), 50, 50)
        compare(p.isEmpty, false)
        compare(signedSpy.count, 0)
        compare(part(p, "_placeholder").visible, false)
        compare(part(p, "_clearButton").visible, true)
        mouseRelease(part(p, "_drawArea"), 50, 50)
        compare(signedSpy.count, 0)
    }

    function test_strokes() {
        const p = make({ penColor: "black", penWidth: 4 })
        stroke(p, [[40, 40], [80, 40], [120, 40], [160, 40], [200, 40]])
        compare(signedSpy.count, 4, "one signal per move")
        verify(inkAt(p, 100, 40).a > 0.8, "the stroke is drawn")
        // A new stroke does not join the last point of the previous one.
        stroke(p, [[40, 100], [80, 100]])
        compare(signedSpy.count, 5)
        compare(inkAt(p, 120, 70).a, 0, "no segment between the strokes")
        verify(inkAt(p, 60, 100).a > 0.8)
    }

    function test_penChangesOnlyNewInk() {
        const p = make({ penColor: "#000000", penWidth: 3 })
        stroke(p, [[40, 40], [200, 40]])
        p.penColor = "#ff0000"
        stroke(p, [[40, 100], [200, 100]])
        const old = inkAt(p, 120, 40)
        const fresh = inkAt(p, 120, 100)
        verify(CanvasCheck.near(old, { r: 0, g: 0, b: 0 }, 0.1), CanvasCheck.show(old))
        verify(CanvasCheck.near(fresh, { r: 1, g: 0, b: 0 }, 0.1), CanvasCheck.show(fresh))
    }

    function test_clear() {
        // No placeholder text, so that every pixel of an empty pad is the frame's.
        const p = make({ penColor: "black", penWidth: 6, label: "" })
        stroke(p, [[40, 40], [300, 120]])
        verify(inkAt(p, 170, 80).a > 0.5)
        let order = []
        p.isEmptyChanged.connect(() => order.push("isEmpty " + p.isEmpty))
        p.cleared.connect(() => order.push("cleared"))
        mouseClick(part(p, "_clearButton"))
        compare(order, ["isEmpty true", "cleared"])
        compare(clearedSpy.count, 1)
        const img = (function () { CanvasCheck.nextFrame(testCase, part(p, "_canvas")); return grabImage(part(p, "_canvas")) })()
        for (let x = 0; x < 398; x += 9)
            for (let y = 0; y < 158; y += 9) {
                const px = img.pixel(x, y)
                verify(px.r > 0.9 && px.g > 0.9 && px.b > 0.9, "wiped at " + x + "," + y)
            }
        compare(part(p, "_clearButton").visible, false)
    }

    // The canvas loses its pixels at the first paint after a size change;
    // a later stroke makes that paint happen.
    function test_inkSurvivesResize() {
        const p = make({ penColor: "black", penWidth: 6, width: 400, height: 160, label: "" })
        stroke(p, [[40, 60], [250, 60]])
        verify(inkAt(p, 150, 60).a > 0.8)
        p.width = 300
        p.width = 400
        CanvasCheck.nextFrame(testCase, part(p, "_canvas"))
        stroke(p, [[40, 120], [250, 120]])
        tryVerify(() => inkAt(p, 150, 120).a > 0.8, 5000, "the new stroke")
        tryVerify(() => inkAt(p, 150, 60).a > 0.8, 5000, "the ink from before the resize is back")
        p.height = 140
        CanvasCheck.nextFrame(testCase, part(p, "_canvas"))
        stroke(p, [[300, 20], [320, 20]])
        tryVerify(() => inkAt(p, 150, 60).a > 0.8 && inkAt(p, 150, 120).a > 0.8, 5000, "both strokes after a second resize")
        compare(p.isEmpty, false)
        mouseClick(part(p, "_clearButton"))
        p.width = 300
        p.width = 400
        CanvasCheck.nextFrame(testCase, part(p, "_canvas"))
        mousePress(part(p, "_drawArea"), 300, 100)
        mouseMove(part(p, "_drawArea"), 310, 100)
        mouseRelease(part(p, "_drawArea"), 310, 100)
        CanvasCheck.nextFrame(testCase, part(p, "_canvas"))
        compare(inkAt(p, 150, 60).a, 0, "a cleared pad brings no old ink back after a resize")
    }

    function test_hostWritesIsEmpty() {
        const p = make({ penColor: "black" })
        stroke(p, [[40, 40], [200, 40]])
        p.isEmpty = true
        compare(part(p, "_placeholder").visible, true)
        compare(part(p, "_clearButton").visible, false)
        verify(inkAt(p, 100, 40).a > 0.5, "the ink stays")
        p.isEmpty = false
        compare(part(p, "_clearButton").visible, true)
        compare(clearedSpy.count, 0)
    }

    function test_bindingElementHost() {
        const h = createTemporaryObject(boundComponent, testCase)
        const pad = h.pad
        compare(pad.isEmpty, true)
        mousePress(findChild(pad, "_drawArea"), 30, 30)
        mouseRelease(findChild(pad, "_drawArea"), 30, 30)
        compare(pad.isEmpty, false)
        h.wanted = false
        h.wanted = true
        compare(pad.isEmpty, true, "the host's Binding applies again")
    }
}
