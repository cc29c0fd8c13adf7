import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Resizable"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias frame: frame
            property int contentPresses: 0
            width: 600
            height: 400
            Resizable {
                id: frame
                x: 50
                y: 50
                width: 200
                height: 100
                // High z inside the frame: the handles stay above it anyway.
                MouseArea {
                    objectName: "content"
                    anchors.fill: parent
                    z: 1000
                    onPressed: host.contentPresses += 1
                }
            }
        }
    }

    SignalSpy { id: resizedSpy; signalName: "resized" }

    readonly property var handleNames: ["e", "s", "n", "w", "se", "sw", "ne", "nw"]

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.frame[key] = props[key]
        resizedSpy.target = host.frame
        resizedSpy.clear()
        return host
    }

    function part(frame, name) { return findChild(frame, name) }

    function shown(frame) {
        return handleNames.filter(n => part(frame, "_" + n + "Handle").visible)
    }

    function cleanup() {
        const w = testCase.Window.window
        w.x = 0
        w.y = 0
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_edges_data() {
        return [
            { tag: "default", edges: undefined, shown: ["e", "s", "se"], grip: true },
            { tag: "se alone", edges: ["se"], shown: ["e", "s", "se"], grip: true },
            { tag: "ne alone", edges: ["ne"], shown: ["e", "n", "ne"], grip: false },
            { tag: "nw and sw", edges: ["nw", "sw"], shown: ["s", "n", "w", "sw", "nw"], grip: false },
            { tag: "all eight", edges: ["n", "s", "e", "w", "ne", "nw", "se", "sw"], shown: ["e", "s", "n", "w", "se", "sw", "ne", "nw"], grip: true },
            { tag: "unknown and repeated codes", edges: ["E", "x", "nee", "w", "w", ""], shown: ["w"], grip: false },
            { tag: "empty", edges: [], shown: [], grip: false },
            { tag: "null", edges: null, shown: [], grip: false },
            { tag: "undefined assigned", edges: "undefined", shown: [], grip: false }
        ]
    }

    function test_edges(data) {
        failOnWarning(/.*/)
        const host = make({})
        const frame = host.frame
        if (data.edges === "undefined")
            frame.edges = undefined
        else if (data.edges !== undefined)
            frame.edges = data.edges
        compare(shown(frame), data.shown)
        const grip = part(frame, "_grip")
        compare(grip.visible && part(frame, "_seHandle").visible, data.grip)
        compare(grip.width, 8)
        compare(grip.height, 8)
        compare(grip.radius, 2)
        verify(Qt.colorEqual(grip.color, Theme.borderStrong))
        // With no handle a press anywhere reaches the content.
        if (data.shown.length === 0) {
            mousePress(frame, 2, 2)
            mouseRelease(frame, 2, 2)
            mousePress(frame, frame.width - 2, frame.height - 2)
            mouseRelease(frame, frame.width - 2, frame.height - 2)
            compare(host.contentPresses, 2)
        }
    }

    function test_geometryAndCursors_data() {
        return [
            { tag: "default size", size: 6, edge: 6, corner: 10 },
            { tag: "handleSize 0", size: 0, edge: 0, corner: 4 },
            { tag: "handleSize 12", size: 12, edge: 12, corner: 16 }
        ]
    }

    function test_geometryAndCursors(data) {
        const frame = make({ edges: ["n", "s", "e", "w", "ne", "nw", "se", "sw"], handleSize: data.size }).frame
        const e = part(frame, "_eHandle"), s = part(frame, "_sHandle")
        const n = part(frame, "_nHandle"), w = part(frame, "_wHandle")
        compare([e.x, e.y, e.width, e.height], [200 - data.edge, 0, data.edge, 100])
        compare([s.x, s.y, s.width, s.height], [0, 100 - data.edge, 200, data.edge])
        compare([n.x, n.y, n.width, n.height], [0, 0, 200, data.edge])
        compare([w.x, w.y, w.width, w.height], [0, 0, data.edge, 100])
        const c = data.corner
        const corners = { se: [200 - c, 100 - c], sw: [0, 100 - c], ne: [200 - c, 0], nw: [0, 0] }
        for (const k in corners) {
            const h = part(frame, "_" + k + "Handle")
            compare([h.x, h.y, h.width, h.height], corners[k].concat([c, c]), k)
        }
        const cursors = { e: Qt.SizeHorCursor, w: Qt.SizeHorCursor, s: Qt.SizeVerCursor, n: Qt.SizeVerCursor,
                          se: Qt.SizeFDiagCursor, nw: Qt.SizeFDiagCursor, sw: Qt.SizeBDiagCursor, ne: Qt.SizeBDiagCursor }
        for (const k in cursors)
            compare(part(frame, "_" + k + "MA").cursorShape, cursors[k], k)
        // Only the east and south areas track hover.
        verify(part(frame, "_eMA").hoverEnabled && part(frame, "_sMA").hoverEnabled)
        verify(!part(frame, "_nMA").hoverEnabled && !part(frame, "_wMA").hoverEnabled && !part(frame, "_seMA").hoverEnabled)
    }

    function test_hoverLines() {
        const host = make({})
        const frame = host.frame
        const line = part(frame, "_eLine"), south = part(frame, "_sLine")
        compare(line.width, 2)
        compare(south.height, 2)
        verify(Qt.colorEqual(line.color, Theme.borderStrong))
        compare(line.opacity, 0)
        Anim.animates(testCase, () => {
            mouseMove(frame, 197, 50)
            mouseMove(frame, 197, 40)
        }, () => Math.abs(line.opacity - 0.7) < 1e-6, Theme.durationFast, "fades in")
        compare(south.opacity, 0)
        compare([frame.x, frame.y, frame.width, frame.height], [50, 50, 200, 100])
        compare(resizedSpy.count, 0, "a hover move resizes nothing")
        mouseMove(frame, 100, 97)
        tryCompare(south, "opacity", 0.7)
        tryCompare(line, "opacity", 0)
        compare(host.contentPresses, 0)
    }

    function test_showHandlesHidesTheCuesOnly() {
        const frame = make({ showHandles: false }).frame
        verify(!part(frame, "_grip").visible)
        mouseMove(frame, 197, 50)
        wait(Theme.durationFast * 2)
        compare(part(frame, "_eLine").opacity, 0)
        mousePress(frame, 195, 95)
        mouseMove(frame, 215, 105, -1, Qt.LeftButton)
        mouseRelease(frame, 215, 105)
        compare([frame.width, frame.height], [220, 110])
    }

    // Every handle dragged in steps, the pointer placed against the host
    // (which stays put), the window moved before the last move: the travel is
    // the pointer's on the screen. Writes in the order the handle gives them.
    function test_drag_data() {
        return [
            { tag: "east", h: "e", at: [197, 50], d: [30, 10], g: [50, 50, 230, 100], order: ["width"] },
            { tag: "south", h: "s", at: [100, 97], d: [10, 25], g: [50, 50, 200, 125], order: ["height"] },
            { tag: "north", h: "n", at: [100, 3], d: [5, -20], g: [50, 30, 200, 120], order: ["y", "height"] },
            { tag: "west", h: "w", at: [3, 50], d: [-30, 5], g: [20, 50, 230, 100], order: ["x", "width"] },
            { tag: "south-east", h: "se", at: [195, 95], d: [30, 20], g: [50, 50, 230, 120], order: ["width", "height"] },
            { tag: "south-west", h: "sw", at: [5, 95], d: [-30, 20], g: [20, 50, 230, 120], order: ["x", "width", "height"] },
            { tag: "north-east", h: "ne", at: [195, 5], d: [30, -20], g: [50, 30, 230, 120], order: ["width", "y", "height"] },
            { tag: "north-west", h: "nw", at: [5, 5], d: [-30, -20], g: [20, 30, 230, 120], order: ["x", "y", "width", "height"] }
        ]
    }

    function test_drag(data) {
        const host = make({ edges: ["n", "s", "e", "w", "ne", "nw", "se", "sw"] })
        const frame = host.frame
        const px = 50 + data.at[0], py = 50 + data.at[1]
        const log = []
        const props = ["x", "y", "width", "height"]
        const recorders = props.map(p => { const f = () => log.push(p); frame[p + "Changed"].connect(f); return f })
        const onResized = (w, h) => log.push("resized " + w + "x" + h)
        frame.resized.connect(onResized)
        mousePress(host, px, py)
        compare(log, [], "a press writes nothing")
        compare(resizedSpy.count, 0)
        mouseMove(host, px + data.d[0], py + data.d[1], -1, Qt.LeftButton)
        compare(log, data.order.concat(["resized " + data.g[2] + "x" + data.g[3]]))
        compare([frame.x, frame.y, frame.width, frame.height], data.g)
        // Half-way and back, in steps: nothing accumulates.
        mouseMove(host, px + data.d[0] / 2, py + data.d[1] / 2, -1, Qt.LeftButton)
        mouseMove(host, px + data.d[0], py + data.d[1], -1, Qt.LeftButton)
        compare([frame.x, frame.y, frame.width, frame.height], data.g)
        // The window moves 10 right and 6 down under a pointer that keeps its
        // place in it: the pointer has travelled 10 and 6 more on the screen.
        const win = testCase.Window.window
        const wx = win.x, wy = win.y
        win.x = wx + 10
        win.y = wy + 6
        tryVerify(() => host.mapToGlobal(0, 0).x === wx + 10 + host.mapToItem(null, 0, 0).x, 5000, "the window moved")
        mouseMove(host, px + data.d[0] - 10, py + data.d[1] - 6, -1, Qt.LeftButton)
        compare([frame.x, frame.y, frame.width, frame.height], data.g, "the screen travel counts")
        // Back at the press point on the screen: the press geometry.
        mouseMove(host, px - 10, py - 6, -1, Qt.LeftButton)
        compare([frame.x, frame.y, frame.width, frame.height], [50, 50, 200, 100])
        const moves = resizedSpy.count
        mouseRelease(host, px - 10, py - 6)
        compare(resizedSpy.count, moves, "the release emits nothing")
        verify(frame.x + frame.width === 250 && frame.y + frame.height === 150)
        compare(host.contentPresses, 0, "the content lies below every handle")
        props.forEach((p, i) => frame[p + "Changed"].disconnect(recorders[i]))
        frame.resized.disconnect(onResized)
    }

    function test_clamps_data() {
        return [
            { tag: "east to the maximum", edges: ["e"], props: { maxWidth: 220 }, at: [197, 50], d: [80, 0], g: [50, 50, 220, 100] },
            { tag: "south to the minimum", edges: ["s"], at: [100, 97], d: [0, -90], g: [50, 50, 200, 40] },
            { tag: "minimum above maximum: the minimum", edges: ["e"], props: { minWidth: 300, maxWidth: 100 }, at: [197, 50], d: [-20, 0], g: [50, 50, 300, 100] },
            { tag: "west past the minimum stops at X0 + W0 - min", edges: ["w"], at: [3, 50], d: [150, 0], g: [170, 50, 80, 100] },
            { tag: "north past the minimum", edges: ["n"], at: [100, 3], d: [0, 90], g: [50, 110, 200, 40] },
            { tag: "north-west clamps each axis", edges: ["nw"], props: { maxHeight: 110 }, at: [5, 5], d: [150, -40], g: [170, 40, 80, 110] },
            { tag: "host width 50, east", edges: ["e"], props: { width: 50 }, at: [47, 50], d: [1, 0], g: [50, 50, 80, 100] },
            { tag: "host width 50, west", edges: ["w"], props: { width: 50 }, at: [3, 50], d: [1, 0], g: [20, 50, 80, 100] }
        ]
    }

    function test_clamps(data) {
        const host = make(Object.assign({ edges: data.edges }, data.props || {}))
        const frame = host.frame
        const px = 50 + data.at[0], py = 50 + data.at[1]
        mousePress(host, px, py)
        for (let i = 1; i <= 3; ++i)
            mouseMove(host, px + data.d[0] * i / 3, py + data.d[1] * i / 3, -1, Qt.LeftButton)
        compare([frame.x, frame.y, frame.width, frame.height], data.g)
        compare(resizedSpy.count, 3, "one report per move, also when a bound held the size")
        const last = resizedSpy.signalArguments[2]
        compare([last[0], last[1]], [data.g[2], data.g[3]])
        mouseRelease(host, px + data.d[0], py + data.d[1])
        compare(resizedSpy.count, 3)
    }

    function test_crossingEdgesWithoutACorner() {
        const host = make({ edges: ["n", "e"] })
        const frame = host.frame
        // The top-right square of handleSize belongs to the north handle.
        mousePress(frame, 197, 3)
        mouseMove(frame, 217, -7, -1, Qt.LeftButton)
        mouseRelease(frame, 217, -7)
        compare([frame.x, frame.y, frame.width, frame.height], [50, 40, 200, 110])
        compare(part(frame, "_nMA").cursorShape, Qt.SizeVerCursor)
        verify(!part(frame, "_neHandle").visible)
    }

    function test_leftButtonOnly() {
        const host = make({})
        const frame = host.frame
        mousePress(frame, 197, 50, Qt.RightButton)
        mouseMove(frame, 237, 50, -1, Qt.RightButton)
        mouseRelease(frame, 237, 50, Qt.RightButton)
        mousePress(frame, 197, 50, Qt.MiddleButton)
        mouseMove(frame, 237, 50, -1, Qt.MiddleButton)
        mouseRelease(frame, 237, 50, Qt.MiddleButton)
        compare(frame.width, 200)
        compare(resizedSpy.count, 0)
        // The content's presses in the middle still arrive.
        mouseClick(frame, 100, 50)
        compare(host.contentPresses, 1)
    }

    function test_hostGeometryIsNotClamped() {
        const frame = make({ width: 20, height: 10000 }).frame
        compare([frame.width, frame.height], [20, 10000])
        compare(resizedSpy.count, 0, "host changes are not reported")
    }
}
