import QtQuick
import QtTest
import Kavrin
import Vorla
import DbProbe
import "dbtest.js" as DbTest

// The schema graph window on a SQLite file and on PostgreSQL schemas made by
// psql: the states, the related subset and its banner, the header's counts,
// zoom through the graph, the click tooltip and hostile names as text.
TestCase {
    id: tc
    name: "SchemaGraphWindow"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: winComp
        SchemaGraphWindow {}
    }

    readonly property string lite: "dbw-gw-lite"
    readonly property string pg: "dbw-gw-pg"
    readonly property string liteFile: testEnv.ROOT + "/dbw-gw.sqlite"
    property int port: 0
    property string hostile: ""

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

    function initTestCase() {
        port = Probe.listen()
        hostile = "<img src=\"http://127.0.0.1:" + port + "/x\"> o'k"
        const q = hostile.split("\"").join("\"\"")
        compare(Probe.sqlite(liteFile, "DROP TABLE IF EXISTS child; DROP TABLE IF EXISTS parent; DROP TABLE IF EXISTS \"" + q + "\";\n"
                             + "CREATE TABLE parent (id integer PRIMARY KEY);\n"
                             + "CREATE TABLE child (id integer PRIMARY KEY, p integer REFERENCES parent(id));\n"
                             + "CREATE TABLE \"" + q + "\" (id integer);\n"), "")
        connect(lite, { driver: "QSQLITE", database: liteFile })
    }

    function make() {
        return createTemporaryObject(winComp, tc)
    }

    function test_window() {
        const w = make()
        verify(!w.visible)
        compare(w.title, "Schema Graph")
        compare([w.width, w.height, w.minimumWidth, w.minimumHeight], [1000, 680, 640, 440])
        compare(w.transientParent, null)
        w.openFor(lite, "nope")
        verify(w.visible)
        compare(w.title, "Schema Graph \u2014 nope")
        const empty = find(w.contentItem, "_noTables")
        verify(empty.visible)
        compare(empty.title, "No tables in this schema")
        compare(empty.description, "Nothing to relate: nope holds no tables.")
        verify(!find(w.contentItem, "_graph").visible)
        verify(!find(w.contentItem, "_legend").visible)
    }

    function test_sqliteGraph() {
        const w = make()
        w.openFor(lite, "main")
        compare(w._tableCount, 3)
        compare(w._nodes.length, 3)
        compare(w._edges.length, 1)
        compare(find(w.contentItem, "_counts").text, "3 tables \u00B7 1 relations")
        const child = w._nodes.filter(n => n.label === "child")[0]
        compare(child.color, Theme.primary)
        compare(w._nodes.filter(n => n.label === hostile)[0].color, Theme.textDisabled)
        verify(find(w.contentItem, "_legend").visible)

        // The tooltip shows a clicked node's name as text, for 2 s from the
        // last click.
        const graph = find(w.contentItem, "_graph")
        graph.nodeSelected(w._nodes.filter(n => n.label === hostile)[0])
        const tip = find(w.contentItem, "_tooltip")
        verify(tip.visible)
        compare(find(w.contentItem, "_tooltipText").text, hostile)
        compare(find(w.contentItem, "_tooltipText").textFormat, Text.PlainText)
        // A second click replaces the text and starts the 2 s again.
        const hide = w._tooltipTimer
        hide.stop()
        graph.nodeSelected(child)
        compare(find(w.contentItem, "_tooltipText").text, "child")
        verify(hide.running)
        compare(hide.interval, 2000)
        tryVerify(() => !tip.visible, 5000)
        waitForRendering(w.contentItem)
        compare(Probe.connectionsSeen(), 0)
    }

    // Every node lies inside the view once the first layout has settled,
    // and Fit brings them all back after panning and zooming away.
    function allInView(graph) {
        const r = graph.nodeRadius * graph.zoom
        for (let i = 0; i < graph.nodePos.length; ++i) {
            const x = graph._sx(graph.nodePos[i].x)
            const y = graph._sy(graph.nodePos[i].y)
            if (x - r < 0 || y - r < 0 || x + r > graph.width || y + r > graph.height)
                return false
        }
        return graph.nodePos.length > 0
    }
    function test_firstLayoutAndFitShowEveryNode_data() {
        return [
            { tag: "1024x700", w: 1024, h: 700 },
            { tag: "the smallest window", w: 640, h: 440 }
        ]
    }
    function test_firstLayoutAndFitShowEveryNode(data) {
        const w = make()
        w.width = data.w
        w.height = data.h
        w.openFor(lite, "main")
        const graph = find(w.contentItem, "_graph")
        tryVerify(() => graph.nodePos.length === 3 && !graph._running && !w._fitPending, 10000, "the layout settles")
        verify(allInView(graph), "the first layout shows every node")
        graph.panX = -5000
        graph.zoomBy(3)
        verify(!allInView(graph))
        mouseClick(find(w.contentItem, "_fit"))
        verify(allInView(graph), "Fit shows every node")
        verify(graph.zoom <= 1)
    }

    function test_postgresStates() {
        if (!requireService("pg"))
            return
        let s = "DROP SCHEMA IF EXISTS gw_big CASCADE; CREATE SCHEMA gw_big;\n"
        for (let i = 0; i < 151; ++i)
            s += "CREATE TABLE gw_big.t" + i + " (id integer PRIMARY KEY" + (i > 0 && i < 40 ? ", p integer REFERENCES gw_big.t" + (i - 1) + "(id)" : "") + ");\n"
        compare(Probe.psql(testEnv.PG_DATABASE, s), "")
        connect(pg, { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: testEnv.PG_DATABASE,
                      username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        ConnectionManager.refreshSchema(pg)
        const w = make()
        w.openFor(pg, "gw_big")
        verify(w._tooMany)
        const state = find(w.contentItem, "_tooManyState")
        verify(state.visible)
        compare(state.title, "Too many tables to draw")
        compare(state.description, "gw_big has 151 tables. Above 150 the graph is unreadable and slow to lay out.")
        compare(state.action, "Show only the 40 related tables")
        state.actionClicked()
        compare(w._nodes.length, 40)
        compare(w._edges.length, 39)
        const banner = find(w.contentItem, "_banner")
        verify(banner.visible)
        compare(find(w.contentItem, "_bannerText").text, "Showing the 40 tables that have foreign keys, of 151")

        // Zoom by the header's buttons keeps its bounds; Refresh and Show all
        // keep the zoom, openFor resets it.
        const graph = find(w.contentItem, "_graph")
        find(w.contentItem, "_zoomIn").clicked()
        verify(Math.abs(graph.zoom - 1.25) < 1e-9)
        find(w.contentItem, "_refresh").clicked()
        verify(Math.abs(graph.zoom - 1.25) < 1e-9)
        compare(w._relatedOnly, true)
        for (let i = 0; i < 12; ++i)
            find(w.contentItem, "_zoomOut").clicked()
        compare(graph.zoom, 0.25)
        find(w.contentItem, "_showAll").clicked()
        verify(w._tooMany)
        w.openFor(pg, "gw_big")
        compare(graph.zoom, 1)
        compare(w._relatedOnly, false)

        // The related subset after its keys were dropped: a blank area.
        state.actionClicked()
        compare(w._nodes.length, 40)
        let drop = ""
        for (let i = 1; i < 40; ++i)
            drop += "ALTER TABLE gw_big.t" + i + " DROP COLUMN p;\n"
        compare(Probe.psql(testEnv.PG_DATABASE, drop), "")
        find(w.contentItem, "_refresh").clicked()
        compare(w._nodes.length, 0)
        verify(!w._tooMany)
        verify(!state.visible)
        verify(!find(w.contentItem, "_noTables").visible)
        verify(!banner.visible)
        verify(!graph.visible)
        verify(find(w.contentItem, "_refresh").visible)
        w.openFor(pg, "gw_big")
        verify(w._tooMany)
        compare(state.action, "")
    }
}
