import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "AlertDialog"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias dialog: dialog
            property alias editor: editor
            property alias menu: menu
            property int presses: 0
            property int wheels: 0
            property int shortcuts: 0
            width: 1000
            height: 600

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: host.presses += 1
                onWheel: host.wheels += 1
            }

            TextEdit {
                id: editor
                x: 10
                y: 10
                width: 300
                height: 40
                text: "beneath"
            }

            Shortcut {
                sequence: "Ctrl+W"
                onActivated: host.shortcuts += 1
            }

            ContextMenu {
                id: menu
                model: [{ label: "Copy" }]
            }

            AlertDialog {
                id: dialog
                title: "Drop table?"
                message: "The table and its rows are removed for good."
            }
        }
    }

    SignalSpy { id: confirmedSpy; signalName: "confirmed" }
    SignalSpy { id: cancelledSpy; signalName: "cancelled" }
    SignalSpy { id: openingSpy; signalName: "opening" }

    function make(props, size) {
        const host = createTemporaryObject(hostComponent, testCase, size || {})
        verify(host !== null)
        for (const key in props)
            host.dialog[key] = props[key]
        confirmedSpy.target = host.dialog
        confirmedSpy.clear()
        cancelledSpy.target = host.dialog
        cancelledSpy.clear()
        openingSpy.target = host.menu
        openingSpy.clear()
        return host
    }

    function part(dialog, name) { return findChild(dialog, name) }

    function openFully(dialog) {
        dialog.open()
        tryCompare(part(dialog, "_box"), "opacity", 1, 5000)
    }

    function clickButton(dialog, name) {
        const button = part(dialog, name)
        mouseClick(button, button.width / 2, button.height / 2)
    }

    function test_box_data() {
        return [
            { tag: "1000 wide", w: 1000, box: 400 },
            { tag: "300 wide", w: 300, box: 236 }
        ]
    }

    function test_box(data) {
        const host = make({}, { width: data.w })
        const dialog = host.dialog
        compare(dialog.z, 1000)
        verify(!dialog.visible)
        openFully(dialog)
        const box = part(dialog, "_box")
        compare(box.width, data.box)
        compare(part(dialog, "_cancelButton").text, "Cancel")
        compare(part(dialog, "_confirmButton").text, "Confirm")
        compare(part(dialog, "_cancelButton").variant, Button.Variant.Ghost)
        compare(part(dialog, "_confirmButton").variant, Button.Variant.Filled)
        dialog.danger = true
        compare(part(dialog, "_confirmButton").variant, Button.Variant.Danger)
        dialog.danger = false
        compare(part(dialog, "_confirmButton").variant, Button.Variant.Filled)
        verify(findChild(dialog, "_closeButton") === null || !findChild(dialog, "_closeButton").visible, "no close button")
    }

    function test_height_data() {
        return [
            { tag: "title and message", title: "T", message: "M" },
            { tag: "title only", title: "T", message: "" },
            { tag: "neither", title: "", message: "" }
        ]
    }

    function test_height(data) {
        const host = make({ title: data.title, message: data.message })
        const dialog = host.dialog
        openFully(dialog)
        const title = part(dialog, "_titleText")
        const message = part(dialog, "_message")
        let header = 24 + 16
        if (data.title !== "")
            header += title.height
        if (data.message !== "")
            header += message.height
        if (data.title !== "" && data.message !== "")
            header += 8
        const buttons = Math.max(part(dialog, "_cancelButton").height, part(dialog, "_confirmButton").height)
        tryCompare(part(dialog, "_box"), "height", header + 1 + 16 + buttons + 16)
        compare(part(dialog, "_divider").mapToItem(part(dialog, "_box"), 0, 0).y, header)
    }

    function test_buttonsCloseThenReport_data() {
        return [
            { tag: "cancel", button: "_cancelButton", spy: "cancelled" },
            { tag: "confirm", button: "_confirmButton", spy: "confirmed" }
        ]
    }

    function test_buttonsCloseThenReport(data) {
        const host = make({})
        const dialog = host.dialog
        let seen = null
        const probe = function () { seen = { visible: dialog.visible, closing: dialog._closing } }
        dialog[data.spy].connect(probe)
        openFully(dialog)
        clickButton(dialog, data.button)
        dialog[data.spy].disconnect(probe)
        verify(seen !== null)
        verify(seen.visible, "still visible in the handler")
        verify(seen.closing, "the close animation has started")
        compare(confirmedSpy.count + cancelledSpy.count, 1)
        tryVerify(() => !dialog.visible, 5000)
    }

    function test_decisionIsReportedOnce_data() {
        return [
            { tag: "double click on confirm", first: "_confirmButton", second: "_confirmButton" },
            { tag: "cancel then confirm", first: "_cancelButton", second: "_confirmButton" },
            { tag: "confirm then Escape", first: "_confirmButton", key: Qt.Key_Escape },
            { tag: "cancel then Return", first: "_cancelButton", key: Qt.Key_Return }
        ]
    }

    function test_decisionIsReportedOnce(data) {
        const host = make({})
        const dialog = host.dialog
        openFully(dialog)
        clickButton(dialog, data.first)
        if (data.second)
            clickButton(dialog, data.second)
        else
            keyClick(data.key)
        compare(confirmedSpy.count + cancelledSpy.count, 1)
        compare(data.first === "_confirmButton" ? confirmedSpy.count : cancelledSpy.count, 1)
        tryVerify(() => !dialog.visible, 5000)
    }

    function test_keys_data() {
        return [
            { tag: "Escape cancels", key: Qt.Key_Escape, closeable: true, cancelled: 1, confirmed: 0, closes: true },
            { tag: "Escape, not closeable", key: Qt.Key_Escape, closeable: false, cancelled: 0, confirmed: 0, closes: false },
            { tag: "Return confirms", key: Qt.Key_Return, closeable: true, cancelled: 0, confirmed: 1, closes: true },
            { tag: "Enter confirms", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, closeable: false, cancelled: 0, confirmed: 1, closes: true }
        ]
    }

    function test_keys(data) {
        const host = make({ closeable: data.closeable })
        const dialog = host.dialog
        openFully(dialog)
        verify(dialog.activeFocus, "the dialog takes the focus on open()")
        keyClick(data.key, data.modifiers || Qt.NoModifier)
        compare(cancelledSpy.count, data.cancelled)
        compare(confirmedSpy.count, data.confirmed)
        if (data.closes)
            tryVerify(() => !dialog.visible, 5000)
        else {
            wait(200)
            verify(dialog.visible)
        }
    }

    function test_backdrop_data() {
        return [
            { tag: "closeable", closeable: true },
            { tag: "not closeable", closeable: false }
        ]
    }

    function test_backdrop(data) {
        const host = make({ closeable: data.closeable })
        const dialog = host.dialog
        openFully(dialog)
        mouseClick(dialog, 20, 580)
        compare(host.presses, 0, "the click reaches nothing beneath")
        compare(cancelledSpy.count + confirmedSpy.count, 0, "no decision")
        if (data.closeable)
            tryVerify(() => !dialog.visible, 5000)
        else {
            wait(200)
            verify(dialog.visible)
        }
        // Passive parts of the box do nothing.
        if (!data.closeable) {
            const title = part(dialog, "_titleText")
            mouseClick(title, 5, 5)
            const actions = part(dialog, "_actions")
            mouseClick(actions, 5, actions.height / 2)
            verify(dialog.visible)
            compare(host.presses, 0)
        }
    }

    // Nothing beneath gets input while the dialog is open.
    function test_modality() {
        const host = make({})
        const dialog = host.dialog
        host.editor.forceActiveFocus()
        openFully(dialog)
        verify(!host.editor.activeFocus)
        for (const button of [Qt.LeftButton, Qt.RightButton, Qt.MiddleButton])
            mouseClick(host.editor, 20, 20, button)
        mouseWheel(host.editor, 20, 20, 0, -120)
        compare(host.presses, 0, "no mouse button reaches beneath")
        compare(host.wheels, 0, "no wheel turn")
        compare(openingSpy.count, 0, "the context menu beneath stays shut")
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.editor.text, "beneath", "no key reaches the editor")
        compare(host.shortcuts, 0, "the window shortcut does not fire")
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        verify(!host.editor.activeFocus, "Tab stays inside")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible, 5000)
        verify(host.editor.activeFocus, "the focus comes back on close")
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.shortcuts, 1)
        mouseClick(host.editor, 20, 20, Qt.RightButton)
        compare(openingSpy.count, 1, "the menu works again")
    }

    function test_lastCallWins() {
        const host = make({})
        const dialog = host.dialog
        const box = part(dialog, "_box")
        openFully(dialog)
        dialog.close()
        wait(40)
        dialog.open()
        tryCompare(box, "opacity", 1, 5000)
        wait(300)
        verify(dialog.visible, "open() right after close() keeps it open")
        compare(box.opacity, 1)
        dialog.close()
        tryVerify(() => !dialog.visible, 5000)
        dialog.open()
        wait(30)
        dialog.close()
        tryVerify(() => !dialog.visible, 5000)
        compare(box.opacity, 0)
        dialog.open()
        verify(box.opacity < 1, "the next opening fades in again: " + box.opacity)
    }

    function test_closeOnAHiddenDialog() {
        const host = make({})
        host.dialog.close()
        tryVerify(() => !host.dialog.visible, 5000)
        compare(cancelledSpy.count + confirmedSpy.count, 0)
    }
}
