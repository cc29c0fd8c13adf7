import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Slider"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: sliderComponent
        Item {
            property alias slider: slider
            property alias before: before
            width: 400
            height: 300
            // Something to tab from.
            Rectangle { id: before; width: 10; height: 10; activeFocusOnTab: true }
            Slider { id: slider; x: 20; y: 40; width: 300 }
        }
    }

    SignalSpy { id: movedSpy; signalName: "moved" }

    function make(props) {
        const host = createTemporaryObject(sliderComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.slider[key] = props[key]
        waitForRendering(host)
        movedSpy.target = host.slider
        movedSpy.clear()
        return host.slider
    }

    function part(item, name) { return findChild(item, name) }

    function cleanup() { mouseMove(testCase, 399, 299) }

    function test_valueText_data() {
        return [
            { tag: "0.50 with 2", value: 0.5, decimals: 2, text: "0.50" },
            { tag: "0.7 with 0", value: 0.7, decimals: 0, text: "1" },
            { tag: "-1 clamps to 0", value: 0.25, decimals: -1, text: "0" },
            { tag: "101 clamps to 100", value: 0.5, decimals: 101, text: "0.5" + "0".repeat(99) },
            { tag: "negative range", value: -2.5, from: -5, decimals: 0, text: "-3" }
        ]
    }

    function test_valueText(data) {
        const s = make({ from: data.from !== undefined ? data.from : 0, showValue: true, decimals: data.decimals })
        s.value = data.value
        compare(part(s, "_valueText").text, data.text)
        // No caption: the value stands at the left end of the row.
        compare(part(s, "_valueText").x, 0)
    }

    function test_defaultsShowOnlyTheSlider() {
        const s = make({})
        compare(part(s, "_captionRow").visible, false)
        compare(part(s, "_helper").visible, false)
        compare(s.implicitHeight, part(s, "_slider").implicitHeight)
        const handle = part(s, "_handle")
        const track = part(s, "_track")
        fuzzyCompare(handle.x + handle.width / 2, track.x + track.width / 2, 0.5)
    }

    function test_handleBorder_data() {
        return [
            { tag: "rest", token: "primary", width: 2 },
            { tag: "hover on the disc", hover: true, token: "primaryHover", width: 2 },
            { tag: "hover on the track only", trackHover: true, token: "primary", width: 2 },
            { tag: "pressed", press: true, token: "primaryActive", width: 3 },
            { tag: "error over pressed", press: true, error: true, token: "error", width: 3 },
            { tag: "error over hover", hover: true, error: true, token: "error", width: 2 }
        ]
    }

    function test_handleBorder(data) {
        const s = make({ errorText: data.error ? "Too high" : "" })
        const handle = part(s, "_handle")
        const cx = handle.width / 2
        if (data.hover)
            mouseMove(handle, cx, cx)
        if (data.trackHover) {
            const track = part(s, "_track")
            mouseMove(track, 4, track.height / 2)
        }
        if (data.press)
            mousePress(handle, cx, cx)
        tryVerify(() => Qt.colorEqual(handle.border.color, Theme[data.token]), 5000, "border " + handle.border.color)
        tryCompare(handle.border, "width", data.width, 5000)
        if (data.press)
            mouseRelease(handle, cx, cx)
    }

    function test_focusRingFromTabOnly() {
        const s = make({})
        const ring = part(s, "_focusRing")
        mouseClick(part(s, "_handle"))
        compare(ring.visible, false)
        s.parent.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(part(s, "_slider").activeFocus)
        compare(ring.visible, true)
        compare(ring.width, 24)
    }

    // Without a step the keys move by a hundredth of the range, whatever
    // the range; Page keys by a tenth; Home and End to the ends.
    function test_keysStep_data() {
        return [
            { tag: "step 0, range 1: a hundredth", step: 0, to: 1, value: 0.5, key: Qt.Key_Right, out: 0.51 },
            { tag: "step 0, range 1000: ten", step: 0, to: 1000, value: 500, key: Qt.Key_Right, out: 510 },
            { tag: "step 0, left", step: 0, to: 1000, value: 500, key: Qt.Key_Left, out: 490 },
            { tag: "step 0.25", step: 0.25, to: 1, value: 0.5, key: Qt.Key_Right, out: 0.75 },
            { tag: "up steps up", step: 5, to: 100, value: 50, key: Qt.Key_Up, out: 55 },
            { tag: "down steps down", step: 5, to: 100, value: 50, key: Qt.Key_Down, out: 45 },
            { tag: "page up: a tenth", step: 0, to: 1000, value: 500, key: Qt.Key_PageUp, out: 600 },
            { tag: "page down: a tenth", step: 0, to: 1000, value: 500, key: Qt.Key_PageDown, out: 400 },
            { tag: "page keeps to the step", step: 7, to: 100, value: 14, key: Qt.Key_PageUp, out: 21 },
            { tag: "home", step: 0, to: 1000, value: 500, key: Qt.Key_Home, out: 0 },
            { tag: "end", step: 0, to: 1000, value: 500, key: Qt.Key_End, out: 1000 },
            { tag: "right stops at the end", step: 0, to: 1000, value: 995, key: Qt.Key_Right, out: 1000 }
        ]
    }

    function test_keysStep(data) {
        const s = make({ stepSize: data.step, to: data.to })
        s.value = data.value
        s.parent.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(part(s, "_slider").activeFocus)
        keyClick(data.key)
        fuzzyCompare(s.value, data.out, 1e-9)
        compare(movedSpy.count, 1)
        // A key at the end it already stands at moves nothing and says nothing.
        keyClick(data.key === Qt.Key_Home || data.key === Qt.Key_Left || data.key === Qt.Key_Down
                 || data.key === Qt.Key_PageDown ? Qt.Key_Home : Qt.Key_End)
        const end = s.value
        const count = movedSpy.count
        keyClick(data.key === Qt.Key_Home || data.key === Qt.Key_Left || data.key === Qt.Key_Down
                 || data.key === Qt.Key_PageDown ? Qt.Key_Home : Qt.Key_End)
        compare(s.value, end)
        compare(movedSpy.count, count)
    }

    function test_hostWritesHeldInRange() {
        const s = make({ showValue: true, decimals: 1 })
        s.value = 7
        compare(s.value, 1)
        s.value = -3
        compare(s.value, 0)
        compare(movedSpy.count, 0)
        compare(part(s, "_valueText").text, "0.0")
    }

    function test_liveFalseWaitsForRelease() {
        const s = make({ live: false, showValue: true, decimals: 2 })
        const slider = part(s, "_slider")
        const handle = part(s, "_handle")
        const fill = part(s, "_fill")
        const y = handle.y + handle.height / 2
        mousePress(slider, handle.x + 9, y)
        mouseMove(slider, slider.width * 0.9, y)
        compare(part(s, "_valueText").text, "0.50")
        verify(fill.width > part(s, "_track").width * 0.6)
        mouseRelease(slider, slider.width * 0.9, y)
        verify(s.value > 0.6)
        compare(part(s, "_valueText").text, s.value.toFixed(2))
        verify(movedSpy.count > 0)
    }

    function test_disabledLooks_data() {
        return [
            { tag: "disabled with an error", disabled: true, error: true, track: "panel", fill: "borderStrong", handleFill: "panel", border: "error", caption: "textDisabled", value: "textDisabled", helper: "errorText" },
            { tag: "enclosing item disabled", ancestor: true, track: "panel", fill: "borderStrong", handleFill: "panel", border: "primary", caption: "textPrimary", value: "textSecondary", helper: "textSecondary" },
            { tag: "error only", error: true, track: "border", fill: "error", handleFill: "surface", border: "error", caption: "textPrimary", value: "textSecondary", helper: "errorText" }
        ]
    }

    function test_disabledLooks(data) {
        const s = make({ label: "Opacity", showValue: true, helper: "A hint", errorText: data.error ? "Out of range" : "", disabled: !!data.disabled })
        if (data.ancestor)
            s.parent.enabled = false
        compare(part(s, "_helper").text, data.error ? "Out of range" : "A hint")
        const check = (name, prop, token) => tryVerify(() => Qt.colorEqual(part(s, name)[prop], Theme[token]), 5000, name + " " + part(s, name)[prop])
        check("_track", "color", data.track)
        check("_fill", "color", data.fill)
        check("_handle", "color", data.handleFill)
        tryVerify(() => Qt.colorEqual(part(s, "_handle").border.color, Theme[data.border]), 5000)
        check("_caption", "color", data.caption)
        check("_valueText", "color", data.value)
        check("_helper", "color", data.helper)
    }
}
