import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "CircularProgress"
    width: 300
    height: 300
    visible: true
    when: windowShown

    Component { id: ringComponent; CircularProgress {} }

    function make(props) {
        const o = createTemporaryObject(ringComponent, testCase, props || {})
        verify(o !== null)
        waitForRendering(o)
        return o
    }

    function part(item, name) { return findChild(item, name) }

    function test_geometry_data() {
        return [
            { tag: "defaults", props: {}, r: 21.5, label: 10 },
            { tag: "64 by 6", props: { size: 64, strokeWidth: 6 }, r: 29, label: 14 },
            { tag: "24", props: { size: 24 }, r: 9.5, label: 5 }
        ]
    }

    function test_geometry(data) {
        const p = make(data.props)
        compare(part(p, "_canvas").r, data.r)
        compare(part(p, "_label").font.pixelSize, data.label)
        compare(p.width, p.size)
        compare(p.implicitHeight, p.size)
    }

    function test_label_data() {
        return [
            { tag: "0", value: 0, text: "0%" },
            { tag: "-0.2", value: -0.2, text: "-20%" },
            { tag: "1.5", value: 1.5, text: "150%" },
            { tag: "0.995", value: 0.995, text: "100%" },
            { tag: "0.125 ties away", value: 0.125, text: "13%" },
            { tag: "0.125 one decimal", value: 0.125, decimals: 1, text: "12.5%" },
            { tag: "0.145 just under", value: 0.145, text: "14%" },
            { tag: "decimals -1 clamps", value: 0.5, decimals: -1, text: "50%" },
            { tag: "decimals 101 clamps", value: 0.5, decimals: 101, text: "50." + "0".repeat(100) + "%" }
        ]
    }

    function test_label(data) {
        const p = make({ value: data.value, decimals: data.decimals || 0, showValue: true })
        const label = part(p, "_label")
        compare(label.visible, true)
        compare(label.text, data.text)
        p.indeterminate = true
        compare(label.visible, false)
    }

    function test_pixelsAtAQuarter() {
        const p = make({ value: 0.25, size: 60, strokeWidth: 6, color: "#FF0000", trackColor: "#0000FF" })
        tryVerify(() => p._paints >= 1, 5000)
        waitForRendering(p)
        CanvasTest.nextFrame(testCase, part(p, "_canvas"))
        const image = grabImage(p)
        const r = part(p, "_canvas").r
        const east = image.pixel(Math.round(30 + r), 30)
        const south = image.pixel(30, Math.round(30 + r))
        verify(east.r > 0.9 && east.b < 0.1, "3 o'clock " + east)
        verify(south.b > 0.9 && south.r < 0.1, "6 o'clock " + south)
    }

    function test_repaintsOnlyOnItsDrawing() {
        const p = make({ value: 0.3 })
        tryVerify(() => p._paints >= 1, 5000)
        waitForRendering(p)
        const before = p._paints
        p.showValue = true
        p.decimals = 2
        waitForRendering(p)
        compare(p._paints, before, "label properties repaint nothing")
        const changes = [["value", 0.6], ["color", "#00FF00"], ["trackColor", "#FF00FF"], ["strokeWidth", 7], ["arcFrac", 0.4], ["indeterminate", true]]
        let expected = before
        for (const c of changes) {
            p[c[0]] = c[1]
            expected += 1
            tryVerify(() => p._paints >= expected, 5000, c[0] + " repaints")
            if (c[0] === "indeterminate")
                break
        }
        p.indeterminate = false
        waitForRendering(p)
        const settled = p._paints
        p.size = 80
        tryVerify(() => p._paints > settled, 5000, "a resize repaints")
    }

    function test_strokeWiderThanSideDrawsNothing() {
        failOnWarning(/.*/)
        const p = make({ size: 20, strokeWidth: 30, value: 0.5, color: "#FF0000", trackColor: "#FF0000" })
        verify(part(p, "_canvas").r < 0)
        tryVerify(() => p._paints >= 1, 5000)
        waitForRendering(p)
        CanvasTest.nextFrame(testCase, part(p, "_canvas"))
        const image = grabImage(p)
        for (const pt of [[10, 1], [1, 10], [10, 10], [18, 10]]) {
            const px = image.pixel(pt[0], pt[1])
            verify(px.g > 0.9, "nothing drawn at " + pt + ": " + px)
        }
    }

    function test_indeterminateMotion() {
        const p = make({})
        const canvas = part(p, "_canvas")
        const spin = part(p, "_spin")
        const osc = part(p, "_oscillate")
        compare(p.arcFrac, 0.25)
        const fracs = Anim.record(p, "arcFrac")
        p.indeterminate = true
        verify(spin.running)
        verify(osc.running)
        tryVerify(() => fracs.some(v => v > 0.6), 5000)
        waitForRendering(p)
        verify(fracs.every(v => v >= 0.15 - 1e-9 && v <= 0.75 + 1e-9))
        // Leaving stops both and stands the ring upright.
        p.indeterminate = false
        compare(spin.running, false)
        compare(osc.running, false)
        tryCompare(canvas, "rotation", 0, 5000)
        const kept = p.arcFrac
        // Still upright once the stopped animator has had its frames.
        waitForRendering(p)
        CanvasTest.nextFrame(testCase, part(p, "_canvas"))
        waitForRendering(p)
        compare(canvas.rotation, 0)
        compare(p.arcFrac, kept)
        // Entering again starts the arc at 0.15.
        p.indeterminate = true
        verify(p.arcFrac < 0.2)
        p.indeterminate = false
    }
}
