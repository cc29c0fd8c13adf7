import QtQuick
import QtTest
import Kavrin
import Vorla

// A text with a line past the editor's long-line limit: it goes to the view
// that draws only what is in sight, edits there write back as in the text
// area, a paste that would make such a line goes there too, and the text
// area comes back once the line is short again.
TestCase {
    id: testCase
    name: "CodeEditorLongLines"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias editor: editor
            width: 700
            height: 500

            CodeEditor {
                id: editor
                width: 520
                height: 320
                longLineLimit: 2000
            }

            SqlHighlighter {
                document: editor.textDocument
            }
        }
    }

    // The clipboard is written through a text input of the test's own.
    TextInput {
        id: clipSource
        visible: false
    }

    SignalSpy {
        id: codeSpy
        signalName: "codeChanged"
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        const ed = host.editor
        for (const key in props)
            ed[key] = props[key]
        waitForRendering(ed)
        return ed
    }

    function part(ed, name) { return findChild(ed, name) }
    function view(ed) { return part(ed, "_longView") }
    function edit(ed) { return part(ed, "_edit") }

    function putOnClipboard(text) {
        clipSource.text = text
        clipSource.selectAll()
        clipSource.copy()
    }

    function typeText(s) {
        for (let i = 0; i < s.length; ++i)
            keyClick(s[i])
    }

    function longLine(n) {
        return "select " + "x".repeat(n - 7)
    }

    // Which of the two holds a text the host writes, and what each shows.
    function test_hostTextGoesWhereItFits_data() {
        return [
            { tag: "short lines", code: "select 1\nfrom t", long: false },
            { tag: "a line at the limit", code: "a\n" + "y".repeat(2000), long: false },
            { tag: "a line past the limit", code: "a\n" + "y".repeat(2001) + "\nb", long: true },
            { tag: "one very long line", code: longLine(300000), long: true }
        ]
    }

    function test_hostTextGoesWhereItFits(data) {
        const ed = make({ code: data.code })
        compare(ed.longLines, data.long)
        compare(view(ed).visible, data.long)
        compare(edit(ed).visible, !data.long)
        compare(ed.code, data.code, "the text is the host's")
        if (data.long) {
            compare(view(ed).text, data.code)
            compare(edit(ed).length, 0, "the text area holds nothing, so nothing is highlighted")
            compare(view(ed).lineCount, data.code.split("\n").length)
        } else {
            compare(edit(ed).text, data.code)
        }
    }

    // Typing, a caret key, Backspace and undo in the view, each written back
    // to `code`; the host's own write replaces the text and its history.
    function test_editsWriteBack() {
        const text = longLine(5000) + "\nwhere 1"
        const ed = make({ code: text })
        verify(ed.longLines)
        view(ed).forceActiveFocus()
        verify(ed.textAreaFocused)
        view(ed).cursorPosition = 7
        codeSpy.target = ed
        codeSpy.clear()
        typeText("ab")
        compare(ed.code, "select ab" + text.substring(7))
        compare(ed.cursorPosition, 9)
        verify(codeSpy.count >= 1)
        keyClick(Qt.Key_Right, Qt.ShiftModifier)
        compare(ed.selectedText, "x")
        compare(ed.selectionStart, 9)
        keyClick(Qt.Key_Backspace)
        compare(ed.code, "select ab" + text.substring(8))
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(ed.code, text, "two undo steps: the removal and the typed run")
        // Tab goes through the editor's own key handling, as in the text area.
        keyClick(Qt.Key_Tab)
        compare(ed.code.substring(0, 13), "select     xx")
        ed.code = longLine(4000)
        compare(view(ed).text, ed.code)
        verify(!view(ed).canUndo)
        codeSpy.target = null
    }

    // A paste that makes a line longer than the limit goes to the view, and
    // one undo takes the text back to what it was before the paste.
    function test_longPasteGoesToTheView() {
        const ed = make({ code: "select 1\nfrom t" })
        verify(!ed.longLines)
        edit(ed).forceActiveFocus()
        edit(ed).cursorPosition = 7
        const pasted = "y".repeat(3000)
        putOnClipboard(pasted)
        edit(ed).forceActiveFocus()
        keyClick(Qt.Key_V, Qt.ControlModifier)
        verify(ed.longLines, "the paste made a long line")
        compare(ed.code, "select " + pasted + "1\nfrom t")
        verify(ed.textAreaFocused, "the view has the keyboard")
        compare(ed.cursorPosition, 7 + 3000)
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(ed.code, "select 1\nfrom t")
        // A short paste stays in the text area.
        const ed2 = make({ code: "select 1" })
        putOnClipboard(" , 2")
        edit(ed2).forceActiveFocus()
        edit(ed2).cursorPosition = 8
        keyClick(Qt.Key_V, Qt.ControlModifier)
        verify(!ed2.longLines)
        compare(ed2.code, "select 1 , 2")
    }

    // Once the longest line is under half the limit, the text area is back
    // with the text, the caret where it was, and the highlighter at work.
    function test_shortAgainReturnsToTheTextArea() {
        const ed = make({ code: "select 1\n" + "z".repeat(2500) })
        verify(ed.longLines)
        view(ed).forceActiveFocus()
        view(ed).select(9, 9 + 1400)
        keyClick(Qt.Key_Delete)
        wait(0)
        verify(ed.longLines, "1,100 characters left: still over half the limit")
        view(ed).select(9, 9 + 700)
        keyClick(Qt.Key_Delete)
        tryVerify(() => !ed.longLines, 5000)
        compare(ed.code, "select 1\n" + "z".repeat(400))
        compare(edit(ed).text, ed.code)
        compare(ed.cursorPosition, 9)
        verify(edit(ed).activeFocus, "the text area takes the keyboard back")
        compare(view(ed).length, 0, "the view lets go of the text")
        keyClick(Qt.Key_Q)
        compare(ed.code, "select 1\nq" + "z".repeat(400))
    }

    // The find bar and Replace all work on the view's text; one undo brings
    // the old text back.
    function test_findAndReplaceInTheView() {
        const ed = make({ code: "a.b " + "w".repeat(3000) + " a.b" })
        verify(ed.longLines)
        view(ed).forceActiveFocus()
        ed.openFind()
        tryVerify(() => part(ed, "_findField").activeFocus, 5000)
        typeText("a.b")
        compare(part(ed, "_matchLbl").text, "1 of 2")
        compare(ed.selectionStart, 0)
        compare(ed.selectedText, "a.b")
        ed.findNext()
        compare(ed.selectionStart, 3005)
        ed.openReplace()
        part(ed, "_replaceField").text = "c"
        ed.replaceAll()
        compare(ed.code, "c " + "w".repeat(3000) + " c")
        view(ed).undo()
        compare(ed.code, "a.b " + "w".repeat(3000) + " a.b")
    }

    // The caret far along the line is brought into view, and a wheel turn
    // over the view scrolls the text beneath it.
    function test_scrollingFollowsTheCaret() {
        const lines = []
        for (let i = 0; i < 60; ++i)
            lines.push(i === 30 ? longLine(200000) : "line " + i)
        const ed = make({ code: lines.join("\n") })
        verify(ed.longLines)
        const flick = part(ed, "_codeFlick")
        view(ed).forceActiveFocus()
        view(ed).cursorPosition = ed.code.indexOf("select") + 150000
        const r = ed.cursorRectangle
        verify(r.x > 100000)
        verify(flick.contentX <= r.x && r.x + r.width <= flick.contentX + flick.width,
               "caret at " + r.x + " in view from " + flick.contentX)
        verify(flick.contentY <= r.y && r.y + r.height <= flick.contentY + flick.height)
        compare(view(ed).contentX, flick.contentX)
        // The gutter numbers the view's lines.
        compare(part(ed, "_gutterFlick").contentHeight, flick.contentHeight)
        const y0 = flick.contentY
        mouseWheel(view(ed), 100, 100, 0, -240)
        tryVerify(() => flick.contentY > y0, 5000, "the wheel scrolls the text")
    }

    // The right-click menu over the view: the caret moves to the click
    // outside the selection, and Cut acts on the view's text.
    function test_contextMenuActsOnTheView() {
        const ed = make({ code: "a = 1 " + "m".repeat(3000) })
        verify(ed.longLines)
        const v = view(ed)
        v.forceActiveFocus()
        const menu = part(ed, "_editMenu")
        // Over the fourth character of the first line.
        const cell = (v.contentWidth) / (v.longestLine + 1)
        mouseClick(v, v.padding + 4.5 * cell, v.padding + v.lineHeight / 2, Qt.RightButton)
        tryVerify(() => menu._popup.opened, 5000)
        compare(ed.cursorPosition, 4)
        const labels = {}
        for (const entry of menu.model) {
            if (entry !== null)
                labels[entry.label] = entry
        }
        verify(labels["Cut"].disabled, "nothing selected")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu._popup.visible, 5000)
        v.select(0, 2)
        mouseClick(v, v.padding + 1 * cell, v.padding + v.lineHeight / 2, Qt.RightButton)
        tryVerify(() => menu._popup.opened, 5000)
        compare(ed.selectedText, "a ", "a click inside the selection keeps it")
        const entries = menu.model
        let cut = -1
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i] !== null && entries[i].label === "Cut")
                cut = i
        }
        verify(!entries[cut].disabled)
        menu.triggered(cut, entries[cut])
        compare(ed.code, "= 1 " + "m".repeat(3000))
        keyClick(Qt.Key_Escape)
    }
}
