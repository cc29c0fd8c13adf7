import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "CommandPalette"
    width: 800
    height: 600
    visible: true
    when: windowShown

    readonly property var commands: [
        { id: "run", label: "Run query", icon: Icons.copy, shortcut: "Ctrl+Return", group: "Query" },
        { id: "explain", label: "Explain query", shortcut: "Ctrl+E", group: "Query" },
        { id: "format", label: "Format SQL", shortcut: "", group: "Editor" },
        { id: "new", label: "New tab", group: "Tabs" },
        { id: "close", label: "Close tab", shortcut: "Ctrl+W", group: "Tabs", disabled: true },
        { id: "theme", label: "Toggle theme" },
        { id: "history", label: "Show history", group: "Sidebar" },
        { id: "snippets", label: "Show snippets", group: "Sidebar" },
        { id: "settings", label: "Open settings", group: "App" },
        { id: "home", label: "Go home", group: "App" }
    ]

    Component {
        id: hostComponent
        Item {
            property alias palette: palette
            property alias sibling: sibling
            width: 800
            height: 600
            Rectangle { id: sibling; anchors.fill: parent; z: 10; color: "white" }
            CommandPalette { id: palette }
        }
    }

    SignalSpy { id: triggeredSpy; signalName: "triggered" }

    function make(props, size) {
        const host = createTemporaryObject(hostComponent, testCase, size || {})
        verify(host !== null)
        host.palette.model = commands
        for (const key in props)
            host.palette[key] = props[key]
        triggeredSpy.target = host.palette
        triggeredSpy.clear()
        return host
    }

    function part(palette, name) { return findChild(palette, name) }

    function rows(palette) {
        const results = part(palette, "_results")
        const out = []
        for (let i = 0; i < results.children.length; ++i) {
            if (results.children[i].objectName === "_item")
                out.push(results.children[i])
        }
        out.sort((a, b) => a.index - b.index)
        return out
    }

    // Waits until the column has placed its n rows.
    function settle(palette, n) {
        tryVerify(() => rows(palette).length === n)
        if (n > 1) {
            const r = rows(palette)
            tryVerify(() => r[n - 1].y > r[n - 2].y, 5000, "rows placed")
        }
    }

    function labels(palette) {
        return rows(palette).map(r => findChild(r, "_label").text)
    }

    function type(text) {
        for (let i = 0; i < text.length; ++i)
            keySequence(text[i] === " " ? "Space" : text[i])
    }

    function cleanup() {
        KeyLabels.mac = false
        mouseMove(testCase, 1, 1)
    }

    function test_geometry_data() {
        return [
            { tag: "wide", w: 800, h: 600, panelW: 560, top: 72 },
            { tag: "narrow", w: 400, h: 200, panelW: 336, top: 32 }
        ]
    }

    function test_geometry(data) {
        const host = make({}, { width: data.w, height: data.h })
        const palette = host.palette
        compare(palette.z, 9500)
        verify(!palette.visible)
        palette.open()
        verify(palette.visible)
        const panel = part(palette, "_panel")
        compare(panel.width, data.panelW)
        verify(Math.abs(panel.y - data.top) < 0.01, "top " + panel.y)
        compare(panel.x, (data.w - data.panelW) / 2)
        settle(palette, 8)
        for (const r of rows(palette))
            compare(r.height, 40)
        verify(part(palette, "_search").activeFocus)
        compare(part(palette, "_placeholder").text, "Search commands\u2026")
        // Above its siblings: a click on the panel does not reach them.
        const footer = part(palette, "_footer")
        mouseClick(footer, footer.width - 5, footer.height / 2)
        verify(palette.visible, "the footer does nothing")
    }

    function test_filter_data() {
        return [
            { tag: "empty query: model order, first maxResults", query: "", max: 8,
              labels: ["Run query", "Explain query", "Format SQL", "New tab", "Close tab", "Toggle theme", "Show history", "Show snippets"] },
            { tag: "all with a larger maxResults", query: "", max: 26,
              labels: ["Run query", "Explain query", "Format SQL", "New tab", "Close tab", "Toggle theme", "Show history", "Show snippets", "Open settings", "Go home"] },
            { tag: "trimmed and lower-cased", query: "  EXPLAIN  ", max: 8, labels: ["Explain query"] },
            { tag: "group matches", query: "sidebar", max: 8, labels: ["Show history", "Show snippets"] },
            { tag: "label or group", query: "tab", max: 8, labels: ["New tab", "Close tab"] },
            { tag: "two words with their blank", query: "show snip", max: 8, labels: ["Show snippets"] },
            { tag: "words in another order", query: "query run", max: 8, labels: [] },
            { tag: "maxResults cuts", query: "query", max: 1, labels: ["Run query"] },
            { tag: "maxResults 0", query: "", max: 0, labels: [] },
            { tag: "no fuzzy matching", query: "rnqry", max: 8, labels: [] }
        ]
    }

    function test_filter(data) {
        const host = make({ maxResults: data.max })
        const palette = host.palette
        palette.open()
        part(palette, "_search").text = data.query
        compare(labels(palette), data.labels)
        const empty = part(palette, "_empty")
        compare(empty.visible, data.labels.length === 0)
        if (data.labels.length === 0)
            compare(part(palette, "_emptyText").text, "No results for \u201c" + data.query + "\u201d")
    }

    function test_emptyModel() {
        const host = make({ model: [] })
        host.palette.open()
        verify(part(host.palette, "_empty").visible)
        compare(part(host.palette, "_emptyText").text, "No results for \u201c\u201d")
        verify(part(host.palette, "_footer").visible)
        keyClick(Qt.Key_Down)
        compare(host.palette._selectedIdx, 0)
        keyClick(Qt.Key_Return)
        compare(triggeredSpy.count, 0)
        verify(host.palette.visible, "stays open")
    }

    function test_keysMoveWithoutWrapping() {
        const host = make({ maxResults: 3 })
        const palette = host.palette
        palette.open()
        keyClick(Qt.Key_Up)
        compare(palette._selectedIdx, 0)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(palette._selectedIdx, 2, "stops at the last row")
        verify(rows(palette)[2].selected)
        tryVerify(() => Qt.colorEqual(rows(palette)[2].color, Theme.panel), 5000)
        tryVerify(() => Qt.colorEqual(findChild(rows(palette)[2], "_indicator").color, Theme.primary), 5000)
        // Typing resets the selection to the first row.
        type("q")
        compare(palette._selectedIdx, 0)
        keyClick(Qt.Key_Down)
        compare(palette._selectedIdx, 1)
        const clear = part(palette, "_clear")
        verify(clear.visible)
        const panel = part(palette, "_panel")
        tryVerify(() => clear.mapToItem(panel, 0, 0).x > panel.width - 50, 5000, "placed at the row's end")
        mouseClick(clear, 10, 10)
        compare(part(palette, "_search").text, "")
        compare(palette._selectedIdx, 0)
        verify(!clear.visible)
        compare(rows(palette).length, 3)
    }

    function test_returnTriggersTheWholeEntryThenCloses() {
        const host = make({})
        const palette = host.palette
        let seenVisible = null
        const probe = function () { seenVisible = palette.visible }
        palette.triggered.connect(probe)
        palette.open()
        type("explain")
        keyClick(Qt.Key_Return)
        palette.triggered.disconnect(probe)
        compare(triggeredSpy.count, 1)
        const item = triggeredSpy.signalArguments[0][0]
        compare(item.id, "explain")
        compare(item.shortcut, "Ctrl+E")
        compare(item.group, "Query")
        verify(seenVisible, "emitted before closing")
        verify(!palette.visible)
        compare(part(palette, "_search").text, "explain", "the query stays until the next open")
    }

    function test_closingKeysAndClicks_data() {
        return [
            { tag: "Escape", how: "escape" },
            { tag: "backdrop", how: "backdrop" },
            { tag: "keypad Enter does nothing", how: "enter", staysOpen: true }
        ]
    }

    function test_closingKeysAndClicks(data) {
        const host = make({})
        const palette = host.palette
        palette.open()
        if (data.how === "escape")
            keyClick(Qt.Key_Escape)
        else if (data.how === "enter")
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        else
            mouseClick(palette, 10, palette.height - 10)
        compare(palette.visible, !!data.staysOpen)
        compare(triggeredSpy.count, 0)
    }

    function test_rowsByPointer() {
        const host = make({})
        const palette = host.palette
        palette.open()
        settle(palette, 8)
        const r = rows(palette)
        mouseMove(r[3], 50, 20)
        compare(palette._selectedIdx, 3, "entering a row selects it")
        keyClick(Qt.Key_Down)
        compare(palette._selectedIdx, 4)
        tryVerify(() => Qt.colorEqual(r[3].color, Theme.hover), 5000, "hover fill where the keys moved away")
        // A disabled entry is listed and can be triggered.
        mouseClick(r[4], 50, 20)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0].id, "close")
        verify(!palette.visible)
    }

    function test_clickingAnotherRowTriggersIt() {
        const host = make({})
        const palette = host.palette
        palette.open()
        settle(palette, 8)
        palette._selectedIdx = 0
        const r = rows(palette)[6]
        mouseClick(r, 50, 20)
        compare(triggeredSpy.signalArguments[0][0].id, "history")
    }

    function test_keycaps_data() {
        return [
            { tag: "shortcut", index: 1, cap: "Ctrl+E", mac: false },
            { tag: "shortcut on a Mac", index: 1, cap: "\u2318E", mac: true },
            { tag: "Return key on a Mac", index: 0, cap: "\u2318\u21a9", mac: true },
            { tag: "empty shortcut", index: 2, cap: null },
            { tag: "no shortcut", index: 3, cap: null }
        ]
    }

    function test_keycaps(data) {
        KeyLabels.mac = !!data.mac
        const host = make({})
        host.palette.open()
        settle(host.palette, 8)
        const row = rows(host.palette)[data.index]
        const kbd = findChild(row, "_keycap")
        if (data.cap === null) {
            verify(!kbd.visible)
        } else {
            verify(kbd.visible)
            const caps = []
            const capRow = findChild(kbd, "_row")
            for (let i = 0; i < capRow.children.length; ++i)
                if (capRow.children[i].objectName === "_cap")
                    caps.push(findChild(capRow.children[i], "_label").text)
            compare(caps, [data.cap], "one keycap for the whole binding")
        }
    }

    function test_footerHints() {
        const host = make({})
        host.palette.open()
        const footer = part(host.palette, "_footer")
        compare(footer.height, 32)
        const caps = []
        const texts = []
        const walk = function (item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "_cap")
                    caps.push(findChild(child, "_label").text)
                else if (child.text !== undefined && child.objectName === "")
                    texts.push(child.text)
                walk(child)
            }
        }
        walk(footer)
        compare(caps, ["\u2191", "\u2193", "\u21b5", "Esc"])
        compare(texts, [" navigate", " select", " close"])
        KeyLabels.mac = true
        compare(findChild(footer, "_label").text, "\u2191", "the glyphs stay on a Mac")
    }

    function test_rowParts() {
        const host = make({})
        host.palette.open()
        settle(host.palette, 8)
        const withIcon = rows(host.palette)[0]
        verify(findChild(withIcon, "_icon").visible)
        verify(findChild(withIcon, "_group").visible)
        compare(findChild(withIcon, "_group").text, "Query")
        const plain = rows(host.palette)[5]
        verify(!findChild(plain, "_icon").visible)
        verify(!findChild(plain, "_group").visible)
        const label = findChild(plain, "_label")
        const indicator = findChild(plain, "_indicator")
        tryVerify(() => label.x === indicator.x + indicator.width + Theme.sp2, 5000, "no gap for a missing icon")
    }

    function test_openAgainClearsTheQuery() {
        const host = make({})
        const palette = host.palette
        palette.open()
        type("show")
        keyClick(Qt.Key_Down)
        compare(palette._selectedIdx, 1)
        palette.open()
        compare(part(palette, "_search").text, "")
        compare(palette._selectedIdx, 0)
        compare(rows(palette).length, 8)
    }

    function test_rootAnswersKeysWhenShownByVisible() {
        const host = make({})
        const palette = host.palette
        palette.visible = true
        verify(palette.activeFocus)
        keyClick(Qt.Key_Down)
        compare(palette._selectedIdx, 1)
        keyClick(Qt.Key_Return)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0].id, "explain")
        verify(!palette.visible)
        verify(!palette.focus)
    }

    function test_showingAnimatesHidingDoesNot() {
        const host = make({})
        const palette = host.palette
        const panel = part(palette, "_panel")
        Anim.animates(testCase, () => {
            palette.open()
            verify(panel.scale < 1, "grows in: " + panel.scale)
        }, () => panel.opacity === 1 && panel.scale === 1, Theme.durationNormal, "it fades in")
        palette.close()
        verify(!palette.visible, "hidden at once")
        tryCompare(panel, "opacity", 0, 5000)
        compare(panel.scale, 0.96)
    }
}
