import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "KeyframeEditor"
    width: 1000
    height: 400
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        KeyframeEditor {}
    }

    Component {
        id: boundComponent
        Item {
            id: host
            property alias editor: editor
            property real held: 2
            width: 600
            height: 240
            KeyframeEditor { id: editor; duration: 20 }
            Binding { target: editor; property: "currentTime"; value: host.held }
        }
    }

    SignalSpy { id: timeSpy; signalName: "timeChanged" }
    SignalSpy { id: movedSpy; signalName: "keyframeMoved" }

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        timeSpy.target = e
        timeSpy.clear()
        movedSpy.target = e
        movedSpy.clear()
        waitForRendering(e)
        return e
    }

    function flick(e) { return findChild(e, "_timelineFlick") }
    function ruler(e) { return findChild(e, "_ruler") }

    // Drags a marker by its centre in its row: the marker itself is turned
    // by 45 degrees, so offsets in its own coordinates would run diagonally.
    // The press lands 3 px left of the centre, inside the diamond and inside
    // the view also when the marker stands at the content's right end.
    // The first step passes the drag threshold; the marker follows the
    // travel after it.
    function dragMarker(m, dx, dy) {
        const row = m.parent
        const x = m.x + 3
        const y = m.y + 6
        mousePress(row, x, y)
        mouseMove(row, x + (dx < 0 ? -12 : 12), y)
        mouseMove(row, x + dx, y + dy)
        mouseRelease(row, x + dx, y + dy)
    }

    function markers(e) {
        const out = []
        const walk = function (it) {
            for (let i = 0; i < it.children.length; ++i) {
                if (it.children[i].objectName === "_marker")
                    out.push(it.children[i])
                walk(it.children[i])
            }
        }
        walk(flick(e).contentItem)
        return out
    }

    function test_scale() {
        const e = make()
        compare(e._pxPerSec, 50)
        compare(e._labelW, 100)
        compare(flick(e).contentWidth, 540)
        compare(flick(e).width, 500)
        compare(findChild(e, "_rulerArea").width, 500)
        e.zoom = 2
        compare(flick(e).contentWidth, 10 * 100 + 40)
        e.duration = Infinity
        compare(flick(e).contentWidth, 40)
        compare(e._rulerTicks(500, 0).length, 1)
    }

    function test_ticks_data() {
        const all = function (from, to, step) { const o = []; for (let t = from; t <= to; t += step) o.push(t); return o }
        return [
            { tag: "defaults", zoom: 1, dur: 10, off: 0, ts: all(0, 10, 1), labels: all(0, 10, 1) },
            { tag: "zoom 0.4", zoom: 0.4, dur: 10, off: 0, ts: all(0, 10, 2), labels: [0, 10] },
            { tag: "zoom 0.39", zoom: 0.39, dur: 10, off: 0, ts: [0, 5, 10], labels: [0] },
            { tag: "zoom 0.2 multiples of 25", zoom: 0.2, dur: 60, off: 0, ts: all(0, 50, 5), labels: [0, 25, 50] },
            { tag: "duration 10.5 ends at 10", zoom: 1, dur: 10.5, off: 0, ts: all(0, 10, 1), labels: all(0, 10, 1) },
            { tag: "duration 0", zoom: 1, dur: 0, off: 0, ts: [0], labels: [0] },
            { tag: "negative duration", zoom: 1, dur: -1, off: 0, ts: [], labels: [] },
            { tag: "x -10 drawn", zoom: 1, dur: 20, off: 60, ts: all(1, 11, 1), labels: all(1, 11, 1) },
            { tag: "x -10.5 not", zoom: 1, dur: 20, off: 60.5, ts: all(2, 11, 1), labels: all(2, 11, 1) },
            { tag: "long timeline walks only the view", zoom: 0.2, dur: 3600, off: 20000, ts: all(2000, 2050, 5), labels: [2000, 2025, 2050] }
        ]
    }

    function test_ticks(data) {
        const e = make({ zoom: data.zoom, duration: data.dur })
        const ticks = e._rulerTicks(500, data.off)
        compare(ticks.map(t => t.t), data.ts)
        compare(ticks.filter(t => t.label !== "").map(t => t.t), data.labels)
        for (const t of ticks) {
            compare(t.x, t.t * e._pxPerSec - data.off)
            if (t.label !== "")
                compare(t.label, t.t + "s")
        }
    }

    // Read from the canvas itself: it lies nested in the editor's layout.
    function test_rulerPixels() {
        const e = make({ currentTime: 2 })
        const r = ruler(e)
        const counter = CanvasTest.paintCounter(r)
        r.requestPaint()
        tryVerify(() => counter.count > 0)
        const ctx = r.getContext("2d")
        const px = (x, y) => ctx.getImageData(x, y, 1, 1).data
        // The tick of 1 s at x 50, lower 40 % only; the playhead 2 px at 99..100.
        verify(px(50, 22)[3] > 200)
        compare(px(50, 5)[3], 0)
        compare(px(51, 22)[3], 0)
        const head = px(99, 3)
        verify(Qt.colorEqual(Qt.rgba(head[0] / 255, head[1] / 255, head[2] / 255, 1), Theme.primary), head)
        verify(px(100, 3)[3] > 200)
        compare(px(101, 3)[3], 0)
        compare(px(98, 3)[3], 0)
        // A label "1s" to the right of its tick, above the baseline at 14.
        let ink = 0
        for (let x = 52; x < 64; ++x)
            for (let y = 5; y < 14; ++y)
                ink = Math.max(ink, px(x, y)[3])
        verify(ink > 100)
    }

    function test_readout_data() {
        return [
            { tag: "0", t: 0, text: "0.00s" },
            { tag: "12.5", t: 12.5, text: "12.50s" },
            { tag: "pi", t: 3.14159, text: "3.14s" },
            { tag: "half up on the exact double", t: 0.125, text: "0.13s" },
            { tag: "negative", t: -1.5, text: "-1.50s" }
        ]
    }

    function test_readout(data) {
        const e = make({ currentTime: data.t })
        compare(findChild(e, "_readout").text, data.text)
    }

    function test_seek() {
        const e = make({ duration: 20 })
        flick(e).contentX = 380
        const area = findChild(e, "_seekArea")
        const paints = ruler(e).paints
        mouseClick(area, 120, 10)
        compare(e.currentTime, 10)
        compare(timeSpy.count, 1)
        compare(timeSpy.signalArguments[0][0], 10)
        tryVerify(() => ruler(e).paints > paints)
    }

    function test_seekDefaults_data() {
        return [
            { tag: "30 px", dur: 10, x: 30, t: 0.6 },
            { tag: "limited to the duration", dur: 5, x: 400, t: 5 },
            { tag: "negative duration", dur: -2, x: 100, t: 0 },
            { tag: "zoom 0 reports 0", dur: 10, x: 100, t: 0, zoom: 0 }
        ]
    }

    function test_seekDefaults(data) {
        const e = make({ duration: data.dur, zoom: data.zoom === undefined ? 1 : data.zoom })
        mouseClick(findChild(e, "_seekArea"), data.x, 10)
        compare(e.currentTime, data.t)
        compare(timeSpy.signalArguments[0][0], data.t)
    }

    function test_rewind() {
        const e = make()
        mouseClick(findChild(e, "_rewind"))
        compare(timeSpy.count, 1)
        compare(timeSpy.signalArguments[0][0], 0)
        e.currentTime = 4
        compare(timeSpy.count, 1)
        mouseClick(findChild(e, "_rewind"))
        compare(e.currentTime, 0)
        compare(timeSpy.count, 2)
    }

    // One scroll step asks for the ruler twice and paints it once; the grid
    // does not repaint for it.
    function test_repaints() {
        const e = make({ duration: 20, tracks: [{ label: "a" }, { label: "b" }] })
        const r = ruler(e)
        const grid = findChild(e, "_grid")
        tryVerify(() => r.paints > 0 && grid.paints > 0)
        CanvasTest.quiet(testCase, r, () => r.paints + grid.paints)
        const rulerBefore = r.paints
        const gridBefore = grid.paints
        flick(e).contentX = 100
        tryVerify(() => r.paints === rulerBefore + 1)
        compare(e._rulerTicks(500, 100).filter(t => t.x === 0)[0].t, 2)
        // A second paint asked for would be made before the next frame.
        CanvasTest.nextFrame(testCase, r)
        compare(r.paints, rulerBefore + 1)
        compare(grid.paints, gridBefore)
        e.currentTime = 3
        tryVerify(() => r.paints === rulerBefore + 2)
        compare(grid.paints, gridBefore)
        e.tracks = [{ label: "a" }, { label: "b" }]
        tryVerify(() => grid.paints > gridBefore)
        const afterTracks = grid.paints
        e.zoom = 2
        tryVerify(() => grid.paints > afterTracks)
        // Scrolled by 100, the ruler's left edge shows 1 s at zoom 2.
        compare(flick(e).contentX, 100)
        compare(e._rulerTicks(500, 100).filter(t => t.x === 0)[0].t, 1)
    }

    // A change of the duration or of the colours the ruler draws repaints
    // it at once; the grid repaints when its content size changes.
    function test_durationAndThemeRepaintTheRuler() {
        const e = make({ tracks: [{}] })
        const r = ruler(e)
        const grid = findChild(e, "_grid")
        tryVerify(() => r.paints > 0 && grid.paints > 0)
        let before = r.paints
        const gridBefore = grid.paints
        e.duration = 8
        tryVerify(() => r.paints > before)
        tryVerify(() => grid.paints > gridBefore)
        before = r.paints
        Theme.dark = true
        tryVerify(() => r.paints > before)
        Theme.dark = false
    }

    function test_lanes() {
        const e = make({ tracks: [{ label: "Position", color: "#ff0000", keyframes: [{ time: 1 }, { time: 2.5 }] },
                                  { keyframes: [{ time: 0 }] },
                                  { label: "An extremely long track label", color: "" }] })
        const labels = []
        const col = findChild(e, "_labelList")
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_labelRow")
                labels.push(col.children[i])
        compare(labels.length, 3)
        compare(findChild(labels[0], "_label").text, "Position")
        compare(findChild(labels[1], "_label").text, "Track")
        compare(findChild(labels[0], "_label").width, 64)
        verify(findChild(labels[2], "_label").truncated)
        verify(Qt.colorEqual(findChild(labels[1], "_dot").color, Theme.primary))
        verify(Qt.colorEqual(findChild(labels[0], "_dot").color, "#ff0000"))
        const m = markers(e)
        compare(m.length, 3)
        compare(m[0].x, 50 - 6)
        compare(m[1].x, 125 - 6)
        compare(m[0].y, 12)
        compare(m[0].trackIdx, 0)
        compare(m[2].trackIdx, 1)
        verify(Qt.colorEqual(m[0].color, "#ff0000"))
        verify(Qt.colorEqual(m[2].border.color, Theme.primary))
        compare(findChild(e, "_playhead").height, 3 * 36)
    }

    function test_secondLines_data() {
        return [
            { tag: "10", dur: 10, zoom: 1, n: 11 },
            { tag: "10.5", dur: 10.5, zoom: 1, n: 11 },
            { tag: "zoom 0.2 still every second", dur: 10, zoom: 0.2, n: 11 },
            { tag: "0", dur: 0, zoom: 1, n: 1 }
        ]
    }

    function test_secondLines(data) {
        const e = make({ duration: data.dur, zoom: data.zoom, tracks: [{}] })
        const lines = e._secondLines(0, flick(e).contentWidth)
        compare(lines.length, data.n)
        compare(lines[lines.length - 1], Math.floor(data.dur))
        // Tiles share the lines without doubles.
        compare(e._secondLines(0, 100).concat(e._secondLines(100, 1000)).length, e._secondLines(0, 1100).length)
    }

    function test_gridPixels_data() {
        return [{ tag: "light", dark: false, alpha: 0.03 }, { tag: "dark", dark: true, alpha: 0.1 }]
    }

    function test_gridPixels(data) {
        Theme.dark = data.dark
        const e = make({ tracks: [{}, {}, {}] })
        const tile = findChild(e, "_gridTile")
        verify(tile !== null)
        const counter = CanvasTest.paintCounter(tile)
        tile.requestPaint()
        tryVerify(() => counter.count > 0)
        tryVerify(() => tile.available)
        const ctx = tile.getContext("2d")
        const even = ctx.getImageData(25, 10, 1, 1).data
        const odd = ctx.getImageData(25, 40, 1, 1).data
        const line = ctx.getImageData(50, 40, 1, 1).data
        Theme.dark = false
        compare(even[3], 0)
        verify(Math.abs(odd[3] / 255 - data.alpha) < 0.01, "odd lane alpha " + odd[3])
        verify(line[3] > 200, "second line at 1 s")
    }

    function test_drag() {
        // Nine seconds fit the view: a timeline that can scroll sideways may
        // take a sideways drag over, as the platform lets it.
        const e = make({ duration: 9, tracks: [{ keyframes: [{ time: 2 }, { time: 4, value: 9 }] }] })
        const m = markers(e)
        // Pressed and released without moving: its own time.
        mouseClick(m[1], 6, 6)
        compare(movedSpy.count, 1)
        compare(movedSpy.signalArguments[0][0], 0)
        compare(movedSpy.signalArguments[0][1], 1)
        compare(movedSpy.signalArguments[0][2], 4)
        // Dragged 100 px to the right (less the drag threshold): the time of
        // the dropped centre, and no vertical move.
        dragMarker(m[0], 100, 30)
        compare(movedSpy.count, 2)
        compare(movedSpy.signalArguments[1][1], 0)
        verify(m[0].x > 94 + 80 && m[0].x <= 94 + 100, m[0].x)
        // The marker follows the travel after the threshold step.
        compare(m[0].x, 94 + 100 - 12)
        compare(movedSpy.signalArguments[1][2], (m[0].x + 6) / 50)
        compare(m[0].y, 12)
        // Past the end: exactly the duration.
        dragMarker(m[0], 400, 0)
        compare(movedSpy.signalArguments[2][2], 9)
        compare(m[0].x, 450 - 6)
        // Past the start: exactly 0.
        dragMarker(m[0], -500, 0)
        compare(movedSpy.signalArguments[3][2], 0)
        compare(m[0].x, -6)
        // A double click emits twice.
        mouseDoubleClickSequence(m[1], 6, 6)
        compare(movedSpy.count, 6)
        // The host confirms by assigning: every marker at its stored time.
        e.tracks = [{ keyframes: [{ time: 2 }, { time: 4 }] }]
        compare(markers(e)[0].x, 100 - 6)
    }

    function test_overlapLaterTakesThePress() {
        const e = make({ tracks: [{ keyframes: [{ time: 3 }, { time: 3 }] }] })
        mouseClick(markers(e)[0], 6, 6)
        compare(movedSpy.signalArguments[0][1], 1)
    }

    function test_outsideKeyframeReportsClamped() {
        const e = make({ tracks: [{ keyframes: [{ time: 12 }] }] })
        flick(e).contentX = 40
        compare(markers(e)[0].x, 600 - 6)
        e.tracks = [{ keyframes: [{ time: -0.05 }] }]
        flick(e).contentX = 0
        const m = markers(e)[0]
        compare(m.x, -2.5 - 6)
        mouseClick(m, 11, 6)
        compare(movedSpy.signalArguments[0][2], 0)
    }

    function test_labelsFollowScroll() {
        const tracks = []
        for (let i = 0; i < 20; ++i)
            tracks.push({ label: "t" + i })
        const e = make({ tracks: tracks })
        flick(e).contentY = 100
        compare(findChild(e, "_labelList").y, -100)
        flick(e).contentY = -30
        compare(findChild(e, "_labelList").y, 30)
    }

    function test_zoomZeroReleases() {
        const e = make({ tracks: [{ keyframes: [{ time: 2 }] }] })
        e.zoom = 0
        mouseClick(markers(e)[0], 6, 6)
        compare(movedSpy.signalArguments[0][2], 0)
    }

    function test_hostBinding() {
        const host = createTemporaryObject(boundComponent, testCase)
        const e = host.editor
        waitForRendering(host)
        timeSpy.target = e
        timeSpy.clear()
        compare(e.currentTime, 2)
        host.held = 5
        compare(e.currentTime, 5)
        compare(timeSpy.count, 0)
        mouseClick(findChild(e, "_seekArea"), 100, 10)
        compare(e.currentTime, 2)
        compare(timeSpy.count, 1)
        host.held = 7
        compare(e.currentTime, 7)
    }
}
