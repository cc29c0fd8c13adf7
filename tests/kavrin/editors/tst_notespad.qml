import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "NotesPad"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: padComponent
        NotesPad { width: 320; height: 240 }
    }

    Component {
        id: boundHost
        Item {
            id: bhost
            property string source: "first"
            property alias pad: pad
            width: 320
            height: 240
            NotesPad { id: pad; anchors.fill: parent }
            Binding { target: pad; property: "noteText"; value: bhost.source }
        }
    }

    SignalSpy { id: savedSpy; signalName: "noteSaved" }

    function make(props) {
        const p = createTemporaryObject(padComponent, testCase, props || {})
        verify(p !== null)
        savedSpy.target = p
        savedSpy.clear()
        return p
    }
    function body(p) { return findChild(p, "_edit") }
    function title(p) { return findChild(p, "_titleInput") }

    function test_titleCommit_data() {
        return [
            { tag: "Return", how: "return" },
            { tag: "keypad Enter", how: "enter" },
            { tag: "focus loss", how: "blur" }
        ]
    }
    function test_titleCommit(data) {
        const p = make()
        compare(p.noteTitle, "Notes")
        title(p).forceActiveFocus()
        title(p).cursorPosition = title(p).length
        keyClick(Qt.Key_X)
        compare(title(p).text, "Notesx")
        compare(p.noteTitle, "Notes", "nothing is written while typing")
        if (data.how === "return")
            keyClick(Qt.Key_Return)
        else if (data.how === "enter")
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        else
            body(p).forceActiveFocus()
        compare(p.noteTitle, "Notesx")
    }

    function test_bodyWritesOnEveryChange() {
        const p = make()
        body(p).forceActiveFocus()
        keyClick(Qt.Key_A)
        compare(p.noteText, "a")
        keyClick(Qt.Key_B)
        compare(p.noteText, "ab")
        keyClick(Qt.Key_Backspace)
        compare(p.noteText, "a")
        compare(savedSpy.count, 0)
    }

    function test_save_data() {
        return [
            { tag: "Ctrl+S", mods: Qt.ControlModifier },
            { tag: "Ctrl+Shift+S", mods: Qt.ControlModifier | Qt.ShiftModifier },
            { tag: "Ctrl+S read-only", mods: Qt.ControlModifier, readOnly: true }
        ]
    }
    function test_save(data) {
        const p = make({ noteText: "note", readOnly: !!data.readOnly })
        const order = []
        p.noteSaved.connect(t => order.push("saved:" + t + ":" + p.noteText))
        body(p).forceActiveFocus()
        keyClick(Qt.Key_S, data.mods)
        keyClick(Qt.Key_S, data.mods)
        compare(savedSpy.count, 2, "every press saves, also without a change")
        compare(order, ["saved:note:note", "saved:note:note"])
        compare(body(p).text, "note", "the key goes no further")
    }

    function test_saveInTitleDoesNothing() {
        const p = make({ noteText: "note" })
        title(p).forceActiveFocus()
        keyClick(Qt.Key_S, Qt.ControlModifier)
        compare(savedSpy.count, 0)
    }

    function test_readOnlyRefusesTyping() {
        const p = make({ noteText: "fixed", readOnly: true })
        body(p).forceActiveFocus()
        keyClick(Qt.Key_Q)
        compare(p.noteText, "fixed")
        title(p).forceActiveFocus()
        keyClick(Qt.Key_Q)
        compare(title(p).text, "Notes")
    }

    function test_placeholder() {
        const p = make()
        const ph = findChild(p, "_placeholder")
        compare(ph.text, "Start typing\u2026")
        verify(ph.visible)
        verify(Qt.colorEqual(ph.color, Theme.textDisabled))
        compare(ph.x, Theme.sp3)
        compare(ph.y, Theme.sp3)
        body(p).forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!ph.visible, "a blank hides it")
        keyClick(Qt.Key_Backspace)
        verify(ph.visible)
        p.noteText = "\n"
        verify(!ph.visible)
        p.readOnly = true
        p.noteText = ""
        verify(ph.visible, "also read-only")
        compare(savedSpy.count, 0, "a host write saves nothing")
    }

    function test_layout() {
        const p = make()
        compare(p.implicitWidth, 320)
        compare(p.implicitHeight, 240)
        compare(findChild(p, "_titleBar").height, 36)
        compare(findChild(p, "_memo").name, Icons.notePencil)
        compare(findChild(p, "_flick").height, 240 - 37)
        compare(body(p).padding, Theme.sp3)
        compare(body(p).wrapMode, TextEdit.Wrap)
        p.height = 300
        compare(findChild(p, "_flick").height, 300 - 37)
    }

    function test_hostBindingReachesFieldAfterEdit() {
        const host = createTemporaryObject(boundHost, testCase)
        const ed = findChild(host.pad, "_edit")
        compare(ed.text, "first")
        ed.forceActiveFocus()
        ed.cursorPosition = ed.length
        keyClick(Qt.Key_Y)
        compare(host.pad.noteText, "firsty")
        host.source = "second"
        compare(ed.text, "second", "the host's Binding still reaches the body")
    }

    function test_hostTitleReachesFieldWhileEditing() {
        const p = make()
        title(p).forceActiveFocus()
        keyClick(Qt.Key_X)
        p.noteTitle = "Host"
        compare(title(p).text, "Host")
    }
}
