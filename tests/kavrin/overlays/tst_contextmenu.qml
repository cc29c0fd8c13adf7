import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ContextMenu"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // A window of its own per case, so that placements are measured against
    // a known window size.
    Component {
        id: windowComponent
        Window {
            id: win
            property alias menu: menu
            property alias area: area
            property alias editor: editor
            property alias beneath: beneath
            property int leftPresses: 0
            property int rightPresses: 0
            width: 400
            height: 300
            visible: true

            Rectangle {
                id: area
                anchors.fill: parent
                color: "white"

                // The anchor's own content: it takes every button it can.
                MouseArea {
                    id: beneath
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    onPressed: (mouse) => {
                        if (mouse.button === Qt.RightButton)
                            win.rightPresses += 1
                        else
                            win.leftPresses += 1
                    }
                }

                TextEdit {
                    id: editor
                    x: 10
                    y: 10
                    width: 100
                    height: 20
                    text: "probe"
                }

                ContextMenu {
                    id: menu
                }
            }
        }
    }

    SignalSpy { id: triggeredSpy; signalName: "triggered" }
    SignalSpy { id: openingSpy; signalName: "opening" }

    readonly property var fourEntries: [
        { label: "Copy", icon: Icons.copy, act: "copy" },
        { label: "Paste", icon: Icons.clipboard, act: "paste" },
        null,
        { label: "Delete", icon: Icons.trash, danger: true, act: "delete" }
    ]

    function makeWindow(props, size) {
        const win = createTemporaryObject(windowComponent, testCase, size || {})
        verify(win !== null)
        for (const key in props)
            win.menu[key] = props[key]
        triggeredSpy.target = win.menu
        triggeredSpy.clear()
        openingSpy.target = win.menu
        openingSpy.clear()
        waitForRendering(win.contentItem)
        // The keys go to the window that has the input focus: offscreen a
        // shown window has it at once, a window manager or a bare X server
        // gives it on request.
        win.requestActivate()
        tryVerify(() => win.active, 5000, "the window has the input focus")
        // And the pointer off the spots where menus open: on a real display it
        // rests wherever it was left, and a row beneath it would be lit.
        mouseMove(win.contentItem, win.width - 1, win.height - 1)
        return win
    }

    function popup(win) { return win.menu._popup }

    function rightClick(win, x, y) {
        mouseClick(win.area, x, y, Qt.RightButton)
        tryVerify(() => popup(win).opened, 5000)
    }

    function rowAt(win, index) {
        const rows = findChild(popup(win).contentItem, "_rows")
        let n = -1
        for (let i = 0; i < rows.children.length; ++i) {
            const child = rows.children[i]
            if (child.objectName === "_row" && child.index === index)
                return child
        }
        return null
    }

    function clickRow(win, index) {
        const row = rowAt(win, index)
        verify(row !== null, "row " + index)
        mouseClick(row, row.width / 2, row.height / 2)
    }

    function cleanup() {
        KeyLabels.mac = false
    }

    function test_rightClickOpensAtPointerWithRowsOfFixedSize() {
        const win = makeWindow({ model: fourEntries })
        const menu = win.menu
        rightClick(win, 37, 41)
        compare(openingSpy.count, 1)
        compare(openingSpy.signalArguments[0][0], 37)
        compare(openingSpy.signalArguments[0][1], 41)
        const p = popup(win)
        compare(p.x, 37)
        compare(p.y, 41)
        compare(p.width, 220)
        compare(p.height, 36 + 36 + 9 + 36 + 8)
        const pos = p.contentItem.mapToItem(win.contentItem, 0, 0)
        compare(pos.x, 37 + Theme.sp1)
        compare(pos.y, 41 + Theme.sp1)
        for (let i = 0; i < 4; ++i)
            compare(rowAt(win, i).width, 212)
        const dividerRow = rowAt(win, 2)
        compare(dividerRow.height, 9)
        const line = findChild(dividerRow, "_dividerLine")
        verify(line.visible)
        compare(line.y, 4)
        compare(line.height, 1)
        clickRow(win, 3)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 3)
        const item = triggeredSpy.signalArguments[0][1]
        compare(item.act, "delete")
        compare(item.label, "Delete")
        tryVerify(() => !p.visible, 5000)
    }

    function test_emptyModelOpensAnEmptyBox() {
        const win = makeWindow({})
        rightClick(win, 50, 50)
        compare(popup(win).width, 220)
        compare(popup(win).height, 2 * Theme.sp1)
    }

    function test_menuWidthIsFixed() {
        const win = makeWindow({ menuWidth: 190, model: [{ label: "A label far too long to fit into a menu that is only one hundred and ninety wide" }] })
        rightClick(win, 10, 10)
        compare(popup(win).width, 190)
        compare(rowAt(win, 0).width, 190 - 2 * Theme.sp1)
    }

    // How each kind of entry is read.
    function test_entries_data() {
        return [
            { tag: "null is a divider", entry: null, divider: true },
            { tag: "undefined is a divider", entry: undefined, divider: true },
            { tag: "divider key is an action row", entry: { divider: true }, label: "", clickable: true, ink: "textPrimary" },
            { tag: "plain string", entry: "Copy", label: "", clickable: true, ink: "textPrimary", noShortcut: true },
            { tag: "number", entry: 7, label: "", clickable: true, ink: "textPrimary" },
            { tag: "label null", entry: { label: null }, label: "", clickable: true, ink: "textPrimary" },
            { tag: "label number", entry: { label: 42 }, label: "42", clickable: true, ink: "textPrimary" },
            { tag: "icon empty leaves no slot", entry: { label: "A", icon: "" }, label: "A", labelX: 12, clickable: true, ink: "textPrimary" },
            { tag: "icon null keeps a slot", entry: { label: "A", icon: null }, label: "A", labelX: 12 + 15 + 8, clickable: true, ink: "textPrimary" },
            { tag: "icon glyph", entry: { label: "A", icon: Icons.copy }, label: "A", labelX: 12 + 15 + 8, clickable: true, ink: "textPrimary" },
            { tag: "no icon key", entry: { label: "A" }, label: "A", labelX: 12, clickable: true, ink: "textPrimary" },
            { tag: "shortcut empty keeps the item", entry: { label: "A", shortcut: "" }, label: "A", shortcut: "", clickable: true, ink: "textPrimary" },
            { tag: "shortcut null keeps the item", entry: { label: "A", shortcut: null }, label: "A", shortcut: "", clickable: true, ink: "textPrimary" },
            { tag: "shortcut", entry: { label: "A", shortcut: "Ctrl+Shift+Z" }, label: "A", shortcut: "Ctrl+Shift+Z", clickable: true, ink: "textPrimary" },
            { tag: "danger truthy", entry: { label: "A", danger: 1 }, label: "A", clickable: true, ink: "error", fill: "errorSubtle" },
            { tag: "danger null", entry: { label: "A", danger: null }, label: "A", clickable: true, ink: "textPrimary" },
            { tag: "disabled truthy", entry: { label: "A", disabled: "yes" }, label: "A", clickable: false, ink: "textDisabled" },
            { tag: "disabled wins over danger", entry: { label: "A", danger: true, disabled: true, icon: Icons.x }, label: "A", clickable: false, ink: "textDisabled", iconInk: "textDisabled" },
            { tag: "danger icon", entry: { label: "A", danger: true, icon: Icons.x }, label: "A", clickable: true, ink: "error", iconInk: "error", fill: "errorSubtle" },
            { tag: "plain icon", entry: { label: "A", icon: Icons.x }, label: "A", clickable: true, ink: "textPrimary", iconInk: "textSecondary" }
        ]
    }

    function test_entries(data) {
        const win = makeWindow({ model: [data.entry, { label: "Other" }] })
        rightClick(win, 20, 20)
        const row = rowAt(win, 0)
        if (data.divider) {
            compare(row.height, 9)
            verify(findChild(row, "_dividerLine").visible)
            verify(!findChild(row, "_label").visible)
        } else {
            compare(row.height, 36)
            verify(!findChild(row, "_dividerLine").visible)
            const label = findChild(row, "_label")
            compare(label.text, data.label)
            verify(Qt.colorEqual(label.color, Theme[data.ink]), "label colour " + label.color)
            if (data.labelX !== undefined)
                compare(label.mapToItem(row, 0, 0).x, data.labelX)
            const shortcut = findChild(row, "_shortcut")
            if (data.shortcut !== undefined) {
                verify(shortcut.visible)
                compare(shortcut.text, data.shortcut)
                verify(Qt.colorEqual(shortcut.color, Theme.textDisabled))
            } else {
                verify(!shortcut.visible)
            }
            if (data.iconInk !== undefined)
                verify(Qt.colorEqual(findChild(row, "_icon").color, Theme[data.iconInk]))
            // Hover lights clickable rows only, in the danger tint for danger rows.
            mouseMove(row, row.width / 2, row.height / 2)
            const fill = findChild(row, "_background")
            if (data.clickable)
                tryVerify(() => Qt.colorEqual(fill.color, Theme[data.fill || "panel"]), 5000)
            else {
                wait(Theme.durationFast * 3)
                compare(fill.color.a, 0)
            }
        }
        clickRow(win, 0)
        if (data.clickable) {
            compare(triggeredSpy.count, 1)
            compare(triggeredSpy.signalArguments[0][0], 0)
            const item = triggeredSpy.signalArguments[0][1]
            if (typeof data.entry === "object")
                compare(JSON.stringify(item), JSON.stringify(data.entry))
            else
                compare(item, data.entry)
        } else {
            compare(triggeredSpy.count, 0)
            verify(popup(win).opened, "a click on an inert row keeps the menu open")
        }
    }

    function test_shortcutLabels_data() {
        return [
            { tag: "Linux", mac: false, text: "Ctrl+Shift+K" },
            { tag: "macOS", mac: true, text: "\u2318\u21e7K" }
        ]
    }

    function test_shortcutLabels(data) {
        KeyLabels.mac = data.mac
        const win = makeWindow({ model: [{ label: "Cut", shortcut: "Ctrl+Shift+K" }] })
        rightClick(win, 20, 20)
        compare(findChild(rowAt(win, 0), "_shortcut").text, data.text)
    }

    function test_modelSetInOpeningShows() {
        const win = makeWindow({ model: [{ label: "Stale" }] })
        const fill = function (x, y) {
            win.menu.model = [{ label: "At " + x + "," + y }, null, { label: "Second" }]
        }
        win.menu.opening.connect(fill)
        rightClick(win, 60, 70)
        win.menu.opening.disconnect(fill)
        compare(findChild(rowAt(win, 0), "_label").text, "At 60,70")
        compare(popup(win).height, 36 + 9 + 36 + 8)
        // The rows follow a change while the menu is open.
        win.menu.model = [{ label: "Only" }]
        compare(popup(win).height, 36 + 8)
        compare(findChild(rowAt(win, 0), "_label").text, "Only")
    }

    function test_otherButtonsReachTheAnchor() {
        const win = makeWindow({ model: fourEntries })
        mouseClick(win.area, 100, 100, Qt.LeftButton)
        mouseClick(win.area, 100, 100, Qt.MiddleButton)
        compare(win.leftPresses, 2)
        compare(openingSpy.count, 0)
        verify(!popup(win).visible)
        rightClick(win, 100, 100)
        compare(win.rightPresses, 0, "the right press is the menu's")
    }

    function test_nullAnchorRemovesTheCaptureArea() {
        const win = makeWindow({ model: fourEntries })
        const capture = findChild(win.menu, "_capture")
        verify(capture.parent === win.area)
        win.menu.anchor = null
        verify(capture.parent === null, "no longer in the former anchor")
        mouseClick(win.area, 100, 100, Qt.RightButton)
        wait(50)
        compare(openingSpy.count, 0)
        verify(!popup(win).visible)
        compare(win.rightPresses, 1)
        // Another anchor takes the capture area with it.
        win.menu.anchor = win.editor
        verify(capture.parent === win.editor)
        mouseClick(win.editor, 5, 5, Qt.RightButton)
        tryVerify(() => popup(win).opened, 5000)
        compare(openingSpy.signalArguments[0][0], 5)
    }

    function test_triggeredRunsDuringTheFade() {
        const win = makeWindow({ model: fourEntries })
        let seen = null
        const probe = function () {
            seen = { visible: popup(win).visible, opened: popup(win).opened }
        }
        win.menu.triggered.connect(probe)
        rightClick(win, 20, 20)
        clickRow(win, 0)
        win.menu.triggered.disconnect(probe)
        verify(seen !== null)
        verify(seen.visible, "still on screen while fading")
        verify(!seen.opened, "closing has begun")
        tryVerify(() => !popup(win).visible, 5000)
    }

    function test_hostFocusSurvivesTheFade() {
        const win = makeWindow({ model: fourEntries })
        const focusEditor = function () { win.editor.forceActiveFocus() }
        win.menu.triggered.connect(focusEditor)
        rightClick(win, 200, 100)
        clickRow(win, 1)
        win.menu.triggered.disconnect(focusEditor)
        tryVerify(() => !popup(win).visible, 5000)
        wait(20)
        verify(win.editor.activeFocus, "the item the host focused keeps the focus")
    }

    function test_escapeAndOutsidePressClose() {
        const win = makeWindow({ model: fourEntries })
        win.editor.forceActiveFocus()
        rightClick(win, 200, 100)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup(win).visible, 5000)
        compare(triggeredSpy.count, 0)
        verify(win.editor.activeFocus, "focus returns after Escape")
        rightClick(win, 200, 100)
        mouseClick(win.area, 20, 250, Qt.LeftButton)
        tryVerify(() => !popup(win).visible, 5000)
        compare(win.leftPresses, 1, "the outside press reaches what lies beneath")
        compare(triggeredSpy.count, 0)
    }

    function test_rightClickWhileOpenReopensThere() {
        const win = makeWindow({ model: fourEntries })
        rightClick(win, 20, 20)
        mouseClick(win.area, 160, 160, Qt.RightButton)
        tryVerify(() => popup(win).opened && popup(win).x === 160, 5000)
        compare(openingSpy.count, 2)
        compare(openingSpy.signalArguments[1][0], 160)
        compare(openingSpy.signalArguments[1][1], 160)
    }

    function test_keyboardSkipsDividersAndDisabledRows() {
        const entries = [{ label: "A" }, null, { label: "B", disabled: true }, undefined, { label: "C" }, { label: "D", disabled: 1 }]
        const win = makeWindow({ model: entries })
        rightClick(win, 20, 20)
        keyClick(Qt.Key_Up)
        compare(win.menu._current, 4, "Up from nothing lights the last usable row")
        keyClick(Qt.Key_Down)
        compare(win.menu._current, 4, "no usable row below")
        keyClick(Qt.Key_Up)
        compare(win.menu._current, 0)
        keyClick(Qt.Key_Up)
        compare(win.menu._current, 0, "stops at the top")
        keyClick(Qt.Key_Down)
        compare(win.menu._current, 4)
        keyClick(Qt.Key_Enter)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 4)
        tryVerify(() => !popup(win).visible, 5000)
        rightClick(win, 20, 20)
        keyClick(Qt.Key_Return)
        compare(triggeredSpy.count, 1, "Return with no lit row does nothing")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(triggeredSpy.count, 2)
        compare(triggeredSpy.signalArguments[1][0], 0)
    }

    function test_windowEdges_data() {
        return [
            { tag: "bottom-right corner", x: 398, y: 298, height: 300 },
            { tag: "right edge", x: 390, y: 20, height: 300 },
            { tag: "bottom edge", x: 20, y: 290, height: 300 },
            { tag: "fits", x: 100, y: 60, height: 300, exact: true }
        ]
    }

    function test_windowEdges(data) {
        const win = makeWindow({ model: fourEntries }, { height: data.height })
        rightClick(win, data.x, data.y)
        const p = popup(win)
        const bg = p.background.mapToItem(win.contentItem, 0, 0)
        verify(bg.x >= 0 && bg.x + p.width <= win.width, "inside horizontally: " + bg.x)
        verify(bg.y >= 0 && bg.y + p.height <= win.height, "inside vertically: " + bg.y)
        if (data.exact) {
            compare(bg.x, data.x)
            compare(bg.y, data.y)
        }
        // The menu still works where it was moved to.
        clickRow(win, 3)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 3)
    }

    function test_tallMenuIsCappedAndScrolls() {
        const entries = []
        for (let i = 0; i < 40; ++i)
            entries.push({ label: "Entry " + i, n: i })
        const win = makeWindow({ model: entries }, { height: 300 })
        rightClick(win, 50, 30)
        const p = popup(win)
        verify(p.height <= win.height, "capped: " + p.height)
        const bg = p.background.mapToItem(win.contentItem, 0, 0)
        verify(bg.y >= 0 && bg.y + p.height <= win.height)
        const flick = findChild(p.contentItem, "_flick") || p.contentItem
        compare(flick.contentY, 0)
        for (let i = 0; i < 40; ++i)
            keyClick(Qt.Key_Down)
        compare(win.menu._current, 39)
        const last = rowAt(win, 39)
        verify(flick.contentY > 0, "scrolled to the lit row")
        const inView = last.mapToItem(flick, 0, 0)
        verify(inView.y >= 0 && inView.y + last.height <= flick.height + 0.5, "last row in view at " + inView.y)
        // The wheel scrolls too, and a click on a scrolled-in row chooses it.
        mouseClick(last, last.width / 2, last.height / 2)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 39)
        compare(triggeredSpy.signalArguments[0][1].n, 39)
    }

    function test_wheelScrollsATallMenu() {
        const entries = []
        for (let i = 0; i < 40; ++i)
            entries.push("Entry " + i)
        const win = makeWindow({ model: entries }, { height: 300 })
        rightClick(win, 50, 30)
        const flick = popup(win).contentItem
        mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -360)
        tryVerify(() => flick.contentY > 0, 5000)
    }
}
