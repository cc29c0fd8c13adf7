import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "Gauge"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: gaugeComponent
        Gauge {}
    }

    function make(props) {
        const g = createTemporaryObject(gaugeComponent, testCase, props || {})
        verify(g !== null)
        return g
    }

    function dialImage(g) {
        const dial = findChild(g, "_dial")
        const paints = CanvasTest.paintCounter(dial)
        return CanvasTest.grabAfterPaint(testCase, dial, paints, 0)
    }

    function test_geometry() {
        const g = make()
        compare(g._radius, 74)
        // The arc's ends at 132.33, with half the 12-px stroke, reach below
        // three quarters of the dial (120), and the scale's end labels stand
        // under them: the gauge is as tall as they need.
        const minLabel = findChild(g, "_minLabel")
        compare([g.implicitWidth, g.implicitHeight], [160, Math.ceil(132.33 + 6 + 2 + minLabel.implicitHeight)])
        verify(minLabel.y >= 132.33 + 6, "the end label clears the arc")
        const a = g._pointAt(0, 74)
        const b = g._pointAt(1, 74)
        fuzzyCompare(a.x, 27.67, 0.005)
        fuzzyCompare(a.y, 132.33, 0.005)
        fuzzyCompare(b.x, 132.33, 0.005)
        fuzzyCompare(b.y, 132.33, 0.005)
        fuzzyCompare(findChild(g, "_texts").y, 83.2, 1e-9)
        compare(findChild(g, "_value").font.pixelSize, 28)
        compare(findChild(g, "_caption").font.pixelSize, 16)
        compare(findChild(g, "_minLabel").font.pixelSize, 12)
    }

    function test_texts_data() {
        return [
            { tag: "0.72", props: { value: 0.72 }, value: "72", min: "0", max: "100" },
            { tag: "0 to 200", props: { value: 0.45, max: 200 }, value: "90", min: "0", max: "200" },
            { tag: "min 2.5", props: { min: 2.5 }, value: "3", min: "3", max: "100" },
            { tag: "unit and decimals", props: { value: 0.5, decimals: 1, unit: " %" }, value: "50.0 %", min: "0", max: "100" },
            { tag: "negative value", props: { value: -0.1 }, value: "-10", min: "0", max: "100" },
            { tag: "decimals out of range", props: { value: 0.5, decimals: -3 }, value: "50", min: "0", max: "100" }
        ]
    }
    function test_texts(data) {
        const g = make(data.props)
        compare(findChild(g, "_value").text, data.value)
        compare(findChild(g, "_minLabel").text, data.min)
        compare(findChild(g, "_maxLabel").text, data.max)
        compare(findChild(g, "_minLabel").x, 12)
        compare(findChild(g, "_maxLabel").x + findChild(g, "_maxLabel").width, 160 - 12)
        compare(findChild(g, "_minLabel").y + findChild(g, "_minLabel").height, g.implicitHeight)
    }

    function test_caption_moves_up() {
        const g = make({ showValue: false, label: "cpu" })
        const caption = findChild(g, "_caption")
        compare(caption.mapToItem(g, 0, 0).y, 160 * 0.52)
        const none = make({ label: "" })
        compare(findChild(none, "_texts").height, findChild(none, "_value").height)
    }

    // Progress from the lower-left end; a point past the value stays track.
    function test_progress_data() {
        return [
            { tag: "0.72", value: 0.72, lit: [0.05, 0.5, 0.7], unlit: [0.74, 0.95] },
            { tag: "zero", value: 0, lit: [], unlit: [0.05, 0.5] },
            { tag: "full", value: 1, lit: [0.05, 0.5, 0.95], unlit: [] },
            { tag: "past 4/3 a full circle", value: 1.5, lit: [0.05, 0.95, 1.15, 1.3], unlit: [] }
        ]
    }
    function test_progress(data) {
        const g = make({ value: data.value, color: "#ff0000", trackColor: "#0000ff" })
        const img = dialImage(g)
        for (const f of data.lit) {
            const p = g._pointAt(f, 74)
            const c = CanvasTest.pixel(img, p.x, p.y)
            verify(c.r > 0.9 && c.b < 0.1, f + ": " + CanvasTest.show(c))
        }
        for (const f of data.unlit) {
            const p = g._pointAt(f, 74)
            const c = CanvasTest.pixel(img, p.x, p.y)
            verify(c.b > 0.9 && c.r < 0.1, f + ": " + CanvasTest.show(c))
        }
    }

    function test_ticks_data() {
        return [
            { tag: "default five", ticks: 5, shown: [0, 0.4, 0.6, 1], outside: [0.2, 0.8] },
            { tag: "two: the top mark lies above the square", ticks: 2, shown: [0, 1], outside: [] },
            { tag: "one: none", ticks: 1, shown: [], absent: [0, 1] },
            { tag: "zero: none", ticks: 0, shown: [], absent: [0, 1] }
        ]
    }
    function test_ticks(data) {
        const g = make({ ticks: data.ticks, trackColor: "#0000ff" })
        const img = dialImage(g)
        const mid = 74 + 0.95 * 12
        for (const f of data.shown) {
            const p = g._pointAt(f, mid)
            verify(CanvasTest.pixel(img, p.x, p.y).a > 0.3, "a mark at " + f)
        }
        for (const f of (data.absent || [])) {
            const p = g._pointAt(f, mid)
            compare(CanvasTest.pixel(img, p.x, p.y).a, 0, "no mark at " + f)
        }
        for (const f of (data.outside || [])) {
            const a = g._pointAt(f, 74 + 0.7 * 12)
            verify(a.x < 0 || a.x > 160, "the mark at " + f + " lies outside the square")
        }
    }

    // A stroke wider than the dial: the dial stays empty, the texts show.
    function test_stroke_wider_than_size() {
        const g = make({ size: 40, strokeWidth: 60, value: 0.5 })
        const img = dialImage(g)
        // The upper half, above the texts laid over the dial.
        for (let x = 0; x < 40; x += 2)
            for (let y = 0; y < 20; y += 2)
                compare(CanvasTest.pixel(img, x, y).a, 0)
        verify(findChild(g, "_value").visible)
        compare(findChild(g, "_value").text, "50")
    }
}
