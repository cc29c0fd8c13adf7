import QtQuick
import QtTest
import Kavrin
import "qrc:/qt/qml/Kavrin/chartutil.js" as ChartUtil
import "../canvas.js" as CanvasTest

// What every chart shares: it paints once when shown, again only for its
// own properties and a size change, and only what was assigned counts;
// canvas fonts and colours at an alpha; the legend row.
TestCase {
    id: testCase
    name: "ChartRules"
    width: 900
    height: 700
    visible: true
    when: windowShown

    function series() { return [{ label: "a", color: "#cc2200", values: [3, 5, 2] }] }
    function points() { return [{ label: "a", color: "#cc2200", points: [{ x: 1, y: 2, r: 4 }, { x: 3, y: 1, r: 6 }] }] }

    // Each chart: its data, the properties that repaint it and some that do
    // not, and an edit made inside its assigned data.
    function charts() {
        return [
            { tag: "BarChart", canvas: "_canvas", props: { series: series(), xLabels: ["x", "y", "z"] },
              repaint: { series: [{ values: [1] }], xLabels: ["q"] }, quiet: { showGrid: false, showLegend: false },
              edit: p => { p.series[0].values[1] = 50; p.xLabels.push("w") } },
            { tag: "AreaChart", canvas: "_canvas", props: { series: series(), xLabels: ["x", "y", "z"] },
              repaint: { series: [{ values: [1, 4] }], xLabels: ["q"], fillOpacity: 0.6 },
              quiet: { showGrid: false, showLegend: false, smooth: false },
              edit: p => { p.series[0].values[1] = 50 } },
            { tag: "ScatterPlot", canvas: "_canvas", props: { series: points() },
              repaint: { series: [{ points: [{ x: 0, y: 0 }, { x: 4, y: 4 }] }] },
              quiet: { xLabel: "x", yLabel: "y", showGrid: false, showLegend: false, defaultPointSize: 20 },
              edit: p => { p.series[0].points[0].x = 40 } },
            { tag: "Histogram", canvas: "_canvas", props: { values: [1, 2, 2, 3, 5] },
              repaint: { values: [4, 4, 1], bins: 4 }, quiet: { color: "#00ff00", xLabel: "x", showFreq: false },
              edit: p => { p.values.push(40, 40, 40) } },
            { tag: "ComboChart", canvas: "_canvas", props: { labels: ["a", "b"], bars: [{ values: [3, 4] }], lines: [{ values: [1, 2] }] },
              repaint: { labels: ["a"], bars: [{ values: [1] }], lines: [{ values: [5, 1] }] },
              quiet: { showGrid: false, showLegend: false },
              edit: p => { p.bars[0].values[0] = -30 } },
            { tag: "WaterfallChart", canvas: "_canvas", props: { bars: [{ label: "s", value: 10, type: "total" }, { value: -4 }] },
              repaint: { bars: [{ value: 3 }] },
              quiet: { posColor: "#000000", negColor: "#000000", totColor: "#000000", showValues: false, barGap: 30 },
              edit: p => { p.bars[1].value = 40 } },
            { tag: "LiveChart", canvas: "_canvas", props: { dataPoints: [1, 4, 2] },
              repaint: { dataPoints: [5, 6] },
              quiet: { maxPoints: 10, lineColor: "#000000", fillColor: "#000000", showFill: false, showDots: true,
                       showGrid: false, yLabel: "y" },
              edit: p => { p.dataPoints[0] = 100 } },
            { tag: "BubbleChart", canvas: "_canvas", props: { series: points() },
              repaint: { series: [{ points: [{ x: 5, y: 5 }] }] },
              quiet: { xLabel: "x", yLabel: "y", showLegend: false, fillOpacity: 1 },
              edit: p => { p.series[0].points[0].r = 30 } },
            { tag: "Sparkline", canvas: "_canvas", props: { values: [1, 4, 2] },
              repaint: { values: [2, 1], type: "area", color: "#00ff00", strokeWidth: 4, fillOpacity: 0.5, barGap: 3 },
              quiet: {}, edit: p => { p.values[0] = 40 } },
            { tag: "Gauge", canvas: "_dial", props: { value: 0.4 }, resize: { size: 150 },
              repaint: { value: 0.5, color: "#00ff00", trackColor: "#0000ff", strokeWidth: 8, ticks: 3 },
              quiet: { min: 10, max: 20, label: "l", unit: "u", showValue: false, decimals: 2 } },
            { tag: "GaugeCluster", canvas: "_dial", props: { gauges: [{ label: "a" }] }, resize: { gaugeSize: 90 },
              repaint: { gauges: [{ label: "b" }] }, quiet: {},
              edit: p => { p.gauges[0].value = 90 } },
            { tag: "BulletChart", canvas: "_row0", props: { items: [{ label: "a", value: 3, ranges: [{ value: 5 }] }] },
              resize: { width: 320 },
              repaint: { suffix: "%", rowHeight: 30 }, quiet: {},
              edit: p => { p.items[0].value = 5 } },
            { tag: "NetworkGraph", canvas: "_edges", props: {},
              repaint: { zoom: 2, panX: 5, panY: 5 }, quiet: { showLabels: false, edgeColor: "#000000" } }
        ]
    }

    function makeChart(type, props) {
        const c = createTemporaryQmlObject("import Kavrin\n" + type + " { width: 300; height: 200 }", testCase)
        verify(c !== null)
        for (const k in props)
            c[k] = props[k]
        return c
    }

    function test_repaints_data() { return charts() }
    function test_repaints(data) {
        const c = makeChart(data.tag, data.props)
        const canvas = findChild(c, data.canvas)
        verify(canvas !== null)
        const paints = CanvasTest.paintCounter(canvas)
        tryVerify(() => paints.count > 0, 5000, "painted when first shown")
        CanvasTest.nextFrame(testCase, canvas)
        compare(paints.count, 1, "once when first shown")
        for (const k in data.quiet) {
            c[k] = data.quiet[k]
            CanvasTest.nextFrame(testCase, canvas)
            compare(paints.count, 1, k + " alone paints nothing")
        }
        let n = 1
        const own = Object.assign({}, data.repaint, data.resize || { width: 320, height: 210 })
        for (const k in own) {
            c[k] = own[k]
            tryVerify(() => paints.count > n, 5000, k + " repaints")
            n = paints.count
        }
    }

    // An edit inside the assigned data shows nothing, even at a repaint: the
    // chart then looks like a twin given the same data unedited.
    function test_assigned_data_only_data() { return charts().filter(c => c.edit !== undefined) }
    function test_assigned_data_only(data) {
        const fresh = JSON.parse(JSON.stringify(data.props))
        const edited = makeChart(data.tag, data.props)
        const twin = makeChart(data.tag, fresh)
        twin.x = 400
        const a = findChild(edited, data.canvas)
        const b = findChild(twin, data.canvas)
        const pa = CanvasTest.paintCounter(a)
        const pb = CanvasTest.paintCounter(b)
        CanvasTest.grabAfterPaint(testCase, a, pa, 0)
        CanvasTest.grabAfterPaint(testCase, b, pb, 0)
        data.edit(data.props)
        const grow = data.resize || { width: 320 }
        for (const k in grow) {
            edited[k] = grow[k]
            twin[k] = grow[k]
        }
        const ia = CanvasTest.grabAfterPaint(testCase, a, pa, 1)
        const ib = CanvasTest.grabAfterPaint(testCase, b, pb, 1)
        for (let x = 0; x < a.width; x += 4)
            for (let y = 0; y < a.height; y += 4)
                if (!CanvasTest.near(CanvasTest.pixel(ia, x, y), CanvasTest.pixel(ib, x, y), 0.01))
                    fail("differs at " + x + ", " + y + ": " + CanvasTest.show(CanvasTest.pixel(ia, x, y)))
    }

    function test_font_data() {
        return [
            { tag: "small, medium", px: 10, bold: false, expect: "500 10px 'Inter'" },
            { tag: "under 12 px, medium", px: 11.9, bold: false, expect: "500 11px 'Inter'" },
            { tag: "from 12 px, regular", px: 12, bold: false, expect: "12px 'Inter'" },
            { tag: "truncated", px: 28.8, bold: false, expect: "28px 'Inter'" },
            { tag: "bold", px: 10.99, bold: true, expect: "bold 10px 'Inter'" }
        ]
    }
    function test_font(data) {
        compare(ChartUtil.font(data.px, "Inter", data.bold), data.expect)
    }

    // Text on a fill is white or near-black, whichever contrasts more: the
    // light palette colours of dark mode take dark text.
    function test_textOn_data() {
        return [
            { tag: "blue", fill: "#0000ff", expect: "#ffffff" },
            { tag: "bright green", fill: "#00ff00", expect: "#10131a" },
            { tag: "light blue of dark mode", fill: "#8ab4f8", expect: "#10131a" },
            { tag: "deep blue of light mode", fill: "#1a56db", expect: "#ffffff" },
            { tag: "colour value", fill: Qt.rgba(0.95, 0.95, 0.95, 1), expect: "#10131a" },
            // Middle tones where white and near-black stay under 4.5:1.
            { tag: "light mode's violet", fill: "#8a6bbe", expect: "#000000" },
            { tag: "bad name reads as black", fill: "notacolour", expect: "#ffffff" }
        ]
    }
    function test_textOn(data) {
        compare(String(ChartUtil.textOn(data.fill)).toLowerCase(), data.expect)
    }

    // Every chart palette colour, in both modes, carries its text at 4.5:1
    // (black takes the middle tones where white and near-black fall short).
    function test_textOnPalette_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_textOnPalette(data) {
        const was = Theme.dark
        Theme.dark = data.dark
        const lum = c => {
            const f = v => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
            return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b)
        }
        for (const fill of Theme.chartPalette) {
            const a = lum(fill), b = lum(Qt.color(ChartUtil.textOn(fill)))
            const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
            verify(ratio >= 4.5, fill + ": " + ratio.toFixed(2))
        }
        Theme.dark = was
    }

    function test_alpha_data() {
        return [
            { tag: "opaque text", c: "#ff8000", a: 0.25, r: 1, g: 0.502, b: 0 },
            { tag: "translucent text keeps its channels", c: "#80ff8000", a: 0.75, r: 1, g: 0.502, b: 0 },
            { tag: "colour value", c: Qt.rgba(0.2, 0.4, 0.6, 0.1), a: 1, r: 0.2, g: 0.4, b: 0.6 },
            { tag: "bad name falls back", c: "notacolour", a: 0.5, r: 0, g: 0, b: 1 },
            { tag: "missing falls back", c: undefined, a: 0.5, r: 0, g: 0, b: 1 }
        ]
    }
    function test_alpha(data) {
        const c = ChartUtil.alpha(data.c, data.a, Qt.rgba(0, 0, 1, 1))
        fuzzyCompare(c.r, data.r, 0.003)
        fuzzyCompare(c.g, data.g, 0.003)
        fuzzyCompare(c.b, data.b, 0.003)
        fuzzyCompare(c.a, data.a, 0.003)
    }

    Canvas { id: labelCanvas; width: 10; height: 10 }

    // Axis labels are drawn left to right where each clears the last one
    // drawn, measured in the canvas font; one a pixel column at most (the
    // last of it), none for an empty text, and all of them while they fit.
    function test_labels_clear_each_other_data() {
        const many = n => { const a = []; for (let i = 0; i < n; ++i) a.push("note " + (i * 7919)); return a }
        return [
            { tag: "few that fit, all", labels: ["north", "south", "east", "west"], width: 600, all: true },
            { tag: "2,560 over 1,280 px", labels: many(2560), width: 1280 },
            { tag: "100,000 over 900 px", labels: many(100000), width: 900 },
            { tag: "empty texts between", labels: many(400).map((t, i) => i % 2 ? "" : t), width: 300 },
            { tag: "wide ones crowd", labels: ["a rather long label", "another long one", "x", "the third long label"],
              width: 120 }
        ]
    }
    function test_labels_clear_each_other(data) {
        tryVerify(() => labelCanvas.available)
        const real = labelCanvas.getContext("2d")
        real.font = ChartUtil.font(10, Theme.fontFamily)
        const drawn = []
        const ctx = {
            fillStyle: "", textAlign: "",
            measureText: t => real.measureText(t),
            fillText: (t, x, y) => drawn.push({ text: t, x: x, w: real.measureText(t).width, y: y })
        }
        const n = data.labels.length
        const xOf = i => 40 + (i + 0.5) * data.width / n
        ChartUtil.paintLabelsAt(ctx, data.labels, xOf, 30, "#777777")
        compare(ctx.textAlign, "center")
        verify(drawn.length > 0)
        const indexOf = {}
        data.labels.forEach((t, i) => { if (indexOf[t] === undefined) indexOf[t] = i })
        for (let k = 0; k < drawn.length; ++k) {
            const d = drawn[k]
            verify(d.text !== "", "no empty text drawn")
            compare(d.x, xOf(indexOf[d.text]), "at its own x")
            compare(d.y, 30)
            if (k > 0) {
                const p = drawn[k - 1]
                verify(d.x - d.w / 2 >= p.x + p.w / 2 + 4, d.text + " clears " + p.text)
                verify(Math.floor(d.x) !== Math.floor(p.x), "one a pixel column")
            }
        }
        if (data.all) {
            compare(drawn.map(d => d.text), data.labels)
            return
        }
        // Dense: no stretch wider than two labels and their gaps is left
        // without one, so the axis stays labelled along its length.
        let widest = 0
        for (const t of data.labels)
            widest = Math.max(widest, real.measureText(t).width)
        for (let k = 1; k < drawn.length; ++k)
            verify(drawn[k].x - drawn[k - 1].x <= 2 * widest + 8 + data.width / n + 1,
                   "a gap from " + drawn[k - 1].text + " to " + drawn[k].text)
    }

    // The labels at the ends of the axis are moved in to lie whole on the
    // canvas; the others stay at their own x.
    function test_labels_stay_on_the_canvas_data() {
        return [
            { tag: "long ends", labels: ["2024-01-30 08:37:00", "mid", "2024-10-27 15:36:00"], width: 300 },
            // The canvas is made 1.5 times the label's width.
            { tag: "one label wider than half", labels: ["a label wider than half"], width: 0 },
            { tag: "short ends stay put", labels: ["a", "b", "c"], width: 300 }
        ]
    }
    function test_labels_stay_on_the_canvas(data) {
        tryVerify(() => labelCanvas.available)
        const real = labelCanvas.getContext("2d")
        real.font = ChartUtil.font(10, Theme.fontFamily)
        const width = data.width > 0 ? data.width : Math.ceil(1.5 * real.measureText(data.labels[0]).width)
        const drawn = []
        const ctx = {
            fillStyle: "", textAlign: "", canvas: { width: width },
            measureText: t => real.measureText(t),
            fillText: (t, x, y) => drawn.push({ text: t, x: x, w: real.measureText(t).width })
        }
        const n = data.labels.length
        const xOf = i => n === 1 ? 0 : i * width / (n - 1)
        ChartUtil.paintLabelsAt(ctx, data.labels, xOf, 30, "#777777")
        compare(drawn.length, n, "every label drawn")
        for (let k = 0; k < drawn.length; ++k) {
            const d = drawn[k]
            verify(d.x - d.w / 2 >= -0.01 && d.x + d.w / 2 <= width + 0.01,
                   d.text + " lies on the canvas: " + (d.x - d.w / 2) + " to " + (d.x + d.w / 2))
            const own = xOf(k)
            if (own - d.w / 2 >= 0 && own + d.w / 2 <= width)
                compare(d.x, own, d.text + " at its own x")
            if (k > 0)
                verify(d.x - d.w / 2 >= drawn[k - 1].x + drawn[k - 1].w / 2 + 4, d.text + " clears the one before")
        }
    }

    // The legend row of the charts that have one.
    function test_legend_data() {
        const two = [{ label: "first", color: "#ff0000", values: [1], points: [] }, { label: null, values: [] }]
        return [
            { tag: "BarChart", type: "BarChart", radius: 2, series: two },
            { tag: "AreaChart", type: "AreaChart", radius: 5, series: two },
            { tag: "BubbleChart", type: "BubbleChart", radius: 5, series: two },
            { tag: "RadarChart", type: "RadarChart", radius: 2, series: two },
            { tag: "BarChart without series", type: "BarChart", series: [] },
            { tag: "AreaChart hidden", type: "AreaChart", series: two, off: true },
            { tag: "BubbleChart hidden", type: "BubbleChart", series: two, off: true },
            { tag: "RadarChart hidden", type: "RadarChart", series: two, off: true }
        ]
    }
    function test_legend(data) {
        const c = makeChart(data.type, { showLegend: !data.off, series: data.series })
        const legend = findChild(c, "_legend")
        waitForItemPolished(legend)
        const shown = !data.off && data.series.length > 0
        compare(legend.visible, shown)
        if (!shown)
            return
        const entries = []
        for (let i = 0; i < legend.children.length; ++i)
            if (legend.children[i].objectName === "_legendEntry")
                entries.push(legend.children[i])
        compare(entries.length, 2, "an entry per series, the empty one too")
        const s0 = findChild(entries[0], "_swatch")
        const s1 = findChild(entries[1], "_swatch")
        compare([s0.width, s0.height, s0.radius], [10, 10, data.radius])
        verify(Qt.colorEqual(s0.color, "#ff0000"))
        verify(Qt.colorEqual(s1.color, Theme.chartPalette[1]), "no colour: the second palette colour")
        verify(!Qt.colorEqual(s1.color, s0.color))
        const l0 = findChild(entries[0], "_legendLabel")
        compare(l0.text, "first")
        compare(findChild(entries[1], "_legendLabel").text, "")
        compare(l0.font.pixelSize, Theme.textXs)
        verify(Qt.colorEqual(l0.color, Theme.textSecondary))
        compare(l0.x - s0.x - s0.width, Theme.sp1)
        compare(entries[1].x - entries[0].x - entries[0].width, Theme.sp4)
        compare(legend.y + legend.height, c.height)
        compare(legend.x + legend.width / 2, c.width / 2)
    }

    // The value grid's labels stand whole left of the plot: a nine-digit
    // label ran past a fixed gutter and lost its first digits at the edge.
    function test_value_labels_whole_data() {
        return [
            { tag: "BarChart small", type: "BarChart", values: [3, 5, 2] },
            { tag: "BarChart nine digits", type: "BarChart", values: [150000000, 90000000] },
            { tag: "AreaChart nine digits", type: "AreaChart", values: [150000000, 90000000, 120000000] },
            { tag: "AreaChart negative", type: "AreaChart", values: [-150000000, 90000000] }
        ]
    }
    function test_value_labels_whole(data) {
        const c = makeChart(data.type, { showLegend: false, series: [{ label: "a", color: "#cc2200", values: data.values }] })
        c.x = 20
        const canvas = findChild(c, "_canvas")
        // The picture once the chart has painted and stopped painting: a
        // grab before that shows no label at all.
        const painted = CanvasTest.paintCounter(canvas)
        tryVerify(() => painted.count > 0, 5000, "the chart painted")
        CanvasTest.quiet(testCase, canvas, () => painted.count)
        const img = grabImage(c)
        // Nothing is drawn in the chart's first three columns: a label
        // that does not fit starts there (or further left, cut).
        for (let y = 0; y < c.height - 30; ++y)
            for (let x = 0; x < 3; ++x)
                verify(Qt.colorEqual(img.pixel(x, y), img.pixel(x + 2, 2)) || img.pixel(x, y).a === 0,
                       "no ink at x=" + x + ", y=" + y)
    }

    function test_treemap_follows_at_once() {
        const t = makeChart("TreeMap", { nodes: [{ value: 1 }] })
        compare(findChild(t, "_tile0").width, 300 - 2)
        t.nodes = [{ value: 1 }, { value: 1 }]
        compare(findChild(t, "_tile1").width, 150 - 2)
        t.gap = 10
        compare(findChild(t, "_tile1").width, 150 - 10)
    }
}
