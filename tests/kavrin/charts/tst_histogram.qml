import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "Histogram"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: histComponent
        Histogram { width: 400; height: 240 }
    }

    function make(props) {
        const c = createTemporaryObject(histComponent, testCase, props || {})
        verify(c !== null)
        return c
    }

    readonly property var sample: [12, 15, 22, 18, 35, 42, 38, 22, 19, 14, 28, 31, 44, 17, 25, 33, 29, 21, 16, 40]

    function test_bins_data() {
        return [
            { tag: "the sample in 8", values: sample, bins: 8, lo: [12, 16, 20, 24, 28, 32, 36, 40],
              counts: [3, 4, 3, 1, 3, 2, 1, 3], max: 4 },
            { tag: "equal values", values: [5, 5, 5], bins: 4, lo: [5, 6, 7, 8], counts: [3, 0, 0, 0], max: 3 },
            { tag: "one value", values: [2], bins: 2, lo: [2, 3], counts: [1, 0], max: 1 },
            { tag: "bins below 1 act as 1", values: [1, 9], bins: 0, lo: [1], counts: [2], max: 2 },
            { tag: "no values", values: [], bins: 5, lo: [], counts: [], max: 1 }
        ]
    }
    function test_bins(data) {
        const c = make({ values: data.values, bins: data.bins })
        compare(c._binData.map(b => b.lo), data.lo)
        compare(c._binData.map(b => b.count), data.counts)
        compare(c._maxCount, data.max)
        if (data.tag === "the sample in 8") {
            compare(c._binData[7].hi, 44)
            compare(c._gridCounts(), [0, 1, 2, 3, 4])
        }
    }

    function test_gridlines_data() {
        return [
            // One step everywhere: never a repeated or a skipped count.
            { tag: "max 1", values: [1], expect: [0, 1] },
            { tag: "max 5", values: new Array(5).fill(3), expect: [0, 2, 4, 6] },
            { tag: "max 10", values: new Array(10).fill(3), expect: [0, 5, 10] },
            { tag: "max 23", values: new Array(23).fill(3), expect: [0, 10, 20, 30] },
            { tag: "max 90 at steps of 25", values: new Array(90).fill(3), expect: [0, 25, 50, 75, 100] }
        ]
    }
    function test_gridlines(data) {
        compare(make({ values: data.values })._gridCounts(), data.expect)
    }

    // The value axis beneath the bars: round values, evenly stepped, each
    // at its place between the first bin's lower and the last bin's upper
    // bound, their texts apart from each other and inside the chart.
    function test_xTicks_data() {
        return [
            { tag: "0 to 100", width: 400, values: [0, 100], bins: 10, expect: ["0", "25", "50", "75", "100"] },
            { tag: "bins of 0.8 between 1 and 9", width: 400, values: [1, 2, 2, 3, 3, 3, 4, 4, 5, 7, 8, 8, 9], bins: 10,
              expect: ["2", "4", "6", "8"] },
            { tag: "the sample in 8", width: 400, values: sample, bins: 8, expect: ["20", "30", "40"] },
            { tag: "a large span", width: 400, values: [1, 500000], bins: 12,
              expect: null },
            { tag: "narrow, decimals", width: 208, values: [1, 9], bins: 10, expect: null },
            { tag: "very narrow, many bins", width: 150, values: [0, 0.2], bins: 20, expect: null },
            { tag: "equal values", width: 400, values: [5, 5, 5], bins: 4, expect: ["5", "6", "7", "8", "9"] }
        ]
    }
    function test_xTicks(data) {
        const c = make({ width: data.width, values: data.values, bins: data.bins })
        const m = Qt.createQmlObject("import QtQuick; FontMetrics { font.pixelSize: 10 }", c)
        m.font.family = Theme.fontFamily
        const ticks = c._xTicks
        const lo = c._binData[0].lo
        const hi = c._binData[c._binData.length - 1].hi
        verify(ticks.length >= 2, ticks.length + " ticks")
        if (data.expect)
            compare(ticks.map(t => t.text), data.expect)
        const step = ticks[1].value - ticks[0].value
        for (let i = 0; i < ticks.length; ++i) {
            const t = ticks[i]
            verify(t.value >= lo - 1e-9 && t.value <= hi + 1e-9, t.text + " within " + lo + ".." + hi)
            fuzzyCompare(t.x, c._padLeft + (t.value - lo) / (hi - lo) * c._plotW, 1e-6)
            fuzzyCompare(t.value / step, Math.round(t.value / step), 1e-6)
            if (i > 0) {
                fuzzyCompare(t.value - ticks[i - 1].value, step, 1e-9 * Math.max(1, step))
                const need = (m.advanceWidth(t.text) + m.advanceWidth(ticks[i - 1].text)) / 2
                verify(t.x - ticks[i - 1].x > need, ticks[i - 1].text + " and " + t.text + " apart")
            }
        }
        // A step of one, two, two and a half or five times a power of ten.
        const mag = Math.pow(10, Math.floor(Math.log(step) / Math.LN10 + 1e-9))
        verify([1, 2, 2.5, 5].some(k => Math.abs(step / mag - k) < 1e-6), "a round step: " + step)
    }

    // The ticks are what the chart draws beneath its bars, every text inside
    // the chart's width.
    function test_xTicksDrawn() {
        const c = make({ values: [1, 500000], bins: 12 })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const ctx = canvas.getContext("2d")
        const proto = Object.getPrototypeOf(ctx)
        const saved = proto.fillText
        const drawn = []
        proto.fillText = function (text, x, y) {
            drawn.push({ text: String(text), x: x, w: this.measureText(String(text)).width, y: y })
            return saved.apply(this, arguments)
        }
        try {
            const before = paints.count
            canvas.requestPaint()
            tryVerify(() => paints.count > before)
        } finally {
            proto.fillText = saved
        }
        // (The count axis writes its 0 just below the plot, at its left.)
        const below = drawn.filter(d => d.y > c._padTop + c._plotH + 8)
        compare(below.map(d => d.text), c._xTicks.map(t => t.text))
        for (const d of below)
            verify(d.x - d.w / 2 >= 0 && d.x + d.w / 2 <= c.width, d.text + " inside the chart")
    }

    // Bars 2 px narrower than their slot, at alpha 0.85; the gridlines always.
    function test_paint() {
        const c = make({ values: [1, 2], bins: 2, color: "#ff0000" })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        // Slots of 172 px from x 44: bar 0 from 45 to 215.
        const y = c._yOf(0.5)
        const p = CanvasTest.pixel(img, 100, y)
        verify(p.r > 0.9 && Math.abs(p.a - 0.85) < 0.03, CanvasTest.show(p))
        compare(CanvasTest.pixel(img, 44 + 172 - 0.5, y).a, 0, "the gap between bars")
        verify(CanvasTest.pixel(img, 44 + 172 + 2, y).a > 0.5)
        verify(CanvasTest.pixel(img, 300, Math.round(c._yOf(1)) - 0).a > 0, "the top gridline")
    }
}
