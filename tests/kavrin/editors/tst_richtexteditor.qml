import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "RichTextEditor"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        RichTextEditor { width: 480; height: 300 }
    }

    Component {
        id: boundHost
        Item {
            id: bhost
            property string source: "<p>first</p>"
            property alias editor: ed
            width: 480
            height: 300
            RichTextEditor { id: ed; anchors.fill: parent }
            Binding { target: ed; property: "html"; value: bhost.source }
        }
    }

    SignalSpy { id: contentSpy; signalName: "contentChanged" }

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        contentSpy.target = e
        contentSpy.clear()
        return e
    }
    function edit(e) { return findChild(e, "_edit") }

    function test_styleToggles_data() {
        return [
            { tag: "bold", cmd: "bold", flag: "bold" },
            { tag: "italic", cmd: "italic", flag: "italic" },
            { tag: "underline", cmd: "underline", flag: "underline" }
        ]
    }
    function test_styleToggles(data) {
        const e = make({ html: "<p>text</p>" })
        contentSpy.clear()
        const btn = findChild(e, "_style_" + data.cmd)
        compare(edit(e).font[data.flag], false)
        mouseClick(btn)
        compare(edit(e).font[data.flag], true)
        verify(edit(e).activeFocus)
        mouseClick(btn)
        compare(edit(e).font[data.flag], false, "twice restores the base font")
        compare(contentSpy.count, 0, "the base font is no content change")
    }

    function test_focusOnlyButtons_data() {
        return [
            { tag: "S", cmd: "strikethrough" },
            { tag: "bullet", cmd: "insertUnorderedList" },
            { tag: "numbered", cmd: "insertOrderedList" },
            { tag: "code", cmd: "code" }
        ]
    }
    function test_focusOnlyButtons(data) {
        const e = make({ html: "<p>text</p>" })
        contentSpy.clear()
        const before = e.html
        const f = edit(e).font
        testCase.forceActiveFocus()
        verify(!edit(e).activeFocus)
        mouseClick(findChild(e, "_style_" + data.cmd))
        verify(edit(e).activeFocus)
        compare(e.html, before)
        compare(contentSpy.count, 0)
        compare(edit(e).font.bold, f.bold)
        compare(edit(e).font.italic, f.italic)
        compare(edit(e).font.underline, f.underline)
        compare(edit(e).font.strikeout, false)
        compare(edit(e).font.pixelSize, f.pixelSize)
    }

    function test_sizes() {
        const e = make()
        compare(edit(e).font.pixelSize, 15, "Theme.textBase until a size is chosen")
        mouseClick(findChild(e, "_size_H1"))
        compare(edit(e).font.pixelSize, 22)
        mouseClick(findChild(e, "_size_H2"))
        compare(edit(e).font.pixelSize, 18)
        mouseClick(findChild(e, "_size_H3"))
        compare(edit(e).font.pixelSize, 14)
        // The chosen size is no longer taken from the theme.
        compare(e._chosenSize, 14)
        verify(edit(e).activeFocus)
    }

    function test_contentChanged() {
        const e = make()
        const seen = []
        e.contentChanged.connect(h => seen.push(h === e.html))
        e.html = "<p>host</p>"
        compare(contentSpy.count, 1, "a host write is reported once")
        compare(seen, [true], "html is set before the signal")
        verify(e.html.indexOf("host") >= 0)
        edit(e).forceActiveFocus()
        edit(e).cursorPosition = edit(e).length
        keyClick(Qt.Key_Z)
        compare(contentSpy.count, 2)
        compare(seen, [true, true])
        verify(e.html.indexOf("hostz") >= 0)
        e.html = ""
        compare(contentSpy.count, 3)
        compare(edit(e).length, 0, "an empty html gives an empty editor")
    }

    function test_readOnly() {
        const e = make({ html: "<p>fixed</p>", readOnly: true })
        contentSpy.clear()
        const before = e.html
        edit(e).forceActiveFocus()
        keyClick(Qt.Key_Q)
        compare(e.html, before)
        compare(contentSpy.count, 0)
        mouseClick(findChild(e, "_style_bold"))
        compare(edit(e).font.bold, true, "the tool bar still acts")
        mouseClick(findChild(e, "_size_H2"))
        compare(edit(e).font.pixelSize, 18)
    }

    function test_hostBindingReachesFieldAfterEdit() {
        const host = createTemporaryObject(boundHost, testCase)
        const ed = findChild(host.editor, "_edit")
        verify(ed.getText(0, ed.length).indexOf("first") >= 0)
        ed.forceActiveFocus()
        ed.cursorPosition = ed.length
        keyClick(Qt.Key_Y)
        verify(host.editor.html.indexOf("firsty") >= 0)
        host.source = "<p>second</p>"
        compare(ed.getText(0, ed.length), "second", "the host's Binding still reaches the editor")
    }

    function test_layout() {
        const e = make()
        compare(e.implicitWidth, 480)
        compare(e.implicitHeight, 300)
        compare(findChild(e, "_toolbar").height, 36)
        compare(findChild(e, "_editArea").height, 264)
        compare(edit(e).textFormat, TextEdit.RichText)
        compare(edit(e).padding, Theme.sp4)
    }
}
