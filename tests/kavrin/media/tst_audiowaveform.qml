import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim
import "../canvas.js" as CanvasCheck

TestCase {
    id: testCase
    name: "AudioWaveform"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component { id: waveComponent; AudioWaveform {} }

    function make(props) {
        const w = createTemporaryObject(waveComponent, testCase, props || {})
        verify(w !== null)
        return w
    }
    function canvas(w) { return findChild(w, "_canvas") }

    function test_idleBars() {
        const w = make()
        compare(w.implicitWidth, 240)
        compare(w.implicitHeight, 60)
        compare(w._bars.length, 32)
        fuzzyCompare(w._bars[3], 0.15 + 0.1 * Math.sin(2.1), 1e-12)
        w.amplitudes = [0.5, 0.2]
        compare(w._bars, [0.5, 0.2])
    }

    // Bars drawn in black over the white window: the ink of a pixel is the
    // bar's opacity.
    function test_geometry_data() {
        return [
            { tag: "centred", symmetric: true },
            { tag: "on the bottom", symmetric: false }
        ]
    }

    function test_geometry(data) {
        const amps = []
        for (let i = 0; i < 32; ++i)
            amps.push(0.5)
        const w = make({ width: 240, height: 100, waveColor: Qt.rgba(0, 0, 0, 0.2), symmetric: data.symmetric, amplitudes: amps })
        const counter = CanvasCheck.paintCounter(canvas(w))
        const img = CanvasCheck.grabAfterPaint(testCase, canvas(w), counter, -1)
        const bw = (240 - 31 * 2) / 32
        fuzzyCompare(bw, 5.5625, 1e-12)
        const k = data.symmetric ? 0.48 : 0.9
        const bh = 0.5 * 100 * k
        const top = data.symmetric ? 50 - bh / 2 : 100 - bh
        // Bar 16 is the centre one: d = 0, opacity (0.5 + 0.25), the colour's alpha ignored.
        const x16 = 16 * (bw + 2) + bw / 2
        const mid = CanvasCheck.pixel(img, x16, top + bh / 2)
        fuzzyCompare(mid.a, 0.75, 0.02)
        compare(CanvasCheck.pixel(img, x16, top - 2).a, 0, "above the bar")
        verify(CanvasCheck.pixel(img, x16, top + 1).a > 0.5)
        // Bar 0 has d = 1: half of it.
        fuzzyCompare(CanvasCheck.pixel(img, bw / 2, top + bh / 2).a, 0.375, 0.02)
        compare(CanvasCheck.pixel(img, bw + 1, top + bh / 2).a, 0, "the gap")
    }

    function test_levels_data() {
        return [
            { tag: "zero is 2 px", level: 0, height: 2, alpha: 0.25 },
            { tag: "-1 is transparent", level: -1, height: 2, alpha: 0 },
            { tag: "above 1 is clamped opaque", level: 3, height: 100, alpha: 1 }
        ]
    }

    function test_levels(data) {
        const w = make({ width: 100, height: 100, waveColor: "black", amplitudes: [data.level, 0.5] })
        const counter = CanvasCheck.paintCounter(canvas(w))
        const img = CanvasCheck.grabAfterPaint(testCase, canvas(w), counter, -1)
        // Bar 0 of two: d = 1, opacity 0.5 × (0.5 + 0.5 × level), clamped.
        const c = CanvasCheck.pixel(img, 20, 50)
        fuzzyCompare(c.a, data.alpha, 0.02)
        if (data.height === 2 && data.alpha > 0)
            compare(CanvasCheck.pixel(img, 20, 47).a, 0)
    }

    function test_blank() {
        const w = make({ width: 100, height: 100, barCount: 0, waveColor: "black" })
        const counter = CanvasCheck.paintCounter(canvas(w))
        const img = CanvasCheck.grabAfterPaint(testCase, canvas(w), counter, -1)
        for (let x = 1; x < 100; x += 7)
            compare(CanvasCheck.pixel(img, x, 50).a, 0)
    }

    // Every input of the drawing repaints it: a colour that follows the
    // theme would else keep the old one after a switch.
    function test_repaintTriggers_data() {
        return [
            { tag: "amplitudes", change: w => w.amplitudes = [0.3], paints: true },
            { tag: "animating", change: w => w.animating = true, paints: true },
            { tag: "phase", change: w => w._phase = 1, paints: true },
            { tag: "width", change: w => w.width = 200, paints: true },
            { tag: "height", change: w => w.height = 80, paints: true },
            { tag: "waveColor", change: w => w.waveColor = "red", paints: true },
            { tag: "barCount", change: w => w.barCount = 10, paints: true },
            { tag: "barGap", change: w => w.barGap = 5, paints: true },
            { tag: "symmetric", change: w => w.symmetric = false, paints: true }
        ]
    }

    function test_repaintTriggers(data) {
        const w = make()
        tryVerify(() => w._paints > 0)
        CanvasCheck.nextFrame(testCase, canvas(w))
        const before = w._paints
        data.change(w)
        if (data.paints) {
            tryVerify(() => w._paints > before, 5000)
        } else {
            CanvasCheck.nextFrame(testCase, canvas(w))
            CanvasCheck.nextFrame(testCase, canvas(w))
            compare(w._paints, before)
        }
    }

    function test_phaseAnimation() {
        const w = make()
        const seen = Anim.record(w, "_phase")
        w.animating = true
        tryVerify(() => seen.length > 3 && seen.some((v, i) => i > 0 && v < seen[i - 1]), 5000, "the phase wraps to 0")
        verify(seen.every(v => v >= 0 && v <= 2 * Math.PI + 1e-9))
        w.animating = false
        const kept = w._phase
        wait(50)
        compare(w._phase, kept, "stopping keeps the phase")
        w.animating = true
        verify(w._phase < 0.5, "a start begins at 0")
    }
}
