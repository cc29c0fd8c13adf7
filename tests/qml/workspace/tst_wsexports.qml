import QtQuick
import QtTest
import QtCore
import Kavrin
import Vorla
import "../savedialog.js" as SaveDialog

// The workspace's result exports through their dialogs' accept handlers: rows
// in memory, a full re-run for a cut result, the SQL table question and the
// Markdown file's suggested name; and every save dialog of the screen driven
// as a user drives it.
TestCase {
    id: tc
    name: "WorkspaceExports"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "wsx-lite"
    property int wsId: -1

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }
    SignalSpy { id: exported; target: QueryExecutor; signalName: "exportFinished" }
    SignalSpy { id: exportFailed; target: QueryExecutor; signalName: "exportError" }

    function serviceUp(svc) {
        if (testEnv[svc.toUpperCase() + "_OK"] === "1")
            return true
        if (testEnv.CI)
            fail("test service '" + svc + "' is not running")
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
    function openPg() {
        return open("wsx-pg", { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                database: testEnv.PG_DATABASE, username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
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
    function fileUrl(name) {
        return "file://" + testEnv.ROOT + "/" + name
    }
    function lines(url) {
        const text = AppSettings.readFile(url)
        return text === "" ? [] : text.replace(/\n$/, "").split("\n")
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/wsx.sqlite" })
        verify(exec(lite, "DROP TABLE IF EXISTS t; CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                          + "INSERT INTO t VALUES (1, 'a'), (2, 'b,c'), (3, 'd')"))
    }

    function screenOn(conn) {
        wsId = WorkspaceManager.createWorkspace("exports " + Date.now() + Math.random(), [conn])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(conn)
        return ws
    }
    function runText(ws, sql) {
        ws.workspaceTabs.editorSetSql(sql)
        finished.clear()
        failed.clear()
        ws._runQuery()
        tryVerify(() => finished.count + failed.count > 0 && !QueryExecutor.running, 30000)
        verify(failed.count === 0, sql)
    }
    function accept(dialog, url) {
        dialog.selectedFile = url
        dialog.accepted()
    }

    function test_inMemory_data() {
        return [
            { tag: "csv", dialog: "_csvDialog", first: "id,name", rows: 4 },
            { tag: "tsv", dialog: "_tsvDialog", first: "id\tname", rows: 4 },
            { tag: "json", dialog: "_jsonDialog", first: "[", rows: -1 },
            { tag: "xlsx", dialog: "_xlsxDialog", first: "", rows: -1 }
        ]
    }
    function test_inMemory(data) {
        const ws = screenOn(lite)
        // Exactly the limit: the extra row did not come back, so nothing was cut.
        ws.pipeline.pickLimit(3)
        runText(ws, "SELECT * FROM t ORDER BY id")
        verify(!ws._truncated)
        const url = fileUrl("mem." + data.tag)
        exported.clear()
        accept(ws[data.dialog], url)
        tryVerify(() => toasted(ws, "Export complete."))
        compare(exported.count, 0)
        if (data.first !== "")
            compare(lines(url)[0], data.first)
        if (data.rows > 0)
            compare(lines(url).length, data.rows)
        verify(AppSettings.readTextFile(url).ok)
        // A folder that does not exist.
        // A folder that does not exist: the message names the file and why.
        accept(ws[data.dialog], fileUrl("missing/dir/x." + data.tag))
        tryVerify(() => toasted(ws, "Export failed. Could not write " + testEnv.ROOT + "/missing/dir/x." + data.tag
                                    + ": no such file or directory."))
    }

    function test_fullExport() {
        const ws = screenOn(lite)
        ws.pipeline.pickLimit(2)
        runText(ws, "SELECT * FROM t ORDER BY id")
        verify(ws._truncated)
        exported.clear()
        const url = fileUrl("full.csv")
        accept(ws._csvDialog, url)
        tryVerify(() => toasted(ws, "Result is limited — exporting the full set…"))
        compare(find(ws, "exportButton").iconName, Icons.spinner)
        tryCompare(exported, "count", 1, 30000)
        tryVerify(() => toasted(ws, "Exported all 3 rows."))
        compare(find(ws, "exportButton").iconName, Icons.downloadSimple)
        compare(lines(url).length, 4)

        // A LIMIT the user wrote stays in the re-run.
        ws.pipeline.pickLimit(1)
        runText(ws, "SELECT * FROM t ORDER BY id LIMIT 2")
        verify(ws._truncated)
        exported.clear()
        accept(ws._csvDialog, fileUrl("userlimit.csv"))
        tryCompare(exported, "count", 1, 30000)
        tryVerify(() => toasted(ws, "Exported all 2 rows."))
        compare(lines(fileUrl("userlimit.csv")).length, 3)
    }

    function test_closedConnection() {
        const conn = open("wsx-closing", { driver: "QSQLITE", database: testEnv.ROOT + "/wsx.sqlite" })
        const ws = screenOn(conn)
        ws.pipeline.pickLimit(1)
        runText(ws, "SELECT * FROM t ORDER BY id")
        verify(ws._truncated)
        ConnectionManager.closeConnection(conn)
        tryVerify(() => !ConnectionManager.isConnected(conn))
        const url = fileUrl("closed.csv")
        accept(ws._csvDialog, url)
        tryVerify(() => toasted(ws, "Couldn't export the full result set (re-run the query first)."))
        verify(!AppSettings.readTextFile(url).ok)
    }

    function test_sqlExportDialog() {
        const ws = screenOn(lite)
        ws.pipeline.pickLimit(100)
        runText(ws, "SELECT * FROM t ORDER BY id")
        ws.exports.menuAction(4)
        const dialog = ws._sqlExportDialog
        tryVerify(() => dialog && dialog.visible)
        compare(dialog.title, "Export as SQL INSERTs")
        compare(dialog.preferredWidth, 440)
        compare(ws._sqlTable.text, "t")
        // It opens with the keys in its field, the name chosen: typing
        // replaces it.
        verify(ws._sqlTable.activeFocus, "the table field has the keys: " + ws.Window.activeFocusItem)
        keyClick(Qt.Key_U)
        compare(ws._sqlTable.text, "u")
        verify(hasText(dialog, "Identifiers and value literals follow the SQLite dialect."))
        const choose = find(dialog, "sqlExportChoose")
        ws._sqlTable.text = "   "
        verify(!choose.enabled)
        keyClick(Qt.Key_Return)
        verify(dialog.visible)
        verify(!ws._sqlFileDialog.visible)
        ws._sqlTable.text = "out \"t\""
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        tryVerify(() => ws._sqlFileDialog.visible)
        ws._sqlFileDialog.close()
        const url = fileUrl("inserts.sql")
        accept(ws._sqlFileDialog, url)
        tryVerify(() => toasted(ws, "Export complete."))
        verify(AppSettings.readFile(url).indexOf("INSERT INTO \"out \"\"t\"\"\"") >= 0)
        // Without a table the field starts with the placeholder name.
        runText(ws, "SELECT 1 AS one")
        ws.exports.menuAction(4)
        compare(ws._sqlTable.text, "table_name")
        dialog.close()
    }

    // Each row of the results bar's export menu, picked as a user picks it,
    // opens its own format's dialog.
    function test_exportMenuRows_data() {
        return [
            { tag: "csv", label: "CSV", dialog: "csvDialog" },
            { tag: "tsv", label: "TSV", dialog: "tsvDialog" },
            { tag: "json", label: "JSON", dialog: "jsonDialog" },
            { tag: "excel", label: "Excel", dialog: "xlsxDialog" },
            { tag: "sql", label: "SQL INSERTs", dialog: "sqlDialog" }
        ]
    }
    function test_exportMenuRows(data) {
        const ws = screenOn(lite)
        runText(ws, "SELECT * FROM t ORDER BY id")
        const menu = find(ws, "exportMenu")
        mouseClick(find(ws, "exportButton"))
        tryVerify(() => menu._popup.opened, 5000)
        let row = null
        const visit = (item) => {
            if (item.objectName === "_label" && item.text === data.label)
                row = item
            for (let i = 0; i < item.children.length && !row; ++i)
                visit(item.children[i])
        }
        visit(menu._popup.contentItem)
        verify(row, "the row " + data.label)
        waitForItemPolished(row.parent)
        mouseClick(row)
        const names = ["csvDialog", "tsvDialog", "jsonDialog", "xlsxDialog", "sqlDialog"]
        tryVerify(() => ws.exports[data.dialog] && ws.exports[data.dialog].visible, 5000, data.dialog + " opens")
        for (const other of names)
            if (other !== data.dialog)
                verify(!ws.exports[other] || !ws.exports[other].visible, other + " stays shut")
        ws.exports[data.dialog].close()
        tryVerify(() => !ws.exports[data.dialog].visible)
    }

    function test_markdownName_data() {
        return [
            { tag: "label", label: "Sales Report (Q1)", file: "/sales-report-q1.md" },
            { tag: "nothing usable", label: "!!!", file: "/query.md" }
        ]
    }
    function test_markdownName(data) {
        const ws = screenOn(lite)
        ws._nameTab(ws._currentTabId, data.label)
        ws._mdExportDialog.openSuggested()
        const docs = String(StandardPaths.writableLocation(StandardPaths.DocumentsLocation))
        compare(String(ws._mdExportDialog.selectedFile), docs + data.file)
        ws._mdExportDialog.close()
    }

    // Each save dialog of the screen through the real dialog: a typed new
    // name (the default suffix added when it has none), Enter, the written
    // file; an existing file is replaced only when the user agrees.
    function test_saveThroughTheDialog_data() {
        return [
            { tag: "csv", dialog: "_csvDialog", typed: "typed", file: "typed.csv", has: "id,name" },
            { tag: "tsv", dialog: "_tsvDialog", typed: "typed", file: "typed.tsv", has: "id\tname" },
            { tag: "json", dialog: "_jsonDialog", typed: "typed", file: "typed.json", has: "\"b,c\"" },
            { tag: "xlsx", dialog: "_xlsxDialog", typed: "typed", file: "typed.xlsx", has: "" },
            { tag: "sql inserts", dialog: "_sqlFileDialog", typed: "typed", file: "typed.sql", has: "INSERT INTO" },
            { tag: "markdown", dialog: "_mdExportDialog", typed: "typed", file: "typed.md", has: "SELECT * FROM t" },
            { tag: "sql file", dialog: "_sqlSaveFileDialog", typed: "script", file: "script.sql",
              has: "SELECT * FROM t ORDER BY id" },
            { tag: "a name with its own suffix", dialog: "_csvDialog", typed: "typed.txt", file: "typed.txt",
              has: "id,name" },
            { tag: "existing file replaced", dialog: "_csvDialog", typed: "old.csv", file: "old.csv",
              before: "earlier", answer: "replace", has: "id,name" },
            { tag: "existing file kept", dialog: "_jsonDialog", typed: "old.json", file: "old.json",
              before: "earlier", answer: "keep", has: "earlier" },
            // The name as typed, double quotes and a folder part included.
            { tag: "double quotes", dialog: "_csvDialog", typed: 'with "dq" name.csv', file: 'with "dq" name.csv',
              has: "id,name" },
            { tag: "double quotes in a folder", dialog: "_sqlSaveFileDialog", typed: 'exports/with "dq" name',
              file: 'exports/with "dq" name.sql', has: "SELECT * FROM t ORDER BY id" },
            { tag: "a folder part pasted with Enter at once", dialog: "_tsvDialog", typed: "exports/pasted",
              file: "exports/pasted.tsv", has: "id\tname", paste: true },
        ]
    }
    function test_saveThroughTheDialog(data) {
        const ws = screenOn(lite)
        ws.pipeline.pickLimit(100)
        runText(ws, "SELECT * FROM t ORDER BY id")
        const folder = testEnv.ROOT + "/dialog-" + data.tag.replace(/[^a-z]/g, "")
        const path = folder + "/" + data.file
        verify(saveDialogs.makeFolder(path.substring(0, path.lastIndexOf("/"))))
        if (data.before !== undefined)
            verify(saveDialogs.write(path, data.before))
        const dialog = ws[data.dialog]
        if (data.dialog === "_mdExportDialog")
            dialog.openSuggested()
        let asked = ""
        if (data.paste)
            SaveDialog.pasteAndSave(tc, saveDialogs, dialog, folder, data.typed)
        else
            asked = SaveDialog.saveAs(tc, saveDialogs, dialog, folder, data.typed, data.answer)
        if (data.answer !== undefined)
            verify(asked.indexOf(data.file) >= 0, asked)
        tryVerify(() => saveDialogs.exists(path))
        if (data.has !== "")
            tryVerify(() => saveDialogs.read(path).indexOf(data.has) >= 0, 5000, saveDialogs.read(path))
        else
            tryVerify(() => saveDialogs.read(path).indexOf("PK") === 0)
        if (data.answer === "keep")
            compare(saveDialogs.read(path), data.before)
    }

    // A suggested file in a folder that does not exist opens the dialog in
    // the home folder; the titles and filters are the screen's.
    function test_suggestedFolder() {
        const ws = screenOn(lite)
        const dialog = ws._mdExportDialog
        dialog.openSuggested()
        tryVerify(() => dialog.visible)
        compare(saveDialogs.windowTitle(dialog), "Export as Markdown")
        compare(saveDialogs.nameFilters(dialog), ["Markdown files (*.md)", "All files (*)"])
        const docs = String(StandardPaths.writableLocation(StandardPaths.DocumentsLocation)).replace(/^file:\/\//, "")
        const home = String(StandardPaths.writableLocation(StandardPaths.HomeLocation)).replace(/^file:\/\//, "")
        compare(saveDialogs.folder(dialog), saveDialogs.exists(docs) ? docs : home)
        compare(saveDialogs.typedName(dialog), "query-1.md")
        saveDialogs.pressEscape(dialog)
        tryVerify(() => !dialog.visible)
    }

    function test_markdownExport_data() {
        return [
            { tag: "text only", run: true, results: false, section: false },
            { tag: "with results", run: true, results: true, section: true },
            { tag: "with results, none in the tab", run: false, results: true, section: false }
        ]
    }
    function test_markdownExport(data) {
        const ws = screenOn(lite)
        // Tab ids start again with every screen: drop what an earlier case left.
        QueryExecutor.tabResultModel(ws._currentTabId).clear()
        if (data.run)
            runText(ws, "SELECT * FROM t ORDER BY id")
        // The whole editor text, never the selection.
        ws.workspaceTabs.editorSetSql("-- # Report\nSELECT * FROM t ORDER BY id")
        const url = fileUrl("doc-" + data.tag.replace(/[^a-z]/g, "") + ".md")
        ws._mdExportDialog.includeResults = data.results
        accept(ws._mdExportDialog, url)
        tryVerify(() => toasted(ws, "Exported as Markdown."))
        const text = AppSettings.readFile(url)
        verify(text.indexOf("SELECT * FROM t ORDER BY id") >= 0, text)
        compare(text.indexOf("## Latest result") >= 0, data.section, text)
        if (data.section)
            verify(text.indexOf("b,c") > 0, text)
        accept(ws._mdExportDialog, fileUrl("missing/dir/doc.md"))
        tryVerify(() => toasted(ws, "Export failed. Could not write " + testEnv.ROOT
                                    + "/missing/dir/doc.md: no such file or directory."))
    }

    function test_postgresFull() {
        if (!serviceUp("pg"))
            skip("pg is not running")
        const pg = openPg()
        verify(exec(pg, "DROP TABLE IF EXISTS wsx_big"))
        verify(exec(pg, "CREATE TABLE wsx_big AS SELECT g AS id, 'row ' || g AS label FROM generate_series(1, 5000) g"))
        const ws = screenOn(pg)
        ws.pipeline.pickLimit(1000)
        runText(ws, "SELECT * FROM wsx_big ORDER BY id")
        verify(ws._truncated)
        compare(ws._sbCenter[0].text, "1000 rows (limited)")
        exported.clear()
        const url = fileUrl("big.csv")
        accept(ws._csvDialog, url)
        tryCompare(exported, "count", 1, 60000)
        tryVerify(() => toasted(ws, "Exported all 5000 rows."))
        const got = lines(url)
        compare(got.length, 5001)
        compare(got[5000], "5000,row 5000")

        // A result text that writes is never sent again.
        ws.pipeline.pickLimit(1)
        runText(ws, "EXPLAIN ANALYZE UPDATE wsx_big SET label = label WHERE id < 0")
        verify(ws._truncated)
        exported.clear()
        exportFailed.clear()
        const refused = fileUrl("writes.csv")
        accept(ws._csvDialog, refused)
        tryVerify(() => toasted(ws, "Full export is only available for read-only queries."))
        wait(50)
        compare(exported.count + exportFailed.count, 0)
        verify(!AppSettings.readTextFile(refused).ok)
    }
}
