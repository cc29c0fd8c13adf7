import QtQuick
import QtTest
import Kavrin
import Vorla
import DbProbe
import "dbtest.js" as DbTest

// The schema comparison window over real connections: SQLite files written
// with sqlite3 between steps, and two PostgreSQL databases changed by psql.
TestCase {
    id: tc
    name: "SchemaDiffWindow"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: winComp
        SchemaDiffWindow {}
    }

    readonly property string liteA: "dbw-diff-a"
    readonly property string liteB: "dbw-diff-b"
    readonly property string liteC: "dbw-diff-c"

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
    function file(tag) {
        return testEnv.ROOT + "/dbw-diff-" + tag + ".sqlite"
    }

    property int port: 0
    property string hostile: ""

    function initTestCase() {
        port = Probe.listen()
        hostile = "<img src=\"http://127.0.0.1:" + port + "/x\"> it's \\ \uD83D\uDE00"
        compare(Probe.sqlite(file("a"), "DROP TABLE IF EXISTS users; DROP TABLE IF EXISTS orders;\n"
                             + "CREATE TABLE users (id integer PRIMARY KEY, email text NOT NULL);\n"
                             + "CREATE TABLE orders (id integer PRIMARY KEY);"), "")
        compare(Probe.sqlite(file("b"), "DROP TABLE IF EXISTS users; DROP TABLE IF EXISTS items;\n"
                             + "CREATE TABLE users (id bigint PRIMARY KEY, email text);\n"
                             + "CREATE TABLE items (id integer);\n"
                             + "DROP TABLE IF EXISTS \"" + hostile.split("\"").join("\"\"") + "\";\n"
                             + "CREATE TABLE \"" + hostile.split("\"").join("\"\"") + "\" (\"<b>c</b>\" text);"), "")
        compare(Probe.sqlite(file("c"), "DROP TABLE IF EXISTS users; DROP TABLE IF EXISTS orders;\n"
                             + "CREATE TABLE users (id INTEGER PRIMARY KEY, email TEXT NOT NULL);\n"
                             + "CREATE TABLE orders (id integer PRIMARY KEY);"), "")
        connect(liteA, { driver: "QSQLITE", database: file("a") })
        connect(liteB, { driver: "QSQLITE", database: file("b") })
        connect(liteC, { driver: "QSQLITE", database: file("c") })
    }

    SignalSpy { id: diffSpy; signalName: "_diffChanged" }

    function make() {
        const w = createTemporaryObject(winComp, tc)
        diffSpy.target = w
        diffSpy.clear()
        return w
    }
    function rows(w) {
        return w._flat.map(r => r.level + " " + diffMark(r.status) + " " + r.name + (r.kind === "column" && r.detail !== "" ? " " + r.detail : ""))
    }
    function diffMark(status) {
        return status === "added" ? "+" : status === "removed" ? "-" : status === "changed" ? "~" : "."
    }
    function pick(w, which, name) {
        const box = find(w.contentItem, which)
        box.currentIndex = w._connNames.indexOf(name)
    }

    function test_window() {
        const w = make()
        verify(!w.visible)
        compare(w.title, "Compare Schemas \u00B7 vorla")
        compare([w.width, w.height, w.minimumWidth, w.minimumHeight], [940, 640, 640, 420])
        compare(w.transientParent, null)
        compare(w.flags & Qt.Window, Qt.Window)
    }

    function test_openWithRunsOneComparison() {
        const w = make()
        w.openWith(liteA)
        verify(w.visible)
        compare(w._connA, liteA)
        compare(w._connB, w._connNames.filter(n => n !== liteA)[0])
        compare(diffSpy.count, 1)
        // From a tab without a connection: the first connected one is A.
        diffSpy.clear()
        w.openWith("")
        compare(w._connA, w._connNames[0])
        compare(diffSpy.count, 1)
        // A list change that leaves both sides compares nothing.
        diffSpy.clear()
        ConnectionManager.refreshSchema(liteA)
        compare(diffSpy.count, 0)
    }

    function test_differences() {
        const w = make()
        w.openWith(liteA)
        pick(w, "_pickB", liteB)
        compare(w._connB, liteB)
        // The list shows its rows at the first opening, not only after a
        // resize: it once stood at no height beside the count chips.
        const list = find(w.contentItem, "_diffList")
        tryVerify(() => list.visible && list.height > 200, 5000, "the list has its room")
        tryVerify(() => list.contentItem.children.length > 1, 5000)
        // Types as the connection layer reads them: only that they changed.
        const changed = rows(w).filter(r => r.indexOf("2 ~") === 0)
        compare(changed.length, 2)
        verify(/^2 ~ id \S+ \u2192 \S+$/.test(changed[0]), changed[0])
        compare(changed[1], "2 ~ email NOT NULL \u2192 NULL")
        compare(w._flat.filter(r => r.level < 2).map(r => diffMark(r.status) + r.name),
                ["~main", "~users", "-orders", "+items", "+" + hostile])
        // Outside names are text: the row shows the name as it is, and no
        // image is fetched.
        tryVerify(() => findAll(w.contentItem, "_name").filter(t => t.text === hostile).length === 1)
        const names = findAll(w.contentItem, "_name").filter(t => t.text === hostile)
        waitForRendering(names[0])
        compare(names[0].textFormat, Text.PlainText)
        compare(Probe.connectionsSeen(), 0)
        compare(w._badges.map(b => b.text), ["2 tables +", "1 tables \u2212", "1 tables ~", "2 cols ~"])
        verify(find(w.contentItem, "_summaryStrip").visible)

        // The swap turns added into removed and before into after.
        diffSpy.clear()
        mouseClick(find(w.contentItem, "_swapButton"))
        compare(diffSpy.count, 1)
        compare([w._connA, w._connB], [liteB, liteA])
        // The pickers follow the sides after the user picked in them.
        compare(find(w.contentItem, "_pickA").currentIndex, w._connNames.indexOf(liteB))
        compare(find(w.contentItem, "_pickB").currentIndex, w._connNames.indexOf(liteA))
        const swapped = rows(w).slice(0, 4)
        compare(swapped[3], "2 ~ email NULL \u2192 NOT NULL")
        const parts = changed[0].split(" ")
        compare(swapped[2], "2 ~ id " + parts[5] + " \u2192 " + parts[3])
        compare(w._badges.map(b => b.text), ["1 tables +", "2 tables \u2212", "1 tables ~", "2 cols ~"])
        compare(w._flat.filter(r => r.level === 1).map(r => diffMark(r.status) + r.name), ["~users", "-items", "-" + hostile, "+orders"])

        // The filter re-filters without comparing again.
        diffSpy.clear()
        const toggle = find(w.contentItem, "_diffOnlyToggle")
        mouseClick(toggle)
        compare(w._diffOnly, false)
        verify(w._flat.length > 0)
        compare(diffSpy.count, 0)
        compare(toggle.checked, false)
        w.close()
        w.openWith(liteA)
        compare(w._diffOnly, false)
        compare(toggle.checked, false)
    }

    function test_emptyStates() {
        const w = make()
        w.openWith(liteA)
        const empty = find(w.contentItem, "_emptyState")
        // The same connection on both sides.
        pick(w, "_pickB", liteA)
        compare(w._diff, null)
        compare(empty.title, "Choose two different connections")
        compare(empty.description, "Select a base (A) and a comparison (B) connection above.")
        // Identical schemas, with the filter on and off.
        pick(w, "_pickB", liteC)
        compare(w._flat.length, 0)
        compare(empty.title, "Schemas are identical")
        compare(empty.description, "Base and compare expose the same tables and columns.")
        verify(!find(w.contentItem, "_summaryStrip").visible)
        w._diffOnly = false
        verify(w._flat.length > 0)
        verify(w._flat.every(r => r.status === "same"))
        w._diffOnly = true
    }

    function test_disconnectedSideEmpties() {
        const extra = "dbw-diff-gone"
        connect(extra, { driver: "QSQLITE", database: file("gone") })
        const w = make()
        w.openWith(extra)
        pick(w, "_pickB", liteA)
        verify(w._diff !== null)
        ConnectionManager.closeConnection(extra)
        tryVerify(() => !ConnectionManager.isConnected(extra))
        compare(w._connA, "")
        compare(w._diff, null)
        compare(find(w.contentItem, "_pickA").currentIndex, -1)
        compare(find(w.contentItem, "_emptyState").title, "Pick two connections to compare")
        // Swapping with one side empty moves the other across.
        mouseClick(find(w.contentItem, "_swapButton"))
        compare([w._connA, w._connB], [liteA, ""])
    }

    // Two PostgreSQL databases, the second changed by psql between two
    // openings: the reopening compares the schema as it now is.
    function test_postgres() {
        if (!requireService("pg"))
            return
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_left;")
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_right;")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_left;"), "")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_right;"), "")
        const ddl = "CREATE TABLE public.users (id integer PRIMARY KEY, email text NOT NULL);\n"
        compare(Probe.psql("dbw_left", ddl), "")
        compare(Probe.psql("dbw_right", ddl), "")
        const params = db => ({ driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: db,
                                username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        connect("dbw-pg-left", params("dbw_left"))
        connect("dbw-pg-right", params("dbw_right"))
        const w = make()
        w.openWith("dbw-pg-left")
        pick(w, "_pickB", "dbw-pg-right")
        compare(w._flat.length, 0)
        compare(find(w.contentItem, "_emptyState").title, "Schemas are identical")

        compare(Probe.psql("dbw_right", "ALTER TABLE public.users ALTER COLUMN id TYPE bigint; CREATE TABLE public.extra (x text);"), "")
        w.openWith("dbw-pg-left")
        pick(w, "_pickB", "dbw-pg-right")
        compare(w._badges.map(b => b.text), ["1 tables +", "1 tables ~", "1 cols ~"])
        compare(rows(w).filter(r => r.indexOf("id") >= 0), ["2 ~ id integer \u2192 bigint"])
    }

    // A side whose session the server ended is no empty schema: the window
    // says that side could not be read (and the connection no longer counts
    // as open), reopens it once and then compares the schema it has.
    function test_deadSessionIsReported() {
        if (!requireService("pg"))
            return
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_dead;")
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_live;")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_dead;"), "")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_live;"), "")
        const ddl = "CREATE TABLE public.users (id integer PRIMARY KEY, email text NOT NULL);\n"
            + "CREATE TABLE public.orders (id integer PRIMARY KEY, user_id integer);\n"
        compare(Probe.psql("dbw_dead", ddl), "")
        compare(Probe.psql("dbw_live", ddl), "")
        const params = db => ({ driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: db,
                                username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        connect("dbw-pg-dead", params("dbw_dead"))
        connect("dbw-pg-live", params("dbw_live"))
        const opened = createTemporaryObject(spyComp, tc, { target: ConnectionManager, signalName: "connectionOpened" })
        compare(Probe.psql(testEnv.PG_DATABASE, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           + "WHERE datname = 'dbw_dead' AND pid <> pg_backend_pid();"), "")
        const w = make()
        w.openWith("dbw-pg-live")
        pick(w, "_pickB", "dbw-pg-dead")
        compare(w._diff, null, "no comparison against a session that did not answer")
        verify(w._readError.indexOf("\u201Cdbw-pg-dead\u201D could not be read (") === 0, w._readError)
        compare(find(w.contentItem, "_emptyState").title, "A side could not be read")
        compare(find(w.contentItem, "_emptyState").description, w._readError)
        compare(w._badges.length, 0)
        verify(!ConnectionManager.isConnected("dbw-pg-dead"), "the home list no longer shows it connected")
        compare(w._connB, "dbw-pg-dead", "the side is kept while it reopens")

        // Reopened once, then compared as it is.
        tryVerify(() => opened.signalArguments.some(a => a[0] === "dbw-pg-dead"), 20000)
        tryVerify(() => w._diff !== null, 20000)
        compare(w._readError, "")
        compare([w._connA, w._connB], ["dbw-pg-live", "dbw-pg-dead"])
        compare(w._flat.length, 0)
        compare(find(w.contentItem, "_emptyState").title, "Schemas are identical")
    }

    Component {
        id: spyComp
        SignalSpy {}
    }
}
