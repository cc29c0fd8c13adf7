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

    function test_label_every_data() {
        return [
            { tag: "11 bins", bins: 11, every: 1 },
            { tag: "12 bins", bins: 12, every: 2 },
            { tag: "20 bins", bins: 20, every: 3 }
        ]
    }
    function test_label_every(data) {
        compare(make({ bins: data.bins })._labelEvery, data.every)
    }

    // The bounds written never run into each other, however narrow the chart
    // and however many decimals they need.
    function test_labels_apart_data() {
        return [
            { tag: "wide, whole", width: 400, values: [0, 100], bins: 10 },
            { tag: "narrow, decimals", width: 208, values: [1, 9], bins: 10 },
            { tag: "very narrow, many bins", width: 150, values: [0, 0.2], bins: 20 }
        ]
    }
    function test_labels_apart(data) {
        const c = make({ width: data.width, values: data.values, bins: data.bins })
        const m = Qt.createQmlObject("import QtQuick; FontMetrics { font.pixelSize: 10 }", c)
        m.font.family = Theme.fontFamily
        const every = c._labelEvery
        for (let i = 0; i + every < c._binData.length; i += every) {
            const room = every * c._slotW
            const need = (m.advanceWidth(c._boundText(i)) + m.advanceWidth(c._boundText(i + every))) / 2
            verify(need < room, c._boundText(i) + " and " + c._boundText(i + every) + " in " + room)
        }
    }

    function test_bounds_text() {
        const c = make({ values: [0.25, 1.25], bins: 2 })
        compare(c._binData.map(b => b.lo), [0.25, 0.75])
        compare([c._boundText(0), c._boundText(1)], ["0", "1"])
    }

    // Neighbouring bounds never read alike: narrow bins get the decimals
    // they need, wide ones stay whole.
    function test_bounds_distinct_data() {
        return [
            { tag: "whole bins", values: [0, 10], bins: 5, expect: ["0", "2", "4", "6", "8"] },
            { tag: "bins of 0.8", values: [1, 9], bins: 10, expect: ["1.0", "1.8", "2.6", "3.4", "4.2", "5.0", "5.8", "6.6", "7.4", "8.2"] },
            { tag: "bins of 0.05", values: [0, 0.2], bins: 4, expect: ["0.00", "0.05", "0.10", "0.15"] }
        ]
    }
    function test_bounds_distinct(data) {
        const c = make({ values: data.values, bins: data.bins })
        const texts = []
        for (let i = 0; i < c._binData.length; ++i)
            texts.push(c._boundText(i))
        compare(texts, data.expect)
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
