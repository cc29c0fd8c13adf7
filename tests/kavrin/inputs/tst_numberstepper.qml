import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "NumberStepper"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: stepperComponent
        NumberStepper { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 200; width: 100; height: 20 }
    }

    // A host that keeps control through a Binding element and follows edits.
    Component {
        id: boundHost
        Item {
            id: host
            property real model: 5
            property alias stepper: _s
            NumberStepper { id: _s; onValueModified: v => host.model = v * 10 }
            Binding { target: _s; property: "stepperValue"; value: host.model }
        }
    }

    SignalSpy { id: modifiedSpy; signalName: "valueModified" }

    function initTestCase() {
        // The locale the run is pinned to; the German run checks this line.
        console.log("locale " + Qt.locale().name + " decimal point " + Qt.locale().decimalPoint)
    }

    function make(props) {
        const s = createTemporaryObject(stepperComponent, testCase, props || {})
        verify(s !== null)
        modifiedSpy.target = s
        modifiedSpy.clear()
        return s
    }

    function field(s) { return findChild(s, "_field") }
    function inc(s) { mouseClick(findChild(s, "_incArea")) }
    function dec(s) { mouseClick(findChild(s, "_decArea")) }
    function typeAndReturn(s, text) {
        mouseClick(field(s))
        field(s).selectAll()
        keyClick(Qt.Key_Delete)
        for (let i = 0; i < text.length; ++i) {
            const c = text.charAt(i)
            // Key clicks take Latin-1 only; other characters arrive as input.
            if (c.charCodeAt(0) > 255)
                field(s).insert(field(s).cursorPosition, c)
            else
                keyClick(c)
        }
        keyClick(Qt.Key_Return)
    }

    function test_look() {
        const s = make()
        compare(s.implicitWidth, 130)
        compare(s.implicitHeight, 36)
        compare(findChild(s, "_dec").width, 32)
        compare(findChild(s, "_inc").width, 32)
        compare(field(s).width, 58)
        compare(findChild(s, "_decGlyph").text, "\u2212")
        compare(findChild(s, "_incGlyph").text, "+")
        compare(field(s).text, "0")
    }

    function test_hoverFades() {
        const s = make()
        const b = findChild(s, "_inc")
        Anim.animates(testCase, () => mouseMove(b, 10, 10), () => Qt.colorEqual(b.color, Theme.hover), 80,
                      "the hover colour animates")
    }

    function test_steps_data() {
        return [
            { tag: "ten tenths", start: 0, step: 0.1, clicks: 10, up: true, want: 1 },
            { tag: "0.1 + 0.2", start: 0.1, step: 0.2, clicks: 1, up: true, want: 0.3 },
            { tag: "at the top", start: 100, step: 1, clicks: 1, up: true, want: 100 },
            { tag: "host value above", start: 500, step: 1, clicks: 1, up: true, want: 100 },
            { tag: "host value above, down", start: 500, step: 1, clicks: 1, up: false, want: 100 },
            { tag: "negative step swaps", start: 5, step: -1, clicks: 1, up: true, want: 4 },
            { tag: "negative step down adds", start: 5, step: -1, clicks: 1, up: false, want: 6 },
        ]
    }

    function test_steps(data) {
        const s = make({ stepperValue: data.start, stepSize: data.step })
        for (let i = 0; i < data.clicks; ++i)
            data.up ? inc(s) : dec(s)
        compare(s.stepperValue, data.want)
        compare(modifiedSpy.count, data.clicks)
        compare(modifiedSpy.signalArguments[data.clicks - 1][0], data.want)
    }

    function test_fromAboveTo() {
        const s = make({ from: 10, to: 0, stepperValue: 3 })
        inc(s)
        compare(s.stepperValue, 10)
        dec(s)
        compare(s.stepperValue, 10)
        typeAndReturn(s, "-4")
        compare(s.stepperValue, 10)
        compare(modifiedSpy.count, 3)
    }

    function test_quarterSteps() {
        const s = make({ decimals: 0, stepSize: 0.25 })
        const stored = [], shownTexts = []
        for (let i = 0; i < 4; ++i) {
            inc(s)
            stored.push(s.stepperValue)
            shownTexts.push(field(s).text)
        }
        compare(stored.join(","), "0.25,0.5,0.75,1")
        compare(shownTexts.join(","), "0,1,1,1")
    }

    function test_format_data() {
        return [
            { tag: "1.005 at 2", value: 1.005, decimals: 2, suffix: "", want: "1.00" },
            { tag: "-2.5 at 0", value: -2.5, decimals: 0, suffix: "", want: "-3" },
            { tag: "0.5 at 0", value: 0.5, decimals: 0, suffix: "", want: "1" },
            { tag: "1 at 2", value: 1, decimals: 2, suffix: "", want: "1.00" },
            { tag: "suffix", value: 7, decimals: 0, suffix: "%", want: "7%" },
            { tag: "no grouping", value: 1234567, decimals: 1, suffix: "", want: "1234567.0" },
            { tag: "decimals clamped", value: 1, decimals: 300, suffix: "", want: (1).toFixed(100) },
            { tag: "negative decimals", value: 1.6, decimals: -3, suffix: "", want: "2" },
        ]
    }

    function test_format(data) {
        const s = make({ stepperValue: data.value, decimals: data.decimals, suffix: data.suffix })
        compare(field(s).text, data.want)
    }

    function test_reformatOnChange() {
        const s = make({ stepperValue: 2 })
        inc(s)
        s.decimals = 2
        compare(field(s).text, "3.00")
        s.suffix = " kg"
        compare(field(s).text, "3.00 kg")
    }

    function test_commits_data() {
        return [
            { tag: "space percent", typed: "7 %", want: 7 },
            { tag: "percent first", typed: "%7", want: 7 },
            { tag: "two percent", typed: "7%%", want: 7 },
            { tag: "trailing letters", typed: "12abc", want: 12 },
            { tag: "exponent", typed: "1e2", want: 100 },
            { tag: "leading point", typed: ".5", want: 0.5 },
            { tag: "comma ends", typed: "1,5", want: 1 },
            { tag: "hex not read", typed: "0x1A", want: 0 },
            { tag: "infinity", typed: "Infinity", want: 100 },
            { tag: "not snapped or rounded", typed: "3.14159", want: 3.14159 },
        ]
    }

    function test_commits(data) {
        const s = make({ suffix: "%", stepperValue: 50 })
        typeAndReturn(s, data.typed)
        compare(s.stepperValue, data.want)
        compare(modifiedSpy.count, 1)
        compare(modifiedSpy.signalArguments[0][0], data.want)
        compare(field(s).text, Number(data.want).toFixed(0) + "%")
    }

    function test_noNumber_data() {
        return [
            { tag: "minus sign glyph", typed: "\u22123" },
            { tag: "letters", typed: "abc" },
            { tag: "empty", typed: "" },
            { tag: "lone minus", typed: "-" },
        ]
    }

    function test_noNumber(data) {
        const s = make({ stepperValue: 42 })
        typeAndReturn(s, data.typed)
        compare(s.stepperValue, 42)
        compare(modifiedSpy.count, 0)
        compare(field(s).text, "42")
    }

    // Passing focus through an unedited field stores nothing; the shown 3
    // of 3.14159 is read only when the user commits typed text.
    function test_uneditedCommitKeepsTheValue() {
        const s = make({ stepperValue: 3.14159, decimals: 0 })
        const other = createTemporaryObject(neighbourComponent, testCase)
        mouseClick(field(s))
        other.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        compare(s.stepperValue, 3.14159)
        compare(modifiedSpy.count, 0)
        mouseClick(field(s))
        keyClick(Qt.Key_Return)
        compare(modifiedSpy.count, 0)
        compare(field(s).text, "3")
    }

    function test_returnThenLeavingEmitsOnce() {
        const s = make()
        const other = createTemporaryObject(neighbourComponent, testCase)
        typeAndReturn(s, "9")
        other.forceActiveFocus()
        compare(modifiedSpy.count, 1)
        compare(s.stepperValue, 9)
    }

    function test_clickWhileTypingStepsFromStored() {
        const s = make({ stepperValue: 5 })
        mouseClick(field(s))
        keyClick("8")
        keyClick("0")
        inc(s)
        compare(s.stepperValue, 6)
        compare(field(s).text, "6")
        verify(field(s).activeFocus, "the buttons take no focus")
    }

    function test_hostWriteReplacesTypingAndEmitsNothing() {
        const s = make({ stepperValue: 5 })
        mouseClick(field(s))
        keyClick("8")
        s.stepperValue = 500
        compare(field(s).text, "500")
        compare(modifiedSpy.count, 0)
    }

    function test_keysWheelAndRightClicksDoNothing() {
        const s = make({ stepperValue: 5 })
        mouseClick(field(s))
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_PageUp)
        mouseWheel(s, 65, 18, 0, 120)
        mouseClick(findChild(s, "_incArea"), 5, 5, Qt.RightButton)
        compare(s.stepperValue, 5)
        compare(modifiedSpy.count, 0)
    }

    function test_bindingElementKeepsControl() {
        const h = createTemporaryObject(boundHost, testCase)
        const s = h.stepper
        compare(s.stepperValue, 5)
        mouseClick(findChild(s, "_incArea"))
        // The edit reached the host, whose Binding put its own value back.
        compare(h.model, 60)
        compare(s.stepperValue, 60)
        h.model = 7
        compare(s.stepperValue, 7)
        compare(findChild(s, "_field").text, "7")
    }
}
