import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kavrin

Item {
    id: scene
    width: 800
    height: 600

    Component { id: barComp; CommandBar {} }
    Component { id: fieldComp; TextInput { width: 100; height: 20 } }

    TestCase {
        id: tc
        name: "CommandBar"
        when: windowShown

        property var ran: []

        function commands(n) {
            const out = []
            for (let i = 0; i < n; ++i) {
                const k = i
                out.push({ label: "Command " + i, action: () => tc.ran.push(k) })
            }
            return out
        }

        function make(props) {
            ran = []
            // On a real display the pointer rests where an earlier case
            // left it: over a row of the new panel it would pick that row.
            mouseMove(scene, scene.width - 1, scene.height - 1)
            const bar = createTemporaryObject(barComp, scene, props || {})
            verify(bar !== null)
            return bar
        }

        function popup(bar) { return findChild(bar, "_popup") }
        function search(bar) { return findChild(popup(bar).contentItem, "_search") }
        function row(bar, i) { return findChild(popup(bar).contentItem, "_row" + i) }

        function openFully(bar) {
            bar.show()
            tryCompare(popup(bar), "opened", true)
        }

        function test_filter_data() {
            const cmds = [{ label: "Open File" }, { label: "open folder" }, { label: "Close" }, {}, { label: null }, { label: "Reopen" }]
            return [
                { tag: "empty query, first 8 of 12", cmds: null, q: "", want: ["Command 0", "Command 1", "Command 2", "Command 3", "Command 4", "Command 5", "Command 6", "Command 7"] },
                { tag: "case-insensitive substring", cmds: cmds, q: "OPEN", want: ["Open File", "open folder", "Reopen"] },
                { tag: "nothing matches", cmds: cmds, q: "zzz", want: [] },
                { tag: "not trimmed", cmds: cmds, q: " open", want: [] },
                { tag: "at most 8 matches", cmds: null, q: "command 1", want: ["Command 1", "Command 10", "Command 11"] }
            ]
        }

        function test_filter(data) {
            const bar = make({ commands: data.cmds || commands(12) })
            openFully(bar)
            search(bar).text = data.q
            compare(bar.query, data.q)
            compare(JSON.stringify(bar._filtered.map(c => c.label === undefined ? null : c.label)), JSON.stringify(data.want))
            if (data.want.length > 0)
                compare(findChild(row(bar, 0), "_label").text, data.want[0])
        }

        function test_heights_data() {
            return [
                { tag: "0", n: 0, h: 68 }, { tag: "3", n: 3, h: 200 }, { tag: "6", n: 6, h: 332 },
                { tag: "7", n: 7, h: 360 }, { tag: "8", n: 8, h: 360 }
            ]
        }

        function test_heights(data) {
            const bar = make({ commands: commands(data.n) })
            openFully(bar)
            compare(popup(bar).height, data.h)
            compare(popup(bar).width, 480)
            // Centred in the window.
            const p = popup(bar).background.mapToItem(scene, 0, 0)
            verify(Math.abs(p.x - (800 - 480) / 2) <= 1)
            verify(Math.abs(p.y - (600 - data.h) / 2) <= 1)
        }

        function test_lookOfARow() {
            KeyLabels.mac = false
            const bar = make({ commands: [{ label: "New query", icon: Icons.plus, shortcut: "Ctrl+N" }, { label: "Plain" }] })
            openFully(bar)
            const r = row(bar, 0)
            compare(findChild(r, "_label").width, 340)
            compare(findChild(r, "_shortcut").text, KeyLabels.sequence("Ctrl+N"))
            compare(findChild(r, "_shortcut").font.family, Theme.fontFamilyMono)
            compare(findChild(r, "_shortcut").font.pixelSize, 11)
            compare(findChild(r, "_icon").font.family, "Phosphor")
            verify(!findChild(row(bar, 1), "_icon").visible)
            verify(!findChild(row(bar, 1), "_shortcut").visible)
            compare(findChild(popup(bar).contentItem, "_glyph").name, Icons.magnifyingGlass)
            compare(findChild(popup(bar).contentItem, "_placeholder").text, "Search commands…")
            KeyLabels.mac = true
            compare(findChild(r, "_shortcut").text, "⌘N")
            KeyLabels.mac = false
        }

        function test_showHideToggle() {
            const field = createTemporaryObject(fieldComp, scene)
            field.forceActiveFocus()
            const bar = make({ commands: commands(3), query: "old" })
            bar.show()
            verify(bar.open)
            compare(bar.query, "")
            verify(search(bar).activeFocus)
            search(bar).text = "Com"
            bar.hide()
            verify(!bar.open)
            compare(bar.query, "")
            tryVerify(() => field.activeFocus, 5000, "focus given back")
            bar.toggle()
            verify(bar.open)
            bar.toggle()
            verify(!bar.open)

            // A host open keeps the query and the focus.
            bar.query = "Command 1"
            field.forceActiveFocus()
            bar.open = true
            tryCompare(popup(bar), "opened", true)
            compare(bar.query, "Command 1")
            verify(field.activeFocus)
            bar.open = false
        }

        function test_ctrlK() {
            const bar = make({ commands: commands(3) })
            keyClick(Qt.Key_K, Qt.ControlModifier)
            verify(bar.open)
            verify(search(bar).activeFocus)
            tryCompare(popup(bar), "opened", true)
            // The shortcut sits outside the modal panel: it only opens.
            keyClick(Qt.Key_K, Qt.ControlModifier)
            verify(bar.open)
            // Escape reaches the field first, which hides and empties.
            keyClick(Qt.Key_A)
            compare(bar.query, "a")
            keyClick(Qt.Key_Escape)
            verify(!bar.open)
            compare(bar.query, "")
        }

        function test_keys() {
            const bar = make({ commands: commands(4) })
            openFully(bar)
            keyClick(Qt.Key_Up)
            compare(bar._selected, 0)
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Down)
            compare(bar._selected, 3, "no wrap")
            keyClick(Qt.Key_Up)
            compare(bar._selected, 2)
            keyClick(Qt.Key_C)
            compare(bar._selected, 0, "a text change resets the highlight")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Enter)
            compare(JSON.stringify(tc.ran), "[1]")
            verify(!bar.open)
            compare(bar.query, "")
        }

        function test_noMatchReturnDoesNothing() {
            const bar = make({ commands: commands(4) })
            openFully(bar)
            keyClick(Qt.Key_Z)
            keyClick(Qt.Key_Down)
            compare(bar._selected, 0)
            keyClick(Qt.Key_Return)
            verify(bar.open)
            compare(popup(bar).height, 68)
        }

        function test_pointer() {
            const bar = make({ commands: commands(5).concat([{ label: "No action" }]) })
            openFully(bar)
            mouseMove(row(bar, 2), 20, 20)
            mouseMove(row(bar, 2), 22, 20)
            compare(bar._selected, 2)
            keyClick(Qt.Key_Return)
            compare(JSON.stringify(tc.ran), "[2]")
            verify(!bar.open)

            openFully(bar)
            mouseClick(row(bar, 5))
            verify(!bar.open)
            compare(tc.ran.length, 1)
        }

        function test_throwingActionKeepsThePanelOpen() {
            const bar = make({ commands: [{ label: "Bad", action: () => { throw new Error("refused") } }] })
            openFully(bar)
            ignoreWarning(/refused/)
            mouseClick(row(bar, 0))
            verify(bar.open)
        }

        // An outside press closes and keeps the query; the highlight stays
        // where it was when reopened with an empty query.
        function test_outsidePressAndHighlightKept() {
            const bar = make({ commands: commands(5) })
            openFully(bar)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(bar._selected, 2)
            bar.open = false
            bar.show()
            compare(bar._selected, 2)
            keyClick(Qt.Key_C)
            mouseClick(scene, 5, 5)
            tryCompare(bar, "open", false)
            compare(bar.query, "c")
            bar.show()
            compare(bar.query, "")
        }

        // A shorter list pulls the highlight back inside it.
        function test_highlightClampedToANewList() {
            const bar = make({ commands: commands(8) })
            openFully(bar)
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Down)
            compare(bar._selected, 6)
            bar.commands = commands(3)
            compare(bar._selected, 2)
            compare(popup(bar).height, 200)
            keyClick(Qt.Key_Return)
            compare(JSON.stringify(tc.ran), "[2]")
        }

        // Eight rows overflow the capped panel: the list scrolls so that the
        // highlighted last row is fully inside.
        function test_overflowScrollsToTheHighlight() {
            const bar = make({ commands: commands(8), maxHeight: 360 })
            openFully(bar)
            for (let i = 0; i < 7; ++i)
                keyClick(Qt.Key_Down)
            compare(bar._selected, 7)
            const r = row(bar, 7)
            const bg = popup(bar).background
            tryVerify(() => r.mapToItem(bg, 0, 40).y <= bg.height)
            verify(r.mapToItem(bg, 0, 0).y >= 53)
            verify(popup(bar).clip)
            keyClick(Qt.Key_Up)
            for (let i = 0; i < 7; ++i)
                keyClick(Qt.Key_Up)
            tryVerify(() => row(bar, 0).mapToItem(bg, 0, 0).y >= 53)
        }
    }
}
