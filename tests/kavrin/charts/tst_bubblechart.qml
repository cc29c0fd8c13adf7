import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "BubbleChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: bubbleComponent
        BubbleChart { width: 400; height: 300 }
    }

    function make(props) {
        const c = createTemporaryObject(bubbleComponent, testCase, props || {})
        verify(c !== null)
        return c
    }

    // Ticks stand at round steps (1, 2, 2.5 or 5 times a power of ten)
    // inside each axis's range, never at its quarters (23.8, 47.5, ...).
    function test_ranges_data() {
        return [
            { tag: "example", series: [{ points: [{ x: 10, y: 20, r: 5 }, { x: 50, y: 60, r: 12 }] },
                                       { points: [{ x: 30, y: 70, r: 8 }, { x: 80, y: 30, r: 15 }] }],
              x: ["0", "25", "50", "75"], y: ["0", "20", "40", "60"] },
            { tag: "empty", series: [], x: ["0.00", "0.25", "0.50", "0.75", "1.00"], y: ["0.00", "0.25", "0.50", "0.75", "1.00"] },
            { tag: "no r does not widen", series: [{ points: [{ x: 4, y: 2 }] }],
              x: ["0", "1", "2", "3", "4"], y: ["0.0", "0.5", "1.0", "1.5", "2.0"] },
            { tag: "negatives", series: [{ points: [{ x: -4, y: -2, r: 0 }] }],
              x: ["-4", "-2", "0"], y: ["-2", "-1", "0", "1"] }
        ]
    }
    function test_ranges(data) {
        const c = make({ series: data.series })
        compare(c._ticks(c._xMin, c._xMax).map(t => t.text), data.x)
        compare(c._ticks(c._yMin, c._yMax).map(t => t.text), data.y)
    }

    function test_paddings_data() {
        return [
            { tag: "plain", props: {}, bottom: 28 },
            { tag: "yLabel adds 12", props: { yLabel: "y" }, bottom: 40 },
            { tag: "legend adds 24", props: { series: [{ points: [] }] }, bottom: 52 }
        ]
    }
    function test_paddings(data) {
        compare(make(data.props)._padBottom, data.bottom)
    }

    // Radius 6 without r, fill at fillOpacity, 1.5 px outline.
    function test_bubbles() {
        const c = make({ showLegend: false, fillOpacity: 0.25, series: [{ color: "#ff0000", points: [{ x: 0.4, y: 0.4 }] }] })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const cx = c._xOf(0.4)
        const cy = c._yOf(0.4)
        const inner = CanvasTest.pixel(img, cx, cy)
        verify(inner.r > 0.9 && Math.abs(inner.a - 0.25) < 0.03, CanvasTest.show(inner))
        verify(CanvasTest.pixel(img, cx + 6, cy).a > 0.8, "the outline at 6")
        compare(CanvasTest.pixel(img, cx + 9, cy).a, 0)
    }

    // The x title sits 28 px above the bottom with a legend, else 4.
    function test_x_title_data() {
        return [
            { tag: "legend", legend: true, base: 28 },
            { tag: "no legend", legend: false, base: 4 }
        ]
    }
    function test_x_title(data) {
        const c = make({ showLegend: data.legend, xLabel: "WWWW", series: [{ points: [] }] })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const mid = c._padLeft + c._plotW / 2
        const base = 300 - data.base
        let above = false
        for (let x = mid - 10; x < mid + 10; ++x)
            for (let y = base - 6; y < base; ++y)
                if (CanvasTest.pixel(img, x, y).a > 0.3)
                    above = true
        verify(above)
        for (let x = mid - 10; x < mid + 10; ++x)
            for (let y = base + 1; y < Math.min(300, base + 4); ++y)
                compare(CanvasTest.pixel(img, x, y).a, 0)
    }
}
