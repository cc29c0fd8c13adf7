import QtQuick
import QtTest
import Kavrin
import Vorla
import WsBodyProbe

// The query tab strip, the History and Snippets side panel with its Save
// Snippet dialog, and the workspace form, in the real screen over the real
// stores.
TestCase {
    id: tc
    name: "WorkspaceStripAndSidebar"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "wss-lite"
    readonly property string spare: "wss-spare"
    property int wsId: -1

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }
    SignalSpy { id: doneSpy; signalName: "done" }

    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
        return name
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
    function findAll(item, name, out) {
        out = out || []
        if (!item)
            return out
        if (item.objectName === name)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, out)
        return out
    }
    function findByText(item, text) {
        if (!item)
            return null
        if (item.text === text && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = findByText(item.children[i], text)
            if (f)
                return f
        }
        return null
    }
    function toasts(ws) {
        const model = find(ws, "workspaceToaster")._model
        const out = []
        for (let i = 0; i < model.count; ++i)
            out.push(model.get(i).message)
        return out
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/wss.sqlite" })
        open(spare, { driver: "QSQLITE", database: testEnv.ROOT + "/wss-spare.sqlite" })
    }
    function init() {
        wsId = WorkspaceManager.createWorkspace("wss " + Date.now() + Math.random(), [lite, spare])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
        verify(HistoryManager.clear())
        const all = SnippetManager.snippets
        for (let i = 0; i < all.length; ++i)
            SnippetManager.remove(all[i].id)
    }
    function screen() {
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(lite)
        waitForRendering(ws)
        return ws
    }
    // A tab as laid out: new tabs stand at the row's start until its polish.
    function tab(ws, i) {
        const strip = find(ws, "queryTabStrip")
        waitForItemPolished(find(strip, "tabRow"))
        return find(strip, "queryTab_" + i)
    }

    // ---- tab strip

    function test_tabWidthsAndCloseButtons() {
        const ws = screen()
        const only = tab(ws, 0)
        compare(only.width, Math.max(112, Math.ceil(find(only, "tabLabel").implicitWidth) + 46))
        compare(find(only, "tabClose").visible, false)
        // A long label sets the width: 46 beside it with one tab, 68 with several.
        ws._queryTabs = [{ id: ws._queryTabs[0].id, label: "a rather long label for a tab x", connectionName: lite }]
        const lw = Math.ceil(find(tab(ws, 0), "tabLabel").implicitWidth)
        verify(lw + 46 > 112)
        fuzzyCompare(tab(ws, 0).width, lw + 46, 1)
        ws._newQueryTab("")
        fuzzyCompare(tab(ws, 0).width, lw + 68, 1)
        compare(find(tab(ws, 0), "tabClose").visible, true)
        compare(find(tab(ws, 1), "tabClose").visible, true)
        // A file binding adds room for its marker.
        ws.workspaceTabs.setView("file", { [ws._queryTabs[0].id]: { path: "/tmp/daily%20report.sql", savedSql: "" } })
        fuzzyCompare(tab(ws, 0).width, lw + 68 + 14, 1)
        // The active label is medium, the other regular.
        compare(find(tab(ws, 1), "tabLabel").font.weight, Theme.weightMedium)
        compare(find(tab(ws, 0), "tabLabel").font.weight, Theme.weightRegular)
    }

    function test_fileMarkerFollowsTheText() {
        const ws = screen()
        const id = ws._queryTabs[0].id
        ws.queryEditor.setSql("select 1")
        ws.workspaceTabs.setView("file", { [id]: { path: "/home/u/daily%20report.sql", savedSql: "select 1" } })
        const marker = find(tab(ws, 0), "tabFileMarker")
        compare(marker.text, "○")
        compare(marker.parent.parent.text, "daily report.sql")
        ws.queryEditor.insertAtCursor("x")
        compare(marker.text, "●")
        compare(marker.parent.parent.text, "Unsaved changes — daily report.sql")
        ws.queryEditor.setSql("select 1")
        compare(marker.text, "○")
        // A malformed escape shows the raw name.
        ws.workspaceTabs.setView("file", { [id]: { path: "/x/bad%E0%A4%A.sql", savedSql: "select 1" } })
        compare(find(tab(ws, 0), "tabFileMarker").parent.parent.text, "bad%E0%A4%A.sql")
    }

    function test_gesturesAndConnectionMenu() {
        const ws = screen()
        ws._newQueryTab("")
        compare(ws._activeQueryTabIdx, 1)
        mouseClick(find(tab(ws, 0), "tabArea"))
        compare(ws._activeQueryTabIdx, 0)
        // The dot opens the menu without switching.
        mouseClick(find(tab(ws, 1), "tabDot"))
        const strip = find(ws, "queryTabStrip")
        const menu = find(strip, "tabConnectionMenu")
        compare(strip._menuIndex, 1)
        compare(ws._activeQueryTabIdx, 0)
        const items = menu.model
        compare(items.length, 4)
        compare([items[0].label, items[0].checked, items[1].label, items[1].checked, items[2]],
                [lite, true, spare, false, null])
        compare(items[3].label, "Add connection to workspace…")
        menu.close()
        ConnectionManager.closeConnection(spare)
        tryVerify(() => !ConnectionManager.isConnected(spare))
        mouseClick(find(tab(ws, 1), "tabDot"))
        tryCompare(menu._popup, "opened", true)
        let row = null
        tryVerify(() => (row = findByText(menu._popup.contentItem, spare)) !== null)
        mouseClick(row)
        compare(ws._queryTabs[1].connectionName, spare)
        tryCompare(menu._popup, "visible", false)
        compare(ConnectionManager.isConnected(spare), false, "a pick never opens the connection")
        ConnectionManager.reconnect(spare)
        tryVerify(() => ConnectionManager.isConnected(spare), 20000)
        // A tab on a missing target: no check mark.
        ws._setTabConnection(1, "wss-gone")
        const again = menu.model
        compare(again.filter(i => i && i.checked).length, 0)
        // Close button and new-tab button.
        mouseClick(find(tab(ws, 1), "tabClose"))
        compare(ws._queryTabs.length, 1)
        mouseClick(find(ws, "newTabButton"))
        compare(ws._queryTabs.length, 2)
        compare(ws._queryTabs[1].connectionName, lite)
    }

    function test_menuWithoutConnectionsOpensTheForm() {
        const empty = WorkspaceManager.createWorkspace("wss-empty " + Date.now() + Math.random(), [])
        WorkspaceManager.activeWorkspaceId = empty
        const ws = createTemporaryObject(screenComp, tc)
        mouseClick(find(tab(ws, 0), "tabDot"))
        const menu = find(find(ws, "queryTabStrip"), "tabConnectionMenu")
        const items = menu.model
        compare(items.length, 1)
        compare(items[0]._act, "add")
        menu.close()
        menu.triggered(0, items[0])
        const form = ws._wsFormDialog.dialog
        verify(form)
        compare(form.mode, "connections")
        compare(form.targetId, empty)
        tryCompare(form, "visible", true)
    }

    function test_rename_data() {
        return [
            { tag: "commit on return", typed: "  Report  ", key: Qt.Key_Return, want: "Report", dirty: true },
            { tag: "escape cancels", typed: "Other", key: Qt.Key_Escape, want: "Query 1", dirty: false },
            { tag: "blank keeps the label", typed: "   ", key: Qt.Key_Return, want: "Query 1", dirty: false },
            { tag: "duplicate refused", typed: "Query 2", key: Qt.Key_Return, want: "Query 1", dirty: false,
              toast: "A tab named \"Query 2\" already exists." },
            { tag: "case differs: accepted", typed: "query 2", key: Qt.Key_Return, want: "query 2", dirty: true },
            { tag: "own label", typed: "Query 1", key: Qt.Key_Return, want: "Query 1", dirty: true },
            { tag: "focus loss commits", typed: "Moved", key: -1, want: "Moved", dirty: true },
            { tag: "32 characters at most", typed: "abcdefghijklmnopqrstuvwxyz0123456789", key: Qt.Key_Return,
              want: "abcdefghijklmnopqrstuvwxyz012345", dirty: true }
        ]
    }
    function test_rename(data) {
        const ws = screen()
        ws._newQueryTab("")
        ws._sessionDirty = false
        const before = toasts(ws).length
        mouseDoubleClickSequence(find(tab(ws, 0), "tabArea"))
        compare(ws._activeQueryTabIdx, 0)
        const editor = find(tab(ws, 0), "tabRenameEditor")
        tryCompare(editor, "visible", true)
        compare(editor.selectedText, "Query 1")
        ws._sessionDirty = false
        typeText(data.typed)
        if (data.key >= 0)
            keyClick(data.key)
        else
            ws.queryEditor.forceActiveFocus()
        // A later focus loss commits nothing more.
        ws.forceActiveFocus()
        compare(ws._queryTabs[0].label, data.want)
        compare(ws._sessionDirty, data.dirty)
        const added = toasts(ws).slice(before)
        compare(added, data.toast ? [data.toast] : [])
    }

    function test_rebuildDropsAnOpenRename() {
        const ws = screen()
        ws._newQueryTab("")
        mouseDoubleClickSequence(find(tab(ws, 1), "tabArea"))
        const editor = find(tab(ws, 1), "tabRenameEditor")
        tryCompare(editor, "activeFocus", true)
        typeText("Typed")
        ws._newQueryTab("")
        compare(ws._queryTabs.map(t => t.label), ["Query 1", "Query 2", "Query 3"])
        compare(find(tab(ws, 1), "tabRenameEditor"), null)
        compare(find(tab(ws, 1), "tabLabel").visible, true)
    }

    // ---- side panel

    function test_sidebarTabs() {
        const ws = screen()
        const bar = find(ws, "sidebarTabBar")
        compare(bar.height, 36)
        const h = find(bar, "sidebarTab_history")
        const s = find(bar, "sidebarTab_snippets")
        compare(h.width, Math.floor(bar.width / 2))
        compare(ws._sidebarTab, "history")
        verify(find(ws, "historyEmpty").visible)
        mouseClick(s)
        compare(ws._sidebarTab, "snippets")
        verify(find(ws, "snippetsEmpty").visible)
        verify(!find(ws, "historyList").visible)
        compare(find(ws, "snippetsEmpty").description,
                "Select SQL and press " + KeyLabels.sequence("Ctrl+Shift+S")
                + ", or use the editor's ··· menu, to save a snippet. Clicking one inserts it at the cursor.")
        mouseClick(h)
        compare(ws._sidebarTab, "history")
    }

    function test_historyRows() {
        for (let i = 0; i < 80; ++i)
            HistoryManager.add(spare, "select " + i, true, 1, 1)
        HistoryManager.add(spare, "\n\n  -- broken\n select nope", false, 0, 1)
        const ws = screen()
        compare(ws._historyEntries.length, 50)
        const list = find(ws, "historyList")
        tryCompare(list, "count", 50)
        const first = list.itemAtIndex(0)
        compare(first.label, "-- broken")
        compare(first.detail, "just now · " + spare)
        compare(first.severity, "error")
        compare(list.itemAtIndex(1).severity, "")
        // A click inserts the whole text at the caret; nothing runs.
        ws.queryEditor.setSql("ab")
        ws.queryEditor.setCursorPosition(1)
        finished.clear()
        first.clicked()
        compare(ws.queryEditor.sql, "a\n\n  -- broken\n select nopeb")
        compare(ws.activeConnection, lite, "the tab keeps its connection")
        compare(finished.count, 0)
        // Removing asks nothing and reloads from the store.
        first.actionClicked()
        compare(ws._historyEntries[0].sql, "select 79")
        compare(HistoryManager.entries(200).length, 80)
    }

    // A statement of megabytes is listed by its head, which is all the list
    // reads again after each run; a click still inserts all of it.
    function test_historyLongEntry() {
        const body = "x".repeat(3000000)
        const sql = "\n  INSERT INTO docs VALUES ('" + body + "')"
        HistoryManager.add(spare, sql, true, 1, 1)
        const ws = screen()
        const listed = ws._historyEntries[0]
        verify(!listed.whole)
        compare(listed.sql.length, 4096)
        verify(sql.indexOf(listed.sql) === 3)
        const list = find(ws, "historyList")
        tryVerify(() => list.count > 0 && list.itemAtIndex(0).label.indexOf("INSERT INTO docs") === 0)
        const label = list.itemAtIndex(0).label
        compare(label.length, 1001, "cut with an ellipsis")
        ws.queryEditor.setSql("")
        list.itemAtIndex(0).clicked()
        compare(ws.queryEditor.sql.length, sql.length)
        verify(ws.queryEditor.sql === sql)
        list.itemAtIndex(0).actionClicked()
    }

    // A stored row carries the limit clause of its run; inserted into an empty
    // editor and run under another limit it runs with one clause.
    function test_historyClickRunsWithOneLimitClause() {
        HistoryManager.add(lite, "SELECT 1 AS v\nLIMIT 1001 /* vorla:limit */", true, 1, 1)
        const ws = screen()
        ws.queryEditor.setSql("")
        ws.pipeline.pickLimit(5000)
        find(ws, "historyList").itemAtIndex(0).clicked()
        finished.clear()
        failed.clear()
        ws._runQuery()
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        compare(failed.count, 0)
        // Sent with the one clause of this run; kept in the history as
        // written, without it.
        const sent = ws._executingSql
        compare(sent.split("vorla:limit").length, 2, sent)
        verify(sent.indexOf("LIMIT 5001 /* vorla:limit */") >= 0, sent)
        verify(sent.indexOf("1001") < 0, sent)
        compare(HistoryManager.entries(1)[0].sql, "SELECT 1 AS v")
    }

    function test_snippetListAndSave() {
        SnippetManager.save("b-free", "", "select 'b'")
        SnippetManager.save("a-free", "", "select 'a'")
        SnippetManager.save("d1", "DDL", "create table x(i int)")
        SnippetManager.save("d2", "DDL", "create table y(i int)")
        SnippetManager.save("r1", "Reports", "select <b>1</b>")
        const ws = screen()
        ws._sidebarTab = "snippets"
        const list = find(ws, "snippetList")
        const shape = () => list._rows.map(r => r.kind === "folder" ? "[" + r.folder + "]" : r.snip.name)
        compare(shape(), ["a-free", "b-free", "[DDL]", "d1", "d2", "[Reports]", "r1"])
        tryCompare(list, "count", 7)
        compare(list.itemAtIndex(2).height, 30)
        compare(list.itemAtIndex(3).children[1].x, 10)
        compare(list.itemAtIndex(0).children[1].x, 0)
        mouseClick(list.itemAtIndex(2))
        compare(shape(), ["a-free", "b-free", "[DDL]", "[Reports]", "r1"])
        // Collapsing survives a rebuild of the rows.
        SnippetManager.save("d3", "DDL", "select 3")
        compare(shape(), ["a-free", "b-free", "[DDL]", "[Reports]", "r1"])
        ws.queryEditor.setSql("")
        list.itemAtIndex(4).children[1].clicked()
        compare(ws.queryEditor.sql, "select <b>1</b>")

        // Save Snippet: the fields start empty, duplicates are named, only the
        // button saves, the SQL is kept exactly.
        const sql = "  select 42\n  -- kept as is  \n"
        ws._saveDialog.openFor(sql)
        const dlg = ws._saveDialog.dialog
        tryCompare(dlg, "visible", true)
        const name = find(dlg, "_saveNameInput")
        const folder = find(dlg, "_saveFolderInput")
        const save = find(dlg, "saveSnippetSave")
        compare([name.text, folder.text, dlg._nameError], ["", "", ""])
        compare(save.enabled, false)
        name.forceActiveFocus()
        typeText("   ")
        compare(save.enabled, false)
        keyClick(Qt.Key_Return)
        name.text = ""
        typeText("d1")
        folder.forceActiveFocus()
        typeText("ddl")
        const chips = find(dlg, "_folderChips")
        compare(chips.visible, true)
        compare(chips._folders, ["DDL", "Reports"])
        mouseClick(save)
        compare(dlg._nameError, "A snippet with this name already exists in this folder.")
        typeText(" ")
        compare(dlg._nameError, "")
        folder.text = "  Reports "
        compare(chips.children[1].selected, true)
        compare(chips.children[0].selected, false)
        name.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(dlg.visible, true, "Return saves nothing")
        name.text = "  Answer  "
        mouseDoubleClickSequence(save)
        tryCompare(dlg, "visible", false)
        const stored = SnippetManager.snippets.filter(s => s.name === "Answer")
        compare(stored.length, 1, "a double click saves once")
        compare(stored[0].folder, "Reports")
        compare(stored[0].sql, sql)
        verify(toasts(ws).indexOf("Snippet saved.") >= 0)
        // Reopening empties the fields; Escape closes.
        ws._saveDialog.openFor("x")
        tryCompare(dlg, "visible", true)
        compare([name.text, folder.text, dlg._nameError, dlg._pendingSql], ["", "", "", "x"])
        keyClick(Qt.Key_Escape)
        tryCompare(dlg, "visible", false)
    }

    // ---- workspace form

    function test_workspaceForm() {
        const ws = screen()
        const existing = WorkspaceManager.workspace(wsId).name
        ws._wsFormDialog.openCreate([spare])
        const form = ws._wsFormDialog.dialog
        tryCompare(form, "visible", true)
        compare(form.title, "New workspace")
        compare(form.subtitle, "")
        compare(form.preferredWidth, 440)
        compare(form._checked[spare], true)
        compare(form._connList.filter(r => r.stale).length, 0)
        const name = find(form, "wsNameInput")
        const confirm = find(form, "wsFormConfirm")
        compare(confirm.text, "Create")
        compare(confirm.enabled, false)
        keyClick(Qt.Key_Return)
        compare(form.visible, true)
        name.forceActiveFocus()
        typeText(existing.toUpperCase())
        mouseClick(confirm)
        compare(form._errorText, "A workspace with this name already exists.")
        typeText("x")
        compare(form._errorText, "")
        name.text = "  wss made " + Date.now() + "  "
        doneSpy.clear()
        doneSpy.target = form
        const countBefore = WorkspaceManager.workspaces.length
        mouseDoubleClickSequence(confirm)
        tryCompare(form, "visible", false)
        compare(doneSpy.count, 1)
        compare(WorkspaceManager.workspaces.length, countBefore + 1, "a double click creates once")
        const made = doneSpy.signalArguments[0][0]
        compare(ws.workspaceId, made, "a created workspace opens")
        compare(WorkspaceManager.workspace(made).name, name.text.trim())
        compare(WorkspaceManager.connections(made), [spare])

        // Rename to its own name succeeds; connections mode shows the members
        // after the rename, stale ones ticked and badged.
        ws._wsFormDialog.openRename(made)
        tryCompare(form, "visible", true)
        compare(confirm.text, "Rename")
        compare(name.selectedText, name.text)
        mouseClick(confirm)
        tryCompare(form, "visible", false)
        compare(doneSpy.count, 2)
        WorkspaceManager.setConnections(made, [spare, "wss-deleted"])
        ws._wsFormDialog.openConnections(made)
        tryCompare(form, "visible", true)
        compare(form.title, "Workspace connections")
        compare(form.subtitle, "Only connections in this workspace can be used by its tabs.")
        compare(confirm.text, "Save")
        compare(confirm.enabled, true)
        const stale = form._connList.filter(r => r.stale)
        compare(stale.map(r => r.name), ["wss-deleted"])
        compare(form._connList[form._connList.length - 1].name, "wss-deleted")
        compare(form._checked["wss-deleted"], true)
        const liteBox = find(form, "wsConn_" + lite)
        tryCompare(find(form, "_box"), "scale", 1)
        mouseClick(liteBox)
        compare(form._checked[lite], true)
        mouseClick(confirm)
        tryCompare(form, "visible", false)
        compare(WorkspaceManager.connections(made).sort(), [lite, spare, "wss-deleted"].sort())
        compare(ws.workspaceConnections.slice().sort(), [lite, spare, "wss-deleted"].sort())
        // Escape closes without saving.
        ws._wsFormDialog.openRename(made)
        tryCompare(form, "visible", true)
        keyClick(Qt.Key_Escape)
        tryCompare(form, "visible", false)
        compare(doneSpy.count, 3)
    }

    // A store that refuses the write for another reason than a taken name:
    // the dialogs stay open, say so, and confirm nothing.
    function test_storeRefusals() {
        const ws = screen()
        ws._saveDialog.openFor("select 'kept'")
        const dlg = ws._saveDialog.dialog
        tryCompare(dlg, "visible", true)
        find(dlg, "_saveNameInput").text = "Locked out"
        const before = toasts(ws).length
        verify(Probe.holdStoreLock(true))
        mouseClick(find(dlg, "saveSnippetSave"))
        verify(Probe.holdStoreLock(false))
        compare(dlg._nameError, "Could not save the snippet.")
        compare(dlg.visible, true)
        compare(toasts(ws).slice(before), [])
        mouseClick(find(dlg, "saveSnippetSave"))
        tryCompare(dlg, "visible", false)
        compare(SnippetManager.snippets.filter(s => s.name === "Locked out").length, 1)

        ws._wsFormDialog.openCreate([])
        const form = ws._wsFormDialog.dialog
        tryCompare(form, "visible", true)
        find(form, "wsNameInput").text = "wss locked " + Date.now()
        verify(Probe.holdStoreLock(true))
        mouseClick(find(form, "wsFormConfirm"))
        verify(Probe.holdStoreLock(false))
        compare(form._errorText, "Could not save the workspace.")
        compare(form.visible, true)
        compare(ws.workspaceId, wsId)
        keyClick(Qt.Key_Escape)
        tryCompare(form, "visible", false)
    }
}
