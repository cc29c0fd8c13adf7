import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Marquee"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component {
        id: marqueeComponent
        Marquee { width: 300 }
    }

    function make(props) {
        const m = createTemporaryObject(marqueeComponent, testCase, props || {})
        verify(m !== null)
        return m
    }

    // An empty text measures 0, so the gap alone sets the copy width.
    function test_duration_data() {
        return [
            { tag: "200 px at 60", gap: 200, speed: 60, dur: 3333 },
            { tag: "150 px at 60", gap: 150, speed: 60, dur: 2500 },
            { tag: "halves go up", gap: 3, speed: 2000, dur: 2 },
            { tag: "speed 0", gap: 64, speed: 0, dur: 8000 },
            { tag: "negative speed", gap: 64, speed: -5, dur: 8000 },
            { tag: "speed NaN", gap: 64, speed: NaN, dur: 8000 },
            { tag: "no width", gap: 0, speed: 60, dur: 8000 },
            { tag: "negative width", gap: -10, speed: 60, dur: 8000 }
        ]
    }
    function test_duration(data) {
        const m = make({ gap: data.gap, speed: data.speed })
        compare(m._cw, data.gap)
        compare(m._dur, data.dur)
    }

    function test_textWidthCounts() {
        const m = make({ text: "ticker" })
        const t1 = findChild(m, "_t1")
        compare(m._cw, t1.implicitWidth + 64)
        compare(m._dur, Math.round(m._cw / 60 * 1000))
    }

    function test_scrolls() {
        const m = make({ text: "news", speed: 400 })
        const t1 = findChild(m, "_t1")
        const t2 = findChild(m, "_t2")
        const seen = Anim.record(t1, "x")
        tryVerify(() => Anim.passedBetween(seen, -m._cw + 1, -1), 5000, "the first copy moves left")
        // The second copy stands one copy width to the right.
        compare(t2.x, t1.x + m._cw)
        verify(seen.every(x => x <= 0 && x >= -m._cw))
        compare(t1.textFormat, Text.PlainText)
        compare(t2.textFormat, Text.PlainText)
    }

    function test_emptyTextStandsStill() {
        const m = make({ text: "" })
        const t1 = findChild(m, "_t1")
        const seen = Anim.record(t1, "x")
        wait(100)
        compare(seen.length, 0)
        compare(t1.x, 0)
        compare(m._cw, 64)
        verify(m.implicitHeight > 0, "one line of the font high")
        m.text = "go"
        tryVerify(() => seen.length > 0, 5000, "a text starts the ticker")
        m.text = ""
        const stopped = seen.length
        wait(100)
        verify(seen.length <= stopped + 1, "an emptied text stops it")
    }

    function test_gapSwallowingTheTextStandsStill() {
        const m = make({ text: "x" })
        m.gap = -Math.ceil(findChild(m, "_t1").implicitWidth) - 1
        verify(m._cw <= 0)
        compare(m._dur, 8000)
        const seen = Anim.record(findChild(m, "_t1"), "x")
        wait(100)
        verify(seen.length <= 1)
    }

    function test_font() {
        const m = make({ text: "abc", pixelSize: 13.7 })
        const t1 = findChild(m, "_t1")
        compare(t1.font.pixelSize, 13)
        compare(findChild(m, "_t2").font.pixelSize, 13)
        compare(m.implicitHeight, t1.implicitHeight)
        compare(m.implicitWidth, 0)
        verify(m.clip)
        compare(m.pixelSize, 13.7)
    }
}
