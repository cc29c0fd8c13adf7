import QtQuick
import QtTest
import QtQuick.Controls.Basic as QQC
import Kavrin
import Vorla
import DbProbe
import "dbtest.js" as DbTest

// The table statistics and DDL pop-ups on real databases: a SQLite file with
// hostile names and a statement with CR LF, and PostgreSQL with one table
// name in two schemas, one of them vacuumed and analysed.
TestCase {
    id: tc
    name: "TablePopups"
    when: windowShown
    visible: true
    width: 1000
    height: 760

    Component {
        id: statsComp
        TableStatsPopup {}
    }
    Component {
        id: ddlComp
        TableDdlPopup {}
    }

    readonly property string lite: "dbw-pop-lite"
    readonly property string pg: "dbw-pop-pg"
    property int port: 0
    property string hostile: ""
    readonly property string liteFile: testEnv.ROOT + "/dbw-pop.sqlite"
    readonly property string crlfDdl: "CREATE TABLE crlf (\r\n  id INTEGER PRIMARY KEY,\r\n  note TEXT \u00A0-- \uD83D\uDE00\r\n)"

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
    function quoteLite(name) {
        return "\"" + name.split("\"").join("\"\"") + "\""
    }

    function initTestCase() {
        port = Probe.listen()
        hostile = "we\"ir'd\\ \uD83D\uDE00 <img src=\"http://127.0.0.1:" + port + "/x\">"
        compare(Probe.sqlite(liteFile, "DROP TABLE IF EXISTS crlf; DROP TABLE IF EXISTS " + quoteLite(hostile) + ";\n"
                             + "CREATE TABLE " + quoteLite(hostile) + " (id INTEGER PRIMARY KEY, "
                             + quoteLite("col<b>\"x") + " TEXT NOT NULL);\n"), "")
        connect(lite, { driver: "QSQLITE", database: liteFile })
        // The program's own executor keeps the statement's CR LF; the sqlite3
        // shell would drop the CRs.
        for (const sql of [crlfDdl, "CREATE INDEX ix_crlf ON crlf(note)", "INSERT INTO crlf(note) VALUES ('a'), ('b')"]) {
            runSpy.clear()
            QueryExecutor.execute(-1, lite, sql)
            tryVerify(() => !QueryExecutor.running && runSpy.count > 0, 20000)
        }
    }

    SignalSpy { id: runSpy; target: QueryExecutor; signalName: "executionFinished" }

    function makeStats() {
        return createTemporaryObject(statsComp, tc)
    }
    function makeDdl() {
        return createTemporaryObject(ddlComp, tc)
    }

    function test_sqliteStats() {
        const p = makeStats()
        let seenAtShow = null
        p.visibleChanged.connect(() => { if (p.visible && seenAtShow === null) seenAtShow = p._stats.tableName })
        p.openFor(lite, "crlf")
        verify(p.visible)
        compare(seenAtShow, "crlf")
        compare(p.title, "crlf")
        compare(p.subtitle, lite)
        compare(p.preferredWidth, 680)
        compare(p._statCards.map(c => c.label), ["Row estimate", "Table size", "Indexes"])
        compare(p._statCards[0].value, "2")
        compare(p._statCards[2].value, "1")
        compare(find(p, "_cardGrid").columns, 3)
        verify(!find(p, "_metaGrid").visible)
        verify(!find(p, "_columnSection").visible)
        verify(!find(p, "_emptyState").visible)

        // Another table afterwards never shows the first one's figures.
        seenAtShow = null
        p.close()
        tryVerify(() => !p.visible)
        p.openFor(lite, "no_such_table")
        compare(seenAtShow, "no_such_table")
        compare(p._statCards.filter(c => c.label === "Row estimate").length, 0)
        compare(p._statCards.filter(c => c.label === "Indexes")[0].value, "0")
    }

    function test_statsWithoutConnection() {
        const p = makeStats()
        p.openFor("dbw-not-open", "t")
        compare(p._statCards.length, 0)
        verify(find(p, "_emptyState").visible)
        compare(find(p, "_emptyState").title, "No statistics")
        verify(!find(p, "_cardGrid").visible)
    }

    function test_ddlCopy() {
        const p = makeDdl()
        p.openFor(lite, "crlf")
        compare(p.subtitle, "DDL \u00B7 " + lite)
        compare(p._ddl, crlfDdl + ";")
        verify(!find(p, "_emptyState").visible)
        const copy = find(p, "_copyButton")
        verify(copy.enabled)
        const area = p._ddlText
        area.select(3, 9)
        Probe.setClipboard("before")
        mouseClick(copy)
        compare(Probe.clipboard(), crlfDdl + ";")
        compare(area.selectedText, "")
        // No wrapping: the longest line stays on one line.
        compare(area.wrapMode, TextEdit.NoWrap)
        const view = find(p, "_view")
        compare(view.height, area.implicitHeight + 24)
    }

    function test_ddlTallAndEmpty() {
        const p = makeDdl()
        let cols = []
        for (let i = 0; i < 60; ++i)
            cols.push("c" + i + " TEXT")
        compare(Probe.sqlite(liteFile, "DROP TABLE IF EXISTS tall; CREATE TABLE tall (\n" + cols.join(",\n") + "\n);"), "")
        ConnectionManager.refreshSchema(lite)
        p.openFor(lite, "tall")
        compare(find(p, "_view").height, 420)
        compare(find(p, "_vbar").policy, QQC.ScrollBar.AlwaysOn)

        p.openFor(lite, "no_such_table")
        compare(p._ddl, "")
        verify(find(p, "_emptyState").visible)
        compare(find(p, "_emptyState").title, "DDL not available")
        verify(!find(p, "_copyButton").enabled)
        Probe.setClipboard("kept")
        mouseClick(find(p, "_copyButton"))
        compare(Probe.clipboard(), "kept")
    }

    // Hostile names are shown as text: no markup, no image fetched.
    function test_hostileNames() {
        const s = makeStats()
        s.openFor(lite, hostile)
        compare(s.title, hostile)
        const d = makeDdl()
        d.openFor(lite, hostile)
        verify(d._ddl.indexOf("col<b>") >= 0, d._ddl)
        compare(d.title, hostile)
        waitForRendering(tc)
        compare(Probe.connectionsSeen(), 0)
        const titles = findAll(d, "_title")
        compare(titles[0].textFormat, Text.PlainText)
    }

    function test_modalRules() {
        const p = makeDdl()
        p.openFor(lite, "crlf")
        verify(p.visible)
        p.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        tryVerify(() => !p.visible)
        p.openFor(lite, "crlf")
        p.close()
        verify(p._closing)
        p.open()
        // Opening stops the running close, so it never finishes hiding.
        verify(!p._closing)
        tryVerify(() => find(p, "_box").opacity === 1)
        verify(p.visible)
    }

    // One bare name in two schemas: each schema's own figures and columns.
    function test_postgresSchemas() {
        if (!requireService("pg"))
            return
        compare(Probe.psql(testEnv.PG_DATABASE,
            "DROP SCHEMA IF EXISTS dbw_pub CASCADE; DROP SCHEMA IF EXISTS dbw_audit CASCADE;\n"
            + "CREATE SCHEMA dbw_pub; CREATE SCHEMA dbw_audit;\n"
            + "CREATE TABLE dbw_pub.users (id integer PRIMARY KEY, email text NOT NULL);\n"
            + "CREATE TABLE dbw_audit.users (id integer, actor text, seen_at timestamptz);\n"
            + "INSERT INTO dbw_pub.users SELECT g, 'u' || g FROM generate_series(1, 50) g;\n"
            + "INSERT INTO dbw_audit.users SELECT g, 'a' || (g % 3), now() FROM generate_series(1, 30) g;\n"
            + "VACUUM ANALYZE dbw_audit.users;\n"), "")
        connect(pg, { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: testEnv.PG_DATABASE,
                      username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        const p = makeStats()
        p.openFor(pg, "users", "dbw_audit")
        compare(p._statCards.map(c => c.label),
                ["Row estimate", "Live rows", "Dead rows", "Pages", "Total size", "Table size", "Indexes size"])
        compare(find(p, "_cardGrid").columns, 4)
        compare(p._metaRows.map(r => r.key), ["Last vacuum", "Last analyze"])
        verify(find(p, "_columnSection").visible)
        compare(p._stats.columns.map(c => c.column), ["actor", "id", "seen_at"])

        // The other schema's table: never analysed, no planner figures.
        p.openFor(pg, "users", "dbw_pub")
        compare(p._metaRows, [])
        verify(!find(p, "_columnSection").visible)

        const d = makeDdl()
        d.openFor(pg, "users", "dbw_audit")
        verify(d._ddl.indexOf("actor") >= 0, d._ddl)
        verify(d._ddl.indexOf("email") < 0, d._ddl)
        d.openFor(pg, "users", "dbw_pub")
        verify(d._ddl.indexOf("email") >= 0, d._ddl)
        verify(d._ddl.indexOf("actor") < 0, d._ddl)
    }
    // Another driver: its statistics hold only the driver and the name, so the
    // body stays blank, without the empty state.
    function test_odbcStats() {
        if (!requireService("pg"))
            return
        const conn = "dbw-pop-odbc"
        connect(conn, { driver: "QODBC", database: Probe.odbcConnectionString(testEnv.ROOT + "/odbc-pop", testEnv.PG_DATABASE) })
        const p = makeStats()
        p.openFor(conn, "users", "dbw_pub")
        compare(p._statCards, [])
        compare(p._metaRows, [])
        verify(!find(p, "_emptyState").visible)
        verify(!find(p, "_cardGrid").visible)
        verify(!find(p, "_columnSection").visible)
    }
}
