import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "DebugPanel"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: panelComponent
        DebugPanel { }
    }

    // The host pattern: a Binding that keeps `open` in the host's hands.
    Component {
        id: hostComponent
        Item {
            id: _host
            property bool wanted: false
            property alias panel: _panel
            DebugPanel { id: _panel }
            Binding { target: _panel; property: "open"; value: _host.wanted }
        }
    }

    function make(props) {
        const p = createTemporaryObject(panelComponent, testCase, props || {})
        verify(p !== null)
        waitForRendering(p)
        return p
    }

    function info(p, k) {
        return findChild(p, "_info_" + k).text
    }

    function two(n) {
        return (n < 10 ? "0" : "") + n
    }

    function stampOf(d) {
        return two(d.getHours()) + ":" + two(d.getMinutes()) + ":" + two(d.getSeconds())
    }

    function test_line() {
        const p = make()
        const before = new Date()
        p.log("Loaded 42 items")
        p.log()
        p.log(7)
        const after = new Date()
        const stamp = p.logLines[0].slice(0, 8)
        verify(stamp === stampOf(before) || stamp === stampOf(after), stamp)
        compare(p.logLines[0].slice(8), "  Loaded 42 items")
        compare(p.logLines[1].slice(8), "  undefined")
        compare(p.logLines[2].slice(8), "  7")
    }

    // The list shows exactly the lines, in order, whatever changed them.
    function shownMatches(p) {
        const view = findChild(p, "_logView")
        compare(view.count, p.logLines.length)
        const m = view.model
        for (let i = 0; i < m.count; ++i)
            if (m.get(i).line !== p.logLines[i])
                return fail("row " + i + " shows " + m.get(i).line + ", not " + p.logLines[i])
    }

    function test_cap() {
        const p = make()
        for (let i = 1; i <= 81; ++i)
            p.log("m" + i)
        compare(p.logLines.length, 80)
        compare(p.logLines[0].slice(10), "m2")
        compare(info(p, "LogLines"), "LogLines: 80")
        p.maxLogLines = 10
        compare(p.logLines.length, 80, "a lowered cap trims at the next log")
        p.log("last")
        compare(p.logLines.length, 10)
        compare(p.logLines[0].slice(10), "m73")
        compare(p.logLines[9].slice(10), "last")
        shownMatches(p)
        p.maxLogLines = 0
        p.log("x")
        compare(p.logLines.length, 0)
        p.maxLogLines = -3
        p.log("x")
        compare(p.logLines.length, 0)
        shownMatches(p)
        compare(info(p, "LogLines"), "LogLines: 0")
    }

    function test_hostLines() {
        const p = make()
        const lines = []
        for (let i = 0; i < 200; ++i)
            lines.push("h" + i)
        p.logLines = lines
        compare(info(p, "LogLines"), "LogLines: 200")
        shownMatches(p)
        p.log("new")
        compare(p.logLines.length, 80)
        compare(p.logLines[0], "h121")
        compare(p.logLines[78], "h199")
        compare(p.logLines[79].slice(10), "new")
        shownMatches(p)
        p.log("newer")
        shownMatches(p)
    }

    function test_colours_data() {
        return [
            { tag: "both", line: "WARN then ERR", color: Theme.error },
            { tag: "ERROR", line: "ERROR here", color: Theme.error },
            { tag: "warn", line: "WARNING", color: Theme.warning },
            { tag: "lower case", line: "err and warn", color: Theme.textDisabled }
        ]
    }

    function test_colours(data) {
        const p = make({ open: true, logLines: [data.line] })
        const line = findChild(p, "_line0")
        verify(line !== null)
        verify(Qt.colorEqual(line.color, data.color))
    }

    function test_info() {
        const p = make({ open: true })
        compare(info(p, "Qt"), "Qt: 6.4.2")
        compare(info(p, "Qt"), "Qt: " + KavrinPlatform.qtVersion())
        compare(info(p, "Arch"), "Arch: linux")
        // The screen the panel is shown on: 800 × 800 offscreen, else the
        // display's own size.
        const screen = testCase.Screen
        compare(info(p, "Screen"), "Screen: " + (Qt.platform.pluginName === "offscreen"
                ? "800\u00D7800" : screen.width + "\u00D7" + screen.height))
        compare(info(p, "DPR"), "DPR: 1.0")
        compare(info(p, "Version"), "Version: \u2014")
        p.appVersion = "2.0"
        compare(info(p, "Version"), "Version: 2.0")
    }

    function test_openAnimatesAndLogNeverOpens() {
        const p = make()
        compare([p.width, p.height], [36, 36])
        for (let i = 0; i < 5; ++i)
            p.log("ERR something")
        verify(!p.open)
        const widths = Anim.record(p, "width")
        Anim.animates(testCase, () => {
            mouseClick(findChild(p, "_btnArea"))
            verify(p.open)
        }, () => p.width === 320 && p.height === 300, Theme.durationNormal, "the panel grows")
        verify(Anim.monotonic(widths, true))
        const bg = findChild(p, "_background")
        compare(bg.color.a.toFixed(2), "0.95")
        mouseClick(findChild(p, "_btnArea"))
        verify(!p.open)
        verify(!findChild(p, "_body").visible)
        tryCompare(p, "width", 36)
    }

    function test_logFitsThePanel() {
        const p = make({ open: true })
        tryCompare(p, "height", 300)
        for (let i = 0; i < 30; ++i)
            p.log("line " + i)
        const view = findChild(p, "_logView")
        tryVerify(() => findChild(view, "_line29") !== null && view.atYEnd)
        const last = findChild(view, "_line29")
        tryVerify(() => {
            const bottom = last.mapToItem(p, 0, last.height).y
            return bottom <= p.height - 12
        }, 5000, "the newest line ends inside the panel")
        const bottom = last.mapToItem(p, 0, last.height).y
        verify(bottom > 0 && bottom <= 300 - 12, String(bottom))
    }

    function test_hostBinding() {
        const h = createTemporaryObject(hostComponent, testCase)
        h.wanted = true
        verify(h.panel.open)
        h.wanted = false
        verify(!h.panel.open)
        // A click writes open itself; the host's Binding still reaches it.
        mouseClick(findChild(h.panel, "_btnArea"))
        verify(h.panel.open)
        h.wanted = true
        h.wanted = false
        verify(!h.panel.open)
    }
}
