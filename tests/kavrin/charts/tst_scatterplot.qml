import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "ScatterPlot"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: plotComponent
        ScatterPlot { width: 400; height: 280 }
    }

    function shown(props) {
        const c = createTemporaryObject(plotComponent, testCase, props || {})
        verify(c !== null)
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const image = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        return { chart: c, canvas: canvas, paints: paints, image: image }
    }

    // Ticks stand at round steps (1, 2, 2.5 or 5 times a power of ten)
    // inside the padded range, never at its quarters (-1, 2, 5, 8, 11).
    function test_ranges_data() {
        return [
            { tag: "one point", points: [{ x: 3, y: 5 }],
              xt: ["2.0", "2.5", "3.0", "3.5", "4.0"], yt: ["4.0", "4.5", "5.0", "5.5", "6.0"] },
            { tag: "two points", points: [{ x: 0, y: 0 }, { x: 10, y: 20 }],
              xt: ["0", "5", "10"], yt: ["0", "10", "20"] },
            { tag: "steps of 2.5", points: [{ x: 0, y: 0 }, { x: 8, y: 8 }],
              xt: ["0.0", "2.5", "5.0", "7.5"], yt: ["0.0", "2.5", "5.0", "7.5"] },
            { tag: "large values", points: [{ x: 1000, y: 1000 }, { x: 2000, y: 2000 }],
              xt: ["1000", "1500", "2000"], yt: ["1000", "1500", "2000"] }
        ]
    }
    function test_ranges(data) {
        const c = createTemporaryObject(plotComponent, testCase, { series: [{ points: data.points }] })
        compare(c._ticks(c._range.xMin, c._range.xMax).map(t => t.text), data.xt)
        compare(c._ticks(c._range.yMin, c._range.yMax).map(t => t.text), data.yt)
    }

    function test_point_centred() {
        const s = shown({ showGrid: false, showLegend: false, series: [{ color: "#ff0000", points: [{ x: 3, y: 5 }] }] })
        const c = s.chart
        compare(c._xOf(3), 44 + c._plotW / 2)
        compare(c._yOf(5), c._padTop + c._plotH / 2)
        const p = CanvasTest.pixel(s.image, c._xOf(3), c._yOf(5))
        verify(p.r > 0.9 && Math.abs(p.a - 0.75) < 0.03, "fill at 0.75: " + CanvasTest.show(p))
        // radius 4 by default; a 1 px outline in the full colour.
        verify(CanvasTest.pixel(s.image, c._xOf(3) + 3, c._yOf(5)).a > 0.7)
        compare(CanvasTest.pixel(s.image, c._xOf(3) + 6, c._yOf(5)).a, 0)
    }

    function test_sizes_data() {
        return [
            { tag: "size 12", size: 12, inside: 5.4, outside: 7 },
            { tag: "size 0 is the default", size: 0, inside: 3.4, outside: 5 }
        ]
    }
    function test_sizes(data) {
        const s = shown({ showGrid: false, showLegend: false, series: [{ color: "#ff0000", points: [{ x: 3, y: 5, size: data.size }] }] })
        const c = s.chart
        verify(CanvasTest.pixel(s.image, c._xOf(3) + data.inside, c._yOf(5)).a > 0.5)
        compare(CanvasTest.pixel(s.image, c._xOf(3) + data.outside, c._yOf(5)).a, 0)
    }

    // Axis lines stay without the grid; nothing at all without points.
    function test_axes_data() {
        return [
            { tag: "grid off", grid: false, points: [{ x: 1, y: 1 }], axes: true },
            { tag: "no points", grid: true, points: [], axes: false }
        ]
    }
    function test_axes(data) {
        const s = shown({ showGrid: data.grid, series: [{ points: data.points }] })
        const c = s.chart
        const bottom = c._padTop + c._plotH
        compare(CanvasTest.pixel(s.image, 44, bottom - 20).a > 0, data.axes)
        compare(CanvasTest.pixel(s.image, 200, bottom).a > 0, data.axes)
        compare(CanvasTest.pixel(s.image, 200, c._padTop + 20).a, 0)
        compare(CanvasTest.pixel(s.image, 49, 10).a > 0, data.axes, "the legend dot")
    }

    // The second legend entry starts the first label's width plus 30 further.
    function test_legend_entries() {
        const s = shown({ series: [{ label: "WWWWW", color: "#ff0000", points: [{ x: 1, y: 1 }] },
                                   { label: "b", color: "#0000ff", points: [{ x: 2, y: 2 }] }] })
        metrics.text = "WWWWW"
        const x1 = 44 + metrics.advanceWidth + 30
        const p = CanvasTest.pixel(s.image, x1 + 5, 10)
        verify(p.b > 0.9 && p.a > 0.9, CanvasTest.show(p))
        compare(CanvasTest.pixel(s.image, x1 - 3, 10).a, 0)
    }

    // The y title, turned, has its baseline on x 12.
    function test_y_title() {
        const s = shown({ showGrid: false, yLabel: "WWWWWW", series: [{ points: [{ x: 1, y: 1 }] }] })
        const c = s.chart
        const mid = c._padTop + c._plotH / 2
        // A band across the title's middle (its middle row may fall between
        // two letters).
        let inked = false
        for (let y = mid - 6; y <= mid + 6; ++y) {
            for (let x = 4; x <= 12; ++x)
                if (CanvasTest.pixel(s.image, x, y).a > 0.3)
                    inked = true
            for (let x = 14; x < 30; ++x)
                compare(CanvasTest.pixel(s.image, x, y).a, 0)
        }
        verify(inked, "glyphs left of the baseline")
    }

    TextMetrics {
        id: metrics
        font.family: Theme.fontFamily
        font.pixelSize: 10
    }
}
