import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "JsonEditor"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        JsonEditor { }
    }

    SignalSpy { id: edited; signalName: "jsonEdited" }

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        edited.clear()
        edited.target = e
        return e
    }

    function part(e, name) {
        const p = findChild(e, name)
        verify(p !== null, name)
        return p
    }

    function format(e) {
        mouseClick(part(e, "_fmtArea"))
    }

    function test_defaults() {
        const e = make()
        compare(part(e, "_edit").text, "{}")
        compare(part(e, "_validBadge").text, "Valid")
        verify(!part(e, "_errorStrip").visible)
        compare(part(e, "_area").height, 228)
        compare(edited.count, 0, "completion reports nothing")
    }

    function test_validity_data() {
        return [
            { tag: "empty", text: "", valid: false },
            { tag: "whitespace", text: "  \n\t", valid: false },
            { tag: "number", text: "42", valid: true },
            { tag: "string", text: "\"x\"", valid: true },
            { tag: "null", text: "null", valid: true },
            { tag: "trailing comma", text: "[1,]", valid: false },
            { tag: "comment", text: "{} // c", valid: false },
            { tag: "single quotes", text: "{'a':1}", valid: false },
            { tag: "unquoted key", text: "{a:1}", valid: false }
        ]
    }

    function test_validity(data) {
        const e = make()
        e.jsonText = data.text
        compare(edited.count, 1)
        compare(edited.signalArguments[0][0], data.text)
        compare(edited.signalArguments[0][1], data.valid)
        compare(e.valid, data.valid)
        compare(part(e, "_validBadge").text, data.valid ? "Valid" : "Invalid")
        compare(part(e, "_errorStrip").visible, !data.valid)
        compare(part(e, "_area").height, data.valid ? 228 : 204)
        verify(Qt.colorEqual(part(e, "_area").border.color, data.valid ? Theme.border : Theme.error))
        verify(Qt.colorEqual(part(e, "_toolbar").border.color, data.valid ? Theme.border : Theme.error))
        if (data.valid)
            compare(e.parseError, "")
        else
            compare(e.parseError, "JSON.parse: Parse error")
    }

    // Long documents take the native first check; the outcome is the same.
    function test_longDocuments_data() {
        const rows = []
        for (let i = 0; i < 600; ++i)
            rows.push({ id: i, name: "n" + i })
        const doc = JSON.stringify(rows)
        return [
            { tag: "valid", text: doc, valid: true },
            { tag: "scalar padded", text: " ".repeat(5000) + "42 ", valid: true },
            { tag: "two values", text: doc + "," + doc, valid: false },
            { tag: "trailing comma", text: doc.slice(0, -1) + ",]", valid: false },
            { tag: "comment", text: doc + " // note", valid: false },
            { tag: "unclosed", text: doc.slice(0, -1), valid: false }
        ]
    }

    function test_longDocuments(data) {
        const e = make()
        e.jsonText = data.text
        compare(e.valid, data.valid)
        compare(e.parseError, data.valid ? "" : "JSON.parse: Parse error")
        compare(edited.count, 1)
    }

    function test_validWrittenBeforeError() {
        const e = make({ jsonText: "[" })
        const seen = []
        e.validChanged.connect(() => seen.push(e.parseError))
        e.jsonText = "[1]"
        compare(seen, ["JSON.parse: Parse error"])
    }

    function test_typingReportsEachChange() {
        const e = make({ jsonText: "" })
        const edit = part(e, "_edit")
        mouseClick(edit)
        keyClick("[")
        compare(edited.count, 1)
        compare(edited.signalArguments[0][1], false)
        keyClick("]")
        compare(edited.count, 2)
        compare(edited.signalArguments[1][0], "[]")
        compare(edited.signalArguments[1][1], true)
        // A host writing the reported text back causes no second report.
        e.jsonText = "[]"
        compare(edited.count, 2)
        // Undo is a change like any other: one report of what it left.
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(edited.count, 3)
        verify(edit.text !== "[]")
        compare(edited.signalArguments[2][0], edit.text)
    }

    function test_format_data() {
        return [
            { tag: "nested", text: "{\"k\":[1,2]}", out: "{\n  \"k\": [\n    1,\n    2\n  ]\n}" },
            { tag: "numbers", text: "[1.50, 1e2]", out: "[\n  1.5,\n  100\n]" },
            { tag: "keys", text: "{\"b\":1,\"10\":2,\"2\":3,\"b\":4}", out: "{\n  \"2\": 3,\n  \"10\": 2,\n  \"b\": 4\n}" }
        ]
    }

    function test_format(data) {
        const e = make({ jsonText: data.text })
        format(e)
        compare(part(e, "_edit").text, data.out)
        compare(edited.count, 1)
        compare(edited.signalArguments[0][1], true)
        // Already formatted: nothing changes or is reported.
        format(e)
        compare(edited.count, 1)
    }

    function test_formatInvalidDoesNothing() {
        const e = make({ jsonText: "{nope" })
        format(e)
        compare(part(e, "_edit").text, "{nope")
        compare(edited.count, 0)
    }

    function test_reloadAfterFormat() {
        const e = make({ jsonText: "[1]" })
        format(e)
        compare(edited.count, 1)
        e.jsonText = "{bad"
        compare(part(e, "_edit").text, "{bad")
        compare(e.valid, false)
        compare(edited.count, 2)
        compare(edited.signalArguments[1][0], "{bad")
    }

    function test_readonly() {
        const e = make({ jsonText: "[]", readonly: true })
        verify(!part(e, "_fmtButton").visible)
        mouseClick(part(e, "_edit"))
        keyClick("x")
        compare(part(e, "_edit").text, "[]")
        compare(edited.count, 0)
        e.jsonText = "[2]"
        compare(part(e, "_edit").text, "[2]")
        compare(edited.count, 1)
    }

    function test_formatHover() {
        const e = make()
        const button = part(e, "_fmtButton")
        mouseMove(button, 5, 5)
        tryVerify(() => Qt.colorEqual(button.color, Theme.primary))
        verify(Qt.colorEqual(part(e, "_fmtTxt").color, Theme.textOnPrimary))
    }

    function test_errorStripElides() {
        const e = make({ width: 200 })
        e.jsonText = "{"
        const t = part(e, "_errorText")
        compare(t.lineCount, 1)
        compare(t.elide, Text.ElideRight)
    }
}
