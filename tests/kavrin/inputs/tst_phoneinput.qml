import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "PhoneInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: phoneComponent
        PhoneInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 100; width: 100; height: 20; activeFocusOnTab: true }
    }

    SignalSpy { id: valueSpy; signalName: "valueChanged" }
    SignalSpy { id: finishedSpy; signalName: "editingFinished" }
    SignalSpy { id: digitsSpy; signalName: "rawDigitsChanged" }

    function make(props) {
        const p = createTemporaryObject(phoneComponent, testCase, props || {})
        verify(p !== null)
        for (const s of [valueSpy, finishedSpy, digitsSpy]) {
            s.target = p
            s.clear()
        }
        return p
    }

    function shown(p) { return findChild(p, "_display").text }
    function focusOn(p) {
        mouseClick(findChild(p, "_field"))
        verify(p.focused)
    }
    function lastReport() { return valueSpy.signalArguments[valueSpy.count - 1][0] }

    function test_typing() {
        const p = make()
        focusOn(p)
        const want = ["(5", "(55", "(555", "(555) 1", "(555) 12", "(555) 123", "(555) 123-4"]
        const keys = "5551234"
        for (let i = 0; i < keys.length; ++i) {
            keyClick(keys.charAt(i))
            compare(shown(p), want[i])
        }
        compare(valueSpy.count, 7)
        compare(lastReport(), "+15551234")
        keyClick("5"); keyClick("6"); keyClick("7")
        compare(shown(p), "(555) 123-4567")
        compare(valueSpy.count, 10)
        keyClick("8")
        compare(p.rawDigits, "5551234567")
        compare(valueSpy.count, 10)
    }

    function test_swallowed_data() {
        return [
            { tag: "letter", key: Qt.Key_A, mods: Qt.NoModifier },
            { tag: "space", key: Qt.Key_Space, mods: Qt.NoModifier },
            { tag: "escape", key: Qt.Key_Escape, mods: Qt.NoModifier },
            { tag: "ctrl+c", key: Qt.Key_C, mods: Qt.ControlModifier },
            { tag: "ctrl+5", key: Qt.Key_5, mods: Qt.ControlModifier },
            { tag: "left", key: Qt.Key_Left, mods: Qt.NoModifier },
        ]
    }

    function test_swallowed(data) {
        const p = make()
        focusOn(p)
        keyClick("1")
        valueSpy.clear()
        keyClick(data.key, data.mods)
        compare(p.rawDigits, "1")
        compare(valueSpy.count, 0)
        verify(p.focused)
    }

    function test_everyChangeIsReported() {
        const p = make()
        focusOn(p)
        keyClick("5"); keyClick("5"); keyClick("5")
        keyClick(Qt.Key_Backspace)
        compare(p.rawDigits, "55")
        compare(lastReport(), "+155")
        compare(valueSpy.count, 4)
        p.clear()
        compare(p.rawDigits, "")
        compare(lastReport(), "+1")
        compare(valueSpy.count, 5)
        // Nothing to remove: nothing reported.
        keyClick(Qt.Key_Backspace)
        p.clear()
        compare(valueSpy.count, 5)
    }

    function test_hostWritesEmitNothing() {
        const p = make()
        p.rawDigits = "555123456789"
        p.countryCode = "+49"
        compare(findChild(p, "_code").text, "+49")
        compare(valueSpy.count, 0)
        compare(shown(p), "(555) 123-4567")
        focusOn(p)
        keyClick("1")
        compare(p.rawDigits, "555123456789")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(shown(p), "(555) 123-4567")
        keyClick(Qt.Key_Backspace)
        compare(shown(p), "(555) 123-456")
        compare(lastReport(), "+49555123456")
        p.rawDigits = "ab"
        compare(shown(p), "(ab")
    }

    function test_returnAndEnter_data() {
        return [
            { tag: "return", key: Qt.Key_Return, mods: Qt.NoModifier },
            { tag: "enter", key: Qt.Key_Enter, mods: Qt.KeypadModifier },
        ]
    }

    function test_returnAndEnter(data) {
        const p = make()
        focusOn(p)
        keyClick("4")
        keyClick(data.key, data.mods)
        compare(finishedSpy.count, 1)
        verify(p.focused)
        compare(p.rawDigits, "4")
    }

    function test_tabMovesFocusOn() {
        const p = make()
        const other = createTemporaryObject(neighbourComponent, testCase)
        focusOn(p)
        keyClick("4")
        keyClick(Qt.Key_Tab)
        verify(!p.focused)
        verify(other.activeFocus)
        compare(p.rawDigits, "4")
    }

    function test_placeholder() {
        const p = make()
        const ph = findChild(p, "_placeholder")
        compare(ph.text, "(___) ___-____")
        verify(ph.visible)
        focusOn(p)
        verify(!ph.visible)
        compare(shown(p), "")
        compare(findChild(p, "_badge").border.width, 2)
        compare(findChild(p, "_field").border.width, 2)
        createTemporaryObject(neighbourComponent, testCase).forceActiveFocus()
        verify(ph.visible)
        compare(findChild(p, "_badge").border.width, 1)
    }
}
