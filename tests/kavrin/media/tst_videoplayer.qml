import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "VideoPlayer"
    width: 700
    height: 400
    visible: true
    when: windowShown
    property var spies: null

    Component { id: playerComponent; VideoPlayer {} }
    Component { id: spyComponent; SignalSpy {} }

    function make(props) {
        const p = createTemporaryObject(playerComponent, testCase, props || {})
        verify(p !== null)
        const m = {}
        for (const s of ["playPauseClicked", "seekRequested", "volumeAdjusted", "muteToggled", "fullscreenClicked"])
            m[s] = createTemporaryObject(spyComponent, testCase, { target: p, signalName: s })
        testCase.spies = m
        waitForRendering(p)
        return p
    }
    function part(p, n) { return findChild(p, n) }

    function test_defaults() {
        const p = make()
        compare(p.implicitWidth, 640)
        compare(p.implicitHeight, 360)
        compare(part(p, "_time").text, "0:00 / 0:01")
        compare(part(p, "_placeholder").name, Icons.play)
        compare(part(p, "_placeholder").size, 48)
        compare(part(p, "_placeholder").visible, true)
        compare(part(p, "_fullscreenButton").width, 28)
        p.source = "movie.mp4"
        compare(part(p, "_placeholder").visible, false)
        const strip = part(p, "_strip")
        compare(strip.mapToItem(part(p, "_overlay"), 0, 0).y, 8)
        compare(strip.width, 640 - 24)
    }

    function test_speaker_data() {
        return [
            { tag: "muted", muted: true, volume: 0.8, glyph: Icons.speakerX },
            { tag: "exactly 0", muted: false, volume: 0, glyph: Icons.speakerX },
            { tag: "0.49", muted: false, volume: 0.49, glyph: Icons.speakerLow },
            { tag: "negative", muted: false, volume: -0.2, glyph: Icons.speakerLow },
            { tag: "0.5", muted: false, volume: 0.5, glyph: Icons.speakerHigh },
            { tag: "1.5", muted: false, volume: 1.5, glyph: Icons.speakerHigh }
        ]
    }

    function test_speaker(data) {
        const p = make({ muted: data.muted, volume: data.volume })
        compare(part(p, "_speaker").name, data.glyph)
        compare(part(p, "_volumeFill").width, 60 * data.volume)
    }

    function test_playGlyph() {
        const p = make()
        const label = () => part(p, "_playButtonGlyph").name
        compare(label(), Icons.play)
        p.playing = true
        compare(label(), Icons.pause)
        compare(part(p, "_fullscreenButtonGlyph").name, Icons.cornersOut)
    }

    function test_seek() {
        const p = make({ duration: 200 })
        const strip = part(p, "_strip")
        mouseClick(strip, 0, 8)
        compare(spies.seekRequested.signalArguments[0][0], 0)
        mouseClick(strip, strip.width / 4, 8)
        fuzzyCompare(spies.seekRequested.signalArguments[1][0], 50, 1e-9)
        mouseClick(strip, strip.width - 1, 2)
        verify(spies.seekRequested.signalArguments[2][0] < 200, "never the duration")
        compare(p.position, 0)
        // The value is taken at the release.
        mousePress(strip, 10, 8)
        mouseRelease(strip, strip.width / 2, 8)
        fuzzyCompare(spies.seekRequested.signalArguments[3][0], 100, 1e-9)
        mouseDoubleClickSequence(strip, strip.width / 2, 8)
        compare(spies.seekRequested.count, 6, "a double click emits twice")
    }

    function test_touchTap() {
        const p = make()
        const button = part(p, "_playButton")
        const c = button.mapToItem(testCase, 16, 16)
        touchEvent(testCase).press(0, testCase, c.x, c.y).commit()
        touchEvent(testCase).release(0, testCase, c.x, c.y).commit()
        tryCompare(spies.playPauseClicked, "count", 1)
    }

    function test_otherControls() {
        const p = make()
        mouseClick(part(p, "_volumeTrack"), 15, 2)
        fuzzyCompare(spies.volumeAdjusted.signalArguments[0][0], 0.25, 1 / 60)
        mouseClick(part(p, "_speaker"))
        mouseClick(part(p, "_fullscreenButton"))
        mouseClick(part(p, "_playButton"))
        compare(spies.muteToggled.count, 1)
        compare(spies.fullscreenClicked.count, 1)
        compare(spies.playPauseClicked.count, 1)
        compare(p.muted, false)
        const b = part(p, "_playButton")
        mouseMove(b, 16, 16)
        tryVerify(() => Qt.colorEqual(b.color, Qt.rgba(1, 1, 1, 0.15)))
    }

    function test_hiddenControlsEmitNothing() {
        const p = make({ showControls: false })
        const strip = part(p, "_strip")
        const at = (item, x, y) => item.mapToItem(p, x, y)
        for (const name of ["_strip", "_playButton", "_fullscreenButton", "_volumeTrack", "_speaker"]) {
            const q = at(part(p, name), 2, 2)
            mouseClick(p, q.x, q.y)
        }
        for (const s in spies)
            compare(spies[s].count, 0, s)
        compare(part(p, "_overlay").visible, false)
    }

    function test_time_data() {
        return [
            { tag: "62 minutes", position: 3725, duration: 59.9, text: "62:05 / 0:59" },
            { tag: "negative", position: -5, duration: 1, text: "-0:05 / 0:01" },
            { tag: "not a number", position: NaN, duration: -Infinity, text: "0:00 / 0:00" }
        ]
    }

    function test_time(data) {
        compare(part(make({ position: data.position, duration: data.duration }), "_time").text, data.text)
    }

    function test_fill_data() {
        return [
            { tag: "half", position: 50, duration: 100, ratio: 0.5 },
            { tag: "past the end", position: 150, duration: 100, ratio: 1 },
            { tag: "no duration", position: 5, duration: 0, ratio: 0 },
            { tag: "negative duration", position: 5, duration: -10, ratio: 0 }
        ]
    }

    function test_fill(data) {
        const p = make({ position: data.position, duration: data.duration })
        const fill = part(p, "_fill")
        compare(fill.width, part(p, "_strip").width * data.ratio, "no animation at creation")
    }

    function test_fillAnimates() {
        const p = make({ duration: 100 })
        const fill = part(p, "_fill")
        const full = part(p, "_strip").width
        const seen = Anim.record(fill, "width")
        Anim.animates(testCase, () => { p.position = 100 }, () => fill.width === full, 500, "the fill grows")
        verify(Anim.monotonic(seen, true))
    }
}
