import QtQuick
import QtTest
import Kavrin
import Vorla
import DbProbe
import "dbtest.js" as DbTest

// The schema snapshots window with the real snapshot store: captures of a
// SQLite file and of PostgreSQL, drift after the databases' own clients
// change them, deletion and the pickers following the connection list.
TestCase {
    id: tc
    name: "SchemaSnapshotsWindow"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: winComp
        SchemaSnapshotsWindow {}
    }

    readonly property string lite: "dbw-snap-lite"
    readonly property string liteFile: testEnv.ROOT + "/dbw-snap.sqlite"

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
    function clearSnapshots() {
        // The list is read again on every access: take the ids first.
        const ids = SchemaSnapshotManager.snapshots.map(s => Number(s.id))
        for (let i = 0; i < ids.length; ++i)
            SchemaSnapshotManager.remove(ids[i])
        compare(SchemaSnapshotManager.snapshots.length, 0)
    }

    SignalSpy { id: listSpy; target: ConnectionManager; signalName: "connectionsChanged" }

    function init() {
        compare(Probe.sqlite(liteFile, "DROP TABLE IF EXISTS t1; DROP TABLE IF EXISTS t2;\n"
                             + "CREATE TABLE t1 (id integer PRIMARY KEY, name text);"), "")
        connect(lite, { driver: "QSQLITE", database: liteFile })
        ConnectionManager.refreshSchema(lite)
        clearSnapshots()
    }

    function make() {
        return createTemporaryObject(winComp, tc)
    }

    function test_window() {
        const w = make()
        verify(!w.visible)
        compare(w.title, "Schema Snapshots \u00B7 vorla")
        compare([w.width, w.height, w.minimumWidth, w.minimumHeight], [980, 660, 720, 440])
        compare(w.transientParent, null)
        w.openWith("dbw-not-connected")
        verify(w.visible)
        compare(w._captureConn, w._connNames[0])
        compare(w._liveConn, w._connNames[0])
        compare(w._captureName, w._connNames[0] + " schema")
        compare(w._selectedId, -1)
        verify(find(w.contentItem, "_listEmpty").visible)
        compare(find(w.contentItem, "_emptyState").title, "Select a snapshot")
    }

    function test_captureAndDrift() {
        const w = make()
        w.openWith(lite)
        compare(w._captureName, lite + " schema")
        // A name of blanks keeps Capture disabled; blanks around are trimmed.
        const button = find(w.contentItem, "_captureButton")
        w._captureName = "   "
        verify(!button.enabled)
        w._captureName = "  first  "
        verify(button.enabled)
        listSpy.clear()
        mouseClick(button)
        // One schema refresh for the capture, one for the drift of the new
        // selection, and no loop.
        compare(listSpy.count, 2)
        compare(w._snapshots.length, 1)
        compare(w._snapshots[0].name, "first")
        compare(w._selectedId, Number(w._snapshots[0].id))
        compare(w._diff.differs, false)
        compare(find(w.contentItem, "_emptyState").title, "No drift detected")
        const detail = findAll(w.contentItem, "_snapDetail")[0]
        compare(detail.text, lite + " \u00B7 1 tables \u00B7 just now")

        // Without the filter the whole schema shows unchanged.
        w._diffOnly = false
        verify(w._flat.length >= 3)
        verify(w._flat.every(r => r.status === "same"))
        w._diffOnly = true

        // Drift: a table created and a column changed by sqlite3.
        compare(Probe.sqlite(liteFile, "CREATE TABLE t2 (x text); ALTER TABLE t1 ADD COLUMN extra integer;"), "")
        const firstId = w._selectedId
        w._captureName = "second"
        mouseClick(button)
        verify(w._selectedId > firstId)
        compare(w._snapshots.map(s => s.name), ["second", "first"])
        compare(w._diff.differs, false)
        listSpy.clear()
        w._selectedId = firstId
        compare(listSpy.count, 1)
        compare(w._badges.map(b => b.text), ["1 tables +", "1 tables ~", "1 cols +"])
        compare(w._flat.filter(r => r.status === "added").map(r => r.name), ["extra", "t2", "x"])
    }

    function test_delete() {
        const w = make()
        w.openWith(lite)
        const button = find(w.contentItem, "_captureButton")
        w._captureName = "a"
        mouseClick(button)
        w._captureName = "b"
        mouseClick(button)
        w._captureName = "c"
        mouseClick(button)
        const ids = w._snapshots.map(s => Number(s.id))
        compare(w._snapshots.map(s => s.name), ["c", "b", "a"])
        waitForRendering(w.contentItem)
        // Deleting another row keeps the selection and never selects it.
        w._selectedId = ids[1]
        const rows = findAll(w.contentItem, "snapshotRow")
        const rowC = rows.filter(r => Number(r.modelData.id) === ids[0])[0]
        mouseClick(find(rowC, "_deleteButton"))
        compare(w._selectedId, ids[1])
        compare(w._snapshots.map(s => s.name), ["b", "a"])
        // Deleting the selected one selects the newest left.
        w._delete(ids[1])
        compare(w._selectedId, ids[2])
        w._delete(ids[2])
        compare(w._selectedId, -1)
        verify(find(w.contentItem, "_listEmpty").visible)
        compare(find(w.contentItem, "_emptyState").title, "Select a snapshot")
    }

    function test_rowTapSelects() {
        const w = make()
        w.openWith(lite)
        const button = find(w.contentItem, "_captureButton")
        w._captureName = "one"
        mouseClick(button)
        w._captureName = "two"
        mouseClick(button)
        waitForRendering(w.contentItem)
        const rows = findAll(w.contentItem, "snapshotRow")
        const older = rows.filter(r => r.modelData.name === "one")[0]
        verify(older)
        mouseClick(older, 40, 20)
        compare(w._selectedId, Number(older.modelData.id))
    }

    // An empty stored list is a valid snapshot: everything live is added.
    function test_emptySnapshotShowsDrift() {
        const w = make()
        w.openWith(lite)
        const id = SchemaSnapshotManager.capture("empty", lite, [])
        verify(id > 0)
        w._selectedId = id
        verify(w._diff.differs)
        verify(w._flat.length > 0)
        compare(w._flat[0].status, "added")
    }

    function test_closedLiveConnection() {
        const name = "dbw-snap-closing"
        connect(name, { driver: "QSQLITE", database: liteFile })
        const w = make()
        w.openWith(name)
        w._captureName = "x"
        mouseClick(find(w.contentItem, "_captureButton"))
        verify(w._diff !== null)
        ConnectionManager.closeConnection(name)
        tryVerify(() => !ConnectionManager.isConnected(name))
        compare(w._liveConn, "")
        compare(w._captureConn, "")
        compare(w._diff, null)
        compare(find(w.contentItem, "_emptyState").title, "Connect a database to compare")
        verify(!find(w.contentItem, "_captureButton").enabled)
        ConnectionManager.reconnect(name)
        tryVerify(() => ConnectionManager.isConnected(name), 20000)
        compare(w._liveConn, "")
        compare(find(w.contentItem, "_livePick").currentIndex, -1)
    }

    function test_postgresDrift() {
        if (!requireService("pg"))
            return
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_snap;")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_snap;"), "")
        compare(Probe.psql("dbw_snap", "CREATE TABLE public.users (id integer PRIMARY KEY, email text);"), "")
        const conn = "dbw-snap-pg"
        connect(conn, { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: "dbw_snap",
                        username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        const w = make()
        w.openWith(conn)
        mouseClick(find(w.contentItem, "_captureButton"))
        compare(w._diff.differs, false)
        compare(Probe.psql("dbw_snap", "DROP TABLE public.users; CREATE TABLE public.accounts (id bigint);"), "")
        // Reselecting computes the drift again from the live schema.
        const id = w._selectedId
        w._selectedId = -1
        w._selectedId = id
        compare(w._badges.map(b => b.text), ["1 tables +", "1 tables \u2212"])
    }
    // A snapshot the store cannot give back reads as unreadable, never as
    // "no drift".
    function test_unreadableSnapshot() {
        const w = make()
        w.openWith(lite)
        w._selectedId = 987654321
        compare(w._flat.length, 0)
        compare(find(w.contentItem, "_emptyState").title, "Snapshot unreadable")
        compare(find(w.contentItem, "_emptyState").description, "The stored schema of this snapshot could not be read.")
    }
}
