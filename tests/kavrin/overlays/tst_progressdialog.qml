import QtQuick
import QtQuick.Controls.Basic as QQC
import QtTest
import Kavrin
import "polish.js" as Polish

TestCase {
    id: testCase
    name: "ProgressDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias dialog: dialog
            property alias field: field
            property int beneathPresses: 0
            width: 800
            height: 600
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            QQC.TextField { id: field; x: 10; y: 10; width: 200 }
            ProgressDialog { id: dialog }
        }
    }

    Component {
        id: openAtStart
        Item {
            property alias dialog: sdialog
            width: 800
            height: 600
            ProgressDialog { id: sdialog; open: true }
        }
    }

    SignalSpy { id: cancelSpy; signalName: "cancelClicked" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.dialog[key] = props[key]
        cancelSpy.target = host.dialog
        cancelSpy.clear()
        return host
    }

    function part(item, name) { return findChild(item, name) }

    function settled(item) {
        tryVerify(() => !Polish.pending(item, isPolishScheduled), 5000, "layout settles")
    }

    // Clicks once every layout has placed its children.
    function click(item, x, y, button) {
        settled(testCase)
        if (x === undefined)
            mouseClick(item)
        else
            mouseClick(item, x, y, button === undefined ? Qt.LeftButton : button)
    }

    function shown(host) {
        const popup = part(host.dialog, "_popup")
        host.dialog.show()
        tryCompare(popup, "opened", true)
        return popup
    }

    function test_look() {
        const host = make({})
        const popup = shown(host)
        compare(popup.width, 340)
        verify(popup.modal)
        compare(popup.closePolicy, QQC.Popup.NoAutoClose)
        const title = part(popup.contentItem, "_title")
        compare(title.text, "Please wait")
        verify(!part(popup.contentItem, "_message").visible)
        compare(part(popup.contentItem, "_percent").text, "0%")
        verify(!part(popup.contentItem, "_cancel").visible)
        const bar = part(popup.contentItem, "_bar")
        compare(bar.size, ProgressBar.Size.Md, "the library's bar")
        compare(bar.value, 0)
        compare(bar.width, 300)
        // Centred in the window.
        const at = popup.contentItem.mapToItem(null, 0, 0)
        tryVerify(() => Math.abs(popup.contentItem.mapToItem(null, 0, 0).x - (800 - 340) / 2) < 1)
        tryVerify(() => Math.abs(popup.contentItem.mapToItem(null, 0, 0).y - (600 - popup.height) / 2) < 1)
    }

    function test_percent_data() {
        return [
            { tag: "half up", progress: 0.125, text: "13%" },
            { tag: "negative half up", progress: -0.125, text: "-12%" },
            { tag: "above one", progress: 1.5, text: "150%" },
            { tag: "negative", progress: -0.2, text: "-20%" },
            { tag: "negative zero", progress: -0.004, text: "0%" }
        ]
    }

    function test_percent(data) {
        const host = make({ progress: data.progress })
        const popup = shown(host)
        compare(part(popup.contentItem, "_percent").text, data.text)
        compare(part(popup.contentItem, "_bar").value, data.progress, "unclamped")
    }

    function test_indeterminate() {
        const host = make({ indeterminate: true, progress: 0.8 })
        const popup = shown(host)
        const bar = part(popup.contentItem, "_bar")
        compare(bar.value, 0.5)
        verify(bar.indeterminate)
        verify(!part(popup.contentItem, "_percent").visible)
        host.dialog.indeterminate = false
        compare(bar.value, 0.8)
    }

    function test_messageRow_data() {
        return [
            { tag: "message, percentage, cancel", cancelable: true, indeterminate: false },
            { tag: "message and percentage", cancelable: false, indeterminate: false },
            { tag: "message and cancel", cancelable: true, indeterminate: true }
        ]
    }

    function test_messageRow(data) {
        const host = make({ cancelable: data.cancelable, indeterminate: data.indeterminate,
                            message: "A very long step message that would never fit into the row of this dialog" })
        const popup = shown(host)
        const row = part(popup.contentItem, "_bottom")
        const message = part(popup.contentItem, "_message")
        verify(message.visible)
        verify(message.truncated, "elided")
        let right = 0
        for (let i = 0; i < row.children.length; ++i) {
            const c = row.children[i]
            if (c.visible)
                right = Math.max(right, c.x + c.width)
        }
        verify(right <= row.width + 0.5, "nothing passes the row's end: " + right + " > " + row.width)
        if (data.cancelable) {
            compare(part(popup.contentItem, "_cancel").width, 70)
            compare(part(popup.contentItem, "_cancel").height, 28)
        }
    }

    function test_cancelStaysOpen() {
        const host = make({ cancelable: true })
        const popup = shown(host)
        click(part(popup.contentItem, "_cancel"))
        compare(cancelSpy.count, 1)
        verify(host.dialog.open)
        verify(popup.visible)
        host.dialog.close()
        tryCompare(popup, "visible", false)
        compare(host.dialog.open, false)
    }

    function test_modal() {
        const host = make({})
        host.field.forceActiveFocus()
        verify(host.field.activeFocus)
        const popup = shown(host)
        keyClick(Qt.Key_Escape)
        verify(popup.visible, "Escape does nothing")
        keyClick("x")
        keyClick("y")
        compare(host.field.text, "", "no key reaches beneath")
        click(testCase, 5, 590)
        click(host.field, 5, 5)
        verify(popup.visible, "presses outside do nothing")
        compare(host.beneathPresses, 0)
        compare(host.field.text, "")
        host.dialog.close()
        tryCompare(popup, "visible", false)
        tryVerify(() => host.field.activeFocus, 5000, "focus goes back")
        keyClick("z")
        compare(host.field.text, "z")
    }

    function test_openAtCreation() {
        const host = createTemporaryObject(openAtStart, testCase)
        tryCompare(part(host.dialog, "_popup"), "opened", true)
        host.dialog.open = false
        tryCompare(part(host.dialog, "_popup"), "visible", false)
        host.dialog.show()
        tryCompare(part(host.dialog, "_popup"), "opened", true)
    }
}
