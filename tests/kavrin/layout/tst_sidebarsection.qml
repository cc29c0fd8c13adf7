import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "SidebarSection"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: sectionComponent
        Item {
            property alias section: s
            property alias row: r
            width: 260
            height: 400
            SidebarSection {
                id: s
                title: "Recent queries"
                Rectangle { id: r; width: 260; height: 44 }
                Rectangle { width: 260; height: 44 }
            }
        }
    }

    Component {
        id: orphanComponent
        SidebarSection { title: "x" }
    }

    function make(props) {
        const host = createTemporaryObject(sectionComponent, testCase)
        verify(host !== null)
        for (const k in (props || {}))
            host.section[k] = props[k]
        return host
    }

    // Long enough for a change that should not come to show: a check that
    // something stays as it is.
    function settle() { wait(Theme.durationFast * 2 + 60) }

    function test_openAndClosed_data() {
        return [
            { tag: "open", open: true, height: 36 + 88, rotation: 0 },
            { tag: "closed", open: false, height: 36, rotation: -90 }
        ]
    }

    function test_openAndClosed(data) {
        const host = createTemporaryObject(sectionComponent, testCase)
        const s = host.section
        if (!data.open) {
            s.initiallyOpen = false
        }
        compare(s.width, 260)
        compare(findChild(s, "_header").height, 36)
        tryCompare(s, "height", data.height)
        compare(findChild(s, "_caret").rotation, data.rotation)
        compare(findChild(s, "_title").text, "Recent queries")
        compare(findChild(s, "_title").font.letterSpacing, 1.5)
    }

    function test_clickToggles_data() {
        return [
            { tag: "title", x: 30 },
            { tag: "middle", x: 150 },
            { tag: "caret", x: 236 }
        ]
    }

    function test_clickToggles(data) {
        const host = make()
        const s = host.section
        Anim.animates(testCase, () => mouseClick(findChild(s, "_header"), data.x, 18), () => s.height === 36,
                      Theme.durationFast * 2, "it closes")
        tryCompare(findChild(s, "_caret"), "rotation", -90)
    }

    function test_initiallyOpenRulesUntilTheFirstClick() {
        const host = make()
        const s = host.section
        s.initiallyOpen = false
        tryCompare(s, "height", 36)
        s.initiallyOpen = true
        tryCompare(s, "height", 124)
        mouseClick(findChild(s, "_header"))
        tryCompare(s, "height", 36)
        s.initiallyOpen = false
        s.initiallyOpen = true
        settle()
        compare(s.height, 36, "never again after a click")
    }

    function test_contentChanges() {
        const host = make()
        const s = host.section
        host.row.height = 100
        tryCompare(s, "height", 36 + 144)
        mouseClick(findChild(s, "_header"))
        tryCompare(s, "height", 36)
        host.row.height = 10
        settle()
        compare(s.height, 36)
        mouseClick(findChild(s, "_header"))
        tryCompare(s, "height", 36 + 54)
    }

    function test_noParentNoWidth() {
        const s = orphanComponent.createObject(null)
        compare(s.width, 0)
        s.destroy()
    }

    function test_hoverFill() {
        const host = make()
        const s = host.section
        mouseMove(findChild(s, "_header"), 100, 18)
        tryVerify(() => Qt.colorEqual(findChild(s, "_headerFill").color, Theme.panel), 5000)
        verify(findChild(s, "_title").visible && findChild(s, "_caret").visible)
        compare(findChild(s, "_headerMouse").cursorShape, Qt.PointingHandCursor)
    }
}
