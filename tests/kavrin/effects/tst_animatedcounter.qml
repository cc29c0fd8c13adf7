import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "AnimatedCounter"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component { id: counterComponent; AnimatedCounter {} }

    function make(props) {
        const o = createTemporaryObject(counterComponent, testCase, props || {})
        verify(o !== null)
        return o
    }

    function part(item, name) { return findChild(item, name) }

    function test_countsUpFromZero() {
        // A count that runs on the wall clock ends no sooner than half its
        // duration after it starts, however few frames a loaded machine draws.
        const t0 = Date.now()
        const c = make({ value: 250, suffix: " users", duration: 3000 })
        const text = part(c, "_text")
        const seen = Anim.record(c, "displayedVal")
        compare(text.text, "0 users")
        verify(part(c, "_run").running)
        tryCompare(c, "displayedVal", 250, 12000)
        const took = Date.now() - t0
        verify(took >= 1500, "counted up in " + took + " ms, under half of 3000")
        compare(text.text, "250 users")
        // Rising all the way (Qt's OutExpo curve overshoots the end by a
        // thousandth just before it lands on it, as the retarget test says).
        verify(Anim.monotonic(seen.map(v => Math.min(v, 250)), true), "" + seen)
    }

    function test_retargetGoesOnWithoutJump() {
        const c = make({})
        const run = part(c, "_run")
        c.value = 100
        tryVerify(() => c.displayedVal > 20, 5000)
        const seen = Anim.record(c, "displayedVal")
        const at = c.displayedVal
        c.value = 50
        compare(run.from, at)
        compare(run.to, 50)
        compare(run.duration, 700)
        verify(run.running)
        tryCompare(c, "displayedVal", 50, 5000)
        // No jump: every value passed lies between where it stood and 50
        // (Qt's OutExpo curve overshoots the end by a thousandth).
        const lo = Math.min(at, 50), hi = Math.max(at, 50)
        const slack = (hi - lo) * 0.002 + 1e-9
        verify(seen.every(v => v >= lo - slack && v <= hi + slack), "" + seen)
    }

    function test_texts_data() {
        return [
            { tag: "42.26 with 1 and %", value: 42.26, decimals: 1, suffix: "%", text: "42.3%" },
            { tag: "negative", value: -12.5, decimals: 0, prefix: "\u0394 ", text: "\u0394 -13" },
            { tag: "decimals -1 clamps", value: 3.7, decimals: -1, text: "4" },
            { tag: "decimals 101 clamps", value: 1, decimals: 101, text: "1." + "0".repeat(100) }
        ]
    }

    function test_texts(data) {
        const c = make({ duration: 0, decimals: data.decimals, prefix: data.prefix || "", suffix: data.suffix || "" })
        c.value = data.value
        compare(part(c, "_text").text, data.text)
    }

    function test_durationZeroIsImmediate() {
        const c = make({ duration: 0 })
        c.value = 80
        compare(c.displayedVal, 80)
        compare(part(c, "_run").running, false)
    }

    function test_sameValueStartsNothing() {
        const c = make({ duration: 0 })
        c.value = 5
        c.duration = 700
        c.value = 5
        compare(part(c, "_run").running, false)
    }

    function test_hostWriteShowsAtOnce() {
        const c = make({})
        c.displayedVal = 12
        compare(part(c, "_text").text, "12")
        c.value = 12.4
        compare(part(c, "_run").from, 12)
    }
}
