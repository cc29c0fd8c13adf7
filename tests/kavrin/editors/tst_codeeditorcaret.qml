import QtQuick
import QtTest
import Kavrin

// The editor's caret blinks after input and then rests, shown, so that an
// editor holding the focus with nothing typed draws no frames.
TestCase {
    id: testCase
    name: "CodeEditorCaret"
    width: 700
    height: 500
    visible: true
    when: windowShown

    property int frames: 0
    Connections {
        target: testCase.Window.window
        function onFrameSwapped() { testCase.frames++ }
    }

    Component {
        id: editorComponent
        Column {
            property alias editor: _editor
            property alias other: _other
            CodeEditor {
                id: _editor
                width: 520
                height: 320
                code: "SELECT 1;\nSELECT 2;"
                // Short, so that the rest comes soon; the figure is the
                // platform-free default otherwise.
                caretBlinkTimeout: 1500
            }
            TextInput { id: _other; width: 100; height: 20; text: "elsewhere" }
        }
    }

    function make() {
        const host = createTemporaryObject(editorComponent, testCase)
        verify(host !== null)
        waitForRendering(host)
        return host
    }

    function caret(ed) { return findChild(ed, "_caret") }
    function blink(ed) { return findChild(ed, "_caretBlink") }

    // Focused and idle: the caret blinks (it is hidden at some moment),
    // then rests shown, and from then on the editor draws nothing: a full
    // 1.5 s without a frame comes (a blink draws one each half flash; a
    // window system's own frame now and then only puts it off).
    function rests(ed) {
        if (Qt.styleHints.cursorFlashTime > 0)
            tryVerify(() => caret(ed) && !caret(ed).visible, 5000, "the caret blinks")
        tryVerify(() => !blink(ed).running, 5000, "the caret stops blinking")
        verify(caret(ed).visible, "a resting caret is shown")
        const quiet = 1500
        let last = Date.now()
        const start = last
        while (Date.now() - last < quiet && Date.now() - start < 4 * quiet) {
            const seen = testCase.frames
            wait(50)
            if (testCase.frames !== seen)
                last = Date.now()
        }
        verify(Date.now() - last >= quiet, "a resting caret draws no frames")
        verify(caret(ed).visible)
    }

    function test_restsAfterTimeout() {
        const host = make()
        const ed = host.editor
        ed.forceActiveFocus()
        verify(ed.textAreaFocused)
        // The text area's own blinking caret goes off.
        tryCompare(findChild(ed, "_edit"), "cursorVisible", false)
        rests(ed)
    }

    function test_inputWakesIt_data() {
        return [
            { tag: "key", wake: (host) => keyClick(Qt.Key_X) },
            { tag: "arrow key", wake: (host) => keyClick(Qt.Key_Left) },
            // At the caret's own place: the caret does not move.
            { tag: "click", wake: (host) => {
                const r = host.editor.cursorRectangle
                const e = findChild(host.editor, "_edit")
                mouseClick(e, r.x + 0.5, r.y + r.height / 2)
            } },
            { tag: "focus-in", wake: (host) => {
                host.other.forceActiveFocus()
                verify(!caret(host.editor).visible, "no caret without the focus")
                host.editor.forceActiveFocus()
            } }
        ]
    }

    function test_inputWakesIt(data) {
        const host = make()
        const ed = host.editor
        ed.forceActiveFocus()
        rests(ed)
        const before = ed.code
        data.wake(host)
        verify(ed.textAreaFocused)
        verify(blink(ed).running || Qt.styleHints.cursorFlashTime <= 0, "input makes the caret blink again")
        verify(caret(ed).visible, "input shows the caret")
        if (data.tag === "key")
            compare(ed.code, "x" + before)
        rests(ed)
    }

    // The drawn caret follows the text area's caret and is there only
    // where the text takes input.
    function test_followsTheCaret() {
        const host = make()
        const ed = host.editor
        ed.forceActiveFocus()
        const c = caret(ed)
        const x0 = c.x
        keyClick(Qt.Key_End)
        tryCompare(c, "x", ed.cursorRectangle.x)
        verify(c.x > x0)
        keyClick(Qt.Key_Down)
        tryCompare(c, "y", ed.cursorRectangle.y)
        verify(c.height > 0)
        ed.readOnly = true
        verify(!c.visible, "no caret in a read-only text")
        tryVerify(() => !blink(ed).running)
        ed.readOnly = false
        verify(c.visible)
        verify(blink(ed).running || Qt.styleHints.cursorFlashTime <= 0)
    }
}
