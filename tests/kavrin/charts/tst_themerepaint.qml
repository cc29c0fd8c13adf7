import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasShots

// Every canvas-drawn component paints again when the theme changes, with no
// change to its data: its canvases' pictures differ after a switch to dark
// and come back when the mode switches back. A bar chart's grid line shows
// the dark border colour itself.
TestCase {
    id: testCase
    name: "ThemeRepaint"
    width: 420
    height: 320
    visible: true
    when: windowShown

    Component { id: barChart; BarChart { series: [{ name: "a", values: [1, 3, 2] }]; xLabels: ["x", "y", "z"] } }
    Component { id: areaChart; AreaChart { series: [{ name: "a", values: [1, 3, 2] }] } }
    Component { id: scatterPlot; ScatterPlot { series: [{ name: "a", points: [{ x: 1, y: 2 }, { x: 3, y: 5 }] }] } }
    Component { id: bubbleChart; BubbleChart { series: [{ name: "a", points: [{ x: 10, y: 20, r: 5 }, { x: 50, y: 60, r: 12 }] }] } }
    Component { id: histogram; Histogram { values: [1, 2, 2, 3, 3, 3, 4] } }
    Component { id: waterfallChart; WaterfallChart { bars: [{ label: "a", value: 5 }, { label: "b", value: -2 }, { label: "c", value: 3, type: "total" }] } }
    // Outliers are scattered at random; a fixed jitter keeps two paints alike.
    Component { id: boxPlot; BoxPlot { series: [{ label: "a", values: [1, 2, 3, 4, 100] }]; _jitter: function () { return 0 } } }
    Component { id: comboChart; ComboChart { labels: ["a", "b"]; bars: [{ values: [120, 145] }]; lines: [{ values: [100, 130] }] } }
    Component {
        id: candlestick
        Candlestick { candles: [{ open: 100, high: 115, low: 95, close: 110 }, { open: 110, high: 120, low: 100, close: 102 }] }
    }
    Component {
        id: candlestickChart
        CandlestickChart { candles: [{ open: 100, high: 115, low: 95, close: 110 }, { open: 110, high: 120, low: 100, close: 102 }] }
    }
    Component { id: radarChart; RadarChart { axes: ["a", "b", "c"]; series: [{ name: "s", values: [1, 2, 3] }] } }
    Component { id: polarChart; PolarChart { labels: ["N", "E", "S", "W"]; series: [{ name: "s", values: [1, 2, 3, 4] }] } }
    Component { id: liveChart; LiveChart { dataPoints: [1, 3, 2, 5] } }
    Component { id: bulletChart; BulletChart { items: [{ label: "Revenue", value: 70, target: 80, ranges: [50, 75, 100] }] } }
    Component { id: correlationMatrix; CorrelationMatrix { matrixLabels: ["a", "b"]; matrixData: [[1, 0.5], [0.5, 1]] } }
    Component { id: heatMapCalendar; HeatMapCalendar { heatData: ({}) } }
    Component { id: calendarHeatmap; CalendarHeatmap { values: ({}) } }
    Component {
        id: sankeyDiagram
        SankeyDiagram { nodes: [{ id: "a" }, { id: "b", group: 1 }]; links: [{ source: "a", target: "b", value: 5 }] }
    }
    Component { id: keyframeEditor; KeyframeEditor { tracks: [{ label: "Position", keyframes: [{ time: 1 }] }] } }
    Component { id: colorGradientPicker; ColorGradientPicker { } }
    Component { id: audioWaveform; AudioWaveform { amplitudes: [0.2, 0.8, 0.5] } }

    function cleanup() {
        Theme.dark = false
    }

    function canvasesIn(item, found) {
        if (item.requestPaint !== undefined && item.getContext !== undefined)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            canvasesIn(item.children[i], found)
        return found
    }

    // What a canvas holds: its pixels, red, green, blue and alpha.
    function shot(canvas) {
        return canvas.getContext("2d").getImageData(0, 0, Math.ceil(canvas.width), Math.ceil(canvas.height)).data
    }

    // How far apart pixel p (its index in a shot) shows in two shots, in
    // 255ths. A shot holds each pixel's colour apart from its coverage
    // (alpha): on the edge of a glyph a canvas covers a pixel by 1 to 4
    // 255ths, where one 255th more or less of ink reads as a step of 64 or
    // more in red, green or blue. What the pixel shows over any backdrop is
    // its colour times its coverage, so that is what is compared.
    function apart(a, b, p) {
        const aa = a[p + 3], ba = b[p + 3]
        let d = Math.abs(aa - ba)
        for (let c = 0; c < 3; ++c)
            d = Math.max(d, Math.abs(a[p + c] * aa - b[p + c] * ba) / 255)
        return d
    }

    // Whether two shots show the same picture. The same paint done again
    // can cover the pixels on the edge of a shape or a glyph a shade
    // differently (a few 255ths), so an edge may differ that little; a
    // theme's colours differ far more.
    function alike(a, b) {
        if (a.length !== b.length)
            return false
        for (let p = 0; p < a.length; p += 4)
            if (apart(a, b, p) > 12)
                return false
        return true
    }

    // What every canvas holds now, once each has painted since `counters`.
    function pictures(canvases, counters, after) {
        const shots = []
        for (let i = 0; i < canvases.length; ++i) {
            tryVerify(() => counters[i].count > after[i], 5000, "canvas " + i + " painted")
            shots.push(shot(canvases[i]))
        }
        return shots
    }

    // What every canvas holds once it stops changing: a canvas may paint
    // again while its view settles (a scroll position, a width), so its first
    // picture need not be its last. Two pictures with a frame between them
    // must agree (tryVerify asks at once, before anything could change).
    function settled(canvases) {
        let last = canvases.map(shot)
        for (let tries = 0; tries < 100; ++tries) {
            CanvasShots.nextFrame(testCase, canvases[0])
            const now = canvases.map(shot)
            if (now.every((p, i) => alike(p, last[i])))
                return now
            last = now
        }
        fail("the canvases did not settle")
    }

    function test_repaints_data() {
        return [
            { tag: "BarChart", comp: barChart }, { tag: "AreaChart", comp: areaChart },
            { tag: "ScatterPlot", comp: scatterPlot }, { tag: "BubbleChart", comp: bubbleChart },
            { tag: "Histogram", comp: histogram }, { tag: "WaterfallChart", comp: waterfallChart },
            { tag: "BoxPlot", comp: boxPlot }, { tag: "ComboChart", comp: comboChart },
            { tag: "Candlestick", comp: candlestick }, { tag: "CandlestickChart", comp: candlestickChart },
            { tag: "RadarChart", comp: radarChart }, { tag: "PolarChart", comp: polarChart },
            { tag: "LiveChart", comp: liveChart }, { tag: "BulletChart", comp: bulletChart },
            { tag: "CorrelationMatrix", comp: correlationMatrix }, { tag: "HeatMapCalendar", comp: heatMapCalendar },
            { tag: "CalendarHeatmap", comp: calendarHeatmap }, { tag: "SankeyDiagram", comp: sankeyDiagram },
            { tag: "KeyframeEditor", comp: keyframeEditor }, { tag: "ColorGradientPicker", comp: colorGradientPicker },
            { tag: "AudioWaveform", comp: audioWaveform }
        ]
    }

    function test_repaints(data) {
        const item = createTemporaryObject(data.comp, testCase, { width: 400, height: 300 })
        verify(item)
        const canvases = canvasesIn(item, [])
        verify(canvases.length > 0, "has canvases")
        const counters = canvases.map(c => CanvasShots.paintCounter(c))
        const zero = canvases.map(() => 0)
        pictures(canvases, counters, zero)
        const light = settled(canvases)
        const beforeDark = counters.map(c => c.count)
        Theme.dark = true
        const dark = pictures(canvases, counters, beforeDark)
        let changed = 0
        for (let i = 0; i < canvases.length; ++i)
            changed += alike(dark[i], light[i]) ? 0 : 1
        verify(changed > 0, "some canvas shows the dark theme")
        const beforeLight = counters.map(c => c.count)
        Theme.dark = false
        pictures(canvases, counters, beforeLight)
        for (let i = 0; i < canvases.length; ++i)
            comesBack(canvases[i], light[i], "canvas " + i + " is light again")
    }

    // Where two shots of a canvas differ: how many pixels, and the first.
    function difference(canvas, now, want) {
        const w = Math.ceil(canvas.width)
        let n = 0, first = ""
        for (let p = 0; p < now.length; p += 4) {
            if (apart(now, want, p) > 12 && n++ === 0)
                first = " first at " + (p / 4) % w + ", " + Math.floor(p / 4 / w) + ": rgba "
                        + [now[p], now[p + 1], now[p + 2], now[p + 3]] + " for "
                        + [want[p], want[p + 1], want[p + 2], want[p + 3]]
        }
        return (canvas.objectName || "canvas") + " " + canvas.width + "x" + canvas.height + ": "
               + n + " pixels differ" + first
    }

    // Waits some frames for the canvas to hold `want`, and says what still
    // differs if it does not.
    function comesBack(canvas, want, what) {
        for (let frames = 0; frames < 20; ++frames) {
            if (alike(shot(canvas), want))
                return
            CanvasShots.nextFrame(testCase, canvas)
        }
        const now = shot(canvas)
        if (!alike(now, want))
            fail(what + ": " + difference(canvas, now, want))
    }

    // A theme switch right after a chart's host is let go of, while the
    // canvases of the chart's delegates await their deletion: nothing of
    // theirs may still be written (it crashed the program).
    Component { id: gaugeCluster; GaugeCluster { } }
    Component { id: bareHost; Rectangle { width: 400; height: 200 } }

    function test_switchAfterHostGone() {
        for (let round = 0; round < 12; ++round) {
            Theme.dark = round % 2 === 1
            const host = bareHost.createObject(testCase)
            verify(gaugeCluster.createObject(host, { gauges: [{ label: "CPU", value: 72 }, { label: "RAM", value: 40 }] }))
            verify(waitForRendering(host))
            host.destroy()
            Theme.dark = !Theme.dark
        }
        Theme.dark = false
    }

    // The bar chart's first grid line above the floor, before and after.
    function test_gridLinePixel() {
        const chart = createTemporaryObject(barChart, testCase, { x: 0, y: 0, width: 400, height: 300 })
        verify(chart)
        const canvas = findChild(chart, "_canvas")
        const counter = CanvasShots.paintCounter(canvas)
        const x = chart._padLeft + 4   // left of the first bar
        const y = Math.round(chart._yOf(chart._yMin + chart._yStep))
        const near = (shot) => {
            // The line may fall between two pixel rows: the darker of the two.
            const a = shot.pixel(x, y), b = shot.pixel(x, y - 1), c = shot.pixel(x, y + 1)
            const sum = (p) => p.r + p.g + p.b
            return [a, b, c].reduce((m, p) => sum(p) < sum(m) ? p : m)
        }
        const light = near(CanvasShots.grabAfterPaint(testCase, canvas, counter, 0, chart))
        const lightBorder = Theme.border
        verify(Math.abs(light.r - lightBorder.r) < 0.08 && Math.abs(light.b - lightBorder.b) < 0.08,
               "light grid line " + light + " is the border " + lightBorder)
        const painted = counter.count
        Theme.dark = true
        const dark = near(CanvasShots.grabAfterPaint(testCase, canvas, counter, painted, chart))
        const darkBorder = Theme.border
        // The line may cover its pixels in part, so it reads as the dark
        // border laid over the white window to some degree: well darker than
        // before, and never darker than the border itself.
        verify(light.r + light.g + light.b - (dark.r + dark.g + dark.b) > 0.6,
               "dark grid line " + dark + " after " + light)
        for (const ch of ["r", "g", "b"])
            verify(dark[ch] >= darkBorder[ch] - 0.03, "dark grid line " + dark + " is the border " + darkBorder)
    }
}
