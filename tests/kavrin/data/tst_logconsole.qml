import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "LogConsole"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: consoleComponent
        LogConsole {
            width: 600
            height: 300
        }
    }

    SignalSpy { id: clickSpy; signalName: "entryClicked" }

    function make(props) {
        const c = createTemporaryObject(consoleComponent, testCase, props || {})
        verify(c !== null)
        clickSpy.target = c
        clickSpy.clear()
        waitForRendering(c)
        return c
    }

    function part(item, name) { return findChild(item, name) }

    function lines(c) {
        const list = part(c, "_list")
        // Rows come and go at the list's next layout.
        waitForItemPolished(list)
        const out = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const r = list.contentItem.children[i]
            if (r.objectName === "_line" && r.visible)
                out.push(r)
        }
        out.sort((a, b) => a.y - b.y)
        return out
    }

    function test_append() {
        const c = make()
        const before = c.logEntries
        c.append("info", "first")
        verify(c.logEntries !== before, "a new list")
        compare(before.length, 0)
        const e = c.logEntries[0]
        compare(e.level, "info")
        compare(e.message, "first")
        verify(/^\d\d:\d\d:\d\d$/.test(e.timestamp), e.timestamp)
    }

    function test_limit_data() {
        return [
            { tag: "501st append", start: 0, appends: 501, max: 500, count: 500, first: "m1", last: "m500" },
            { tag: "host list of 800 stays 800", start: 800, appends: 1, max: 500, count: 800, first: "h1", last: "m0" },
            { tag: "max 0 on an empty console", start: 0, appends: 1, max: 0, count: 0 },
            { tag: "max lowered to 100", start: 300, appends: 2, max: 100, count: 300, first: "h2", last: "m1" }
        ]
    }

    function test_limit(data) {
        const c = make({ maxEntries: data.max })
        const host = []
        for (let i = 0; i < data.start; ++i)
            host.push({ level: "info", message: "h" + i, timestamp: "00:00:00", extra: i })
        c.logEntries = host
        for (let i = 0; i < data.appends; ++i)
            c.append("info", "m" + i)
        compare(c.logEntries.length, data.count)
        if (data.count > 0) {
            compare(c.logEntries[0].message, data.first)
            compare(c.logEntries[data.count - 1].message, data.last)
        }
    }

    function test_filter_data() {
        return [
            { tag: "all", level: "all", search: "", shown: ["Connect", "Slow Query", "ERROR upper", "query failed", "debug dump"] },
            { tag: "error only", level: "error", search: "", shown: ["query failed"] },
            { tag: "upper-case level only under all", level: "ERROR", search: "", shown: ["ERROR upper"] },
            { tag: "warn with mixed case", level: "warn", search: "qUERY", shown: ["Slow Query"] },
            { tag: "messages only", level: "all", search: "error", shown: ["ERROR upper"] },
            { tag: "not the time stamp", level: "all", search: "12:", shown: [] }
        ]
    }

    function test_filter(data) {
        const c = make()
        c.logEntries = [
            { level: "info", message: "Connect", timestamp: "12:00:00" },
            { level: "warn", message: "Slow Query", timestamp: "12:00:01" },
            { level: "ERROR", message: "ERROR upper", timestamp: "12:00:02" },
            { level: "error", message: "query failed", timestamp: "12:00:03" },
            { level: "debug", message: "debug dump", timestamp: "12:00:04" }
        ]
        c.filterLevel = data.level
        c.searchText = data.search
        compare(c.filteredEntries.map(e => e.message), data.shown)
    }

    function test_filtersNeverThrow() {
        const c = make()
        c.logEntries = [{ level: "info", message: 1234 }, { level: "info", message: null }, { level: "info", message: "ok 12" }]
        c.searchText = "12"
        compare(c.filteredEntries.length, 2)
    }

    function test_toolbar() {
        const c = make()
        const names = ["all", "debug", "info", "warn", "error"]
        let lastX = -1
        for (const n of names) {
            const b = part(c, "_level_" + n)
            compare(b.children[0].text, n.toUpperCase())
            compare(b.height, 22)
            verify(b.x > lastX)
            lastX = b.x
        }
        const allBtn = part(c, "_level_all")
        // The console's own light grey, in either mode: it stays dark.
        verify(Qt.colorEqual(allBtn.color, Qt.rgba(0xc9 / 255, 0xd1 / 255, 0xd9 / 255, 0.25)))
        mouseClick(part(c, "_level_warn"), 5, 5)
        compare(c.filterLevel, "warn")
        const warn = part(c, "_level_warn")
        verify(Qt.colorEqual(warn.color, Qt.rgba(0xda / 255, 0xaa / 255, 0x3f / 255, 0.25)))
        compare(allBtn.color.a, 0)
        verify(Qt.colorEqual(part(c, "_frame").color, "#0d1117"))
        compare(part(c, "_placeholder").text, "Filter\u2026")
        // The box writes searchText and never reads it back.
        c.searchText = "host"
        compare(part(c, "_search").text, "")
        verify(part(c, "_placeholder").visible)
        mouseClick(part(c, "_search"), 5, 5)
        keyClick("a")
        compare(c.searchText, "a")
        // Clear keeps both filters.
        c.append("warn", "a line")
        mouseClick(part(c, "_clearBtn"), 5, 5)
        compare(c.logEntries.length, 0)
        compare(c.filterLevel, "warn")
        compare(c.searchText, "a")
    }

    function test_lines() {
        const c = make()
        c.logEntries = [{ level: "error", message: "boom", timestamp: "01:02:03", extra: { k: 1 } },
                        { level: "debug", message: "d", timestamp: "01:02:04" }]
        const l = lines(c)
        compare(l.length, 2)
        compare(l[0].height, 24)
        verify(Qt.colorEqual(part(l[0], "_badgeLabel").color, "#f47067"))
        verify(Qt.colorEqual(part(l[1], "_badgeLabel").color, "#9ea7b3"))
        compare(part(l[0], "_badgeLabel").text, "ERROR")
        compare(part(l[0], "_stamp").font.family, Theme.fontFamily)
        compare(part(l[0], "_message").font.family, Theme.fontFamily)
        // Badge, stamp and gap all report the held map.
        mouseClick(part(l[0], "_badge"), 3, 3)
        mouseClick(part(l[0], "_stamp"), 3, 3)
        mouseClick(l[0], l[0].width - 20, 12)
        compare(clickSpy.count, 3)
        for (let i = 0; i < 3; ++i) {
            compare(clickSpy.signalArguments[i][0].message, "boom")
            compare(clickSpy.signalArguments[i][0].extra.k, 1)
        }
    }

    // The oldest line falls out as a new one comes: the shown lines follow.
    function test_linesFollowTheLimit() {
        const c = make({ maxEntries: 3, autoScroll: false })
        for (let i = 0; i < 5; ++i)
            c.append(i % 2 ? "warn" : "info", "m" + i)
        compare(lines(c).map(l => l._e.message), ["m2", "m3", "m4"])
        c.filterLevel = "warn"
        compare(lines(c).map(l => l._e.message), ["m3"])
        c.append("warn", "m5")
        compare(lines(c).map(l => l._e.message), ["m3", "m5"])
        c.append("info", "m6")
        compare(lines(c).map(l => l._e.message), ["m5"])
    }

    function test_autoScroll() {
        const c = make()
        for (let i = 0; i < 60; ++i)
            c.append("info", "line " + i)
        const list = part(c, "_list")
        tryVerify(() => list.atYEnd, 5000)
        c.searchText = "line"
        waitForItemPolished(list)
        list.contentY = 0
        verify(!list.atYEnd)
        // The end even when the new entry is filtered out.
        c.append("debug", "hidden")
        tryVerify(() => list.atYEnd, 5000)
        c.autoScroll = false
        list.contentY = 0
        c.append("info", "line x")
        wait(50)
        compare(list.contentY, 0)
    }

    function test_implicitSize() {
        const c = createTemporaryObject(consoleComponent, testCase)
        compare(c.implicitWidth, 500)
        compare(c.implicitHeight, 300)
    }
}
