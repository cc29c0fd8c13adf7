import QtQuick
import QtTest
import Kavrin
import "qrc:/qt/qml/Kavrin/chartutil.js" as ChartUtil
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "BarChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: chartComponent
        BarChart {}
    }

    function make(props) {
        const c = createTemporaryObject(chartComponent, testCase, props || {})
        verify(c !== null)
        return c
    }

    function canvasOf(c) { return findChild(c, "_canvas") }

    // A chart with its canvas painted at least once, and its paint counter.
    function shown(props) {
        const c = make(props)
        const canvas = canvasOf(c)
        const paints = CanvasTest.paintCounter(canvas)
        const first = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        return { chart: c, canvas: canvas, paints: paints, image: first }
    }

    function test_axis_data() {
        return [
            { tag: "empty", values: [], step: 1, top: 1, labels: ["0", "1"] },
            { tag: "all zero", values: [0, 0], step: 1, top: 1, labels: ["0", "1"] },
            { tag: "whole up to 1", values: [1, 0], step: 1, top: 1, labels: ["0", "1"] },
            { tag: "whole 2", values: [2], step: 1, top: 2, labels: ["0", "1", "2"] },
            { tag: "whole 4", values: [4, 1], step: 1, top: 4, labels: ["0", "1", "2", "3", "4"] },
            { tag: "whole 5", values: [5], step: 2, top: 6, labels: ["0", "2", "4", "6"] },
            { tag: "whole 9", values: [9], step: 5, top: 10, labels: ["0", "5", "10"] },
            { tag: "whole 17", values: [3, 17], step: 5, top: 20, labels: ["0", "5", "10", "15", "20"] },
            { tag: "whole 21", values: [21], step: 10, top: 30, labels: ["0", "10", "20", "30"] },
            { tag: "whole 41", values: [41], step: 20, top: 60, labels: ["0", "20", "40", "60"] },
            { tag: "whole 101", values: [101], step: 50, top: 150, labels: ["0", "50", "100", "150"] },
            { tag: "whole 1234", values: [1234], step: 500, top: 1500, labels: ["0", "500", "1000", "1500"] },
            // Steps of 2.5 times a power of ten where a quarter of the span
            // calls for them; a whole axis takes them from 25 up.
            { tag: "fractional 0.3", values: [0.3], step: 0.25, top: 1, labels: ["0.00", "0.25", "0.50", "0.75", "1.00"] },
            { tag: "fractional 9.6", values: [9.6], step: 2.5, top: 10, labels: ["0.0", "2.5", "5.0", "7.5", "10.0"] },
            { tag: "whole 10 skips 2.5", values: [10], step: 5, top: 10, labels: ["0", "5", "10"] },
            { tag: "whole 100", values: [100], step: 25, top: 100, labels: ["0", "25", "50", "75", "100"] },
            { tag: "whole 9000", values: [9000], step: 2500, top: 10000, labels: ["0", "2500", "5000", "7500", "10000"] },
            { tag: "fractional 1.5", values: [1.5], step: 0.5, top: 1.5, labels: ["0.0", "0.5", "1.0", "1.5"] },
            { tag: "fractional 2.5", values: [2.5], step: 1, top: 3, labels: ["0", "1", "2", "3"] },
            { tag: "fractional 12.5", values: [12.5], step: 5, top: 15, labels: ["0", "5", "10", "15"] },
            { tag: "null reads 0", values: [null, 2], step: 1, top: 2, labels: ["0", "1", "2"] },
            // Losses open the axis below zero on the same round steps.
            { tag: "negative", values: [-5, 10], step: 5, top: 10, labels: ["-5", "0", "5", "10"] },
            { tag: "negative only", values: [-3], step: 1, top: 1, labels: ["-3", "-2", "-1", "0", "1"] }
        ]
    }
    function test_axis(data) {
        const c = make({ series: [{ values: data.values }] })
        compare(c._yStep, data.step)
        compare(c._yMax, data.top)
        compare(ChartUtil.axisLabels(c._axis), data.labels)
    }

    function test_layout_data() {
        return [
            { tag: "labels and legend", labels: ["a", "b", "c"], legend: true, bottom: 50, plotH: 178 },
            { tag: "labels only", labels: ["a", "b", "c"], legend: false, bottom: 28, plotH: 200 },
            { tag: "legend only", labels: [], legend: true, bottom: 34, plotH: 194 },
            { tag: "neither", labels: [], legend: false, bottom: 12, plotH: 216 }
        ]
    }
    function test_layout(data) {
        const c = make({ width: 400, height: 240, showLegend: data.legend, xLabels: data.labels,
                         series: [{ values: [1, 2, 3] }] })
        compare(c._padBottom, data.bottom)
        compare(c._plotW, 340)
        compare(c._plotH, data.plotH)
        fuzzyCompare(c._groupW, 113.333, 0.001)
        fuzzyCompare(c._barW, 68.2, 0.05)
        // Two series share the middle 70 % of a group; a bar is at least 1 px.
        c.series = [{ values: [1, 1, 1] }, { values: [2] }]
        fuzzyCompare(c._slotW, 113.333 * 0.35, 0.001)
        c.xLabels = new Array(2000).fill("x")
        compare(c._barW, 1)
    }

    // The painted bars: their edges, the gap between them and the hanging loss.
    function test_bars_paint() {
        const red = Qt.rgba(1, 0, 0, 1)
        const s = shown({ width: 400, height: 240, showLegend: false, showGrid: false,
                          xLabels: ["a", "b"], series: [{ color: "#ff0000", values: [-5, 10] }] })
        const c = s.chart
        const img = s.image
        // Group 0 of 170 px: the bar from 44 + 25.5 = 69.5.
        const zeroY = c._yOf(0)
        verify(CanvasTest.near(CanvasTest.pixel(img, 72, zeroY + 10), red), "below the zero line in group 0")
        verify(!CanvasTest.near(CanvasTest.pixel(img, 72, zeroY - 10), red), "nothing above zero in group 0")
        verify(!CanvasTest.near(CanvasTest.pixel(img, 67, zeroY + 10), red), "left of the bar")
        // Group 1's bar from 239.5, 170 x 0.7 x 0.86 = 102.34 wide.
        verify(CanvasTest.near(CanvasTest.pixel(img, 44 + 170 + 27, zeroY - 10), red), "group 1 rises")
        verify(CanvasTest.near(CanvasTest.pixel(img, 239.5 + 101, c._yOf(10) + 1), red), "right edge, top")
        verify(!CanvasTest.near(CanvasTest.pixel(img, 239.5 + 103, zeroY - 10), red), "past the right edge")
        verify(!CanvasTest.near(CanvasTest.pixel(img, 44 + 170 + 27, c._yOf(10) - 2), red), "above the top")
        compare(ChartUtil.axisLabels(c._axis), ["-5", "0", "5", "10"])
    }

    // Value labels end 4 px left of the plot; category labels sit under groups.
    function test_labels_paint() {
        const s = shown({ width: 400, height: 240, showLegend: false,
                          xLabels: ["WWWW", "", ""], series: [{ values: [4, 4, 4] }] })
        const c = s.chart
        const img = s.image
        function inked(x0, x1, y0, y1) {
            for (let x = x0; x < x1; ++x)
                for (let y = y0; y < y1; ++y)
                    if (CanvasTest.pixel(img, x, y).a > 0.3)
                        return true
            return false
        }
        const topY = c._yOf(4)
        verify(inked(30, 40, topY - 4, topY + 4), "the top label left of x 40")
        verify(!inked(40, 43, topY - 4, topY + 4), "nothing between the label and the plot")
        const plotBottom = c._padTop + c._plotH
        const mid = 44 + c._groupW / 2
        verify(inked(mid - 10, mid + 10, plotBottom + 8, plotBottom + 16), "the category label under group 0")
        verify(!inked(mid - 10, mid + 10, plotBottom + 17, plotBottom + 24), "above its baseline at 16 px")
    }

    function test_empty_data() {
        return [
            { tag: "no series", props: { series: [], xLabels: ["a"] } },
            { tag: "no categories", props: { series: [{ values: [] }], xLabels: [] } },
            { tag: "too narrow", props: { width: 60, series: [{ values: [3] }] } },
            { tag: "too low", props: { height: 24, series: [{ values: [3] }], xLabels: [] } }
        ]
    }
    function test_empty(data) {
        const props = Object.assign({ width: 400, height: 240, showLegend: false }, data.props)
        const s = shown(props)
        for (let x = 0; x < s.canvas.width; x += 3)
            for (let y = 0; y < s.canvas.height; y += 3)
                if (CanvasTest.pixel(s.image, x, y).a > 0)
                    fail("painted at " + x + ", " + y)
    }

    // showGrid alone paints nothing; the next resize paints without the grid.
    function test_showGrid_waits_for_a_paint() {
        const s = shown({ width: 400, height: 240, showLegend: false, series: [{ values: [4] }] })
        const c = s.chart
        const lineY = Math.round(c._yOf(4))
        verify(CanvasTest.pixel(s.image, 60, lineY).a > 0, "the top gridline")
        const before = s.paints.count
        c.showGrid = false
        CanvasTest.nextFrame(testCase, s.canvas)
        compare(s.paints.count, before)
        c.width = 420
        const img = CanvasTest.grabAfterPaint(testCase, s.canvas, s.paints, before)
        compare(s.paints.count, before + 1)
        compare(CanvasTest.pixel(img, 60, lineY).a, 0)
    }

    // An edit inside the assigned arrays shows nothing, even after a repaint.
    function test_inner_edits_unseen() {
        const data = [{ color: "#ff0000", values: [1, 1] }]
        const s = shown({ width: 400, height: 240, showLegend: false, showGrid: false, series: data })
        const c = s.chart
        data[0].values[0] = 0
        data[0].values.push(100)
        compare(c._nCat, 2)
        c.height = 250
        const img = CanvasTest.grabAfterPaint(testCase, s.canvas, s.paints, s.paints.count)
        verify(CanvasTest.near(CanvasTest.pixel(img, 44 + 170 / 2, c._yOf(0.5)), Qt.rgba(1, 0, 0, 1)))
        c.series = data
        compare(c._nCat, 3)
        compare(c._yMax, 100)
    }
}
