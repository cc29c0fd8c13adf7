import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "BoxPlot"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: boxComponent
        BoxPlot { width: 360; height: 240 }
    }

    function make(props) {
        const b = createTemporaryObject(boxComponent, testCase, props || {})
        verify(b !== null)
        return b
    }

    function test_stats_data() {
        return [
            { tag: "one outlier", values: [1, 2, 3, 4, 100],
              expect: { q1: 2, median: 3, q3: 4, lowFence: -1, highFence: 7, wlo: 1, whi: 4, mean: 22, min: 1, max: 100 }, outliers: [100] },
            // A text sort would put 5 after 44.
            { tag: "twelve values", values: [5, 12, 18, 22, 35, 41, 28, 15, 33, 25, 44, 30],
              expect: { q1: 18, median: 26.5, q3: 35, wlo: 5, whi: 44, min: 5, max: 44 }, outliers: [] },
            { tag: "four values", values: [4, 1, 3, 2], expect: { q1: 2, q3: 4, median: 2.5, whi: 4, wlo: 1 }, outliers: [] },
            { tag: "one value", values: [7], expect: { q1: 7, q3: 7, median: 7, mean: 7, wlo: 7, whi: 7 }, outliers: [] },
            { tag: "duplicate outliers, both sides", values: [90, -50, 10, 10, 11, 11, 12, 12, 12, 90],
              expect: { q1: 10, q3: 12, wlo: 10, whi: 12 }, outliers: [-50, 90, 90] }
        ]
    }
    function test_stats(data) {
        const b = make()
        const host = data.values.slice()
        const st = b._stats(host)
        for (const k in data.expect)
            fuzzyCompare(st[k], data.expect[k], 1e-9)
        compare(st.outliers, data.outliers)
        compare(host, data.values, "the host's list keeps its order")
        compare(b._stats([]), null)
        compare(b._stats(undefined), null)
    }

    function test_scale_data() {
        return [
            { tag: "twelve values", series: [{ values: [5, 12, 18, 22, 35, 41, 28, 15, 33, 25, 44, 30] }], bottom: 0.32, top: 48.68 },
            { tag: "one value", series: [{ values: [7] }], bottom: 6, top: 8 },
            { tag: "across series, empty ignored", series: [{ values: [0, 10] }, { values: [] }, { values: [20] }], bottom: -2.4, top: 22.4 },
            { tag: "none with values", series: [{}, { values: [] }], blank: true }
        ]
    }
    function test_scale(data) {
        const sc = make({ series: data.series })._scale()
        if (data.blank) {
            compare(sc, null)
            return
        }
        fuzzyCompare(sc.bottom, data.bottom, 1e-9)
        fuzzyCompare(sc.top, data.top, 1e-9)
    }

    function test_geometry_data() {
        return [
            { tag: "few series cap the box", n: 2, slot: 150, box: 44, cx1: 269 },
            { tag: "many series", n: 10, slot: 30, box: 13.5, cx1: 89 }
        ]
    }
    function test_geometry(data) {
        const s = []
        for (let i = 0; i < data.n; ++i)
            s.push({ values: [i] })
        const g = make({ series: s })._geometry()
        fuzzyCompare(g.slot, data.slot, 1e-9)
        fuzzyCompare(g.boxW, data.box, 1e-9)
        fuzzyCompare(g.cx(1), data.cx1, 1e-9)
    }

    // Real output: the box at alpha 0.2, an outlier where the jitter puts it,
    // and an empty series' slot left blank, label and all.
    function test_paint() {
        const b = make({ showGrid: false, showMean: false,
                         series: [{ label: "x", color: "#0000ff", values: [10, 20, 30, 40, 100] }, { label: "empty" }] })
        b._jitter = function () { return 12 }
        const canvas = findChild(b, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        b.height = 241
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const sc = b._scale()
        const plotH = 241 - 40
        const yOf = v => 12 + plotH - (v - sc.bottom) / (sc.top - sc.bottom) * plotH
        // Series 0 at cx 119, box 44 wide; inside, between q1 and the median.
        const inBox = CanvasTest.pixel(img, 119 - 10, yOf(24))
        verify(Math.abs(inBox.a - 0.2) < 0.04 && inBox.b > 0.95, CanvasTest.show(inBox))
        const dot = CanvasTest.pixel(img, 119 + 12, yOf(100))
        verify(Math.abs(dot.a - 0.7) < 0.05, "outlier at the jittered x: " + CanvasTest.show(dot))
        compare(CanvasTest.pixel(img, 119, yOf(100)).a, 0, "no dot at the unshifted x")
        for (let x = 200; x < 360; x += 2)
            for (let y = 0; y < 241; y += 3)
                if (CanvasTest.pixel(img, x, y).a > 0)
                    fail("the empty series drew at " + x + "," + y)
    }

    function test_blank() {
        const b = make({ series: [{ label: "a" }] })
        const canvas = findChild(b, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        b.width = 361
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        for (let y = 0; y < 240; y += 4)
            compare(CanvasTest.pixel(img, 30, y).a, 0, "no grid at y " + y)
    }
}
