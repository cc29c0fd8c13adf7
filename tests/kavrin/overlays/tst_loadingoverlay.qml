import QtQuick
import QtQuick.Controls.Basic as QQC
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "LoadingOverlay"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias overlay: overlay
            property alias field: field
            property alias holder: holder
            property int leftPresses: 0
            property int otherPresses: 0
            property int wheels: 0
            width: 600
            height: 400
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: (mouse) => {
                    if (mouse.button === Qt.LeftButton)
                        host.leftPresses += 1
                    else
                        host.otherPresses += 1
                }
                onWheel: (wheel) => { host.wheels += 1 }
            }
            QQC.TextField { id: field; x: 10; y: 10; width: 200 }
            Item {
                id: holder
                anchors.fill: parent
                LoadingOverlay { id: overlay; anchors.fill: parent }
            }
        }
    }

    Component {
        id: visibleAtStart
        Item {
            property alias overlay: soverlay
            width: 200
            height: 200
            LoadingOverlay { id: soverlay; anchors.fill: parent; visible: true }
        }
    }

    SignalSpy { id: cancelSpy; signalName: "cancelClicked" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.overlay[key] = props[key]
        cancelSpy.target = host.overlay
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

    function test_look() {
        const host = make({ message: "Loading rows", cancelable: true })
        const overlay = host.overlay
        compare(overlay.visible, false)
        compare(overlay.opacity, 0)
        overlay.visible = true
        tryCompare(overlay, "opacity", 1)
        verify(Qt.colorEqual(part(overlay, "_fill").color, Qt.rgba(0, 0, 0, 0.6)))
        const spinner = part(overlay, "_spinner")
        compare(spinner.size, 40)
        verify(Qt.colorEqual(spinner.color, "#ffffff"))
        compare(part(overlay, "_message").text, "Loading rows")
        const cancel = part(overlay, "_cancel")
        compare(cancel.width, 80)
        compare(cancel.height, 30)
        verify(Qt.colorEqual(cancel.color, Theme.surface))
        click(cancel)
        compare(cancelSpy.count, 1)
        verify(overlay.visible)
        compare(host.leftPresses, 0)
    }

    function test_input() {
        const host = make({})
        const overlay = host.overlay
        overlay.visible = true
        click(overlay, 300, 300)
        click(overlay, 10, 10, Qt.LeftButton)
        compare(host.leftPresses, 0, "left presses are absorbed")
        click(overlay, 300, 300, Qt.RightButton)
        click(overlay, 300, 300, Qt.MiddleButton)
        compare(host.otherPresses, 2)
        mouseWheel(overlay, 300, 300, 0, -120)
        compare(host.wheels, 1)
        host.field.forceActiveFocus()
        keyClick("k")
        compare(host.field.text, "k", "keys pass")
        overlay.visible = false
        click(overlay, 300, 300)
        compare(host.leftPresses, 1, "a hidden overlay absorbs nothing")
    }

    function test_fades() {
        const host = make({})
        const overlay = host.overlay
        const seen = Anim.record(overlay, "opacity")
        Anim.animates(testCase, () => { overlay.visible = true }, () => overlay.opacity === 1, Theme.durationNormal,
                      "fades in")
        verify(Anim.monotonic(seen, true))
        overlay.visible = false
        compare(overlay.visible, false, "a hide is instant")
        // Shown again soon: the fade starts from the opacity reached, however
        // far the unseen fade out got.
        tryVerify(() => overlay.opacity < 1, 5000, "the fade out runs")
        const reached = overlay.opacity
        seen.length = 0
        overlay.visible = true
        tryCompare(overlay, "opacity", 1)
        verify(seen.every(v => v >= reached - 1e-6), "from " + reached + ": " + seen)
        verify(seen.every(v => v > 0), "never from zero: " + seen)
    }

    function test_ancestorShown() {
        const host = make({})
        const overlay = host.overlay
        overlay.visible = true
        tryCompare(overlay, "opacity", 1)
        host.holder.visible = false
        tryCompare(overlay, "opacity", 0)
        Anim.animates(testCase, () => { host.holder.visible = true }, () => overlay.opacity === 1,
                      Theme.durationNormal, "fades in with its ancestor")
    }

    function test_createdVisible() {
        const host = createTemporaryObject(visibleAtStart, testCase)
        compare(host.overlay.opacity, 1)
    }
}
