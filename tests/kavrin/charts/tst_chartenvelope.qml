import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

// A cartesian chart of many more points than its plot has pixel columns
// draws a reduced series; its picture must cover the same pixels: in every
// pixel column of the plot the topmost and bottommost pixel of the series'
// colour sit where the highest and lowest y that the full series passes
// through in that column, mapped by the chart's own mappers, put them.
TestCase {
    id: testCase
    name: "ChartEnvelope"
    width: 1000
    height: 300
    visible: true
    when: windowShown

    readonly property color ink: "#ff0000"

    // A slow wave with noise and one spike up and one down a few thousand
    // points apart: each falls inside one pixel column.
    function wave(n) {
        const v = new Array(n)
        for (let i = 0; i < n; ++i)
            v[i] = Math.sin(i / (n / 7)) * 40 + ((i * 7919) % 97) / 97 * 12
                + (i % 4999 === 2500 ? 70 : 0) - (i % 6007 === 3000 ? 70 : 0)
        return v
    }

    // Each chart: its props for `vals`, the plot's x range in the chart, the
    // half width of its line (0 for bars), and where it puts point i of n:
    // [x, y] through its own mappers (bars: [left, right, top]).
    function charts_data() {
        return [
            { tag: "AreaChart", type: "AreaChart", n: 20000, half: 1,
              props: vals => ({ series: [{ label: "s", color: ink, values: vals }], showGrid: false, showLegend: false,
                                fillOpacity: 0 }),
              plot: c => [c._padLeft, c._padLeft + c._plotW],
              at: (c, i, n, v) => [c._xOf(i, n), c._yOf(v)] },
            { tag: "LiveChart", type: "LiveChart", n: 20000, half: 1,
              props: vals => ({ dataPoints: vals, maxPoints: vals.length, lineColor: ink, showFill: false, showGrid: false }),
              plot: c => [c._padLeft, c._padLeft + c._plotW],
              at: (c, i, n, v) => [c._xOf(i, n), c._yOf(v)] },
            { tag: "Sparkline", type: "Sparkline", n: 20000, half: 0.75,
              props: vals => ({ values: vals, color: ink, strokeWidth: 1.5 }),
              plot: c => [0, c.width - 4],
              at: (c, i, n, v) => [i * c.width / (n - 1), c._yOf(v, c.height)] },
            { tag: "Sparkline area", type: "Sparkline", n: 20000, half: 0.75,
              props: vals => ({ values: vals, color: ink, type: "area", fillOpacity: 0 }),
              plot: c => [0, c.width - 4],
              at: (c, i, n, v) => [i * c.width / (n - 1), c._yOf(v, c.height)] },
            { tag: "Sparkline bars", type: "Sparkline", n: 5000, half: 0, bars: true,
              props: vals => ({ values: vals, color: ink, type: "bar", barGap: 0 }),
              plot: c => [0, c.width],
              at: (c, i, n, v) => { const b = c._bar(i, n, c.width, c.height); return [b.x, b.x + b.w, b.y] } }
        ]
    }

    // Per pixel column of the full series, the highest and lowest y it
    // passes through: its points in the column and the segments crossing
    // into it from either side (bars: the highest top of the bars over it).
    // `reach` spreads each to the columns the pen reaches that far to either
    // side.
    function envelope(data, chart, vals, columns, reach) {
        const top = new Array(columns).fill(Infinity), bottom = new Array(columns).fill(-Infinity)
        const n = vals.length
        const put = (x0, x1, y) => {
            for (let c = Math.floor(x0 - reach); c <= Math.floor(x1 + reach); ++c) {
                if (c >= 0 && c < columns) {
                    top[c] = Math.min(top[c], y)
                    bottom[c] = Math.max(bottom[c], y)
                }
            }
        }
        let prev = null
        for (let i = 0; i < n; ++i) {
            const p = data.at(chart, i, n, vals[i])
            if (data.bars) {
                put(p[0], Math.max(p[0], p[1] - 1e-9), p[2])
                continue
            }
            put(p[0], p[0], p[1])
            // Where the segment from the point before crosses a column edge:
            // on the edge between both columns.
            if (prev && Math.floor(prev[0]) !== Math.floor(p[0])) {
                for (let e = Math.floor(prev[0]) + 1; e <= Math.floor(p[0]); ++e)
                    put(e - 0.5, e, prev[1] + (p[1] - prev[1]) * (e - prev[0]) / (p[0] - prev[0]))
            }
            prev = p
        }
        return { top: top, bottom: bottom }
    }

    // The rows of pixel column x that hold any of the series' ink (bars of a
    // tenth of a pixel each leave only a trace): [top, bottom], or null
    // where it has none.
    function extent(image, x, y0, y1) {
        let top = -1, bottom = -1
        for (let y = y0; y < y1; ++y) {
            const p = CanvasTest.pixel(image, x, y)
            if (p.a > 0.05 && p.r > 0.9 && p.r - p.g > 0.04) {
                if (top < 0)
                    top = y
                bottom = y
            }
        }
        return top < 0 ? null : [top, bottom]
    }

    function test_envelope_data() { return charts_data() }
    function test_envelope(data) {
        const vals = wave(data.n)
        const chart = createTemporaryQmlObject("import Kavrin\n" + data.type + " { x: 0; y: 0; width: 420; height: 200 }",
                                               testCase)
        verify(chart !== null)
        const canvas = findChild(chart, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const props = data.props(vals)
        for (const k in props)
            chart[k] = props[k]
        const drawn = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0, chart)
        // What the full series must ink, and what its pen may reach.
        const inner = envelope(data, chart, vals, 420, 0)
        const outer = envelope(data, chart, vals, 420, data.half + 0.5)

        const range = data.plot(chart)
        let compared = 0
        // Not the first and last columns, which hold the line's caps.
        for (let x = Math.ceil(range[0]) + 2; x < Math.floor(range[1]) - 2; ++x) {
            const a = extent(drawn, x, 0, 200)
            const where = "column " + x + ": drawn " + a + ", every point " + inner.top[x].toFixed(1) + ","
                + inner.bottom[x].toFixed(1) + " (the pen up to " + outer.top[x].toFixed(1) + ","
                + outer.bottom[x].toFixed(1) + ")"
            verify(a !== null, where)
            // Inked up to the full series' highest and lowest y of the
            // column, and no further than the pen reaches from it (a pixel
            // of coverage either way; a lost spike or dip is tens of them).
            verify(a[0] <= Math.ceil(inner.top[x]) + 1, where)
            verify(a[0] >= Math.floor(outer.top[x] - data.half) - 1, where)
            if (!data.bars) {
                verify(a[1] >= Math.floor(inner.bottom[x]) - 1, where)
                verify(a[1] <= Math.ceil(outer.bottom[x] + data.half) + 1, where)
            }
            ++compared
        }
        verify(compared > 300, compared + " columns compared")
    }
}
