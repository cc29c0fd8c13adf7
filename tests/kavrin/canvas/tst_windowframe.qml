import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "WindowFrame"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias frame: frame
            property int contentPresses: 0
            width: 800
            height: 600
            WindowFrame {
                id: frame
                x: 100
                y: 80
                title: "Query results"
                MouseArea {
                    objectName: "content"
                    anchors.fill: parent
                    onPressed: host.contentPresses += 1
                }
            }
        }
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }
    SignalSpy { id: minSpy; signalName: "minimized" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.frame[key] = props[key]
        closeSpy.target = host.frame
        closeSpy.clear()
        minSpy.target = host.frame
        minSpy.clear()
        return host
    }

    function part(frame, name) { return findChild(frame, name) }

    function dotAt(frame, i) {
        const d = part(frame, "_dot" + i)
        return d.visible ? d.mapToItem(part(frame, "_titleBar"), 0, 0) : null
    }

    function cleanup() {
        const w = testCase.Window.window
        w.x = 0
        w.y = 0
    }

    function test_layout() {
        const frame = make({}).frame
        compare([frame.width, frame.height], [400, 280])
        compare(frame.radius, Theme.radiusMd)
        verify(Qt.colorEqual(frame.color, Theme.surface))
        const bar = part(frame, "_titleBar")
        compare([bar.x, bar.y, bar.width, bar.height], [0, 0, 400, 36])
        verify(Qt.colorEqual(bar.color, Theme.surfaceVariant))
        const sep = part(frame, "_separator")
        compare([sep.y, sep.width, sep.height], [36, 400, 1])
        verify(Qt.colorEqual(sep.color, Theme.border))
        const area = part(frame, "_contentArea")
        compare([area.x, area.y, area.width, area.height], [0, 37, 400, 243])
        verify(area.clip)
        const title = part(frame, "_title")
        compare(title.width, 320)
        compare(title.x, 40)
        compare(title.font.pixelSize, Theme.textSm)
        compare(title.font.weight, Font.Medium)
        compare(title.elide, Text.ElideRight)
        compare(title.horizontalAlignment, Text.AlignHCenter)
        frame.title = "A title far too long to fit into the title bar of a frame this narrow, so it is elided"
        frame.width = 250
        compare(title.width, 170)
        verify(title.truncated)
    }

    function test_dots_data() {
        return [
            { tag: "all three", closable: true, minimizable: true, at: [10, 29, 48] },
            { tag: "not closable", closable: false, minimizable: true, at: [-1, 10, 29] },
            { tag: "not minimizable", closable: true, minimizable: false, at: [10, -1, 29] },
            { tag: "expand dot alone", closable: false, minimizable: false, at: [-1, -1, 10] }
        ]
    }

    function test_dots(data) {
        const frame = make({ closable: data.closable, minimizable: data.minimizable }).frame
        const colours = ["#ff5f57", "#febc2e", "#28c840"]
        for (let i = 0; i < 3; ++i) {
            const p = dotAt(frame, i)
            if (data.at[i] < 0) {
                compare(p, null, "dot " + i + " hidden")
                continue
            }
            tryVerify(() => dotAt(frame, i).x === data.at[i], 5000, "dot " + i + " at " + dotAt(frame, i).x)
            compare(dotAt(frame, i).y, 12)
            const d = part(frame, "_dot" + i)
            compare([d.width, d.height, d.radius], [12, 12, 6])
            verify(Qt.colorEqual(d.color, colours[i]))
        }
        // Each shown dot clicked once: only the close and minimise dots report.
        for (let i = 0; i < 3; ++i) {
            if (data.at[i] >= 0)
                mouseClick(part(frame, "_dot" + i), 6, 6)
        }
        compare(closeSpy.count, data.closable ? 1 : 0)
        compare(minSpy.count, data.minimizable ? 1 : 0)
        compare([frame.x, frame.y, frame.width, frame.height], [100, 80, 400, 280])
    }

    function test_dotPressNeverMovesTheFrame_data() {
        return [
            { tag: "close dot", i: 0 },
            { tag: "minimise dot", i: 1 },
            { tag: "expand dot", i: 2 }
        ]
    }

    function test_dotPressNeverMovesTheFrame(data) {
        const host = make({})
        const frame = host.frame
        const d = part(frame, "_dot" + data.i)
        const p = d.mapToItem(host, 6, 6)
        mousePress(host, p.x, p.y)
        for (let i = 1; i <= 6; ++i)
            mouseMove(host, p.x + 10 * i, p.y + 8 * i, -1, Qt.LeftButton)
        mouseRelease(host, p.x + 60, p.y + 48)
        compare([frame.x, frame.y], [100, 80])
        compare(closeSpy.count + minSpy.count, 0, "released outside the dot: nothing")
        compare(part(frame, "_dotArea").cursorShape, Qt.PointingHandCursor)
    }

    // The bar drag starts past the start-drag distance and lags by the travel
    // at that moment; from then on the frame follows the pointer 1:1.
    function test_titleBarDrag() {
        const host = make({})
        const frame = host.frame
        compare(part(frame, "_dragArea").cursorShape, Qt.SizeAllCursor)
        const px = 100 + 200, py = 80 + 18
        mousePress(host, px, py)
        let t = 0
        while (frame.x === 100 && t < 60) {
            t += 1
            mouseMove(host, px + t, py + t, -1, Qt.LeftButton)
        }
        verify(frame.x !== 100, "the drag began")
        const fx = frame.x, fy = frame.y
        mouseMove(host, px + t + 40, py + t + 25, -1, Qt.LeftButton)
        compare([frame.x - fx, frame.y - fy], [40, 25])
        // No bounds: out past the parent's top-left corner.
        mouseMove(host, px + t - 400, py + t - 300, -1, Qt.LeftButton)
        compare([frame.x - fx, frame.y - fy], [-400, -300])
        mouseRelease(host, px + t - 400, py + t - 300)
        verify(frame.x < 0 && frame.y < 0)
        compare([frame.width, frame.height], [400, 280])
        compare(host.contentPresses, 0)
    }

    // Stepped, against the host that stays put; the window moves before the
    // last step under a pointer that keeps its place in it.
    function test_resize_data() {
        return [
            { tag: "right -300 stops at 180", area: "_resizeRight", at: [397, 150], d: [-300, 0], g: [180, 280] },
            { tag: "right back within 220: still 180", area: "_resizeRight", at: [397, 150], d: [-220, 0], g: [180, 280] },
            { tag: "right back to 219: follows", area: "_resizeRight", at: [397, 150], d: [-219, 0], g: [181, 280] },
            { tag: "right +300, no maximum", area: "_resizeRight", at: [397, 150], d: [300, 30], g: [700, 280] },
            { tag: "bottom", area: "_resizeBottom", at: [200, 277], d: [40, -100], g: [400, 180] },
            { tag: "bottom to the minimum", area: "_resizeBottom", at: [200, 277], d: [0, -400], g: [400, 120] },
            { tag: "corner past both minimums", area: "_resizeCorner", at: [397, 277], d: [-500, -500], g: [180, 120] },
            { tag: "corner clamps one axis alone", area: "_resizeCorner", at: [397, 277], d: [-500, 20], g: [180, 300] },
            { tag: "host 150 wide jumps to 180", area: "_resizeRight", props: { width: 150 }, at: [147, 150], d: [12, 0], g: [180, 280] },
            { tag: "host 150 wide, 31 right", area: "_resizeCorner", props: { width: 150 }, at: [147, 277], d: [31, 0], g: [181, 280] }
        ]
    }

    function test_resize(data) {
        const host = make(data.props || {})
        const frame = host.frame
        const px = 100 + data.at[0], py = 80 + data.at[1]
        const area = part(frame, data.area)
        const local = area.mapFromItem(host, px, py)
        verify(local.x >= 0 && local.x < area.width && local.y >= 0 && local.y < area.height, "inside " + data.area)
        mousePress(host, px, py)
        for (let i = 1; i <= 3; ++i)
            mouseMove(host, px + data.d[0] * i / 4, py + data.d[1] * i / 4, -1, Qt.LeftButton)
        const win = testCase.Window.window
        const gx = host.mapToGlobal(0, 0).x
        win.x += 10
        win.y += 6
        tryVerify(() => host.mapToGlobal(0, 0).x === gx + 10, 5000, "the window moved")
        mouseMove(host, px + data.d[0] - 10, py + data.d[1] - 6, -1, Qt.LeftButton)
        mouseRelease(host, px + data.d[0] - 10, py + data.d[1] - 6)
        compare([frame.width, frame.height], data.g)
        compare([frame.x, frame.y], [100, 80], "the left and top edges stay")
        compare(host.contentPresses, 0)
    }

    function test_resizeAreas() {
        const host = make({})
        const frame = host.frame
        const r = part(frame, "_resizeRight"), b = part(frame, "_resizeBottom"), c = part(frame, "_resizeCorner")
        compare([r.x, r.y, r.width, r.height], [394, 6, 6, 268])
        compare([b.x, b.y, b.width, b.height], [6, 274, 388, 6])
        compare([c.x, c.y, c.width, c.height], [394, 274, 6, 6])
        compare([r.cursorShape, b.cursorShape, c.cursorShape], [Qt.SizeHorCursor, Qt.SizeVerCursor, Qt.SizeFDiagCursor])
        // In the title bar's right end: 6 px down resizes, the top 6 px drag.
        mousePress(frame, 397, 8)
        mouseMove(frame, 427, 8, -1, Qt.LeftButton)
        mouseRelease(frame, 427, 8)
        compare([frame.x, frame.width], [100, 430])
        mousePress(frame, 427, 3)
        for (let i = 1; i <= 30; ++i)
            mouseMove(frame, 427, 3 + 2 * i, -1, Qt.LeftButton)
        mouseRelease(frame, 427, 63)
        verify(frame.y > 80, "dragged down")
        compare(frame.width, 430)
    }

    function test_notResizable() {
        const host = make({ resizable: false })
        const frame = host.frame
        for (const n of ["_resizeRight", "_resizeBottom", "_resizeCorner"])
            verify(!part(frame, n).visible, n)
        mousePress(frame, 397, 150)
        mouseMove(frame, 300, 150, -1, Qt.LeftButton)
        mouseRelease(frame, 300, 150)
        mouseClick(frame, 200, 277)
        compare(frame.width, 400)
        compare(host.contentPresses, 2, "the content beneath takes the presses")
    }

    function test_layerFollowsShowShadow() {
        const frame = make({}).frame
        verify(frame.layer.enabled)
        compare(frame.layer.effect, null)
        frame.showShadow = false
        verify(!frame.layer.enabled)
        frame.showShadow = true
        verify(frame.layer.enabled)
    }
}
