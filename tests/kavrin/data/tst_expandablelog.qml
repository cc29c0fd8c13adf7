import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ExpandableLog"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component {
        id: logComponent
        ExpandableLog {
            width: 600
            height: 400
        }
    }

    Component {
        id: detailComponent
        Rectangle {
            objectName: "detail"
            property var entry: null
            property int entrySets: 0
            onEntryChanged: entrySets += 1
            implicitHeight: 40
            color: "steelblue"
        }
    }

    FontMetrics {
        id: badgeFm
        font.family: Theme.fontFamilyMono
        font.pixelSize: 9
        font.weight: Theme.weightBold
    }

    function cyclic() {
        const c = { sql: "select 1" }
        c.self = c
        return c
    }

    // Small fixture: ids 5 and "5", a level "INFO", SQL details, a numeric
    // message and a detail that JSON refuses.
    function fixture() {
        return [
            { id: 5, level: "info", message: "Connected to db", category: "connection", tag: "pg", timestamp: "10:00:01" },
            { id: "6", level: "debug", message: "Run query\nsecond line word", category: "query", detail: { sql: "SELECT secret FROM t", rows: 3 } },
            { id: 7, level: "error", message: "Failed", category: "Query", detail: { error: "Boom" } },
            { id: 8, level: "INFO", message: "upper level" },
            { id: 9, message: "no level" },
            { id: 10, level: "", message: "empty level" },
            { id: 11, level: "warn", message: 42, tag: 7 },
            { id: 12, level: "warn", message: "cyclic detail", detail: cyclic() }
        ]
    }

    // Properties are assigned after creation, as a host's script does: a
    // creation property would reach the component converted, without the
    // detail's cycle.
    function make(props) {
        const log = createTemporaryObject(logComponent, testCase)
        verify(log !== null)
        for (const key in props)
            log[key] = props[key]
        waitForRendering(log)
        return log
    }

    function part(item, name) { return findChild(item, name) }
    function messages(log) { return log._filtered.map(e => String(e.message)) }

    // The rows that exist, in list order.
    function rows(log) {
        const list = part(log, "_list")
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

    function rowOf(log, index) {
        const r = rows(log).filter(x => x.index === index)
        return r.length > 0 ? r[0] : null
    }

    function typeFilter(log, text) {
        const field = part(log, "_filterField")
        mouseClick(field, 5, field.height / 2)
        tryVerify(() => field.activeFocus, 5000)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    // ---- filter bar --------------------------------------------------------

    function test_filterBar() {
        const log = make({ log: fixture() })
        const bar = part(log, "_filterBar")
        compare(bar.height, 40)
        compare(part(log, "_placeholder").text, "Filter logs\u2026")
        const names = ["debug", "info", "warn", "error"]
        let lastX = -1
        for (const name of names) {
            const pill = part(log, "_toggle_" + name)
            compare(pill.height, 22)
            const label = pill.children[0]
            compare(label.text, name)
            compare(pill.width, label.implicitWidth + 10)
            verify(pill.x > lastX, name + " in order")
            lastX = pill.x
            // On: the subtle fill of its state, on which its colour reads.
            const fills = { debug: Theme.surfaceVariant, info: Theme.infoSubtle, warn: Theme.warningSubtle,
                            error: Theme.errorSubtle }
            verify(Qt.colorEqual(pill.color, fills[name]), name + " " + pill.color)
        }
        verify(!part(log, "_clear").visible)
        typeFilter(log, "db")
        verify(part(log, "_clear").visible)
        compare(messages(log), ["Connected to db"])
        mouseClick(part(log, "_clear"), 6, 6)
        compare(log._filterText, "")
        compare(part(log, "_filterField").text, "")
        verify(!part(log, "_clear").visible)
        mouseClick(part(log, "_toggle_warn"), 5, 5)
        const off = part(log, "_toggle_warn")
        verify(Qt.colorEqual(off.color, Theme.surfaceVariant))
        verify(Qt.colorEqual(off.border.color, Theme.border))
    }

    function test_toggle_data() {
        return [
            { tag: "default, warn off", levels: ["debug", "info", "warn", "error"], click: "warn", after: ["debug", "info", "error"] },
            { tag: "back on appends", levels: ["debug", "error"], click: "warn", after: ["debug", "error", "warn"] },
            { tag: "listed twice stays on", levels: ["info", "debug", "info"], click: "info", after: ["debug", "info"], stillOn: true },
            { tag: "host levels stay", levels: ["custom", "INFO"], click: "debug", after: ["custom", "INFO", "debug"] },
            { tag: "all off", levels: ["error"], click: "error", after: [] }
        ]
    }

    function test_toggle(data) {
        const hostLevels = data.levels.slice()
        const log = make({ log: fixture(), enabledLevels: hostLevels })
        const spy = createTemporaryObject(spyComponent, testCase, { target: log, signalName: "enabledLevelsChanged" })
        mouseClick(part(log, "_toggle_" + data.click), 5, 5)
        compare(log.enabledLevels, data.after)
        compare(spy.count, 1)
        compare(hostLevels, data.levels, "the host's array is never changed in place")
        compare(part(log, "_toggle_" + data.click).on, !!data.stillOn || data.after.indexOf(data.click) >= 0)
        if (data.after.length === 0)
            compare(log._filtered.length, 0)
    }

    Component { id: spyComponent; SignalSpy { } }

    // ---- the filter rule ---------------------------------------------------

    function test_filter_data() {
        const all = ["debug", "info", "warn", "error"]
        return [
            { tag: "no query", levels: all, q: "", shown: ["Connected to db", "Run query\nsecond line word", "Failed", "no level", "42", "cyclic detail"] },
            { tag: "key name in the detail, a cycle counts as {}", levels: all, q: "sql", shown: ["Run query\nsecond line word"] },
            { tag: "category in capitals", levels: all, q: "QUERY", shown: ["Run query\nsecond line word", "Failed"] },
            { tag: "detail value", levels: all, q: "secret", shown: ["Run query\nsecond line word"] },
            { tag: "detail value without case", levels: all, q: "boom", shown: ["Failed"] },
            { tag: "second line", levels: all, q: "second", shown: ["Run query\nsecond line word"] },
            { tag: "numeric message", levels: all, q: "42", shown: ["42"] },
            { tag: "numeric tag", levels: all, q: "7", shown: ["42"] },
            { tag: "tag", levels: all, q: "PG", shown: ["Connected to db"] },
            { tag: "timestamp is not searched", levels: all, q: "10:00", shown: [] },
            { tag: "level name is not searched", levels: all, q: "debug", shown: [] },
            { tag: "no levels", levels: [], q: "", shown: [] },
            { tag: "exact level INFO", levels: ["INFO"], q: "", shown: ["upper level"] },
            { tag: "empty level", levels: [""], q: "", shown: ["empty level"] },
            { tag: "missing level is info", levels: ["info"], q: "level", shown: ["no level"] }
        ]
    }

    function test_filter(data) {
        const log = make({ log: fixture(), enabledLevels: data.levels })
        log._filterText = data.q
        compare(messages(log), data.shown)
    }

    function test_typedFilterUsesTheCacheOfTheSameLog() {
        const log = make({ log: fixture() })
        typeFilter(log, "sq")
        compare(messages(log), ["Run query\nsecond line word"])
        keyClick("l")
        compare(messages(log), ["Run query\nsecond line word"])
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Backspace)
        compare(messages(log).length, 6)
        // A new log with other details is searched afresh.
        log.log = [{ level: "info", message: "x", detail: { other: 1 } }, { level: "info", message: "y", detail: { sql: "s" } }]
        compare(messages(log), ["x", "y"])
        typeFilter(log, "sql")
        compare(messages(log), ["y"])
    }

    // ---- summary and badges ------------------------------------------------

    function test_summary_data() {
        return [
            { tag: "two lines", message: "  first  \nsecond", shown: "first \u2026" },
            { tag: "leading line feed", message: "\nrest", shown: " \u2026" },
            { tag: "one trailing line feed", message: "text\n", shown: "text \u2026" },
            { tag: "CR LF", message: "a\r\nb", shown: "a \u2026" },
            { tag: "one line keeps its spaces", message: "  spaced  ", shown: "  spaced  " },
            { tag: "markup", message: "<b>x</b>", shown: "<b>x</b>" }
        ]
    }

    function test_summary(data) {
        const log = make({ log: [{ level: "info", message: data.message }] })
        const msg = part(rows(log)[0], "_message")
        compare(msg.text, data.shown)
        compare(msg.textFormat, Text.PlainText)
        compare(msg.lineCount, 1)
    }

    function test_badges() {
        const log = make({ log: fixture() })
        let lvl = 0
        for (const n of ["DEBUG", "ERROR", "WARN", "INFO"])
            lvl = Math.max(lvl, badgeFm.advanceWidth(n))
        compare(log._lvlW, Math.ceil(lvl) + 8)
        const cat = Math.max(badgeFm.advanceWidth("connection"), badgeFm.advanceWidth("query"), badgeFm.advanceWidth("Query"))
        compare(log._catW, Math.ceil(cat) + 8)
        compare(log._tagW, Math.ceil(Math.max(badgeFm.advanceWidth("pg"), badgeFm.advanceWidth("7"))) + 8)
        // Filtering leaves the column widths alone; a new log measures again.
        log._filterText = "failed"
        compare(log._catW, Math.ceil(cat) + 8)
        log.log = [{ level: "info", message: "m" }]
        compare(log._catW, 0)
        compare(log._tagW, 0)
        const lvlBefore = log._lvlW
        log.log = [{ level: "a-very-long-level-name", message: "m" }]
        compare(log._lvlW, lvlBefore, "measured once")

        log.log = fixture()
        log._filterText = ""
        const first = rowOf(log, 0)
        const badge = part(first, "_lvlBadge")
        compare(badge.height, 16)
        compare(badge.width, log._lvlW)
        compare(part(first, "_lvlLabel").text, "INFO")
        verify(Qt.colorEqual(part(first, "_lvlLabel").color, Theme.infoText))
        compare(part(first, "_lvlLabel").font.weight, Theme.weightBold)
        const tag = part(first, "_tagBadge")
        compare(tag.width, log._tagW)
        verify(Qt.colorEqual(tag.color, Qt.rgba(Theme.info.r, Theme.info.g, Theme.info.b, 0.15)))
        compare(part(first, "_tagLabel").font.weight, Font.Normal)
        compare(part(first, "_catBadge").width, log._catW)
        log.showTags = false
        verify(!part(first, "_tagBadge").visible)
        verify(part(first, "_catBadge").visible, "category badges stay")
    }

    // ---- rows --------------------------------------------------------------

    function test_rows() {
        const log = make({ log: fixture(), autoScroll: false })
        compare(part(log, "_list").cacheBuffer, 400)
        const r0 = rowOf(log, 0)
        const r1 = rowOf(log, 1)
        compare(r0.height, 28)
        compare(r1.height, 28)
        compare(r0.color.a, 0)
        verify(Qt.colorEqual(r1.color, Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.03)))
        verify(!part(r0, "_caret").visible)
        compare(part(r0, "_items").x, 10)
        log.detailComponent = detailComponent
        verify(part(r0, "_caret").visible)
        compare(part(r0, "_items").x, 21)
        compare(part(r0, "_caret").rotation, 0)
    }

    function test_expansion() {
        const log = make({ log: fixture(), detailComponent: detailComponent, autoScroll: false })
        const r0 = rowOf(log, 0)
        mouseClick(r0, 100, 14)
        const detail = part(r0, "_detailArea")
        tryCompare(r0, "height", 28 + 40 + 12)
        const item = findChild(detail, "detail")
        verify(item !== null)
        compare(item.entry.message, "Connected to db")
        compare(item.entrySets, 1, "entry set once")
        compare(item.width, r0.width - 30)
        tryCompare(part(r0, "_caret"), "rotation", 90)
        // An appended entry keeps the rows there are, detail included.
        log.log = log.log.concat([{ id: 99, level: "info", message: "appended" }])
        waitForItemPolished(part(log, "_list"))
        verify(findChild(detail, "detail") === item, "the same detail item")
        compare(item.entrySets, 1)
        // The key is the id as text: 5 and "5" are one entry.
        verify(log._expanded["5"] === true)
        log.log = [{ id: "5", level: "info", message: "same id as text" }]
        const again = rowOf(log, 0)
        compare(again.height, 28 + 52, "a row created expanded shows open at once")
        verify(findChild(part(again, "_detailArea"), "detail") !== null)
        // Collapse destroys the detail.
        mouseClick(again, 100, 14)
        tryCompare(again, "height", 28)
        tryVerify(() => findChild(part(again, "_detailArea"), "detail") === null)
    }

    function test_expansionSurvives() {
        const entries = [{ level: "info", message: "a" }, { level: "info", message: "b" }, { id: 3, level: "warn", message: "c" }]
        const log = make({ log: entries, detailComponent: detailComponent, autoScroll: false })
        mouseClick(rowOf(log, 0), 100, 14)
        // Entries without an id share one state.
        tryCompare(rowOf(log, 1), "height", 80)
        compare(rowOf(log, 2).height, 28)
        mouseClick(rowOf(log, 2), 100, 14)
        // Filtered out and back in.
        log._filterText = "a"
        log._filterText = ""
        tryCompare(rowOf(log, 2), "height", 80)
        // Without a detail component the flags stay.
        log.detailComponent = null
        tryCompare(rowOf(log, 2), "height", 28)
        verify(!part(rowOf(log, 2), "_caret").visible)
        mouseClick(rowOf(log, 2), 100, 14)
        verify(log._expanded["3"] === true, "clicks change nothing without a detail")
        log.detailComponent = detailComponent
        tryCompare(rowOf(log, 2), "height", 80)
    }

    function test_autoScroll() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push({ level: i % 2 ? "info" : "debug", message: "line " + i })
        const log = make({ log: many })
        const list = part(log, "_list")
        tryVerify(() => list.atYEnd, 5000, "shown from its end")
        list.contentY = 0
        verify(!list.atYEnd)
        log.log = many.concat([{ level: "info", message: "new" }])
        tryVerify(() => list.atYEnd, 5000, "a new entry moves to the end")
        list.contentY = 0
        log.enabledLevels = ["info"]
        tryVerify(() => list.atYEnd, 5000, "a filter change moves too")
        log.autoScroll = false
        list.contentY = 0
        log.log = many.concat([{ level: "info", message: "another" }])
        wait(50)
        compare(list.contentY, 0, "never with autoScroll off")
    }

    function test_implicitSize() {
        const log = createTemporaryObject(logComponent, testCase)
        compare(log.implicitWidth, 500)
        compare(log.implicitHeight, 400)
    }
}
