import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CronEditor"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        CronEditor {
            x: 10
            y: 10
        }
    }

    SignalSpy {
        id: exprSpy
        signalName: "expressionChanged"
    }

    readonly property var fieldIds: ["_mF", "_hF", "_dF", "_moF", "_wF"]

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        // The rows are placed at the first polish.
        tryVerify(() => findChild(e, "_wF").mapToItem(e, 0, 0).y === 44 + 24 + 12
                  && findChild(e, "_wF").mapToItem(e, 0, 0).x > 300, 5000, "laid out")
        exprSpy.target = e
        exprSpy.clear()
        return e
    }

    function field(e, i) {
        return findChild(e, fieldIds[i])
    }

    function input(e, i) {
        return findChild(field(e, i), "_cfInput")
    }

    function values(e) {
        return fieldIds.map((id, i) => field(e, i).fieldValue)
    }

    function shown(e) {
        return fieldIds.map((id, i) => input(e, i).text)
    }

    function presets(e) {
        const out = []
        const collect = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.objectName === "_preset")
                    out.push(c)
                collect(c)
            }
        }
        collect(e)
        return out
    }

    function focusEnd(e, i) {
        const inp = input(e, i)
        mouseClick(inp, inp.width - 1, inp.height / 2)
        verify(inp.activeFocus)
        inp.cursorPosition = inp.text.length
        return inp
    }

    function test_layout() {
        const e = make()
        compare(e.implicitWidth, 440)
        compare(e.implicitHeight, 180)
        compare(findChild(e, "_exprTxt").text, "* * * * *")
        compare(values(e), ["*", "*", "*", "*", "*"])
        compare(shown(e), ["*", "*", "*", "*", "*"])
        compare(fieldIds.map((id, i) => field(e, i).fieldLabel), ["0-59", "0-23", "1-31", "1-12", "0-6"])
        for (let i = 0; i < 5; ++i)
            fuzzyCompare(field(e, i).width, 76.8, 0.001)
        const p = presets(e)
        compare(p.map(x => x.modelData.label), ["Every min", "Hourly", "Daily", "Weekly", "Monthly"])
        compare(p.map(x => x.modelData.expr), ["* * * * *", "0 * * * *", "0 0 * * *", "0 0 * * 0", "0 0 1 * *"])
        fuzzyCompare(p[0].width, 76.8, 0.001)
    }

    function test_hostTexts_data() {
        return [
            { tag: "five parts", expr: "0 0 * * 0", fields: ["0", "0", "*", "*", "0"] },
            { tag: "empty", expr: "", fields: ["", "*", "*", "*", "*"] },
            { tag: "two parts", expr: "5 4", fields: ["5", "4", "*", "*", "*"] },
            { tag: "a double blank", expr: "1  2 3 4", fields: ["1", "", "2", "3", "4"] },
            { tag: "a leading blank", expr: " 1 2 3 4 5", fields: ["", "1", "2", "3", "4"] },
            { tag: "six parts", expr: "1 2 3 4 5 6", fields: ["1", "2", "3", "4", "5"] },
            { tag: "a tab is no separator", expr: "1\t2 3", fields: ["1\t2", "3", "*", "*", "*"] }
        ]
    }

    function test_hostTexts(data) {
        const e = make()
        e.cronExpression = data.expr
        compare(exprSpy.count, 0, "host writes are not reported")
        compare(values(e), data.fields)
        compare(shown(e), data.fields)
        compare(e.cronExpression, data.expr, "kept as the host gave it")
        compare(findChild(e, "_exprTxt").text, data.expr)
        if (data.expr === "")
            compare(findChild(e, "_pill").width, 16)
        // Created with it, the same.
        const f = make({ cronExpression: data.expr })
        compare(values(f), data.fields)
    }

    function test_editRebuildsFromTheFields() {
        const e = make({ cronExpression: "1 2 3 4 5 6" })
        const inp = focusEnd(e, 4)
        keyClick("7")
        compare(exprSpy.count, 1)
        compare(exprSpy.signalArguments[0][0], "1 2 3 4 57")
        compare(e.cronExpression, "1 2 3 4 57", "the sixth part is gone")
        e.cronExpression = "5 4"
        focusEnd(e, 0)
        keyClick("0")
        compare(exprSpy.signalArguments[1][0], "50 4 * * *")
    }

    function test_oneEmissionPerKeystroke() {
        const e = make()
        const inp = focusEnd(e, 0)
        keyClick(Qt.Key_Backspace)
        keyClick("1")
        keyClick("5")
        compare(exprSpy.count, 3)
        compare(exprSpy.signalArguments.map(a => a[0]), [" * * * *", "1 * * * *", "15 * * * *"])
        compare(e.cronExpression, "15 * * * *")
        // Letters go in unchecked.
        keyClick("x")
        compare(e.cronExpression, "15x * * * *")
    }

    function test_clearing_data() {
        return [
            { tag: "minute", index: 0, expr: " * * * *", fields: ["", "*", "*", "*", "*"] },
            { tag: "hour", index: 1, expr: "*  * * *", fields: ["*", "", "*", "*", "*"] },
            { tag: "weekday", index: 4, expr: "* * * * ", fields: ["*", "*", "*", "*", ""] }
        ]
    }

    function test_clearing(data) {
        const e = make()
        focusEnd(e, data.index)
        keyClick(Qt.Key_Backspace)
        compare(exprSpy.count, 1)
        compare(exprSpy.signalArguments[0][0], data.expr)
        compare(values(e), data.fields)
    }

    // A blank or a control character would move parts into other fields or
    // add a line: such a change is undone and reports nothing.
    function test_blanksAndControlsRefused() {
        const e = make({ cronExpression: "5 3 1 * 0" })
        const inp = focusEnd(e, 0)
        keyClick(Qt.Key_Space)
        compare(exprSpy.count, 0)
        compare(inp.text, "5")
        compare(e.cronExpression, "5 3 1 * 0")
        compare(values(e), ["5", "3", "1", "*", "0"])
        KavrinClipboard.setText("0 0\n* * * evil")
        inp.selectAll()
        keyClick("v", Qt.ControlModifier)
        compare(exprSpy.count, 0, "the paste is refused")
        compare(inp.text, "5")
        compare(e.cronExpression, "5 3 1 * 0")
        inp.insert(1, "\t")
        compare(inp.text, "5")
        compare(exprSpy.count, 0)
        inp.insert(1, "\u007f")
        compare(inp.text, "5")
        KavrinClipboard.setText("12")
        inp.selectAll()
        keyClick("v", Qt.ControlModifier)
        compare(inp.text, "12", "a clean paste goes in")
        compare(exprSpy.count, 1)
        compare(e.cronExpression, "12 3 1 * 0")
    }

    // A tab that a host text brought stays editable.
    function test_hostTabStaysEditable() {
        const e = make({ cronExpression: "1\t2 3" })
        const inp = focusEnd(e, 0)
        keyClick("9")
        compare(inp.text, "1\t29")
        compare(exprSpy.count, 1)
        compare(e.cronExpression, "1\t29 3 * * *")
    }

    function test_presets() {
        const e = make()
        focusEnd(e, 0)
        keyClick("7")
        exprSpy.clear()
        const p = presets(e)
        mouseClick(p[2])
        compare(exprSpy.count, 1)
        compare(exprSpy.signalArguments[0][0], "0 0 * * *")
        compare(e.cronExpression, "0 0 * * *")
        compare(values(e), ["0", "0", "*", "*", "*"])
        compare(shown(e), ["0", "0", "*", "*", "*"])
        mouseClick(p[2])
        compare(exprSpy.count, 2, "the current preset reports again")
        mouseClick(p[0])
        mouseClick(p[0])
        compare(exprSpy.count, 4)
        compare(exprSpy.signalArguments[3][0], "* * * * *")
    }

    function test_focusBorderAndHover() {
        const e = make()
        const f = field(e, 1)
        compare(f.border.width, 1)
        focusEnd(e, 1)
        compare(f.border.width, 2)
        compare(f.border.color, Theme.primary)
        const p = presets(e)[1]
        mouseMove(p, 10, 10)
        tryCompare(p, "color", Theme.hover)
    }
}
