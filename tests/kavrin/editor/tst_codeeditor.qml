import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CodeEditor"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        CodeEditor {
            width: 520
            height: 320
        }
    }

    function test_smoke() {
        const ed = createTemporaryObject(editorComponent, testCase, { code: "abc\ndef" })
        verify(ed)
        waitForRendering(ed)
        const edit = findChild(ed, "_edit")
        compare(edit.text, "abc\ndef")
        edit.forceActiveFocus()
        edit.cursorPosition = 3
        keyClick(Qt.Key_X)
        compare(ed.code, "abcx\ndef")
        console.log(ed.cursorRectangle, ed.cursorEditorPos, ed._rowH, ed._poolSize, ed._poolFirst)
    }
}
