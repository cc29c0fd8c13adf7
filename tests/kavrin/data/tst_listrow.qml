import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ListRow"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: rowComponent
        ListRow {
            id: row
            property alias badge: b
            property alias enabledButton: on
            property alias disabledButton: off
            property int buttonClicks: 0
            x: 20
            y: 20
            width: 400
            title: "Production"
            subtitle: "db.internal:5432"
            Rectangle { id: b; width: 40; height: 18; color: "#ddd" }
            Button { id: on; iconOnly: true; iconName: Icons.pencilSimple; text: "Edit"; size: Button.Size.Sm; variant: Button.Variant.Ghost; onClicked: row.buttonClicks += 1 }
            Button { id: off; iconOnly: true; iconName: Icons.trash; text: "Delete"; size: Button.Size.Sm; variant: Button.Variant.Ghost; enabled: false }
        }
    }

    Component {
        id: bareComponent
        ListRow { width: 400 }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
    }

    function make() {
        const r = createTemporaryObject(rowComponent, testCase)
        verify(r !== null)
        clickedSpy.target = r
        clickedSpy.clear()
        mouseMove(testCase, 490, 290)
        return r
    }

    function test_sizes() {
        const r = make()
        compare(r.implicitWidth, 400)
        const inner = findChild(r, "_inner")
        compare(r.implicitHeight, inner.implicitHeight + 8)
        const bare = createTemporaryObject(bareComponent, testCase)
        compare(bare.implicitHeight, 8)
        r.subtitle = ""
        tryVerify(() => !findChild(r, "_subtitle").visible, 5000)
        compare(r.badge.parent, findChild(r, "_trailing"))
        tryCompare(r.enabledButton, "x", 40 + 4, 5000)
    }

    function test_hover() {
        const r = make()
        const hl = findChild(r, "_highlight")
        compare(hl.opacity, 0)
        mouseMove(r, 100, r.height / 2)
        tryVerify(() => r.hovered, 5000)
        tryCompare(hl, "opacity", 0.5, 5000)
        verify(Qt.colorEqual(hl.color, Theme.border))
        compare(findChild(r, "_hover").cursorShape, Qt.PointingHandCursor)
        mouseMove(testCase, 490, 290)
        tryVerify(() => !r.hovered, 5000)
        tryCompare(hl, "opacity", 0, 5000)
    }

    function test_taps_data() {
        return [
            { tag: "title", where: "title", clicked: 1, button: 0 },
            { tag: "margin", where: "margin", clicked: 1, button: 0 },
            { tag: "badge", where: "badge", clicked: 1, button: 0 },
            { tag: "enabled button", where: "on", clicked: 0, button: 1 },
            { tag: "disabled button", where: "off", clicked: 1, button: 0 },
            { tag: "right click", where: "title", rightButton: true, clicked: 0, button: 0 }
        ]
    }

    function test_taps(data) {
        const r = make()
        const btn = data.rightButton ? Qt.RightButton : Qt.LeftButton
        if (data.where === "title")
            mouseClick(findChild(r, "_title"), 10, 5, btn)
        else if (data.where === "margin")
            mouseClick(r, 2, 2, btn)
        else if (data.where === "badge")
            mouseClick(r.badge, 5, 5, btn)
        else if (data.where === "on")
            mouseClick(r.enabledButton, btn)
        else
            mouseClick(r.disabledButton, btn)
        compare(clickedSpy.count, data.clicked)
        compare(r.buttonClicks, data.button)
    }

    function test_dragIsNoTap() {
        const r = make()
        const far = Qt.styleHints.startDragDistance + 20
        mousePress(r, 50, r.height / 2)
        mouseMove(r, 50 + far / 2, r.height / 2)
        mouseMove(r, 50 + far, r.height / 2)
        mouseRelease(r, 50 + far, r.height / 2)
        compare(clickedSpy.count, 0)
        mouseClick(r, 50, r.height / 2)
        compare(clickedSpy.count, 1)
    }

    function test_longTitleElides() {
        const r = make()
        r.title = "x".repeat(300)
        const t = findChild(r, "_title")
        tryVerify(() => t.truncated, 5000)
        compare(r.width, 400)
    }
}
