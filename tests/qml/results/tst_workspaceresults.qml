import QtQuick
import QtTest
import Kavrin
import Vorla

// The results area, the workspace banner and the explain host of the
// workspace screen, against the program's WorkspaceManager, executor and
// inspector on temporary stores.
TestCase {
    id: tc
    name: "WorkspaceResults"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "ws-lite"
    readonly property string other: "ws-other"
    property int wsId: -1

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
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
    function openPg(name, profileId) {
        return open(name, { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                            database: testEnv.PG_DATABASE, username: testEnv.PG_USER,
                            password: testEnv.PG_PASSWORD, profileId: profileId || "" })
    }
    function exec(conn, sql, tab) {
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tab === undefined ? -1 : tab, conn, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        return failed.count === 0
    }
    function scalar(conn, sql) {
        exec(conn, sql, 99999)
        const m = QueryExecutor.tabResultModel(99999)
        return m.count > 0 ? m.cellValue(0, 0) : null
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
        if (item.text !== undefined && String(item.text) === text && item.visible)
            return true
        for (let i = 0; i < item.children.length; ++i)
            if (hasText(item.children[i], text))
                return true
        return false
    }
    function tabLabels(ws) {
        return find(ws, "resultTabs").model
    }
    function clickPaneTab(ws, label) {
        const row = find(ws, "resultTabs").children[0]
        // The strip lays its tabs out at the next polish.
        waitForItemPolished(row)
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].modelData === label) {
                mouseClick(row.children[i])
                return
            }
        }
        fail("no pane tab " + label)
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/ws.sqlite" })
        open(other, { driver: "QSQLITE", database: testEnv.ROOT + "/ws-other.sqlite" })
        verify(exec(lite, "DROP TABLE IF EXISTS t; CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                          + "INSERT INTO t VALUES (1, 'a'), (2, 'b')"))
    }

    function init() {
        AppSettings.hiddenResultTabs = []
        wsId = WorkspaceManager.createWorkspace("results " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
    }

    function screen() {
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        compare(ws.workspaceId, wsId)
        ws._setActiveTabConnection(lite)
        return ws
    }

    function test_banner() {
        const ws = screen()
        const banner = find(ws, "workspaceBanner")
        verify(!banner.visible)
        compare(banner.height, 0)

        // A connection that exists outside the workspace: the action adds it.
        ws._setActiveTabConnection(other)
        verify(banner.visible)
        compare(banner.message, "Connection '" + other + "' is not available in this workspace.")
        compare(banner.actionText, "Add to workspace")
        verify(!find(ws, "explainButton").enabled)
        verify(!find(ws, "runButton").enabled)
        verify(hasText(banner, "Add to workspace"))
        banner.actionClicked()
        compare(WorkspaceManager.connections(wsId).indexOf(other) >= 0, true)
        verify(ws._activeTabUsable)
        tryVerify(() => !banner.visible && banner.height === 0)
        verify(find(ws, "explainButton").enabled)
        compare(ws.activeConnection, other)

        // A connection that is gone: the message alone, and the tab keeps it.
        ws._setActiveTabConnection("gone <b>away</b>")
        verify(banner.visible)
        compare(banner.message, "Connection 'gone <b>away</b>' no longer exists.")
        compare(banner.actionText, "")
        compare(ws.activeConnection, "gone <b>away</b>")

        // A tab without a connection: no banner.
        ws._setActiveTabConnection("")
        verify(!banner.visible)
    }

    function test_pane_bar_and_hidden_tabs() {
        const ws = screen()
        compare(ws._resultsPane, 0)
        AppSettings.hiddenResultTabs = ["chart", "pivot", "results", "output", "nonsense"]
        compare(tabLabels(ws), ["Results", "Output", "Profile", "Explain", "Checks", "Diff"])

        AppSettings.hiddenResultTabs = ["explain"]
        compare(tabLabels(ws).indexOf("Explain"), -1)
        clickPaneTab(ws, "Output")
        compare(ws._resultsPane, 1)
        compare(find(ws, "resultTabs").currentIndex, 1)
        ws.workspaceTabs.editorSetSql("SELECT * FROM t")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        compare(ws._resultsPane, 4)
        compare(find(ws, "resultStack").currentIndex, 4)
        compare(tabLabels(ws), ["Results", "Output", "Chart", "Profile", "Explain", "Pivot", "Checks", "Diff"])
        compare(find(ws, "resultTabs").currentIndex, 4)
        clickPaneTab(ws, "Results")
        compare(ws._resultsPane, 0)
        compare(tabLabels(ws).indexOf("Explain"), -1)
        compare(find(ws, "resultTabs").currentIndex, 0)

        // A tab switch keeps the pane on screen.
        clickPaneTab(ws, "Profile")
        ws._newQueryTab(lite)
        compare(ws._resultsPane, 3)
        compare(find(ws, "resultTabs").currentIndex, tabLabels(ws).indexOf("Profile"))
    }

    function test_unseen_output_errors() {
        const ws = screen()
        for (let i = 0; i < 3; ++i)
            exec(lite, "SELECT * FROM missing_" + i, ws._currentTabId)
        compare(ws._outputUnseenErrors, 3)
        compare(tabLabels(ws)[1], "Output · 3")
        // Another connection's errors do not count, nor does a success.
        exec(other, "SELECT * FROM missing")
        exec(lite, "SELECT 1")
        compare(ws._outputUnseenErrors, 3)
        for (let i = 0; i < 9; ++i)
            exec(lite, "SELECT * FROM missing_" + i)
        compare(tabLabels(ws)[1], "Output · 9+")
        // A tab switch does not reset it; choosing Output does.
        ws._newQueryTab(lite)
        compare(ws._outputUnseenErrors, 12)
        clickPaneTab(ws, "Output · 9+")
        compare(ws._outputUnseenErrors, 0)
        compare(tabLabels(ws)[1], "Output")
        // While the console is on screen nothing piles up.
        exec(lite, "SELECT * FROM missing")
        compare(ws._outputUnseenErrors, 0)
    }

    function test_summary_data() {
        return [
            { tag: "one row", state: { rowCount: 1, elapsedMs: 3 }, truncated: false,
              rows: "1 row", sep: true, dur: "3 ms", exportOn: true },
            { tag: "two rows", state: { rowCount: 2, elapsedMs: 0 }, truncated: false,
              rows: "2 rows", sep: false, dur: "", exportOn: true },
            { tag: "limited", state: { rowCount: 1000, elapsedMs: 1250, truncated: true }, truncated: true,
              rows: "1000 rows (limited)", sep: true, dur: "1 s 250 ms", exportOn: true },
            { tag: "duration alone", state: { rowCount: 0, elapsedMs: 12 }, truncated: false,
              rows: "", sep: false, dur: "12 ms", exportOn: false },
            { tag: "nothing", state: { rowCount: 0, elapsedMs: 0 }, truncated: false,
              rows: "", sep: false, dur: "", exportOn: false }
        ]
    }
    function test_summary(data) {
        const ws = screen()
        const summary = find(ws, "resultSummary")
        verify(!summary.visible)
        verify(!find(ws, "exportButton").enabled)
        verify(!find(ws, "resultsTable").hasRun)
        const states = {}
        states[ws._currentTabId] = data.state
        ws.workspaceTabs.setView("state", states)
        ws._truncated = data.truncated
        verify(find(ws, "resultsTable").hasRun)
        compare(summary.visible, data.rows !== "" || data.dur !== "")
        const rows = find(ws, "summaryRows")
        compare(rows.visible, data.rows !== "")
        if (data.rows !== "") {
            compare(rows.text, data.rows)
            compare(rows.color, data.truncated ? Theme.warning : Theme.textSecondary)
        }
        compare(find(ws, "summarySeparator").visible, data.sep)
        compare(find(ws, "summaryDuration").visible, data.dur !== "")
        if (data.dur !== "")
            compare(find(ws, "summaryDuration").text, data.dur)
        compare(find(ws, "exportButton").enabled, data.exportOn)
    }

    function test_grid_follows_the_tab() {
        const ws = screen()
        const grid = find(ws, "resultsTable")
        const first = ws._currentTabId
        compare(grid.model, QueryExecutor.tabResultModel(first))
        verify(exec(lite, "SELECT id, name FROM t ORDER BY id", first))
        compare(grid.model.count, 2)
        ws._newQueryTab(lite)
        compare(grid.model, QueryExecutor.tabResultModel(ws._currentTabId))
        compare(grid.model.count, 0)
        ws._switchQueryTab(0)
        compare(grid.model.count, 2)
        // A cell click is confirmed by a toast, once the rows of the tab
        // switched to are laid out: a loaded machine may not have had the frame.
        const cell = find(grid, "resultsGrid")
        waitForItemPolished(cell)
        waitForRendering(grid)
        mouseClick(cell, 40, 38 + 18)
        tryVerify(() => hasText(find(ws, "workspaceToaster"), "Copied to clipboard."))
    }

    // A sort or filter of many rows is worked out on the pool (here every
    // row counts as many): the results bar holds its progress and Cancel,
    // which keeps the view and puts the filter field back; the order that
    // lands is the one asked for.
    function test_sort_and_filter_on_the_pool() {
        const ws = screen()
        verify(exec(lite, "SELECT id, name FROM t ORDER BY id", ws._currentTabId))
        const m = find(ws, "resultsTable").model
        compare(m.count, 2)
        const pooledFrom = m.poolFromRows
        verify(pooledFrom > 0)
        m.poolFromRows = 1
        try {
            const progress = find(ws, "viewProgress")
            compare(progress.task, m.viewTask)
            const field = find(ws, "_filterInput")
            field.text = "b"
            verify(m.viewBusy)
            compare(progress.verb, "Filtering")
            compare(m.filterText, "b")
            compare(m.count, 2)
            progress.cancelRequested()
            verify(!m.viewBusy)
            compare(m.filterText, "")
            compare(field.text, "")
            compare(m.count, 2)

            field.text = "b"
            tryVerify(() => !m.viewBusy)
            compare(m.count, 1)
            compare(m.cellValue(0, 1), "b")
            field.text = ""
            compare(m.count, 2)
            // A cancelled sort: the grid's arrow goes back with the order.
            const grid = find(ws, "resultsGrid")
            grid._headerClicked(0)
            compare(grid._sortCol, 0)
            verify(m.viewBusy)
            progress.cancelRequested()
            compare(m.sortColumn, -1)
            compare(grid._sortCol, -1)
            compare(m.cellValue(0, 1), "a")

            m.sort(0, Qt.DescendingOrder)
            compare(progress.verb, "Sorting")
            compare(m.cellValue(0, 1), "a")
            tryVerify(() => !m.viewBusy)
            compare([m.cellValue(0, 1), m.cellValue(1, 1)], ["b", "a"])
            m.clearSort()
            tryVerify(() => !m.viewBusy)
        } finally {
            m.poolFromRows = pooledFrom
        }
    }

    // The screen hands the grid its connection's keys, the table its run
    // reads and the driver: the cell menu offers the jump, with SQL that
    // reads the referenced row.
    function test_grid_foreign_keys_in_the_screen() {
        verify(exec(lite, "DROP TABLE IF EXISTS wso; DROP TABLE IF EXISTS wsc;"
                          + "CREATE TABLE wsc(id INTEGER PRIMARY KEY, name TEXT);"
                          + "CREATE TABLE wso(id INTEGER PRIMARY KEY, cid INTEGER REFERENCES wsc(id));"
                          + "INSERT INTO wsc VALUES (5, 'five'); INSERT INTO wso VALUES (1, 5)"))
        const ws = screen()
        const grid = find(ws, "resultsTable")
        ws.workspaceTabs.editorSetSql("SELECT id, cid FROM wso")
        finished.clear()
        ws._runQuery()
        tryVerify(() => !QueryExecutor.running && finished.count > 0, 30000)
        compare(grid.model.count, 1)
        compare(grid.tableName, "wso")
        compare(grid.driver, "QSQLITE")
        verify(grid.foreignKeys.length > 0)
        const nav = createTemporaryObject(spyComp, tc, { target: grid, signalName: "navigateRequested" })
        const cells = find(grid, "resultsGrid")
        mouseClick(cells, cells.width * 0.75, 38 + 18)
        compare(grid._selVal, "5")
        // The right click over the clicked cell: its entries act on it.
        mouseClick(cells, cells.width * 0.75, 38 + 18, Qt.RightButton)
        const menu = find(grid, "_gridMenu").item
        tryVerify(() => menu._popup.opened)
        const entry = menu.model.filter(e => e && e.act === "nav")
        compare(entry.length, 1)
        compare(entry[0].label, "Go to wsc row")
        const lit = typeof grid.model.columnKinds === "function" ? "5" : "'5'"
        compare(entry[0].sql, "SELECT * FROM \"wsc\" WHERE \"id\" = " + lit)
        menu._activate(menu.model.indexOf(entry[0]))
        compare(nav.count, 1)
        compare(Array.prototype.slice.call(nav.signalArguments[0]), [entry[0].sql, "wsc"])
        // The jump runs in a tab of its own.
        tryVerify(() => !QueryExecutor.running, 30000)
        compare(scalar(lite, entry[0].sql + " AND name = 'five'"), "5")
    }

    // The parameter dialog asks for the names the run's one lexing finds, in
    // the open session's dialect: never what that dialect quotes, a name, an
    // array slice, a dollar body or a routine's source; so does the screen's
    // own finder, and a cancel sends nothing.
    function test_params_dialog_asks_for_the_session_names_data() {
        return [
            { tag: "sqlite", svc: "lite", sql: "SELECT :a AS x, `:b` AS y, [c:d] AS z FROM t WHERE id = :e",
              names: [":a", ":e"] },
            { tag: "pg", svc: "pg",
              sql: "SELECT $2 AS a$1, (ARRAY[1,2,3])[lo:hi], $$ $3 $$ FROM (SELECT 1 AS lo, 2 AS hi) s",
              names: ["$2"] },
            { tag: "pg, beside a routine", svc: "pg",
              sql: "CREATE FUNCTION ws_f(integer) RETURNS integer AS $$ SELECT $1 $$ LANGUAGE sql;\nSELECT :k",
              names: [":k"] }
        ]
    }
    function test_params_dialog_asks_for_the_session_names(data) {
        let conn = lite
        if (data.svc === "pg") {
            requireService("pg")
            conn = openPg("ws-pg-params")
            WorkspaceManager.addConnection(wsId, conn)
        }
        const ws = screen()
        ws._setActiveTabConnection(conn)
        ws.workspaceTabs.editorSetSql(data.sql)
        const names = (list) => list.map(p => (p.positional ? "$" : ":") + p.name)
        compare(names(ws._extractParams(data.sql)), data.names)
        ws._runQuery()
        const dialog = find(ws, "queryParamsDialog")
        verify(dialog)
        tryCompare(dialog, "visible", true)
        compare(names(dialog._params), data.names)
        for (const name of data.names)
            verify(findChild(dialog, "paramField:" + name), name)
        mouseClick(findChild(dialog, "paramsCancel"))
        tryCompare(dialog, "visible", false)
        verify(!QueryExecutor.running)
    }

    function test_explain_host() {
        const ws = screen()
        const tab = ws._currentTabId
        // Nothing to explain: nothing happens, and the pane is not made.
        ws.workspaceTabs.editorSetSql("   \n ")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        compare(ws._tabExplainMap[tab], undefined)
        compare(ws._resultsPane, 0)
        verify(!findChild(ws, "explainView"))

        ws.workspaceTabs.editorSetSql("  SELECT * FROM t WHERE id = 1  ")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        compare(ws._explaining, false)
        compare(ws._tabExplainMap[tab].success, true)
        compare(ws._explainSqlMap[tab], "SELECT * FROM t WHERE id = 1")
        const view = find(ws, "explainView")
        compare(view.plan.driver, "sqlite")
        compare(view.sql, "SELECT * FROM t WHERE id = 1")
        compare(ws._resultsPane, 4)

        // Two statements: the error face, nothing sent.
        ws.workspaceTabs.editorSetSql("SELECT 1; DROP TABLE t")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        compare(view.plan.success, false)
        compare(view.plan.error, "Explain takes one statement.")
        compare(scalar(lite, "SELECT count(*) FROM sqlite_master WHERE name = 't'"), "1")

        // Parameters go through their dialog: nothing is explained as typed,
        // and the filled text meets the same checks.
        ws.workspaceTabs.editorSetSql("SELECT * FROM t WHERE id = :id")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        const dialog = find(ws, "queryParamsDialog")
        compare(ws._explainSqlMap[tab], "SELECT 1; DROP TABLE t")
        compare(dialog.purpose, "explain")
        compare(dialog.title, "Explain Parameters")
        dialog._setValue("id", "2")
        dialog._submit()
        tryCompare(ws, "_explaining", false)
        compare(ws._explainSqlMap[tab], "SELECT * FROM t WHERE id = 2")
        compare(view.plan.success, true)
        compare(ws._tabParamValuesMap[tab].id, "2")
        ws.workspaceTabs.editorSetSql("SELECT * FROM t WHERE id = :id")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        dialog._setValue("id", "1; DROP TABLE t")
        dialog._submit()
        tryCompare(ws, "_explaining", false)
        compare(ws._explainSqlMap[tab], "SELECT * FROM t WHERE id = '1; DROP TABLE t'")
        compare(view.plan.success, true)
        compare(scalar(lite, "SELECT count(*) FROM sqlite_master WHERE name = 't'"), "1")

        // Another tab has its own plan; coming back shows this one.
        ws._newQueryTab(lite)
        compare(view.plan, null)
        ws._switchQueryTab(0)
        compare(view.sql, "SELECT * FROM t WHERE id = '1; DROP TABLE t'")

        // An unusable tab is told why, and nothing is explained.
        ws._setActiveTabConnection("")
        ws.workspaceTabs.editorSetSql("SELECT 1")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        tryVerify(() => hasText(find(ws, "workspaceToaster"), "This tab has no connection."))
        ws._setActiveTabConnection(other)
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        tryVerify(() => hasText(find(ws, "workspaceToaster"), "'" + other + "' is not available in this workspace."))
        compare(view.sql, "SELECT * FROM t WHERE id = '1; DROP TABLE t'")
    }

    function test_explain_read_only_profile_data() {
        return [
            { tag: "delete", sql: "DELETE FROM t", analyze: false },
            { tag: "select into analysed", sql: "SELECT * INTO t2 FROM t", analyze: true }
        ]
    }
    function test_explain_read_only_profile(data) {
        requireService("pg")
        ProfileManager.addProfile({ name: "ro " + data.tag, readOnly: true })
        const profiles = ProfileManager.profiles
        const pid = profiles[profiles.length - 1].id
        const conn = openPg("ws-pg-ro-" + data.tag.replace(/ /g, "-"), pid)
        WorkspaceManager.addConnection(wsId, conn)
        const ws = screen()
        ws._setActiveTabConnection(conn)
        verify(ws._activeTabUsable)
        ws.workspaceTabs.editorSetSql(data.sql)
        ws._runExplain(data.analyze)
        tryCompare(ws, "_explaining", false)
        tryVerify(() => hasText(find(ws, "workspaceToaster"),
                                "This connection is in read-only mode. Write operations are not permitted."))
        compare(ws._tabExplainMap[ws._currentTabId], undefined)
        compare(ws._resultsPane, 0)
    }

    function test_explain_on_postgres() {
        requireService("pg")
        const conn = openPg("ws-pg")
        verify(exec(conn, "DROP TABLE IF EXISTS boom; DROP TABLE IF EXISTS rx; CREATE TABLE rx(id int);"
                          + "CREATE OR REPLACE FUNCTION add_row() RETURNS int LANGUAGE sql AS "
                          + "'INSERT INTO rx VALUES (1) RETURNING id'"), failed.count ? failed.signalArguments[0][0] : "")
        verify(exec(conn, "INSERT INTO rx VALUES (7)"))
        WorkspaceManager.addConnection(wsId, conn)
        const ws = screen()
        ws._setActiveTabConnection(conn)
        const plan = () => ws._tabExplainMap[ws._currentTabId]

        // Two statements: refused before anything reaches the server.
        ws.workspaceTabs.editorSetSql("SELECT 1; CREATE TABLE boom(x int)")
        ws._runExplain(false)
        tryCompare(ws, "_explaining", false)
        compare(plan().error, "Explain takes one statement.")
        compare(scalar(conn, "SELECT to_regclass('boom') IS NULL"), "true")

        // ANALYZE of a read runs inside a rolled-back transaction.
        ws.workspaceTabs.editorSetSql("SELECT add_row()")
        ws._runExplain(true)
        tryCompare(ws, "_explaining", false)
        compare(plan().success, true, plan().error)
        compare(plan().analyzed, true)
        compare(find(ws, "explainView").plan.analyzed, true)
        compare(scalar(conn, "SELECT count(*) FROM rx"), "1")

        // A write inside WITH is explained without ANALYZE and deletes nothing.
        ws.workspaceTabs.editorSetSql("WITH d AS (DELETE FROM rx RETURNING *) SELECT * FROM d")
        ws._runExplain(true)
        tryCompare(ws, "_explaining", false)
        compare(plan().success, true, plan().error)
        compare(plan().analyzed, false)
        compare(scalar(conn, "SELECT count(*) FROM rx"), "1")

        // A plain read gets ANALYZE; a non-read asked for it gets a plain plan.
        ws.workspaceTabs.editorSetSql("with x as (select 1 as a) select * from x")
        ws._runExplain(true)
        tryCompare(ws, "_explaining", false)
        compare(plan().analyzed, true)
        ws.workspaceTabs.editorSetSql("DELETE FROM rx")
        ws._runExplain(true)
        tryCompare(ws, "_explaining", false)
        compare(plan().success, true, plan().error)
        compare(plan().analyzed, false)
        compare(scalar(conn, "SELECT count(*) FROM rx"), "1")

        // ANALYZE of a long read runs on the pool: the window goes on, Run
        // reads Stop, and Stop ends the statement on the server.
        ws.workspaceTabs.editorSetSql("SELECT pg_sleep(60), 'vorla explain sleeper'")
        ws._runExplain(true)
        verify(ws._explaining)
        const run = find(ws, "runButton")
        compare(run.text, "Stop")
        const sleeping = "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                       + "AND query LIKE 'EXPLAIN%vorla explain sleeper%'"
        tryVerify(() => scalar(conn, sleeping) === "1", 20000)
        mouseClick(run)
        tryCompare(ws, "_explaining", false, 20000)
        // Stopped as a run is: an info toast, and the pane keeps the plan it
        // had, with its Analyze.
        tryVerify(() => hasText(find(ws, "workspaceToaster"), "Explain cancelled."))
        compare(plan().success, true)
        compare(plan().analyzed, false)
        const analyze = find(ws, "analyzeButton")
        verify(analyze.visible)
        tryVerify(() => scalar(conn, sleeping) === "0", 20000)
        compare(run.text, "Run")
    }

    Component {
        id: spyComp
        SignalSpy {}
    }

    // A script that fails part-way: the error mark goes to the line of the
    // failing statement where the server's line lies (the server counts from
    // that statement's start), and the results bar shows no row count of a
    // statement before it beside "Query error".
    function test_script_error_line_data() {
        return [
            { tag: "pg, the error's own line", svc: "pg",
              sql: "SELECT 1;\nSELECT 2 AS two;\n\nSELECT\n  nope FRM t;", line: 5 },
            { tag: "pg, from a selection further down", svc: "pg", select: true,
              sql: "-- above\n\nSELECT 1;\nSELECT\n  x FRM y;", line: 5 },
            { tag: "pg, the first statement", svc: "pg", sql: "SELECT\n  x FRM y;\nSELECT 2;", line: 2 },
            { tag: "sqlite, no line in the message", svc: "lite",
              sql: "SELECT 1;\nSELECT 2;\n\nSELECT * FROM no_such_table;", line: 4 }
        ]
    }
    function test_script_error_line(data) {
        if (data.svc === "pg" && !requireService("pg"))
            return
        const conn = data.svc === "pg" ? openPg("ws-pg") : lite
        // A workspace that holds the connection.
        wsId = WorkspaceManager.createWorkspace("results lines " + Date.now() + Math.random(), [lite, conn])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = screen()
        ws._setActiveTabConnection(conn)
        ws.queryEditor.setSql(data.sql)
        if (data.select) {
            // From the third line on: the lines count from the selection's.
            const edit = find(find(ws, "queryEditor"), "_edit")
            edit.select(data.sql.indexOf("SELECT"), data.sql.length)
        }
        finished.clear()
        failed.clear()
        ws._runQuery()
        tryVerify(() => !QueryExecutor.running && finished.count > 0, 30000)
        compare(failed.count, 1)
        const marks = ws.workspaceTabs.field(ws._currentTabId, "decorations")
        compare(marks.length, 1)
        compare(marks[0].line, data.line, String(failed.signalArguments[0][0]))
        compare(marks[0].icon, Icons.xCircle)
        const rows = find(ws, "summaryRows")
        verify(!rows.visible, "no row count of an earlier statement: " + rows.text)
        verify(hasText(ws, "Query error"))
    }

    // The widths a user gave one result's columns go to the next result's
    // columns of the same names, never by place to others.
    function test_column_widths_follow_names() {
        const ws = screen()
        const table = find(ws, "resultsTable")
        const grid = find(table, "resultsGrid")
        verify(exec(lite, "SELECT id, name FROM t ORDER BY id", ws._currentTabId))
        grid._setColumnWidth(0, 335)
        grid._setColumnWidth(1, 150)
        const wide = (c) => grid._widthOf(c)
        // A sort keeps them.
        grid._headerClicked(1)
        tryCompare(grid.model, "sortColumn", 1)
        compare([wide(0), wide(1)], [335, 150])
        // Another result of the same tab: name moved to the front, id gone.
        verify(exec(lite, "SELECT name, 'x' AS extra FROM t", ws._currentTabId))
        compare(grid._colWidths[0], 150, "name keeps its width at its new place")
        compare(grid._colWidths[1], undefined, "extra takes nobody's width")
        verify(exec(lite, "SELECT 1 AS other, 2 AS more", ws._currentTabId))
        compare(Object.keys(grid._colWidths).length, 0)
    }

    // A scatter of a text X says that X must be numeric rather than drawing
    // every row at 0.
    function test_scatter_of_text_x() {
        const ws = screen()
        verify(exec(lite, "SELECT name, id FROM t ORDER BY id", ws._currentTabId))
        clickPaneTab(ws, "Chart")
        tryVerify(() => find(ws, "chartView") !== null)
        const view = find(ws, "chartView")
        find(view, "chartX").currentIndex = 0
        find(view, "chartY").currentIndex = 1
        const seg = find(view, "chartType")
        seg.currentIndex = 3
        seg.selectionChanged(3)
        compare(view._seriesKind, "scatter")
        tryVerify(() => find(view, "chartXNotNumeric").visible, 5000)
        compare(find(view, "chartXNotNumeric").title, "X must be numeric")
        verify(find(view, "chartXNotNumeric").description.indexOf("\u201Cname\u201D holds text") >= 0)
        find(view, "chartX").currentIndex = 1
        tryVerify(() => !find(view, "chartXNotNumeric").visible, 5000)
        tryVerify(() => view._scatterSeries.length === 1 && view._scatterSeries[0].points.length === 2, 5000)
    }
    // A value of 300 million characters reaches the grid and every pane that
    // lays out labels of it (Chart, Profile, Pivot): each shows it cut, and
    // the program lives on. The labels are the grid's.
    function test_huge_value_reaches_every_pane() {
        const ws = screen()
        verify(exec(lite, "SELECT replace(hex(zeroblob(150000000)), '0', 'x') AS big, 1 AS n", ws._currentTabId))
        const model = QueryExecutor.tabResultModel(ws._currentTabId)
        compare(model.count, 1)
        const shown = String(model.data(model.index(0, 0), Qt.DisplayRole))
        verify(shown.length <= 1001, "the grid's text is cut")
        // The status bar's figures of its column, worked out on the pool for
        // so large a cell, count the whole value.
        const table = find(ws, "resultsTable")
        table._selCol = 0
        tryVerify(() => table.columnStats !== null && table.columnStats.count === 1, 30000, "the column's figures")
        compare(table.columnStats.distinct, 1)

        clickPaneTab(ws, "Chart")
        tryVerify(() => find(ws, "chartView") !== null)
        const chart = find(ws, "chartView")
        find(chart, "chartX").currentIndex = 0
        find(chart, "chartY").currentIndex = 1
        tryVerify(() => chart._xLabels.length === 1, 30000, "the chart answers")
        compare(String(chart._xLabels[0]), shown)
        waitForRendering(chart)

        clickPaneTab(ws, "Profile")
        tryVerify(() => find(ws, "profilePanel") !== null)
        const profile = find(ws, "profilePanel")
        tryVerify(() => profile._ready, 30000, "the profile answers")
        compare(String(profile._profile[0].topValues[0].value), shown)
        waitForRendering(profile)

        clickPaneTab(ws, "Pivot")
        tryVerify(() => find(ws, "pivotView") !== null)
        const pivot = find(ws, "pivotView")
        tryVerify(() => pivot._pivot !== null, 30000, "the pivot answers")
        // Every cell of the grid, keys and head among them (the value role).
        const grid = pivot._pivot
        let keys = 0
        for (let r = 0; r < grid.rowCount(); ++r) {
            for (let c = 0; c < grid.columnCount(); ++c) {
                const text = String(grid.data(grid.index(r, c), Qt.UserRole + 1))
                verify(text.length <= 1001, "pivot cell " + r + ", " + c + ": " + text.length)
                if (text === shown)
                    ++keys
            }
        }
        verify(keys > 0, "the value is a key of the pivot")
        waitForRendering(pivot)
        clickPaneTab(ws, "Results")
        exec(lite, "SELECT 1", ws._currentTabId)
    }
}
