import QtQuick
import QtTest
import Kavrin
import Vorla

// A test case over the real workspace screen whose result panes are filled by
// real runs of the executor: SQLite from a file, PostgreSQL and MariaDB from
// the test servers. Runs go to the screen's current query tab, as the run
// button sends them.
TestCase {
    id: tc
    when: windowShown
    visible: true
    width: 1200
    height: 1400

    readonly property string lite: "panes-lite"
    property int wsId: -1

    Component {
        id: _screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }
    SignalSpy { id: _finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: _failed; target: QueryExecutor; signalName: "executionError" }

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
    function openLite() {
        return open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/panes.sqlite" })
    }
    function openServer(svc) {
        const up = svc === "pg" ? "PG" : "MARIADB"
        return open("panes-" + svc, {
            driver: svc === "pg" ? "QPSQL" : "QMARIADB",
            host: testEnv[up + "_HOST"], port: Number(testEnv[up + "_PORT"]),
            database: testEnv[up + "_DATABASE"], username: testEnv[up + "_USER"],
            password: testEnv[up + "_PASSWORD"]
        })
    }
    function openAny(svc) {
        return svc === "lite" ? openLite() : openServer(svc)
    }

    // A fresh workspace holding the given connections, its screen on the
    // first of them.
    function screen(conns) {
        AppSettings.hiddenResultTabs = []
        wsId = WorkspaceManager.createWorkspace("panes " + Date.now() + Math.random(), conns)
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(_screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(conns[0])
        // Tab ids start again in every workspace, and the executor keeps a
        // model per id: start from an empty one.
        QueryExecutor.tabResultModel(ws._currentTabId).clear()
        return ws
    }

    // Runs on the screen's current tab through the screen's own sending
    // step; fails the test on an error unless `mayFail`.
    function run(ws, conn, sql, mayFail, limit) {
        start(ws, conn, sql, limit)
        finish(mayFail)
        return QueryExecutor.tabResultModel(ws._currentTabId)
    }

    // The same run in two steps: start() returns at once, finish() waits for
    // the run's end (and fails the test on an error unless `mayFail`).
    function start(ws, conn, sql, limit) {
        _finished.clear()
        _failed.clear()
        ws.pipeline.send({ sql: sql, tabId: ws._currentTabId, connection: conn, startLine: 1, limit: limit || 1000 })
    }
    function finish(mayFail) {
        tryVerify(() => !QueryExecutor.running && _finished.count + _failed.count > 0, 60000)
        if (!mayFail)
            compare(_failed.count, 0, _failed.count ? _failed.signalArguments[0][0] : "")
    }

    // A new query tab on the connection, its model emptied as in screen().
    function newTab(ws, conn) {
        ws._newQueryTab(conn)
        QueryExecutor.tabResultModel(ws._currentTabId).clear()
    }

    // Shows a pane of the results stack (making it on first use) and returns it.
    function pane(ws, index, name) {
        ws._resultsPane = index
        tryVerify(() => find(ws, name) !== null, 5000, name + " made")
        return find(ws, name)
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
    function texts(item, out) {
        out = out || []
        if (item.text !== undefined && item.visible && typeof item.text === "string" && item.text !== "")
            out.push(item.text)
        for (let i = 0; i < item.children.length; ++i)
            texts(item.children[i], out)
        return out
    }
    // Whether a grab of the item holds more than one colour.
    function drawsSomething(item) {
        const img = grabImage(item)
        const first = img.pixel(0, 0)
        for (let y = 0; y < img.height; y += 3)
            for (let x = 0; x < img.width; x += 3)
                if (!Qt.colorEqual(img.pixel(x, y), first))
                    return true
        return false
    }
}
