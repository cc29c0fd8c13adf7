import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

// The small status widgets: pulse dot, loading bar, status line, sync state.
TestCase {
    id: testCase
    name: "StatusIndicators"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component { id: pulseComponent; PulseIndicator {} }
    Component { id: barComponent; LoadingBar { width: 200 } }
    Component { id: messageComponent; StatusMessage { width: 400 } }
    Component { id: syncComponent; SyncStatus {} }

    function make(component, props) {
        const o = createTemporaryObject(component, testCase, props || {})
        verify(o !== null)
        return o
    }

    function part(item, name) { return findChild(item, name) }

    // PulseIndicator

    function test_pulseStates_data() {
        return [
            { tag: "online", status: "online", token: "success", pulsing: true, label: "Online" },
            { tag: "away", status: "away", token: "warning", pulsing: false, label: "Away" },
            { tag: "recording", status: "recording", token: "error", pulsing: true, label: "Recording" },
            { tag: "offline", status: "offline", token: "textDisabled", pulsing: false, label: "Offline" },
            { tag: "other word", status: "busy now", token: "textDisabled", pulsing: false, label: "Busy now" },
            { tag: "Online capitalised", status: "Online", token: "textDisabled", pulsing: false, label: "Online" },
            { tag: "empty", status: "", token: "textDisabled", pulsing: false, label: "" }
        ]
    }

    function test_pulseStates(data) {
        const p = make(pulseComponent, { status: data.status, showLabel: true })
        verify(Qt.colorEqual(p.dotColor, Theme[data.token]))
        verify(Qt.colorEqual(part(p, "_dot").color, Theme[data.token]))
        compare(p.pulsing, data.pulsing)
        compare(part(p, "_ring").visible, data.pulsing)
        compare(part(p, "_pulse").running, data.pulsing)
        compare(part(p, "_lbl").text, data.label)
        // The ring's reach (7 px) before the dot, then the dot, the gap and the label.
        compare(p.implicitWidth, 7 + 10 + Theme.sp2 + part(p, "_lbl").implicitWidth)
        compare(p.implicitHeight, Math.max(24, part(p, "_lbl").implicitHeight))
    }

    // The box holds the ring (2.4 times the dot) with the dot in its middle:
    // the ring draws nothing outside it.
    function test_pulseSizes_data() {
        return [{ tag: "10", size: 10, ring: 24 }, { tag: "16", size: 16, ring: 38.4 }]
    }

    function test_pulseSizes(data) {
        const p = make(pulseComponent, { size: data.size })
        compare(p.implicitWidth, data.ring)
        compare(p.implicitHeight, data.ring)
        const ring = part(p, "_ring")
        compare(ring.width, data.ring)
        compare(part(p, "_dot").width, data.size)
        const r = ring.mapToItem(p, 0, 0, ring.width, ring.height)
        verify(r.x >= -0.01 && r.y >= -0.01 && r.x + r.width <= p.width + 0.01 && r.y + r.height <= p.height + 0.01,
               "ring " + r.x + "," + r.y + " " + r.width + "x" + r.height + " in " + p.width + "x" + p.height)
    }

    function test_pulseCycleAndNoRestart() {
        const p = make(pulseComponent, {})
        const ring = part(p, "_ring")
        const anim = part(p, "_pulse")
        const seen = Anim.record(ring, "opacity")
        tryVerify(() => seen.some(v => v > 0.5), 5000)
        verify(seen.every(v => v >= 0 && v <= 0.6 + 1e-9))
        // online -> recording: the pulse runs on, not restarted.
        const runs = Anim.record(anim, "running")
        p.status = "recording"
        compare(runs.length, 0)
        verify(anim.running)
        // recording -> away hides the ring at once; back starts from 0.
        p.status = "away"
        compare(ring.visible, false)
        compare(anim.running, false)
        p.status = "online"
        verify(anim.running)
        verify(ring.opacity < 0.3)
    }

    // LoadingBar

    function test_barModes_data() {
        return [
            { tag: "NaN: track only", progress: NaN, fill: false, sweep: false },
            { tag: "0: track and empty fill", progress: 0, fill: true, width: 0, sweep: false },
            { tag: "-0.2 sweeps", progress: -0.2, fill: false, sweep: true },
            { tag: "-1 sweeps", progress: -1, fill: false, sweep: true },
            { tag: "1.5 is full", progress: 1.5, fill: true, width: 200, sweep: false },
            { tag: "0.5 half", progress: 0.5, fill: true, width: 100, sweep: false }
        ]
    }

    function test_barModes(data) {
        const b = make(barComponent, { running: true, progress: data.progress })
        // Created running: full height at once.
        compare(b.height, 3)
        const c = Theme.primary
        verify(Qt.colorEqual(b.color, Qt.rgba(c.r, c.g, c.b, 0.15)))
        compare(part(b, "_fill").visible, data.fill)
        compare(part(b, "_sweep").visible, data.sweep)
        compare(part(b, "_sweepAnim").running, data.sweep)
        if (data.fill)
            tryCompare(part(b, "_fill"), "width", data.width, 5000)
    }

    function test_barFillAnimates() {
        const b = make(barComponent, { running: true, progress: 0.5 })
        const fill = part(b, "_fill")
        tryCompare(fill, "width", 100)
        const seen = Anim.record(fill, "width")
        Anim.animates(testCase, () => { b.progress = 0.75 }, () => fill.width === 150, 180, "the fill grows")
        verify(Anim.monotonic(seen, true))
    }

    function test_barSweepAndStop() {
        const b = make(barComponent, { running: true })
        const sweep = part(b, "_sweep")
        compare(sweep.width, 80)
        const xs = Anim.record(sweep, "x")
        tryVerify(() => xs.some(v => v > 100), 5000)
        verify(xs.every(v => v >= -80 - 1e-9 && v <= 200 + 1e-9))
        b.running = false
        compare(b.visible, false)
        compare(part(b, "_sweepAnim").running, false)
        tryCompare(b, "height", 0, 5000)
        compare(sweep.x, -80)
        // Starting again: the bar grows in, the segment starts at the left.
        b.running = true
        verify(part(b, "_sweepAnim").running)
        verify(b.height < 3)
        tryCompare(b, "height", 3, 5000)
    }

    function test_barDefaultsDrawNothing() {
        const b = make(barComponent, {})
        compare(b.visible, false)
        compare(b.height, 0)
    }

    // StatusMessage

    function test_messageTypes_data() {
        return [
            { tag: "default", symbol: Icons.dotOutline, token: "textDisabled" },
            { tag: "success", type: "success", symbol: Icons.check, token: "success" },
            { tag: "error", type: "error", symbol: Icons.x, token: "error" },
            { tag: "info", type: "info", symbol: Icons.info, token: "primary" },
            { tag: "warning is system", type: "warning", symbol: Icons.dotOutline, token: "textDisabled" },
            { tag: "Error capitalised", type: "Error", symbol: Icons.dotOutline, token: "textDisabled" },
            { tag: "icon keeps the type's colour", type: "error", icon: "!", symbol: "!", token: "error" }
        ]
    }

    function test_messageTypes(data) {
        const props = {}
        if (data.type !== undefined)
            props.statusType = data.type
        if (data.icon !== undefined)
            props.icon = data.icon
        const m = make(messageComponent, props)
        compare(part(m, "_symbol").name, data.symbol)
        verify(Qt.colorEqual(part(m, "_symbol").color, Theme[data.token]))
        compare(m.implicitWidth, 400)
    }

    function test_messageLayout() {
        const m = make(messageComponent, { body: "Ann started a thread", time: "09:30" })
        waitForRendering(m)
        const center = part(m, "_center")
        const time = part(m, "_time")
        compare(time.text, "\u00b7  09:30")
        compare(time.x - (part(m, "_body").x + part(m, "_body").width), 5)
        const rule = part(m, "_leftRule")
        compare(rule.width, (400 - center.implicitWidth - 16) / 2)
        compare(part(m, "_rightRule").width, rule.width)
        // The group sits in the middle.
        fuzzyCompare(center.mapToItem(m, 0, 0).x + center.width / 2, 200, 0.5)
        const wide = center.implicitWidth
        m.time = ""
        waitForRendering(m)
        compare(time.visible, false)
        verify(center.implicitWidth < wide)
        // An empty body takes no room nor spacing: only the symbol is left.
        m.body = ""
        waitForRendering(m)
        compare(center.implicitWidth, part(m, "_symbol").implicitWidth)
    }

    function test_messageTooLongStaysCentred() {
        const m = make(messageComponent, { width: 60, body: "A body much longer than the row it sits in" })
        waitForRendering(m)
        const center = part(m, "_center")
        verify(part(m, "_leftRule").width < 0)
        fuzzyCompare(center.mapToItem(m, 0, 0).x + center.width / 2, 30, 0.5)
    }

    // SyncStatus

    function test_syncStates_data() {
        return [
            { tag: "saved", state: "saved", icon: Icons.check, label: "Saved", token: "success", ink: "successText" },
            { tag: "syncing", state: "syncing", icon: Icons.arrowsClockwise, label: "Saving\u2026", token: "primary", ink: "primaryText" },
            { tag: "error", state: "error", icon: Icons.warning, label: "Save failed", token: "error", ink: "errorText" },
            { tag: "error with message", state: "error", message: "Disk full", icon: Icons.warning, label: "Disk full", token: "error", ink: "errorText" },
            { tag: "modified", state: "modified", icon: Icons.circle, fill: true, label: "Unsaved changes", token: "warning", ink: "warningText" },
            { tag: "other word", state: "offline", icon: Icons.circle, label: "offline", token: "textDisabled", ink: "textDisabled" },
            { tag: "Saved capitalised", state: "Saved", icon: Icons.circle, label: "Saved", token: "textDisabled", ink: "textDisabled" },
            { tag: "saved ignores the message", state: "saved", message: "x", icon: Icons.check, label: "Saved", token: "success", ink: "successText" }
        ]
    }

    function test_syncStates(data) {
        const s = make(syncComponent, { syncState: data.state, errorMessage: data.message || "" })
        // The symbol comes from the icon font, filled for unsaved changes.
        compare(part(s, "_syncIcon").name, data.icon)
        compare(part(s, "_syncIcon").weight, data.fill ? Icon.Weight.Fill : Icon.Weight.Bold)
        compare(part(s, "_label").text, data.label)
        // Created in the state: no fade at creation.
        verify(Qt.colorEqual(part(s, "_syncIcon").color, Theme[data.token]))
        verify(Qt.colorEqual(part(s, "_label").color, Theme[data.ink]), "the label in the small-text colour")
        compare(s.implicitHeight, 24)
        compare(s.implicitWidth, part(s, "_syncIcon").implicitWidth + 5 + part(s, "_label").implicitWidth)
    }

    function test_syncEmptyStateTakesNoSpacing() {
        const s = make(syncComponent, { syncState: "" })
        compare(s.implicitWidth, part(s, "_syncIcon").implicitWidth)
    }

    function test_syncSpinAndFade() {
        const s = make(syncComponent, {})
        const icon = part(s, "_syncIcon")
        const spin = part(s, "_spin")
        compare(spin.running, false)
        s.syncState = "syncing"
        verify(spin.running)
        const angles = Anim.record(icon, "rotation")
        tryVerify(() => angles.some(v => v > 30), 5000)
        Anim.animates(testCase, () => {
            s.syncState = "saved"
            compare(spin.running, false)
            compare(icon.rotation, 0)
        }, () => Qt.colorEqual(icon.color, Theme.success), 200, "the colour fades")
        // Entering again starts a new turn from 0.
        s.syncState = "syncing"
        verify(spin.running)
        verify(icon.rotation < 90)
    }
}
