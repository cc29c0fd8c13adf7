import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "ComboChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: comboComponent
        ComboChart { width: 420; height: 280 }
    }

    function shown(props) {
        const c = createTemporaryObject(comboComponent, testCase, props || {})
        verify(c !== null)
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const image = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        return { chart: c, canvas: canvas, paints: paints, image: image }
    }

    // Both axes tick at round steps inside their ranges, never at quarters
    // that repeat a value (0, 0, 1, 1, 1) or read oddly (-40, 20, 80).
    function test_axes_data() {
        return [
            { tag: "no bars", bars: [], lines: [], left: ["0.00", "0.25", "0.50", "0.75", "1.00"] },
            { tag: "bars", bars: [{ values: [120, 145, 98, 200] }], lines: [], left: ["0", "50", "100", "150", "200"] },
            { tag: "a loss", bars: [{ values: [120, 145, 98, 200, -40] }], lines: [], left: ["0", "100", "200"] },
            { tag: "lines", bars: [], lines: [{ values: [12, 21, -8, 35] }], left: ["0.00", "0.25", "0.50", "0.75", "1.00"],
              right: ["0", "20"] },
            { tag: "equal line values", bars: [], lines: [{ values: [4, 4] }], left: ["0.00", "0.25", "0.50", "0.75", "1.00"],
              right: ["4.00", "4.25", "4.50", "4.75", "5.00"] },
            { tag: "values beyond the labels count", bars: [{ values: [1, 1, 1, 1, 1, 900] }], lines: [],
              left: ["0", "250", "500", "750"] }
        ]
    }
    function test_axes(data) {
        const c = createTemporaryObject(comboComponent, testCase, { labels: ["a", "b", "c", "d"], bars: data.bars, lines: data.lines })
        compare(c._leftTicks(), data.left)
        if (data.right)
            compare(c._rightTicks(), data.right)
    }

    // Two bar series share 80 % of a slot, centred; a loss hangs from zero.
    function test_bars() {
        const s = shown({ showGrid: false, showLegend: false, labels: ["a", "b", "c", "d"],
                          bars: [{ color: "#ff0000", values: [10, -5] }, { color: "#0000ff", values: [10, 10] }] })
        const c = s.chart
        fuzzyCompare(c._barW, c._slotW * 0.4, 1e-9)
        fuzzyCompare(c._barX(0, 0), 44 + 0.1 * c._slotW, 1e-9)
        fuzzyCompare(c._barX(0, 1) + c._barW, 44 + 0.9 * c._slotW, 1e-9)
        const zeroY = c._yOf(0, c._left)
        const red = CanvasTest.pixel(s.image, c._barX(1, 0) + 5, zeroY + 5)
        verify(red.r > 0.9 && Math.abs(red.a - 0.82) < 0.03, "the loss below zero at 0.82: " + CanvasTest.show(red))
        compare(CanvasTest.pixel(s.image, c._barX(1, 0) + 5, zeroY - 5).a, 0)
    }

    // No lines: no right labels and no right axis line.
    function test_right_axis_data() {
        return [
            { tag: "with lines", lines: [{ values: [1, 2] }], right: true },
            { tag: "without", lines: [], right: false }
        ]
    }
    function test_right_axis(data) {
        const s = shown({ showLegend: false, labels: ["a", "b"], bars: [{ values: [1, 2] }], lines: data.lines })
        const c = s.chart
        const x = 44 + c._plotW
        compare(CanvasTest.pixel(s.image, x, c._padTop + c._plotH / 3).a > 0, data.right, "the right axis line")
        let inked = false
        for (let dx = 4; dx < 30; ++dx)
            for (let y = c._padTop - 6; y < c._padTop + 6; ++y)
                if (CanvasTest.pixel(s.image, x + dx, y).a > 0.3)
                    inked = true
        compare(inked, data.right, "the top right label")
    }

    // Empty labels draw nothing, the legend included.
    function test_empty_labels() {
        const s = shown({ labels: [], bars: [{ label: "b", values: [1] }], lines: [{ label: "l", values: [1] }] })
        for (let x = 0; x < 420; x += 3)
            for (let y = 0; y < 280; y += 3)
                compare(CanvasTest.pixel(s.image, x, y).a, 0)
    }

    // Legend: bars, then lines; an uncoloured line takes the chart palette
    // from its fifth colour, apart from the bars' first ones.
    function test_legend() {
        const s = shown({ labels: ["a"], bars: [{ label: "WWW", color: "#ff0000", values: [1] }], lines: [{ label: "l", values: [1] }] })
        const sq = CanvasTest.pixel(s.image, 44 + 6, 9)
        verify(sq.r > 0.9 && sq.a > 0.9, "the bar square: " + CanvasTest.show(sq))
        metrics.text = "WWW"
        const x1 = 44 + metrics.advanceWidth + 36
        const dot = CanvasTest.pixel(s.image, x1 + 6, 9)
        verify(CanvasTest.near(dot, Theme.chartPalette[4], 0.05), "the line entry: " + CanvasTest.show(dot))
    }

    TextMetrics {
        id: metrics
        font.family: Theme.fontFamily
        font.pixelSize: 10
    }
}
