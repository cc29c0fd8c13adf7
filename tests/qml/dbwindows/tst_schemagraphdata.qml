import QtQuick
import QtTest
import Kavrin
import Vorla
import DbProbe
import "dbtest.js" as DbTest
import "qrc:/qt/qml/Vorla/src/qml/schema/schemagraph.js" as SchemaGraph

// What the schema graph draws of real PostgreSQL schemas, read through the
// connection layer and the inspector as the window reads them: exactly 150
// tables, 151 (a view among them) of which 40 are related (a three-column key, keys both ways, a
// self-reference, a key into another schema, a name with a space, a view),
// and a schema with more than 1,000 key columns.
TestCase {
    id: tc
    name: "SchemaGraphData"

    readonly property string conn: "dbw-graph-pg"
    readonly property var colors: ({ related: "R", unrelated: "U" })


    function find(item, name) { return DbTest.find(item, name) }
    function findAll(item, name) { return DbTest.findAll(item, name) }
    function requireService(svc) { return DbTest.requireService(tc, testEnv, svc) }
    function fixture() {
        let s = "BEGIN;\n"
        s += "CREATE SCHEMA g150; CREATE SCHEMA g151; CREATE SCHEMA other; CREATE SCHEMA many;\n"
        s += "CREATE TABLE other.target (id integer PRIMARY KEY);\n"
        for (let i = 0; i < 150; ++i)
            s += "CREATE TABLE g150.t" + i + " (id integer PRIMARY KEY);\n"
        // 151 entries: r0..r35 related in a chain, a pair with a three-column
        // key, a pair with keys both ways ("with space" is one of them), then
        // unrelated ones, one of them self-referencing and one keyed into
        // another schema, and a view.
        for (let i = 0; i < 36; ++i)
            s += "CREATE TABLE g151.r" + i + " (id integer PRIMARY KEY, a integer, b integer, c integer, next integer"
                 + (i > 0 ? " REFERENCES g151.r" + (i - 1) + "(id)" : "") + ");\n"
        s += "CREATE TABLE g151.k3 (a integer, b integer, c integer, PRIMARY KEY (a, b, c));\n"
        s += "CREATE TABLE g151.k3ref (id integer PRIMARY KEY, a integer, b integer, c integer, "
             + "FOREIGN KEY (a, b, c) REFERENCES g151.k3 (a, b, c));\n"
        s += "CREATE TABLE g151.\"with space\" (id integer PRIMARY KEY, back integer);\n"
        s += "CREATE TABLE g151.mutual (id integer PRIMARY KEY, ws integer REFERENCES g151.\"with space\"(id));\n"
        s += "ALTER TABLE g151.\"with space\" ADD FOREIGN KEY (back) REFERENCES g151.mutual(id);\n"
        s += "CREATE TABLE g151.selfish (id integer PRIMARY KEY, parent integer REFERENCES g151.selfish(id));\n"
        s += "CREATE TABLE g151.outward (id integer PRIMARY KEY, t integer REFERENCES other.target(id));\n"
        for (let i = 0; i < 151 - 36 - 6 - 1; ++i)
            s += "CREATE TABLE g151.u" + i + " (id integer);\n"
        s += "CREATE VIEW g151.v AS SELECT id FROM g151.r0;\n"
        // many: two tables joined by 1,100 single-column keys.
        let cols = []
        for (let i = 0; i < 1100; ++i)
            cols.push("c" + i + " integer REFERENCES many.a(id)")
        s += "CREATE TABLE many.a (id integer PRIMARY KEY);\n"
        s += "CREATE TABLE many.b (" + cols.join(", ") + ");\n"
        s += "COMMIT;\n"
        return s
    }

    function initTestCase() {
        if (!requireService("pg"))
            return
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_graph WITH (FORCE);")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_graph;"), "")
        compare(Probe.psql("dbw_graph", fixture()), "")
        ConnectionManager.addConnection({ name: conn, driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                          database: "dbw_graph", username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        tryVerify(() => ConnectionManager.isConnected(conn), 20000)
    }

    function build(schema, relatedOnly) {
        return SchemaGraph.build(ConnectionManager.schemas(conn), () => DatabaseInspector.foreignKeys(conn),
                                 schema, relatedOnly, 150, colors)
    }

    function test_exactly150() {
        if (!requireService("pg"))
            return
        const g = build("g150", false)
        compare(g.tableCount, 150)
        compare(g.tooMany, false)
        compare(g.nodes.length, 150)
        compare(g.edges.length, 0)
    }

    function test_151With40Related() {
        if (!requireService("pg"))
            return
        const all = build("g151", false)
        // Views count among the tables.
        compare(all.tableCount, 151)
        compare(all.tooMany, true)
        compare(all.relatedCount, 40)
        compare(all.nodes, [])
        const sub = build("g151", true)
        compare(sub.nodes.length, 40)
        verify(sub.nodes.every(n => n.color === "R"))
        const names = sub.nodes.map(n => n.label)
        verify(names.indexOf("with space") >= 0)
        verify(names.indexOf("selfish") < 0)
        verify(names.indexOf("outward") < 0)
        verify(names.indexOf("v") < 0)
        const edge = (a, b) => sub.edges.some(e => names[e.source] === a && names[e.target] === b)
        // The chain, one edge for the three-column key, two for keys both ways.
        compare(sub.edges.length, 35 + 1 + 2)
        verify(edge("k3ref", "k3"))
        verify(edge("mutual", "with space"))
        verify(edge("with space", "mutual"))
    }

    // More than 1,000 key columns between two tables: one edge, whatever part
    // of the catalogue's rows arrives.
    function test_manyLinks() {
        if (!requireService("pg"))
            return
        const g = build("many", false)
        compare(g.tableCount, 2)
        compare(g.edges.length, 1)
        compare(g.nodes.map(n => n.label + ":" + n.color), ["a:R", "b:R"])
    }
}
