import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Dialog"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias dialog: dialog
            property alias beneath: beneath
            property alias field: field
            property alias contextMenu: contextMenu
            property alias inner: inner
            property alias innerSecond: innerSecond
            property alias bodyText: bodyText
            property int presses: 0
            property int rightPresses: 0
            property int wheels: 0
            property int shortcuts: 0
            property int footerClicks: 0
            width: 400
            height: 300

            MouseArea {
                id: beneath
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

            Dialog {
                id: dialog
                title: "Rename"
                subtitle: "Give the tab a new name."
                Text {
                    id: bodyText
                    width: parent.width
                    text: "Body text of the dialog"
                }
                TextInput {
                    id: inner
                    width: 200
                    height: 20
                    activeFocusOnTab: true
                }
                TextInput {
                    id: innerSecond
                    width: 200
                    height: 20
                    activeFocusOnTab: true
                }
                footer: Button {
                    text: "Save"
                    onClicked: {
                        host.footerClicks += 1
                        dialog.close()
                    }
                }
            }
        }
    }

    Component {
        id: widthComponent
        Item {
            property alias dialog: dialog
            Dialog {
                id: dialog
            }
        }
    }

    Component {
        id: footerComponent
        Item {
            property alias dialog: dialog
            property alias lone: lone
            width: 400
            height: 300
            Dialog {
                id: dialog
                Text { text: "Body" }
                footer: Item { id: lone; visible: false; width: 40; height: 20 }
            }
        }
    }

    Component {
        id: noFooterComponent
        Item {
            property alias dialog: dialog
            width: 400
            height: 300
            Dialog {
                id: dialog
                Text { text: "Body" }
            }
        }
    }

    // A body of many fields, taller than the host's shorter sizes.
    Component {
        id: tallComponent
        Item {
            property alias dialog: dialog
            property alias last: last
            property alias first: first
            Dialog {
                id: dialog
                title: "Many fields"
                TextInput { id: first; width: 200; height: 24; activeFocusOnTab: true }
                Repeater {
                    model: 12
                    Rectangle { width: 200; height: 40; color: "transparent" }
                }
                TextInput { id: last; width: 200; height: 24; activeFocusOnTab: true }
                footer: Button { objectName: "tallSave"; text: "Save" }
            }
        }
    }

    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }

    function make() {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        closedSpy.target = host.dialog
        closedSpy.clear()
        return host
    }

    function part(dialog, name) {
        return findChild(dialog, name)
    }

    function isInside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    function openFully(dialog) {
        dialog.open()
        tryCompare(part(dialog, "_box"), "scale", 1, 5000)
        tryCompare(part(dialog, "_box"), "opacity", 1, 5000)
    }

    function test_boxWidth_data() {
        return [
            { tag: "1000 wide, default", parentWidth: 1000, preferred: 480, box: 480 },
            { tag: "400 wide caps a larger preference", parentWidth: 400, preferred: 600, box: 336 },
            { tag: "680 in 700", parentWidth: 700, preferred: 680, box: 636 }
        ]
    }

    function test_boxWidth(data) {
        const host = createTemporaryObject(widthComponent, testCase, { width: data.parentWidth, height: 300 })
        host.dialog.preferredWidth = data.preferred
        compare(part(host.dialog, "_box").width, data.box)
    }

    function test_passiveClicksKeepItOpenBackdropClosesIt() {
        const host = make()
        const dialog = host.dialog
        openFully(dialog)
        const box = part(dialog, "_box")
        mouseClick(part(dialog, "_title"))
        mouseClick(part(dialog, "_subtitle"))
        mouseClick(host.bodyText)
        mouseClick(box, 3, box.height / 2)
        mouseClick(box, box.width / 2, box.height - 3)
        wait(Theme.durationNormal * 2)
        verify(dialog.visible)
        compare(closedSpy.count, 0)
        compare(host.presses, 0)

        mouseClick(dialog, 5, 5)
        tryCompare(closedSpy, "count", 1, 5000)
        verify(!dialog.visible)
        compare(host.presses, 0)
    }

    function test_nothingBeneathGetsPointerOrWheel_data() {
        return [
            { tag: "backdrop", onBox: false },
            { tag: "box", onBox: true }
        ]
    }

    function test_nothingBeneathGetsPointerOrWheel(data) {
        const host = make()
        const dialog = host.dialog
        dialog.closeable = false
        openFully(dialog)
        const target = data.onBox ? part(dialog, "_box") : dialog
        const x = data.onBox ? 4 : 5
        const y = data.onBox ? target.height / 2 : 5
        mouseClick(target, x, y, Qt.LeftButton)
        mouseClick(target, x, y, Qt.RightButton)
        mouseClick(target, x, y, Qt.MiddleButton)
        mouseWheel(target, x, y, 0, -120)
        compare(host.presses, 0)
        compare(host.rightPresses, 0)
        compare(host.wheels, 0)
        wait(Theme.durationNormal)
        verify(!host.contextMenu._popup.visible, "the context menu beneath stays shut")
        verify(dialog.visible)
        compare(closedSpy.count, 0)

        // Once closed the same input reaches the host again.
        dialog.close()
        tryCompare(closedSpy, "count", 1, 5000)
        mouseWheel(host, 5, 5, 0, -120)
        compare(host.wheels, 1)
        mouseClick(host, 5, 5, Qt.RightButton)
        tryVerify(() => host.contextMenu._popup.visible, 5000)
    }

    function test_notCloseable() {
        const host = make()
        const dialog = host.dialog
        dialog.closeable = false
        openFully(dialog)
        verify(!part(dialog, "_closeButton").visible)
        mouseClick(dialog, 5, 5)
        keyClick(Qt.Key_Escape)
        wait(Theme.durationNormal * 2)
        verify(dialog.visible)
        compare(closedSpy.count, 0)
    }

    function test_closeButtonAndEscapeClose_data() {
        return [
            { tag: "close button", escape: false },
            { tag: "Escape", escape: true }
        ]
    }

    function test_closeButtonAndEscapeClose(data) {
        const host = make()
        const dialog = host.dialog
        openFully(dialog)
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(part(dialog, "_closeButton"))
        tryCompare(closedSpy, "count", 1, 5000)
        verify(!dialog.visible)
    }

    function test_footerDividerFollowsChildCount() {
        const withLone = createTemporaryObject(footerComponent, testCase)
        const d1 = withLone.dialog
        openFully(d1)
        verify(part(d1, "_footerDivider").visible)
        verify(part(d1, "_footer").visible)
        const withNone = createTemporaryObject(noFooterComponent, testCase)
        const d2 = withNone.dialog
        openFully(d2)
        verify(!part(d2, "_footerDivider").visible)
        verify(!part(d2, "_footer").visible)
        // The lone hidden child leaves an empty band of two 16 px margins.
        compare(part(d1, "_box").height - part(d2, "_box").height, 1 + 2 * Theme.sp4)
    }

    function test_eachCloseEmitsOnceAndSeesItHidden() {
        const host = make()
        const dialog = host.dialog
        let visibleInHandler = null
        const handler = function () { visibleInHandler = dialog.visible }
        dialog.closed.connect(handler)
        openFully(dialog)
        dialog.close()
        dialog.close()
        mouseClick(dialog, 5, 5)
        tryCompare(closedSpy, "count", 1, 5000)
        wait(Theme.durationNormal * 2)
        compare(closedSpy.count, 1)
        compare(visibleInHandler, false)

        openFully(dialog)
        dialog.close()
        tryCompare(closedSpy, "count", 2, 5000)
        dialog.closed.disconnect(handler)
    }

    function test_closeOnHiddenDialogEmitsLater() {
        const host = make()
        const dialog = host.dialog
        dialog.close()
        verify(!dialog.visible)
        compare(closedSpy.count, 0)
        // Emitted at the end of the closing animation. Its time is the
        // animation clock's, which a window system without a real vertical
        // sync runs ahead of the wall clock: the test reads the animation.
        const anim = part(dialog, "_closeAnim")
        verify(anim.running, "the closing animation runs")
        tryCompare(closedSpy, "count", 1, 5000)
        verify(!anim.running)
        verify(!dialog.visible)
    }

    function test_lastCallWins() {
        const host = make()
        const dialog = host.dialog
        const box = part(dialog, "_box")
        openFully(dialog)
        dialog.close()
        // Mid-way through the close, unless a loaded machine ran all of it:
        // then the open is a new one after a close that was told.
        const closing = part(dialog, "_closeAnim")
        tryVerify(() => box.opacity < 1 || !closing.running, 5000)
        const closedBefore = closedSpy.count
        dialog.open()
        tryCompare(box, "opacity", 1, 5000)
        wait(Theme.durationNormal * 2)
        verify(dialog.visible)
        compare(closedSpy.count, closedBefore)
        compare(box.scale, 1)

        dialog.close()
        tryCompare(closedSpy, "count", closedBefore + 1, 5000)
        dialog.open()
        wait(40)
        dialog.close()
        tryCompare(closedSpy, "count", closedBefore + 2, 5000)
        wait(Theme.durationNormal * 2)
        verify(!dialog.visible)
        compare(box.opacity, 0)
        compare(closedSpy.count, closedBefore + 2)
    }

    function test_footerButtonActsOnceDuringClose() {
        const host = make()
        const dialog = host.dialog
        openFully(dialog)
        const save = part(dialog, "_footer").children[0]
        mouseDoubleClickSequence(save)
        mouseClick(save)
        compare(host.footerClicks, 1)
        tryCompare(closedSpy, "count", 1, 5000)
        compare(host.presses, 0)
    }

    function test_headerUpdatesLive() {
        const host = make()
        // Tall enough for the box to grow with its header: in the 300 px
        // host the box already takes all the room and its body scrolls.
        host.height = 600
        const dialog = host.dialog
        openFully(dialog)
        const box = part(dialog, "_box")
        const before = box.height
        dialog.title = "Rename tab"
        compare(part(dialog, "_title").text, "Rename tab")
        dialog.subtitle = "A much longer subtitle that has to wrap over a few lines in a box this narrow, "
            + "because the box is only three hundred and thirty six pixels wide."
        tryVerify(() => part(dialog, "_subtitle").lineCount > 1)
        tryVerify(() => box.height > before)
        dialog.subtitle = ""
        verify(!part(dialog, "_subtitle").visible)
        tryVerify(() => box.height < before)
    }

    function test_focusIsTakenAndGivenBack() {
        const host = make()
        const dialog = host.dialog
        host.field.forceActiveFocus()
        openFully(dialog)
        verify(!host.field.activeFocus)
        verify(dialog.activeFocus)
        // A host can still move focus into its own field.
        host.inner.forceActiveFocus()
        verify(host.inner.activeFocus)
        keyClick(Qt.Key_A)
        compare(host.inner.text, "a")
        compare(host.field.text, "")
        // Focus sent to an item beneath comes straight back.
        host.field.forceActiveFocus()
        verify(host.inner.activeFocus)
        dialog.close()
        tryCompare(closedSpy, "count", 1, 5000)
        verify(host.field.activeFocus)
    }

    function test_keysAndShortcutsDoNotReachBeneath() {
        const host = make()
        const dialog = host.dialog
        host.field.forceActiveFocus()
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.shortcuts, 1)

        openFully(dialog)
        keyClick(Qt.Key_W, Qt.ControlModifier)
        keyClick(Qt.Key_B)
        compare(host.shortcuts, 1)
        compare(host.field.text, "")

        host.inner.forceActiveFocus()
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.shortcuts, 1)

        // Tab and Backtab stay among the dialog's own focusable items: the two
        // fields and the footer button.
        const seen = {}
        for (let i = 0; i < 6; ++i) {
            keyClick(i < 4 ? Qt.Key_Tab : Qt.Key_Backtab)
            const focused = testCase.Window.activeFocusItem
            verify(isInside(focused, dialog), "Tab " + i + " stays inside: " + focused)
            seen[focused === host.inner ? "inner" : focused === host.innerSecond ? "second" : "other"] = true
        }
        verify(seen.inner && seen.second && seen.other, JSON.stringify(seen))

        dialog.close()
        tryCompare(closedSpy, "count", 1, 5000)
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(host.shortcuts, 2)
    }

    // The box stays inside its parent with its header and footer in sight;
    // the body scrolls only when it has to, and Tab brings the field it
    // reaches into view.
    function test_tallBodyScrollsInsideTheParent_data() {
        return [
            { tag: "300 high: the body scrolls", height: 300, scrolls: true },
            { tag: "500 high: the body scrolls", height: 500, scrolls: true },
            { tag: "900 high: the body fits", height: 900, scrolls: false }
        ]
    }
    function test_tallBodyScrollsInsideTheParent(data) {
        const host = createTemporaryObject(tallComponent, testCase, { width: 400, height: data.height })
        const dialog = host.dialog
        openFully(dialog)
        const box = part(dialog, "_box")
        const view = part(dialog, "_bodyView")
        verify(box.y >= 0 && box.y + box.height <= host.height + 0.5,
               "the box fits: " + box.y + " + " + box.height + " in " + host.height)
        compare(view.interactive, data.scrolls)
        const title = part(dialog, "_title").mapToItem(host, 0, 0)
        verify(title.y >= 0, "the title in sight")
        const save = findChild(dialog, "tallSave")
        const at = save.mapToItem(host, 0, 0)
        verify(at.y >= 0 && at.y + save.height <= host.height + 0.5, "the footer button in sight")
        host.first.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(host.last.activeFocus)
        const p = host.last.mapToItem(view, 0, 0)
        verify(p.y >= -0.5 && p.y + host.last.height <= view.height + 0.5,
               "the field Tab reached shows: " + p.y + " in " + view.height)
        keyClick(Qt.Key_Backtab)
        verify(host.first.activeFocus)
        const q = host.first.mapToItem(view, 0, 0)
        verify(q.y >= -0.5 && q.y + host.first.height <= view.height + 0.5, "back at the first field, which shows")
    }
}
