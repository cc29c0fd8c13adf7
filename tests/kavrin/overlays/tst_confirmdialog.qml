import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ConfirmDialog"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias dialog: dialog
            property alias field: field
            property alias contextMenu: contextMenu
            property int presses: 0
            property int rightPresses: 0
            property int wheels: 0
            property int shortcuts: 0
            width: 400
            height: 300

            Rectangle {
                anchors.fill: parent
                color: "white"
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: (mouse) => {
                    if (mouse.button === Qt.RightButton)
                        host.rightPresses += 1
                    else
                        host.presses += 1
                }
                onWheel: host.wheels += 1

                ContextMenu {
                    id: contextMenu
                    model: ["Copy", "Paste"]
                }
            }

            TextInput {
                id: field
                width: 100
                height: 20
                activeFocusOnTab: true
            }

            Shortcut {
                sequence: "Ctrl+W"
                onActivated: host.shortcuts += 1
            }

            ConfirmDialog {
                id: dialog
            }
        }
    }

    Component {
        id: createdOpenComponent
        Item {
            property alias dialog: dialog
            width: 400
            height: 300
            ConfirmDialog {
                id: dialog
                isOpen: true
            }
        }
    }

    Component {
        id: sizedComponent
        Item {
            property alias dialog: dialog
            height: 300
            ConfirmDialog {
                id: dialog
            }
        }
    }

    SignalSpy {
        id: confirmedSpy
        signalName: "confirmed"
    }

    SignalSpy {
        id: cancelledSpy
        signalName: "cancelled"
    }

    function make() {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        confirmedSpy.target = host.dialog
        cancelledSpy.target = host.dialog
        confirmedSpy.clear()
        cancelledSpy.clear()
        return host
    }

    function part(dialog, name) {
        return findChild(dialog, name)
    }

    function openFully(dialog) {
        dialog.open()
        tryCompare(part(dialog, "_card"), "scale", 1, 5000)
        tryCompare(part(dialog, "_card"), "opacity", 1, 5000)
        tryCompare(part(dialog, "_backdrop"), "opacity", 1, 5000)
    }

    function test_defaults() {
        const host = make()
        const d = host.dialog
        compare(d.dialogTitle, "Are you sure?")
        compare(d.dialogMessage, "This action cannot be undone.")
        compare(d.confirmText, "Confirm")
        compare(d.cancelText, "Cancel")
        compare(d.isOpen, false)
        verify(!d.visible)
        openFully(d)
        compare(part(d, "_title").text, "Are you sure?")
        compare(part(d, "_message").text, "This action cannot be undone.")
        verify(!part(d, "_icon").visible)
    }

    function test_destructiveColours_data() {
        return [
            { tag: "destructive", destructive: true },
            { tag: "plain", destructive: false }
        ]
    }

    function test_destructiveColours(data) {
        const host = make()
        const d = host.dialog
        d.isDestructive = data.destructive
        openFully(d)
        const base = data.destructive ? Theme.error : Theme.primary
        verify(Qt.colorEqual(part(d, "_title").color, data.destructive ? Theme.errorText : Theme.textPrimary))
        const confirm = part(d, "_confirmButton")
        verify(Qt.colorEqual(confirm.color, base))
        mouseMove(confirm, confirm.width / 2, confirm.height / 2)
        // The fill moves over 80 ms, not at once.
        verify(Qt.colorEqual(confirm.color, base))
        tryVerify(() => Qt.colorEqual(confirm.color, Qt.darker(base, 1.12)), 5000)
        const cancel = part(d, "_cancelButton")
        mouseMove(cancel, cancel.width / 2, cancel.height / 2)
        tryVerify(() => Qt.colorEqual(cancel.color, Theme.panel), 5000)
        tryVerify(() => Qt.colorEqual(confirm.color, base), 5000)
        mouseMove(host, 1, 1)
    }

    function test_cardWidth_data() {
        return [
            { tag: "468", width: 468, card: 420, wrap: 372 },
            { tag: "1000", width: 1000, card: 420, wrap: 372 },
            { tag: "300", width: 300, card: 252, wrap: 204 }
        ]
    }

    function test_cardWidth(data) {
        const host = createTemporaryObject(sizedComponent, testCase, { width: data.width })
        host.dialog.dialogMessage = "A message that is long enough to wrap in the narrow card at least once or twice."
        host.dialog.open()
        compare(part(host.dialog, "_card").width, data.card)
        compare(part(host.dialog, "_message").width, data.wrap)
        compare(part(host.dialog, "_title").width, data.wrap)
        if (data.width === 300)
            verify(part(host.dialog, "_message").lineCount > 1)
    }

    function test_buttonsGeometry() {
        const host = make()
        const d = host.dialog
        d.confirmText = "Run anyway"
        openFully(d)
        for (const name of ["_cancelButton", "_confirmButton"]) {
            const b = part(d, name)
            const label = findChild(b, "_buttonLabel")
            compare(b.width, label.implicitWidth + 32, name)
            compare(b.height, 38)
            compare(b.radius, 8)
        }
        verify(part(d, "_cancelButton").width !== part(d, "_confirmButton").width)
    }

    function test_backdropShade_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true }
        ]
    }

    function test_backdropShade(data) {
        const host = make()
        const wasDark = Theme.dark
        Theme.dark = data.dark
        try {
            openFully(host.dialog)
            // The grab renders the scene as it is now.
            const image = grabImage(host)
            const pixel = image.pixel(5, 150)
            // Black at 115/255 over white leaves 140 in every channel.
            fuzzyCompare(pixel.r * 255, 140, 2)
            fuzzyCompare(pixel.g * 255, 140, 2)
            fuzzyCompare(pixel.b * 255, 140, 2)
        } finally {
            Theme.dark = wasDark
        }
    }

    function test_answers_data() {
        return [
            { tag: "cancel button", button: "_cancelButton", key: 0, confirm: false },
            { tag: "confirm button", button: "_confirmButton", key: 0, confirm: true },
            { tag: "Escape", button: "", key: Qt.Key_Escape, confirm: false },
            { tag: "Return", button: "", key: Qt.Key_Return, confirm: true },
            { tag: "Enter", button: "", key: Qt.Key_Enter, confirm: true }
        ]
    }

    function test_answers(data) {
        const host = make()
        const d = host.dialog
        let openInHandler = null
        const handler = function () { openInHandler = d.isOpen }
        const signal = data.confirm ? d.confirmed : d.cancelled
        signal.connect(handler)
        openFully(d)
        if (data.button !== "")
            mouseClick(part(d, data.button))
        else
            keyClick(data.key)
        signal.disconnect(handler)
        compare(openInHandler, false)
        compare(confirmedSpy.count, data.confirm ? 1 : 0)
        compare(cancelledSpy.count, data.confirm ? 0 : 1)
        verify(!d.visible)
        compare(host.presses, 0)
    }

    function test_reopenInHandlerStaysOpen() {
        const host = make()
        const d = host.dialog
        const reopen = function () { d.open() }
        d.confirmed.connect(reopen)
        openFully(d)
        mouseClick(part(d, "_confirmButton"))
        d.confirmed.disconnect(reopen)
        compare(confirmedSpy.count, 1)
        verify(d.isOpen)
        verify(d.visible)
        verify(d.activeFocus)
    }

    function test_decisionIsEmittedOnce() {
        const host = make()
        const d = host.dialog
        openFully(d)
        mouseDoubleClickSequence(part(d, "_confirmButton"))
        compare(confirmedSpy.count, 1)

        openFully(d)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Return)
        compare(confirmedSpy.count, 2)
        compare(cancelledSpy.count, 0)
    }

    function test_outsideCloseEmitsNothing() {
        const host = make()
        const d = host.dialog
        openFully(d)
        d.close()
        verify(!d.visible)
        compare(confirmedSpy.count, 0)
        compare(cancelledSpy.count, 0)
    }

    function test_nothingBeneathGetsPointerOrWheel() {
        const host = make()
        const d = host.dialog
        openFully(d)
        const card = part(d, "_card")
        for (const target of [{ item: d, x: 5, y: 5 }, { item: card, x: 5, y: card.height / 2 }]) {
            mouseClick(target.item, target.x, target.y, Qt.LeftButton)
            mouseClick(target.item, target.x, target.y, Qt.RightButton)
            mouseClick(target.item, target.x, target.y, Qt.MiddleButton)
            mouseWheel(target.item, target.x, target.y, 0, -120)
        }
        compare(host.presses, 0)
        compare(host.rightPresses, 0)
        compare(host.wheels, 0)
        wait(Theme.durationNormal)
        verify(!host.contextMenu._popup.visible, "the context menu beneath stays shut")
        verify(d.isOpen)
        compare(confirmedSpy.count + cancelledSpy.count, 0)
    }

    function test_focusAndKeys() {
        const host = make()
        const d = host.dialog
        host.field.forceActiveFocus()
        openFully(d)
        verify(d.activeFocus)
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.field.text, "")
        compare(host.shortcuts, 0)
        verify(d.activeFocus)
        d.close()
        verify(host.field.activeFocus)
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.shortcuts, 1)
        keyClick(Qt.Key_X)
        compare(host.field.text, "x")
    }

    function test_openAnimation() {
        const host = make()
        const d = host.dialog
        const card = part(d, "_card")
        const scales = Anim.recordTimed(card, "scale")
        const started = Date.now()
        d.open()
        verify(d.visible)
        verify(card.scale < 1)
        tryCompare(card, "scale", 1, 5000)
        const took = Date.now() - started
        // No sooner than half its duration: a render loop that draws frames
        // faster than the screen's rate runs an animation ahead of the wall
        // clock (seen under xcb on a loaded Xvfb, 102 ms for 150).
        verify(took >= Theme.durationNormal / 2, "took " + took)
        const peak = Math.max.apply(null, scales.map(s => s.v))
        // The overshoot spans most of the 150 ms: frames 40 ms apart show
        // it, a loaded machine's may all miss it.
        verify(!Anim.dense(scales, 40) || peak > 1.0, "OutBack overshoots: " + JSON.stringify(scales))
        verify(peak < 1.02, "with overshoot 0.6: " + peak)

        // Closing hides at once.
        d.close()
        verify(!d.visible)
    }

    function test_createdOpenDoesNotAnimate() {
        const host = createTemporaryObject(createdOpenComponent, testCase)
        const d = host.dialog
        verify(d.visible)
        compare(part(d, "_card").scale, 1)
        compare(part(d, "_card").opacity, 1)
        compare(part(d, "_backdrop").opacity, 1)
    }
}
