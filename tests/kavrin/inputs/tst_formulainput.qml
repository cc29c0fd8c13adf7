import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Animation

TestCase {
    id: testCase
    name: "FormulaInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: formulaComponent
        FormulaInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 200; width: 100; height: 20 }
    }

    SignalSpy { id: evaluatedSpy; signalName: "evaluated" }

    function make(props) {
        const f = createTemporaryObject(formulaComponent, testCase, props || {})
        verify(f !== null)
        evaluatedSpy.target = f
        evaluatedSpy.clear()
        return f
    }

    function input(f) { return findChild(f, "_fInput") }
    function result(f) { return findChild(f, "_result") }

    function type(f, text) {
        mouseClick(input(f), 5, 5)
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function test_look() {
        const f = make()
        compare(f.implicitWidth, 340)
        compare(f.implicitHeight, 84)
        compare(findChild(f, "_fLabel").text, "\u0192(x)")
        compare(result(f).text, "\u2014")
        compare(findChild(f, "_equals").text, "=")
        compare(f.border.width, 1)
        compare(f.border.color, Theme.border)
        compare(findChild(f, "_strip").color, Theme.surfaceVariant)
        compare(f.formulaResult, null)
        compare(f.hasError, false)
        // Messages quote the host's text: shown plain, on one line.
        compare(result(f).textFormat, Text.PlainText)
        compare(result(f).maximumLineCount, 1)
        f.formulaText = "1 <b>x</b>\n"
        compare(result(f).text, "unexpected character \"<\"")
        compare(result(f).lineCount, 1)
    }

    function test_typingEvaluatesEachKeystroke() {
        const f = make()
        const order = []
        f.formulaTextChanged.connect(() => order.push("text:" + f.formulaText))
        f.evaluated.connect((formula, value) => order.push("eval:" + f.formulaText + "=" + value))
        type(f, "2+3")
        compare(f.formulaText, "2+3")
        compare(f.formulaResult, 5)
        compare(result(f).text, "5")
        // "2" evaluates, "2+" fails and emits nothing, "2+3" evaluates.
        compare(evaluatedSpy.count, 2)
        compare(order.join(" "), "text:2 eval:2=2 text:2+ text:2+3 eval:2+3=5")
        compare(evaluatedSpy.signalArguments[1][0], "2+3")
        compare(f.border.width, 2)
        tryCompare(f.border, "color", Theme.primary)
    }

    function test_errorState() {
        const f = make()
        // Fades from the rest to the error colour.
        Animation.animates(testCase, () => {
            f.formulaText = "x = 1"
            compare(f.hasError, true)
            compare(f.errorText, "unexpected character \"=\"")
            compare(f.formulaResult, null)
            compare(result(f).text, "unexpected character \"=\"")
            compare(result(f).color, Theme.errorText)
            compare(f.border.width, 2)
        }, () => Qt.colorEqual(f.border.color, Theme.error), 120, "the border colour fades")
        const strip = findChild(f, "_strip").color
        fuzzyCompare(strip.a, 0.08, 0.005)
        fuzzyCompare(strip.r, Theme.error.r, 0.005)
        compare(evaluatedSpy.count, 0)
        // Back to a value: the error goes at once.
        f.formulaText = "1"
        compare(f.hasError, false)
        compare(f.errorText, "")
        compare(result(f).text, "1")
    }

    function test_blankIsEmpty_data() {
        return [
            { tag: "spaces", text: "   " },
            { tag: "nbsp", text: "\u00a0\u00a0" },
            { tag: "tabs", text: "\t" },
        ]
    }

    function test_blankIsEmpty(data) {
        const f = make({ formulaText: "1+" })
        compare(f.hasError, true)
        f.formulaText = data.text
        compare(f.hasError, false)
        compare(f.errorText, "")
        compare(f.formulaResult, null)
        compare(result(f).text, "\u2014")
        compare(evaluatedSpy.count, 0)
    }

    function test_nanStillEmits() {
        const f = make()
        f.formulaText = "0/0"
        compare(evaluatedSpy.count, 1)
        verify(isNaN(evaluatedSpy.signalArguments[0][1]))
        compare(result(f).text, "NaN")
        // The same text again: no change, no evaluation.
        f.formulaText = "0/0"
        compare(evaluatedSpy.count, 1)
    }

    function test_initialTextEvaluatesOnce() {
        const f = createTemporaryObject(formulaComponent, testCase, { formulaText: "6*7" })
        compare(f.formulaResult, 42)
        compare(input(f).text, "6*7")
        compare(result(f).text, "42")
    }

    function test_newVariablesAloneEvaluateNothing() {
        const f = make({ formulaVars: { x: 5 }, formulaText: "x" })
        compare(f.formulaResult, 5)
        evaluatedSpy.clear()
        f.formulaVars = { x: 6 }
        compare(f.formulaResult, 5)
        compare(result(f).text, "5")
        compare(evaluatedSpy.count, 0)
        type(f, " ")
        compare(f.formulaResult, 6)
    }

    function test_hostTextFollowedAfterTyping() {
        const f = make()
        type(f, "1+1")
        compare(f.formulaResult, 2)
        f.formulaText = "10*10"
        compare(input(f).text, "10*10")
        compare(f.formulaResult, 100)
        compare(result(f).text, "100")
    }

    function test_pasteIsEvaluated() {
        const f = make()
        KavrinClipboard.setText("sqrt(81)")
        mouseClick(input(f), 5, 5)
        keyClick(Qt.Key_V, Qt.ControlModifier)
        compare(f.formulaText, "sqrt(81)")
        compare(f.formulaResult, 9)
    }

    function test_returnDoesNothingSpecial() {
        const f = make()
        type(f, "3")
        evaluatedSpy.clear()
        keyClick(Qt.Key_Return)
        compare(f.formulaText, "3")
        compare(evaluatedSpy.count, 0)
    }
}
