import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FormField"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: emptyField
        FormField { width: 300 }
    }

    Component {
        id: inputField
        FormField {
            width: 300
            label: "Name"
            Input { objectName: "host"; width: 200 }
        }
    }

    Component {
        id: sizedField
        FormField {
            width: 300
            Rectangle { objectName: "a"; implicitHeight: 40; height: 30; width: 10 }
            Rectangle { objectName: "b"; height: 20; width: 10 }
            QtObject { objectName: "resource" }
        }
    }

    Component {
        id: zeroField
        FormField {
            width: 300
            Item { height: -5 }
        }
    }

    function test_marker_data() {
        return [
            { tag: "with label", label: "Name", shown: true },
            { tag: "without label", label: "", shown: false },
        ]
    }

    function test_marker(data) {
        const f = createTemporaryObject(emptyField, testCase, { label: data.label, required: true })
        compare(findChild(f, "_labelRow").visible, data.shown)
        const m = findChild(f, "_marker")
        compare(m.text, "*")
        compare(m.color, Theme.errorText)
        compare(m.visible, data.shown)
        compare(findChild(f, "_contentArea").y, data.shown ? findChild(f, "_labelRow").height + Theme.sp1 : 0)
    }

    function test_errorAndHint() {
        const f = createTemporaryObject(emptyField, testCase, { label: "L", hint: "help", errorMsg: "bad" })
        const cap = findChild(f, "_caption")
        compare(cap.color, Theme.errorText)
        verify(findChild(f, "_errorRow").visible)
        verify(!findChild(f, "_hint").visible)
        compare(findChild(f, "_warning").name, Icons.warning)
        compare(findChild(f, "_error").width, 300 - 16)
        f.errorMsg = ""
        compare(cap.color, Theme.textPrimary)
        verify(findChild(f, "_hint").visible)
        verify(!findChild(f, "_errorRow").visible)
        f.errorMsg = " "
        compare(cap.color, Theme.errorText)
        verify(findChild(f, "_errorRow").visible)
        verify(!findChild(f, "_hint").visible)
    }

    function test_emptyContentIs36() {
        const f = createTemporaryObject(emptyField, testCase)
        compare(findChild(f, "_contentArea").height, 36)
        compare(f.implicitHeight, 36)
        f.label = "Caption"
        // Positioners lay out on the next polish.
        tryVerify(() => findChild(f, "_labelRow").height > 0)
        tryCompare(f, "implicitHeight", findChild(f, "_labelRow").height + Theme.sp1 + 36)
    }

    function test_wrapsAnInput() {
        const f = createTemporaryObject(inputField, testCase)
        const input = findChild(f, "host")
        compare(input.parent, findChild(f, "_contentArea"))
        compare(findChild(f, "_contentArea").height, input.implicitHeight)
        compare(input.width, 200)
    }

    function test_implicitBeatsHeight() {
        const f = createTemporaryObject(sizedField, testCase)
        const area = findChild(f, "_contentArea")
        compare(area.height, 40)
        compare(area.children.length, 2)
        const a = findChild(f, "a")
        a.implicitHeight = 0
        compare(area.height, 30)
        a.height = 10
        compare(area.height, 20)
        findChild(f, "b").height = 55
        compare(area.height, 55)
        tryCompare(f, "implicitHeight", 55)
    }

    function test_negativeHeightsGive36() {
        const f = createTemporaryObject(zeroField, testCase)
        compare(findChild(f, "_contentArea").height, 36)
    }

    function test_longCaptionStaysOneLine() {
        const f = createTemporaryObject(emptyField, testCase, { width: 80, label: "A very long caption for a small field", hint: "A very long hint that must wrap in the field" })
        compare(findChild(f, "_caption").lineCount, 1)
        verify(findChild(f, "_hint").lineCount > 1)
    }
}
