import QtQuick
import QtQuick.Controls.Basic as QQC
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "CommandMenu"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias menu: menu
            property int beneathPresses: 0
            property int beneathWheels: 0
            property var log: []
            width: 800
            height: 600
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
                onWheel: (wheel) => { host.beneathWheels += 1 }
            }
            property alias field: field
            QQC.TextField { id: field; x: 10; y: 10; width: 100 }
            CommandMenu {
                id: menu
                onCommandRan: (label) => host.log.push("ran:" + label + ":" + menu.isOpen + ":" + menu.visible)
            }
        }
    }

    // A host that keeps the menu's state in a property of its own.
    Component {
        id: boundComponent
        Item {
            id: bound
            property bool wanted: false
            property alias menu: bmenu
            width: 800
            height: 600
            CommandMenu {
                id: bmenu
                sections: [{ heading: "A", items: [{ label: "One" }] }]
            }
            Binding { target: bmenu; property: "isOpen"; value: bound.wanted }
        }
    }

    SignalSpy { id: ranSpy; signalName: "commandRan" }

    function make(props, size) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        if (size) {
            host.width = size[0]
            host.height = size[1]
        }
        for (const key in props)
            host.menu[key] = props[key]
        ranSpy.target = host.menu
        ranSpy.clear()
        return host
    }

    // The pointer rests in the window's far corner, off every panel: on a
    // real display a row beneath it would be hovered, and made active,
    // before the keys move.
    function init() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function part(item, name) { return findChild(item, name) }

    function settled(item) {
        tryVerify(() => !Polish.pending(item, isPolishScheduled), 5000, "layout settles")
    }

    // Clicks once every layout has placed its children.
    function click(item, x, y, button) {
        settled(testCase)
        if (x === undefined)
            mouseClick(item)
        else
            mouseClick(item, x, y, button === undefined ? Qt.LeftButton : button)
    }

    function collect(item, name, out) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.objectName === name && c.visible)
                out.push(c)
            collect(c, name, out)
        }
        return out
    }

    function rows(menu) {
        const found = collect(menu, "_row", [])
        found.sort((a, b) => a.mapToItem(menu, 0, 0).y - b.mapToItem(menu, 0, 0).y)
        return found
    }

    function labels(menu) {
        return rows(menu).map(r => part(r, "_label").text)
    }

    function headings(menu) {
        const found = collect(menu, "_heading", [])
        found.sort((a, b) => a.mapToItem(menu, 0, 0).y - b.mapToItem(menu, 0, 0).y)
        return found.map(h => part(h, "_headingText").text)
    }

    function sample(log) {
        return [
            { heading: "Navigation", items: [
                { label: "Go Home", icon: "H", shortcut: "Ctrl+H", action: function () { log.push("home:" + (this.tag || "")) }, tag: "h" },
                { label: "Go Back", shortcut: "Alt+Left" }
            ] },
            { heading: "Edit", items: [
                { label: "Copy", action: function () { log.push("copy") } },
                { icon: "?" },
                { label: "Paste" }
            ] },
            { heading: "Empty", items: [] },
            { heading: "Missing" }
        ]
    }

    function open(host) {
        host.menu.isOpen = true
        tryVerify(() => host.menu.visible)
    }

    function test_look() {
        const host = make({})
        const menu = host.menu
        compare(menu.visible, false)
        compare(menu.z, 9000)
        const panel = part(menu, "_panel")
        const shown = Anim.timeTo(panel, "opacity", v => v === 1)
        open(host)
        compare(menu.width, 800)
        compare(menu.height, 600)
        verify(Qt.colorEqual(part(menu, "_backdrop").color, Qt.rgba(0, 0, 0, 0.45)))
        compare(panel.width, 560)
        compare(panel.y, 80)
        compare(panel.x, 120)
        compare(panel.radius, 12)
        compare(part(menu, "_fieldHolder").width, 560 - 54)
        compare(part(menu, "_placeholder").text, "Search commands\u2026")
        compare(part(menu, "_glyph").name, Icons.magnifyingGlass)
        const empty = part(menu, "_empty")
        verify(empty.visible)
        compare(empty.height, 80)
        compare(empty.children[0].text, "No commands found")
        tryCompare(panel, "opacity", 1)
        verify(shown.at >= 80 / 2, "the panel fades in, in " + shown.at + " ms")
        // Narrow: 24 px free on each side.
        host.width = 500
        compare(panel.width, 452)
        compare(panel.x, 24)
    }

    function test_filter_data() {
        return [
            { tag: "empty query", query: "", labels: ["Go Home", "Go Back", "Copy", "", "Paste"], headings: ["Navigation", "Edit"] },
            { tag: "lower case finds mixed case", query: "home", labels: ["Go Home"], headings: ["Navigation"] },
            { tag: "upper case query", query: "GO", labels: ["Go Home", "Go Back"], headings: ["Navigation"] },
            { tag: "outer blanks trimmed", query: "  copy ", labels: ["Copy"], headings: ["Edit"] },
            { tag: "inner blanks must match", query: "go  home", labels: [], headings: [] },
            { tag: "blanks only", query: "   ", labels: ["Go Home", "Go Back", "Copy", "", "Paste"], headings: ["Navigation", "Edit"] },
            { tag: "headings are not searched", query: "edit", labels: [], headings: [] },
            { tag: "shortcuts are not searched", query: "ctrl", labels: [], headings: [] },
            { tag: "substring in two sections", query: "p", labels: ["Copy", "Paste"], headings: ["Edit"] }
        ]
    }

    function test_filter(data) {
        const host = make({})
        const menu = host.menu
        menu.sections = sample(host.log)
        open(host)
        part(menu, "_searchInput").text = data.query
        compare(menu.flatItems.length, data.labels.length)
        compare(labels(menu), data.labels)
        compare(headings(menu), data.headings)
        compare(part(menu, "_empty").visible, data.labels.length === 0)
        for (let i = 0; i < menu.flatItems.length; ++i)
            compare(menu.flatItems[i].label || "", data.labels[i])
        // The derived lists hold the host's own maps.
        if (data.query === "home")
            verify(menu.flatItems[0] === menu.sections[0].items[0])
    }

    function test_keys() {
        const host = make({})
        const menu = host.menu
        menu.sections = sample(host.log)
        open(host)
        verify(part(menu, "_searchInput").activeFocus)
        compare(menu.activeIdx, 0)
        keyClick(Qt.Key_Up)
        compare(menu.activeIdx, 0)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(menu.activeIdx, 2)
        for (let i = 0; i < 6; ++i)
            keyClick(Qt.Key_Down)
        compare(menu.activeIdx, 4, "Down stops on the last entry")
        keyClick(Qt.Key_Up)
        compare(menu.activeIdx, 3)
        const rs = rows(menu)
        tryVerify(() => Qt.colorEqual(rs[3].color, Theme.panel))
        keyClick(Qt.Key_Enter)
        compare(ranSpy.count, 0, "keypad Enter runs nothing")
        verify(menu.isOpen)
        keyClick("c")
        compare(menu.activeIdx, 0, "typing makes the first match active")
        keyClick(Qt.Key_Down)
        keyClick("o")
        compare(menu.activeIdx, 0)
        keyClick(Qt.Key_Return)
        compare(ranSpy.count, 1)
        compare(ranSpy.signalArguments[0][0], "Copy")
        compare(host.log, ["ran:Copy:false:false", "copy"])
        compare(menu.isOpen, false)
    }

    function test_keysOnAnEmptyList() {
        const host = make({})
        const menu = host.menu
        open(host)
        keyClick(Qt.Key_Down)
        compare(menu.activeIdx, -1)
        keyClick(Qt.Key_Return)
        compare(ranSpy.count, 0)
        verify(menu.isOpen)
        keyClick(Qt.Key_Up)
        compare(menu.activeIdx, 0)
        keyClick(Qt.Key_Return)
        compare(ranSpy.count, 0)
        keyClick(Qt.Key_Escape)
        compare(menu.isOpen, false)
        compare(menu.visible, false)
        compare(ranSpy.count, 0)
    }

    function test_runOrder() {
        const host = make({})
        const menu = host.menu
        menu.sections = sample(host.log)
        open(host)
        keyClick(Qt.Key_Return)
        compare(host.log, ["ran:Go Home:false:false", "home:h"], "closed, reported, then the action as a method of the map")
        open(host)
        compare(part(menu, "_searchInput").text, "")
        menu.activeIdx = 3
        keyClick(Qt.Key_Return)
        compare(ranSpy.signalArguments[1][0], "", "an entry without a label reports an empty text")
        // An entry without an action closes and reports, nothing more.
        open(host)
        menu.activeIdx = 1
        keyClick(Qt.Key_Return)
        compare(ranSpy.count, 3)
        compare(ranSpy.signalArguments[2][0], "Go Back")
        compare(host.log.length, 4)
    }

    function test_pointer() {
        const host = make({})
        const menu = host.menu
        menu.sections = sample(host.log)
        open(host)
        const rs = rows(menu)
        mouseMove(rs[4], 30, 20)
        tryCompare(menu, "activeIdx", 4)
        mouseMove(rs[1], 30, 20)
        tryCompare(menu, "activeIdx", 1)
        menu.activeIdx = 4
        click(rs[2], 30, 20)
        compare(ranSpy.count, 1)
        compare(ranSpy.signalArguments[0][0], "Copy", "a click runs its own row")
        compare(host.beneathPresses, 0)

        open(host)
        // Parts of the panel that take no input of their own keep it open.
        click(part(menu, "_glyph"), 2, 2)
        click(part(menu, "_panel"), 4, 30)
        verify(menu.isOpen)
        // The wheel over the backdrop reaches beneath; a click closes.
        mouseWheel(menu, 10, 500, 0, -120)
        compare(host.beneathWheels, 1)
        click(menu, 10, 500)
        compare(menu.isOpen, false)
        compare(ranSpy.count, 1, "a backdrop click emits nothing")
        compare(host.beneathPresses, 0)
    }

    function test_heights_data() {
        return [
            { tag: "empty", sections: [], height: 600, panel: 130, list: 80 },
            { tag: "one section, two entries", sections: [[2]], height: 600, panel: 26 + 84 + 50, list: 110 },
            { tag: "two sections", sections: [[1], [3]], height: 600, panel: 52 + 168 + 50, list: 220 },
            { tag: "exactly fits", sections: [[5]], height: 26 + 210 + 50 + 160, panel: 286, list: 236 },
            { tag: "one more scrolls", sections: [[5]], height: 26 + 210 + 50 + 159, panel: 286 - 1, list: 236 },
            { tag: "long list", sections: [[20], [20]], height: 600, panel: 440, list: 392 }
        ]
    }

    function test_heights(data) {
        const host = make({}, [800, data.height])
        const menu = host.menu
        const built = []
        for (let s = 0; s < data.sections.length; ++s) {
            const items = []
            for (let i = 0; i < data.sections[s][0]; ++i)
                items.push({ label: "E" + s + "." + i })
            built.push({ heading: "S" + s, items: items })
        }
        menu.sections = built
        open(host)
        compare(part(menu, "_panel").height, data.panel)
        const list = part(menu, "_list")
        compare(list.height, data.list)
        const C = data.sections.length === 0 ? 80 : data.sections.reduce((h, s) => h + 26 + 42 * s[0], 0)
        compare(menu._contentHeight, C)
        if (data.sections.length > 0 && data.panel === C + 50)
            compare(list.contentHeight, C)
        if (data.list < C)
            verify(list.contentHeight > list.height, "the list scrolls")
    }

    function test_openAndClose() {
        const host = make({})
        const menu = host.menu
        menu.sections = sample(host.log)
        open(host)
        keyClick("p")
        keyClick(Qt.Key_Down)
        compare(menu.activeIdx, 1)
        menu.isOpen = false
        compare(part(menu, "_searchInput").text, "p", "closing keeps the search")
        compare(menu.activeIdx, 1)
        compare(menu.flatItems.length, 2)
        open(host)
        compare(part(menu, "_searchInput").text, "")
        compare(menu.activeIdx, 0)
        verify(part(menu, "_searchInput").activeFocus)
        // Replacing the sections leaves activeIdx alone.
        menu.activeIdx = 4
        menu.sections = [{ heading: "X", items: [{ label: "Only" }] }]
        compare(menu.activeIdx, 4)
        keyClick(Qt.Key_Return)
        compare(ranSpy.count, 0)
        verify(!Qt.colorEqual(rows(menu)[0].color, Theme.panel))
    }

    function test_focusComesBack() {
        const host = make({})
        host.menu.sections = sample(host.log)
        host.field.forceActiveFocus()
        open(host)
        verify(part(host.menu, "_searchInput").activeFocus)
        keyClick(Qt.Key_Escape)
        verify(host.field.activeFocus, "Escape gives the focus back")
        open(host)
        keyClick(Qt.Key_Return)
        compare(ranSpy.count, 1)
        verify(host.field.activeFocus, "so does running a command")
        keyClick("q")
        compare(host.field.text, "q")
    }

    function test_sameMapTwice() {
        const host = make({})
        const menu = host.menu
        const shared = { label: "Twice", action: function () { host.log.push("twice") } }
        menu.sections = [{ heading: "A", items: [shared, { label: "Other" }] }, { items: [shared] }]
        // The pointer an earlier case left on a row's place would pick that
        // row as the menu opens under it, and pick it again after the keys.
        mouseMove(host, 1, 1)
        open(host)
        const rs = rows(menu)
        compare(rs.length, 3)
        compare(rs[0].globalIdx, 0)
        compare(rs[1].globalIdx, 1)
        compare(rs[2].globalIdx, 0)
        compare(headings(menu), ["A", ""])
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(menu.activeIdx, 2)
        keyClick(Qt.Key_Return)
        compare(host.log, ["ran:Twice:false:false", "twice"])
    }

    // Every part of every command stays whole inside its row and the panel
    // at any width the menu is given: the label elides first, then the
    // shortcut takes a line of its own under it; never is a shortcut cut.
    // Each row is walked to with the keys, so rows past the list's end are
    // checked where the list scrolls them to.
    function test_narrowHosts_data() {
        return [
            { tag: "1024", width: 1024, height: 700 },
            { tag: "608", width: 608, height: 700 },
            { tag: "456", width: 456, height: 420 },
            { tag: "320", width: 320, height: 420 },
            { tag: "240", width: 240, height: 300 },
            { tag: "180", width: 180, height: 300 },
            { tag: "150", width: 150, height: 240 },
            // Narrower than the widest shortcuts and their insets: only
            // those are elided, still inside the panel.
            { tag: "120", width: 120, height: 240, tooNarrow: true }
        ]
    }
    function test_narrowHosts(data) {
        const host = make({}, [data.width, data.height])
        const menu = host.menu
        menu.sections = [
            { heading: "Query editor and results of the current workspace tab", items: [
                { label: "Run the statement under the cursor", icon: Icons.play, shortcut: "Ctrl+Return" },
                { label: "Format", icon: Icons.code, shortcut: "Ctrl+Shift+Alt+F" },
                { label: "Export the whole result to a file", shortcut: "Ctrl+K, Ctrl+E" }
            ] },
            { heading: "Window", items: [
                { label: "New tab", icon: Icons.plus, shortcut: "Ctrl+T" },
                { label: "Close every other tab of this window", icon: Icons.x },
                { label: "Go", shortcut: "Ctrl+Shift+PgDown" }
            ] }
        ]
        open(host)
        const panel = part(menu, "_panel")
        const list = part(menu, "_list")
        verify(panel.x >= 0 && panel.x + panel.width <= menu.width, "the panel stays inside the menu")
        verify(list.height >= 42, "a whole row shows: " + list.height)
        const inPanel = (item, what) => {
            const r = item.mapToItem(panel, 0, 0)
            verify(r.x >= 0 && r.x + item.width <= panel.width + 0.01
                   && r.y >= 0 && r.y + item.height <= panel.height + 0.01,
                   what + " lies inside the panel at " + data.width + ": " + JSON.stringify(r)
                   + " " + item.width + "x" + item.height + " in " + panel.width + "x" + panel.height)
        }
        const headingTexts = collect(menu, "_headingText", [])
        verify(headingTexts.length > 0)
        for (let i = 0; i < headingTexts.length; ++i)
            if (headingTexts[i].mapToItem(list, 0, 0).y >= 0 && headingTexts[i].mapToItem(list, 0, headingTexts[i].height).y <= list.height)
                inPanel(headingTexts[i], "heading " + headingTexts[i].text)
        inPanel(part(menu, "_placeholder"), "the placeholder")

        const n = menu.flatItems.length
        for (let k = 0; k < n; ++k) {
            if (k > 0)
                keyClick(Qt.Key_Down)
            compare(menu.activeIdx, k)
            settled(menu)
            const row = rows(menu).filter(r => r.globalIdx === k)[0]
            verify(row !== undefined, "row " + k + " exists")
            const top = row.mapToItem(list, 0, 0).y
            verify(top >= -0.01 && top + row.height <= list.height + 0.01, "row " + k + " is in sight: " + top)
            const label = part(row, "_label")
            const shortcut = part(row, "_shortcut")
            const icon = part(row, "_icon")
            inPanel(icon, "icon " + k)
            inPanel(label, "label " + k)
            verify(label.width > 0, "label " + k + " keeps some room")
            if (!shortcut.visible)
                continue
            inPanel(shortcut, "shortcut " + k)
            const room = row.width - 28
            if (!data.tooNarrow)
                verify(shortcut.implicitWidth <= room, "the panel makes room for shortcut " + k)
            if (shortcut.implicitWidth > room) {
                verify(shortcut.truncated, "a shortcut wider than the menu is elided")
            } else {
                verify(!shortcut.truncated, "shortcut " + k + " is whole: " + shortcut.text)
                compare(shortcut.width, shortcut.implicitWidth)
            }
            // Beside the label or under it, never over it.
            const beside = label.x + label.width <= shortcut.x
            const under = label.y + label.height <= shortcut.y
            verify(beside || under, "shortcut " + k + " clear of its label")
            verify(shortcut.y + shortcut.height <= row.height, "shortcut " + k + " inside its row")
        }
    }

    function test_shortcutThroughKeyLabels() {
        const host = make({})
        const menu = host.menu
        menu.sections = sample(host.log)
        open(host)
        const shortcut = part(rows(menu)[0], "_shortcut")
        compare(shortcut.text, KeyLabels.sequence("Ctrl+H"))
        KeyLabels.mac = true
        compare(shortcut.text, KeyLabels.sequence("Ctrl+H"))
        verify(shortcut.text !== "Ctrl+H")
        KeyLabels.mac = false
        verify(!part(rows(menu)[2], "_shortcut").visible)
    }

    function test_hostBindingKeepsControl() {
        const host = createTemporaryObject(boundComponent, testCase)
        const menu = host.menu
        compare(menu.isOpen, false)
        host.wanted = true
        verify(menu.visible)
        keyClick(Qt.Key_Escape)
        compare(menu.isOpen, false)
        host.wanted = false
        host.wanted = true
        verify(menu.isOpen, "the host's binding still drives the menu")
    }
}
