import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

// The two candle charts side by side: the same picture with their own
// constants, each checked on its own worked example.
TestCase {
    id: testCase
    name: "Candlestick"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: candleComponent
        Candlestick { width: 400; height: 240 }
    }
    Component {
        id: chartComponent
        CandlestickChart { width: 400; height: 260 }
    }

    function make(comp, props) {
        const c = createTemporaryObject(comp, testCase, props || {})
        verify(c !== null)
        return c
    }

    function test_candlestick_scale_data() {
        return [
            { tag: "example", candles: [{ open: 100, high: 115, low: 95, close: 110 }], min: 94.05, max: 116.15 },
            { tag: "empty", candles: [], min: 0, max: 1 },
            { tag: "missing low", candles: [{ open: 5, high: 10, close: 6 }], min: 0, max: 10.1 },
            { tag: "first without high", candles: [{ low: 0.5 }], min: 0.495, max: 1.01 },
            { tag: "later without high", candles: [{ high: -4, low: -8 }, { low: -6 }], min: -7.92, max: 0 }
        ]
    }
    function test_candlestick_scale(data) {
        const c = make(candleComponent, { candles: data.candles })
        fuzzyCompare(c._minV, data.min, 1e-9)
        fuzzyCompare(c._maxV, data.max, 1e-9)
    }

    function test_candlestick_layout() {
        const c = make(candleComponent, { candles: [{ date: "d1", open: 100, high: 115, low: 95, close: 110 }] })
        const l = c._layout()
        const k = l.candles[0]
        fuzzyCompare(k.bodyW, 344, 1e-9)
        fuzzyCompare(k.cx, 214, 1e-9)
        verify(Qt.colorEqual(k.color, "#26a641"))
        compare(k.text, "d1")
        // y(v) = 12 + 200 − (v − 94.05)/22.1 × 200
        fuzzyCompare(k.yTop, 12 + 200 - (110 - 94.05) / 22.1 * 200, 1e-9)
        // Gridlines at round steps inside the scale (100, 110), not at its
        // quarters (94, 100, 105, 111, 116).
        compare(l.grid.map(g => g.text), ["100", "110"])
        fuzzyCompare(l.grid[1].y, 12 + 200 - (110 - 94.05) / 22.1 * 200, 1e-9)
        fuzzyCompare(l.grid[0].y, 12 + 200 - (100 - 94.05) / 22.1 * 200, 1e-9)
        c.showDates = false
        fuzzyCompare(c._layout().grid[0].y, 12 + 216 - (100 - 94.05) / 22.1 * 216, 1e-9)
        compare(c._layout().candles[0].text, null)
    }

    function test_candlestick_dates_data() {
        return [
            { tag: "zero drawn", date: 0, text: "0" },
            { tag: "empty not drawn", date: "", text: null },
            { tag: "null not drawn", date: null, text: null },
            { tag: "absent not drawn", text: null }
        ]
    }
    function test_candlestick_dates(data) {
        const m = { open: 1, high: 2, low: 1, close: 1 }
        if ("date" in data)
            m.date = data.date
        const c = make(candleComponent, { candles: [m] })
        const k = c._layout().candles[0]
        compare(k.text, data.text)
        // Open equal to close: a 1 px body, up.
        compare(k.bodyH, 1)
        verify(Qt.colorEqual(k.color, c.upColor))
    }

    TextMetrics {
        id: metrics9
        font.family: Theme.fontFamily
        font.pixelSize: 9
    }

    function test_chart_layout() {
        const c = make(chartComponent, { candles: [{ label: "Mon", open: 100, high: 115, low: 95, close: 108 },
                                                   { label: "Tue", open: 108, high: 120, low: 105, close: 102 }] })
        const l = c._layout()
        // The price labels get a gutter as wide as the widest, cut nowhere.
        metrics9.text = "120"
        verify(l.left - 4 - metrics9.advanceWidth >= 0, "gutter " + l.left + " holds " + metrics9.advanceWidth)
        const slot = (400 - l.left - 10) / 2
        compare([l.lo, l.hi], [95, 120])
        fuzzyCompare(l.slot, slot, 1e-9)
        fuzzyCompare(l.candles[0].bodyW, slot * 0.55, 1e-9)
        fuzzyCompare(l.candles[0].cx, l.left + slot / 2, 1e-9)
        fuzzyCompare(l.candles[1].cx, l.left + slot * 1.5, 1e-9)
        verify(Qt.colorEqual(l.candles[0].color, Theme.success))
        verify(Qt.colorEqual(l.candles[1].color, Theme.error))
        // Round steps from the top: 120, 110, 100 (the scale's bottom, 95,
        // is no round step).
        compare(l.grid.map(g => g.text), ["120", "110", "100"])
        compare(l.grid[0].y, 16)
        fuzzyCompare(l.grid[2].y, 16 + 216 - 5 / 25 * 216, 1e-9)
        compare(l.candles.map(k => k.text), ["Mon", "Tue"])
        c.showLabels = false
        fuzzyCompare(c._layout().grid[2].y, 16 + 234 - 5 / 25 * 234, 1e-9)
        compare(c._layout().candles[0].text, null)
    }

    function test_chart_edges_data() {
        return [
            // Equal prices: one unit above them, candles on the bottom edge.
            { tag: "flat", candles: [{ label: 0, open: 5, high: 5, low: 5, close: 5 }], lo: 5, hi: 6, text: null, bodyH: 2 },
            { tag: "empty label", candles: [{ label: "", open: 1, high: 3, low: 0, close: 2 }], lo: 0, hi: 3, text: null },
            { tag: "numeric label", candles: [{ label: 7, open: 1, high: 3, low: 0, close: 2 }], lo: 0, hi: 3, text: "7" }
        ]
    }
    function test_chart_edges(data) {
        const c = make(chartComponent, { candles: data.candles })
        const l = c._layout()
        compare([l.lo, l.hi], [data.lo, data.hi])
        compare(l.candles[0].text, data.text)
        if (data.bodyH !== undefined) {
            compare(l.candles[0].bodyH, data.bodyH)
            compare(l.candles[0].yTop, 232)
        }
    }

    function test_chart_narrow_slots() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push({ open: 1, high: 2, low: 0, close: 2 })
        compare(make(chartComponent, { candles: many })._layout().candles[0].bodyW, 4)
    }

    // Real output: the bodies in their colours, nothing where no candle is.
    function test_paint_data() {
        return [
            { tag: "candlestick", comp: candleComponent, candles: [{ open: 100, high: 115, low: 95, close: 110 }],
              at: [214, 100], color: "#26a641", blank: [390, 100] },
            { tag: "candlestick chart", comp: chartComponent,
              candles: [{ open: 100, high: 115, low: 95, close: 108 }, { open: 108, high: 120, low: 105, close: 102 }],
              at: null, color: Theme.error, blank: null }
        ]
    }
    function test_paint(data) {
        const c = make(data.comp, { candles: data.candles })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        c.width = 401
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        // The chart's candles stand right of its price gutter: the second
        // one's body beside its wick, and the gap halfway between the two.
        const k = data.at === null ? c._layout().candles : null
        const at = data.at || [Math.round(k[1].cx + k[1].bodyW / 4), Math.round(k[1].yTop + k[1].bodyH / 2)]
        const blank = data.blank || [Math.round((k[0].cx + k[1].cx) / 2), 110]
        const p = CanvasTest.pixel(img, at[0], at[1])
        verify(CanvasTest.near(p, Qt.color(data.color), 0.03), CanvasTest.show(p))
        compare(CanvasTest.pixel(img, blank[0], blank[1]).a, 0)
        c.candles = []
        const empty = CanvasTest.grabAfterPaint(testCase, canvas, paints, paints.count)
        compare(CanvasTest.pixel(empty, at[0], at[1]).a, 0)
    }
}
