import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/schema/schemapanel.js" as SchemaPanel

// What a schema-panel gesture puts into the editor, runs or copies.
TestCase {
    name: "SchemaPanel"

    function test_qualify_data() {
        return [
            { tag: "one schema", schema: "main", table: "users", count: 1, want: "users" },
            { tag: "no schema read", schema: "public", table: "users", count: 0, want: "users" },
            { tag: "two schemas", schema: "public", table: "users", count: 2, want: "public.users" },
            { tag: "dotted name stays unquoted", schema: "a.b", table: "c\"d", count: 3, want: "a.b.c\"d" }
        ]
    }
    function test_qualify(data) {
        compare(SchemaPanel.qualify(data.schema, data.table, data.count), data.want)
    }

    function test_tableInsertion_data() {
        return [
            { tag: "empty editor", sql: "", count: 1, kc: "upper", want: { setSql: "SELECT * FROM users" } },
            { tag: "blank editor", sql: "  \n\t \n", count: 1, kc: "upper", want: { setSql: "SELECT * FROM users" } },
            { tag: "lower keywords", sql: "", count: 2, kc: "lower", want: { setSql: "select * from public.users" } },
            { tag: "text present", sql: "select 1", count: 1, kc: "upper", want: { insert: "users" } },
            { tag: "text present, two schemas", sql: "x", count: 2, kc: "lower", want: { insert: "public.users" } }
        ]
    }
    function test_tableInsertion(data) {
        compare(SchemaPanel.tableInsertion(data.sql, "public", "users", data.count, data.kc), data.want)
    }

    function test_browseStatement_data() {
        return [
            { tag: "pg one schema", schema: "public", table: "users", count: 1, driver: "QPSQL", kc: "upper",
              want: "SELECT * FROM \"users\"" },
            { tag: "mariadb two schemas lower", schema: "shop", table: "orders", count: 2, driver: "QMARIADB", kc: "lower",
              want: "select * from `shop`.`orders`" },
            { tag: "mysql", schema: "shop", table: "orders", count: 1, driver: "QMYSQL", kc: "upper",
              want: "SELECT * FROM `orders`" },
            { tag: "no record", schema: "main", table: "t", count: 1, driver: "", kc: "upper",
              want: "SELECT * FROM \"t\"" },
            { tag: "dot is part of the name", schema: "public", table: "a.b", count: 1, driver: "QPSQL", kc: "upper",
              want: "SELECT * FROM \"a.b\"" },
            { tag: "dotted schema and quotes", schema: "x.y", table: "q\"t", count: 2, driver: "QPSQL", kc: "upper",
              want: "SELECT * FROM \"x.y\".\"q\"\"t\"" },
            { tag: "backtick doubled", schema: "s", table: "a`b", count: 1, driver: "QMYSQL", kc: "upper",
              want: "SELECT * FROM `a``b`" }
        ]
    }
    function test_browseStatement(data) {
        compare(SchemaPanel.browseStatement(data.schema, data.table, data.count, data.driver, data.kc), data.want)
    }

    function test_driverOf() {
        compare(SchemaPanel.driverOf(null), "")
        compare(SchemaPanel.driverOf({}), "")
        compare(SchemaPanel.driverOf({ driver: "QMARIADB" }), "QMARIADB")
    }
}
