import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "LogViewer"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component {
        id: viewerComponent
        LogViewer {
            width: 600
            height: 400
        }
    }

    function fixture() {
        return [
            { level: "debug", message: "Opening pool", tag: "pg", timestamp: "10:00:00" },
            { level: "info", message: "Connected\nserver 15\nready", tag: "net" },
            { level: "warn", message: "Slow query", category: "perf", detail: { sql: "select secret" } },
            { level: "error", message: 404, tag: null },
            { level: "INFO", message: "upper" },
            { message: "no level" }
        ]
    }

    function make(props) {
        const v = createTemporaryObject(viewerComponent, testCase, props || {})
        verify(v !== null)
        waitForRendering(v)
        return v
    }

    function part(item, name) { return findChild(item, name) }
    function messages(v) { return v._filtered.map(e => String(e.message)) }

    function rows(v) {
        const list = part(v, "_list")
        // Rows come and go at the list's next layout.
        waitForItemPolished(list)
        const out = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const r = list.contentItem.children[i]
            if (r.objectName === "_entryRow" && r.visible)
                out.push(r)
        }
        out.sort((a, b) => a.index - b.index)
        return out
    }

    // The toggles' labels read on their pills in both modes, switched on
    // and off.
    function test_toggleLabelsRead_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }

    function test_toggleLabelsRead(data) {
        Theme.dark = data.dark
        const v = make({ log: fixture(), enabledLevels: ["info", "error"] })
        for (const name of ["debug", "info", "warn", "error"]) {
            const pill = part(v, "_toggle_" + name)
            const label = pill.children[0]
            const bar = Contrast.over(part(v, "_filterBar").color, Theme.surface)
            const fill = Contrast.over(pill.color, bar)
            tryVerify(() => Contrast.ratio(Contrast.over(label.color, fill), fill) >= 4.5, 5000,
                      name + " " + label.color + " on " + fill)
        }
        Theme.dark = false
    }

    function test_barAndToggles() {
        const v = make({ log: fixture() })
        compare(part(v, "_filterBar").height, 40)
        compare(part(v, "_placeholder").text, "Filter logs\u2026")
        // The toggles stand on the theme's surface: the theme's level colours
        // as small text.
        const colours = { debug: Theme.textSecondary, info: Theme.infoText, warn: Theme.warningText, error: Theme.errorText }
        for (const name in colours) {
            const pill = part(v, "_toggle_" + name)
            verify(Qt.colorEqual(pill.border.color, colours[name]), name)
        }
        mouseClick(part(v, "_toggle_info"), 5, 5)
        compare(v.enabledLevels, ["debug", "warn", "error"])
        mouseClick(part(v, "_toggle_info"), 5, 5)
        compare(v.enabledLevels, ["debug", "warn", "error", "info"])
        v._filterText = "x"
        const clear = part(v, "_clear")
        verify(clear.visible)
        compare(clear.width, 20)
        compare(clear.height, 20)
        mouseClick(clear, 18, 18)
        compare(v._filterText, "")
    }

    function test_filter_data() {
        return [
            { tag: "message", q: "SLOW", shown: ["Slow query"] },
            { tag: "tag", q: "NET", shown: ["Connected\nserver 15\nready"] },
            { tag: "later line", q: "ready", shown: ["Connected\nserver 15\nready"] },
            { tag: "numeric message", q: "404", shown: ["404"] },
            { tag: "category is not searched", q: "perf", shown: [] },
            { tag: "detail is not searched", q: "secret", shown: [] },
            { tag: "timestamp is not searched", q: "10:00", shown: [] },
            { tag: "no query", q: "", shown: ["Opening pool", "Connected\nserver 15\nready", "Slow query", "404", "no level"] }
        ]
    }

    function test_filter(data) {
        const v = make({ log: fixture() })
        v._filterText = data.q
        compare(messages(v), data.shown)
    }

    function test_palette() {
        const v = make({ log: fixture(), autoScroll: false })
        verify(Qt.colorEqual(part(v, "_listFrame").color, "#1e1e2e"))
        const r = rows(v)
        compare(r[0].color.a, 0)
        verify(Qt.colorEqual(r[1].color, Qt.rgba(1, 1, 1, 0.02)))
        verify(Qt.colorEqual(part(r[0], "_message").color, "#cdd6f4"))
        verify(Qt.colorEqual(part(r[0], "_stamp").color, "#9399b2"))
        verify(Qt.colorEqual(part(r[0], "_lvlLabel").color, "#a6adc8"))
        verify(Qt.colorEqual(part(r[1], "_lvlLabel").color, "#89b4fa"))
        verify(Qt.colorEqual(part(r[2], "_lvlLabel").color, "#f9e2af"))
        verify(Qt.colorEqual(part(r[3], "_lvlLabel").color, "#f38ba8"))
        v.enabledLevels = ["INFO"]
        const upper = rows(v)[0]
        compare(part(upper, "_lvlLabel").text, "INFO")
        verify(Qt.colorEqual(part(upper, "_lvlLabel").color, Theme.textSecondary))
    }

    function test_rows() {
        const v = make({ log: fixture(), autoScroll: false })
        const r = rows(v)
        const items = part(r[0], "_items")
        compare(r[0].height, items.implicitHeight + 6)
        compare(items.x, 12)
        const badge = part(r[0], "_lvlBadge")
        compare(badge.height, 18)
        compare(badge.width, part(r[0], "_lvlLabel").implicitWidth + 10)
        const tag = part(r[0], "_tagBadge")
        compare(tag.height, 18)
        compare(tag.width, part(r[0], "_tagLabel").implicitWidth + 10)
        verify(!part(r[3], "_tagBadge").visible, "a null tag shows nothing")
        // Two line breaks give three lines.
        const msg = part(r[1], "_message")
        compare(msg.lineCount, 3)
        verify(r[1].height > r[0].height * 2)
        verify(!part(r[1], "_stamp").visible)
        compare(part(r[1], "_lvlBadge").x, 0, "no gap without a timestamp")
    }

    function test_wrapLines() {
        const words = "word ".repeat(200)
        const v = make({ log: [{ level: "info", message: words }, { level: "info", message: "x".repeat(400) }] })
        const list = part(v, "_list")
        verify(rows(v)[0].width > list.width, "unwrapped rows grow sideways")
        compare(part(v, "_hBar").policy, 0)
        v.wrapLines = true
        for (const r of rows(v))
            verify(r.width <= list.width, "no row wider than the list")
        compare(part(v, "_hBar").policy, 1)
        verify(part(rows(v)[0], "_message").lineCount > 1)
    }

    function test_autoScroll() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push({ level: "info", message: "line " + i })
        const v = make({ log: many })
        const list = part(v, "_list")
        tryVerify(() => list.atYEnd, 5000)
        list.contentY = 0
        v.log = many.concat([{ level: "info", message: "new" }])
        tryVerify(() => list.atYEnd, 5000)
    }

    // A jump to the newest entry that was due when the user moved in the
    // list from the keyboard does not undo the move; entries that come after
    // the move are followed again.
    function test_keyMoveBeatsAPendingJump() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push({ level: "info", message: "line " + i })
        const v = make({ log: many })
        const list = part(v, "_list")
        tryVerify(() => list.atYEnd, 5000)
        list.forceActiveFocus()
        v.log = many.concat([{ level: "info", message: "new" }])
        keyClick(Qt.Key_Home)
        verify(list.atYBeginning)
        // Calls put off to later run in the order they were put off: once
        // this one has run, the jump has had its turn.
        let flushed = false
        Qt.callLater(() => flushed = true)
        tryVerify(() => flushed, 5000)
        verify(list.atYBeginning, "Home holds")
        v.log = v.log.concat([{ level: "info", message: "newer" }])
        tryVerify(() => list.atYEnd, 5000)
    }

    function test_implicitSize() {
        const v = createTemporaryObject(viewerComponent, testCase)
        compare(v.implicitWidth, 500)
        compare(v.implicitHeight, 360)
    }
}
