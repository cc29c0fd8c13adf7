import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "NumberInput"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property real src: 0

    Component {
        id: numberComponent
        NumberInput {
            x: 20
            y: 20
        }
    }

    Component {
        id: bindingHostComponent
        Item {
            id: host
            property real setting: 10
            property int writes: 0
            property alias field: n
            NumberInput {
                id: n
                min: 0
                max: 100
                step: 5
                // The settings page's pattern: write back only a real change.
                onValueChanged: {
                    if (value !== host.setting) {
                        host.writes += 1
                        host.setting = value
                    }
                }
            }
            Binding {
                target: n
                property: "value"
                value: host.setting
            }
        }
    }

    SignalSpy {
        id: valueSpy
        signalName: "valueChanged"
    }

    function initTestCase() {
        // The locale the run is pinned to; the German run checks this line.
        console.log("locale " + Qt.locale().name + " decimal point " + Qt.locale().decimalPoint)
    }

    function make(props) {
        const n = createTemporaryObject(numberComponent, testCase, props || {})
        verify(n !== null)
        valueSpy.target = n
        valueSpy.clear()
        return n
    }

    function field(n) { return findChild(n, "_field") }

    function typeText(n, text) {
        const f = field(n)
        mouseClick(f)
        verify(f.activeFocus)
        f.selectAll()
        keyClick(Qt.Key_Backspace)
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        compare(f.text, text)
        keyClick(Qt.Key_Return)
    }

    function test_geometry() {
        const n = make()
        compare(n.implicitWidth, 160)
        compare(n._fieldH, 33)
        compare(n.implicitHeight, 33)
        const dec = findChild(n, "_dec"), inc = findChild(n, "_inc")
        compare(dec.width, 33)
        compare(dec.height, 33)
        compare(inc.width, 33)
        compare(inc.height, 33)
        compare(findChild(n, "_decGlyph").text, "\u2212")
        compare(findChild(n, "_incGlyph").text, "+")
        compare(field(n).width, 160 - 2 * 33 - 2)
        compare(field(n).inputMethodHints, Qt.ImhFormattedNumbersOnly)
        compare(findChild(n, "_incMouse").cursorShape, Qt.PointingHandCursor)
        compare(findChild(n, "_decMouse").cursorShape, Qt.PointingHandCursor)
    }

    // Every way of changing the number, with the number and the text that
    // follow. op: "inc"/"dec" (stepper clicks), "up"/"down" (keys on the
    // field), or "type" (the text typed, then Return).
    function test_rules_data() {
        return [
            { tag: "step to max", props: { value: 478, step: 5, max: 480 }, op: "inc", times: 1, value: 480, text: "480", incActive: false },
            { tag: "steps are not snapped", props: { value: 7, step: 5 }, op: "inc", times: 1, value: 12, text: "12" },
            { tag: "three tenths", props: { value: 0, step: 0.1, decimals: 1 }, op: "inc", times: 3, value: 0.3, text: "0.3" },
            { tag: "step down to min", props: { value: 2, step: 5, min: 0 }, op: "dec", times: 1, value: 0, text: "0", decActive: false },
            { tag: "up above max", props: { value: 500, max: 480 }, op: "up", times: 1, value: 480, text: "480" },
            { tag: "down below min", props: { value: -5, min: 0 }, op: "down", times: 1, value: 0, text: "0" },
            { tag: "up steps", props: { value: 1, step: 2 }, op: "up", times: 2, value: 5, text: "5" },
            { tag: "down steps", props: { value: 1, step: 0.5, decimals: 1 }, op: "down", times: 3, value: -0.5, text: "-0.5" },
            { tag: "rounds 12.7", props: { value: 0 }, op: "type", input: "12.7", value: 13, text: "13" },
            { tag: "leading number", props: { value: 0 }, op: "type", input: "12abc", value: 12, text: "12" },
            { tag: "comma is no point", props: { value: 0 }, op: "type", input: "1,5", value: 1, text: "1" },
            { tag: "exponent", props: { value: 0 }, op: "type", input: "1e3", value: 1000, text: "1000" },
            { tag: "leading blanks", props: { value: 0 }, op: "type", input: "  42", value: 42, text: "42" },
            { tag: "empty restores", props: { value: 7 }, op: "type", input: "", value: 7, text: "7" },
            { tag: "letters restore", props: { value: 7 }, op: "type", input: "abc", value: 7, text: "7" },
            { tag: "below min", props: { value: 5, min: 1, max: 10 }, op: "type", input: "-3", value: 1, text: "1" },
            { tag: "above max", props: { value: 5, min: 1, max: 10 }, op: "type", input: "99", value: 10, text: "10" },
            { tag: "infinity", props: { value: 5 }, op: "type", input: "Infinity", value: Infinity, text: "Infinity" },
            { tag: "two places", props: { value: 3, decimals: 2 }, op: "none", value: 3, text: "3.00" },
            { tag: "typed at two places", props: { value: 0, decimals: 2 }, op: "type", input: "2.005", value: 2.0, text: "2.00" },
            // The bounds are rounded inward: the number never leaves them.
            { tag: "max rounded down", props: { value: 0, max: 9.6, decimals: 0 }, op: "type", input: "9.7", value: 9, text: "9" },
            { tag: "min rounded up", props: { value: 1, min: 0.25, decimals: 1 }, op: "type", input: "0.2", value: 0.3, text: "0.3" },
            { tag: "step to rounded max", props: { value: 9, max: 9.6, decimals: 0 }, op: "inc", times: 1, value: 9, text: "9", incActive: false },
            { tag: "integer bounds as before", props: { value: 0, min: 0, max: 10 }, op: "type", input: "10.4", value: 10, text: "10" }
        ]
    }

    function test_rules(data) {
        const n = make(data.props)
        const f = field(n)
        if (data.op === "inc" || data.op === "dec") {
            for (let i = 0; i < data.times; ++i)
                mouseClick(findChild(n, data.op === "inc" ? "_inc" : "_dec"))
        } else if (data.op === "up" || data.op === "down") {
            mouseClick(f)
            for (let i = 0; i < data.times; ++i)
                keyClick(data.op === "up" ? Qt.Key_Up : Qt.Key_Down)
        } else if (data.op === "type") {
            typeText(n, data.input)
        }
        verify(n.value === data.value, "value " + n.value + " is exactly " + data.value)
        compare(f.text, data.text)
        // The invariant: the shown text reads back as the stored number.
        compare(parseFloat(f.text), n.value)
        if (data.incActive !== undefined) {
            compare(n._incActive, data.incActive)
            verify(Qt.colorEqual(findChild(n, "_incGlyph").color, data.incActive ? Theme.textPrimary : Theme.textDisabled))
            compare(findChild(n, "_inc").enabled, data.incActive)
        }
        if (data.decActive !== undefined) {
            compare(n._decActive, data.decActive)
            verify(Qt.colorEqual(findChild(n, "_decGlyph").color, data.decActive ? Theme.textPrimary : Theme.textDisabled))
        }
    }

    function test_upDownStayInTheField() {
        const n = make({ value: 1 })
        mouseClick(field(n))
        keyClick(Qt.Key_Up)
        verify(field(n).activeFocus)
        compare(n.value, 2)
    }

    function test_valueChangedOnlyOnARealChange() {
        const n = make({ value: 5, max: 5 })
        typeText(n, "5")
        compare(valueSpy.count, 0)
        mouseClick(findChild(n, "_dec"))
        compare(valueSpy.count, 1)
        typeText(n, "4.2")
        compare(valueSpy.count, 1)
        compare(n.value, 4)
    }

    function test_hostAssignmentsAreStoredUnclamped() {
        const n = make({ min: 0, max: 10 })
        n.value = 25
        compare(n.value, 25)
        compare(field(n).text, "25")
        n.value = -3.75
        compare(n.value, -3.75)
        compare(field(n).text, "-4")
        verify(!n._decActive)
        verify(n._incActive)
    }

    function test_stepperClickReplacesUnfinishedText() {
        const n = make({ value: 10 })
        mouseClick(field(n))
        field(n).selectAll()
        keyClick("9")
        keyClick("9")
        mouseClick(findChild(n, "_inc"))
        compare(n.value, 11)
        compare(field(n).text, "11")
        verify(field(n).activeFocus, "a stepper click leaves the focus")
    }

    function test_hostValueWhileFocused_data() {
        return [
            { tag: "before the first write", firstWrite: false },
            { tag: "after the first write", firstWrite: true }
        ]
    }

    // An unedited field never stores a stale number: leaving it keeps the
    // host's value, whatever the field showed while focused.
    function test_hostValueWhileFocused(data) {
        // Created at the default value, so nothing has written the text yet.
        const n = make()
        if (data.firstWrite)
            mouseClick(findChild(n, "_inc"))
        const before = n.value
        mouseClick(field(n))
        verify(field(n).activeFocus)
        n.value = 40
        // Before the first write the text still follows its binding.
        compare(field(n).text, data.firstWrite ? String(before) : "40")
        valueSpy.clear()
        field(n).focus = false
        verify(!field(n).activeFocus)
        compare(n.value, 40)
        compare(field(n).text, "40")
        compare(valueSpy.count, 0)
    }

    function test_unchangedFinishKeepsAHostBinding() {
        const n = make()
        src = 3
        n.value = Qt.binding(() => testCase.src)
        mouseClick(field(n))
        keyClick(Qt.Key_Return)
        field(n).focus = false
        src = 8
        compare(n.value, 8)
        compare(field(n).text, "8")
    }

    function test_userWriteEndsAPlainBinding() {
        const n = make()
        src = 3
        n.value = Qt.binding(() => testCase.src)
        compare(n.value, 3)
        mouseClick(findChild(n, "_inc"))
        compare(n.value, 4)
        src = 50
        compare(n.value, 4)
    }

    function test_bindingElementKeepsHostControl() {
        const host = createTemporaryObject(bindingHostComponent, testCase)
        const n = host.field
        compare(n.value, 10)
        mouseClick(findChild(n, "_inc"))
        compare(n.value, 15)
        compare(host.setting, 15)
        compare(host.writes, 1)
        host.setting = 60
        compare(n.value, 60)
        compare(field(n).text, "60")
        typeText(n, "70")
        compare(host.setting, 70)
        field(n).focus = false
        host.setting = 20
        compare(n.value, 20)
        compare(field(n).text, "20")
    }

    function test_decimalsChangeAfterTheFirstWrite() {
        const n = make()
        compare(field(n).text, "0")
        n.decimals = 1
        compare(field(n).text, "0.0", "still bound before the first write")
        mouseClick(findChild(n, "_inc"))
        compare(field(n).text, "1.0")
        n.decimals = 2
        compare(field(n).text, "1.0", "after the first write only a write changes it")
    }

    function test_notANumber() {
        const n = make({ value: NaN })
        compare(field(n).text, "NaN")
        verify(!n._incActive)
        verify(!n._decActive)
        n.increment()
        verify(isNaN(n.value))
        typeText(n, "6")
        compare(n.value, 6)
    }

    function test_disabled() {
        const n = make({ value: 5, disabled: true, label: "Port" })
        mouseClick(field(n))
        verify(!field(n).activeFocus)
        mouseClick(findChild(n, "_inc"))
        compare(n.value, 5)
        verify(!n._incActive && !n._decActive)
        verify(Qt.colorEqual(field(n).color, Theme.textDisabled))
        verify(Qt.colorEqual(findChild(n, "_label").color, Theme.textDisabled))
        verify(Qt.colorEqual(findChild(n, "_incGlyph").color, Theme.textDisabled))
        mouseMove(findChild(n, "_box"), 80, 16)
        tryVerify(() => Qt.colorEqual(findChild(n, "_box").border.color, Theme.borderStrong), 5000)
        // The host still steps it.
        n.increment()
        compare(n.value, 6)
    }

    function test_stepperHoverAndBorder() {
        const n = make({ value: 5 })
        const inc = findChild(n, "_inc")
        mouseMove(inc, 16, 16)
        tryVerify(() => Qt.colorEqual(inc.color, Theme.hover), 5000)
        const box = findChild(n, "_box")
        tryVerify(() => Qt.colorEqual(box.border.color, Theme.borderStrong), 5000)
        mouseClick(field(n))
        tryVerify(() => Qt.colorEqual(box.border.color, Theme.primary), 5000)
        tryCompare(box.border, "width", 2, 5000)
        n.errorText = "Too big"
        tryVerify(() => Qt.colorEqual(box.border.color, Theme.error), 5000)
        verify(n.hasError)
    }

    function test_lines() {
        const n = make({ label: "History limit", helper: "Rows kept" })
        const helper = findChild(n, "_helper")
        compare(helper.text, "Rows kept")
        n.errorText = "Too many"
        compare(helper.text, "Too many")
        verify(Qt.colorEqual(helper.color, Theme.errorText))
        verify(Qt.colorEqual(findChild(n, "_label").color, Theme.textSecondary), "the label keeps its colour")
        n.errorText = ""
        compare(helper.text, "Rows kept")
        n.label = ""
        n.helper = ""
        tryCompare(n, "implicitHeight", 33, 5000)
        compare(findChild(n, "_box").mapToItem(n, 0, 0).y, 0)
    }
}
