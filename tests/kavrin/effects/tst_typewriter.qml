import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Typewriter"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: writerComponent
        Typewriter { }
    }

    function make(props) {
        const t = createTemporaryObject(writerComponent, testCase, props || {})
        verify(t !== null)
        return t
    }
    // Every displayed string from now on, with the time it showed up.
    function recordTexts(t) {
        const disp = findChild(t, "_disp")
        const seen = []
        const start = Date.now()
        disp.textChanged.connect(() => seen.push({ text: disp.text, at: Date.now() - start }))
        return seen
    }

    function test_typesAtItsPace() {
        const start = Date.now()
        const t = make({ text: "abc", showCursor: false })
        const disp = findChild(t, "_disp")
        compare(disp.text, "")
        const times = []
        disp.textChanged.connect(() => times.push({ text: disp.text, at: Date.now() - start }))
        tryCompare(disp, "text", "abc", 5000)
        compare(times.map(s => s.text), ["a", "ab", "abc"])
        // Each character a full interval after the one before: never early.
        verify(times[0].at >= 45, "a after " + times[0].at)
        verify(times[1].at - times[0].at >= 45)
        verify(times[2].at - times[1].at >= 45)
        wait(120)
        compare(disp.text, "abc", "complete without loop: it stays")
        verify(!findChild(t, "_typeTimer").running)
        compare(t.implicitWidth, disp.implicitWidth)
    }

    function test_cursorBlinks() {
        const t = make({ text: "" })
        const disp = findChild(t, "_disp")
        compare(disp.text, "|", "the glyph alone for an empty text")
        const seen = []
        const start = Date.now()
        t._cursorVisibleChanged.connect(() => seen.push({ v: t._cursorVisible, at: Date.now() - start }))
        tryVerify(() => seen.length >= 2, 5000, "two phases passed")
        compare(seen[0].v, false)
        compare(seen[1].v, true)
        // Its 530 ms are the animation clock's, which may run a little ahead
        // of the wall clock on its first frames: half of it holds.
        verify(seen[1].at - seen[0].at >= 530 / 2, "shown for 530 ms, saw " + (seen[1].at - seen[0].at))
        // Turned off and on: it restarts visible.
        tryCompare(t, "_cursorVisible", false, 5000)
        t.showCursor = false
        compare(disp.text, "")
        t.showCursor = true
        compare(t._cursorVisible, true)
        compare(disp.text, "|")
    }

    function test_loop() {
        const t = make({ text: "abc", loop: true, pauseMs: 200, speed: 30, showCursor: false })
        const seen = recordTexts(t)
        tryVerify(() => seen.length >= 5, 5000, "typed, paused and started over")
        compare(seen.map(s => s.text).slice(0, 5), ["a", "ab", "abc", "", "a"])
        verify(seen[3].at - seen[2].at >= 190, "the pause, saw " + (seen[3].at - seen[2].at))
        verify(seen[4].at - seen[3].at >= 25, "a comes back a typing interval later")
    }

    function test_textChangeRestartsAndPendingPauseFires() {
        // A long pause, so that the new text is typed out well before it fires.
        const t = make({ text: "ab", loop: true, pauseMs: 1500, speed: 20, showCursor: false })
        const disp = findChild(t, "_disp")
        tryCompare(disp, "text", "ab", 5000)
        verify(findChild(t, "_pauseTimer").running)
        const seen = recordTexts(t)
        t.text = "xyz"
        compare(t._pos, 0)
        tryVerify(() => seen.some(s => s.text === "xyz"), 5000)
        // The pause started by the old text still fires and starts over.
        tryVerify(() => seen.length > 0 && seen.map(s => s.text).lastIndexOf("") > seen.map(s => s.text).indexOf("xyz"), 5000,
                  "the pending pause dropped the new text back")
        const texts = seen.map(s => s.text)
        compare(texts.slice(0, 4), ["", "x", "xy", "xyz"])
    }

    function test_sameTextChangesNothing() {
        const t = make({ text: "abcd", speed: 40, showCursor: false })
        tryVerify(() => t._pos >= 2, 5000)
        const pos = t._pos
        t.text = "abcd"
        verify(t._pos >= pos)
    }

    function test_emojiTakesTwoTicks() {
        const t = make({ text: "\uD83D\uDE00", showCursor: false, speed: 30 })
        const seen = recordTexts(t)
        tryCompare(t, "_pos", 2, 5000)
        compare(seen.length, 2)
        compare(seen[0].text, "\uD83D", "half a surrogate pair after the first tick")
        compare(seen[1].text, "\uD83D\uDE00")
    }

    function test_oneCharacter() {
        const t = make({ text: "x", showCursor: false })
        tryCompare(t, "_pos", 1, 5000)
        verify(!findChild(t, "_typeTimer").running)
    }

    function test_plainAndFont() {
        const t = make({ text: "<b>x</b>", pixelSize: 15.9, speed: 10 })
        const disp = findChild(t, "_disp")
        compare(disp.textFormat, Text.PlainText)
        compare(disp.font.pixelSize, 15)
        tryCompare(t, "_pos", 8, 5000)
        verify(disp.text.startsWith("<b>x</b>"))
    }
}
