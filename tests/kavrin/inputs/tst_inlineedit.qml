import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Animation

TestCase {
    id: testCase
    name: "InlineEdit"
    width: 600
    height: 300
    visible: true
    when: windowShown

    Component {
        id: editComponent
        InlineEdit { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 200; width: 100; height: 20 }
    }

    SignalSpy { id: committedSpy; signalName: "committed" }

    function make(props) {
        const e = createTemporaryObject(editComponent, testCase, props || {})
        verify(e !== null)
        committedSpy.target = e
        committedSpy.clear()
        return e
    }

    function input(e) { return findChild(e, "_input") }
    function display(e) { return findChild(e, "_display") }
    function typeText(t) {
        for (let i = 0; i < t.length; ++i)
            keyClick(t.charAt(i))
    }

    function test_display_data() {
        return [
            { tag: "empty", value: "", text: "Click to edit", color: Theme.textDisabled },
            { tag: "value", value: "Sales", text: "Sales", color: Theme.textPrimary },
        ]
    }

    function test_display(data) {
        const e = make({ editValue: data.value })
        compare(display(e).text, data.text)
        compare(display(e).color, data.color)
        verify(e.implicitWidth >= 120)
        verify(e.implicitHeight >= 32)
    }

    function test_longValueWidensAndElides() {
        const e = make({ editValue: "A rather long title that needs room" })
        compare(e.implicitWidth, display(e).implicitWidth + 16)
        e.width = 100
        verify(display(e).truncated)
    }

    function test_pencil_data() {
        return [
            { tag: "15", size: 15, px: 11 },
            { tag: "20", size: 20, px: 15 },
        ]
    }

    function test_pencil(data) {
        const e = make({ fontSize: data.size })
        const p = findChild(e, "_pencil")
        compare(p.name, Icons.pencilSimple)
        compare(p.size, data.px)
        verify(!p.visible)
        const layer = findChild(e, "_displayLayer")
        Animation.animates(testCase, () => {
            mouseMove(e, 20, 10)
            verify(p.visible)
        }, () => Qt.colorEqual(layer.color, Theme.hover), 100, "the hover background fades")
        compare(layer.border.color, Theme.border)
        mouseMove(testCase, 500, 250)
        verify(!p.visible)
    }

    function test_clickEditsSelectsAndFocuses() {
        const e = make({ editValue: "Title" })
        mouseClick(e)
        verify(e.editing)
        verify(input(e).activeFocus)
        compare(input(e).selectedText, "Title")
        typeText("New")
        keyClick(Qt.Key_Return)
        verify(!e.editing)
        compare(e.editValue, "New")
        compare(committedSpy.count, 1)
        compare(committedSpy.signalArguments[0][0], "New")
    }

    function test_returnWithoutTyping() {
        const e = make({ editValue: "Same" })
        mouseClick(e)
        keyClick(Qt.Key_Return)
        compare(committedSpy.count, 1)
        compare(committedSpy.signalArguments[0][0], "Same")
    }

    function test_spacesKept() {
        const e = make({ editValue: "x" })
        mouseClick(e)
        typeText("  a b  ")
        keyClick(Qt.Key_Return)
        compare(e.editValue, "  a b  ")
    }

    function test_deleteAll() {
        const e = make({ editValue: "x" })
        mouseClick(e)
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Return)
        compare(e.editValue, "")
        compare(committedSpy.signalArguments[0][0], "")
        compare(display(e).text, "Click to edit")
    }

    function test_returnCommitsExactlyOnce() {
        const e = make({ editValue: "x" })
        const other = createTemporaryObject(neighbourComponent, testCase)
        mouseClick(e)
        typeText("y")
        keyClick(Qt.Key_Return)
        compare(committedSpy.count, 1)
        // The hidden editor may still hold the focus: typing and Return there
        // change nothing.
        typeText("zz")
        keyClick(Qt.Key_Return)
        other.forceActiveFocus()
        compare(committedSpy.count, 1)
        compare(e.editValue, "y")
    }

    function test_escapeCancels() {
        const e = make({ editValue: "Keep" })
        mouseClick(e)
        typeText("Gone")
        keyClick(Qt.Key_Escape)
        verify(!e.editing)
        compare(e.editValue, "Keep")
        compare(committedSpy.count, 0)
        keyClick(Qt.Key_Return)
        compare(committedSpy.count, 0)
        mouseClick(e)
        compare(input(e).text, "Keep")
        compare(input(e).selectedText, "Keep")
    }

    function test_focusLossCommits() {
        const e = make({ editValue: "a" })
        const other = createTemporaryObject(neighbourComponent, testCase)
        mouseClick(e)
        typeText("b")
        mouseClick(other)
        verify(!e.editing)
        compare(e.editValue, "b")
        compare(committedSpy.count, 1)
    }

    function test_keypadEnterDoesNothing() {
        const e = make({ editValue: "a" })
        mouseClick(e)
        keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        verify(e.editing)
        compare(committedSpy.count, 0)
    }

    function test_hostCancelsSilently() {
        const e = make({ editValue: "a" })
        mouseClick(e)
        typeText("b")
        e.editing = false
        compare(e.editValue, "a")
        compare(committedSpy.count, 0)
    }

    function test_hostEditingNeitherReloadsNorFocuses() {
        const e = make({ editValue: "first" })
        e.editing = true
        compare(input(e).text, "first")
        verify(!input(e).activeFocus)
        compare(input(e).selectedText, "")
        e.editing = false
        mouseClick(e)
        typeText("typed")
        keyClick(Qt.Key_Escape)
        e.editValue = "host"
        e.editing = true
        compare(input(e).text, "typed")
    }

    function test_hostValueDuringEditIsReplacedByCommit() {
        const e = make({ editValue: "a" })
        mouseClick(e)
        typeText("mine")
        e.editValue = "host"
        compare(input(e).text, "mine")
        keyClick(Qt.Key_Return)
        compare(e.editValue, "mine")
    }
}
