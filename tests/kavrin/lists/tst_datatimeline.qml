import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "DataTimeline"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: tlComponent
        DataTimeline { }
    }

    Component {
        id: hostComponent
        Item {
            id: host
            property real zoom: 2
            property alias timeline: _tl
            width: 480; height: 120
            DataTimeline { id: _tl }
            Binding { target: _tl; property: "zoomLevel"; value: host.zoom }
        }
    }

    SignalSpy { id: spy; signalName: "eventClicked" }

    function make(events, props) {
        const p = props || {}
        const t = createTemporaryObject(tlComponent, testCase, p)
        verify(t !== null)
        // Assigned after creation: initial properties would convert the maps.
        t.timelineEvents = events
        spy.target = t
        spy.clear()
        return t
    }

    function events(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ label: "E" + i, date: "2024-0" + (i % 9 + 1), description: "d" + i, extra: i })
        return out
    }

    function markerCentre(t, i) {
        const m = findChild(findChild(t, "_slot" + i), "_marker")
        return m.mapToItem(findChild(t, "_flick").contentItem, m.width / 2, 0).x
    }

    function test_geometry_data() {
        return [
            { tag: "six", n: 6, zoom: 1, content: 780, markers: [ 120, 240, 360, 480, 600, 720 ], track: [ 60, 720 ] },
            { tag: "one", n: 1, zoom: 1, content: 480, markers: [ 120 ], track: [ 60, 420 ] },
            { tag: "empty", n: 0, zoom: 1, content: 480, markers: [], track: [ 60, 420 ] },
            { tag: "empty zoom 4", n: 0, zoom: 4, content: 480, markers: [], track: [ 240, 240 ] },
            { tag: "host zoom 5", n: 2, zoom: 5, content: 1500, markers: [ 600, 1200 ], track: [ 300, 1200 ] }
        ]
    }

    function test_geometry(data) {
        const t = make(events(data.n), { zoomLevel: data.zoom })
        compare(t.implicitWidth, 480)
        compare(t.implicitHeight, 120)
        compare(t.width, 480)
        const flick = findChild(t, "_flick")
        compare(flick.contentWidth, data.content)
        for (let i = 0; i < data.markers.length; ++i)
            compare(markerCentre(t, i), data.markers[i])
        const track = findChild(t, "_track")
        compare(track.x, data.track[0])
        compare(track.x + track.width, data.track[1])
        compare(track.y, 50)
        compare(flick.boundsBehavior, Flickable.StopAtBounds)
    }

    function test_verticalLayout_data() {
        return [ { tag: "dates", showDates: true }, { tag: "no dates", showDates: false } ]
    }

    function test_verticalLayout(data) {
        const t = make([ { label: "A", date: "today", description: "desc" } ], { showDates: data.showDates, height: 200 })
        const slot = findChild(t, "_slot0")
        compare(findChild(slot, "_card").y, 0)
        compare(findChild(slot, "_marker").y, 45)
        compare(findChild(slot, "_marker").height, 12)
        compare(findChild(slot, "_marker").border.width, 2)
        compare(findChild(slot, "_connector").y, 20)
        compare(findChild(slot, "_connector").height, 26)
        compare(findChild(slot, "_connector").opacity, 0.5)
        compare(findChild(slot, "_date").y, 64)
        compare(findChild(slot, "_date").visible, data.showDates)
        compare(findChild(slot, "_description").y, 80)
        verify(findChild(slot, "_description").visible)
        // Clicks in the empty height below still reach the slot.
        mouseClick(t, 120, 190)
        compare(spy.count, 1)
    }

    function test_zoomButtons_data() {
        return [
            { tag: "minus twice", start: 1, sign: "_zoomOut", clicks: 2, result: 0.5 },
            { tag: "minus thrice", start: 1, sign: "_zoomOut", clicks: 3, result: 0.5 },
            { tag: "one minus", start: 1, sign: "_zoomOut", clicks: 1, result: 0.75 },
            { tag: "twelve plus", start: 1, sign: "_zoomIn", clicks: 12, result: 4 },
            { tag: "thirteen plus", start: 1, sign: "_zoomIn", clicks: 13, result: 4 },
            { tag: "host 5 plus", start: 5, sign: "_zoomIn", clicks: 1, result: 4 },
            { tag: "host 5 minus", start: 5, sign: "_zoomOut", clicks: 1, result: 4 },
            { tag: "host 0.2 minus", start: 0.2, sign: "_zoomOut", clicks: 1, result: 0.5 },
            { tag: "host 0.2 plus", start: 0.2, sign: "_zoomIn", clicks: 1, result: 0.5 }
        ]
    }

    function test_zoomButtons(data) {
        const t = make(events(6), { zoomLevel: data.start })
        const b = findChild(t, data.sign)
        for (let i = 0; i < data.clicks; ++i)
            mouseClick(b, 11, 11)
        compare(t.zoomLevel, data.result)
        compare(spy.count, 0)
        compare(b.width, 22)
        compare(b.height, 22)
        const p = b.mapToItem(t, 0, 0)
        compare(p.y, 4)
        const plus = findChild(t, "_zoomIn")
        compare(plus.mapToItem(t, 22, 0).x, 480 - 4)
    }

    function test_buttonsDoNotScroll() {
        const t = make(events(10))
        const flick = findChild(t, "_flick")
        flick.contentX = 300
        const b = findChild(t, "_zoomIn")
        compare(b.mapToItem(t, 0, 0).y, 4)
        compare(b.mapToItem(t, 22, 0).x, 476)
    }

    function test_labelAndCard() {
        const longText = "A label that is far too longText for one slot of the timeline at zoom one"
        const t = make([ { label: longText }, {}, { label: "Red", color: "red" }, { label: "Alpha", color: "#80ff0000" } ])
        const c0 = findChild(findChild(t, "_slot0"), "_card")
        const l0 = findChild(findChild(t, "_slot0"), "_label")
        compare(l0.width, 112)
        verify(l0.truncated)
        compare(c0.width, 124)
        compare(c0.height, l0.implicitHeight + 8)
        verify(Qt.colorEqual(c0.color, Theme.surfaceVariant))
        verify(Qt.colorEqual(c0.border.color, Theme.border))
        verify(Qt.colorEqual(l0.color, Theme.textPrimary))
        const s1 = findChild(t, "_slot1")
        compare(findChild(s1, "_card").width, 12)
        verify(Qt.colorEqual(findChild(s1, "_marker").color, Theme.primary))
        verify(Qt.colorEqual(findChild(s1, "_connector").color, Theme.border))
        const s2 = findChild(t, "_slot2")
        verify(Qt.colorEqual(findChild(s2, "_card").color, Qt.rgba(1, 0, 0, 0.12)))
        verify(Qt.colorEqual(findChild(s2, "_card").border.color, "red"))
        verify(Qt.colorEqual(findChild(s2, "_label").color, "red"))
        verify(Qt.colorEqual(findChild(s2, "_marker").color, "red"))
        verify(Qt.colorEqual(findChild(s2, "_connector").color, "red"))
        verify(Qt.colorEqual(findChild(findChild(t, "_slot3"), "_card").color, Qt.rgba(1, 0, 0, 0.12)))
        t.zoomLevel = 2
        compare(l0.width, 232)
    }

    function test_unreadableColourGivesDefaults_data() {
        return [ { tag: "status word", color: "urgent" }, { tag: "bad hex", color: "#zz" }, { tag: "number", color: 12 } ]
    }

    function test_unreadableColourGivesDefaults(data) {
        const t = make([ { label: "x", color: data.color } ])
        const s = findChild(t, "_slot0")
        verify(Qt.colorEqual(findChild(s, "_marker").color, Theme.primary))
        verify(Qt.colorEqual(findChild(s, "_card").color, Theme.surfaceVariant))
        verify(Qt.colorEqual(findChild(s, "_label").color, Theme.textPrimary))
    }

    function test_clicks() {
        const evts = events(3)
        const t = make(evts)
        // Half-slot margin left of the first slot: nothing.
        mouseClick(t, 30, 100)
        compare(spy.count, 0)
        // Above the card, between texts and below, all in slot 1 (x 180..300).
        mouseClick(t, 185, 2)
        mouseClick(t, 295, 60)
        mouseClick(t, 240, 118)
        compare(spy.count, 3)
        for (let i = 0; i < 3; ++i)
            verify(spy.signalArguments[i][0] === evts[1])
        compare(spy.signalArguments[0][0].extra, 1)
        // Empty content right of the last slot (420..480): nothing.
        mouseClick(t, 450, 100)
        compare(spy.count, 3)
        // A button over a card: only the zoom.
        const wide = make(events(6))
        mouseClick(findChild(wide, "_zoomOut"), 11, 11)
        compare(spy.count, 0)
        compare(findChild(findChild(wide, "_slot0"), "_click").cursorShape, Qt.PointingHandCursor)
    }

    function test_markerPopsOnAssignmentOnly() {
        const t = make([])
        t.timelineEvents = events(2)
        const seen = [ Anim.record(findChild(findChild(t, "_slot0"), "_marker"), "scale"),
                       Anim.record(findChild(findChild(t, "_slot1"), "_marker"), "scale") ]
        for (let i = 0; i < 2; ++i) {
            const m = findChild(findChild(t, "_slot" + i), "_marker")
            // Any frame of its 300 ms shows it above 1.
            tryVerify(() => seen[i].length > 0 && m.scale === 1, 5000)
            verify(seen[i].some(v => v > 1), JSON.stringify(seen[i]))
            verify(seen[i].every(v => v >= 1 && v <= 1.4))
        }
        const m0 = findChild(findChild(t, "_slot0"), "_marker")
        const after = Anim.record(m0, "scale")
        t.zoomLevel = 1.5
        findChild(t, "_flick").contentX = 50
        wait(0)
        waitForRendering(t)
        compare(after.length, 0)
        // A new array of the same length pops again, in new slots.
        const oldSlot = findChild(t, "_slot0")
        t.timelineEvents = events(2)
        verify(findChild(t, "_slot0") !== oldSlot)
        const again = Anim.record(findChild(findChild(t, "_slot0"), "_marker"), "scale")
        tryVerify(() => again.some(v => v > 1), 5000)
    }

    function test_zoomOutAtRightEnd() {
        const t = make(events(10), { zoomLevel: 2 })
        const flick = findChild(t, "_flick")
        flick.contentX = flick.contentWidth - flick.width
        mouseClick(findChild(t, "_zoomOut"), 11, 11)
        mouseClick(findChild(t, "_zoomOut"), 11, 11)
        compare(t.zoomLevel, 1.5)
        verify(flick.contentX <= flick.contentWidth - flick.width)
        verify(flick.contentX >= 0)
    }

    function test_hostBindingKeepsControl() {
        const h = createTemporaryObject(hostComponent, testCase)
        compare(h.timeline.zoomLevel, 2)
        mouseClick(findChild(h.timeline, "_zoomIn"), 11, 11)
        compare(h.timeline.zoomLevel, 2.25)
        h.zoom = 3
        compare(h.timeline.zoomLevel, 3)
    }
}
