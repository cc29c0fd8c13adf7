import QtQuick
import QtQuick.Layouts
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Accordion"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: accordionComponent
        Accordion {
            id: acc
            property alias first: a
            property alias second: b
            width: 300
            title: "Advanced options"
            Rectangle { id: a; Layout.fillWidth: true; implicitHeight: 40; color: "red" }
            Rectangle { id: b; Layout.fillWidth: true; implicitHeight: 30; visible: false }
        }
    }

    Component {
        id: emptyComponent
        Accordion {
            width: 300
        }
    }

    SignalSpy {
        id: toggledSpy
        signalName: "toggled"
    }

    function make(props, comp) {
        const a = createTemporaryObject(comp || accordionComponent, testCase, props || {})
        verify(a !== null)
        toggledSpy.target = a
        toggledSpy.clear()
        return a
    }

    function test_styles_data() {
        return [
            { tag: "default", style: Accordion.Style.Default, header: 48, line: 1, caret: 16, inset: 16 },
            { tag: "section", style: Accordion.Style.Section, header: 32, line: 0, caret: 12, inset: 0 }
        ]
    }

    function test_styles(data) {
        const a = make({ style: data.style })
        compare(findChild(a, "_header").height, data.header)
        compare(a.implicitHeight, data.header + data.line)
        compare(findChild(a, "_caret").size, data.caret)
        compare(findChild(a, "_line").visible, data.line === 1)
        compare(findChild(a, "_rule").visible, data.line === 0)
        compare(findChild(a, "_sectionTitle").visible, data.line === 0)
        if (data.line === 0) {
            compare(findChild(a, "_sectionTitle").text, "ADVANCED OPTIONS")
            compare(a.title, "Advanced options")
            const rule = findChild(a, "_rule")
            const caret = findChild(a, "_caret")
            const title = findChild(a, "_sectionTitle")
            // The row layout places items on whole pixels.
            verify(Math.abs(rule.x - (title.x + title.width + 8)) < 1, "rule after the title")
            verify(Math.abs(rule.x + rule.width + 8 - caret.x) < 1, "rule up to the caret")
        }
        mouseClick(findChild(a, "_header"))
        tryCompare(a, "implicitHeight", data.header + data.line + 40 + 28)
        compare(findChild(a, "_body").x, data.inset)
        tryCompare(findChild(a, "_caret"), "rotation", 180)
    }

    function test_openingAnimates() {
        const a = make()
        Anim.animates(testCase, () => { a.expanded = true }, () => a.implicitHeight === 49 + 68,
                      Theme.durationNormal, "it opens")
        compare(toggledSpy.count, 0, "host writes emit nothing")
    }

    function test_headerClickFlipsThenReports() {
        const a = make()
        let seen = null
        const h = (v) => { seen = [v, a.expanded] }
        a.toggled.connect(h)
        mouseClick(findChild(a, "_header"))
        compare(seen, [true, true])
        mouseClick(findChild(a, "_header"))
        compare(seen, [false, false])
        a.toggled.disconnect(h)
        compare(toggledSpy.count, 2)
        compare(findChild(a, "_headerMouse").cursorShape, Qt.PointingHandCursor)
    }

    function test_disabledBlocksOnlyTheHeader() {
        const a = make({ expanded: true })
        tryCompare(a, "implicitHeight", 49 + 40 + 28)
        a.disabled = true
        mouseMove(findChild(a, "_header"), 50, 20)
        wait(Theme.durationFast * 2)
        verify(Qt.colorEqual(findChild(a, "_header").color, "transparent"))
        mouseClick(findChild(a, "_header"))
        verify(a.expanded)
        compare(toggledSpy.count, 0)
        verify(Qt.colorEqual(findChild(a, "_caret").color, Theme.textSecondary))
        verify(Qt.colorEqual(findChild(a, "_defaultTitle").color, Theme.textDisabled))
        verify(a.first.visible)
    }

    function test_hoverTint() {
        const a = make()
        mouseMove(findChild(a, "_header"), 50, 20)
        tryVerify(() => Qt.colorEqual(findChild(a, "_header").color, Theme.panel), 5000)
        a.style = Accordion.Style.Section
        tryVerify(() => Qt.colorEqual(findChild(a, "_header").color, "transparent"), 5000)
    }

    function test_emptyBodyAddsExactly28() {
        const a = make({}, emptyComponent)
        const closed = a.implicitHeight
        a.expanded = true
        tryCompare(a, "implicitHeight", closed + 28)
    }

    function test_growingWhileOpen() {
        const a = make({ expanded: true })
        tryCompare(a, "implicitHeight", 49 + 40 + 28)
        Anim.animates(testCase, () => { a.second.visible = true }, () => a.implicitHeight === 49 + 40 + 12 + 30 + 28,
                      Theme.durationNormal, "it grows")
    }

    function test_closedBodyClipsItsItems() {
        const a = make()
        const wrap = findChild(a, "_bodyWrap")
        compare(wrap.height, 0)
        verify(wrap.clip)
        verify(a.first.visible, "clipped, not hidden")
    }

    function test_emptyTitleKeepsTheCaretRight() {
        const a = make({ title: "", style: Accordion.Style.Section })
        const caret = findChild(a, "_caret")
        compare(caret.x + caret.width, a.width)
    }
}
