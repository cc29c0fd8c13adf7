import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Menu"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias menu: menu
            property alias anchorItem: anchorItem
            width: 400
            height: 300
            Rectangle {
                id: anchorItem
                x: 150
                y: 60
                width: 80
                height: 20
                Menu {
                    id: menu
                }
            }
        }
    }

    Component {
        id: nullAnchorComponent
        Item {
            property alias menu: menu
            width: 400
            height: 300
            Menu {
                id: menu
                x: 70
                y: 50
                anchor: null
                model: ["One"]
            }
        }
    }

    TextMetrics {
        id: labelMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }

    TextMetrics {
        id: shortcutMetrics
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textXs
    }

    SignalSpy {
        id: triggeredSpy
        signalName: "triggered"
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.menu[key] = props[key]
        triggeredSpy.target = host.menu
        triggeredSpy.clear()
        return host
    }

    function openMenu(menu) {
        menu.open()
        tryVerify(() => menu._popup.opened, 5000)
    }

    function list(menu) {
        return findChild(menu._popup.contentItem, "_list")
    }

    function rowAt(menu, index) {
        const l = list(menu)
        l.positionViewAtIndex(index, ListView.Contain)
        return l.itemAtIndex(index)
    }

    function clickRow(menu, index) {
        const row = rowAt(menu, index)
        verify(row !== null, "row " + index)
        mouseClick(row, row.width / 2, row.height / 2)
    }

    function label(row) { return findChild(row, "_label") }
    function hint(row) { return findChild(row, "_shortcut") }
    function highlight(row) { return findChild(row, "_highlight") }

    function expectedWidth(entries, minWidth, maxWidth) {
        let widest = 0
        for (const e of entries) {
            if (e === null || (typeof e === "object" && e.divider === true))
                continue
            if (typeof e !== "string" && typeof e !== "object")
                continue
            labelMetrics.text = typeof e === "string" ? e : (e.label || "")
            let w = labelMetrics.advanceWidth
            if (typeof e === "object") {
                if (e.icon)
                    w += 16 + Theme.sp2
                if (e.shortcut) {
                    shortcutMetrics.text = KeyLabels.sequence(e.shortcut)
                    w += shortcutMetrics.advanceWidth + Theme.sp2
                }
                if (e.checked === true)
                    w += 14 + Theme.sp2
            }
            widest = Math.max(widest, w)
        }
        return Math.max(minWidth, Math.min(maxWidth, Math.ceil(widest) + 32))
    }

    function cleanup() {
        KeyLabels.mac = false
        mouseMove(testCase, 1, 1)
    }

    function test_rowsCountDividersAndReportIndexWithSameMap() {
        const last = { label: "Delete", action: "del", record: 42 }
        const entries = [{ label: "Open" }, null, { label: "Rename" }, { divider: true }, last]
        const host = make({ model: entries })
        const menu = host.menu
        let handed = null
        const keep = function (index, item) { handed = item }
        menu.triggered.connect(keep)
        openMenu(menu)
        compare(list(menu).count, 5)
        compare(rowAt(menu, 1).height, 9)
        compare(rowAt(menu, 3).height, 9)
        compare(rowAt(menu, 0).height, 36)
        compare(menu._popup.height, 3 * 36 + 2 * 9 + 8)
        clickRow(menu, 4)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 4)
        menu.triggered.disconnect(keep)
        verify(handed === last, "the entry itself comes back")
        const item = triggeredSpy.signalArguments[0][1]
        compare(item.action, "del")
        compare(item.record, 42)
    }

    function test_stringEntries() {
        const host = make({ model: ["Cut", "Copy", "Paste"] })
        openMenu(host.menu)
        compare(label(rowAt(host.menu, 1)).text, "Copy")
        clickRow(host.menu, 1)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 1)
        compare(triggeredSpy.signalArguments[0][1], "Copy")
    }

    function test_flagsCountOnlyWhenExactlyTrue_data() {
        return [
            { tag: "danger 1", entry: { label: "A", danger: 1 } },
            { tag: "disabled 1", entry: { label: "A", disabled: 1 } },
            { tag: "disabled 'true'", entry: { label: "A", disabled: "true" } },
            { tag: "checked 1", entry: { label: "A", checked: 1 } },
            { tag: "divider 1", entry: { label: "A", divider: 1 } }
        ]
    }

    function test_flagsCountOnlyWhenExactlyTrue(data) {
        const host = make({ model: [data.entry] })
        openMenu(host.menu)
        const row = rowAt(host.menu, 0)
        compare(row.height, 36)
        verify(!findChild(row, "_check").visible)
        verify(Qt.colorEqual(label(row).color, Theme.textPrimary))
        verify(Qt.colorEqual(highlight(row).color, Theme.surfaceVariant))
        clickRow(host.menu, 0)
        compare(triggeredSpy.count, 1)
    }

    function test_dangerAndDisabledRow() {
        const host = make({ model: [{ label: "Drop", danger: true, disabled: true, checked: true }, { label: "Keep" }] })
        const menu = host.menu
        openMenu(menu)
        const row = rowAt(menu, 0)
        verify(Qt.colorEqual(label(row).color, Theme.textDisabled))
        verify(findChild(row, "_check").visible)
        mouseMove(row, row.width / 2, row.height / 2)
        wait(Theme.durationFast * 3)
        compare(highlight(row).opacity, 0)
        mouseClick(row, row.width / 2, row.height / 2)
        compare(triggeredSpy.count, 0)
        verify(menu._popup.opened, "still open")

        // A danger row that is enabled takes the error tint and error label.
        const dangerHost = make({ model: [{ label: "Drop", danger: true, icon: Icons.x }] })
        openMenu(dangerHost.menu)
        const dangerRow = rowAt(dangerHost.menu, 0)
        verify(Qt.colorEqual(label(dangerRow).color, Theme.errorText))
        mouseMove(dangerRow, dangerRow.width / 2, dangerRow.height / 2)
        tryCompare(highlight(dangerRow), "opacity", 1, 5000)
        verify(Qt.colorEqual(highlight(dangerRow).color, Theme.errorSubtle))
    }

    function test_width_data() {
        return [
            { tag: "short labels take minWidth", entries: ["Cut", "Copy"], minWidth: 220, maxWidth: 460 },
            { tag: "icon, shortcut and check", entries: [{ label: "Toggle the left sidebar now", icon: Icons.gear, shortcut: "Ctrl+Shift+B", checked: true }], minWidth: 220, maxWidth: 460 },
            { tag: "long label capped", entries: [{ label: "An extremely long menu entry label that goes far beyond the widest menu the library allows at all" }], minWidth: 220, maxWidth: 460 },
            { tag: "empty icon takes no room", entries: [{ label: "Connection to the reporting database", icon: "" }], minWidth: 100, maxWidth: 460 },
            { tag: "minWidth wins over maxWidth", entries: ["A"], minWidth: 300, maxWidth: 200 },
            { tag: "non-items add nothing", entries: [3, true, undefined, null, { divider: true, label: "A very very long divider label that is never measured" }], minWidth: 50, maxWidth: 460 }
        ]
    }

    function test_width(data) {
        const host = make({ minWidth: data.minWidth, maxWidth: data.maxWidth, model: data.entries })
        compare(host.menu._measuredWidth, expectedWidth(data.entries, data.minWidth, data.maxWidth))
        openMenu(host.menu)
        compare(host.menu._popup.width, host.menu._measuredWidth)
    }

    function test_emptyIconTakesNoRoom() {
        const host = make({ minWidth: 50, model: [{ label: "Name", icon: "" }] })
        openMenu(host.menu)
        const row = rowAt(host.menu, 0)
        compare(label(row).mapToItem(row, 0, 0).x, Theme.sp3)
    }

    function test_menuWidthPins_data() {
        return [
            { tag: "190 pins", menuWidth: 190, pinned: true },
            { tag: "0 measures", menuWidth: 0, pinned: false },
            { tag: "negative measures", menuWidth: -4, pinned: false }
        ]
    }

    function test_menuWidthPins(data) {
        const entries = [{ label: "A label long enough to need well over two hundred and twenty pixels" }]
        const host = make({ menuWidth: data.menuWidth, model: entries })
        openMenu(host.menu)
        compare(host.menu._popup.width, data.pinned ? 190 : expectedWidth(entries, 220, 460))
    }

    function test_remeasureOccasions() {
        const host = make({ minWidth: 100, model: ["Cut"] })
        const menu = host.menu
        openMenu(menu)
        const first = menu._measuredWidth
        compare(first, expectedWidth(["Cut"], 100, 460))

        // A new array re-measures in place, and the menu stays open.
        const longer = ["A label that is definitely longer than the first one"]
        menu.model = longer
        compare(menu._measuredWidth, expectedWidth(longer, 100, 460))
        compare(menu._popup.width, menu._measuredWidth)
        verify(menu._popup.opened)
        compare(list(menu).count, 1)

        // Bounds and in-place edits wait for the next occasion.
        menu.minWidth = 390
        compare(menu._measuredWidth, expectedWidth(longer, 100, 460))
        longer.push("Another entry that nothing measures until a new array arrives, long")
        compare(menu._measuredWidth, expectedWidth(["A label that is definitely longer than the first one"], 100, 460))
        compare(list(menu).count, 1)
        menu.model = longer.slice()
        compare(menu._measuredWidth, expectedWidth(longer, 390, 460))
        verify(menu._measuredWidth >= 390)
        compare(list(menu).count, 2)
    }

    function test_fontFamilyChangeRemeasures() {
        const entries = ["Some label to measure in two typefaces"]
        const host = make({ minWidth: 10, model: entries })
        const before = host.menu._measuredWidth
        const original = Theme.fontFamily
        try {
            Theme.fontFamily = "JetBrains Mono"
            compare(host.menu._measuredWidth, expectedWidth(entries, 10, 460))
            verify(host.menu._measuredWidth !== before)
        } finally {
            Theme.fontFamily = original
        }
        compare(host.menu._measuredWidth, before)
    }

    function test_macShortcut() {
        const entries = [{ label: "Duplicate", shortcut: "Ctrl+D" }]
        const host = make({ minWidth: 10, model: entries })
        const pcWidth = host.menu._measuredWidth
        KeyLabels.mac = true
        // The width waits for a new array ...
        compare(host.menu._measuredWidth, pcWidth)
        host.menu.model = entries.slice()
        shortcutMetrics.text = "⌘D"
        labelMetrics.text = "Duplicate"
        compare(host.menu._measuredWidth, Math.ceil(labelMetrics.advanceWidth + shortcutMetrics.advanceWidth + Theme.sp2) + 32)
        openMenu(host.menu)
        compare(hint(rowAt(host.menu, 0)).text, "⌘D")
    }

    function test_placement_data() {
        // Anchor 80 x 19 at (150, 60); one row gives a 44 px high pop-up.
        return [
            { tag: "Bottom", position: Menu.Position.Bottom, x: 0, y: 19 + 4 },
            { tag: "Top", position: Menu.Position.Top, x: 0, y: -44 - 4 },
            { tag: "Left rounds half up", position: Menu.Position.Left, x: -120 - 4, y: -12 },
            { tag: "Right", position: Menu.Position.Right, x: 80 + 4, y: -12 },
            { tag: "BottomRight", position: Menu.Position.BottomRight, x: 80 - 120, y: 19 + 4 },
            { tag: "TopRight", position: Menu.Position.TopRight, x: 80 - 120, y: -44 - 4 },
            // An anchor 20 high and a menu 45 high: round(-12.5) is -12.
            { tag: "Left, 20 and 45", position: Menu.Position.Left, x: -120 - 4, y: -12, anchorHeight: 20, menuHeight: 45 }
        ]
    }

    function test_placement(data) {
        const host = make({ menuWidth: 120, position: data.position, model: ["Only"] })
        host.anchorItem.height = data.anchorHeight || 19
        if (data.menuHeight)
            host.menu._rowsHeight = data.menuHeight - 2 * Theme.sp1
        openMenu(host.menu)
        compare(host.menu._popup.height, data.menuHeight || 44)
        compare(host.menu._popup.x, data.x)
        compare(host.menu._popup.y, data.y)
        // The window has room, so the pop-up stands where the table says.
        const origin = host.menu._popup.background.mapToItem(host.anchorItem, 0, 0)
        compare(origin.x, data.x)
        compare(origin.y, data.y)
    }

    function test_nullAnchorUsesTheDeclarationPoint() {
        const host = createTemporaryObject(nullAnchorComponent, testCase)
        const menu = host.menu
        openMenu(menu)
        const origin = menu._popup.background.mapToItem(host, 0, 0)
        compare(origin.x, 70)
        compare(origin.y, 50 + Theme.sp1)
    }

    function test_emptyModel() {
        const host = make({ model: [] })
        openMenu(host.menu)
        compare(host.menu._popup.width, 220)
        compare(host.menu._popup.height, 8)
        host.menu.model = null
        compare(host.menu._popup.height, 8)
    }

    function test_triggeredAfterCloseStarted() {
        const host = make({ model: ["One", "Two"] })
        const menu = host.menu
        let seenOpened = null
        let seenVisible = null
        const handler = function () {
            seenOpened = menu._popup.opened
            seenVisible = menu._popup.visible
        }
        menu.triggered.connect(handler)
        openMenu(menu)
        clickRow(menu, 0)
        menu.triggered.disconnect(handler)
        compare(seenOpened, false)
        compare(seenVisible, true)
        tryCompare(menu._popup, "visible", false, 5000)
    }

    function test_escapeAndOutsidePressClose() {
        const host = make({ model: ["One"] })
        openMenu(host.menu)
        keyClick(Qt.Key_Escape)
        tryCompare(host.menu._popup, "visible", false, 5000)
        openMenu(host.menu)
        mouseClick(testCase, 10, 290)
        tryCompare(host.menu._popup, "visible", false, 5000)
        compare(triggeredSpy.count, 0)
    }

    function test_staysInsideTheWindowAtTheCorner() {
        const host = make({ model: ["First entry", "Second entry", "Third entry"] })
        host.anchorItem.x = 390
        host.anchorItem.y = 290
        host.anchorItem.width = 10
        host.anchorItem.height = 10
        openMenu(host.menu)
        const bg = host.menu._popup.background
        const p = bg.mapToItem(null, 0, 0)
        verify(p.x >= 0 && p.y >= 0, "top-left inside: " + p.x + "," + p.y)
        verify(p.x + bg.width <= 400, "right edge inside: " + (p.x + bg.width))
        verify(p.y + bg.height <= 300, "bottom edge inside: " + (p.y + bg.height))
        clickRow(host.menu, 2)
        compare(triggeredSpy.signalArguments[0][0], 2)
    }

    function longModel() {
        const entries = []
        for (let i = 0; i < 40; ++i)
            entries.push({ label: "Entry " + i, id: i })
        return entries
    }

    function test_tallMenuScrollsByWheel() {
        const host = make({ model: longModel() })
        host.anchorItem.y = 10
        const menu = host.menu
        openMenu(menu)
        const bg = menu._popup.background
        const p = bg.mapToItem(null, 0, 0)
        verify(p.y >= 0 && p.y + bg.height <= 300, "capped: " + p.y + " + " + bg.height)
        verify(bg.height < 40 * 36)
        const l = list(menu)
        for (let i = 0; i < 40 && !l.atYEnd; ++i)
            mouseWheel(l, l.width / 2, l.height / 2, 0, -120)
        tryVerify(() => l.atYEnd, 5000)
        const row = l.itemAtIndex(39)
        verify(row !== null)
        const inList = row.mapToItem(l, 0, 0)
        verify(inList.y >= 0 && inList.y + row.height <= l.height + 0.5, "last row in view: " + inList.y)
        mouseClick(row, row.width / 2, row.height / 2)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 39)
        compare(triggeredSpy.signalArguments[0][1].id, 39)
    }

    function test_tallMenuReachesTheLastEntryByKeys() {
        const host = make({ model: longModel() })
        const menu = host.menu
        openMenu(menu)
        for (let i = 0; i < 45; ++i)
            keyClick(Qt.Key_Down)
        compare(menu._highlight, 39)
        const l = list(menu)
        const row = l.itemAtIndex(39)
        verify(row !== null)
        const inList = row.mapToItem(l, 0, 0)
        verify(inList.y >= -0.5 && inList.y + row.height <= l.height + 0.5, "last row in view: " + inList.y)
        keyClick(Qt.Key_Return)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 39)
        verify(!menu._popup.opened)
    }

    function test_keysSkipDividersAndDisabledRows() {
        const entries = [null, { label: "A", disabled: true }, "B", { divider: true }, { label: "C", disabled: true }, "D", null]
        const host = make({ model: entries })
        const menu = host.menu
        openMenu(menu)
        keyClick(Qt.Key_Down)
        compare(menu._highlight, 2)
        keyClick(Qt.Key_Down)
        compare(menu._highlight, 5)
        keyClick(Qt.Key_Down)
        compare(menu._highlight, 5)
        keyClick(Qt.Key_Up)
        compare(menu._highlight, 2)
        keyClick(Qt.Key_Up)
        compare(menu._highlight, 2)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Enter)
        compare(triggeredSpy.count, 1)
        compare(triggeredSpy.signalArguments[0][0], 5)
        compare(triggeredSpy.signalArguments[0][1], "D")
    }

    function test_returnWithoutHighlightDoesNothing() {
        const host = make({ model: ["One"] })
        openMenu(host.menu)
        keyClick(Qt.Key_Return)
        compare(triggeredSpy.count, 0)
        verify(host.menu._popup.opened)
    }
}
