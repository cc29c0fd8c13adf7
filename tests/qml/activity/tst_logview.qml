import QtQuick
import QtTest
import Kavrin
import Vorla
import ActivityProbe
import "../savedialog.js" as SaveDialog

// The activity log view over the program's real LogManager (a temporary
// vorla.db), fed as the services feed it.
TestCase {
    id: tc
    name: "LogView"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Component {
        id: viewComp
        LogView { width: tc.width; height: tc.height }
    }
    Component {
        id: detailComp
        LogEntryDetail { width: 600 }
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
    function make() {
        LogManager.clear()
        const view = createTemporaryObject(viewComp, tc)
        verify(view)
        return view
    }
    function add(level, category, connection, message, detail) {
        Probe.append(level, category, connection, message, detail || {})
    }
    function categoriesOf(list) {
        return list.map(e => e.category)
    }

    function test_categoryChips() {
        const view = make()
        add("info", "SSH", "a", "tunnel up")
        add("info", "CONN", "a", "connected")
        add("info", "QUERY", "a", "SELECT 1")
        add("info", "AI", "", "asked")
        add("warn", "HEALTH", "a", "a: Commits / sec > 1 (now 2)")
        compare(view._catFilterItems.map(c => c.key), ["SSH", "CONN", "QUERY", "AI"])
        for (const key of ["SSH", "CONN", "QUERY", "AI"])
            view._toggleCategory(key, false)
        compare(categoriesOf(find(view, "_logList").log), ["HEALTH"])
        view._toggleCategory("QUERY", true)
        compare(categoriesOf(view._filtered), ["QUERY", "HEALTH"])
        verify(view._catFilterItems[2].active)
        verify(!view._catFilterItems[0].active)
    }

    function test_connectionChoice() {
        const view = make()
        add("info", "CONN", "b", "connected b")
        add("info", "CONN", "", "no connection")
        add("info", "CONN", "a", "connected a")
        add("info", "QUERY", "b", "again b")
        const box = find(view, "_connBox")
        compare(box.model, ["All connections", "b", "a"])
        // A pick through the drop-down, as a click sets it.
        box.currentIndex = 2
        compare(view._connFilter, "a")
        compare(view._filtered.map(e => e.message), ["connected a"])
        // The choice follows the filter even after the pick broke the binding.
        view._connFilter = "b"
        compare(box.currentIndex, 1)
        compare(view._filtered.map(e => e.message), ["connected b", "again b"])
        // Its name leaves the log: back to all, and it stays there.
        LogManager.clear()
        compare(view._connFilter, "")
        compare(box.currentIndex, 0)
        add("info", "CONN", "b", "b is back")
        compare(view._connFilter, "")
        compare(view._filtered.length, 1)
    }

    function test_statusCounts() {
        const view = make()
        compare(find(view, "_entryCount").text, "0 entries")
        verify(!find(view, "_errorCount").visible)
        add("error", "QUERY", "a", "boom")
        compare(find(view, "_entryCount").text, "1 entries")
        compare(find(view, "_errorCount").text, "1 error")
        add("error", "QUERY", "a", "boom again")
        add("warn", "HEALTH", "a", "slow")
        compare(find(view, "_errorCount").text, "2 errors")
        compare(find(view, "_warnCount").text, "1 warning")
        compare(find(view, "_errorCount").color, Theme.error)
        // The counts describe the whole log, whatever the filters hide.
        for (const key of ["SSH", "CONN", "QUERY", "AI"])
            view._toggleCategory(key, false)
        compare(find(view, "_entryCount").text, "3 entries")
        find(view, "_clearButton").clicked()
        compare(find(view, "_entryCount").text, "0 entries")
        verify(!find(view, "_warnCount").visible)
    }

    function test_exportsAndCopies() {
        const view = make()
        const folder = "file://" + testEnv.ROOT
        // An empty log still writes its empty forms.
        view._writeExport(folder + "/empty.json", true)
        compare(JSON.parse(Probe.readFile(folder + "/empty.json")).length, 0)
        view._writeExport(folder + "/empty.csv", false)
        compare(Probe.readFile(folder + "/empty.csv").trim(), "timestamp,level,category,connection,summary")

        add("info", "QUERY", "a", "SELECT '\u00e9\u00a0x'\r\n", { sql: "SELECT '\u00e9\u00a0x'\r\n" })
        add("info", "CONN", "b", "=cmd|' /C calc'!A0")
        view._toggleCategory("QUERY", false) // the export is the whole log, not the filtered list
        view._writeExport(folder + "/log.json", true)
        compare(Probe.readFile(folder + "/log.json"), LogManager.exportJson())
        compare(JSON.parse(Probe.readFile(folder + "/log.json")).length, 2)
        view._writeExport(folder + "/log.csv", false)
        const csv = Probe.readFile(folder + "/log.csv")
        compare(csv, LogManager.exportCsv())
        verify(csv.indexOf("'=cmd") >= 0, csv) // the formula guard

        // A full disk: the error toast, and the earlier file stays whole.
        if (!Probe.canMount()) {
            if (testEnv.CI)
                fail("mounting a tmpfs needs root, and CI runs the suite as root")
        } else {
            const disk = Probe.smallDiskFolder()
            verify(disk !== "")
            verify(Probe.writeFile(disk + "/log.json", "earlier export"))
            for (let i = 0; i < 200; ++i)
                add("info", "QUERY", "a", "filler " + i, { sql: "SELECT '" + Array(200).join("x") + "'" })
            verify(Probe.fillDisk())
            verify(!AppSettings.writeFile(disk + "/log.json", LogManager.exportJson()))
            view._writeExport(disk + "/log.json", true)
            compare(Probe.readFile(disk + "/log.json"), "earlier export")
        }

        // A folder that does not exist: the error, and nothing else changes.
        verify(Probe.writeFile(folder + "/keep.json", "earlier"))
        view._writeExport(folder + "/missing/log.json", true)
        compare(Probe.readFile(folder + "/keep.json"), "earlier")

        // Copies are exact and show no toast.
        Probe.setClipboard("before")
        view._exportAction(3)
        compare(Probe.clipboard(), LogManager.exportJson())
        view._exportAction(4)
        compare(Probe.clipboard(), LogManager.exportCsv())
    }

    function test_exportToasts() {
        const view = make()
        const folder = "file://" + testEnv.ROOT
        const toaster = find(view, "_toaster")
        view._writeExport(folder + "/ok.json", true)
        view._writeExport(folder + "/nowhere/no.json", true)
        // Both toasts are on screen, newest last.
        const texts = []
        const walk = (item) => {
            if (item.text !== undefined && String(item.text).indexOf("xport") >= 0 && item.visible)
                texts.push(String(item.text))
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        tryVerify(() => { texts.length = 0; walk(toaster); return texts.length >= 2 }, 5000)
        verify(texts.indexOf("Log exported.") >= 0, texts.join("|"))
        // The failure names the file and the reason.
        verify(texts.indexOf("Export failed. Could not write " + testEnv.ROOT
                             + "/nowhere/no.json: no such file or directory.") >= 0, texts.join("|"))
    }

    // The export through the real save dialog: a typed new name (the
    // format's suffix added when it has none), Enter, and an existing file
    // replaced only when the user agrees.
    function test_saveThroughTheDialog_data() {
        return [
            { tag: "new name, JSON", asJson: true, typed: "log-a", file: "log-a.json" },
            { tag: "new name, CSV", asJson: false, typed: "log-b", file: "log-b.csv" },
            { tag: "a name with its own suffix", asJson: false, typed: "log-c.txt", file: "log-c.txt" },
            { tag: "existing file replaced", asJson: true, typed: "log-d.json", file: "log-d.json",
              before: "earlier", answer: "replace" },
            { tag: "existing file kept", asJson: true, typed: "log-e.json", file: "log-e.json",
              before: "earlier", answer: "keep" },
        ]
    }
    function test_saveThroughTheDialog(data) {
        const view = make()
        add("info", "QUERY", "a", "SELECT 1")
        const folder = testEnv.ROOT + "/log-saves"
        verify(saveDialogs.makeFolder(folder))
        const path = folder + "/" + data.file
        if (data.before !== undefined)
            verify(saveDialogs.write(path, data.before))
        const dialog = view._exportDialog
        dialog.asJson = data.asJson
        dialog.openSuggested()
        compare(saveDialogs.windowTitle(dialog), "Export log")
        compare(saveDialogs.nameFilters(dialog)[0], data.asJson ? "JSON files (*.json)" : "CSV files (*.csv)")
        const asked = SaveDialog.saveAs(tc, saveDialogs, dialog, folder, data.typed, data.answer)
        if (data.answer !== undefined)
            verify(asked.indexOf(data.file) >= 0, asked)
        const expected = data.answer === "keep" ? data.before
                                                : (data.asJson ? LogManager.exportJson() : LogManager.exportCsv())
        compare(saveDialogs.read(path), expected)
    }

    // The name in the field is the file written, as it stands: a folder
    // part, double quotes (which the widget dialog would read as a list of
    // names), both, and an existing file of such a name, whether typed or
    // pasted with Enter at once. A folder that does not exist is said.
    function test_namesAsTyped_data() {
        return [
            { tag: "a folder part", typed: "exports/typed", file: "exports/typed.json" },
            { tag: "a folder part, pasted with Enter at once", paste: true, typed: "exports/pasted",
              file: "exports/pasted.json" },
            { tag: "a folder part ending in a dot name", typed: "exports/.hidden", file: "exports/.hidden" },
            { tag: "double quotes", typed: 'with "dq" name.json', file: 'with "dq" name.json' },
            { tag: "double quotes, pasted with Enter at once", paste: true, typed: 'with "dq" pasted',
              file: 'with "dq" pasted.json' },
            { tag: "double quotes and a folder part", typed: 'exports/with "dq" name', file: 'exports/with "dq" name.json' },
            { tag: "two quoted names", typed: '"a.json" "b.json"', file: '"a.json" "b.json"' },
            { tag: "a whole path", typed: "<root>/log-names/exports/whole", file: "exports/whole.json" },
            { tag: "an existing file with quotes, replaced", typed: 'exports/old "q".json', file: 'exports/old "q".json',
              before: "earlier", answer: "replace" },
            { tag: "an existing file with quotes, kept", typed: 'exports/kept "q"', file: 'exports/kept "q".json',
              before: "earlier", answer: "keep" },
        ]
    }
    function test_namesAsTyped(data) {
        const view = make()
        add("info", "QUERY", "a", "SELECT 1")
        const folder = testEnv.ROOT + "/log-names"
        verify(saveDialogs.makeFolder(folder + "/exports"))
        const path = folder + "/" + data.file
        if (data.before !== undefined)
            verify(saveDialogs.write(path, data.before))
        else
            verify(!saveDialogs.exists(path), path)
        const dialog = view._exportDialog
        dialog.asJson = true
        dialog.openSuggested()
        const typed = data.typed.replace("<root>", testEnv.ROOT)
        if (data.paste) {
            SaveDialog.pasteAndSave(tc, saveDialogs, dialog, folder, typed)
        } else {
            const asked = SaveDialog.saveAs(tc, saveDialogs, dialog, folder, typed, data.answer)
            if (data.answer !== undefined)
                compare(asked, data.file.substring(data.file.lastIndexOf("/") + 1)
                               + " already exists.\nDo you want to replace it?")
        }
        verify(saveDialogs.exists(path), path)
        compare(saveDialogs.read(path), data.answer === "keep" ? data.before : LogManager.exportJson())
    }

    // A folder part naming no folder: the dialog takes the name, and the
    // export says it could not write there and why.
    function test_aMissingFolderIsSaid_data() {
        return [{ tag: "typed", paste: false }, { tag: "pasted with Enter at once", paste: true }]
    }
    function test_aMissingFolderIsSaid(data) {
        const view = make()
        const folder = testEnv.ROOT + "/log-missing"
        verify(saveDialogs.makeFolder(folder))
        const dialog = view._exportDialog
        dialog.asJson = true
        dialog.openSuggested()
        if (data.paste)
            SaveDialog.pasteAndSave(tc, saveDialogs, dialog, folder, "nowhere/x")
        else
            SaveDialog.saveAs(tc, saveDialogs, dialog, folder, "nowhere/x")
        const said = "Export failed. Could not write " + folder + "/nowhere/x.json: no such file or directory."
        const toaster = find(view, "_toaster")
        const shown = (item) => (item.visible && String(item.text) === said)
                                || Array.from(item.children).some(shown)
        tryVerify(() => shown(toaster), 5000, said)
        verify(!saveDialogs.exists(folder + "/nowhere"))
    }

    function test_suggestedFileName() {
        const view = make()
        const dialog = view._exportDialog
        dialog.asJson = false
        // openSuggested also opens the dialog; only the name is checked here.
        dialog.openSuggested()
        dialog.close()
        const file = String(dialog.selectedFile)
        verify(file.endsWith("/vorla-log-" + new Date().toISOString().substring(0, 10) + ".csv"), file)
        compare(dialog.defaultSuffix, "csv")
    }

    // Each category's detail blocks, from one table of entries.
    function test_detail_data() {
        return [
            { tag: "multi-line message", entry: { category: "HEALTH", level: "warn", message: "one\ntwo", detail: {} },
              shown: ["_fullMessage"], hidden: ["_sshGrid", "_connGrid", "_queryTiming", "_aiBadges"] },
            { tag: "ssh without endpoints", entry: { category: "SSH", level: "info", message: "up", detail: { localPort: 5433, error: "" } },
              shown: ["_sshGrid"], hidden: ["_fullMessage"], grid: "_sshGrid",
              rows: [["Remote", ":"], ["Local port", ":5433"]] },
            { tag: "failed open", entry: { category: "CONN", level: "error", message: "failed", detail: { error: "no route" } },
              shown: ["_connGrid"], grid: "_connGrid",
              rows: [["Driver", "\u2014"], ["Host", ":"], ["Database", "\u2014"], ["User", "\u2014"], ["SSL", "No"]] },
            { tag: "query error", entry: { category: "QUERY", level: "error", message: "SELECT x",
                                           detail: { sql: "SELECT x", elapsedMs: 1234, error: "no such column: x" } },
              shown: ["_querySql", "_queryTiming", "_queryError", "_openInEditor"], hidden: ["_rowsReturned", "_rowsAffected"],
              texts: { _duration: "1 s 234 ms", _errorText: "no such column: x" } },
            { tag: "query info keeps the error hidden", entry: { category: "QUERY", level: "info", message: "q",
                                           detail: { sql: "UPDATE t SET a = 1", rowsAffected: 3, error: "x" } },
              shown: ["_rowsAffected"], hidden: ["_queryError", "_rowsReturned"], texts: { _duration: "0 ms", _rowsAffected: "3 rows affected" } },
            { tag: "ai without provider", entry: { category: "AI", level: "error", message: "ai", detail: { prompt: "count users", message: "quota" } },
              shown: ["_aiPrompt", "_aiBadges", "_aiError"], hidden: ["_aiSql"], texts: { _providerBadge: "", _modelBadge: "" } }
        ]
    }
    function test_detail(data) {
        const detail = createTemporaryObject(detailComp, tc, { entry: data.entry })
        verify(detail)
        for (const name of data.shown)
            verify(find(detail, name).visible, name + " shown")
        for (const name of (data.hidden || []))
            verify(!find(detail, name).visible, name + " hidden")
        if (data.rows)
            compare(find(detail, data.grid).model.map(r => [r.key, r.value]), data.rows)
        for (const name in (data.texts || {}))
            compare(String(find(detail, name).text), data.texts[name], name)
    }

    SignalSpy { id: opened; signalName: "openSqlInEditor" }

    function test_openInEditor() {
        const sql = "SELECT *\nFROM t LIMIT 1001 /* vorla:limit */"
        const detail = createTemporaryObject(detailComp, tc, { entry: { category: "QUERY", level: "info", message: "m", detail: { sql: sql } } })
        opened.target = detail
        opened.clear()
        find(detail, "_openInEditor").clicked()
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], sql)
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
    function connect(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
    }
    function run(conn, sql, tab) {
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tab === undefined ? -1 : tab, conn, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
    }
    function lastQueryEntry(view, conn) {
        const list = view._filtered.filter(e => e.category === "QUERY" && e.connection === conn)
        return list.length > 0 ? list[list.length - 1] : null
    }

    // Entries the program itself writes: runs that return rows and fail on a
    // SQLite file and on PostgreSQL, and their opened details.
    function test_realRuns_data() {
        return [{ tag: "sqlite", service: "" }, { tag: "postgres", service: "pg" }]
    }
    function test_realRuns(data) {
        if (data.service !== "" && !requireService(data.service))
            return
        const conn = "log-" + data.tag
        const params = data.service === ""
            ? { driver: "QSQLITE", database: testEnv.ROOT + "/log.sqlite" }
            : { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: testEnv.PG_DATABASE,
                username: testEnv.PG_USER, password: testEnv.PG_PASSWORD }
        const view = make()
        connect(conn, params)
        run(conn, "SELECT 1 AS one UNION ALL SELECT 2")
        const ok = lastQueryEntry(view, conn)
        verify(ok, "a QUERY entry")
        compare(ok.detail.sql, "SELECT 1 AS one UNION ALL SELECT 2")
        const detail = createTemporaryObject(detailComp, tc, { entry: ok })
        compare(String(find(detail, "_rowsReturned").text), "2 rows returned")
        verify(find(detail, "_openInEditor").visible)
        verify(!find(detail, "_queryError").visible)

        run(conn, "SELECT * FROM no_such_table_here")
        const bad = lastQueryEntry(view, conn)
        compare(bad.level, "error")
        const badDetail = createTemporaryObject(detailComp, tc, { entry: bad })
        verify(find(badDetail, "_queryError").visible)
        verify(String(find(badDetail, "_errorText").text).toLowerCase().indexOf("no_such_table_here") >= 0)
        // The connection's own entries (its open among them) sit under its name.
        compare(view._allConns.indexOf(conn) >= 0, true)
        view._connFilter = conn
        verify(view._filtered.every(e => e.connection === conn))
        verify(view._filtered.some(e => e.category === "CONN"))
    }

    function test_hostileTextIsPlain() {
        const port = Probe.listen()
        const img = "<img src=\"http://127.0.0.1:" + port + "/x\">"
        const view = make()
        add("error", "QUERY", img, "<b>bold</b> " + img, { sql: "SELECT '" + img + "'", error: img })
        add("info", "AI", img, img, { prompt: img, provider: img, model: img, sql: img })
        const list = find(view, "_logList")
        // Open both entries.
        list._toggle(list.log[0].id)
        list._toggle(list.log[1].id)
        waitForRendering(view)
        compare(Probe.connectionsSeen(), 0)
        const walk = (item) => {
            if (item.textFormat !== undefined && String(item.text).indexOf("<img") >= 0)
                compare(item.textFormat, Text.PlainText, item.objectName + ": " + item.text)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(view)
    }
}
