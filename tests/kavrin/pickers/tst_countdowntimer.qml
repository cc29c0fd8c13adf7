import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "CountdownTimer"
    width: 300
    height: 300
    visible: true
    when: windowShown

    Component {
        id: timerComponent
        CountdownTimer {}
    }

    SignalSpy {
        id: tickSpy
        signalName: "tick"
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    function make(props) {
        const t = createTemporaryObject(timerComponent, testCase, props || {})
        verify(t !== null)
        tickSpy.target = t
        tickSpy.clear()
        finishedSpy.target = t
        finishedSpy.clear()
        return t
    }

    // Three seconds in real time: a tick a second, then the end a second
    // after the last one, with `running` left to the host.
    function test_countsDownInRealTime() {
        const t = make({ seconds: 3 })
        const started = Date.now()
        const seen = []
        const handler = r => seen.push({ r: r, frac: t.fracLeft, label: findChild(t, "_label").text,
                                         at: Date.now() - started })
        t.tick.connect(handler)
        t.running = true
        compare(findChild(t, "_label").text, "3")
        tryCompare(finishedSpy, "count", 1, 8000)
        t.tick.disconnect(handler)
        const end = Date.now() - started
        compare(seen.map(s => s.r), [2, 1, 0])
        fuzzyCompare(seen[0].frac, 2 / 3, 1e-9)
        fuzzyCompare(seen[1].frac, 1 / 3, 1e-9)
        compare(seen[2].frac, 0)
        compare(seen.map(s => s.label), ["2", "1", "0"])
        // The n-th a second after the one before on the timer's schedule (a
        // coarse timer may fire 5 % early). A loaded machine may make one
        // late and the next on time, so only the schedule holds: the n-th no
        // sooner than n seconds in, the end no sooner than four.
        for (let i = 0; i < 3; ++i)
            verify(seen[i].at >= (i + 1) * 940, "tick " + (i + 1) + " after " + seen[i].at + " ms")
        verify(end >= 4 * 940, "finished a second after the last tick, " + end + " ms in")
        compare(finishedSpy.count, 1)
        verify(t.running, "running is the host's")
        compare(findChild(t, "_label").text, "0")
        verify(!findChild(t, "_t").running)
        // true again while true changes nothing.
        t.running = true
        verify(!findChild(t, "_t").running)
    }

    function test_nothingToCount_data() {
        return [{ tag: "zero", seconds: 0 }, { tag: "negative", seconds: -5 }]
    }

    function test_nothingToCount(data) {
        const t = make({ seconds: data.seconds })
        t.running = true
        compare(findChild(t, "_label").text, String(data.seconds))
        tryCompare(finishedSpy, "count", 1, 5000)
        compare(tickSpy.count, 0)
        compare(t.fracLeft, 1.0, "the ring stays full")
    }

    function test_stopKeepsRestartBegins() {
        const t = make({ seconds: 30 })
        t.running = true
        // Stop ten ticks in, by stepping the timer's trigger ten times.
        const timer = findChild(t, "_t")
        for (let i = 0; i < 10; ++i)
            timer.triggered()
        t.running = false
        compare(findChild(t, "_label").text, "20")
        fuzzyCompare(t.fracLeft, 2 / 3, 1e-9)
        verify(!timer.running)
        t.running = true
        compare(findChild(t, "_label").text, "30")
        compare(t.fracLeft, 1.0)
        verify(timer.running)
    }

    function test_secondsChangeKeepsTheCadence() {
        const t = make({ seconds: 30 })
        t.running = true
        const timer = findChild(t, "_t")
        for (let i = 0; i < 5; ++i)
            timer.triggered()
        compare(findChild(t, "_label").text, "25")
        t.seconds = 10
        compare(findChild(t, "_label").text, "10")
        compare(t.fracLeft, 1.0)
        verify(timer.running, "the timer runs on")
        tickSpy.clear()
        tryCompare(tickSpy, "count", 1, 5000)
        compare(tickSpy.signalArguments[0][0], 9)
        fuzzyCompare(t.fracLeft, 0.9, 1e-9)
    }

    function test_secondsChangeWhenHalted() {
        const t = make({ seconds: 5 })
        t.seconds = 12
        compare(findChild(t, "_label").text, "12")
        verify(!findChild(t, "_t").running, "nothing counts")
    }

    function test_restartFromFinished() {
        const t = make({ seconds: 1 })
        let restarted = false
        const handler = () => {
            if (restarted)
                return
            restarted = true
            t.running = false
            t.running = true
        }
        t.finished.connect(handler)
        t.running = true
        tryCompare(finishedSpy, "count", 1, 5000)
        t.finished.disconnect(handler)
        verify(findChild(t, "_t").running, "started over from the handler")
        compare(findChild(t, "_label").text, "1")
        compare(t.fracLeft, 1.0)
    }

    function test_labelSize_data() {
        return [
            { tag: "64", size: 64, px: 17 },
            { tag: "80", size: 80, px: 22 },
            { tag: "100", size: 100, px: 28 }
        ]
    }

    function test_labelSize(data) {
        const t = make({ size: data.size })
        compare(t.implicitWidth, data.size)
        compare(t.implicitHeight, data.size)
        compare(findChild(t, "_label").font.pixelSize, data.px)
        compare(findChild(t, "_label").font.family, Theme.fontFamilyMono)
        compare(findChild(t, "_label").font.weight, Theme.weightBold)
        t.showLabel = false
        verify(!findChild(t, "_label").visible)
    }

    // The arc starts at twelve o'clock and runs clockwise: at two thirds
    // left the point just right of twelve is arc, at nine o'clock too, and
    // the point just left of twelve (the last third) is track.
    function test_ringPixels() {
        const t = make({ width: 120, height: 120, color: "#ff0000", trackColor: "#0000ff", strokeWidth: 6 })
        compare(findChild(t, "_label").font.pixelSize, 17, "the label follows size, not the width")
        const ring = findChild(t, "_ring")
        const counter = CanvasTest.paintCounter(ring)
        t.fracLeft = 2 / 3
        const img = CanvasTest.grabAfterPaint(testCase, ring, counter, 0)
        const r = (120 - 6) / 2
        compare(r, 57, "radius of the stroke's middle")
        const cx = 60
        const cy = 60
        const at = deg => {
            const a = (deg - 90) * Math.PI / 180
            return CanvasTest.pixel(img, cx + r * Math.cos(a), cy + r * Math.sin(a))
        }
        const red = { r: 1, g: 0, b: 0 }
        const blue = { r: 0, g: 0, b: 1 }
        verify(CanvasTest.near(at(10), red, 0.1), "just clockwise of twelve: " + CanvasTest.show(at(10)))
        verify(CanvasTest.near(at(180), red, 0.1), "six o'clock: " + CanvasTest.show(at(180)))
        verify(CanvasTest.near(at(300), blue, 0.1), "the last third is track: " + CanvasTest.show(at(300)))
        verify(CanvasTest.near(at(350), blue, 0.1), "just counter-clockwise of twelve: " + CanvasTest.show(at(350)))
    }

    function test_defaultRadiusAt120() {
        const t = make({ width: 120, height: 120, trackColor: "#000000" })
        compare((Math.min(t.width, t.height) - t.strokeWidth) / 2, 57.5)
        const ring = findChild(t, "_ring")
        const counter = CanvasTest.paintCounter(ring)
        t.fracLeft = 0.5
        const img = CanvasTest.grabAfterPaint(testCase, ring, counter, 0)
        // The stroke's outer edge touches the sides: ink at x 1, none at
        // the corner.
        verify(CanvasTest.pixel(img, 1, 60).a > 0.3, "ink at the left edge")
        verify(CanvasTest.pixel(img, 3, 3).a < 0.05, "no ink in the corner")
    }

    // The track follows the theme at once: its colour change repaints.
    function test_trackAndStrokeRepaint() {
        const t = make({ width: 80, height: 80 })
        const ring = findChild(t, "_ring")
        const counter = CanvasTest.paintCounter(ring)
        t.fracLeft = 0
        CanvasTest.grabAfterPaint(testCase, ring, counter, 0)
        const before = counter.count
        t.trackColor = "#00ff00"
        const img = CanvasTest.grabAfterPaint(testCase, ring, counter, before)
        verify(CanvasTest.near(CanvasTest.pixel(img, 40, 40 - 37.5), { r: 0, g: 1, b: 0 }, 0.15),
               "the new track shows: " + CanvasTest.show(CanvasTest.pixel(img, 40, 2.5)))
        const again = counter.count
        t.strokeWidth = 10
        tryVerify(() => counter.count > again, 5000, "a new stroke width repaints")
    }

    function test_startsWhenCreatedRunning() {
        const t = make({ seconds: 2, running: true })
        verify(findChild(t, "_t").running)
    }
}
