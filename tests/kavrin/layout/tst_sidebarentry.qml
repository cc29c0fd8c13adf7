import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SidebarEntry"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: entryComponent
        SidebarEntry {
            x: 20
            y: 20
            width: 300
        }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
    }

    SignalSpy {
        id: actionSpy
        signalName: "actionClicked"
    }

    function make(props) {
        const e = createTemporaryObject(entryComponent, testCase, props || {})
        verify(e !== null)
        clickedSpy.target = e
        clickedSpy.clear()
        actionSpy.target = e
        actionSpy.clear()
        mouseMove(testCase, 390, 190)
        return e
    }

    function textColumn(e) { return findChild(e, "_text") }
    function action(e) { return findChild(e, "_actionTip") }

    function test_layout_data() {
        return [
            { tag: "with action", icon: Icons.trash, right: 50 },
            { tag: "without action", icon: "", right: 16 }
        ]
    }

    function test_layout(data) {
        const e = make({ label: "SELECT 1", detail: "12 ms", actionIcon: data.icon })
        compare(e.height, 44)
        compare(textColumn(e).x, 16)
        compare(e.width - (textColumn(e).x + textColumn(e).width), data.right)
        verify(!action(e).visible)
        mouseMove(e, 100, 22)
        tryVerify(() => Qt.colorEqual(findChild(e, "_fill").color, Theme.panel), 5000)
        compare(action(e).visible, data.icon !== "")
        // The text does not reflow when the button shows.
        compare(e.width - (textColumn(e).x + textColumn(e).width), data.right)
        if (data.icon !== "") {
            const b = findChild(e, "_action")
            compare(b.width, 26)
            compare(b.height, 26)
            const p = b.mapToItem(e, 0, 0)
            compare(p.x + 26, e.width - 8)
            compare(p.y, 9)
        }
    }

    function test_labelAloneIsCentred() {
        const e = make({ label: "Snippet" })
        verify(!findChild(e, "_detail").visible)
        const l = findChild(e, "_label")
        const y = l.mapToItem(e, 0, 0).y
        tryVerify(() => Math.abs(l.mapToItem(e, 0, 0).y + l.height / 2 - 22) <= 0.5, 5000)
    }

    function test_severity_data() {
        return [
            { tag: "success", s: "success", c: "success" },
            { tag: "warning", s: "warning", c: "warning" },
            { tag: "error", s: "error", c: "error" },
            { tag: "capital Error", s: "Error", c: "textSecondary" },
            { tag: "empty", s: "", c: "textSecondary" },
            { tag: "other", s: "fatal", c: "textSecondary" }
        ]
    }

    function test_severity(data) {
        const e = make({ label: "q", detail: "failed", severity: data.s })
        verify(Qt.colorEqual(e._detailColor, Theme[data.c]))
        tryVerify(() => Qt.colorEqual(findChild(e, "_detail").color, Theme[data.c]), 5000)
    }

    function test_hoverStaysOnTheButton() {
        const e = make({ label: "q", actionIcon: Icons.trash })
        const fill = findChild(e, "_fill")
        mouseMove(e, 50, 22)
        tryVerify(() => action(e).visible, 5000)
        const b = findChild(e, "_action")
        let hidden = false
        const h = () => { if (!action(e).visible) hidden = true }
        action(e).visibleChanged.connect(h)
        mouseMove(b, 13, 13)
        mouseMove(b, 20, 20)
        wait(Theme.durationFast * 2)
        action(e).visibleChanged.disconnect(h)
        verify(!hidden, "the button never left")
        verify(action(e).visible)
        verify(Qt.colorEqual(fill.color, Theme.panel))
        mouseMove(testCase, 390, 190)
        verify(!action(e).visible)
        tryVerify(() => Qt.colorEqual(fill.color, "transparent"), 5000)
    }

    function test_clicksAreExclusive() {
        const e = make({ label: "q", actionIcon: Icons.trash, actionTooltip: "Remove" })
        mouseClick(e, 50, 22)
        compare(clickedSpy.count, 1)
        compare(actionSpy.count, 0)
        const b = findChild(e, "_action")
        mouseMove(b, 13, 13)
        tryVerify(() => action(e).visible, 5000)
        mouseClick(b)
        compare(actionSpy.count, 1)
        compare(clickedSpy.count, 1)
        compare(findChild(e, "_mouse").cursorShape, Qt.PointingHandCursor)
    }

    function test_tooltip() {
        const e = make({ label: "q", actionIcon: Icons.trash, actionTooltip: "Remove" })
        compare(action(e).text, "Remove")
        const b = findChild(e, "_action")
        mouseMove(b, 13, 13)
        // The pop-up is made on the first hover.
        tryVerify(() => findChild(action(e), "_tip") !== null && findChild(action(e), "_tip").visible, 5000)
        const tip = findChild(action(e), "_tip")
        e.actionTooltip = ""
        tryVerify(() => !tip.visible, 5000)
    }

    function test_longTextElidesBeforeTheButton() {
        const e = make({ label: "SELECT ".repeat(40), detail: "x".repeat(200), actionIcon: Icons.trash })
        const l = findChild(e, "_label"), d = findChild(e, "_detail")
        verify(l.truncated)
        verify(d.truncated)
        compare(l.width, e.width - 16 - 50)
    }
}
