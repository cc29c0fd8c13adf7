import QtQuick
import QtTest
import Kavrin
import Vorla
import WsBodyProbe

// The workspace body in the real screen: the cross-fade and the two splits,
// the schema panel and the screen's answers to its gestures, over a SQLite
// file and the loopback PostgreSQL and MariaDB.
TestCase {
    id: tc
    name: "WorkspaceBody"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "wsb-lite"
    readonly property string other: "wsb-other"
    property int wsId: -1

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }
    SignalSpy { id: reads; signalName: "_schemasChanged" }
    SignalSpy { id: relay }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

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
        return failed.count === 0
    }
    function need(service) {
        if (testEnv[service + "_OK"] !== "1") {
            if (testEnv.CI)
                fail("test service '" + service + "' is not running")
            skip("test service '" + service + "' is not running")
        }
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
    function lastToast(ws) {
        const model = find(ws, "workspaceToaster")._model
        return model.count > 0 ? { message: model.get(model.count - 1).message, type: model.get(model.count - 1).toastType }
                               : { message: "", type: -1 }
    }
    function tableNames(tree, schema) {
        const list = tree._schemas
        for (let i = 0; i < list.length; ++i)
            if (list[i].name === schema)
                return list[i].tables.map(t => t.name)
        return []
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/wsb.sqlite" })
        open(other, { driver: "QSQLITE", database: testEnv.ROOT + "/wsb-other.sqlite" })
        verify(exec(lite, "DROP TABLE IF EXISTS users; DROP TABLE IF EXISTS made_later; DROP TABLE IF EXISTS made_meanwhile;"
                          + "CREATE TABLE users(id INTEGER PRIMARY KEY, email TEXT)"))
        ConnectionManager.refreshSchema(lite)
    }
    function init() {
        wsId = WorkspaceManager.createWorkspace("wsb " + Date.now() + Math.random(), [lite, other])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
        AppSettings.schemaInsertOnDoubleClick = true
        AppSettings.sqlKeywordCase = "upper"
        AppSettings.schemaQuickBrowse = true
    }
    function screen() {
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(lite)
        return ws
    }

    // ---- body

    function test_crossFadeFollowsThePanels() {
        const ws = screen()
        const empty = find(ws, "noPanelsState")
        const panels = find(ws, "outerSplit")
        compare(empty.visible, false)
        compare(panels.opacity, 1)
        ws._showPreview = true
        ws._showSchema = false
        ws._showQuery = false
        ws._showResults = false
        ws._showSidebar = false
        // The preview flag does not count: the empty state fades in.
        verify(empty.opacity < 1, "the empty state fades rather than jumps")
        tryCompare(empty, "opacity", 1)
        tryCompare(panels, "visible", false)
        ws._showSidebar = true
        tryCompare(panels, "opacity", 1)
        tryCompare(empty, "visible", false)
    }

    function test_splitsAndTheirRatios() {
        const ws = screen()
        const outer = find(ws, "outerSplit")
        const inner = find(ws, "innerSplit")
        compare([outer.ratio, outer.minRatio, outer.maxRatio], [0.17, 0.10, 0.35])
        compare([inner.ratio, inner.minRatio, inner.maxRatio], [0.80, 0.50, 0.92])
        // The column keeps its place names inside the inner split.
        verify(find(inner, "editorBar") && find(inner, "editorSlot") && find(inner, "resultsArea"))
        verify(find(inner, "workspaceBanner") && find(inner, "queryTabStrip") && find(inner, "workspaceSidebar"))
        ws._showSchema = false
        compare(outer._effectiveRatio, 0)
        ws._showSchema = true
        ws._showQuery = false
        ws._showResults = false
        compare(inner._effectiveRatio, 0)
        compare(outer._effectiveRatio, 0.17)
        ws._showQuery = true
        inner.ratio = 0.6
        ws._showSidebar = false
        compare(inner._effectiveRatio, 1)
        ws._showSidebar = true
        compare(inner._effectiveRatio, 0.6)
        // Ratios live as long as the screen: a workspace switch keeps them.
        outer.ratio = 0.3
        const second = WorkspaceManager.createWorkspace("wsb2 " + Date.now() + Math.random(), [lite])
        ws.loadWorkspace(second)
        compare(ws.workspaceId, second)
        compare(outer.ratio, 0.3)
        compare(inner.ratio, 0.6)
    }

    // ---- schema panel

    function test_treeFollowsTheUsableConnection() {
        const ws = screen()
        const tree = ws._schemaTree
        compare(tree.connectionName, lite)
        compare(tree.schemaCount, 1)
        compare(tableNames(tree, "main").indexOf("users") >= 0, true)
        compare(find(tree, "schemaBrowser").framed, false)
        // A tab on a connection outside the workspace shows nothing.
        ws._setActiveTabConnection("wsb-nowhere")
        compare(tree.connectionName, "")
        compare(tree.schemaCount, 0)
        ws._setActiveTabConnection(other)
        compare(tree.connectionName, other)
        AppSettings.schemaQuickBrowse = false
        compare(find(tree, "schemaBrowser").showBrowseAction, false)
        AppSettings.schemaQuickBrowse = true
        compare(find(tree, "schemaBrowser").showBrowseAction, true)
    }

    function test_treeReloads() {
        const ws = screen()
        const tree = ws._schemaTree
        reads.target = tree
        reads.clear()
        // Same connection in another tab: nothing is read.
        ws._newQueryTab(lite)
        ws._switchQueryTab(0)
        compare(reads.count, 0)
        // A read-only run and a writing run on another connection read nothing;
        // a CREATE TABLE on the panel's connection reads once, showing it.
        verify(exec(lite, "SELECT * FROM users"))
        verify(exec(other, "CREATE TABLE IF NOT EXISTS elsewhere(x)"))
        verify(exec(lite, "CREATE TABLE made_later(id INTEGER)"))
        tryVerify(() => reads.count > 0)
        verify(exec(lite, "SELECT 1"))
        compare(reads.count, 1)
        verify(tableNames(tree, "main").indexOf("made_later") >= 0)
        // A burst of pool changes folds into one read.
        ConnectionManager.connectionsChanged()
        ConnectionManager.connectionsChanged()
        ConnectionManager.connectionsChanged()
        tryVerify(() => reads.count > 1)
        verify(exec(lite, "SELECT 2"))
        compare(reads.count, 2)
        // A structure change while the panel shows another connection is
        // there on the way back.
        ws._setActiveTabConnection(other)
        verify(exec(lite, "CREATE TABLE made_meanwhile(id INTEGER)"))
        ws._setActiveTabConnection(lite)
        verify(tableNames(tree, "main").indexOf("made_meanwhile") >= 0)
        verify(exec(lite, "DROP TABLE made_meanwhile"))
        // Closing empties the tree; reopening fills it.
        ConnectionManager.closeConnection(lite)
        tryCompare(tree, "schemaCount", 0)
        ConnectionManager.reconnect(lite)
        tryVerify(() => ConnectionManager.isConnected(lite), 20000)
        tryCompare(tree, "schemaCount", 1)
        verify(exec(lite, "DROP TABLE made_later"))
    }

    function test_browserSignalsPassThrough_data() {
        return [
            { tag: "schemaDoubleClicked", args: ["s"] },
            { tag: "tableSelected", args: ["s", "t"] },
            { tag: "columnClicked", args: ["s", "t", "c"] },
            { tag: "tableDoubleClicked", args: ["s", "t"] },
            { tag: "columnDoubleClicked", args: ["s", "t", "c"] },
            { tag: "tableQuickBrowseRequested", args: ["s", "t"] },
            { tag: "tableStatsRequested", args: ["s", "t"] },
            { tag: "tableDdlRequested", args: ["s", "t"] },
            { tag: "tableCopyNameRequested", args: ["s", "t"] },
            { tag: "schemaCopyNameRequested", args: ["s"] },
            { tag: "schemaGraphRequested", args: ["s"] }
        ]
    }
    function test_browserSignalsPassThrough(data) {
        const tree = createTemporaryObject(Qt.createComponent("qrc:/qt/qml/Vorla/src/qml/schema/SchemaTree.qml"), tc)
        verify(tree)
        relay.clear()
        relay.target = tree
        relay.signalName = data.tag
        const browser = find(tree, "schemaBrowser")
        browser[data.tag].apply(browser, data.args)
        compare(relay.count, 1)
        compare(relay.signalArguments[0].length, data.args.length)
        for (let i = 0; i < data.args.length; ++i)
            compare(relay.signalArguments[0][i], data.args[i])
    }

    function test_doubleClicksInsert_data() {
        return [
            { tag: "table into empty editor", sql: "", act: "table", kc: "upper", want: "SELECT * FROM users" },
            { tag: "table into blank editor", sql: "  \n \t", act: "table", kc: "upper", want: "SELECT * FROM users" },
            { tag: "lower keywords", sql: "", act: "table", kc: "lower", want: "select * from users" },
            { tag: "table at caret", sql: "ab", act: "table", kc: "upper", want: "ausersb" },
            { tag: "schema at caret", sql: "ab", act: "schema", kc: "upper", want: "amainb" },
            { tag: "bare column", sql: "ab", act: "column", kc: "upper", want: "aemailb" },
            { tag: "setting off: table", sql: "", act: "table", kc: "upper", off: true, want: "" },
            { tag: "setting off: column", sql: "ab", act: "column", kc: "upper", off: true, want: "ab" },
            { tag: "setting off: schema", sql: "ab", act: "schema", kc: "upper", off: true, want: "ab" }
        ]
    }
    function test_doubleClicksInsert(data) {
        const ws = screen()
        AppSettings.sqlKeywordCase = data.kc
        AppSettings.schemaInsertOnDoubleClick = !data.off
        ws.queryEditor.setSql(data.sql)
        ws.queryEditor.setCursorPosition(Math.min(1, data.sql.length))
        const tree = ws._schemaTree
        if (data.act === "table")
            tree.tableDoubleClicked("main", "users")
        else if (data.act === "schema")
            tree.schemaDoubleClicked("main")
        else
            tree.columnDoubleClicked("main", "users", "email")
        compare(ws.queryEditor.sql, data.want)
        compare(ws._queryTabs.length, 1, "nothing runs")
    }

    function test_copyBrowseAndWindowsOnOneSchema() {
        const ws = screen()
        const tree = ws._schemaTree
        Probe.setClipboard("before")
        tree.tableCopyNameRequested("main", "users")
        compare(Probe.clipboard(), "users")
        compare(lastToast(ws).message, "Copied users")
        compare(lastToast(ws).type, Toaster.Type.Success)
        tree.schemaCopyNameRequested("main")
        compare(Probe.clipboard(), "main")
        compare(lastToast(ws).message, "Copied main")
        // Quick browse: a tab of its own, named after the table, running the
        // quoted statement; a second browse keeps the default name.
        ws.queryEditor.setSql("kept")
        tree.tableQuickBrowseRequested("main", "users")
        compare(ws._queryTabs.length, 2)
        compare(ws._queryTabs[1].label, "users")
        compare(ws._queryTabs[1].connectionName, lite)
        compare(ws.currentSql, "SELECT * FROM \"users\"")
        tryVerify(() => !QueryExecutor.running)
        tree.tableQuickBrowseRequested("main", "users")
        compare(ws._queryTabs.length, 3)
        verify(ws._queryTabs[2].label.indexOf("Query") === 0, ws._queryTabs[2].label)
        tryVerify(() => !QueryExecutor.running)
        ws._switchQueryTab(0)
        compare(ws.currentSql, "kept")
        // The inspection windows get the connection, the table and its schema.
        tree.tableStatsRequested("main", "users")
        const stats = ws._tableStatsPopup.instance
        compare([stats.connectionName, stats.tableName, stats.schemaName], [lite, "users", "main"])
        stats.close()
        tree.tableDdlRequested("main", "users")
        const ddl = ws._tableDdlPopup.instance
        compare([ddl.connectionName, ddl.tableName, ddl.schemaName], [lite, "users", "main"])
        ddl.close()
        tree.schemaGraphRequested("main")
        const graph = ws._schemaGraphWindow.instance
        compare([graph.connectionName, graph.schemaName], [lite, "main"])
        graph.close()
    }

    // Two schemas with same-named tables and hostile names: every table name
    // carries its schema; the browse quotes each part whole.
    function test_postgresTwoSchemas() {
        need("PG")
        const pg = open("wsb-pg", { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                    database: testEnv.PG_DATABASE, username: testEnv.PG_USER,
                                    password: testEnv.PG_PASSWORD })
        verify(exec(pg, "CREATE SCHEMA IF NOT EXISTS wsb_audit"))
        verify(exec(pg, "DROP TABLE IF EXISTS public.wsb_users, wsb_audit.wsb_users, public.\"a.b\", public.\"q\"\"t\""))
        verify(exec(pg, "CREATE TABLE public.wsb_users(id int); CREATE TABLE wsb_audit.wsb_users(id int);"
                        + "CREATE TABLE public.\"a.b\"(id int); CREATE TABLE public.\"q\"\"t\"(id int)"))
        ConnectionManager.refreshSchema(pg)
        WorkspaceManager.setConnections(wsId, [lite, other, pg])
        const ws = createTemporaryObject(screenComp, tc)
        ws._setActiveTabConnection(pg)
        const tree = ws._schemaTree
        // The panel may first show the listing read before the tables were
        // made (the schema stays from an earlier run); the refresh follows.
        tryVerify(() => tree.schemaCount >= 2, 30000)
        tryVerify(() => tableNames(tree, "wsb_audit").indexOf("wsb_users") >= 0, 30000)
        ws.queryEditor.setSql("")
        tree.tableDoubleClicked("wsb_audit", "wsb_users")
        compare(ws.queryEditor.sql, "SELECT * FROM wsb_audit.wsb_users")
        tree.tableCopyNameRequested("wsb_audit", "wsb_users")
        compare(Probe.clipboard(), "wsb_audit.wsb_users")
        compare(lastToast(ws).message, "Copied wsb_audit.wsb_users")
        tree.schemaCopyNameRequested("wsb_audit")
        compare(Probe.clipboard(), "wsb_audit")
        finished.clear()
        failed.clear()
        tree.tableQuickBrowseRequested("public", "a.b")
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, "public.a.b")
        compare(ws.currentSql, "SELECT * FROM \"public\".\"a.b\"")
        tryVerify(() => !QueryExecutor.running && finished.count > 0, 30000)
        tree.tableQuickBrowseRequested("public", "q\"t")
        compare(ws._queryTabs[ws._activeQueryTabIdx].label, "public.q\"t")
        compare(ws.currentSql, "SELECT * FROM \"public\".\"q\"\"t\"")
        tryVerify(() => !QueryExecutor.running && finished.count > 1, 30000)
        compare(failed.count, 0, "both statements run as written")
        tree.tableStatsRequested("wsb_audit", "wsb_users")
        const stats = ws._tableStatsPopup.instance
        compare([stats.connectionName, stats.tableName, stats.schemaName], [pg, "wsb_users", "wsb_audit"])
        stats.close()
        verify(exec(pg, "DROP TABLE IF EXISTS public.wsb_users, wsb_audit.wsb_users, public.\"a.b\", public.\"q\"\"t\""))
    }

    function test_mariadbBrowseUsesBackticks() {
        need("MARIADB")
        const my = open("wsb-maria", { driver: "QMARIADB", host: testEnv.MARIADB_HOST, port: Number(testEnv.MARIADB_PORT),
                                       database: testEnv.MARIADB_DATABASE, username: testEnv.MARIADB_USER,
                                       password: testEnv.MARIADB_PASSWORD })
        verify(exec(my, "DROP TABLE IF EXISTS `wsb``orders`"))
        verify(exec(my, "CREATE TABLE `wsb``orders`(id int)"))
        ConnectionManager.refreshSchema(my)
        WorkspaceManager.setConnections(wsId, [lite, my])
        AppSettings.sqlKeywordCase = "lower"
        const ws = createTemporaryObject(screenComp, tc)
        ws._setActiveTabConnection(my)
        const tree = ws._schemaTree
        // The test database by name: other suites may add databases to the
        // same server meanwhile.
        const schema = testEnv.MARIADB_DATABASE
        tryVerify(() => tree._schemas.some(s => s.name === schema), 30000)
        finished.clear()
        failed.clear()
        tree.tableQuickBrowseRequested(schema, "wsb`orders")
        const want = tree.schemaCount > 1 ? "select * from `" + schema + "`.`wsb``orders`" : "select * from `wsb``orders`"
        compare(ws.currentSql, want)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        compare(failed.count, 0, failed.count ? JSON.stringify(failed.signalArguments[0]) : "")
        verify(exec(my, "DROP TABLE IF EXISTS `wsb``orders`"))
    }
}
