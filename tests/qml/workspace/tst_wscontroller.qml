import QtQuick
import QtTest
import QtCore
import Kavrin
import Vorla
import "qrc:/qt/qml/Vorla/src/qml/workspace/format.js" as Fmt

// The workspace screen's controller against the program's services on
// temporary stores: panels and solo mode by key, the keyboard and the command
// palette, the status bar and its database context, SQL files and the
// start-up link, and the top bar's menus.
TestCase {
    id: tc
    name: "WorkspaceController"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "wsc-lite"
    property int wsId: -1
    property string initial: ""

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height; initialSql: tc.initial }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

    function requireService(svc) {
        if (testEnv[svc.toUpperCase() + "_OK"] === "1")
            return true
        if (testEnv.CI)
            fail("test service '" + svc + "' is not running")
        skip("test service '" + svc + "' is not running")
        return false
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
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tab === undefined ? -1 : tab, conn, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        return failed.count === 0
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
    function hasText(item, text) {
        if (!item)
            return false
        if (item.text !== undefined && String(item.text) === text && item.visible)
            return true
        for (let i = 0; i < item.children.length; ++i)
            if (hasText(item.children[i], text))
                return true
        return false
    }
    function toasted(ws, text) {
        return hasText(find(ws, "workspaceToaster"), text)
    }
    function waitRun(ws) {
        tryVerify(() => !QueryExecutor.running, 30000)
        wait(0)
    }
    function runText(ws, sql) {
        ws.workspaceTabs.editorSetSql(sql)
        finished.clear()
        failed.clear()
        ws._runQuery()
        tryVerify(() => finished.count + failed.count > 0 && !QueryExecutor.running, 30000)
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/wsc.sqlite" })
        verify(exec(lite, "DROP TABLE IF EXISTS t; CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                          + "INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')"))
    }

    function init() {
        // A window of an earlier case (the activity window) may have taken
        // the focus, and window shortcuts only reach the focused window.
        const w = tc.Window.window
        w.requestActivate()
        tryVerify(() => w.active)
        tc.initial = ""
        KeyLabels.mac = false
        wsId = WorkspaceManager.createWorkspace("ctl " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
    }
    function cleanup() {
        KeyLabels.mac = Qt.platform.os === "osx"
    }

    function screen() {
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        compare(ws.workspaceId, wsId)
        ws._setActiveTabConnection(lite)
        // Tab ids start afresh with each screen: the executor's model of an
        // earlier screen's tab of the same id may hold that screen's rows.
        QueryExecutor.tabResultModel(ws._currentTabId).clear()
        ws.forceActiveFocus()
        return ws
    }

    function flags(ws) {
        return [ws._showSchema, ws._showQuery, ws._showResults, ws._showSidebar, ws._showPreview]
    }

    // --- Panels and solo mode, by key

    function test_soloKeys_data() {
        const C = Qt.ControlModifier, S = Qt.ShiftModifier, A = Qt.AltModifier
        return [
            { tag: "Ctrl+Shift+2 twice restores, preview included", start: [true, true, true, true, true],
              keys: [[Qt.Key_2, C | S], [Qt.Key_2, C | S]], expect: [true, true, true, true, true] },
            { tag: "Ctrl+Alt+2 twice is the same", start: [true, false, true, true, true],
              keys: [[Qt.Key_2, C | A], [Qt.Key_2, C | A]], expect: [true, false, true, true, true] },
            { tag: "Ctrl+Shift+2 once", start: [true, true, true, true, true],
              keys: [[Qt.Key_2, C | S]], expect: [false, true, false, false, false], soloed: "query" },
            { tag: "1, 3, 3 returns to the first", start: [true, true, false, true, false],
              keys: [[Qt.Key_1, C | S], [Qt.Key_3, C | S], [Qt.Key_3, C | S]], expect: [true, true, false, true, false] },
            { tag: "Ctrl+4 in solo ends it", start: [true, true, true, false, false],
              keys: [[Qt.Key_1, C | S], [Qt.Key_4, C]], expect: [true, false, false, true, false] },
            { tag: "a later solo snapshots anew", start: [true, true, true, false, false],
              keys: [[Qt.Key_1, C | S], [Qt.Key_4, C], [Qt.Key_3, C | A], [Qt.Key_3, C | A]],
              expect: [true, false, false, true, false] },
            { tag: "four hidden by hand", start: [true, true, true, true, true],
              keys: [[Qt.Key_1, C], [Qt.Key_2, C], [Qt.Key_3, C], [Qt.Key_4, C]], expect: [false, false, false, false, true] }
        ]
    }
    function test_soloKeys(data) {
        const ws = screen()
        const s = data.start
        ws._setPanels(s[0], s[1], s[2], s[3], s[4])
        for (let i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i][0], data.keys[i][1])
        compare(flags(ws), data.expect)
        compare(ws._soloed, data.soloed || "")
        compare(ws._anyPanelVisible, data.expect[0] || data.expect[1] || data.expect[2] || data.expect[3])
    }

    function test_soloToast_data() {
        return [
            { tag: "Linux", mac: false, mod: "Shift" },
            { tag: "macOS", mac: true, mod: "Alt" }
        ]
    }
    function test_soloToast(data) {
        KeyLabels.mac = data.mac
        const ws = screen()
        compare(ws._focusMod, data.mod)
        ws._soloPanel("schema")
        const text = "Schema only — " + KeyLabels.sequence("Ctrl+" + data.mod + "+1") + " brings the rest back"
        tryVerify(() => toasted(ws, text), 5000, text)
        if (!data.mac)
            compare(text, "Schema only — Ctrl+Shift+1 brings the rest back")
        const palette = ws._commands
        compare(palette[20].shortcut, "Ctrl+" + data.mod + "+1")
    }

    // --- Keyboard and palette

    function test_keysOnlyWhileVisible() {
        const ws = screen()
        const tabs = ws._queryTabs.length
        keyClick(Qt.Key_T, Qt.ControlModifier)
        compare(ws._queryTabs.length, tabs + 1)
        ws.visible = false
        keyClick(Qt.Key_W, Qt.ControlModifier)
        keyClick(Qt.Key_T, Qt.ControlModifier)
        keyClick(Qt.Key_1, Qt.ControlModifier)
        compare(ws._queryTabs.length, tabs + 1)
        compare(ws._showSchema, true)
        ws.visible = true
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(ws._queryTabs.length, tabs)
    }

    // One key of each kind reaches the screen's function.
    function test_keyActions_data() {
        const C = Qt.ControlModifier, S = Qt.ShiftModifier
        return [
            { tag: "Ctrl+O opens the file dialog", key: Qt.Key_O, mods: C, check: ws => ws._sqlOpenDialog.visible,
              after: ws => ws._sqlOpenDialog.close() },
            { tag: "Ctrl+E explains", key: Qt.Key_E, mods: C, check: ws => ws._resultsPane === 4 },
            { tag: "Ctrl+K opens the AI palette", key: Qt.Key_K, mods: C, check: ws => ws._aiPalette !== null },
            { tag: "Ctrl+Return runs", key: Qt.Key_Return, mods: C,
              check: ws => ws._tabStateMap[ws._currentTabId] !== undefined && !QueryExecutor.running },
            { tag: "Ctrl+S writes a bound tab", key: Qt.Key_S, mods: C,
              setup: ws => ws._bindTabFile(ws._currentTabId, fileUrl("keyed.sql"), ""),
              check: ws => AppSettings.readFile(fileUrl("keyed.sql")) === "SELECT 1" },
            { tag: "Ctrl+P opens the palette", key: Qt.Key_P, mods: C, check: ws => ws._commandPalette && ws._commandPalette.visible,
              after: ws => ws._commandPalette.close() }
        ]
    }
    function test_keyActions(data) {
        const ws = screen()
        ws.workspaceTabs.editorSetSql("SELECT 1")
        if (data.setup)
            data.setup(ws)
        ws.forceActiveFocus()
        keyClick(data.key, data.mods)
        tryVerify(() => data.check(ws), 5000)
        if (data.after)
            data.after(ws)
    }

    function test_questionMark() {
        const ws = screen()
        // Typed into the editor, it is text.
        const editor = ws.queryEditor
        ws.workspaceTabs.editorSetSql("")
        const area = find(editor, "codeEditorText") || editor
        editor.forceActiveFocus()
        mouseClick(editor, editor.width / 2, 20)
        keyClick("?")
        tryVerify(() => String(ws.currentSql).indexOf("?") >= 0, 5000, "the editor took the ?")
        verify(!ws._shortcutsPanel || !ws._shortcutsPanel.open)
        // Anywhere else it opens the panel.
        find(ws, "resultsTable").forceActiveFocus()
        keyClick("?")
        tryVerify(() => ws._shortcutsPanel && ws._shortcutsPanel.open)
        compare(ws._shortcutsPanel.sections.length, 5)
        ws._shortcutsPanel.hide()
        // The palette and the status bar open the same panel.
        ws._runCommand("shortcuts")
        verify(ws._shortcutsPanel.open)
        ws._shortcutsPanel.hide()
        ws.statusBar.itemClickedAt("right", ws._sbRight.length - 1)
        verify(ws._shortcutsPanel.open)
        ws._shortcutsPanel.hide()
        // Only the last item on the right, Shortcuts, acts.
        compare(ws._sbRight.length, 1)
        ws.statusBar.itemClickedAt("left", 0)
        ws.statusBar.itemClickedAt("center", 0)
        verify(!ws._shortcutsPanel.open)
    }

    function test_palette() {
        const ws = screen()
        keyClick(Qt.Key_P, Qt.ControlModifier)
        tryVerify(() => ws._commandPalette && ws._commandPalette.visible)
        const p = ws._commandPalette
        compare(p.model.length, 26)
        compare(p.maxResults, 26)
        compare(p._filter("", p.model, p.maxResults).length, 26)
        compare(p._filter("Panels", p.model, p.maxResults).length, 11)
        verify(p.z > find(ws, "workspaceToaster").z || ws.workspaceCommands.z > find(ws, "workspaceToaster").z)
        p.triggered(p.model[15]) // toggleSchema
        compare(ws._showSchema, false)
        ws._runCommand("focusResults")
        compare(flags(ws), [false, false, true, false, false])
        ws._runCommand("restoreLayout")
        compare(flags(ws), [false, true, true, true, false])
        ws._runCommand("nothing")
        compare(flags(ws), [false, true, true, true, false])
    }

    function test_commandsWithoutResults() {
        const ws = screen()
        keyClick(Qt.Key_E, Qt.ControlModifier | Qt.ShiftModifier)
        wait(0)
        verify(!toasted(ws, "No results to export."))
        verify(!ws._csvDialog.visible)
        ws._runCommand("exportCsv")
        tryVerify(() => toasted(ws, "No results to export."))
        ws._runCommand("viewRow")
        tryVerify(() => toasted(ws, "Select a cell first to view its row."))
        // Nothing to save: neither the file dialog nor the snippet dialog.
        ws.workspaceTabs.editorSetSql("   \n ")
        ws._runCommand("saveFileAs")
        verify(!ws._sqlSaveFileDialog.visible)
        ws._runCommand("saveFile")
        verify(!ws._sqlSaveFileDialog.visible)
    }

    function test_formatAndLogs() {
        const ws = screen()
        ws.workspaceTabs.editorSetSql("SELECT id, name FROM t WHERE id = 1")
        keyClick(Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier)
        tryCompare(ws, "currentSql", Fmt.format("SELECT id, name FROM t WHERE id = 1", "QSQLITE"))
        verify(ws.currentSql.indexOf("\nFROM t") > 0)
        ws._runCommand("logs")
        verify(ws._logWindow && ws._logWindow.visible)
        ws._runCommand("logs")
        verify(!ws._logWindow.visible)
    }

    // A text the formatter changes in several ways: blank runs, a SELECT
    // list, a line comment, a literal whose blanks stay.
    readonly property string unformatted: "select a,  b from t   where x = 'a  b' -- keep\n  order by a;"

    function editorAtEnd(ws) {
        const editor = ws.queryEditor
        mouseClick(editor, editor.width / 2, 20)
        keyClick(Qt.Key_End, Qt.ControlModifier)
        tryCompare(editor, "cursorPosition", ws.currentSql.length)
        verify(find(editor, "_editor").textAreaFocused)
    }

    // What the user does while the formatter works wins over its answer:
    // the answer never lands on a text it was not made from, nor in another
    // tab that happens to hold the same text.
    function test_formatSuperseded_data() {
        return [
            // A key event runs the event loop, which may take the answer in
            // first; the same edit goes in through the text area's own
            // insertion, as a typed or pasted text does.
            { tag: "text typed at the caret", act: (ws) => ws.queryEditor.insertAtCursor(" -- mine"),
              expect: (ws) => compare(ws.currentSql, unformatted + " -- mine") },
            { tag: "a generated answer put in", act: (ws) => ws.queryEditor.replaceSql("select 2"),
              expect: (ws) => compare(ws.currentSql, "select 2") },
            { tag: "another tab with the same text",
              act: (ws) => {
                  ws._newQueryTab(lite)
                  ws.workspaceTabs.editorSetSql(unformatted)
              },
              expect: (ws) => {
                  compare(ws.currentSql, unformatted)
                  ws._switchQueryTab(0)
                  compare(ws.currentSql, unformatted)
              } }
        ]
    }
    function test_formatSuperseded(data) {
        const ws = screen()
        ws.workspaceTabs.editorSetSql(unformatted)
        editorAtEnd(ws)
        ws._runCommand("format")
        // Nothing returns to the event loop before the act: the answer is
        // still out when it happens.
        verify(ws.workspaceCommands.formatting)
        data.act(ws)
        verify(ws.workspaceCommands.formatting)
        tryCompare(ws.workspaceCommands, "formatting", false, 10000)
        data.expect(ws)
        // The formatter still answers: the same command formats now.
        const now = ws.currentSql
        ws._runCommand("format")
        tryCompare(ws.workspaceCommands, "formatting", false, 10000)
        compare(ws.currentSql, Fmt.format(now, "QSQLITE"))
    }

    // Format of a script of thousands of lines puts its answer into the
    // editor over several frames. Meanwhile the tabs kept for saving hold
    // the whole answer, never a half; a tab switched away keeps the whole
    // answer, and a tab closed goes without a trace or a crash.
    function test_formatLongScriptThenLeave_data() {
        return [
            { tag: "switched to another tab", close: false },
            { tag: "its tab closed", close: true }
        ]
    }
    function test_formatLongScriptThenLeave(data) {
        const ws = screen()
        const tabs = ws.workspaceTabs
        const lines = []
        for (let i = 0; i < 6000; ++i)
            lines.push("select a,  b from t" + i + "   where x = " + i + ";")
        const text = lines.join("\n")
        const expected = Fmt.format(text, "QSQLITE")
        verify(expected !== text)
        tabs.editorSetSql(text)
        ws._newQueryTab(lite)
        tabs.editorSetSql("select 'other'")
        ws._switchQueryTab(0)
        compare(ws.currentSql, text)
        const firstId = tabs.list[0].id
        ws._runCommand("format")
        tryVerify(() => ws.queryEditor.applying, 10000, "the answer is going in")
        verify(ws.workspaceCommands.formatting)
        compare(ws._collectSessionTabs().map(t => t.sql), [expected, "select 'other'"])
        if (data.close)
            ws._closeQueryTab(0)
        else
            ws._switchQueryTab(1)
        verify(!ws.queryEditor.applying)
        verify(!ws.workspaceCommands.formatting)
        compare(ws.currentSql, "select 'other'")
        const area = find(ws.queryEditor, "_edit")
        waitForRendering(ws)
        compare(area.text, "select 'other'", "nothing of the answer comes in afterwards")
        if (data.close) {
            compare(ws._collectSessionTabs().map(t => t.sql), ["select 'other'"])
        } else {
            compare(tabs.sqlOf(firstId), expected)
            ws._switchQueryTab(0)
            compare(ws.currentSql, expected)
            compare(area.text, expected)
        }
    }

    // --- Status bar

    function test_statusBar() {
        const ws = screen()
        compare(ws._sbLeft[0].text, "SQLite")
        compare(ws._sbLeft[0].icon, Icons.checkCircle)
        compare(ws._sbCenter.length, 0)
        compare(ws._sbRight.map(i => i.text), ["Shortcuts"])
        // A fast run may report 0 ms, which shows nothing: the figures are
        // read from the run's stored state with a duration put in.
        const shown = (sql) => {
            runText(ws, sql)
            const state = ws._copy(ws._tabStateMap[ws._currentTabId])
            state.elapsedMs = 1234
            ws.workspaceTabs.setField(ws._currentTabId, "state", state)
            return ws._sbCenter.map(i => i.text)
        }
        compare(shown("SELECT id FROM t ORDER BY id LIMIT 1"), ["1 row", "1 s 234 ms"])
        compare(shown("UPDATE t SET name = name WHERE id = 1"), ["1 row affected", "1 s 234 ms"])
        compare(shown("SELECT * FROM nope"), ["Query error"])
        ws._setActiveTabConnection("")
        compare(ws._sbLeft.map(i => i.text), ["No connection"])
        ws._setActiveTabConnection("wsc-nowhere")
        compare(ws._sbLeft.map(i => i.text), ["wsc-nowhere — not in workspace"])
    }

    // A run's outcome goes to the tab that started it, written in place:
    // the user switches to another tab, or closes one, before it ends. The
    // run replaces no tab record on its way, and a run whose own tab was
    // closed leaves nothing anywhere.
    Component { id: recordSpy; SignalSpy { signalName: "recordsChanged" } }
    function test_outcomeLandsOnItsTab_data() {
        return [
            { tag: "switched to another tab", close: -1, show: 2 },
            { tag: "the tab before it closed", close: 0, show: 2, runAt: 1 },
            { tag: "a tab after it closed", close: 2, show: 0, runAt: 1 },
            { tag: "its own tab closed", close: 1, show: 2, runAt: 1 }
        ]
    }
    function test_outcomeLandsOnItsTab(data) {
        const ws = screen()
        const tabs = ws.workspaceTabs
        ws._newQueryTab(lite)
        ws._newQueryTab(lite)
        const ids = tabs.list.map(t => t.id)
        ids.forEach(id => QueryExecutor.tabResultModel(id).clear())
        const runAt = data.runAt === undefined ? 0 : data.runAt
        const runTab = ids[runAt]
        ws._switchQueryTab(runAt)
        tabs.editorSetSql("SELECT id, name FROM t ORDER BY id")
        const records = createTemporaryObject(recordSpy, tc, { target: tabs })
        finished.clear()
        failed.clear()
        ws._runQuery()
        // Its outcome comes through the event loop: still to come here.
        verify(QueryExecutor.running)
        compare(QueryRun.tabId, runTab)
        compare(records.count, 0, "a run replaces no tab record")
        if (data.close >= 0)
            ws._closeQueryTab(data.close)
        const shown = ids[data.show]
        ws._switchQueryTab(tabs.list.findIndex(t => t.id === shown))
        compare(ws._currentTabId, shown)
        // The autosave has nothing to write meanwhile.
        ws._sessionDirty = false
        records.clear()
        tryVerify(() => finished.count + failed.count > 0 && !QueryExecutor.running, 30000)
        wait(0)
        compare(failed.count, 0)
        compare(records.count, 0, "the outcome replaces no tab record")

        const closedOwn = data.close === runAt
        compare(tabs.outcomes.has(runTab), !closedOwn)
        compare(ws._hasRun, false, "the shown tab has not run")
        compare(ws._rowCount, 0)
        compare(tabs.outcomes.rowCount(), closedOwn ? 0 : 1)
        if (closedOwn)
            return
        const state = ws._tabStateMap[runTab]
        compare(state.success, true)
        compare(state.rowCount, 3)
        compare(state.error, "")
        compare(ws._tabTableMap[runTab], "t")
        compare(ws._tabResultSqlMap[runTab], QueryRun.text)
        compare(QueryExecutor.tabResultModel(runTab).rowCount(), 3)
        // Shown again: its figures and its success mark on the first line.
        ws._switchQueryTab(tabs.list.findIndex(t => t.id === runTab))
        compare(ws._hasRun, true)
        compare(ws._rowCount, 3)
        const marks = find(ws, "queryEditor").lineDecorations
        compare(marks.length, 1)
        compare(marks[0].line, 1)
        compare(marks[0].icon, Icons.checkCircle)
    }

    function test_statusAggregates() {
        const ws = screen()
        runText(ws, "SELECT id, name FROM t ORDER BY id")
        const state = ws._copy(ws._tabStateMap[ws._currentTabId])
        state.elapsedMs = 5
        ws.workspaceTabs.setField(ws._currentTabId, "state", state)
        compare(ws._sbCenter.length, 2)
        const grid = find(ws, "resultsTable")
        grid._selCol = 0
        tryVerify(() => ws._sbCenter.length === 3)
        compare(ws._sbCenter[2].text, "Σ 6  ·  avg 2  ·  min 1  ·  max 3  ·  n 3")
        grid._selCol = 1
        compare(ws._sbCenter[2].text, "n 3  ·  nulls 0  ·  distinct 3")
        // With rows in view the CSV key opens the export dialog.
        ws.forceActiveFocus()
        keyClick(Qt.Key_E, Qt.ControlModifier | Qt.ShiftModifier)
        tryVerify(() => ws._csvDialog.visible)
        ws._csvDialog.close()
        // With a selected cell the row viewer opens, without a toast.
        grid._selRow = 1
        ws._runCommand("viewRow")
        verify(!toasted(ws, "Select a cell first to view its row."))
        compare(grid._rowViewIdx, 1)
    }

    SignalSpy { id: ctxSpy; signalName: "_dbContextChanged" }

    function test_contextRefreshes() {
        const ws = screen()
        ctxSpy.target = ws
        ctxSpy.clear()
        runText(ws, "SELECT 1")
        runText(ws, "USE nothing")
        wait(0)
        compare(ctxSpy.count, 0, "a SELECT and a failed USE ask nothing")
        ConnectionManager.connectionsChanged()
        ConnectionManager.connectionsChanged()
        tryCompare(ctxSpy, "count", 1)
        wait(20)
        compare(ctxSpy.count, 1, "changes in one pass fold into one request")
        ws._setActiveTabConnection("")
        compare(ctxSpy.count, 2)
        compare(ws._dbContext.database, "")
        ctxSpy.target = null
    }

    function test_contextPostgres() {
        if (!requireService("pg"))
            return
        const pg = open("wsc-pg", { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                    database: testEnv.PG_DATABASE, username: testEnv.PG_USER,
                                    password: testEnv.PG_PASSWORD })
        WorkspaceManager.addConnection(wsId, pg)
        const ws = screen()
        ws.workspaceConnections = WorkspaceManager.connections(wsId)
        ws._setActiveTabConnection(pg)
        compare(ws._sbLeft[0].text, "PostgreSQL")
        compare(ws._sbLeft[1].text, testEnv.PG_DATABASE)
        compare(ws._sbLeft[2].text, "public")
        ctxSpy.target = ws
        ctxSpy.clear()
        runText(ws, "SET search_path TO pg_catalog")
        verify(failed.count === 0)
        compare(ctxSpy.count, 1)
        // Runs go to clones that start at the default schema.
        compare(ws._sbLeft[2].text, "public")
        runText(ws, "SELECT 1")
        compare(ctxSpy.count, 1)
        ctxSpy.target = null
    }

    // --- SQL files

    function fileUrl(name) {
        return "file://" + testEnv.ROOT + "/" + name
    }

    function test_openFile_data() {
        return [
            { tag: "Report.SQL", file: "Report.SQL", text: "SELECT 42;\n", label: "Report" },
            { tag: "empty file", file: "empty.sql", text: "", label: "empty" }
        ]
    }
    function test_openFile(data) {
        verify(AppSettings.writeFile(fileUrl(data.file), data.text))
        const ws = screen()
        const tabs = ws._queryTabs.length
        ws._sqlOpenDialog.selectedFile = fileUrl(data.file)
        ws._sqlOpenDialog.accepted()
        compare(ws._queryTabs.length, tabs + 1)
        compare(ws.currentSql, data.text)
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, data.label)
        compare(ws._tabFile(ws._currentTabId).path, fileUrl(data.file))
        // A second tab of that name keeps its default label.
        ws._sqlOpenDialog.accepted()
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, "Query " + (tabs + 2))
    }

    function test_openUnreadable() {
        const ws = screen()
        const tabs = ws._queryTabs.length
        // A folder exists, so the dialog takes it, and it cannot be read.
        ws._sqlOpenDialog.selectedFile = "file://" + testEnv.ROOT
        ws._sqlOpenDialog.accepted()
        compare(ws._queryTabs.length, tabs)
        tryVerify(() => toasted(ws, "Could not read file."))
    }

    function test_saveFile() {
        const ws = screen()
        ws.workspaceTabs.editorSetSql("SELECT 1")
        const label = ws._queryTabs[ws._activeQueryTabIdx].label
        // Unbound: the dialog, whose accept writes and binds.
        ws._saveTabFile()
        verify(ws._sqlSaveFileDialog.visible)
        ws._sqlSaveFileDialog.close()
        ws._sqlSaveFileDialog.selectedFile = fileUrl("saved-a.sql")
        ws._sqlSaveFileDialog.accepted()
        compare(AppSettings.readFile(fileUrl("saved-a.sql")), "SELECT 1")
        tryVerify(() => toasted(ws, "File saved."))
        // Bound: written without a dialog.
        ws.workspaceTabs.editorSetSql("SELECT 2")
        ws._saveTabFile()
        verify(!ws._sqlSaveFileDialog.visible)
        compare(AppSettings.readFile(fileUrl("saved-a.sql")), "SELECT 2")
        // Save as moves the binding and keeps the label.
        ws._writeTabFile(fileUrl("saved-b.sql"))
        compare(ws._tabFile(ws._currentTabId).path, fileUrl("saved-b.sql"))
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, label)
        // A folder that does not exist: the binding stays.
        ws.workspaceTabs.editorSetSql("SELECT 3")
        ws._writeTabFile(fileUrl("missing/dir/x.sql"))
        tryVerify(() => toasted(ws, "Could not write " + testEnv.ROOT + "/missing/dir/x.sql: no such file or directory."))
        compare(ws._tabFile(ws._currentTabId).path, fileUrl("saved-b.sql"))
        compare(ws._tabFile(ws._currentTabId).savedSql, "SELECT 2")
    }

    // --- Start-up link

    function test_startLink() {
        const sql = "SELECT 1; -- \u202e\u200b\n" + "x".repeat(700)
        tc.initial = sql
        const ws = screen()
        tryVerify(() => ws._externalSqlDialog && ws._externalSqlDialog.isOpen)
        const ask = ws._externalSqlDialog
        compare(ask.dialogTitle, "Insert SQL from external link?")
        compare(ask.confirmText, "Insert into editor")
        compare(ask.isDestructive, true)
        verify(ask.dialogMessage.indexOf("⟨U+202E⟩⟨U+200B⟩") > 0)
        verify(/\n…\n\n\(\d+ characters in \d+ statements; only the first 600 are shown\.\)$/.test(ask.dialogMessage))
        ws.workspaceTabs.editorSetSql("my work")
        const tabs = ws._queryTabs.length
        ask.confirmed()
        compare(ws._queryTabs.length, tabs + 1)
        compare(ws.currentSql, sql)
        verify(!QueryExecutor.running)
        ws._switchQueryTab(0)
        compare(ws.currentSql, "my work")
    }

    // A link handed over while another's question is open waits for its own
    // question; each answer applies to its own link.
    function test_linksWaitTheirTurn() {
        tc.initial = "SELECT 'start'"
        const ws = screen()
        tryVerify(() => ws._externalSqlDialog && ws._externalSqlDialog.isOpen)
        const ask = ws._externalSqlDialog
        ws.offerLink("SELECT 'second'")
        ws.offerLink("SELECT 'third'")
        wait(0)
        verify(ask.dialogMessage.indexOf("SELECT 'start'") > 0)
        const tabs = ws._queryTabs.length
        ask.cancelled()
        tryVerify(() => ask.isOpen && ask.dialogMessage.indexOf("SELECT 'second'") > 0)
        compare(ws._queryTabs.length, tabs)
        ask.confirmed()
        compare(ws._queryTabs.length, tabs + 1)
        compare(ws.currentSql, "SELECT 'second'")
        tryVerify(() => ask.isOpen && ask.dialogMessage.indexOf("SELECT 'third'") > 0)
        ask.confirmed()
        compare(ws._queryTabs.length, tabs + 2)
        compare(ws.currentSql, "SELECT 'third'")
        wait(0)
        verify(!ask.isOpen)
    }

    // Saved tabs keep their names across a restart while the count of new
    // tabs starts again: a new tab never takes a name a tab has.
    function test_newTabNamesStayDistinct() {
        const ws = screen()
        const tabs = ws.workspaceTabs
        tabs.apply([{ title: "Query 1", sql: "" }, { title: "Query 10", sql: "" }, { title: "", sql: "" },
                    { title: "Query 4", sql: "" }, { title: "", sql: "" }], lite)
        const named = () => ws._queryTabs.map(t => t.label)
        compare(named(), ["Query 1", "Query 10", "Query 3", "Query 4", "Query 5"])
        for (let i = 0; i < 8; ++i)
            tabs.newTab(lite)
        const all = named()
        compare(all.length, 13)
        compare(new Set(all).size, all.length, all.join(", "))
    }

    // --- Top bar

    function test_topBar() {
        const ws = screen()
        const bar = find(ws, "workspaceTopBar")
        compare(bar.z, 1)
        ws.workspaceName = ""
        compare(find(ws, "workspaceButton").text, "Workspace")
        ws._setActiveTabConnection("")
        compare(find(ws, "connectionButton").text, "No connection")
        verify(!find(ws, "reconnectButton").visible)
        verify(!find(ws, "disconnectButton").visible)
        // A connection that no longer exists: neither Reconnect nor Disconnect.
        ws._setActiveTabConnection("wsc-nowhere")
        verify(!find(ws, "reconnectButton").visible)
        verify(!find(ws, "disconnectButton").visible)
        ws._setActiveTabConnection(lite)
        compare(find(ws, "connectionButton").text, lite)
        verify(find(ws, "disconnectButton").visible)
        verify(find(ws, "dbWindowItems"))
        const panels = find(ws, "panelsMenu").model
        compare(panels.map(r => r.label), ["Schema", "Query editor", "Results", "Sidebar", "Markdown preview"])
        find(ws, "panelsMenu").triggered(1, panels[1])
        compare(ws._showQuery, false)
        compare(find(ws, "panelsMenu").model[1].checked, false)
    }

    function test_topBarMenus() {
        const down = open("wsc-down", { driver: "QSQLITE", database: testEnv.ROOT + "/wsc-down.sqlite" })
        ConnectionManager.closeConnection(down)
        tryVerify(() => !ConnectionManager.isConnected(down))
        WorkspaceManager.addConnection(wsId, down)
        const other = WorkspaceManager.createWorkspace("ctl-pick " + Date.now(), [lite])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = screen()
        const conns = find(ws, "connectionMenu")
        const rows = conns.model
        compare(rows.map(r => r ? r.label : null), [lite, down, null, "Add connection to workspace…"])
        compare(rows[0].checked, true)
        compare(rows[1].icon, Icons.xCircle)
        // A down connection: picked, announced and brought up.
        conns.triggered(1, rows[1])
        compare(ws.activeConnection, down)
        tryVerify(() => toasted(ws, "Connecting to " + down + "…"))
        tryVerify(() => ConnectionManager.isConnected(down), 20000)
        tryCompare(conns.model[1], "icon", Icons.checkCircle)
        verify(find(ws, "disconnectButton").visible)
        // Disconnect and Reconnect follow the active entry.
        find(ws, "disconnectButton").clicked()
        tryVerify(() => !ConnectionManager.isConnected(down))
        tryVerify(() => find(ws, "reconnectButton").visible)
        verify(!find(ws, "disconnectButton").visible)
        find(ws, "reconnectButton").clicked()
        tryVerify(() => ConnectionManager.isConnected(down), 20000)
        // Workspace rows: a pick loads that workspace; the form's entries
        // wait for the form dialog and do nothing without it.
        const menu = find(ws, "workspaceMenu")
        const form = ws["_wsFormDialog"]
        if (!form) {
            menu.triggered(0, { _act: "new" })
            menu.triggered(0, { _act: "rename" })
            compare(ws.workspaceId, wsId)
        }
        const row = menu.model.filter(r => r && r._wsId === other)[0]
        verify(row)
        compare(row.checked, false)
        menu.triggered(menu.model.indexOf(row), row)
        compare(ws.workspaceId, other)
        verify(menu.model.filter(r => r && r._wsId === other)[0].checked)
        WorkspaceManager.activeWorkspaceId = wsId
        ws.loadWorkspace(wsId)
        WorkspaceManager.deleteWorkspace(other)
    }

    function test_deleteOnce() {
        const other = WorkspaceManager.createWorkspace("ctl-other " + Date.now(), [lite])
        const third = WorkspaceManager.createWorkspace("ctl-third " + Date.now(), [lite])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = screen()
        const before = WorkspaceManager.workspaces.length
        const menu = find(ws, "workspaceMenu")
        const del = menu.model[menu.model.length - 1]
        compare(del.disabled, false)
        menu.triggered(menu.model.length - 1, del)
        const ask = ws._wsDeleteConfirm
        verify(ask.isOpen)
        compare(ask.dialogMessage, "Delete workspace \"" + ws.workspaceName + "\"? Its tabs and their SQL will be "
                                   + "permanently deleted. Connections stay in the global pool.")
        ask._confirm()
        ask._confirm()
        compare(WorkspaceManager.workspaces.length, before - 1)
        verify(ws.workspaceId !== wsId)
        WorkspaceManager.deleteWorkspace(other)
        WorkspaceManager.deleteWorkspace(third)
    }
}
