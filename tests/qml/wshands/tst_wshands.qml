import QtQuick
import QtTest
import Kavrin
import Vorla

// The workspace under a user's hands, in the real screen over a SQLite file
// at the two window sizes a user meets: the editor takes every click in its
// area, commands that rewrite the text are undoable, the current tab stays
// in the strip's view.
TestCase {
    id: tc
    name: "WorkspaceHands"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property string lite: "wsh-lite"
    property int wsId: -1

    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

    Component {
        id: screenComp
        WorkspaceScreen { }
    }

    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
        return name
    }
    function exec(conn, sql, tab) {
        tryVerify(() => !QueryExecutor.running, 30000)
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tab === undefined ? -1 : tab, conn, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        compare(failed.count, 0, sql)
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i) {
            if (text.charAt(i) === "\n")
                keyClick(Qt.Key_Return)
            else
                keyClick(text.charAt(i))
        }
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/wsh.sqlite" })
        exec(lite, "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY, placed date, total numeric, note text)")
        ConnectionManager.refreshSchema(lite)
    }
    function init() {
        // No run of an earlier case goes on into this one.
        if (QueryExecutor.running) {
            QueryExecutor.cancel()
            tryVerify(() => !QueryExecutor.running, 20000)
        }
        wsId = WorkspaceManager.createWorkspace("wsh " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
    }
    // The screen at one of the two sizes.
    function screen(w, h) {
        const ws = createTemporaryObject(screenComp, tc, { width: w, height: h })
        verify(ws)
        ws._setActiveTabConnection(lite)
        waitForRendering(ws)
        return ws
    }
    function textArea(ws) {
        return findChild(findChild(ws, "queryEditor"), "_edit")
    }
    function sizes(cases) {
        const out = []
        for (const size of [[1024, 700], [1440, 900]]) {
            for (const c of cases) {
                const row = Object.assign({}, c)
                row.tag = size[0] + "x" + size[1] + " " + c.tag
                row.w = size[0]
                row.h = size[1]
                out.push(row)
            }
        }
        return out
    }

    // ---- the editor takes the click

    function test_clickAnywhereFocusesTheEditor_data() {
        return sizes([
            { tag: "150 px below a one-line query", below: 150, x: 0.5 },
            { tag: "just below it, at the left", below: 6, x: 0.1 },
            { tag: "in the gutter beside the line", gutter: true }
        ])
    }
    function test_clickAnywhereFocusesTheEditor(data) {
        const ws = screen(data.w, data.h)
        const qe = findChild(ws, "queryEditor")
        qe.setSql("SELECT 1")
        const e = textArea(ws)
        // The focus sits elsewhere first, as after using the schema search.
        const search = findChild(ws, "_sbSearch")
        search.forceActiveFocus()
        verify(search.activeFocus)
        verify(!e.activeFocus)
        if (data.gutter) {
            const g = findChild(qe, "_gutter")
            mouseClick(g, g.width / 2, e.topPadding + 4)
        } else {
            const at = e.mapToItem(qe, 0, e.height + data.below)
            verify(at.y < qe.height, "the press is inside the editor")
            mouseClick(qe, qe.width * data.x, at.y)
        }
        verify(e.activeFocus, "the editor has the keyboard")
        compare(qe.cursorPosition, 8, "the caret is at the end of the line")
        typeText(" x")
        compare(qe.sql, "SELECT 1 x")
    }

    // ---- undoable commands

    function test_formatIsOneUndoStep_data() {
        return sizes([{ tag: "Ctrl+Shift+F" }])
    }
    function test_formatIsOneUndoStep(data) {
        const ws = screen(data.w, data.h)
        const qe = findChild(ws, "queryEditor")
        const e = textArea(ws)
        e.forceActiveFocus()
        typeText("select id")
        KavrinClipboard.setText(" from orders where id = 1")
        keySequence(StandardKey.Paste)
        compare(qe.sql, "select id from orders where id = 1")
        keySequence("Ctrl+Shift+F")
        // The formatter answers from its worker's thread.
        tryVerify(() => qe.sql !== "select id from orders where id = 1", 10000, "formatted: " + qe.sql)
        verify(qe.sql.indexOf("\n") > 0, "a clause per line")
        const formatted = qe.sql
        e.forceActiveFocus()
        keySequence(StandardKey.Undo)
        compare(qe.sql, "select id from orders where id = 1", "one undo brings the text back")
        keySequence(StandardKey.Undo)
        compare(qe.sql, "select id", "the paste before it survives and is undone next")
        keySequence(StandardKey.Redo)
        keySequence(StandardKey.Redo)
        compare(qe.sql, formatted)
    }

    function test_insertionsAreOneUndoStep_data() {
        return [
            { tag: "schema table on an empty editor (replaces)", typed: "", table: true },
            { tag: "history or snippet text at the caret", typed: "-- a\n", text: "SELECT 2" }
        ]
    }
    function test_insertionsAreOneUndoStep(data) {
        const ws = screen(1440, 900)
        const qe = findChild(ws, "queryEditor")
        const e = textArea(ws)
        e.forceActiveFocus()
        typeText("x")
        keyClick(Qt.Key_Backspace)
        typeText(data.typed)
        const before = qe.sql
        if (data.table)
            findChild(ws, "schemaTree").tableDoubleClicked("", "orders")
        else
            qe.insertAtCursor(data.text)
        verify(qe.sql !== before, "the text changed: " + qe.sql)
        e.forceActiveFocus()
        keySequence(StandardKey.Undo)
        compare(qe.sql, before)
        verify(e.canUndo, "earlier steps survive")
    }

    // ---- the tab strip

    function strip(ws) { return findChild(ws, "queryTabStrip") }
    function tabInView(ws) {
        const s = strip(ws)
        const tab = findChild(s, "queryTab_" + ws._activeQueryTabIdx)
        verify(tab, "the current tab exists")
        waitForItemPolished(findChild(s, "tabRow"))
        return tab.x >= s.contentX - 0.5 && tab.x + tab.width <= s.contentX + s.width + 0.5
    }

    function test_currentTabStaysInView_data() {
        return sizes([
            { tag: "Ctrl+T twelve times", tabs: 12, how: "keys" },
            { tag: "the + button twelve times", tabs: 12, how: "button" },
            { tag: "a jump back to the first tab", tabs: 12, how: "keys", then: "first" },
            { tag: "a neighbour closed at the end", tabs: 12, how: "keys", then: "closeLast" },
            { tag: "a restored session on its last tab", tabs: 15, how: "restore" },
            { tag: "fifty tabs", tabs: 50, how: "keys", then: "first" }
        ])
    }
    function test_currentTabStaysInView(data) {
        const ws = screen(data.w, data.h)
        if (data.how === "restore") {
            const saved = []
            for (let i = 0; i < data.tabs; ++i)
                saved.push({ title: "Saved " + i, connectionName: lite, sql: "SELECT " + i, isActive: i === data.tabs - 1 })
            ws._applyTabs(saved)
        } else {
            for (let i = 1; i < data.tabs; ++i) {
                if (data.how === "keys")
                    keySequence("Ctrl+T")
                else
                    mouseClick(findChild(ws, "newTabButton"))
                tryVerify(() => tabInView(ws), 5000, "tab " + (i + 1) + " in view")
            }
        }
        compare(ws._queryTabs.length, data.tabs)
        compare(ws._activeQueryTabIdx, data.tabs - 1)
        tryVerify(() => tabInView(ws), 5000, "the newest tab in view")
        const s = strip(ws)
        verify(s.contentWidth > s.width, "the strip overflows")
        if (data.then === "first") {
            ws._switchQueryTab(0)
            tryVerify(() => tabInView(ws), 5000, "the first tab in view")
            compare(s.contentX, 0)
        } else if (data.then === "closeLast") {
            ws._switchQueryTab(data.tabs - 2)
            ws._closeQueryTab(data.tabs - 1)
            tryVerify(() => tabInView(ws), 5000)
            verify(s.contentX + s.width <= s.contentWidth + 0.5, "no empty space past the end")
        }
    }

    function test_wheelTurnsTheStrip() {
        const ws = screen(1024, 700)
        for (let i = 1; i < 20; ++i)
            ws._newQueryTab("")
        const s = strip(ws)
        ws._switchQueryTab(0)
        tryCompare(s, "contentX", 0)
        waitForItemPolished(findChild(s, "tabRow"))
        verify(s.contentWidth > 2 * s.width)
        mouseWheel(s, s.width / 2, s.height / 2, 0, -120)
        tryVerify(() => s.contentX > 0, 5000, "a wheel turn down moves the strip on")
        const moved = s.contentX
        mouseWheel(s, s.width / 2, s.height / 2, 0, 120)
        tryVerify(() => s.contentX < moved, 5000, "a turn up moves it back")
        for (let i = 0; i < 200; ++i)
            mouseWheel(s, s.width / 2, s.height / 2, 0, -120)
        tryVerify(() => Math.abs(s.contentX - (s.contentWidth - s.width)) < 1, 5000, "stops at the end")
    }

    // ---- states that read right

    function test_runningSaysSo() {
        const ws = screen(1024, 700)
        const results = findChild(ws, "resultsTable")
        const title = findChild(results, "emptyTitle")
        compare(title.text, "Run a query to see results")
        ws.queryEditor.setSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 60000000) SELECT count(*) FROM c")
        finished.clear()
        ws._runQuery()
        tryVerify(() => QueryExecutor.running, 5000)
        verify(title.visible)
        compare(title.text.indexOf("Running… "), 0)
        verify(!findChild(results, "emptyHint").visible)
        tryCompare(title, "text", "Running… 1 s", 5000, "the seconds count on")
        // Another tab shows nothing of the run; back on it the count goes on.
        ws._newQueryTab("")
        compare(title.text, "Run a query to see results")
        ws._switchQueryTab(0)
        // However long the switch took on a loaded machine, the count goes
        // on from where it was rather than starting again.
        const shown = /^Running… (\d+) s$/.exec(title.text)
        verify(shown !== null && Number(shown[1]) >= 1, title.text)
        // Stopped rather than waited for: on a loaded machine the count
        // alone can take minutes.
        QueryExecutor.cancel()
        tryVerify(() => !QueryExecutor.running, 20000)
        tryVerify(() => title.text.indexOf("Running") < 0, 5000, title.text)
    }

    function test_typedLimitAppliesOnLeaving_data() {
        return sizes([
            { tag: "Tab", leave: "tab", typed: "250", limit: 250 },
            { tag: "a click in the editor", leave: "click", typed: "120", limit: 120 },
            { tag: "Enter", leave: "enter", typed: "75", limit: 75 },
            { tag: "words read as their number", leave: "tab", typed: "300 rows", limit: 300, shown: "300" }
        ])
    }
    function test_typedLimitAppliesOnLeaving(data) {
        const ws = screen(data.w, data.h)
        ws.pipeline.pickLimit(1000)
        const picker = findChild(ws, "limitPicker")
        const field = picker.contentItem
        mouseClick(field, field.width / 2, field.height / 2)
        verify(field.activeFocus)
        field.selectAll()
        typeText(data.typed)
        compare(ws._limit, 1000, "nothing applies while typing")
        if (data.leave === "tab")
            keyClick(Qt.Key_Tab)
        else if (data.leave === "enter")
            keyClick(Qt.Key_Return)
        else
            mouseClick(findChild(ws, "queryEditor"), 200, 60)
        compare(ws._limit, data.limit)
        compare(picker.displayText, data.shown || data.typed)
        // What it shows is what the run uses, and the footer says so.
        ws.queryEditor.setSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600) SELECT x FROM c")
        finished.clear()
        ws._runQuery()
        tryVerify(() => finished.count > 0, 20000)
        const results = findChild(ws, "resultsTable")
        compare(results.model.totalRowCount, data.limit)
        compare(findChild(results, "limitText").text,
                "Cut at the row limit: the first " + data.limit + " rows are shown — raise the limit in the editor bar to see more")
    }
}
