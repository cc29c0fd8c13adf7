import QtQuick
import QtTest
import Kavrin

Item {
    id: scene
    width: 400
    height: 300

    Component { id: barComp; MenuBar {} }
    Component { id: buttonComp; Button { text: "Beside" } }
    Component { id: fieldComp; TextInput { width: 50; height: 20 } }
    Component { id: spyComp; SignalSpy { signalName: "menuItemTriggered" } }
    Component { id: titleMeasure; Text { font.family: Theme.fontFamily; font.pixelSize: Theme.textSm } }

    TestCase {
        id: tc
        name: "MenuBar"
        when: windowShown

        property var ran: []

        function menus() {
            return [
                { label: "File", items: [{ label: "New", shortcut: "Ctrl+N", action: () => tc.ran.push("new") }, { separator: true }, { label: "Quit" }] },
                { label: "Edit", items: [{ label: "Undo" }] },
                { label: "Empty" },
                { items: [{ label: "Nameless" }] }
            ]
        }

        function make(props) {
            ran = []
            const bar = createTemporaryObject(barComp, scene, props || {})
            verify(bar !== null)
            return bar
        }

        function title(bar, i) { return findChild(bar, "_title" + i) }
        function panel(bar, i) { return findChild(title(bar, i), "_panel") }
        function entry(bar, m, i) { return findChild(panel(bar, m), "_entry" + i) }

        function test_geometry() {
            const bar = make({ menus: menus() })
            compare(bar.implicitHeight, 30)
            const w = createTemporaryObject(titleMeasure, tc, { text: "File" }).implicitWidth
            compare(title(bar, 0).width, w + 20)
            compare(title(bar, 3).width, 20)
            let sum = 0
            for (let i = 0; i < 4; ++i)
                sum += title(bar, i).width
            compare(bar.implicitWidth, sum)
            mouseClick(title(bar, 0))
            const p = panel(bar, 0)
            verify(p.visible)
            compare(p.width, 220)
            compare(p.height, 77)
            compare(p.mapToItem(bar, 0, 0).x, 0)
            compare(p.mapToItem(bar, 0, 0).y, 32)
            compare(entry(bar, 0, 1).height, 9)
            compare(findChild(entry(bar, 0, 2), "_label").width, 192)
            const line = findChild(entry(bar, 0, 1), "_line")
            compare(line.width, 212 - 16)
        }

        function test_titleClicks() {
            const bar = make({ menus: menus() })
            mouseClick(title(bar, 0))
            compare(bar.activeMenu, 0)
            verify(Qt.colorEqual(findChild(title(bar, 0), "_titleText").color, Theme.textOnPrimary))
            mouseClick(title(bar, 1))
            compare(bar.activeMenu, 1)
            verify(!panel(bar, 0).visible)
            verify(panel(bar, 1).visible)
            mouseClick(title(bar, 1))
            compare(bar.activeMenu, -1)
            // A menu without items arms the catcher all the same.
            mouseClick(title(bar, 2))
            compare(bar.activeMenu, 2)
            verify(!panel(bar, 2).visible)
            verify(findChild(scene, "_catcher").visible)
            mouseClick(scene, 200, 250)
            compare(bar.activeMenu, -1)
        }

        function test_hostWrites() {
            const bar = make({ menus: menus() })
            bar.activeMenu = 1
            verify(panel(bar, 1).visible)
            bar.activeMenu = -1
            verify(!panel(bar, 1).visible)
            bar.activeMenu = 7
            verify(findChild(scene, "_catcher").visible)
            mouseClick(scene, 200, 250)
            compare(bar.activeMenu, -1)
        }

        function test_entryClicks() {
            const bar = make({ menus: menus() })
            const spy = createTemporaryObject(spyComp, tc, { target: bar })
            const order = []
            bar.menuItemTriggered.connect(l => order.push(tc.ran.length + ":" + bar.activeMenu))
            mouseClick(title(bar, 0))
            mouseClick(entry(bar, 0, 1))
            compare(spy.count, 0, "a separator takes no click")
            compare(bar.activeMenu, -1, "the click fell through to the catcher")
            mouseClick(title(bar, 0))
            mouseClick(entry(bar, 0, 0))
            compare(JSON.stringify(tc.ran), '["new"]')
            compare(spy.signalArguments[0][0], "New")
            compare(order[0], "1:0", "action, then signal, then close")
            compare(bar.activeMenu, -1)
            mouseClick(title(bar, 3))
            mouseClick(entry(bar, 3, 0))
            compare(spy.signalArguments[1][0], "Nameless")
        }

        function test_throwingActionKeepsTheMenuOpen() {
            const bar = make({ menus: [{ label: "M", items: [{ label: "Bad", action: () => { throw new Error("refused") } }] }] })
            const spy = createTemporaryObject(spyComp, tc, { target: bar })
            mouseClick(title(bar, 0))
            ignoreWarning(/refused/)
            mouseClick(entry(bar, 0, 0))
            compare(spy.count, 0)
            compare(bar.activeMenu, 0)
        }

        function test_shortcutText() {
            KeyLabels.mac = false
            const bar = make({ menus: [{ label: "M", items: [{ label: "Palette", shortcut: "Ctrl+K" }] }] })
            const sc = findChild(entry(bar, 0, 0), "_shortcut")
            compare(sc.text, KeyLabels.sequence("Ctrl+K"))
            KeyLabels.mac = true
            compare(sc.text, "⌘K")
            KeyLabels.mac = false
            const label = findChild(entry(bar, 0, 0), "_label")
            compare(label.width + sc.implicitWidth, 192)
        }

        // A button beside the bar takes its click and the menu stays open.
        function test_buttonBesideTheBar() {
            const bar = make({ menus: menus() })
            const button = createTemporaryObject(buttonComp, scene, { x: 300, y: 250 })
            let clicks = 0
            button.clicked.connect(() => ++clicks)
            mouseClick(title(bar, 0))
            mouseClick(button)
            compare(clicks, 1)
            compare(bar.activeMenu, 0)
            mouseClick(scene, 100, 280)
            compare(bar.activeMenu, -1)
        }

        function test_hover() {
            const bar = make({ menus: menus() })
            const fill = findChild(title(bar, 1), "_fill")
            mouseMove(title(bar, 1), 5, 5)
            mouseMove(title(bar, 1), 6, 6)
            verify(!Qt.colorEqual(fill.color, Theme.hover))
            tryVerify(() => Qt.colorEqual(fill.color, Theme.hover))
            mouseClick(title(bar, 0))
            const face = entry(bar, 0, 2)
            mouseMove(face, 10, 10)
            mouseMove(face, 11, 10)
            verify(Qt.colorEqual(face.color, Theme.hover))
        }

        // Near the right edge the panel shifts left, inside the window.
        function test_panelShiftsAtTheRightEdge() {
            const bar = make({ menus: menus() })
            bar.x = 300 - (bar.implicitWidth - title(bar, 3).width)
            mouseClick(title(bar, 3))
            const p = panel(bar, 3)
            verify(p.visible)
            compare(title(bar, 3).mapToItem(scene, 0, 0).x, 300)
            compare(p.mapToItem(scene, 0, 0).x + p.width, 400)
            bar.activeMenu = -1
            bar.x = 0
            mouseClick(title(bar, 0))
            compare(panel(bar, 0).mapToItem(scene, 0, 0).x, 0)
        }

        function tall() {
            const items = []
            for (let i = 0; i < 40; ++i)
                items.push(i === 5 ? { separator: true } : { label: "Entry " + i, action: (k => () => tc.ran.push(k))(i) })
            return [{ label: "Long", items: items }]
        }

        // A menu taller than the room below caps to it and scrolls; the keys
        // reach its last entry, skipping separators, without wrapping.
        function test_tallMenuScrollsAndKeys() {
            const field = createTemporaryObject(fieldComp, scene, { x: 300, y: 200 })
            field.forceActiveFocus()
            const bar = make({ menus: tall() })
            mouseClick(title(bar, 0))
            const p = panel(bar, 0)
            compare(p.height, 300 - 32)
            verify(bar.activeFocus)
            keyClick(Qt.Key_Up)
            compare(bar._highlight, -1)
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down)
            compare(bar._highlight, 4)
            keyClick(Qt.Key_Down)
            compare(bar._highlight, 6, "the separator is skipped")
            for (let i = 0; i < 40; ++i)
                keyClick(Qt.Key_Down)
            compare(bar._highlight, 39)
            const last = entry(bar, 0, 39)
            tryVerify(() => last.mapToItem(p, 0, 30).y <= p.height)
            verify(last.mapToItem(p, 0, 0).y >= 0)
            verify(Qt.colorEqual(last.color, Theme.hover))
            keyClick(Qt.Key_Return)
            compare(JSON.stringify(tc.ran), "[39]")
            compare(bar.activeMenu, -1)
            tryVerify(() => field.activeFocus, 5000, "focus given back")

            // Scrolling by hand reaches the last entry too.
            mouseClick(title(bar, 0))
            const flick = findChild(p, "_flick")
            compare(flick.contentY, 0)
            flick.contentY = flick.contentHeight - flick.height
            mouseClick(entry(bar, 0, 39))
            compare(JSON.stringify(tc.ran), "[39,39]")

            mouseClick(title(bar, 0))
            keyClick(Qt.Key_Escape)
            compare(bar.activeMenu, -1)
            keyClick(Qt.Key_Down)
            compare(bar.activeMenu, -1)
        }
    }
}
