import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Input"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: inputComponent
        Input {
            x: 20
            y: 20
        }
    }

    Component {
        id: pairComponent
        Item {
            property alias first: first
            property alias second: second
            Input { id: first; x: 20; y: 20 }
            Input { id: second; x: 20; y: 120 }
        }
    }

    TextMetrics { id: captionMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm; font.weight: Theme.weightMedium; text: "Host" }
    TextMetrics { id: helperMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textXs; text: "Helper" }

    function make(props) {
        const input = createTemporaryObject(inputComponent, testCase, props || {})
        verify(input !== null)
        return input
    }

    function part(input, name) {
        return findChild(input, name)
    }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_geometry_data() {
        return [
            { tag: "bare", props: {}, caption: false, helper: false },
            { tag: "caption", props: { label: "Host" }, caption: true, helper: false },
            { tag: "helper", props: { helper: "Helper" }, caption: false, helper: true },
            { tag: "error takes the helper line", props: { helper: "Helper", errorText: "Wrong" }, caption: false, helper: true },
            { tag: "both", props: { label: "Host", helper: "Helper" }, caption: true, helper: true },
            { tag: "error look without a message", props: { hasError: true, helper: "Helper" }, caption: false, helper: false }
        ]
    }

    function test_geometry(data) {
        const input = make(data.props)
        compare(input.fieldHeight, 33)
        compare(input.implicitWidth, 240)
        const captionH = part(input, "_caption").implicitHeight
        const helperH = part(input, "_helperLine").implicitHeight
        compare(part(input, "_caption").visible, data.caption)
        compare(part(input, "_helperLine").visible, data.helper)
        compare(input.topPadding, data.caption ? captionH + 4 : 0)
        compare(input.bottomPadding, data.helper ? 4 + helperH : 0)
        compare(input.implicitHeight, 33 + (data.caption ? captionH + 4 : 0) + (data.helper ? 4 + helperH : 0))
        // The text area is the field box.
        const box = part(input, "_box")
        compare(box.mapToItem(input, 0, 0).y, input.topPadding)
        compare(input.height - input.topPadding - input.bottomPadding, 33)
    }

    function test_iconPaddings() {
        const input = make({})
        compare(input.leftPadding, 12)
        compare(input.rightPadding, 12)
        input.leadingIcon = Icons.magnifyingGlass
        input.trailingIcon = Icons.x
        compare(input.leftPadding, 44)
        compare(input.rightPadding, 44)
        compare(part(input, "_leading").x, 12)
        compare(part(input, "_trailing").x, input.width - 12 - 16)
        input.leadingIcon = ""
        compare(input.leftPadding, 12)
        verify(!part(input, "_leading").visible)
    }

    // One rule for every colour: error before focus before hover before rest.
    function test_rules_data() {
        return [
            { tag: "rest", error: false, focus: false, hover: false,
              border: "border", width: 1, caption: "textSecondary", leading: "textSecondary", trailing: "textSecondary", helper: "textSecondary" },
            { tag: "hover on the caption", error: false, focus: false, hover: true,
              border: "borderStrong", width: 1, caption: "textSecondary", leading: "textSecondary", trailing: "textSecondary", helper: "textSecondary" },
            { tag: "focus", error: false, focus: true, hover: false,
              border: "primary", width: 2, caption: "textSecondary", leading: "primary", trailing: "textSecondary", helper: "textSecondary" },
            { tag: "focus and hover", error: false, focus: true, hover: true,
              border: "primary", width: 2, caption: "textSecondary", leading: "primary", trailing: "textSecondary", helper: "textSecondary" },
            { tag: "error", error: true, focus: false, hover: false,
              border: "error", width: 1, caption: "errorText", leading: "error", trailing: "error", helper: "errorText" },
            { tag: "error and hover", error: true, focus: false, hover: true,
              border: "error", width: 1, caption: "errorText", leading: "error", trailing: "error", helper: "errorText" },
            { tag: "error and focus", error: true, focus: true, hover: true,
              border: "error", width: 2, caption: "errorText", leading: "error", trailing: "error", helper: "errorText" }
        ]
    }

    function test_rules(data) {
        const input = make({ label: "Host", helper: "Helper", leadingIcon: Icons.magnifyingGlass, trailingIcon: Icons.x })
        if (data.error)
            input.errorText = "Unknown host"
        if (data.focus)
            input.forceActiveFocus()
        if (data.hover) {
            const caption = part(input, "_caption")
            mouseMove(caption, 2, caption.height / 2)
        }
        const frame = part(input, "_frame")
        tryVerify(() => Qt.colorEqual(frame.border.color, Theme[data.border]), 5000, "border " + frame.border.color)
        tryCompare(frame.border, "width", data.width, 5000)
        verify(Qt.colorEqual(part(input, "_caption").color, Theme[data.caption]))
        verify(Qt.colorEqual(part(input, "_leading").color, Theme[data.leading]))
        verify(Qt.colorEqual(part(input, "_trailing").color, Theme[data.trailing]))
        const helper = part(input, "_helperLine")
        verify(Qt.colorEqual(helper.color, Theme[data.helper]))
        compare(helper.text, data.error ? "Unknown host" : "Helper")
        verify(Qt.colorEqual(frame.color, Theme.surface))
    }

    function test_hasErrorIsWritable() {
        const input = make({ helper: "Helper" })
        input.hasError = true
        tryVerify(() => Qt.colorEqual(part(input, "_frame").border.color, Theme.error), 5000)
        verify(!part(input, "_helperLine").visible, "no message, not the helper either")
        compare(input.implicitHeight, 33)

        const other = make({ helper: "Helper", errorText: "Wrong" })
        other.hasError = false
        tryVerify(() => Qt.colorEqual(part(other, "_frame").border.color, Theme.border), 5000)
        compare(part(other, "_helperLine").text, "Helper")
        verify(Qt.colorEqual(part(other, "_helperLine").color, Theme.textSecondary))
        other.helper = ""
        verify(!part(other, "_helperLine").visible)
    }

    function test_clearingTheErrorBringsTheHelperBack() {
        const input = make({ helper: "Helper", errorText: "Wrong" })
        verify(input.hasError)
        input.errorText = ""
        verify(!input.hasError)
        compare(part(input, "_helperLine").text, "Helper")
        verify(Qt.colorEqual(part(input, "_helperLine").color, Theme.textSecondary))
    }

    function test_clickFocusesAndTypingEdits() {
        const host = createTemporaryObject(pairComponent, testCase)
        const input = host.first
        input.label = "Host"
        input.placeholderText = "localhost"
        const placeholder = part(input, "_placeholder")
        verify(placeholder.visible)
        compare(placeholder.text, "localhost")
        compare(placeholder.textFormat, Text.PlainText)
        verify(Qt.colorEqual(placeholder.color, Theme.textDisabled))
        // A press on the caption focuses the field.
        const caption = part(input, "_caption")
        mouseClick(caption, 2, caption.height / 2)
        verify(input.activeFocus)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(input.text, "ab")
        verify(!placeholder.visible)
        keyClick(Qt.Key_Tab)
        verify(host.second.activeFocus)
        tryCompare(part(input, "_frame").border, "width", 1, 5000)
    }

    function test_readOnlyStillFocuses() {
        const input = make({ readOnly: true, text: "fixed" })
        mouseClick(input, input.width / 2, input.height / 2)
        verify(input.activeFocus)
        tryVerify(() => Qt.colorEqual(part(input, "_frame").border.color, Theme.primary), 5000)
        keyClick(Qt.Key_X)
        compare(input.text, "fixed")
    }
}
