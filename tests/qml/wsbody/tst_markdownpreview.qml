import QtQuick
import QtTest
import Kavrin
import Vorla
import WsBodyProbe

// The Markdown preview beside the real screen's editor: blocks per segment,
// the pause before a parse, the Copy button's text on the clipboard, and no
// remote fetch from Markdown the text carries.
TestCase {
    id: tc
    name: "MarkdownPreview"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f)
                return f
        }
        return null
    }
    // The blocks in order, as "md:" or "sql:" and their text.
    function blockItems(preview) {
        const list = find(preview, "previewList")
        const out = []
        for (let i = 0; i < list.count; ++i)
            out.push(list.itemAtIndex(i))
        return out
    }
    function blocks(preview) {
        return blockItems(preview).map(b => {
            if (b._face.objectName === "previewCode")
                compare(b._face.code, b.blockText)
            return (b._face.objectName === "previewMarkdown" ? "md:" : "sql:") + b.blockText
        })
    }

    property var ws: null
    property var preview: null
    function init() {
        const id = WorkspaceManager.createWorkspace("mdp " + Date.now() + Math.random(), [])
        WorkspaceManager.activeWorkspaceId = id
        ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._showPreview = true
        preview = find(ws, "markdownPreview")
        verify(preview)
    }
    function show(text) {
        ws.queryEditor.setSql(text)
        compare(preview.sql, ws.queryEditor.sql)
        tryVerify(() => JSON.stringify(preview._segments) === JSON.stringify(MarkdownDoc.segments(preview.sql)))
        waitForItemPolished(find(preview, "previewList"))
    }

    function test_blocks_data() {
        return [
            { tag: "empty", sql: "", want: [] },
            { tag: "blank", sql: "  \n\t ", want: [] },
            { tag: "no block", sql: "  select 1;\n", want: ["sql:select 1;"] },
            { tag: "heading then sql", sql: "/* @md\n# Daily\n*/\nSELECT 2", want: ["md:# Daily", "sql:SELECT 2"] },
            { tag: "sql around", sql: "select 1;\n/*@md note */\nselect 2;", want: ["sql:select 1;", "md:note", "sql:select 2;"] },
            { tag: "two md blocks", sql: "/* @md a */\n  \n/* @md b */", want: ["md:a", "md:b"] },
            { tag: "unterminated", sql: "select 1;\n/* @md tail\nselect 3", want: ["sql:select 1;", "md:tail\nselect 3"] },
            { tag: "plain comment stays sql", sql: "/* not md */ select 4", want: ["sql:/* not md */ select 4"] },
            { tag: "blank md block", sql: "/* @md   */", want: [] }
        ]
    }
    function test_blocks(data) {
        show(data.sql)
        compare(blocks(preview), data.want)
        compare(find(preview, "previewEmpty").visible, data.want.length === 0)
        const items = blockItems(preview)
        for (let i = 0; i < items.length; ++i) {
            const face = items[i]._face
            if (face.objectName === "previewCode") {
                compare(face.language, "sql")
                compare(face.followTheme, true)
                compare(face.wrapText, true)
            }
        }
    }

    function test_emptyTextWidth() {
        show("")
        const empty = find(preview, "previewEmpty")
        compare(empty.text, "Write SQL with /* @md \u2026 */ comment blocks to build a literate document. "
                            + "Markdown renders here; export it from the editor's \u00b7\u00b7\u00b7 menu.")
        ws._showSchema = false
        ws._showSidebar = false
        find(ws, "editorRow").ratio = 0.25
        tryVerify(() => preview.width - 2 * Theme.sp6 > 320)
        compare(empty.width, 320)
        ws._showSchema = true
        ws._showSidebar = true
        find(ws, "editorRow").ratio = 0.8
        tryVerify(() => preview.width < 300)
        compare(empty.width, preview.width - 2 * Theme.sp6)
        verify(empty.lineCount > 1)
    }

    // Typing faster than the pause leaves the blocks as they were. A hidden
    // preview does not parse at all (a 20 MB line laid out on every pause
    // froze the window for seconds): it parses once it is shown again.
    function test_parsesAfterThePause() {
        show("select 1")
        ws.queryEditor.setSql("select 2")
        ws.queryEditor.setSql("select 3")
        compare(blocks(preview), ["sql:select 1"])
        tryVerify(() => blocks(preview).join() === "sql:select 3")
        ws._showPreview = false
        tryCompare(preview, "visible", false)
        ws.queryEditor.setSql("select 4")
        verify(preview._stale)
        compare(preview._segments[0].text, "select 3")
        ws._showPreview = true
        tryCompare(preview, "visible", true)
        compare(preview._segments[0].text, "select 4")
        compare(preview._stale, false)
    }

    function test_copyPutsTheBlockOnTheClipboard() {
        const code = "select 'a\u00a0b'\r\n  from t"
        show("/* @md x */\n" + code)
        Probe.setClipboard("before")
        let block = null
        const items = blockItems(preview)
        for (let i = 0; i < items.length; ++i)
            if (items[i]._face.objectName === "previewCode")
                block = items[i]._face
        verify(block)
        mouseClick(find(block, "_copyArea"))
        compare(Probe.clipboard(), block.code)
        verify(block.code.indexOf("from t") > 0)
    }

    function test_noRemoteFetch() {
        const port = Probe.watchPort()
        verify(port > 0)
        show("/* @md\n![x](http://127.0.0.1:" + port + "/a.png)\n<img src=\"http://127.0.0.1:" + port + "/b\">\n*/")
        waitForRendering(preview)
        // The window in which a fetch would have reached the listener.
        wait(1000)
        compare(Probe.watchConnections(), 0)
    }
}
