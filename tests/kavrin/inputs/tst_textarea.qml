import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Textarea"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: areaComponent
        Item {
            property alias area: area
            property alias after: after
            width: 400
            height: 400
            Textarea {
                id: area
                x: 20
                y: 20
            }
            TextInput {
                id: after
                x: 20
                y: 380
                width: 100
                height: 20
                activeFocusOnTab: true
            }
        }
    }

    function make(props) {
        const host = createTemporaryObject(areaComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.area[key] = props[key]
        return host
    }

    function part(area, name) { return findChild(area, name) }

    function lines(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push("line " + i)
        return out.join("\n")
    }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_boxHeight_data() {
        return [
            { tag: "four rows", rows: 4, height: 120 },
            { tag: "eight rows", rows: 8, height: 216 },
            { tag: "one row", rows: 1, height: 48 }
        ]
    }

    function test_boxHeight(data) {
        const host = make({ rows: data.rows })
        const field = part(host.area, "_field")
        tryCompare(field, "height", data.height)
        tryCompare(host.area, "implicitHeight", data.height)
    }

    function test_autoGrowFollowsTheText() {
        const host = make({ autoGrow: true })
        const field = part(host.area, "_field")
        const editor = part(host.area, "_area")
        tryCompare(field, "height", editor.contentHeight + 24)
        const one = field.height
        verify(Math.abs(one - 24 - editor.font.pixelSize * 1.2) < 6, "one line: " + one)
        host.area.text = "a\nb\nc"
        tryCompare(field, "height", editor.contentHeight + 24)
        verify(field.height > one)
        verify(!part(host.area, "_vbar").visible)
        host.area.text = ""
        tryCompare(field, "height", one)
    }

    function test_heightChangesAnimate() {
        const host = make({})
        const field = part(host.area, "_field")
        tryCompare(field, "height", 120)
        // The change starts the field's own eased animation: a loaded
        // machine may show few of its frames, so the animation is read, not
        // the frames counted.
        const anim = host.area._heightAnimation
        verify(anim)
        host.area.rows = 8
        verify(anim.running, "the height animates")
        compare(anim.duration, Theme.durationFast)
        compare(anim.easing.type, Easing.OutCubic)
        tryCompare(field, "height", 216, 5000)
        tryCompare(host.area, "implicitHeight", 216)
    }

    function test_counter_data() {
        return [
            { tag: "limit", maxLength: 280, text: "Hello world!", shown: "12 / 280", over: false },
            { tag: "empty with limit", maxLength: 280, text: "", shown: "0 / 280", over: false },
            { tag: "no limit", maxLength: 0, text: "abc", shown: "3", over: false },
            { tag: "negative limit", maxLength: -5, text: "abc", shown: "3", over: false },
            { tag: "at the limit", maxLength: 3, text: "abc", shown: "3 / 3", over: false },
            { tag: "one past the limit", maxLength: 3, text: "abcd", shown: "4 / 3", over: true },
            { tag: "an emoji counts two", maxLength: 3, text: "ab\ud83d\ude00", shown: "4 / 3", over: true },
            { tag: "a line break counts one", maxLength: 0, text: "a\nb", shown: "3", over: false }
        ]
    }

    function test_counter(data) {
        const host = make({ showCount: true, maxLength: data.maxLength })
        host.area.text = data.text
        const counter = part(host.area, "_counter")
        compare(counter.text, data.shown)
        compare(host.area.overLimit, data.over)
        verify(Qt.colorEqual(counter.color, data.over ? Theme.errorText : Theme.textDisabled))
        compare(host.area.text, data.text, "nothing is cut")
    }

    function test_typingPastTheLimitIsKept() {
        const host = make({ showCount: true, maxLength: 280 })
        host.area.text = "x".repeat(280)
        verify(!host.area.overLimit)
        const editor = part(host.area, "_area")
        editor.forceActiveFocus()
        editor.cursorPosition = editor.length
        keyClick(Qt.Key_Y)
        compare(host.area.text.length, 281)
        verify(host.area.overLimit)
        keyClick(Qt.Key_Backspace)
        verify(!host.area.overLimit)
    }

    function test_scrollBarOnlyWhenTaller() {
        const host = make({ rows: 4 })
        const flick = part(host.area, "_flick")
        const bar = part(host.area, "_vbar")
        const editor = part(host.area, "_area")
        const fullWidth = flick.width
        host.area.text = "short"
        verify(!bar.visible)
        // Exactly as tall as the view: still no bar.
        let n = 1
        host.area.text = lines(n)
        while (editor.contentHeight < flick.height) {
            ++n
            host.area.text = lines(n)
        }
        if (editor.contentHeight === flick.height) {
            wait(20)
            verify(!bar.visible, "as tall as the view")
            ++n
            host.area.text = lines(n)
        }
        verify(editor.contentHeight > flick.height)
        tryVerify(() => bar.visible, 5000, "taller than the view")
        compare(flick.width, fullWidth - bar.width)
        host.area.text = lines(2)
        tryVerify(() => !bar.visible, 5000)
        compare(flick.width, fullWidth)
    }

    function test_caretStaysInView() {
        const host = make({ rows: 4 })
        host.area.text = lines(30)
        const editor = part(host.area, "_area")
        const flick = part(host.area, "_flick")
        editor.forceActiveFocus()
        editor.cursorPosition = editor.length
        keyClick(Qt.Key_Z)
        tryVerify(() => flick.contentY > 0, 5000)
        const caret = editor.cursorRectangle
        verify(caret.y >= flick.contentY - 1 && caret.y + caret.height <= flick.contentY + flick.height + 1,
               "caret at " + caret.y + " in view from " + flick.contentY)
        compare(flick.contentY + flick.height, flick.contentHeight)
    }

    function test_tabMovesFocus_data() {
        return [ { tag: "editable", readOnly: false }, { tag: "read-only", readOnly: true } ]
    }

    function test_tabMovesFocus(data) {
        const host = make({ readOnly: data.readOnly })
        host.area.text = "a\tb"
        const editor = part(host.area, "_area")
        mouseClick(editor, 5, 5)
        verify(editor.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(host.after.activeFocus, "Tab moves on")
        compare(host.area.text, "a\tb", "no tab typed and the host's tab kept")
        if (!data.readOnly) {
            mouseClick(editor, 5, 5)
            keyClick(Qt.Key_Q)
            verify(host.area.text.indexOf("q") >= 0)
        }
    }

    function test_border_data() {
        return [
            { tag: "rest", border: "border", width: 1 },
            { tag: "hover", hover: true, border: "borderStrong", width: 1 },
            { tag: "focus", focus: true, hover: true, border: "primary", width: 2 },
            { tag: "error", error: true, hover: true, border: "error", width: 1 },
            { tag: "error and focus", error: true, focus: true, border: "error", width: 2 },
            { tag: "disabled", disabled: true, hover: true, border: "border", width: 1, fill: "panel", text: "textDisabled" }
        ]
    }

    function test_border(data) {
        const host = make({ label: "SQL", helper: "Any statement", errorText: data.error ? "Required" : "", enabled: !data.disabled })
        host.area.text = "SELECT 1"
        const field = part(host.area, "_field")
        if (data.focus)
            part(host.area, "_area").forceActiveFocus()
        if (data.hover)
            mouseMove(field, 30, 30)
        tryVerify(() => Qt.colorEqual(field.border.color, Theme[data.border]), 5000, "border " + field.border.color)
        compare(field.border.width, data.width)
        verify(Qt.colorEqual(field.color, Theme[data.fill || "surface"]))
        verify(Qt.colorEqual(part(host.area, "_area").color, Theme[data.text || "textPrimary"]))
        const caption = part(host.area, "_caption")
        const message = part(host.area, "_message")
        verify(Qt.colorEqual(caption.color, data.error ? Theme.errorText : Theme.textSecondary))
        verify(Qt.colorEqual(message.color, data.error ? Theme.errorText : Theme.textSecondary))
        compare(message.text, data.error ? "Required" : "Any statement")
    }

    function test_disabledCannotBeClickedInto() {
        const host = make({ enabled: false })
        mouseClick(part(host.area, "_field"), 30, 30)
        verify(!part(host.area, "_area").activeFocus)
    }

    function test_readOnlySelectsButDoesNotEdit() {
        const host = make({ readOnly: true })
        host.area.text = "fixed text"
        const editor = part(host.area, "_area")
        mouseClick(editor, 5, 5)
        verify(editor.activeFocus)
        tryVerify(() => Qt.colorEqual(part(host.area, "_field").border.color, Theme.primary), 5000)
        keyClick(Qt.Key_X)
        compare(host.area.text, "fixed text")
        editor.selectAll()
        compare(editor.selectedText, "fixed text")
        verify(Qt.colorEqual(editor.selectionColor, Theme.primary))
    }

    function test_captionAndFooterSizes() {
        const host = make({})
        tryCompare(host.area, "implicitHeight", 120)
        host.area.label = "SQL"
        const caption = part(host.area, "_caption")
        tryCompare(host.area, "implicitHeight", 120 + caption.implicitHeight + 4)
        host.area.label = ""
        host.area.showCount = true
        const counter = part(host.area, "_counter")
        tryCompare(host.area, "implicitHeight", 120 + counter.implicitHeight + 4)
        host.area.placeholderText = "SELECT \u2026"
        host.area.text = ""
        const placeholder = part(host.area, "_placeholder")
        verify(placeholder.visible)
        compare(placeholder.text, "SELECT \u2026")
        host.area.text = "x"
        verify(!placeholder.visible)
    }
}
