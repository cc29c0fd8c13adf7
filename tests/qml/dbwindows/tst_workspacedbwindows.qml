import QtQuick
import QtTest
import Kavrin
import Vorla
import "dbtest.js" as DbTest

// The workspace screen's database buttons and its one instance of each
// database window and table pop-up: nothing made before its first use, then
// the same instance on every opening.
TestCase {
    id: tc
    name: "WorkspaceDbWindows"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }

    readonly property string liteA: "dbw-ws-a"
    readonly property string liteB: "dbw-ws-b"

    function find(item, name) { return DbTest.find(item, name) }
    function findAll(item, name) { return DbTest.findAll(item, name) }
    function requireService(svc) { return DbTest.requireService(tc, testEnv, svc) }
    function connect(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
    }
    function connectedCount() {
        return ConnectionManager.connections.filter(c => c.connected === true).length
    }

    function test_buttonsAndInstances() {
        connect(liteA, { driver: "QSQLITE", database: testEnv.ROOT + "/dbw-ws-a.sqlite" })
        const wsId = WorkspaceManager.createWorkspace("dbwin " + Date.now() + Math.random(), [liteA])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        const info = find(ws, "dbInfoButton")
        const compareBtn = find(ws, "compareSchemasButton")
        const snaps = find(ws, "schemaSnapshotsButton")
        verify(info && compareBtn && snaps)
        // Nothing is made before it is asked for.
        for (const name of ["_dbWindow", "_schemaGraphWindow", "_schemaDiffWindow", "_schemaSnapshotsWindow", "_tableStatsPopup",
                            "_tableDdlPopup"]) {
            verify(ws[name], name)
            compare(ws[name].instance, null, name)
            compare(typeof (name === "_schemaDiffWindow" || name === "_schemaSnapshotsWindow" ? ws[name].openWith : ws[name].openFor),
                    "function", name)
        }

        ws._setActiveTabConnection(liteA)
        tryVerify(() => info.enabled)
        compare(snaps.enabled, connectedCount() >= 1)
        compare(compareBtn.enabled, connectedCount() >= 2)
        if (connectedCount() < 2) {
            connect(liteB, { driver: "QSQLITE", database: testEnv.ROOT + "/dbw-ws-b.sqlite" })
            tryVerify(() => compareBtn.enabled)
        }

        mouseClick(info)
        const dbw = ws._dbWindow.instance
        verify(dbw)
        verify(dbw.visible)
        compare(dbw.connectionName, liteA)
        mouseClick(info)
        compare(ws._dbWindow.instance, dbw)

        mouseClick(compareBtn)
        const diff = ws._schemaDiffWindow.instance
        verify(diff && diff.visible)
        compare(diff._connA, liteA)

        mouseClick(snaps)
        const snap = ws._schemaSnapshotsWindow.instance
        verify(snap && snap.visible)
        compare(snap._captureConn, liteA)

        ws._tableStatsPopup.openFor(liteA, "nothing_here", "main")
        const stats = ws._tableStatsPopup.instance
        verify(stats.visible)
        compare(stats.tableName, "nothing_here")
        compare(stats.parent, ws)
        ws._tableDdlPopup.openFor(liteA, "nothing_here")
        verify(ws._tableDdlPopup.instance.visible)
        ws._schemaGraphWindow.openFor(liteA, "main")
        const graph = ws._schemaGraphWindow.instance
        verify(graph && graph.visible)
        compare(graph.schemaName, "main")
        compare(graph.transientParent, null)
        graph.close()

        // A closed active connection disables the database button.
        ConnectionManager.closeConnection(liteA)
        tryVerify(() => !info.enabled)
        ConnectionManager.reconnect(liteA)
        tryVerify(() => ConnectionManager.isConnected(liteA), 20000)
        dbw.close()
        diff.close()
        snap.close()
    }
}
