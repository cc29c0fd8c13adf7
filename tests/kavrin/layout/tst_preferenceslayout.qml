import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "PreferencesLayout"
    width: 700
    height: 500
    visible: true
    when: windowShown

    readonly property var sections: [
        { id: "general", label: "General", icon: Icons.gear },
        { id: "editor", label: "Editor" },
        { label: "No id" },
        { id: 7, label: "Seven", icon: "" },
        "just a string"
    ]

    Component {
        id: prefsComponent
        PreferencesLayout {
            id: prefs
            property var currentAtSignal: []
            width: 600
            height: 400
            prefSections: testCase.sections
            onSectionSelected: (sectionId) => currentAtSignal.push(currentSection)
            Rectangle { objectName: "page"; y: 10; width: parent.width; height: 300; color: "red" }
        }
    }

    Component {
        id: emptyComponent
        PreferencesLayout {
            width: 600
            height: 400
        }
    }

    Component {
        id: boundComponent
        Item {
            id: host
            property string section: "editor"
            property alias prefs: bprefs
            width: 600
            height: 400
            PreferencesLayout {
                id: bprefs
                anchors.fill: parent
                prefSections: testCase.sections
            }
            Binding {
                target: bprefs
                property: "currentSection"
                value: host.section
            }
        }
    }

    SignalSpy { id: selectedSpy; signalName: "sectionSelected" }

    function make(component) {
        const prefs = createTemporaryObject(component || prefsComponent, testCase)
        verify(prefs !== null)
        selectedSpy.target = prefs.prefs ? prefs.prefs : prefs
        selectedSpy.clear()
        return prefs
    }

    function entry(prefs, i) { return findChild(prefs, "_entry" + i) }

    function tint(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    function test_entryGeometry() {
        const prefs = make()
        const nav = findChild(prefs, "_nav")
        compare(nav.width, 200)
        verify(Qt.colorEqual(nav.color, Theme.surfaceVariant))
        for (let i = 0; i < 5; ++i) {
            const e = entry(prefs, i)
            const at = e.mapToItem(nav, 0, 0)
            compare(at.x, 8)
            compare(at.y, 12 + 38 * i, "entry " + i)
            compare(e.width, 184)
            compare(e.height, 36)
            compare(e.radius, 8)
        }
        // The icon, or the label without one, starts 20 px from the column's edge.
        const icon = findChild(entry(prefs, 0), "_entryIcon")
        compare(icon.mapToItem(nav, 0, 0).x, 20)
        // Drawn from the icon font, never as a code point in the text font.
        compare(icon.name, Icons.gear)
        compare(icon.size, 14)
        compare(icon._family, "Phosphor")
        const label0 = findChild(entry(prefs, 0), "_entryLabel")
        compare(label0.mapToItem(nav, 0, 0).x, 20 + icon.width + 8)
        const label1 = findChild(entry(prefs, 1), "_entryLabel")
        verify(!findChild(entry(prefs, 1), "_entryIcon").visible)
        compare(label1.mapToItem(nav, 0, 0).x, 20)
        compare(label1.font.pixelSize, 13)
        compare(findChild(entry(prefs, 4), "_entryLabel").text, "")
        const divider = findChild(prefs, "_divider")
        compare(divider.width, 1)
        compare(divider.mapToItem(nav, 0, 0).x, 199)
        prefs.navWidth = 250
        compare(entry(prefs, 0).width, 234)
        compare(findChild(prefs, "_scroll").x, 250)
    }

    function test_activeLooks_data() {
        return [
            { tag: "none current: id-less entries active", current: "", active: [false, false, true, false, true] },
            { tag: "editor", current: "editor", active: [false, true, false, false, false] },
            { tag: "numeric id as text", current: "7", active: [false, false, false, true, false] },
            { tag: "no match", current: "other", active: [false, false, false, false, false] }
        ]
    }

    function test_activeLooks(data) {
        const prefs = make()
        prefs.currentSection = data.current
        for (let i = 0; i < 5; ++i) {
            const e = entry(prefs, i)
            const label = findChild(e, "_entryLabel")
            compare(e.isActive, data.active[i], "entry " + i)
            tryVerify(() => Qt.colorEqual(e.color, data.active[i] ? tint(Theme.primary, 0.12) : "transparent"), 5000,
                      "fill of " + i + ": " + e.color)
            verify(Qt.colorEqual(label.color, data.active[i] ? Theme.primaryText : Theme.textPrimary))
            compare(label.font.weight, data.active[i] ? Font.Medium : Font.Normal)
        }
    }

    function test_hover() {
        const prefs = make()
        prefs.currentSection = "general"
        const e1 = entry(prefs, 1)
        Anim.animates(testCase, () => mouseMove(e1, 50, 18), () => Qt.colorEqual(e1.color, Theme.hover), 80,
                      "the fill fades")
        compare(findChild(e1, "_entryFade").duration, 80)
        const e0 = entry(prefs, 0)
        const activeSeen = Anim.record(e0, "color")
        mouseMove(e0, 50, 18)
        // By the time the left entry has faded out, a hover tint of the
        // active one would have shown.
        tryVerify(() => e1.color.a === 0)
        compare(activeSeen.length, 0, "active beats hover")
        verify(Qt.colorEqual(e0.color, tint(Theme.primary, 0.12)))
        compare(findChild(e0, "_entryArea").cursorShape, Qt.PointingHandCursor)
    }

    function test_clicks() {
        const prefs = make()
        mouseClick(entry(prefs, 1))
        compare(selectedSpy.count, 1)
        compare(selectedSpy.signalArguments[0][0], "editor")
        compare(prefs.currentSection, "editor")
        compare(prefs.currentAtSignal, ["editor"], "set before the signal")
        mouseClick(entry(prefs, 1))
        compare(selectedSpy.count, 2, "also on the current entry")
        compare(prefs.currentSection, "editor")
        mouseClick(entry(prefs, 3))
        compare(selectedSpy.signalArguments[2][0], "7", "a numeric id reported as its text")
        compare(prefs.currentSection, "7")
        verify(entry(prefs, 3).isActive)
        mouseClick(entry(prefs, 2))
        compare(selectedSpy.signalArguments[3][0], "")
        compare(prefs.currentSection, "")
        verify(entry(prefs, 4).isActive, "every id-less entry is active")
        mouseClick(entry(prefs, 0), 10, 18, Qt.RightButton)
        compare(selectedSpy.count, 4, "left button only")
    }

    function test_entriesRebuiltOnAssignment() {
        const prefs = make()
        prefs.prefSections = [{ id: "a", label: "Alpha" }]
        verify(entry(prefs, 0) !== null)
        compare(findChild(entry(prefs, 0), "_entryLabel").text, "Alpha")
        compare(entry(prefs, 1), null)
    }

    function test_content() {
        const prefs = make()
        const scroll = findChild(prefs, "_scroll")
        verify(scroll.clip)
        compare(scroll.x, 200)
        compare(scroll.width, 400)
        const area = findChild(prefs, "_contentArea")
        compare(area.width, 400)
        compare(area.implicitHeight, 300 + 48)
        const page = findChild(prefs, "page")
        verify(page.parent === area)
        compare(page.y, 10, "the children keep their own positions")
        page.height = 500
        compare(area.implicitHeight, 548)
        const flick = findChild(scroll, "_flick")
        tryCompare(flick, "contentHeight", 548)
        const empty = make(emptyComponent)
        compare(findChild(empty, "_contentArea").implicitHeight, 48)
        compare(entry(empty, 0), null)
    }

    function test_hostBindingKeepsControl() {
        const host = make(boundComponent)
        const prefs = host.prefs
        compare(prefs.currentSection, "editor")
        mouseClick(entry(prefs, 0))
        compare(prefs.currentSection, "general")
        host.section = "7"
        compare(prefs.currentSection, "7", "the host's Binding still drives the section")
        mouseClick(entry(prefs, 1))
        host.section = "general"
        compare(prefs.currentSection, "general")
        verify(entry(prefs, 0).isActive)
    }
}
