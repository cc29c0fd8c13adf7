import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "NetworkGraph"
    width: 1000
    height: 700
    visible: true
    when: windowShown

    Component {
        id: graphComponent
        NetworkGraph { width: 400; height: 300 }
    }

    SignalSpy {
        id: selectSpy
        signalName: "nodeSelected"
    }

    function make(props) {
        const g = createTemporaryObject(graphComponent, testCase, props || {})
        verify(g !== null)
        selectSpy.clear()
        selectSpy.target = g
        return g
    }

    function nodes(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ id: i, label: "n" + i })
        return out
    }

    // The relaxation step as written out: every other node repels, every
    // edge of the whole list is looked at per node, nodes move in order.
    function referenceStep(pos, edges, W, H, r) {
        const p = pos.map(q => ({ x: q.x, y: q.y }))
        const n = p.length
        function valid(v) { return typeof v === "number" && Math.floor(v) === v && v >= 0 && v < n }
        for (let i = 0; i < n; ++i) {
            let fx = 0, fy = 0
            for (let j = 0; j < n; ++j) {
                if (j === i) continue
                const dx = p[i].x - p[j].x, dy = p[i].y - p[j].y
                const d2 = Math.max(0.1, dx * dx + dy * dy)
                fx += 1000 * dx / d2
                fy += 1000 * dy / d2
            }
            for (let k = 0; k < edges.length; ++k) {
                const e = edges[k]
                let o
                if (e.source === i) o = e.target
                else if (e.target === i) o = e.source
                else continue
                if (!valid(o) || !valid(e.source) || !valid(e.target)) continue
                const ex = p[o].x - p[i].x, ey = p[o].y - p[i].y
                const d = Math.max(0.1, Math.sqrt(ex * ex + ey * ey))
                const f = (d - 80) * 0.04
                fx += f * ex / d
                fy += f * ey / d
            }
            fx += 0.015 * (W / 2 - p[i].x)
            fy += 0.015 * (H / 2 - p[i].y)
            p[i] = { x: Math.max(r, Math.min(W - r, p[i].x + 0.7 * fx)),
                     y: Math.max(r, Math.min(H - r, p[i].y + 0.7 * fy)) }
        }
        return p
    }

    function test_placement_data() {
        return [
            { tag: "one node", n: 1, expect: [[340, 150]] },
            { tag: "two nodes", n: 2, expect: [[340, 150], [60, 150]] },
            { tag: "four nodes", n: 4, expect: [[340, 150], [200, 255], [60, 150], [200, 45]] }
        ]
    }
    function test_placement(data) {
        const g = make({ nodes: nodes(data.n) })
        compare(g.nodePos.length, data.n)
        for (let i = 0; i < data.n; ++i) {
            fuzzyCompare(g.nodePos[i].x, data.expect[i][0], 1e-9)
            fuzzyCompare(g.nodePos[i].y, data.expect[i][1], 1e-9)
        }
        verify(g._running)
    }

    // An equal list places again and restarts the run; an empty one clears.
    function test_placement_again() {
        const g = make({ nodes: nodes(3) })
        tryVerify(() => g.iterCount >= 3, 5000)
        verify(g.nodePos[0].x !== 340)
        g.nodes = nodes(3)
        compare(g.iterCount, 0)
        verify(g._running)
        fuzzyCompare(g.nodePos[0].x, 340, 1e-9)
        const same = g.nodes
        tryVerify(() => g.iterCount >= 2, 5000)
        g.nodes = same
        compare(g.iterCount, 0)
        fuzzyCompare(g.nodePos[0].x, 340, 1e-9)
        g.nodes = []
        compare(g.nodePos.length, 0)
        verify(!g._running)
        compare(findChild(g, "_node0"), null)
    }

    function test_sizes() {
        const g = make({ width: 0 })
        g.nodes = nodes(2)
        compare(g.nodePos.length, 0)
        verify(!g._running)
        g.width = 200
        compare(g.nodePos.length, 2)
        fuzzyCompare(g.nodePos[0].x, 170, 1e-9)
        verify(g._running)
        // Matching counts: a resize moves nothing.
        const before = g.nodePos
        g.width = 300
        compare(g.nodePos, before)
    }

    function test_relax_data() {
        const tri = [{ x: 100, y: 100 }, { x: 180, y: 120 }, { x: 140, y: 200 }]
        return [
            { tag: "triangle", pos: tri, edges: [{ source: 0, target: 1 }, { source: 1, target: 2 }] },
            { tag: "a duplicated edge counts twice", pos: tri,
              edges: [{ source: 0, target: 1 }, { source: 0, target: 1 }], differs: [{ source: 0, target: 1 }] },
            { tag: "a self-edge adds nothing", pos: tri, edges: [{ source: 1, target: 1 }], same: [] },
            { tag: "invalid edges are ignored", pos: tri,
              edges: [{ source: 0, target: 3 }, { source: -1, target: 0 }, { source: 0.5, target: 1 },
                      { target: 2 }, { source: 2, target: "1" }], same: [] },
            { tag: "coincident nodes do not repel", pos: [{ x: 200, y: 150 }, { x: 200, y: 150 }], edges: [],
              expect: [[200, 150], [200, 150]] },
            { tag: "narrower than the radius twice", pos: [{ x: 5, y: 50 }, { x: 20, y: 250 }], edges: [], width: 20,
              xs: [14, 14] }
        ]
    }
    function test_relax(data) {
        const W = data.width || 400
        const g = make({ width: W, nodes: nodes(data.pos.length) })
        g.nodePos = data.pos
        g.edges = data.edges
        g._relax()
        const want = referenceStep(data.pos, data.edges, W, 300, 14)
        for (let i = 0; i < want.length; ++i) {
            fuzzyCompare(g.nodePos[i].x, want[i].x, 1e-9)
            fuzzyCompare(g.nodePos[i].y, want[i].y, 1e-9)
        }
        if (data.same !== undefined) {
            const alt = referenceStep(data.pos, data.same, W, 300, 14)
            for (let i = 0; i < alt.length; ++i)
                fuzzyCompare(g.nodePos[i].x, alt[i].x, 1e-9)
        }
        if (data.differs !== undefined) {
            const alt = referenceStep(data.pos, data.differs, W, 300, 14)
            verify(Math.abs(g.nodePos[0].x - alt[0].x) > 0.01)
        }
        if (data.expect !== undefined)
            for (let i = 0; i < data.expect.length; ++i) {
                fuzzyCompare(g.nodePos[i].x, data.expect[i][0], 1e-9)
                fuzzyCompare(g.nodePos[i].y, data.expect[i][1], 1e-9)
            }
        if (data.xs !== undefined)
            for (let i = 0; i < data.xs.length; ++i)
                compare(g.nodePos[i].x, data.xs[i])
    }

    // The in-place order: node 1 already sees where node 0 went.
    function test_relax_in_order() {
        const g = make({ nodes: nodes(2) })
        const pos = [{ x: 100, y: 150 }, { x: 130, y: 150 }]
        g.nodePos = pos
        g._relax()
        const d0 = 100 - 130
        const f0 = 1000 * d0 / (d0 * d0) + 0.015 * (200 - 100)
        const x0 = 100 + 0.7 * f0
        const d1 = 130 - x0
        const f1 = 1000 * d1 / (d1 * d1) + 0.015 * (200 - 130)
        fuzzyCompare(g.nodePos[0].x, x0, 1e-9)
        fuzzyCompare(g.nodePos[1].x, 130 + 0.7 * f1, 1e-9)
    }

    function test_labels_data() {
        return [
            { tag: "200 nodes at zoom 1", n: 200, w: 1000, h: 680, zoom: 1, shown: false },
            { tag: "200 nodes at 1.085", n: 200, w: 1000, h: 680, zoom: 1.085, shown: true },
            { tag: "exactly 4000 per node", n: 1, w: 100, h: 40, zoom: 1, shown: false },
            { tag: "just above", n: 1, w: 100, h: 41, zoom: 1, shown: true },
            { tag: "labels off", n: 1, w: 400, h: 300, zoom: 1, shown: false, off: true }
        ]
    }
    function test_labels(data) {
        const g = make({ width: data.w, height: data.h, zoom: data.zoom, showLabels: !data.off, nodes: nodes(data.n) })
        compare(g._labelsVisible, data.shown)
        compare(findChild(g, "_node0").children[1].visible, data.shown)
    }

    function test_node_items() {
        const g = make({ zoom: 2, panX: -100, panY: -50, nodes: [{ label: "a", color: "#ff0000" }, { label: "b" }] })
        const n0 = findChild(g, "_node0")
        compare(n0.width, 56)
        compare(n0.x, 340 * 2 - 100 - 28)
        compare(n0.y, 150 * 2 - 50 - 28)
        const circle = findChild(n0, "_circle")
        verify(Qt.colorEqual(circle.color, "#ff0000"))
        compare(circle.border.width, 2)
        verify(Qt.colorEqual(circle.border.color, Theme.background))
        verify(Qt.colorEqual(findChild(findChild(g, "_node1"), "_circle").color, Theme.primary))
        const label = findChild(n0, "_label")
        compare(label.y, 56 + 3)
        compare(label.font.pixelSize, Theme.textXs)
    }

    // A label stays inside the view wherever its node rests: beneath the
    // node while there is room, above it at the bottom edge, slid inwards
    // at the sides.
    function test_labelsInside_data() {
        return [
            { tag: "middle", x: 200, y: 150, below: true },
            { tag: "bottom edge", x: 200, y: 286, below: false },
            { tag: "bottom-left corner", x: 14, y: 286, below: false },
            { tag: "bottom-right corner", x: 386, y: 286, below: false },
            { tag: "top-left corner", x: 14, y: 14, below: true },
            { tag: "right edge", x: 386, y: 150, below: true },
        ]
    }
    function test_labelsInside(data) {
        // Given while the item has no size, so no run moves the node.
        const g = make({ width: 0 })
        g.nodes = [{ label: "a rather long label" }]
        g.nodePos = [{ x: data.x, y: data.y }]
        g.width = 400
        verify(!g._running)
        const n0 = findChild(g, "_node0")
        const label = findChild(n0, "_label")
        verify(label.visible)
        const box = label.mapToItem(g, 0, 0, label.width, label.height)
        verify(box.x >= 0 && box.x + box.width <= g.width, "inside the width: " + box.x + "+" + box.width)
        verify(box.y >= 0 && box.y + box.height <= g.height, "inside the height: " + box.y + "+" + box.height)
        compare(box.y >= n0.y + n0.height, data.below, "beneath its node")
        verify(box.y >= n0.y + n0.height || box.y + box.height <= n0.y, "clear of its node")
    }

    // Edges are drawn through the context transform, 1.5 px at any zoom.
    function test_edges_paint() {
        // Given while the item has no size, so no run moves them.
        const g = make({ width: 0, edgeColor: "#ff0000", nodeRadius: 4 })
        g.nodes = nodes(2)
        g.edges = [{ source: 0, target: 1 }, { source: 0, target: 9 }]
        g.nodePos = [{ x: 50, y: 100 }, { x: 350, y: 100 }]
        const canvas = findChild(g, "_edges")
        const paints = CanvasTest.paintCounter(canvas)
        g.width = 400
        verify(!g._running)
        let img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        verify(CanvasTest.pixel(img, 200, 100).r > 0.5, CanvasTest.show(CanvasTest.pixel(img, 200, 100)))
        compare(CanvasTest.pixel(img, 200, 103).a, 0)
        const before = paints.count
        g.zoom = 2
        img = CanvasTest.grabAfterPaint(testCase, canvas, paints, before)
        verify(CanvasTest.pixel(img, 300, 200).r > 0.5, "the line at twice the scale")
        compare(CanvasTest.pixel(img, 300, 203).a, 0, "still thin")
    }

    function test_zoomAt_data() {
        return [
            { tag: "in", zoom: 1, factor: 1.15, expect: 1.15 },
            { tag: "out", zoom: 1, factor: 1 / 1.15, expect: 1 / 1.15 },
            { tag: "at the top", zoom: 4, factor: 1.15, expect: 4, still: true },
            { tag: "at the bottom", zoom: 0.25, factor: 0.5, expect: 0.25, still: true },
            { tag: "clamped", zoom: 3.9, factor: 2, expect: 4 }
        ]
    }
    function test_zoomAt(data) {
        const g = make({ zoom: data.zoom, panX: 10, panY: -20 })
        const gx = (120 - g.panX) / g.zoom
        const gy = (80 - g.panY) / g.zoom
        g.zoomAt(120, 80, data.factor)
        fuzzyCompare(g.zoom, data.expect, 1e-12)
        if (data.still) {
            compare(g.panX, 10)
            compare(g.panY, -20)
        }
        fuzzyCompare((120 - g.panX) / g.zoom, gx, 1e-9)
        fuzzyCompare((80 - g.panY) / g.zoom, gy, 1e-9)
        g.zoomBy(1.25)
        g.resetView()
        compare([g.zoom, g.panX, g.panY], [1, 0, 0])
    }

    function test_wheel_data() {
        return [
            { tag: "away: in", dx: 0, dy: 120, expect: 1.15 },
            { tag: "toward: out", dx: 0, dy: -120, expect: 1 / 1.15 },
            { tag: "one step whatever the size", dx: 0, dy: 960, expect: 1.15 },
            { tag: "horizontal only", dx: 120, dy: 0, expect: 1 }
        ]
    }
    function test_wheel(data) {
        const g = make()
        mouseWheel(g, 100, 60, data.dx, data.dy)
        fuzzyCompare(g.zoom, data.expect, 1e-12)
        if (data.expect !== 1)
            fuzzyCompare((100 - g.panX) / g.zoom, 100, 1e-9)
        else
            compare([g.panX, g.panY], [0, 0])
    }

    function drag(g, x, y, dx, dy) {
        mousePress(g, x, y)
        const steps = 6
        for (let i = 1; i <= steps; ++i)
            mouseMove(g, x + dx * i / steps, y + dy * i / steps)
        mouseRelease(g, x + dx, y + dy)
    }

    function test_pan_data() {
        const far = Qt.styleHints.startDragDistance + 30
        return [
            { tag: "from the background", x: 200, y: 40, dx: far, dy: 12 },
            { tag: "from a node", x: 340, y: 150, dx: -far, dy: far }
        ]
    }
    function test_pan(data) {
        const g = make({ zoom: 2, nodes: [{ label: "a" }] })
        g.nodePos = [{ x: 170, y: 75 }]
        drag(g, data.x, data.y, data.dx, data.dy)
        fuzzyCompare(g.panX, data.dx, 0.5)
        fuzzyCompare(g.panY, data.dy, 0.5)
        compare(selectSpy.count, 0)
        compare(g.zoom, 2)
    }

    function test_click_data() {
        return [
            { tag: "box corner", dx: -12.5, dy: -12.5, selects: true },
            { tag: "centre", dx: 0, dy: 0, selects: true },
            { tag: "label", dx: 0, dy: 14 + 3 + 6, selects: false },
            { tag: "beside", dx: 16, dy: 0, selects: false }
        ]
    }
    function test_click(data) {
        const map = { label: "orders", id: 0, extra: [1] }
        const g = make({ nodes: [map] })
        g.nodePos = [{ x: 200, y: 150 }]
        mouseClick(g, 200 + data.dx, 150 + data.dy)
        compare(selectSpy.count, data.selects ? 1 : 0)
        if (data.selects)
            compare(selectSpy.signalArguments[0][0], map)
    }

    // A run is 61 steps at 40 ms, then the layout stands.
    function test_run_of_61_steps() {
        const g = make({ nodes: nodes(5), edges: [{ source: 0, target: 1 }] })
        let steps = 0
        g.nodePosChanged.connect(() => ++steps)
        verify(g._running)
        tryVerify(() => !g._running, 10000)
        compare(steps, 61)
        compare(g.iterCount, 0)
    }
}
