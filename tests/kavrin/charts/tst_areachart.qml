import QtQuick
import QtTest
import Kavrin
import "qrc:/qt/qml/Kavrin/chartutil.js" as ChartUtil
import "../canvas.js" as CanvasTest
import "qrc:/qt/qml/Kavrin/pixelcolumns.js" as PixelColumns

TestCase {
    id: testCase
    name: "AreaChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: chartComponent
        AreaChart { width: 400; height: 240 }
    }

    function shown(props) {
        const c = createTemporaryObject(chartComponent, testCase, props || {})
        verify(c !== null)
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const image = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        return { chart: c, canvas: canvas, paints: paints, image: image }
    }

    function test_axis_data() {
        return [
            { tag: "no series", series: [], labels: ["0", "1"] },
            { tag: "whole 2", series: [{ values: [0, 2] }], labels: ["0", "1", "2"] },
            { tag: "whole 17", series: [{ values: [17, 3] }], labels: ["0", "5", "10", "15", "20"] },
            { tag: "fractional 1.5", series: [{ values: [1.5, 0] }], labels: ["0.0", "0.5", "1.0", "1.5"] },
            { tag: "losses", series: [{ values: [-5, 10] }], labels: ["-5", "0", "5", "10"] }
        ]
    }
    function test_axis(data) {
        const c = createTemporaryObject(chartComponent, testCase, { series: data.series })
        compare(ChartUtil.axisLabels(c._axis), data.labels)
    }

    // Five labels at quarters, seven points at sixths of the plot.
    function test_positions() {
        const c = createTemporaryObject(chartComponent, testCase, {})
        compare(c._plotW, 340)
        for (let i = 0; i < 5; ++i)
            fuzzyCompare(c._xOf(i, 5), 44 + i * 340 / 4, 1e-9)
        for (let i = 0; i < 7; ++i)
            fuzzyCompare(c._xOf(i, 7), 44 + i * 340 / 6, 1e-9)
        compare(c._xOf(0, 1), 44)
    }

    // The grid is drawn even without series: the top line at value 1.
    function test_grid_without_series() {
        const s = shown({ showLegend: false })
        const y = Math.round(s.chart._yOf(1))
        verify(CanvasTest.pixel(s.image, 200, y).a > 0, "the line of 1")
    }

    function test_fill_data() {
        return [
            { tag: "quarter", fill: 0.25 },
            { tag: "lines only", fill: 0 }
        ]
    }
    function test_fill(data) {
        const s = shown({ showLegend: false, showGrid: false, fillOpacity: data.fill,
                          series: [{ color: "#0000ff", values: [4, 4, 4] }] })
        const c = s.chart
        const below = CanvasTest.pixel(s.image, 200, (c._yOf(4) + c._yOf(0)) / 2)
        fuzzyCompare(below.a, data.fill, 0.02)
        const line = CanvasTest.pixel(s.image, 200, c._yOf(4))
        verify(line.b > 0.9 && line.a > 0.9, "the line keeps its colour: " + CanvasTest.show(line))
    }

    // Losses tint upward to the zero line, not down to the plot's bottom.
    function test_fill_to_zero() {
        const s = shown({ showLegend: false, showGrid: false, series: [{ color: "#0000ff", values: [-5, -5] }] })
        const c = s.chart
        const zeroY = c._yOf(0)
        fuzzyCompare(CanvasTest.pixel(s.image, 200, (zeroY + c._yOf(-5)) / 2).a, 0.25, 0.02)
        compare(CanvasTest.pixel(s.image, 200, zeroY - 6).a, 0)
    }

    // One value is skipped; its legend entry stays.
    function test_single_value_skipped() {
        const s = shown({ showGrid: false, series: [{ color: "#0000ff", values: [3] }] })
        for (let x = 44; x < 384; x += 5)
            for (let y = 12; y < 200; y += 5)
                compare(CanvasTest.pixel(s.image, x, y).a, 0)
        verify(findChild(s.chart, "_legend").visible)
    }

    // A long series is drawn through each pixel column's first, lowest,
    // highest and last point, in order; a short one through every point.
    function test_pixelColumns_data() {
        const spikes = n => { const v = []; for (let i = 0; i < n; ++i) v.push((i * 7919) % 1000 - (i % 97 === 0 ? 5000 : 0)); return v }
        const ramp = n => { const v = []; for (let i = 0; i < n; ++i) v.push(i); return v }
        return [
            { tag: "short, every point", vals: ramp(1000), width: 340, all: true },
            { tag: "spikes, 100,000 over 340 px", vals: spikes(100000), width: 340, all: false },
            { tag: "ramp, 50,000 over 1 px", vals: ramp(50000), width: 1, all: false },
            { tag: "just over four a column", vals: spikes(1361), width: 340, all: false }
        ]
    }
    function test_pixelColumns(data) {
        const vals = data.vals
        const n = vals.length
        const picked = PixelColumns.indexes(n, data.width, i => vals[i])
        if (data.all) {
            compare(picked.length, n)
            return
        }
        const cols = Math.ceil(data.width)
        verify(picked.length <= 4 * cols, picked.length + " points for " + cols + " columns")
        compare(picked[0], 0)
        compare(picked[picked.length - 1], n - 1)
        for (let k = 1; k < picked.length; ++k)
            verify(picked[k] > picked[k - 1], "in order at " + k)
        // Every column's lowest and highest value is among the points drawn.
        const lo = {}, hi = {}, drawnLo = {}, drawnHi = {}
        const colOf = i => Math.min(cols - 1, Math.floor(i / (n - 1) * cols))
        for (let i = 0; i < n; ++i) {
            const c = colOf(i)
            lo[c] = lo[c] === undefined ? vals[i] : Math.min(lo[c], vals[i])
            hi[c] = hi[c] === undefined ? vals[i] : Math.max(hi[c], vals[i])
        }
        for (let k = 0; k < picked.length; ++k) {
            const c = colOf(picked[k]), v = vals[picked[k]]
            drawnLo[c] = drawnLo[c] === undefined ? v : Math.min(drawnLo[c], v)
            drawnHi[c] = drawnHi[c] === undefined ? v : Math.max(drawnHi[c], v)
        }
        for (const c in lo) {
            compare(drawnLo[c], lo[c], "lowest of column " + c)
            compare(drawnHi[c], hi[c], "highest of column " + c)
        }
    }

    // A spike of one point among 100,000 still reaches its pixel.
    function test_longSeriesKeepsItsSpike() {
        const vals = []
        for (let i = 0; i < 100000; ++i)
            vals.push(i === 61234 ? 100 : 10)
        const s = shown({ showLegend: false, series: [{ values: vals, color: "#ff0000" }] })
        const x = Math.round(s.chart._xOf(61234, vals.length))
        const y = Math.round(s.chart._yOf(95))
        let red = false
        for (let dx = -1; dx <= 1; ++dx)
            red = red || CanvasTest.pixel(s.image, x + dx, y).r > 0.5
        verify(red, "the spike is drawn at x " + x)
    }
}
