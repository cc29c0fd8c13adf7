import QtQuick
import QtTest
import Kavrin
import Vorla

// A whole new text of thousands of lines (replaceText, as Format does) goes
// into the text area over several frames: it ends exactly as given, one undo
// gives the old text back, `code` never holds a half of it, and whatever
// the user or the host does meanwhile is neither lost nor written over.
TestCase {
    id: testCase
    name: "CodeEditorApply"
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
            }

            SqlHighlighter {
                document: editor.textDocument
                firstViewLine: editor.firstShownLine
                lastViewLine: editor.lastShownLine
            }
        }
    }

    SignalSpy {
        id: codeSpy
        signalName: "codeChanged"
    }

    function make(code) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        host.editor.code = code
        waitForRendering(host.editor)
        return host
    }

    function edit(ed) { return findChild(ed, "_edit") }

    // A script of `n` statements on one line each, and a formatting of it
    // with the keywords upper-cased and each clause on a line of its own;
    // every fifth statement is left as it was, as a formatter leaves a line
    // that is already in shape.
    function script(n) {
        const lines = []
        for (let i = 0; i < n; ++i)
            lines.push("select a, b from t" + (i % 7) + " where x = " + i + ";")
        return lines.join("\n")
    }
    function formatted(n) {
        const lines = []
        for (let i = 0; i < n; ++i) {
            if (i % 5 === 0)
                lines.push("select a, b from t" + (i % 7) + " where x = " + i + ";")
            else
                lines.push("SELECT a,\n       b\nFROM t" + (i % 7) + "\nWHERE x = " + i + ";")
        }
        return lines.join("\n")
    }

    function test_endsOnTheNewText_data() {
        return [
            { tag: "more lines than before", from: script(4000), to: formatted(4000), pieces: true },
            { tag: "fewer lines than before", from: formatted(4000), to: script(4000), pieces: true },
            { tag: "into an empty text", from: "", to: formatted(4000), pieces: true },
            { tag: "the whole text taken away", from: formatted(4000), to: "", pieces: false },
            { tag: "only the end changes", from: script(4000), to: script(4000) + "\n-- the end", pieces: false },
            { tag: "only the start changes", from: script(4000), to: "-- first\n" + script(4000), pieces: false },
            { tag: "a short text", from: "select 1", to: "SELECT\n  1", pieces: false }
        ]
    }

    function test_endsOnTheNewText(data) {
        const ed = make(data.from).editor
        const e = edit(ed)
        codeSpy.target = ed
        codeSpy.clear()
        ed.replaceText(data.to)
        // The editor's text is the new one at once, said once, while the
        // text area takes many new lines in over several frames and a few
        // changed ones at once.
        compare(ed.applying, data.pieces)
        compare(ed.code, data.to)
        compare(codeSpy.count, 1)
        tryCompare(ed, "applying", false, 20000)
        compare(codeSpy.count, 1, "no half text in between")
        compare(e.text, data.to)
        compare(ed.code, data.to)
        compare(e.cursorPosition, data.to.length, "the caret at the end")
        e.forceActiveFocus()
        keySequence(StandardKey.Undo)
        compare(e.text, data.from, "one undo gives the old text back")
        compare(ed.code, data.from)
        keySequence(StandardKey.Redo)
        compare(e.text, data.to, "redo puts the new text back")
        compare(ed.code, data.to)
    }

    // The user's and the host's edits made while the text goes in: each one
    // first gets the whole new text, then acts on it; one undo takes back
    // that edit alone, the next the whole replacement.
    function test_editDuringTheApply_data() {
        const to = formatted(4000)
        const from = script(4000)
        return [
            { tag: "a typed key", act: (ed) => keyClick(Qt.Key_X), text: to + "x", undone: [to, from] },
            { tag: "an insertion at the caret", act: (ed) => ed.insertAtCursor(" -- mine"),
              text: to + " -- mine", undone: [to, from] },
            // Its removal and insertion are a step each.
            { tag: "a completion's replacement at the top", act: (ed) => ed.replaceRange(0, 6, "SELECT"),
              text: "SELECT" + to.slice(6), undone: [to.slice(6), to, from] },
            { tag: "another whole text", act: (ed) => ed.replaceText("select 2"),
              text: "select 2", undone: [to, from] },
            { tag: "the undo key", act: (ed) => keySequence(StandardKey.Undo), text: from, undone: [] },
            // A new text from the host (another tab) starts the history anew.
            { tag: "the host's new text", act: (ed) => { ed.code = "select 3" }, text: "select 3", undone: [] }
        ]
    }

    function test_editDuringTheApply(data) {
        const ed = make(data.undone.length > 0 ? data.undone[data.undone.length - 1] : script(4000)).editor
        const e = edit(ed)
        e.forceActiveFocus()
        ed.replaceText(formatted(4000))
        verify(ed.applying, "the text is still going in")
        data.act(ed)
        verify(!ed.applying)
        compare(e.text, data.text)
        compare(ed.code, data.text)
        // Nothing more comes in afterwards.
        waitForRendering(ed)
        waitForRendering(ed)
        compare(e.text, data.text)
        for (const back of data.undone) {
            e.forceActiveFocus()
            keySequence(StandardKey.Undo)
            compare(e.text, back)
        }
    }

    // A change to the document from outside the editor's own calls stops
    // the pieces where they are: that change stays, and the editor's text
    // is the document's.
    function test_outsideChangeStopsIt() {
        const ed = make(script(4000)).editor
        const e = edit(ed)
        ed.replaceText(formatted(4000))
        verify(ed.applying)
        compare(KavrinTextEdits.replaceRanges(ed.textDocument, [0], 0, "-- outside\n"), 1)
        tryCompare(ed, "applying", false, 20000)
        verify(e.text.startsWith("-- outside\n"), e.text.slice(0, 40))
        compare(ed.code, e.text)
        waitForRendering(ed)
        verify(e.text.startsWith("-- outside\n"))
        compare(ed.code, e.text)
    }

    // An editor destroyed halfway leaves nothing behind that runs later;
    // a new one takes a whole text in as usual.
    function test_destroyedHalfway() {
        const host = make(script(4000))
        host.editor.replaceText(formatted(4000))
        verify(host.editor.applying)
        host.destroy()
        waitForRendering(testCase)
        waitForRendering(testCase)
        const ed = make(script(3000)).editor
        ed.replaceText(formatted(3000))
        tryCompare(ed, "applying", false, 20000)
        compare(edit(ed).text, formatted(3000))
    }
}
