import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Radio"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: radioComponent
        Radio {
            x: 20
            y: 20
            text: "Light"
        }
    }

    Component {
        id: pairComponent
        Item {
            property alias first: first
            property alias second: second
            Radio { id: first; x: 20; y: 20; text: "One" }
            Radio { id: second; x: 20; y: 60; text: "Two" }
        }
    }

    function make(props) {
        const radio = createTemporaryObject(radioComponent, testCase, props || {})
        verify(radio !== null)
        return radio
    }

    function part(radio, name) { return findChild(radio, name) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_ring_data() {
        return [
            { tag: "rest", border: "border", dot: "transparent", fill: "surface" },
            { tag: "hover on the ring", hover: true, border: "borderStrong", dot: "transparent", fill: "surface" },
            { tag: "hover on the label", hoverLabel: true, border: "border", dot: "transparent", fill: "surface" },
            { tag: "checked", checked: true, hover: true, border: "primary", dot: "primary", fill: "surface" },
            { tag: "error wins over checked", checked: true, error: true, hover: true, border: "error", dot: "primary", fill: "surface" },
            { tag: "disabled and checked", checked: true, disabled: true, border: "border", dot: "textDisabled", fill: "panel", label: "textDisabled" },
            { tag: "disabled with error", disabled: true, error: true, border: "error", dot: "transparent", fill: "panel", label: "textDisabled" }
        ]
    }

    function test_ring(data) {
        const radio = make({ checked: !!data.checked, enabled: !data.disabled, errorText: data.error ? "Pick one" : "" })
        const ring = part(radio, "_ring")
        if (data.hover)
            mouseMove(ring, 9, 9)
        if (data.hoverLabel)
            mouseMove(part(radio, "_label"), 15, 9)
        tryVerify(() => Qt.colorEqual(ring.border.color, Theme[data.border]), 5000, "border " + ring.border.color)
        const dot = part(radio, "_dot")
        tryVerify(() => Qt.colorEqual(dot.color, data.dot === "transparent" ? "transparent" : Theme[data.dot]), 5000, "dot " + dot.color)
        verify(Qt.colorEqual(ring.color, Theme[data.fill]))
        verify(Qt.colorEqual(part(radio, "_label").color, Theme[data.label || "textPrimary"]))
        if (data.error)
            verify(Qt.colorEqual(part(radio, "_error").color, Theme.errorText))
        compare(dot.width, 8)
        compare(ring.width, 18)
    }

    function test_layout_data() {
        return [
            { tag: "label only", text: "Light", error: "", height: 18 },
            { tag: "label and error", text: "Light", error: "Pick one", height: -1 },
            { tag: "error only", text: "", error: "Pick one", height: -2 },
            { tag: "neither", text: "", error: "", height: 18 }
        ]
    }

    function test_layout(data) {
        const radio = make({ text: data.text, errorText: data.error })
        const error = part(radio, "_error")
        const expected = data.height === -1 ? 18 + 4 + error.implicitHeight
            : data.height === -2 ? Math.max(18, error.implicitHeight) : data.height
        tryCompare(radio, "implicitHeight", expected)
        if (data.text === "" && data.error === "")
            compare(radio.implicitWidth, 26)
        if (data.error !== "")
            compare(error.mapToItem(radio, 0, 0).y, data.text === "" ? 0 : 22)
        compare(part(radio, "_indicator").width, 18)
        compare(part(radio, "_indicator").x, 0)
        compare(part(radio, "_indicator").y, 0)
    }

    function test_clearingTheErrorRestoresTheLook() {
        const radio = make({ errorText: "Pick one", checked: true })
        const ring = part(radio, "_ring")
        Anim.animates(testCase, () => { radio.errorText = "" }, () => Qt.colorEqual(ring.border.color, Theme.primary),
                      Theme.durationFast, "the border fades")
        tryCompare(radio, "implicitHeight", 18)
    }

    function test_exclusiveClickWithoutFocus() {
        const pair = createTemporaryObject(pairComponent, testCase)
        mouseClick(pair.first, 9, 9)
        verify(pair.first.checked)
        verify(!pair.first.activeFocus)
        mouseClick(pair.second, 30, 9)
        verify(pair.second.checked)
        verify(!pair.first.checked)
        pair.first.font.pixelSize = 40
        compare(part(pair.first, "_label").font.pixelSize, Theme.textSm)
    }
}
