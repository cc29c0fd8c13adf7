import QtQuick
import QtQuick.Controls.Basic as QQC
import QtTest
import Kavrin
import "polish.js" as Polish

TestCase {
    id: testCase
    name: "OverflowMenu"
    width: 400
    height: 300
    visible: true
    when: windowShown

    // A probe beneath the menu's parent: clicks the catcher takes never
    // reach it.
    Component {
        id: hostComponent
        Item {
            id: host
            property alias menu: menu
            property alias field: field
            property alias area: area
            property int beneathPresses: 0
            property var log: []
            width: 400
            height: 300
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            Item {
                id: area
                anchors.fill: parent
                QQC.TextField { id: field; x: 10; y: 200; width: 120 }
                OverflowMenu {
                    id: menu
                    x: 150
                    y: 40
                    onItemSelected: (item) => host.log.push("selected:" + item.label)
                }
            }
        }
    }

    // The host keeps showPopup through a Binding element.
    Component {
        id: boundComponent
        Item {
            id: bound
            property bool wanted: false
            property alias menu: bmenu
            width: 400
            height: 300
            OverflowMenu {
                id: bmenu
                x: 150
                menuItems: [{ label: "a" }, { label: "b" }, { label: "c" }, { label: "d" }]
            }
            Binding { target: bmenu; property: "showPopup"; value: bound.wanted }
        }
    }

    Component {
        id: rowComponent
        Item {
            property alias menu: rmenu
            property int beneathPresses: 0
            width: 400
            height: 300
            Row {
                id: row
                spacing: 10
                Rectangle { width: 50; height: 36 }
                OverflowMenu { id: rmenu; menuItems: [{ label: "a" }, { label: "b" }]; maxVisible: 0 }
            }
        }
    }

    SignalSpy { id: selectedSpy; signalName: "itemSelected" }

    function make(items, props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        host.menu.menuItems = items
        for (const key in props)
            host.menu[key] = props[key]
        selectedSpy.target = host.menu
        selectedSpy.clear()
        settled(testCase)
        return host
    }

    function entries(n, log) {
        const out = []
        for (let i = 0; i < n; ++i) {
            const label = "E" + i
            out.push({ label: label, extra: i, action: function () { log.push("action:" + label) } })
        }
        return out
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

    function all(item, name) {
        const out = []
        const walk = (it) => {
            for (let i = 0; i < it.children.length; ++i) {
                const c = it.children[i]
                if (c.objectName === name && c.visible)
                    out.push(c)
                walk(c)
            }
        }
        walk(item)
        return out
    }

    function test_split_data() {
        return [
            { tag: "five at the default", n: 5, max: 3, inline: 3, more: "+2 more" },
            { tag: "three at the default", n: 3, max: 3, inline: 3, more: "" },
            { tag: "none", n: 0, max: 3, inline: 0, more: "" },
            { tag: "zero with four", n: 4, max: 0, inline: 0, more: "+4 more" },
            { tag: "minus one with four", n: 4, max: -1, inline: 3, more: "+1 more" },
            { tag: "minus five with four", n: 4, max: -5, inline: 0, more: "+4 more" }
        ]
    }

    function test_split(data) {
        const host = make([], {})
        const menu = host.menu
        menu.maxVisible = data.max
        menu.menuItems = entries(data.n, host.log)
        settled(testCase)
        compare(menu.visibleItems.length, data.inline)
        compare(menu.hiddenItems.length, data.n - data.inline)
        compare(all(menu, "_inline").length, data.inline)
        const more = part(menu, "_more")
        compare(more.visible, data.more !== "")
        if (data.more !== "") {
            compare(part(menu, "_moreText").text, data.more)
            verify(menu.hiddenItems[0] === menu.menuItems[data.inline], "the host's own maps")
        }
        if (data.n === 0)
            compare(menu.implicitWidth, 0)
        if (data.inline === 0 && data.more !== "")
            compare(menu.implicitWidth, more.width)
    }

    function test_sizes() {
        const host = make(entries(5, []), {})
        const menu = host.menu
        const buttons = all(menu, "_inline")
        compare(buttons[0].height, 34)
        compare(buttons[0].width, part(buttons[0], "_viLabel").width + 16)
        compare(part(menu, "_more").width, part(menu, "_moreText").width + 16)
        compare(menu.implicitHeight, 36)
        menu.showPopup = true
        const popup = part(menu, "_popup")
        verify(popup.visible)
        compare(popup.width, 180)
        compare(popup.z, 10)
        compare(popup.height, 2 * 34 + 8)
        compare(popup.x + popup.width, menu.width, "right-aligned")
        compare(popup.y, menu.height + 4)
        const rows = all(menu, "_popupRow")
        compare(rows.length, 2)
        compare(rows[0].width, 172)
        compare(rows[0].height, 34)
        compare(part(rows[1], "_popupLabel").text, "E4")
        // An empty entry still gives a 16 px button.
        menu.menuItems = [{}]
        compare(all(menu, "_inline")[0].width, 16)
    }

    function test_clicks() {
        const host = make([], {})
        const menu = host.menu
        const extra = { label: "Reopen", extra: "kept", action: function () { menu.showPopup = true } }
        const items = entries(4, host.log)
        items.push(extra)
        menu.menuItems = items
        click(part(menu, "_more"))
        verify(menu.showPopup)
        // An inline click leaves the pop-up open.
        click(all(menu, "_inline")[1])
        compare(host.log, ["action:E1", "selected:E1"])
        verify(menu.showPopup)
        verify(selectedSpy.signalArguments[0][0] === items[1])
        // A pop-up row clears showPopup before its action.
        let rows = all(menu, "_popupRow")
        click(rows[0])
        compare(menu.showPopup, false)
        compare(host.log.slice(2), ["action:E3", "selected:E3"])
        click(part(menu, "_more"))
        rows = all(menu, "_popupRow")
        click(rows[1])
        verify(menu.showPopup, "an action that reopens leaves it open")
        verify(selectedSpy.signalArguments[2][0] === extra)
        compare(selectedSpy.signalArguments[2][0].extra, "kept")
        click(part(menu, "_more"))
        compare(menu.showPopup, false)
    }

    function test_throwingAction() {
        const host = make([{ label: "Bad", action: function () { throw new Error("boom") } }, { label: "x" }, { label: "y" }, { label: "z" }], {})
        const menu = host.menu
        ignoreWarning(new RegExp("boom"))
        click(all(menu, "_inline")[0])
        compare(selectedSpy.count, 0)
    }

    function test_catcher() {
        const host = make(entries(5, []), {})
        const menu = host.menu
        menu.showPopup = true
        // The pop-up's margin takes the click and does nothing.
        const popup = part(menu, "_popup")
        click(popup, 2, 2)
        verify(menu.showPopup)
        // The gap between two inline buttons reaches the catcher.
        const b = all(menu, "_inline")
        const gap = b[0].mapToItem(host, b[0].width + 2, 17)
        click(host, gap.x, gap.y)
        compare(menu.showPopup, false)
        compare(host.beneathPresses, 0, "the catcher's click goes no further")
        click(host, 380, 250)
        compare(host.beneathPresses, 1, "a closed pop-up catches nothing")
        // Armed with nothing hidden.
        menu.menuItems = entries(2, [])
        menu.showPopup = true
        verify(!popup.visible)
        click(host, 380, 250)
        compare(menu.showPopup, false)
        compare(host.beneathPresses, 1)
    }

    function test_catcherSkipsAPositioner() {
        const host = createTemporaryObject(rowComponent, testCase)
        const menu = host.menu
        const catcher = part(menu, "_catcher")
        verify(catcher.parent === host, "the nearest ancestor that does not arrange its children")
        menu.showPopup = true
        click(host, 380, 250)
        compare(menu.showPopup, false)
    }

    function test_placement_data() {
        return [
            { tag: "room below", x: 150, y: 40, above: false },
            { tag: "bottom-right corner", right: true, y: 300 - 36, above: true },
            { tag: "left edge", x: 0, y: 40, above: false, left: true, max: 0 }
        ]
    }

    function test_placement(data) {
        const host = make(entries(5, []), { maxVisible: data.max === undefined ? 3 : data.max })
        const menu = host.menu
        menu.x = data.right ? testCase.width - menu.width : data.x
        menu.y = data.y
        menu.showPopup = true
        const popup = part(menu, "_popup")
        const at = popup.mapToItem(null, 0, 0)
        verify(at.x >= 0 && at.x + popup.width <= testCase.width, "inside horizontally: " + at.x)
        verify(at.y >= 0 && at.y + popup.height <= testCase.height, "inside vertically: " + at.y)
        if (data.above)
            compare(popup.y, -4 - popup.height)
        else
            compare(popup.y, menu.height + 4)
        if (data.left)
            verify(at.x >= 4 && popup.x > menu.width - 180, "shifted right: " + popup.x)
        else if (!data.right)
            compare(popup.x + popup.width, menu.width)
    }

    function test_longListScrolls() {
        const host = make(entries(43, []), {})
        const menu = host.menu
        menu.showPopup = true
        const popup = part(menu, "_popup")
        const at = popup.mapToItem(null, 0, 0)
        verify(popup.height < 40 * 34)
        verify(at.y + popup.height <= testCase.height)
        const list = part(menu, "_popupList")
        verify(list.contentHeight > list.height)
        verify(list.clip)
    }

    function test_keys() {
        const host = make(entries(5, []), {})
        const menu = host.menu
        const log = host.log
        menu.menuItems = entries(5, log)
        host.field.forceActiveFocus()
        verify(host.field.activeFocus)
        menu.showPopup = true
        verify(!host.field.activeFocus, "the open pop-up takes the keys")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(log, ["action:E4", "selected:E4"], "the second hidden entry")
        compare(menu.showPopup, false)
        verify(host.field.activeFocus, "focus goes back")
        keyClick("a")
        compare(host.field.text, "a")
        menu.showPopup = true
        keyClick(Qt.Key_Escape)
        compare(menu.showPopup, false)
        verify(host.field.activeFocus)
    }

    function test_hostBindingKeepsControl() {
        const host = createTemporaryObject(boundComponent, testCase)
        const menu = host.menu
        host.wanted = true
        verify(part(menu, "_popup").visible)
        click(all(menu, "_popupRow")[0])
        compare(menu.showPopup, false)
        host.wanted = false
        host.wanted = true
        verify(menu.showPopup)
    }
}
