import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "SankeyDiagram"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: sankeyComponent
        SankeyDiagram { width: 480; height: 280 }
    }

    function make(props) {
        const s = createTemporaryObject(sankeyComponent, testCase, props || {})
        verify(s !== null)
        return s
    }

    readonly property var exampleNodes: [{ id: "A", group: 0 }, { id: "B", group: 1 }, { id: "D", group: 1 }, { id: "C", group: 2 }]
    readonly property var exampleLinks: [{ source: "A", target: "B", value: 800 }, { source: "A", target: "D", value: 200 },
                                         { source: "B", target: "C", value: 300 }, { source: "B", target: "D", value: 500 }]

    function bar(lay, id) {
        return lay.bars.filter(b => b.id === id)[0]
    }

    function test_example() {
        const lay = make({ nodes: exampleNodes, links: exampleLinks })._layout()
        // One scale for every column: a node is as tall as the larger of its
        // in- and outflow (A 1000, B 800, D 700, C 300), and the fullest
        // column (B and D, 1500 and a 14 px gap) fills the 240 px.
        const scale = (240 - 14) / 1500
        const expect = { A: [49, 16, 1000, true], B: [233, 16, 800, true], D: [233, 16 + 800 * scale + 14, 700, true],
                         C: [417, 16, 300, false] }
        for (const id in expect) {
            const b = bar(lay, id)
            fuzzyCompare(b.x, expect[id][0], 1e-3)
            fuzzyCompare(b.y, expect[id][1], 1e-3)
            fuzzyCompare(b.h, expect[id][2] * scale, 1e-3)
            compare(b.labelLeft, expect[id][3], id + " label side")
            compare(b.label, id)
        }
        fuzzyCompare(bar(lay, "C").h / bar(lay, "A").h, 0.3, 1e-6, "300 stands 0.3 as tall as 1000")
        // Every band is as thick as its value at the same scale.
        compare(lay.bands.map(b => b.thickness.toFixed(3)), [800, 200, 300, 500].map(v => (v * scale).toFixed(3)))
        // Offsets grow by thickness + 1 in links order.
        fuzzyCompare(lay.bands[1].y0, 16 + 800 * scale + 1, 1e-3)
        fuzzyCompare(lay.bands[3].y1, expect.D[1] + 200 * scale + 1, 1e-3)
        // B to D stays in its column: the band runs back from B's right edge.
        compare([lay.bands[3].sx, lay.bands[3].tx], [247, 233])
        verify(Qt.colorEqual(bar(lay, "A").color, Theme.primary))
        verify(Qt.colorEqual(bar(lay, "D").color, Theme.success))
    }

    function test_edges_data() {
        return [
            { tag: "one column at the centre", nodes: [{ id: 1 }, { id: 2, color: "#ff0000" }], links: [],
              check: lay => { compare(lay.bars[0].x, 233); compare(lay.bars[0].h, 113); verify(lay.bars[0].labelLeft)
                              verify(Qt.colorEqual(lay.bars[1].color, "#ff0000")) } },
            { tag: "zero value", nodes: [{ id: "a" }, { id: "b", group: 1 }],
              links: [{ source: "a", target: "b", value: 0 }, { source: "a", target: "b", value: 0 }],
              check: lay => { compare(lay.bands[0].thickness, 2); compare(lay.bands[1].y0, 19); compare(lay.bands[1].y1, 19) } },
            { tag: "unknown target still counts", nodes: [{ id: "a" }, { id: "b", group: 1 }],
              links: [{ source: "a", target: "zz", value: 30 }, { source: "a", target: "b", value: 10 }],
              check: lay => { compare(lay.bands.length, 1); compare(lay.bands[0].y0, 16); compare(lay.bands[0].thickness, 60) } },
            { tag: "ids as text, the last placed drawn", nodes: [{ id: "7", group: 1, label: "late" }, { id: 7, label: "early" }, { id: "x", group: 1 }],
              links: [{ source: 7, target: "x", value: 5 }],
              check: lay => { compare(lay.bars.length, 2); compare(lay.bars.map(b => b.label), ["late", "x"])
                              compare(lay.bands[0].sx, 431) } },
            { tag: "many nodes keep 12 px", nodes: [{ id: "big" }, { id: "s1" }, { id: "s2" }],
              links: [{ source: "big", target: "big", value: 100000 }],
              check: lay => { compare(lay.bars[1].h, 12); compare(lay.bars[2].h, 12) } },
            { tag: "bad groups are not placed", nodes: [{ id: "a", group: -1 }, { id: "b", group: 0.5 }, { id: "c" }], links: [],
              check: lay => { compare(lay.bars.map(b => b.id), ["c"]) } }
        ]
    }
    function test_edges(data) {
        data.check(make({ nodes: data.nodes, links: data.links })._layout())
    }

    // Real output: bands at alpha 0.22 in the source's colour, under the bars.
    function test_paint() {
        const s = make({ nodes: [{ id: "a", color: "#ff0000" }, { id: "b", group: 1, color: "#0000ff" }],
                         links: [{ source: "a", target: "b", value: 1 }] })
        const canvas = findChild(s, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        s.width = 481
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0, s)
        const band = CanvasTest.pixel(img, 240, 100)
        verify(Math.abs(band.a - 0.22) < 0.03 && band.r > 0.95, CanvasTest.show(band))
        const barA = CanvasTest.pixel(img, 56, 100)
        verify(CanvasTest.near(barA, Qt.color("#ff0000")), CanvasTest.show(barA))
        s.nodes = []
        const blank = CanvasTest.grabAfterPaint(testCase, canvas, paints, paints.count, s)
        compare(CanvasTest.pixel(blank, 240, 100).a, 0)
    }

    Component {
        id: bandCanvasComponent
        Canvas {
            property var bands: []
            width: 480; height: 280
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                for (const b of bands) {
                    const c = (b.tx - b.sx) * 0.5
                    const th = b.thickness
                    ctx.fillStyle = Qt.rgba(b.color.r, b.color.g, b.color.b, 0.22)
                    ctx.beginPath()
                    ctx.moveTo(b.sx, b.y0)
                    ctx.bezierCurveTo(b.sx + c, b.y0, b.tx - c, b.y1, b.tx, b.y1)
                    ctx.lineTo(b.tx, b.y1 + th)
                    ctx.bezierCurveTo(b.tx - c, b.y1 + th, b.sx + c, b.y0 + th, b.sx, b.y0 + th)
                    ctx.closePath()
                    ctx.fill()
                }
            }
        }
    }

    // The bands are painted apart from the canvas; they must come out as the
    // canvas path they stand for would: same curves, same edges, same
    // alpha where bands overlap and where one runs back inside its column.
    function test_bandsAsCanvasPath() {
        const s = make({ nodes: exampleNodes, links: exampleLinks })
        const bandsItem = findChild(s, "_bands")
        verify(bandsItem)
        // A grab is cut from the window, so each is grabbed with the other
        // hidden; both stand at 0, 0.
        const reference = createTemporaryObject(bandCanvasComponent, testCase, { x: 0, y: 0, bands: s._layout().bands })
        const paints = CanvasTest.paintCounter(reference)
        s.visible = false
        reference.requestPaint()
        const want = CanvasTest.grabAfterPaint(testCase, reference, paints, 0)
        reference.visible = false
        s.visible = true
        findChild(s, "_canvas").visible = false
        CanvasTest.nextFrame(testCase, bandsItem)
        const got = testCase.grabImage(bandsItem)
        let inked = 0
        for (let y = 0; y < 280; y += 3) {
            for (let x = 0; x < 480; x += 3) {
                const a = CanvasTest.pixel(want, x, y), b = CanvasTest.pixel(got, x, y)
                if (a.a > 0)
                    ++inked
                verify(CanvasTest.near(a, b, 2 / 255), x + "," + y + ": " + CanvasTest.show(a) + " vs " + CanvasTest.show(b))
            }
        }
        verify(inked > 500, "the bands cover the plot")
    }
}
