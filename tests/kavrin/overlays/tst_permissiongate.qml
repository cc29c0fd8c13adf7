import QtQuick
import QtQuick.Controls.Basic as QQC
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "PermissionGate"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias gate: gate
            property alias inner: inner
            property alias field: field
            property alias before: before
            property int contentClicks: 0
            property int contentWheels: 0
            width: 600
            height: 400
            QQC.TextField { id: before; x: 350; y: 10; width: 100 }
            PermissionGate {
                id: gate
                MouseArea {
                    id: inner
                    anchors.fill: parent
                    onClicked: host.contentClicks += 1
                    onWheel: (wheel) => { host.contentWheels += 1 }
                }
                QQC.TextField { id: field; x: 10; y: 10; width: 100 }
            }
        }
    }

    SignalSpy { id: unlockSpy; signalName: "unlockClicked" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.gate[key] = props[key]
        unlockSpy.target = host.gate
        unlockSpy.clear()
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

    TextMetrics { id: ctaMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm; font.weight: Font.Medium; text: "Upgrade" }

    function test_look() {
        const host = make({})
        const gate = host.gate
        compare(gate.width, 300)
        compare(gate.height, 200)
        compare(part(gate, "_gateContent").opacity, 0.25, "locked from the first frame")
        const overlay = part(gate, "_overlay")
        verify(overlay.visible)
        compare(overlay.opacity, 1)
        verify(Qt.colorEqual(overlay.color, Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.6)))
        compare(part(gate, "_icon").name, Icons.lock)
        compare(part(gate, "_icon").size, 36)
        compare(part(gate, "_message").text, "Upgrade to unlock")
        compare(part(gate, "_message").width, 210)
        const cta = part(gate, "_cta")
        compare(part(gate, "_ctaText").text, "Upgrade")
        verify(Math.abs(cta.width - (ctaMetrics.advanceWidth + 24)) < 1)
        compare(cta.height, 36)
        verify(Qt.colorEqual(cta.color, Theme.primary))
    }

    function test_lockedContentIsInert() {
        const host = make({})
        const gate = host.gate
        click(gate, 250, 180)
        mouseWheel(gate, 250, 180, 0, -120)
        compare(host.contentClicks, 0)
        compare(host.contentWheels, 0)
        host.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(!host.field.activeFocus, "Tab reaches nothing inside")
        click(part(gate, "_cta"))
        compare(unlockSpy.count, 1)
        verify(gate.locked, "the click leaves locked alone")
        compare(host.contentClicks, 0)
        gate.locked = false
        click(gate, 250, 180)
        compare(host.contentClicks, 1)
        const cta = part(gate, "_cta")
        click(gate, 150, 100)
        compare(host.contentClicks, 2, "where the button was goes to the content")
        compare(unlockSpy.count, 1)
    }

    function test_transitions() {
        const host = make({})
        const gate = host.gate
        const content = part(gate, "_gateContent")
        const overlay = part(gate, "_overlay")
        Anim.animates(testCase, () => {
            gate.locked = false
            compare(overlay.visible, false, "the panel hides at once")
        }, () => content.opacity === 1, Theme.durationNormal, "the content rises")
        // Its fade out, started with the content's rise, ran unseen.
        tryCompare(overlay, "opacity", 0)
        const dims = Anim.timeTo(content, "opacity", v => v === 0.25)
        Anim.animates(testCase, () => {
            gate.locked = true
            verify(overlay.visible)
        }, () => overlay.opacity === 1, Theme.durationNormal, "the panel fades in")
        tryVerify(() => dims.at >= 0, 5000, "the content dims")
        verify(dims.at >= Theme.durationNormal / 2, "the content dims in " + dims.at + " ms")
    }

    function test_emptyTexts() {
        const host = make({ lockIcon: "", lockCta: "" })
        const cta = part(host.gate, "_cta")
        compare(cta.width, 24)
        click(cta)
        compare(unlockSpy.count, 1)
    }
}
