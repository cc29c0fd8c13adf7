import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "KeybindingInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: recorderComponent
        KeybindingInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 200; width: 100; height: 20; activeFocusOnTab: true }
    }

    SignalSpy { id: committedSpy; signalName: "bindingCommitted" }

    function make(props) {
        const k = createTemporaryObject(recorderComponent, testCase, props || {})
        verify(k !== null)
        committedSpy.target = k
        committedSpy.clear()
        return k
    }

    function label(k) { return findChild(k, "_label") }
    function startRecording(k) {
        mouseClick(k, 20, 18)
        verify(k.recording)
        verify(findChild(k, "_capture").activeFocus)
    }

    function test_idleLook_data() {
        return [
            { tag: "empty", binding: "", text: "Click to record shortcut", color: Theme.textDisabled, clear: false },
            { tag: "bound", binding: "Ctrl+S", text: "Ctrl+S", color: Theme.textPrimary, clear: true },
        ]
    }

    function test_idleLook(data) {
        const k = make({ keybinding: data.binding })
        compare(k.implicitWidth, 220)
        compare(k.implicitHeight, 36)
        compare(label(k).text, data.text)
        compare(label(k).color, data.color)
        compare(findChild(k, "_glyph").name, Icons.keyboard)
        compare(findChild(k, "_clear").visible, data.clear)
        compare(findChild(k, "_field").border.width, 1)
    }

    function test_recordingLook_data() {
        return [
            { tag: "empty", binding: "", text: "Press keys\u2026" },
            { tag: "bound", binding: "F5", text: "F5" },
        ]
    }

    function test_recordingLook(data) {
        const k = make({ keybinding: data.binding })
        startRecording(k)
        compare(label(k).text, data.text)
        compare(label(k).color, Theme.primaryText)
        compare(findChild(k, "_glyph").name, Icons.record)
        compare(findChild(k, "_clear").visible, false)
        const field = findChild(k, "_field")
        compare(field.border.width, 2)
        tryCompare(field, "color", Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08))
    }

    function test_records_data() {
        return [
            { tag: "ctrl shift p", key: Qt.Key_P, mods: Qt.ControlModifier | Qt.ShiftModifier, want: "Ctrl+Shift+P" },
            { tag: "all four", key: Qt.Key_K, mods: Qt.MetaModifier | Qt.ShiftModifier | Qt.AltModifier | Qt.ControlModifier, want: "Ctrl+Alt+Shift+Meta+K" },
            { tag: "F5", key: Qt.Key_F5, mods: Qt.NoModifier, want: "F5" },
            { tag: "F12", key: Qt.Key_F12, mods: Qt.NoModifier, want: "F12" },
            { tag: "Tab", key: Qt.Key_Tab, mods: Qt.NoModifier, want: "Tab" },
            { tag: "letter lower case typed", key: Qt.Key_A, mods: Qt.NoModifier, want: "A" },
            { tag: "digit", key: Qt.Key_7, mods: Qt.AltModifier, want: "Alt+7" },
            { tag: "space", key: Qt.Key_Space, mods: Qt.NoModifier, want: "Space" },
            { tag: "return", key: Qt.Key_Return, mods: Qt.NoModifier, want: "Return" },
            { tag: "delete", key: Qt.Key_Delete, mods: Qt.NoModifier, want: "Delete" },
            { tag: "home", key: Qt.Key_Home, mods: Qt.NoModifier, want: "Home" },
            { tag: "end", key: Qt.Key_End, mods: Qt.NoModifier, want: "End" },
            { tag: "page up", key: Qt.Key_PageUp, mods: Qt.NoModifier, want: "PgUp" },
            { tag: "page down", key: Qt.Key_PageDown, mods: Qt.NoModifier, want: "PgDn" },
            { tag: "arrows", key: Qt.Key_Left, mods: Qt.ShiftModifier, want: "Shift+Left" },
            { tag: "right", key: Qt.Key_Right, mods: Qt.NoModifier, want: "Right" },
            { tag: "up", key: Qt.Key_Up, mods: Qt.NoModifier, want: "Up" },
            { tag: "down", key: Qt.Key_Down, mods: Qt.NoModifier, want: "Down" },
            { tag: "backspace", key: Qt.Key_Backspace, mods: Qt.NoModifier, want: "Backspace" },
            { tag: "keypad flag adds nothing", key: Qt.Key_5, mods: Qt.KeypadModifier, want: "5" },
        ]
    }

    function test_records(data) {
        const k = make({ keybinding: "Old" })
        startRecording(k)
        keyClick(data.key, data.mods)
        compare(k.keybinding, data.want)
        compare(committedSpy.count, 1)
        compare(committedSpy.signalArguments[0][0], data.want)
        compare(k.recording, false)
        verify(!findChild(k, "_capture").activeFocus)
    }

    // Keys without a label end recording and keep the old binding, also with
    // modifiers held.
    function test_unlabelledKeys_data() {
        return [
            { tag: "ctrl semicolon", key: Qt.Key_Semicolon, mods: Qt.ControlModifier },
            { tag: "punctuation", key: Qt.Key_Comma, mods: Qt.NoModifier },
            { tag: "keypad enter", key: Qt.Key_Enter, mods: Qt.KeypadModifier },
            { tag: "shift 1", key: Qt.Key_Exclam, mods: Qt.ShiftModifier },
            { tag: "F13", key: Qt.Key_F13, mods: Qt.NoModifier },
        ]
    }

    function test_unlabelledKeys(data) {
        const k = make({ keybinding: "Ctrl+S" })
        startRecording(k)
        keyClick(data.key, data.mods)
        compare(k.keybinding, "Ctrl+S")
        compare(committedSpy.count, 0)
        compare(k.recording, false)
    }

    function test_modifierAloneKeepsRecording() {
        const k = make()
        startRecording(k)
        keyPress(Qt.Key_Shift)
        keyRelease(Qt.Key_Shift)
        keyClick(Qt.Key_Control)
        verify(k.recording)
        compare(committedSpy.count, 0)
        keyClick(Qt.Key_Q, Qt.ShiftModifier)
        compare(k.keybinding, "Shift+Q")
    }

    function test_cancel() {
        const k = make({ keybinding: "Ctrl+S" })
        startRecording(k)
        keyClick(Qt.Key_Escape)
        verify(!k.recording)
        compare(k.keybinding, "Ctrl+S")
        startRecording(k)
        mouseClick(k, 20, 18)
        verify(!k.recording)
        compare(k.keybinding, "Ctrl+S")
        compare(committedSpy.count, 0)
    }

    function test_repeatEmitsAgain() {
        const k = make()
        startRecording(k)
        keyClick(Qt.Key_B, Qt.ControlModifier)
        startRecording(k)
        keyClick(Qt.Key_B, Qt.ControlModifier)
        compare(committedSpy.count, 2)
        compare(committedSpy.signalArguments[1][0], "Ctrl+B")
    }

    function test_clear() {
        const k = make({ keybinding: "Ctrl+S" })
        const clear = findChild(k, "_clear")
        mouseClick(clear)
        compare(k.keybinding, "")
        compare(committedSpy.count, 1)
        compare(committedSpy.signalArguments[0][0], "")
        verify(!k.recording)
        verify(!clear.visible)
    }

    function test_hostRecordingMovesTheCaptureFocus() {
        const k = make()
        k.recording = true
        verify(findChild(k, "_capture").focus)
        keyClick(Qt.Key_H, Qt.AltModifier)
        compare(k.keybinding, "Alt+H")
        k.recording = true
        k.recording = false
        verify(!findChild(k, "_capture").focus)
        // The focus still follows recording after a recorded key.
        startRecording(k)
        keyClick(Qt.Key_G)
        verify(!findChild(k, "_capture").focus)
        k.recording = true
        verify(findChild(k, "_capture").focus)
    }

    function test_hostWritesEmitNothing() {
        const k = make()
        k.keybinding = "Alt+X"
        compare(label(k).text, "Alt+X")
        compare(committedSpy.count, 0)
    }

    function test_keysElsewhereAreNotCaptured() {
        const k = make({ keybinding: "Ctrl+S" })
        const other = createTemporaryObject(neighbourComponent, testCase)
        startRecording(k)
        other.forceActiveFocus()
        keyClick(Qt.Key_X)
        verify(k.recording, "recording outlives a focus loss")
        compare(k.keybinding, "Ctrl+S")
        compare(other.text, "x")
    }
}
