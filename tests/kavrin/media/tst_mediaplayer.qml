import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MediaPlayer"
    width: 500
    height: 300
    visible: true
    when: windowShown
    property var spies: null

    Component { id: playerComponent; MediaPlayer { width: 400; height: 160 } }
    Component { id: spyComponent; SignalSpy {} }

    function make(props) {
        const p = createTemporaryObject(playerComponent, testCase, props || {})
        verify(p !== null)
        const m = {}
        for (const s of ["playPauseClicked", "skipBackClicked", "skipForwardClicked", "seeked",
                         "volumeRequested", "shuffleToggled", "loopToggled"])
            m[s] = createTemporaryObject(spyComponent, testCase, { target: p, signalName: s })
        testCase.spies = m
        waitForRendering(p)
        return p
    }
    function part(p, n) { return findChild(p, n) }
    function glyph(p, n) { return part(p, n).name }

    function test_defaults() {
        const p = make()
        compare(part(p, "_title").text, "No track")
        verify(Qt.colorEqual(part(p, "_title").color, Theme.textDisabled))
        compare(part(p, "_artist").visible, false)
        compare(part(p, "_placeholder").visible, true)
        compare(glyph(p, "_placeholder"), Icons.playlist)
        compare(part(p, "_elapsed").text, "0:00")
        compare(part(p, "_total").text, "0:00")
        compare(glyph(p, "_volumeIcon"), Icons.speakerHigh)
        compare(part(p, "_volumeFill").width, 64)
        compare(part(p, "_seekFill").width, 0)
        compare(glyph(p, "_playGlyph"), Icons.play)
        verify(Qt.colorEqual(part(p, "_shuffleGlyph").color, Theme.textSecondary))
        verify(Qt.colorEqual(part(p, "_loopGlyph").color, Theme.textSecondary))
        compare(p.implicitWidth, 400)
        // As tall as its three rows with the margins: the transport row
        // stays inside the card.
        compare(p.implicitHeight, part(p, "_rows").implicitHeight + 2 * Theme.sp3)
        verify(p.implicitHeight > 88)
        p.title = "  "
        compare(part(p, "_title").text, "  ", "spaces are a title")
        p.playing = true
        compare(glyph(p, "_playGlyph"), Icons.pause)
    }

    function test_times_data() {
        return [
            { tag: "half of 245 s", position: 0.5, duration: 245, elapsed: "2:02", total: "4:05" },
            { tag: "the end of 60 s", position: 1, duration: 60, elapsed: "1:00", total: "1:00" },
            { tag: "an hour and more", position: 1, duration: 3725, elapsed: "62:05", total: "62:05" },
            { tag: "floor, not nearest", position: 1, duration: 59.9, elapsed: "0:59", total: "0:59" },
            { tag: "negative", position: 1, duration: -5, elapsed: "-0:05", total: "-0:05" },
            { tag: "negative minutes", position: 1, duration: -65, elapsed: "-1:05", total: "-1:05" },
            { tag: "NaN", position: NaN, duration: 10, elapsed: "0:00", total: "0:10" },
            { tag: "infinity", position: 0.5, duration: Infinity, elapsed: "0:00", total: "0:00" }
        ]
    }

    function test_times(data) {
        const p = make({ position: data.position, duration: data.duration })
        compare(part(p, "_elapsed").text, data.elapsed)
        compare(part(p, "_total").text, data.total)
    }

    function test_volumeGlyph_data() {
        return [
            { tag: "0", volume: 0, glyph: "speakerX" },
            { tag: "0.01", volume: 0.01, glyph: "speakerNone" },
            { tag: "0.39", volume: 0.39, glyph: "speakerNone" },
            { tag: "0.4", volume: 0.4, glyph: "speakerLow" },
            { tag: "0.69", volume: 0.69, glyph: "speakerLow" },
            { tag: "0.7", volume: 0.7, glyph: "speakerHigh" },
            { tag: "1", volume: 1, glyph: "speakerHigh" }
        ]
    }

    function test_volumeGlyph(data) {
        const p = make({ volume: data.volume })
        compare(glyph(p, "_volumeIcon"), Icons[data.glyph])
        compare(part(p, "_volumeFill").width, 64 * data.volume)
    }

    function test_volumeRequests() {
        const p = make({ volume: 0.3 })
        mouseClick(part(p, "_volumeIcon"))
        compare(spies.volumeRequested.count, 1)
        compare(spies.volumeRequested.signalArguments[0][0], 0)
        compare(p.volume, 0.3, "the glyph waits for the host")
        p.volume = 0
        mouseClick(part(p, "_volumeIcon"))
        compare(spies.volumeRequested.signalArguments[1][0], 1)
        mouseClick(part(p, "_volumeTrack"), 16, 2)
        compare(spies.volumeRequested.signalArguments[2][0], 0.25)
        mouseClick(part(p, "_volumeTrack"), 16, 2, Qt.RightButton)
        compare(spies.volumeRequested.count, 3, "other buttons do nothing")
        p.volume = 1.5
        compare(part(p, "_volumeFill").width, 96)
    }

    function test_seek() {
        const p = make({ position: 0.2, duration: 100 })
        const track = part(p, "_seekTrack")
        const w = track.width
        verify(w > 100)
        mouseClick(track, Math.round(w * 0.75), 2)
        compare(spies.seeked.count, 1)
        fuzzyCompare(spies.seeked.signalArguments[0][0], 0.75, 1 / w)
        compare(p.position, 0.2)
        spies.seeked.clear()
        mousePress(track, w / 2, 2)
        compare(spies.seeked.count, 0, "a press alone emits nothing")
        mouseMove(track, w + 40, 2)
        mouseMove(track, w + 80, 30)
        compare(spies.seeked.count, 2)
        compare(spies.seeked.signalArguments[0][0], 1)
        compare(spies.seeked.signalArguments[1][0], 1)
        verify(part(p, "_thumb").visible, "the thumb shows while pressed")
        mouseMove(track, -30, 2)
        compare(spies.seeked.signalArguments[2][0], 0)
        mouseRelease(track, -30, 2)
        compare(spies.seeked.count, 3, "a release off the track adds nothing")
    }

    function test_hoverShowsThumb() {
        const p = make({ position: 0.5, duration: 10 })
        const track = part(p, "_seekTrack")
        const thumb = part(p, "_thumb")
        compare(thumb.visible, false)
        mouseMove(track, 30, 2)
        tryCompare(thumb, "visible", true)
        compare(thumb.x, track.width * 0.5 - 6)
        compare(thumb.y, -4)
        compare(spies.seeked.count, 0)
        mouseMove(p, 5, 150)
        tryCompare(thumb, "visible", false)
        // A position past the end fills the track and no more.
        p.position = 1.2
        compare(part(p, "_seekFill").width, track.width)
    }

    function test_toggles_data() {
        return [
            { tag: "shuffle off", cell: "_shuffle", prop: "shuffle", spy: "shuffleToggled", value: false },
            { tag: "shuffle on", cell: "_shuffle", prop: "shuffle", spy: "shuffleToggled", value: true },
            { tag: "loop off", cell: "_loop", prop: "loop", spy: "loopToggled", value: false },
            { tag: "loop on", cell: "_loop", prop: "loop", spy: "loopToggled", value: true }
        ]
    }

    function test_toggles(data) {
        const props = {}
        props[data.prop] = data.value
        const p = make(props)
        mouseClick(part(p, data.cell))
        compare(spies[data.spy].count, 1)
        compare(spies[data.spy].signalArguments[0][0], !data.value)
        compare(p[data.prop], data.value)
        verify(Qt.colorEqual(part(p, data.cell + "Glyph").color, data.value ? Theme.primary : Theme.textSecondary))
    }

    function test_transport() {
        const p = make()
        mouseClick(part(p, "_skipBack"))
        mouseClick(part(p, "_playDisc"))
        mouseClick(part(p, "_playDisc"))
        mouseClick(part(p, "_skipForward"))
        compare(spies.skipBackClicked.count, 1)
        compare(spies.playPauseClicked.count, 2)
        compare(spies.skipForwardClicked.count, 1)
        const disc = part(p, "_playDisc")
        mouseMove(disc, 20, 20)
        tryVerify(() => Qt.colorEqual(disc.color, Theme.primaryHover))
    }

    function test_cover() {
        const p = make({ coverUrl: Qt.resolvedUrl("red.png") })
        const img = part(p, "_coverImage")
        tryCompare(img, "status", Image.Ready)
        compare(img.visible, true)
        compare(part(p, "_placeholder").visible, false)
        p.coverUrl = Qt.resolvedUrl("missing-cover.png")
        tryCompare(img, "status", Image.Error)
        compare(img.visible, false, "a failing cover shows no image")
        compare(part(p, "_placeholder").visible, false, "and no placeholder")
        p.coverUrl = ""
        compare(part(p, "_placeholder").visible, true)
    }

    function test_darkTheme() {
        const before = Theme.dark
        const p = make({ title: "Song" })
        Theme.dark = true
        verify(Qt.colorEqual(part(p, "_title").color, "#F4F7FB"))
        verify(Qt.colorEqual(part(p, "_shuffleGlyph").color, "#AAB4C4"))
        verify(Qt.colorEqual(part(p, "_playGlyph").color, "#ffffff"))
        Theme.dark = before
    }

    function test_artist() {
        const p = make({ title: "Song", artist: "Band" })
        compare(part(p, "_artist").visible, true)
        verify(Qt.colorEqual(part(p, "_title").color, Theme.textPrimary))
    }
}
