import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Toggle"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: toggleComponent
        Toggle {
            x: 20
            y: 20
        }
    }

    TextMetrics { id: labelMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm; text: "Auto-scroll" }

    function make(props) {
        const toggle = createTemporaryObject(toggleComponent, testCase, props || {})
        verify(toggle !== null)
        return toggle
    }

    function part(toggle, name) { return findChild(toggle, name) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_sizes() {
        const bare = make({})
        compare(bare.implicitWidth, 96)
        compare(bare.implicitHeight, 22)
        verify(!part(bare, "_label").visible)
        const track = part(bare, "_track")
        compare(track.width, 40)
        compare(track.height, 22)
        compare(track.radius, 11)
        compare(track.x, 0)
        compare(track.y, 0)

        const labelled = make({ text: "Auto-scroll" })
        const label = part(labelled, "_label")
        compare(label.leftPadding, 48)
        compare(labelled.implicitWidth, label.implicitWidth + 48)
        verify(Math.abs(label.implicitWidth - 48 - labelMetrics.advanceWidth) < 1)
        compare(labelled.implicitHeight, 22)
    }

    function test_thumbFollowsPosition() {
        const toggle = make({})
        const thumb = part(toggle, "_thumb")
        compare(thumb.x, 3)
        compare(thumb.y, 3)
        compare(thumb.width, 16)
        toggle.checked = true
        compare(thumb.x, 21)
        toggle.checked = false
        compare(thumb.x, 3)
        // A drag half way puts the thumb at 12.
        const track = part(toggle, "_track")
        mousePress(track, 11, 11)
        mouseMove(track, 30, 11)
        mouseMove(track, 20, 11)
        compare(toggle.position, 0.5)
        compare(thumb.x, 12)
        mouseRelease(track, 20, 11)
    }

    function test_trackFill_data() {
        return [
            { tag: "rest", fill: "border" },
            { tag: "hover", hover: true, fill: "borderStrong" },
            { tag: "checked", checked: true, hover: true, fill: "primary" },
            { tag: "disabled", disabled: true, hover: true, fill: "panel", thumb: "textDisabled" },
            { tag: "disabled and checked", disabled: true, checked: true, fill: "panel", thumb: "textDisabled" }
        ]
    }

    function test_trackFill(data) {
        const toggle = make({ checked: !!data.checked, enabled: !data.disabled, text: "Option" })
        const track = part(toggle, "_track")
        if (data.hover)
            mouseMove(track, 30, 11)
        tryVerify(() => Qt.colorEqual(track.color, Theme[data.fill]), 5000, "fill " + track.color)
        const thumb = part(toggle, "_thumb")
        verify(Qt.colorEqual(thumb.color, data.thumb ? Theme[data.thumb] : "#FFFFFF"))
        compare(thumb.x, data.checked ? 21 : 3)
        verify(Qt.colorEqual(part(toggle, "_label").color, data.disabled ? Theme.textDisabled : Theme.textPrimary))
    }

    function test_fillFadesOverTheNormalDuration() {
        const toggle = make({})
        const track = part(toggle, "_track")
        Anim.animates(testCase, () => { toggle.checked = true }, () => Qt.colorEqual(track.color, Theme.primary),
                      Theme.durationNormal, "the fill fades")
    }

    function test_pointerOverTheLabelIsNoHover() {
        const toggle = make({ text: "Option" })
        mouseMove(part(toggle, "_label"), 70, 11)
        wait(200)
        verify(Qt.colorEqual(part(toggle, "_track").color, Theme.border))
    }
}
