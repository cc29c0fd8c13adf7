import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "OTPInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: otpComponent
        OTPInput { x: 10; y: 10 }
    }

    Component {
        id: plainComponent
        TextInput { width: 100; height: 20 }
    }

    SignalSpy { id: completedSpy; signalName: "completed" }

    function make(props) {
        const o = createTemporaryObject(otpComponent, testCase, props || {})
        verify(o !== null)
        completedSpy.target = o
        completedSpy.clear()
        return o
    }

    function input(o) { return findChild(o, "_input") }
    function cell(o, i) { return findChild(o, "_cell" + i) }
    function shown(o) {
        let s = ""
        for (let i = 0; i < o.length; ++i)
            s += findChild(cell(o, i), "_char").text || "_"
        return s
    }
    function focusOn(o) {
        mouseClick(cell(o, 0))
        verify(input(o).activeFocus)
    }
    function type(text) {
        for (let k = 0; k < text.length; ++k)
            keyClick(text.charAt(k))
    }
    function clipboardText() {
        const p = createTemporaryObject(plainComponent, testCase)
        p.forceActiveFocus()
        keySequence(StandardKey.Paste)
        return p.text
    }

    function test_width_data() {
        return [
            { tag: "six", len: 6, w: 304 },
            { tag: "four", len: 4, w: 200 },
        ]
    }

    function test_width(data) {
        const o = make({ length: data.len })
        compare(o.implicitWidth, data.w)
        compare(cell(o, data.len - 1).width, 44)
        compare(cell(o, data.len), null)
    }

    function test_typingCompletesOnce() {
        const o = make()
        focusOn(o)
        type("12345")
        compare(o.value, "12345")
        compare(shown(o), "12345_")
        compare(completedSpy.count, 0)
        type("6")
        compare(completedSpy.count, 1)
        compare(completedSpy.signalArguments[0][0], "123456")
        type("7")
        compare(o.value, "123456")
        compare(completedSpy.count, 1)
        keyClick(Qt.Key_Backspace)
        compare(shown(o), "12345_")
        verify(findChild(cell(o, 5), "_caret").visible)
        type("a")
        compare(completedSpy.count, 2)
        compare(completedSpy.signalArguments[1][0], "12345a")
    }

    function test_pasteKeepsLength() {
        const o = make()
        KavrinClipboard.setText("ABCDEFGH")
        focusOn(o)
        keySequence(StandardKey.Paste)
        compare(o.value, "ABCDEF")
        compare(completedSpy.count, 1)
    }

    function test_leftInsertsBeforeTheLast() {
        const o = make()
        focusOn(o)
        type("123")
        keyClick(Qt.Key_Left)
        type("9")
        compare(o.value, "1293")
        compare(shown(o), "1293__")
        // The cells never follow the insertion point: the next free cell is active.
        verify(findChild(cell(o, 4), "_caret").visible)
    }

    function test_borders_data() {
        return [
            { tag: "rest", typed: "", focus: false, error: "",
              colors: ["border", "border", "border", "border"], widths: [1, 1, 1, 1] },
            { tag: "focused, empty", typed: "", focus: true, error: "",
              colors: ["primary", "border", "border", "border"], widths: [2, 1, 1, 1] },
            { tag: "focused, two", typed: "12", focus: true, error: "",
              colors: ["borderStrong", "borderStrong", "primary", "border"], widths: [1, 1, 2, 1] },
            { tag: "focused, full", typed: "1234", focus: true, error: "",
              colors: ["borderStrong", "borderStrong", "borderStrong", "borderStrong"], widths: [1, 1, 1, 1] },
            { tag: "error", typed: "1", focus: true, error: "Wrong code",
              colors: ["error", "error", "error", "error"], widths: [2, 2, 2, 2] },
            { tag: "error unfocused", typed: "", focus: false, error: "Wrong code",
              colors: ["error", "error", "error", "error"], widths: [2, 2, 2, 2] },
        ]
    }

    function test_borders(data) {
        const o = make({ length: 4, helper: "Sent by mail", errorText: data.error })
        if (data.focus) {
            focusOn(o)
            type(data.typed)
        }
        for (let i = 0; i < 4; ++i) {
            tryCompare(cell(o, i).border, "color", Theme[data.colors[i]], 5000, "cell " + i)
            compare(cell(o, i).border.width, data.widths[i], "cell " + i)
        }
        const err = findChild(o, "_error")
        const hint = findChild(o, "_helper")
        compare(err.visible, data.error !== "")
        compare(hint.visible, data.error === "")
        o.errorText = ""
        verify(hint.visible)
        verify(!err.visible)
    }

    function test_focusLeaves() {
        const o = make({ masked: true, length: 4 })
        focusOn(o)
        type("123")
        compare(shown(o), "•••_")
        compare(o.value, "123")
        createTemporaryObject(plainComponent, testCase).forceActiveFocus()
        for (let i = 0; i < 4; ++i) {
            tryCompare(cell(o, i).border, "color", Theme.border, 5000, "cell " + i)
            compare(cell(o, i).border.width, 1)
            verify(!findChild(cell(o, i), "_caret").visible)
        }
        // An error while focused: the active cell still has its caret.
        focusOn(o)
        o.errorText = "Wrong"
        verify(findChild(cell(o, 3), "_caret").visible)
        tryCompare(cell(o, 3).border, "color", Theme.error)
    }

    function test_caret() {
        const o = make()
        const caret = findChild(cell(o, 0), "_caret")
        verify(!caret.visible)
        focusOn(o)
        verify(caret.visible)
        compare(caret.width, 2)
        compare(caret.height, 0.45 * 44)
        const seen = Anim.record(caret, "opacity")
        tryVerify(() => Anim.passedBetween(seen, 0.05, 0.95) && seen.some(v => v < 0.5), 5000)
        // Falling first, then rising again: a blink, not a one-off fade.
        tryVerify(() => {
            const low = seen.findIndex(v => v < 0.3)
            return low >= 0 && seen.slice(low).some(v => v > 0.7)
        }, 5000)
        type("123456")
        for (let i = 0; i < 6; ++i)
            verify(!findChild(cell(o, i), "_caret").visible)
    }

    function test_masked() {
        const o = make({ masked: true })
        compare(input(o).echoMode, TextInput.Password)
        compare(input(o).inputMethodHints,
                Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText)
        focusOn(o)
        type("42")
        compare(o.value, "42")
        compare(shown(o), "••____")
        // A masked code cannot be copied out.
        KavrinClipboard.setText("untouched")
        keySequence(StandardKey.SelectAll)
        keySequence(StandardKey.Copy)
        compare(clipboardText(), "untouched")
        o.masked = false
        compare(input(o).inputMethodHints, Qt.ImhDigitsOnly)
        compare(shown(o), "42____")
    }

    function test_disabled() {
        const o = make()
        focusOn(o)
        o.disabled = true
        verify(!input(o).activeFocus)
        compare(cell(o, 0).color, Theme.panel)
        mouseClick(cell(o, 1))
        verify(!input(o).activeFocus)
        mouseClick(o, o.width - 2, 2)
        verify(!input(o).activeFocus)
        o.disabled = false
        compare(cell(o, 0).color, Theme.surface)
    }

    function test_hostWritesReachTheInput() {
        const o = make({ value: "12" })
        compare(input(o).text, "12")
        compare(completedSpy.count, 0)
        focusOn(o)
        verify(findChild(cell(o, 2), "_caret").visible)
        type("3456")
        compare(completedSpy.count, 1)
        compare(completedSpy.signalArguments[0][0], "123456")
        // A wrong code: the host empties it; six new keys complete again.
        o.value = ""
        compare(input(o).text, "")
        compare(shown(o), "______")
        type("654321")
        compare(completedSpy.count, 2)
        compare(completedSpy.signalArguments[1][0], "654321")
        // A host code longer than the cells is cut, insertion point at the end, no completion.
        o.value = "abcdefgh"
        compare(o.value, "abcdef")
        compare(input(o).text, "abcdef")
        compare(input(o).cursorPosition, 6)
        compare(completedSpy.count, 2)
    }

    function test_shorterLengthCutsAndCompletes() {
        const o = make()
        focusOn(o)
        type("12345")
        o.length = 4
        compare(o.value, "1234")
        compare(shown(o), "1234")
        compare(completedSpy.count, 1)
        compare(completedSpy.signalArguments[0][0], "1234")
    }

    function test_captionAndHints() {
        const o = make({ label: "Code" })
        verify(findChild(o, "_caption").visible)
        compare(input(o).inputMethodHints, Qt.ImhDigitsOnly)
        o.label = ""
        verify(!findChild(o, "_caption").visible)
    }
}
