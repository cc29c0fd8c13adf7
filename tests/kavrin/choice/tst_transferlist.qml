import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TransferList"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: transferComponent
        TransferList { x: 10; y: 10 }
    }

    Component {
        id: boundHost
        Item {
            id: host
            property var chosen: ["X"]
            property alias transfer: _t
            TransferList { id: _t; available: ["A", "B"]; onSelectionChanged: s => host.chosen = s.concat(["Z"]) }
            Binding { target: _t; property: "selected"; value: host.chosen }
        }
    }

    SignalSpy { id: selSpy; signalName: "selectionChanged" }

    function make(props) {
        const t = createTemporaryObject(transferComponent, testCase, props || {})
        verify(t !== null)
        selSpy.target = t
        selSpy.clear()
        return t
    }

    function panel(t, left) { return findChild(t, left ? "_availPanel" : "_selPanel") }
    // A list view makes its rows on its next polish.
    function rowOf(t, left, i) {
        const list = findChild(panel(t, left), "_list")
        tryVerify(() => list.itemAtIndex(i) !== null)
        waitForItemPolished(list)
        return list.itemAtIndex(i)
    }
    function clickRow(t, left, i) {
        mouseClick(rowOf(t, left, i))
    }
    function button(t, name) { mouseClick(findChild(t, name)) }

    function test_geometry() {
        const t = make()
        compare(t.implicitWidth, 480)
        compare(t.implicitHeight, 300)
        compare(panel(t, true).width, 198)
        compare(panel(t, true).height, 300)
        compare(findChild(panel(t, true), "_list").height, 268)
        const col = findChild(t, "_buttons")
        compare(col.height, 152)
        compare(col.y, 74)
        const badge = findChild(panel(t, true), "_badge")
        verify(!badge.visible)
        compare(badge.width, 0)
    }

    function test_badge() {
        const t = make({ available: ["A"] })
        const badge = findChild(panel(t, true), "_badge")
        verify(badge.visible)
        compare(findChild(badge, "_countText").text, "1")
        compare(badge.width, findChild(badge, "_countText").implicitWidth + 8)
    }

    function test_moveChecked() {
        const host = ["A", "B", "C", "D"]
        const t = make({ available: host, selected: ["X"] })
        clickRow(t, true, 2)
        clickRow(t, true, 0)
        compare(JSON.stringify(t._availChecked), JSON.stringify(["C", "A"]))
        const writes = []
        t.availableChanged.connect(() => writes.push("available"))
        t.selectedChanged.connect(() => writes.push("selected"))
        t._availCheckedChanged.connect(() => writes.push("checked"))
        t.selectionChanged.connect(() => writes.push("signal"))
        button(t, "_toSelected")
        compare(JSON.stringify(t.available), JSON.stringify(["B", "D"]))
        compare(JSON.stringify(t.selected), JSON.stringify(["X", "A", "C"]))
        compare(t._availChecked.length, 0)
        compare(JSON.stringify(selSpy.signalArguments[0][0]), JSON.stringify(["X", "A", "C"]))
        compare(writes.join(","), "available,selected,checked,signal")
        compare(JSON.stringify(host), JSON.stringify(["A", "B", "C", "D"]))
    }

    function test_duplicatesCheckedTogether() {
        const t = make({ available: ["A", "B", "A"] })
        clickRow(t, true, 2)
        verify(rowOf(t, true, 0).isChecked)
        verify(rowOf(t, true, 2).isChecked)
        compare(rowOf(t, true, 0).color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12))
        button(t, "_toSelected")
        compare(JSON.stringify(t.available), JSON.stringify(["B"]))
        compare(JSON.stringify(t.selected), JSON.stringify(["A", "A"]))
    }

    function test_uncheckKeepsOrder() {
        const t = make({ available: ["A", "B", "C"] })
        clickRow(t, true, 0)
        clickRow(t, true, 1)
        clickRow(t, true, 2)
        clickRow(t, true, 1)
        compare(JSON.stringify(t._availChecked), JSON.stringify(["A", "C"]))
        compare(selSpy.count, 0)
    }

    function test_allMoves() {
        const t = make({ available: ["A", "B"], selected: ["X"] })
        const writes = []
        t.availableChanged.connect(() => writes.push("available"))
        t.selectedChanged.connect(() => writes.push("selected"))
        button(t, "_allToSelected")
        compare(JSON.stringify(t.selected), JSON.stringify(["X", "A", "B"]))
        compare(t.available.length, 0)
        compare(writes.join(","), "selected,available")
        writes.length = 0
        button(t, "_allToAvailable")
        compare(JSON.stringify(t.available), JSON.stringify(["X", "A", "B"]))
        compare(t.selected.length, 0)
        compare(writes.join(","), "available,selected")
        compare(selSpy.count, 2)
        compare(selSpy.signalArguments[1][0].length, 0)
    }

    function test_emptyMovesStillEmit() {
        const t = make({ available: ["A"], selected: ["X"] })
        const before = t.selected
        button(t, "_toSelected")
        compare(selSpy.count, 1)
        compare(JSON.stringify(t.selected), JSON.stringify(["X"]))
        verify(t.selected !== before)
        t.available = []
        button(t, "_allToSelected")
        compare(selSpy.count, 2)
    }

    function test_checkedValueFollowsArrivals() {
        const t = make({ available: ["B"], selected: ["B", "Y"] })
        clickRow(t, false, 0)
        clickRow(t, true, 0)
        button(t, "_toSelected")
        verify(rowOf(t, false, 0).isChecked)
        verify(rowOf(t, false, 2).isChecked)
        button(t, "_toAvailable")
        compare(JSON.stringify(t.available), JSON.stringify(["B", "B"]))
        compare(JSON.stringify(t.selected), JSON.stringify(["Y"]))
    }

    function test_buttonHover() {
        const t = make()
        const b = findChild(t, "_toSelected")
        mouseMove(b, 10, 10)
        tryCompare(b, "color", Theme.primary)
        compare(b.border.color, Theme.primary)
    }

    function test_bindingElementKeepsControl() {
        const h = createTemporaryObject(boundHost, testCase)
        const t = h.transfer
        compare(JSON.stringify(t.selected), JSON.stringify(["X"]))
        mouseClick(findChild(t, "_allToSelected"))
        compare(JSON.stringify(h.chosen), JSON.stringify(["X", "A", "B", "Z"]))
        compare(JSON.stringify(t.selected), JSON.stringify(["X", "A", "B", "Z"]))
    }
}
