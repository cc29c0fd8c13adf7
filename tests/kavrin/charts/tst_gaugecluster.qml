import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "GaugeCluster"
    width: 700
    height: 300
    visible: true
    when: windowShown

    Component {
        id: clusterComponent
        GaugeCluster {}
    }

    function make(props) {
        const g = createTemporaryObject(clusterComponent, testCase, props || {})
        verify(g !== null)
        return g
    }

    function test_keys_data() {
        return [
            { tag: "72 of 100", m: { value: 72 }, norm: 0.72, text: "72" },
            { tag: "4.2 of 8", m: { value: 4.2, max: 8 }, norm: 0.525, text: "4" },
            { tag: "340 of 1000", m: { value: 340, max: 1000 }, norm: 0.34, text: "340" },
            { tag: "max 0 means 100", m: { value: 50, max: 0 }, norm: 0.5, text: "50" },
            { tag: "above max prints the true value", m: { value: 150 }, norm: 1, text: "150" },
            { tag: "below min", m: { value: -5 }, norm: 0, text: "-5" },
            { tag: "max at min", m: { value: 10.001, min: 10, max: 10 }, norm: 1, text: "10" },
            { tag: "not a number", m: { value: NaN, min: NaN }, norm: 0, text: "0", minText: "0" },
            { tag: "-50 to 0", m: { min: -50, max: 0 }, norm: 50 / 150, text: "0", minText: "-50", maxText: "100" },
            { tag: "min 0.5 unrounded", m: { min: 0.5 }, norm: 0, text: "0", minText: "0.5", maxText: "100" },
            { tag: "decimals", m: { value: 4.25, decimals: 1 }, norm: 0.0425, text: "4.3" }
        ]
    }
    function test_keys(data) {
        const g = make({ gauges: [data.m] })
        const r = g._read(data.m)
        fuzzyCompare(r.normalised, data.norm, 1e-9)
        compare(r.valueText, data.text)
        if (data.minText)
            compare(r.minText, data.minText)
        if (data.maxText)
            compare(r.maxText, data.maxText)
    }

    function test_geometry() {
        const g = make({ gauges: [{ label: "a" }, { label: "b" }] })
        compare([g.implicitWidth, g.implicitHeight], [2 * 116, 132])
        const slot = findChild(g, "_gauge1")
        compare([slot.x, slot.width, slot.height], [116, 100, 132])
        const caption = findChild(slot, "_caption")
        compare(caption.y, 100)
        compare(caption.text, "b")
        compare(caption.font.weight, Theme.weightMedium)
        const empty = make({ gauges: [] })
        compare([empty.implicitWidth, empty.implicitHeight], [0, 132])
    }

    // The fill sweeps up from empty at creation, over 800 ms out-cubic.
    function test_sweeps_up() {
        const t0 = Date.now()
        const g = make({ gauges: [{ value: 80 }] })
        const dial = findChild(g, "_dial")
        const seen = Anim.record(dial, "animNorm")
        verify(dial.animNorm < 0.8, "not full at once")
        tryCompare(dial, "animNorm", 0.8, 5000)
        const took = Date.now() - t0
        verify(took >= 800 / 2, "swept up in " + took + " ms")
        verify(Anim.monotonic(seen, true))
    }

    // The same count glides the standing gauges; a new count builds anew.
    function test_new_lists() {
        const g = make({ gauges: [{ value: 80 }] })
        const dial = findChild(g, "_dial")
        tryCompare(dial, "animNorm", 0.8, 5000)
        const seen = Anim.record(dial, "animNorm")
        Anim.animates(testCase, () => {
            g.gauges = [{ value: 40 }]
            verify(findChild(g, "_dial") === dial, "the gauge stands")
        }, () => dial.animNorm === 0.4, 800, "glided down")
        verify(Anim.monotonic(seen, false))
        g.gauges = [{ value: 40 }, { value: 10 }]
        const again = findChild(findChild(g, "_gauge0"), "_dial")
        verify(again !== dial, "built anew")
        compare(again.animNorm < 0.4, true)
    }

    // The fill ends where its fraction says, on the canvas.
    function test_fill_paint() {
        const g = make({ gauges: [{ value: 50, color: "#ff0000" }] })
        const dial = findChild(g, "_dial")
        tryCompare(dial, "animNorm", 0.5, 5000)
        const paints = CanvasTest.paintCounter(dial)
        g.gauges = [{ value: 50, color: "#ff0000" }]
        const img = CanvasTest.grabAfterPaint(testCase, dial, paints, 0)
        const at = f => {
            const a = 0.75 * Math.PI + f * 1.5 * Math.PI
            return CanvasTest.pixel(img, 50 + 38 * Math.cos(a), 58 + 38 * Math.sin(a))
        }
        verify(at(0.1).r > 0.9 && at(0.45).r > 0.9)
        verify(at(0.6).r < 0.5 || at(0.6).g > 0.5, CanvasTest.show(at(0.6)))
        // The scale's end points sit beside the arc's ends.
        const a0 = 0.75 * Math.PI + 0.02
        fuzzyCompare(50 + 52 * Math.cos(a0), 12.5, 0.01)
        fuzzyCompare(58 + 52 * Math.sin(a0), 94.03, 0.01)
    }
}
