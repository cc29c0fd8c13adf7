import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "WaterfallChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: fallComponent
        WaterfallChart { width: 420; height: 260 }
    }

    readonly property var example: [
        { label: "Start", value: 1000, type: "total" }, { label: "Revenue", value: 500, type: "positive" },
        { label: "Refunds", value: -120, type: "negative" }, { label: "OpEx", value: -300, type: "negative" },
        { label: "Net", value: 1080, type: "total" }]

    function shown(props) {
        const c = createTemporaryObject(fallComponent, testCase, props || {})
        verify(c !== null)
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const image = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        return { chart: c, canvas: canvas, paints: paints, image: image }
    }

    function test_example() {
        const s = shown({ bars: example, posColor: "#00ff00", negColor: "#ff0000", totColor: "#0000ff" })
        const c = s.chart
        compare(c._steps.map(b => [b.base, b.top]), [[0, 1000], [1000, 1500], [1380, 1500], [1080, 1380], [0, 1080]])
        compare(c._steps.map(b => b.level).slice(0, 4), [1000, 1500, 1380, 1080])
        // Gridlines at round steps (500), not at the scale's quarters (375).
        compare(c._gridValues(), [0, 500, 1000, 1500])
        for (let i = 0; i < 5; ++i)
            verify(c._rect(i).h > 14)
        // Colours by kind, the value's text in white inside the bar.
        const mid = r => CanvasTest.pixel(s.image, r.x + 3, r.y + r.h / 2)
        verify(mid(c._rect(0)).b > 0.9)
        verify(mid(c._rect(1)).g > 0.9)
        verify(mid(c._rect(2)).r > 0.9)
        let white = false
        const r = c._rect(0)
        for (let x = r.x; x < r.x + r.w; ++x)
            for (let y = r.y + r.h / 2 - 6; y < r.y + r.h / 2 + 4; ++y) {
                const p = CanvasTest.pixel(s.image, x, y)
                if (p.r > 0.7 && p.g > 0.7)
                    white = true
            }
        verify(white, "the value in white")
    }

    // Connectors: 3 px dashes with 3 px gaps, across the gap at the level.
    function test_dashes() {
        const s = shown({ bars: example, barGap: 40 })
        const c = s.chart
        // The connector after the third bar, at 1380: clear of the gridlines,
        // which stand at round steps (1000 and 1500 among them).
        const r = c._rect(2)
        const y = Math.floor(c._yOf(1380))
        const run = []
        for (let x = Math.ceil(r.x + r.w) + 1; x < r.x + r.w + 30; ++x)
            run.push(CanvasTest.pixel(s.image, x, y).a > 0.02 || CanvasTest.pixel(s.image, x, y + 1).a > 0.02)
        verify(run.indexOf(true) >= 0 && run.indexOf(false) >= 0, "dashes and gaps: " + run)
        let flips = 0
        for (let i = 1; i < run.length; ++i)
            if (run[i] !== run[i - 1])
                ++flips
        verify(flips >= 6, "a 3/3 pattern: " + run)
    }

    function test_edges_data() {
        return [
            { tag: "negative kind, positive value", bars: [{ value: 5, type: "negative" }], spans: [[0, 5]], min: 0, max: 5 },
            { tag: "a zero step", bars: [{ value: 10, type: "total" }, { value: 0 }], spans: [[0, 10], [10, 10]], min: 0, max: 10 },
            { tag: "all zeros", bars: [{ value: 0 }, { value: 0, type: "total" }], spans: [[0, 0], [0, 0]], min: 0, max: 0, range: 1 },
            { tag: "below zero", bars: [{ value: -30, type: "total" }, { value: 10 }], spans: [[-30, 0], [-30, -20]], min: -30, max: 0 }
        ]
    }
    function test_edges(data) {
        const c = createTemporaryObject(fallComponent, testCase, { bars: data.bars })
        compare(c._steps.map(b => [b.base, b.top]), data.spans)
        compare([c._min, c._max], [data.min, data.max])
        compare(c._range, data.range || data.max - data.min)
        for (let i = 0; i < data.bars.length; ++i)
            verify(c._rect(i).h >= 1)
    }

    function test_negative_kind_rises_in_negColor() {
        const s = shown({ bars: [{ value: 5, type: "negative" }], negColor: "#ff0000" })
        const r = s.chart._rect(0)
        const p = CanvasTest.pixel(s.image, r.x + 3, r.y + 3)
        verify(p.r > 0.9 && p.g < 0.1, CanvasTest.show(p))
    }
}
