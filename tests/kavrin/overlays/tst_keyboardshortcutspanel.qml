import QtQuick
import QtQuick.Window
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "KeyboardShortcutsPanel"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias panel: panel
            property alias keyTaker: keyTaker
            property int presses: 0
            property int wheels: 0
            property int keys: 0
            property int shortcuts: 0
            anchors.fill: parent

            MouseArea {
                anchors.fill: parent
                onPressed: host.presses += 1
                onWheel: host.wheels += 1
            }

            Item {
                id: keyTaker
                focus: true
                Keys.onPressed: (event) => { host.keys += 1; event.accepted = true }
            }

            Shortcut {
                sequence: "Ctrl+K"
                context: Qt.WindowShortcut
                onActivated: host.shortcuts += 1
            }

            KeyboardShortcutsPanel {
                id: panel
            }
        }
    }

    Component {
        id: windowComponent
        Window {
            property alias panel: panel
            width: 900
            height: 800
            visible: true
            KeyboardShortcutsPanel { id: panel }
        }
    }

    Component {
        id: looseComponent
        KeyboardShortcutsPanel { }
    }

    function sections() {
        return [
            { heading: "Editor", shortcuts: [
                { keys: ["Ctrl", "Enter"], desc: "Run query" },
                { keys: ["Ctrl", "Shift", "F"], desc: "Format" },
                { keys: ["Ctrl", "F"], desc: "Find in editor" } ] },
            { heading: "General", shortcuts: [
                { keys: ["?"], desc: "Show shortcuts" },
                { keys: [], desc: "No keys at all, a description that is rather long and keeps going on one line" },
                { keys: ["F1"] } ] },
            { shortcuts: [] },
            { heading: "No rows" }
        ]
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.panel[key] = props[key]
        host.keyTaker.forceActiveFocus()
        return host
    }

    function popup(panel) { return findChild(panel, "_popup") }

    // Open and laid out: positioners place their items at the next frame.
    function openIt(panel) {
        panel.show()
        tryVerify(() => popup(panel).opened, 5000)
        waitForRendering(popup(panel).contentItem)
    }

    function closed(panel) {
        tryVerify(() => !popup(panel).visible, 5000)
        verify(!panel.open)
    }

    function test_size() {
        const host = make()
        openIt(host.panel)
        compare(popup(host.panel).width, 560)
        compare(popup(host.panel).height, 510)
        const win = createTemporaryObject(windowComponent, testCase)
        win.panel.show()
        tryVerify(() => findChild(win.panel, "_popup").opened, 5000)
        waitForRendering(findChild(win.panel, "_popup").contentItem)
        compare(findChild(win.panel, "_popup").height, 520)
        compare(findChild(win.panel, "_popup").x, (900 - 560) / 2)
        const loose = createTemporaryObject(looseComponent, null)
        compare(findChild(loose, "_popup").height, 520, "outside a window")
    }

    function test_closing_data() {
        return [
            { tag: "Escape", how: "escape", closes: true },
            { tag: "Escape without closeOnEsc", how: "escape", closeOnEsc: false, closes: false },
            { tag: "press outside", how: "outside", closes: true },
            { tag: "press outside without closeOnEsc", how: "outside", closeOnEsc: false, closes: true },
            { tag: "close button", how: "button", closes: true },
            { tag: "hide()", how: "hide", closes: true },
            { tag: "open written false", how: "write", closes: true },
            { tag: "a row click", how: "row", closes: false }
        ]
    }

    function test_closing(data) {
        const host = make({ sections: sections(), closeOnEsc: data.closeOnEsc !== false })
        const panel = host.panel
        openIt(panel)
        verify(panel.open)
        const p = popup(panel)
        if (data.how === "escape")
            keyClick(Qt.Key_Escape)
        else if (data.how === "outside")
            mouseClick(host, 10, 10)
        else if (data.how === "button")
            mouseClick(findChild(p.contentItem, "_close"), 12, 12)
        else if (data.how === "hide")
            panel.hide()
        else if (data.how === "write")
            panel.open = false
        else if (data.how === "row")
            mouseClick(findChild(p.contentItem, "_row"), 40, 18)
        if (data.closes) {
            closed(panel)
            openIt(panel)
            verify(panel.open, "show() opens again")
        } else {
            wait(50)
            verify(p.visible)
            verify(panel.open)
        }
        compare(host.presses, 0, "no press reaches beneath")
    }

    function test_blocksInputBehind() {
        const host = make({ sections: sections() })
        openIt(host.panel)
        const p = popup(host.panel)
        mouseWheel(p.contentItem, 100, 200, 0, -120)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_K, Qt.ControlModifier)
        compare(host.wheels, 0)
        compare(host.keys, 0)
        compare(host.shortcuts, 0, "a window shortcut does not fire")
        host.panel.hide()
        closed(host.panel)
        host.keyTaker.forceActiveFocus()
        keyClick(Qt.Key_K, Qt.ControlModifier)
        compare(host.shortcuts, 1, "the shortcut works again")
    }

    function test_header() {
        const host = make()
        openIt(host.panel)
        const c = popup(host.panel).contentItem
        compare(findChild(c, "_header").height, 52)
        const title = findChild(c, "_title")
        compare(title.text, "Keyboard Shortcuts")
        compare(title.font.pixelSize, 17)
        compare(title.font.weight, 600)
        const close = findChild(c, "_close")
        compare(close.width, 24)
        compare(close.radius, 12)
        compare(close.mapToItem(c, 0, 0).x + 24, 560 - 16, "against the right inset")
    }

    function test_rows() {
        const host = make({ sections: sections() })
        openIt(host.panel)
        const c = popup(host.panel).contentItem
        const secs = []
        const body = findChild(c, "_body")
        for (let i = 0; i < body.children.length; ++i)
            if (body.children[i].objectName === "_section")
                secs.push(body.children[i])
        compare(secs.length, 4)
        const rowsOf = (s) => {
            const out = []
            for (let i = 0; i < s.children.length; ++i)
                if (s.children[i].objectName === "_row")
                    out.push(s.children[i])
            return out
        }
        for (let s = 0; s < 2; ++s) {
            const rows = rowsOf(secs[s])
            compare(rows.length, 3)
            for (let i = 0; i < rows.length; ++i) {
                compare(rows[i].height, 36)
                if (i % 2 === 1)
                    verify(Qt.colorEqual(rows[i].color, Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.5)))
                else
                    compare(rows[i].color.a, 0, "striping starts again in every section")
            }
        }
        compare(findChild(secs[2], "_heading").text, "")
        compare(rowsOf(secs[2]).length, 0)
        compare(rowsOf(secs[3]).length, 0)
        // One "sm" hint per key, 4 apart, ending at the right inset.
        const first = rowsOf(secs[0])[1]
        const caps = findChild(first, "_caps")
        const hints = []
        for (let i = 0; i < caps.children.length; ++i)
            if (caps.children[i].size === "sm")
                hints.push(caps.children[i])
        compare(hints.length, 3)
        hints.sort((a, b) => a.x - b.x)
        compare(hints[1].x, hints[0].x + hints[0].width + 4)
        compare(hints[0].keys, ["Ctrl"])
        compare(caps.x + caps.width, first.width - 8)
        // A long description stays on one line, whole.
        const longRow = rowsOf(secs[1])[1]
        const desc = findChild(longRow, "_desc")
        compare(desc.lineCount, 1)
        compare(desc.elide, Text.ElideNone)
        compare(desc.wrapMode, Text.NoWrap)
        compare(desc.textFormat, Text.PlainText)
        compare(findChild(rowsOf(secs[1])[2], "_desc").text, "")
    }

    function test_bodyScrollsDownOnlyAndKeepsItsPlace() {
        const many = []
        for (let s = 0; s < 6; ++s) {
            const rows = []
            for (let i = 0; i < 6; ++i)
                rows.push({ keys: ["Ctrl", String(i)], desc: "Command " + s + "." + i + " with a very very long description that runs on".repeat(2) })
            many.push({ heading: "Section " + s, shortcuts: rows })
        }
        const host = make({ sections: many })
        openIt(host.panel)
        const scroll = findChild(popup(host.panel).contentItem, "_scroll")
        const flick = scroll.contentItem
        compare(flick.contentWidth, scroll.availableWidth)
        verify(flick.contentHeight > scroll.height)
        flick.contentY = 200
        host.panel.hide()
        closed(host.panel)
        openIt(host.panel)
        compare(flick.contentY, 200)
        compare(flick.contentX, 0)
    }
}
