import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Checkbox"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: boxComponent
        Checkbox {
            x: 20
            y: 20
            text: "Use SSL"
        }
    }

    SignalSpy { id: toggledSpy; signalName: "toggled" }

    function make(props) {
        const box = createTemporaryObject(boxComponent, testCase, props || {})
        verify(box !== null)
        toggledSpy.target = box
        toggledSpy.clear()
        return box
    }

    function part(box, name) { return findChild(box, name) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    // Fill and border, first matching row wins; the marks follow the state.
    function test_look_data() {
        return [
            { tag: "rest", state: Qt.Unchecked, fill: "surface", border: "border", check: false, dash: false },
            { tag: "pointer over the box", state: Qt.Unchecked, hoverBox: true, fill: "surface", border: "borderStrong", check: false, dash: false },
            { tag: "pointer over the label", state: Qt.Unchecked, hoverLabel: true, fill: "surface", border: "border", check: false, dash: false },
            { tag: "checked", state: Qt.Checked, fill: "primary", border: "primary", check: true, dash: false },
            { tag: "checked under the pointer", state: Qt.Checked, hoverBox: true, fill: "primary", border: "primary", check: true, dash: false },
            { tag: "partially checked", state: Qt.PartiallyChecked, fill: "primary", border: "primary", check: false, dash: true },
            { tag: "error", state: Qt.Unchecked, error: true, hoverBox: true, fill: "surface", border: "error", check: false, dash: false },
            { tag: "checked with error", state: Qt.Checked, error: true, fill: "primary", border: "error", check: true, dash: false },
            { tag: "disabled and checked", state: Qt.Checked, disabled: true, hoverBox: true, fill: "panel", border: "border", check: true, dash: false, label: "textDisabled" },
            { tag: "disabled with error", state: Qt.PartiallyChecked, disabled: true, error: true, fill: "panel", border: "error", check: false, dash: true, label: "textDisabled" }
        ]
    }

    function test_look(data) {
        const box = make({ tristate: true, checkState: data.state, enabled: !data.disabled, errorText: data.error ? "Required" : "" })
        const indicator = part(box, "_box")
        if (data.hoverBox)
            mouseMove(indicator, 9, 9)
        if (data.hoverLabel)
            mouseMove(part(box, "_label"), 20, 9)
        tryVerify(() => Qt.colorEqual(indicator.color, Theme[data.fill]), 5000, "fill " + indicator.color)
        tryVerify(() => Qt.colorEqual(indicator.border.color, Theme[data.border]), 5000, "border " + indicator.border.color)
        compare(indicator.border.width, 1)
        compare(part(box, "_check").visible, data.check)
        compare(part(box, "_dash").visible, data.dash)
        verify(Qt.colorEqual(part(box, "_label").color, Theme[data.label || "textPrimary"]))
        // The error line is made with the first error: none before.
        const error = part(box, "_error")
        compare(error !== null && error.visible, !!data.error)
        compare(indicator.partiallyChecked, data.state === Qt.PartiallyChecked)
    }

    function test_marks() {
        const box = make({})
        const check = part(box, "_check")
        compare(check.name, Icons.check)
        compare(check.size, 13)
        const dash = part(box, "_dash")
        compare(dash.width, 10)
        compare(dash.height, 2)
    }

    function test_layout() {
        const box = make({})
        compare(box.implicitHeight, 18)
        const label = part(box, "_label")
        compare(label.mapToItem(box, 0, 0).x, 26)
        compare(label.height, 18)
        const indicator = part(box, "_box")
        compare(indicator.x, 0)
        compare(indicator.y, 0)
        compare(indicator.width, 18)
        compare(box.implicitWidth, 26 + label.implicitWidth)

        box.errorText = "Required"
        verify(box.hasError)
        const error = part(box, "_error")
        tryCompare(box, "implicitHeight", 18 + 4 + error.implicitHeight)
        compare(error.mapToItem(box, 0, 0).x, 26)
        compare(error.mapToItem(box, 0, 0).y, 22)
        verify(Qt.colorEqual(error.color, Theme.errorText))
        box.errorText = ""
        tryCompare(box, "implicitHeight", 18)
        // The control's own font does not reach the label.
        box.font.pixelSize = 30
        compare(label.font.pixelSize, Theme.textSm)
    }

    function test_clickTogglesWithoutTakingFocus() {
        const box = make({})
        mouseClick(part(box, "_label"), 10, 9)
        verify(box.checked)
        compare(toggledSpy.count, 1)
        verify(!box.activeFocus, "a click never gives the check box focus")
        mouseClick(part(box, "_box"), 9, 9)
        verify(!box.checked)
        compare(toggledSpy.count, 2)
    }

    function test_tristateCycle() {
        const box = make({ tristate: true })
        mouseClick(box, 9, 9)
        compare(box.checkState, Qt.PartiallyChecked)
        verify(part(box, "_dash").visible)
        mouseClick(box, 9, 9)
        compare(box.checkState, Qt.Checked)
        verify(part(box, "_check").visible)
    }
}
