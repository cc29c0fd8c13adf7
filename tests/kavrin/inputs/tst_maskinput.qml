import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MaskInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: maskComponent
        MaskInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 100; width: 100; height: 20; activeFocusOnTab: true }
    }

    SignalSpy { id: acceptedSpy; signalName: "accepted" }
    SignalSpy { id: finishedSpy; signalName: "editingFinished" }

    function make(props) {
        const m = createTemporaryObject(maskComponent, testCase, props || {})
        verify(m !== null)
        acceptedSpy.target = m
        acceptedSpy.clear()
        finishedSpy.target = m
        finishedSpy.clear()
        return m
    }

    function shown(m) { return findChild(m, "_text").text }
    function focusOn(m) {
        mouseClick(m)
        verify(m.focused)
    }

    // Each key a single character, "\b" standing for Backspace.
    function test_keys_data() {
        return [
            { tag: "three digits", mask: "(###) ###-####", keys: "555", shown: "(555", raw: "555" },
            { tag: "a fourth", mask: "(###) ###-####", keys: "5551", shown: "(555) 1", raw: "5551" },
            { tag: "seven", mask: "(###) ###-####", keys: "5551234", shown: "(555) 123-4", raw: "5551234" },
            { tag: "ten fill it", mask: "(###) ###-####", keys: "5551234567", shown: "(555) 123-4567", raw: "5551234567" },
            { tag: "an eleventh dropped", mask: "(###) ###-####", keys: "55512345678", shown: "(555) 123-4567", raw: "5551234567" },
            { tag: "backspace takes the literals", mask: "(###) ###-####", keys: "5551\b", shown: "(555", raw: "555" },
            { tag: "backspace on empty", mask: "(###) ###-####", keys: "\b", shown: "", raw: "" },
            { tag: "letters refuse a digit", mask: "AAA-####", keys: "xy1z", shown: "xyz", raw: "xyz" },
            { tag: "then a digit", mask: "AAA-####", keys: "xy1z9", shown: "xyz-9", raw: "xyz9" },
            { tag: "digits refuse a letter", mask: "##/##/####", keys: "1a20", shown: "12/0", raw: "120" },
            { tag: "leading literals wait", mask: "+1 (###)", keys: "5", shown: "+1 (5", raw: "5" },
            { tag: "trailing literal never", mask: "(###)", keys: "5555", shown: "(555", raw: "555" },
            { tag: "star takes a space", mask: "*#", keys: " ", shown: " ", raw: " " },
            { tag: "hash refuses a space", mask: "#*", keys: " ", shown: "", raw: "" },
            { tag: "no slots", mask: "--", keys: "1a", shown: "", raw: "" },
        ]
    }

    function test_keys(data) {
        const m = make({ mask: data.mask })
        focusOn(m)
        for (let i = 0; i < data.keys.length; ++i) {
            const c = data.keys.charAt(i)
            if (c === "\b")
                keyClick(Qt.Key_Backspace)
            else
                keyClick(c)
        }
        compare(shown(m), data.shown)
        compare(m._display, data.shown)
        compare(m.rawValue, data.raw)
    }

    // Texts the keyboard cannot produce in a test, offered as a key's text would be.
    function test_offeredText_data() {
        return [
            { tag: "accented letter", mask: "A", text: "é", raw: "" },
            { tag: "two characters", mask: "**", text: "ab", raw: "" },
            { tag: "control character", mask: "*", text: "\u0001", raw: "" },
            { tag: "delete character", mask: "*", text: "\u007f", raw: "" },
            { tag: "any printable", mask: "*", text: "ß", raw: "ß" },
        ]
    }

    function test_offeredText(data) {
        const m = make({ mask: data.mask })
        m._addChar(data.text)
        compare(m.rawValue, data.raw)
    }

    function test_hintAndPlaceholder() {
        const m = make({ mask: "(###) ###-####", placeholder: "Phone" })
        const p = findChild(m, "_placeholder")
        const hint = findChild(m, "_hint")
        const caret = findChild(m, "_caret")
        verify(p.visible)
        verify(!hint.visible)
        compare(p.font.family, Theme.fontFamily)
        focusOn(m)
        verify(!p.visible)
        verify(hint.visible)
        compare(hint.text, "(___) ___-____")
        compare(hint.font.family, Theme.fontFamilyMono)
        verify(caret.visible)
        compare(caret.x, 0)
        keyClick("5")
        verify(caret.x > 0)
        compare(caret.x, findChild(m, "_text").implicitWidth)
        m.clear()
        compare(caret.x, 0)
        verify(hint.visible)
        // Focus elsewhere: a value keeps hint and text, without caret.
        m.rawValue = "12"
        const other = createTemporaryObject(neighbourComponent, testCase)
        other.forceActiveFocus()
        verify(!m.focused)
        verify(hint.visible)
        verify(!caret.visible)
        compare(findChild(m, "_frame").border.width, 1)
        m.clear()
        verify(p.visible)
    }

    function test_hostValueIsNotTested() {
        const m = make({ mask: "##-##", rawValue: "12345" })
        compare(shown(m), "12-34")
        focusOn(m)
        keyClick("6")
        compare(m.rawValue, "12345")
        m.mask = "##"
        m.rawValue = "ab"
        compare(shown(m), "ab")
    }

    function test_returnAndEnter_data() {
        return [
            { tag: "return", key: Qt.Key_Return, mods: Qt.NoModifier },
            { tag: "enter", key: Qt.Key_Enter, mods: Qt.KeypadModifier },
        ]
    }

    function test_returnAndEnter(data) {
        const m = make({ mask: "##" })
        focusOn(m)
        keyClick("4")
        keyClick(data.key, data.mods)
        compare(acceptedSpy.count, 1)
        compare(finishedSpy.count, 1)
        keyClick(data.key, data.mods)
        compare(acceptedSpy.count, 2)
        compare(finishedSpy.count, 2)
        compare(m.rawValue, "4")
        verify(m.focused)
    }

    function test_focusLossFinishes() {
        const m = make({ mask: "##" })
        focusOn(m)
        const other = createTemporaryObject(neighbourComponent, testCase)
        other.forceActiveFocus()
        compare(finishedSpy.count, 1)
        compare(acceptedSpy.count, 0)
    }

    function test_noKeyboardTrap() {
        const m = make({ mask: "***" })
        const other = createTemporaryObject(neighbourComponent, testCase)
        focusOn(m)
        keyClick("a")
        // Ctrl+C carrying the text "c": a shortcut, not a character.
        keyClick(Qt.Key_C, Qt.ControlModifier)
        compare(m.rawValue, "a")
        // AltGr reports Ctrl and Alt: its character is typed.
        keyClick("@", Qt.ControlModifier | Qt.AltModifier)
        compare(m.rawValue, "a@")
        keyClick(Qt.Key_Tab)
        compare(m.rawValue, "a@")
        verify(!m.focused)
        verify(other.activeFocus)
        // Back again with Backtab.
        focusOn(m)
        keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
        verify(!m.focused)
        compare(m.rawValue, "a@")
    }

    function test_caretBlinksHard() {
        const m = make({ mask: "##" })
        focusOn(m)
        const caret = findChild(m, "_caret")
        compare(caret.opacity, 1)
        const seen = []
        caret.opacityChanged.connect(() => seen.push(caret.opacity))
        tryVerify(() => seen.indexOf(0) >= 0 && seen.lastIndexOf(1) > seen.indexOf(0), 5000)
        verify(seen.every(v => v === 0 || v === 1))
    }
}
