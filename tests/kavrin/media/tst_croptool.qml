import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CropTool"
    width: 700
    height: 600
    visible: true
    when: windowShown
    property var spy: null

    Component { id: cropComponent; CropTool { x: 50; y: 50; width: 500; height: 400 } }
    Component {
        id: boundComponent
        Item {
            id: host
            property real wantedX: 0.1
            property alias crop: inner
            x: 50; y: 50; width: 500; height: 400
            CropTool { id: inner; anchors.fill: parent }
            Binding { target: inner; property: "cropX"; value: host.wantedX }
        }
    }
    Component { id: spyComponent; SignalSpy { signalName: "cropChanged" } }

    function make(props) {
        const c = createTemporaryObject(cropComponent, testCase, props || {})
        verify(c !== null)
        testCase.spy = createTemporaryObject(spyComponent, testCase, { target: c })
        return c
    }
    function part(c, n) { return findChild(c, n) }
    function rect(item, root) {
        const p = item.mapToItem(root, 0, 0)
        return [p.x, p.y, p.x + item.width, p.y + item.height]
    }
    function near(a, b) {
        for (let i = 0; i < a.length; ++i)
            if (Math.abs(a[i] - b[i]) > 1e-6)
                return false
        return true
    }
    // A drag inside the tool's coordinates: press, n moves, release.
    function drag(c, fromX, fromY, dx, dy, steps) {
        const n = steps || 4
        mousePress(c, fromX, fromY)
        for (let i = 1; i <= n; ++i)
            mouseMove(c, fromX + dx * i / n, fromY + dy * i / n)
        mouseRelease(c, fromX + dx, fromY + dy)
    }
    function last(c) { return spy.signalArguments[spy.count - 1] }

    function test_geometry() {
        const c = make()
        verify(near(rect(part(c, "_border"), c), [50, 40, 450, 360]))
        verify(near(rect(part(c, "_moveArea"), c), [66, 56, 434, 344]))
        verify(near(rect(part(c, "_tlSquare"), c), [50, 40, 60, 50]))
        verify(near(rect(part(c, "_trSquare"), c), [452, 40, 462, 50]))
        verify(near(rect(part(c, "_blSquare"), c), [50, 362, 60, 372]))
        verify(near(rect(part(c, "_brSquare"), c), [452, 362, 462, 372]))
        fuzzyCompare(rect(part(c, "_hLine0"), c)[1], 146.67, 0.01)
        fuzzyCompare(rect(part(c, "_hLine1"), c)[1], 253.33, 0.01)
        fuzzyCompare(rect(part(c, "_vLine0"), c)[0], 183.33, 0.01)
        fuzzyCompare(rect(part(c, "_vLine1"), c)[0], 316.67, 0.01)
        compare(part(c, "_leftStrip").width, 50)
        compare(part(c, "_bottomStrip").height, 40)
        compare(part(c, "_border").border.width, 1.5)
    }

    function test_drags_data() {
        // from: a point in the tool; result: x, y, w, h after the drag
        return [
            { tag: "move", fromX: 250, fromY: 200, dx: 30, dy: -10, result: [0.16, 0.075, 0.8, 0.8] },
            { tag: "move far right", fromX: 250, fromY: 200, dx: 900, dy: 0, result: [0.2, 0.1, 0.8, 0.8] },
            { tag: "top-left in", fromX: 55, fromY: 45, dx: 100, dy: 80, result: [0.3, 0.3, 0.6, 0.6] },
            { tag: "top-left far left", fromX: 55, fromY: 45, dx: -200, dy: 0, result: [0, 0.1, 0.9, 0.8] },
            { tag: "top-left past the right edge", fromX: 55, fromY: 45, dx: 450, dy: 0, result: [0.852, 0.1, 0.048, 0.8] },
            { tag: "bottom-right out", fromX: 455, fromY: 365, dx: 200, dy: 200, result: [0.1, 0.1, 0.9, 0.9] },
            { tag: "top-right up and in", fromX: 455, fromY: 45, dx: -100, dy: -100, result: [0.1, 0, 0.6, 0.9] },
            { tag: "bottom-left past the top", fromX: 55, fromY: 365, dx: 0, dy: -600, result: [0.1, 0.1, 0.8, 0.06] }
        ]
    }

    function test_drags(data) {
        const c = make()
        drag(c, data.fromX, data.fromY, data.dx, data.dy, 4)
        compare(spy.count, 4, "one signal per move")
        const got = [c.cropX, c.cropY, c.cropWidth, c.cropHeight]
        verify(near(got, data.result), JSON.stringify(got))
        verify(near(last(c), data.result), "the signal carries the values")
    }

    function test_furtherMovesStillEmit() {
        const c = make()
        mousePress(c, 250, 200)
        mouseMove(c, 500, 200)
        mouseMove(c, 600, 200)
        mouseMove(c, 700, 200)
        compare(spy.count, 3)
        verify(near(last(c), [0.2, 0.1, 0.8, 0.8]))
        mouseRelease(c, 700, 200)
        compare(spy.count, 3, "nothing at the release")
    }

    function test_writeOrder() {
        const c = make()
        const order = []
        for (const p of ["cropX", "cropY", "cropWidth", "cropHeight"])
            c[p + "Changed"].connect(() => order.push(p))
        c.cropChanged.connect(() => order.push("signal"))
        drag(c, 55, 45, 20, 20, 1)
        compare(order, ["cropX", "cropWidth", "cropY", "cropHeight", "signal"])
        order.length = 0
        drag(c, 200, 200, 10, 10, 1)
        compare(order, ["cropX", "cropY", "signal"])
    }

    function test_noSignalAtPressOrHostWrite() {
        const c = make()
        mousePress(c, 250, 200)
        compare(spy.count, 0)
        mouseRelease(c, 250, 200)
        c.cropX = 0.3
        c.cropWidth = 2
        compare(spy.count, 0)
        compare(part(c, "_border").width, 1000, "host values are drawn unchanged")
    }

    function test_laterHandleWins() {
        const c = make({ cropX: 0.4, cropY: 0.4, cropWidth: 0.04, cropHeight: 0.05 })
        // 20 × 20 px rectangle at (200, 160): every handle covers its centre;
        // the bottom-right one is last and takes the press.
        drag(c, 210, 170, 50, 50, 1)
        verify(c.cropWidth > 0.04 && c.cropHeight > 0.05, "the bottom-right handle resized")
        compare(c.cropX, 0.4)
        compare(c.cropY, 0.4)
    }

    function test_zeroSizeIgnoresMoves() {
        const c = make()
        mousePress(c, 250, 200)
        c.width = 0
        mouseMove(c, 260, 210)
        mouseRelease(c, 260, 210)
        compare(spy.count, 0)
        verify(isFinite(c.cropX) && c.cropX === 0.1)
    }

    function test_bindingElementHost() {
        const h = createTemporaryObject(boundComponent, testCase)
        const c = h.crop
        mousePress(c, 250, 200)
        mouseMove(c, 300, 200)
        mouseRelease(c, 300, 200)
        fuzzyCompare(c.cropX, 0.2, 1e-9)
        h.wantedX = 0.05
        compare(c.cropX, 0.05, "the host's Binding applies again")
    }
}
