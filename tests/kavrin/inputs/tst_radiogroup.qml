import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "RadioGroup"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: groupComponent
        RadioGroup {
            x: 20
            y: 20
            model: ["Light", "Dark", "System"]
        }
    }

    // The host binds currentIndex to an expression of its own state.
    Component {
        id: boundComponent
        Item {
            property alias group: group
            property bool both: false
            RadioGroup {
                id: group
                x: 20
                y: 20
                model: [{ label: "Off" }, { label: "On" }]
                currentIndex: parent.both ? 1 : 0
            }
        }
    }

    SignalSpy { id: selectionSpy; signalName: "selectionChanged" }

    function make(props) {
        const group = createTemporaryObject(groupComponent, testCase, props || {})
        verify(group !== null)
        selectionSpy.target = group
        selectionSpy.clear()
        return group
    }

    function radios(group) {
        const grid = findChild(group, "_grid")
        const out = []
        for (let i = 0; i < grid.children.length; ++i) {
            if (grid.children[i].objectName === "_item")
                out.push(grid.children[i])
        }
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function click(radio) {
        mouseClick(radio, 9, 9)
    }

    function checkedStates(group) {
        return radios(group).map(r => r.checked)
    }

    function test_defaults() {
        const group = make({})
        compare(group.currentIndex, 0)
        compare(group.implicitWidth, 200)
        compare(checkedStates(group), [true, false, false])
        const r = radios(group)
        verify(!r[0].checkable)
        compare(r[0].text, "Light")
    }

    function test_clickSelectsAndReports() {
        const group = make({})
        const r = radios(group)
        let seen = -2
        const probe = function (index) { seen = group.currentIndex }
        group.selectionChanged.connect(probe)
        click(r[2])
        group.selectionChanged.disconnect(probe)
        compare(group.currentIndex, 2)
        compare(seen, 2, "currentIndex is set before the signal")
        compare(selectionSpy.count, 1)
        compare(selectionSpy.signalArguments[0][0], 2)
        compare(checkedStates(group), [false, false, true])
        // The current entry again: reported again, no change.
        click(r[2])
        compare(selectionSpy.count, 2)
        compare(selectionSpy.signalArguments[1][0], 2)
        compare(group.currentIndex, 2)
        // A click on the label counts as a click on the radio.
        mouseClick(r[1], r[1].width - 3, 9)
        compare(group.currentIndex, 1)
    }

    function test_clickReplacesTheHostBinding() {
        const host = createTemporaryObject(boundComponent, testCase)
        const group = host.group
        selectionSpy.target = group
        selectionSpy.clear()
        compare(group.currentIndex, 0)
        host.both = true
        compare(group.currentIndex, 1, "follows the binding until a click")
        host.both = false
        compare(group.currentIndex, 0)
        compare(selectionSpy.count, 0, "host changes report nothing")
        click(radios(group)[1])
        compare(group.currentIndex, 1)
        host.both = true
        host.both = false
        compare(group.currentIndex, 1, "the click replaced the binding")
        compare(selectionSpy.count, 1)
    }

    function test_hostChangesEmitNothing() {
        const group = make({})
        group.currentIndex = 2
        compare(checkedStates(group), [false, false, true])
        group.model = ["A", "B"]
        tryVerify(() => radios(group).length === 2)
        const rebuilt = radios(group)
        tryVerify(() => rebuilt[1].y > rebuilt[0].y, 5000, "laid out again")
        compare(group.currentIndex, 2, "no clamping")
        compare(checkedStates(group), [false, false])
        group.currentIndex = -1
        compare(checkedStates(group), [false, false])
        compare(selectionSpy.count, 0)
        click(radios(group)[0])
        compare(group.currentIndex, 0)
        compare(selectionSpy.count, 1)
    }

    function test_disabledRefusesClicks() {
        const group = make({ disabled: true, label: "Theme", helper: "Applies at once" })
        click(radios(group)[1])
        compare(group.currentIndex, 0)
        compare(selectionSpy.count, 0)
        verify(!radios(group)[1].enabled)
        verify(Qt.colorEqual(findChild(group, "_caption").color, Theme.textDisabled))
        verify(Qt.colorEqual(findChild(group, "_helperLine").color, Theme.textSecondary))
    }

    function test_entryText_data() {
        return [
            { tag: "string", entry: "Plain", text: "Plain" },
            { tag: "label", entry: { label: "Mapped", value: 3 }, text: "Mapped" },
            { tag: "empty label", entry: { label: "", value: 3 }, text: "" },
            { tag: "number label", entry: { label: 7 }, text: "7" },
            { tag: "null label", entry: { label: null }, text: "[object Object]" },
            { tag: "number", entry: 42, text: "42" },
            { tag: "real", entry: 2.5, text: "2.5" },
            { tag: "null", entry: null, text: "" }
        ]
    }

    function test_entryText(data) {
        const group = make({ model: [data.entry] })
        compare(radios(group)[0].text, data.text)
    }

    function test_errorTakesTheHelpersPlace() {
        const group = make({ helper: "Pick a theme", errorText: "Required" })
        const line = findChild(group, "_helperLine")
        compare(line.text, "Required")
        verify(Qt.colorEqual(line.color, Theme.errorText))
        for (const r of radios(group))
            compare(r.errorText, "", "the rings keep their colours")
        group.errorText = ""
        compare(line.text, "Pick a theme")
        verify(Qt.colorEqual(line.color, Theme.textSecondary))
    }

    function test_layout() {
        const group = make({ horizontal: true })
        const grid = findChild(group, "_grid")
        compare(grid.columns, 3)
        const r = radios(group)
        tryVerify(() => r[1].x > r[0].x && r[1].y === r[0].y)
        compare(r[1].x - (r[0].x + r[0].width), Theme.sp4)
        group.horizontal = false
        tryVerify(() => r[1].y > r[0].y && r[1].x === r[0].x)
        compare(r[1].y - (r[0].y + r[0].height), Theme.sp2)
        compare(group.implicitWidth, 200)

        const empty = make({ horizontal: true, model: [], label: "Nothing", helper: "Still here" })
        compare(findChild(empty, "_grid").columns, 1)
        verify(findChild(empty, "_caption").visible)
        verify(findChild(empty, "_helperLine").visible)
    }

    function test_clickBesideARadioSelectsNothing() {
        const group = make({})
        const r = radios(group)
        mouseClick(r[1], r[1].width + 20, 9)
        compare(group.currentIndex, 0)
        compare(selectionSpy.count, 0)
    }
}
