import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MarkdownEditor"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        MarkdownEditor { width: 640; height: 400 }
    }

    // A host that drives `text` through a Binding element.
    Component {
        id: boundHost
        Item {
            id: bhost
            property string source: "first"
            property alias editor: ed
            width: 640
            height: 400
            MarkdownEditor { id: ed; anchors.fill: parent }
            Binding { target: ed; property: "text"; value: bhost.source }
        }
    }

    SignalSpy { id: editingSpy; signalName: "editingChanged" }

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        editingSpy.target = e
        editingSpy.clear()
        return e
    }

    function test_toHtml_data() {
        return [
            { tag: "the example", md: "# Title\n\nSome **bold** & *it*", html: "<h1>Title</h1><br/><p>Some <b>bold</b> &amp; <i>it</i></p>" },
            { tag: "empty", md: "", html: "<br/>" },
            { tag: "trailing line feed", md: "a\n", html: "<p>a</p><br/>" },
            { tag: "no space after #", md: "#Title", html: "<p>#Title</p>" },
            { tag: "four number signs", md: "#### x", html: "<p>#### x</p>" },
            { tag: "h2", md: "## x", html: "<h2>x</h2>" },
            { tag: "h3 keeps further spaces", md: "###  x", html: "<h3> x</h3>" },
            { tag: "quote without space", md: ">quote", html: "<p>&gt;quote</p>" },
            { tag: "bare quote marker", md: "> ", html: "<blockquote></blockquote>" },
            { tag: "star item is a paragraph", md: "* item", html: "<p>* item</p>" },
            { tag: "list item", md: "- a", html: "<li>a</li>" },
            { tag: "leading space", md: " # x", html: "<p> # x</p>" },
            { tag: "markup shows as typed", md: "<b>x</b>", html: "<p>&lt;b&gt;x&lt;/b&gt;</p>" },
            { tag: "an entity shows as typed", md: "&lt;", html: "<p>&amp;lt;</p>" },
            { tag: "quotes", md: "\"a\" 'b'", html: "<p>&quot;a&quot; 'b'</p>" },
            { tag: "lone bold marker", md: "**", html: "<p>**</p>" },
            { tag: "four stars", md: "****", html: "<p>****</p>" },
            { tag: "unpaired bold", md: "**bold", html: "<p>**bold</p>" },
            { tag: "empty code", md: "``", html: "<p>``</p>" },
            { tag: "bold in italic", md: "***x***", html: "<p><i><b>x</b></i></p>" },
            { tag: "bold inside italic", md: "*a **b** c*", html: "<p><i>a <b>b</b> c</i></p>" },
            { tag: "italic cannot sit in bold", md: "**a *b* c**", html: "<p>*<i>a </i>b<i> c</i>*</p>" },
            { tag: "markers inside code", md: "- `x*y*`", html: "<li><code>x<i>y</i></code></li>" },
            { tag: "two code spans", md: "`a` `b`", html: "<p><code>a</code> <code>b</code></p>" },
            { tag: "dash line", md: "\n---\n", html: "<br/><p>---</p><br/>" },
            { tag: "an image stays text", md: "<img src=\"http://127.0.0.1:9/p.png\">", html: "<p>&lt;img src=&quot;http://127.0.0.1:9/p.png&quot;&gt;</p>" }
        ]
    }
    function test_toHtml(data) {
        const e = make()
        compare(e._toHtml(data.md), data.html)
    }

    function test_toolbar_data() {
        return [
            { tag: "bold", label: "B", insert: "**bold**" },
            { tag: "italic", label: "I", insert: "*italic*" },
            { tag: "code", label: "`", insert: "`code`" },
            { tag: "h1", label: "H1", insert: "# " },
            { tag: "h2", label: "H2", insert: "## " },
            { tag: "rule", label: "\u2014", insert: "\n---\n" }
        ]
    }
    function test_toolbar(data) {
        const e = make({ text: "hello world" })
        const ed = findChild(e, "_editor")
        // A selection of "world", cursor at its end.
        ed.select(6, 11)
        compare(ed.cursorPosition, 11)
        editingSpy.clear()
        const btn = findChild(e, "_tbBtn_" + data.label)
        verify(btn !== null)
        mouseClick(btn)
        compare(e.text, "hello world" + data.insert)
        compare(editingSpy.count, 1)
        compare(editingSpy.signalArguments[0][0], e.text)
        compare(e.text.substring(6, 11), "world", "the selected text stays in place")
        verify(ed.activeFocus, "the editor has the focus")
    }

    function test_insertMidLine() {
        const e = make({ text: "ab" })
        const ed = findChild(e, "_editor")
        ed.cursorPosition = 1
        mouseClick(findChild(e, "_tbBtn_H1"))
        compare(e.text, "a# b")
        compare(e._toHtml(e.text), "<p>a# b</p>", "not at the line start: no heading")
    }

    function test_previewSwitch() {
        const e = make()
        const label = findChild(e, "_pvLabel")
        compare(label.text, "Editor")
        compare(findChild(e, "_editorPane").width, 320)
        mouseClick(findChild(e, "_pvSwitch"))
        compare(e.showPreview, false)
        compare(label.text, "Preview")
        compare(findChild(e, "_editorPane").width, 640)
        verify(!findChild(e, "_previewPane").visible)
        mouseClick(findChild(e, "_pvSwitch"))
        compare(e.showPreview, true)
        e.showToolbar = false
        compare(findChild(e, "_panes").height, 400)
        e.showToolbar = true
        compare(findChild(e, "_panes").height, 364)
    }

    function test_editingChanged() {
        // A non-empty starting text reaches the editor once, at creation.
        const seen = []
        const e = createTemporaryObject(editorComponent, testCase, { text: "start" })
        verify(e !== null)
        compare(findChild(e, "_editor").text, "start")
        editingSpy.target = e
        editingSpy.clear()
        e.textChanged.connect(() => seen.push("text:" + e.text))
        e.editingChanged.connect(t => seen.push("edit:" + t + ":" + e.text))
        e.text = "start"
        compare(editingSpy.count, 0, "the same value emits nothing")
        e.text = "next"
        compare(editingSpy.count, 1)
        verify(seen.indexOf("edit:next:next") >= 0, "text is set before the signal")
        seen.length = 0
        const ed = findChild(e, "_editor")
        ed.forceActiveFocus()
        ed.cursorPosition = ed.length
        keyClick(Qt.Key_X)
        compare(editingSpy.count, 2)
        compare(seen, ["text:nextx", "edit:nextx:nextx"], "an edit writes text before the signal")
        compare(e.text, "nextx")
        compare(findChild(e, "_preview").text, "<p>nextx</p>")
    }

    function test_createdEmptyEmitsNothing() {
        const e = createTemporaryObject(editorComponent, testCase)
        editingSpy.target = e
        // Nothing may have fired before the spy: the empty text is no change.
        compare(editingSpy.count, 0)
        compare(findChild(e, "_preview").text, "<br/>")
    }

    function test_hostBindingReachesFieldAfterEdit() {
        const host = createTemporaryObject(boundHost, testCase)
        const ed = findChild(host.editor, "_editor")
        compare(ed.text, "first")
        ed.forceActiveFocus()
        ed.cursorPosition = ed.length
        keyClick(Qt.Key_Y)
        compare(host.editor.text, "firsty")
        host.source = "second"
        compare(ed.text, "second", "the host's Binding still reaches the field")
        compare(host.editor.text, "second")
    }
}
