import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/common/fk.js" as Fk

// Foreign-key matching and the SQL of a jump, over key lists shaped as
// DatabaseInspector.foreignKeys gives them.
TestCase {
    name: "Fk"

    function link(fs, ft, fc, ts, tt, tc) {
        return { fromSchema: fs, fromTable: ft, fromColumn: fc, toSchema: ts, toTable: tt, toColumn: tc }
    }
    readonly property var shop: [
        link("public", "orders", "customer_id", "public", "Customers", "ID"),
        link("public", "invoices", "customer_id", "public", "customers", "id"),
        link("public", "payments", "order_id", "public", "orders", "id"),
        link("public", "orders", "customer_id", "public", "accounts", "id"),
        link("public", "refunds", "order_id", "public", "orders", "id"),
        link("public", "notes", "ref", "public", "customers", "id")
    ]
    // Two schemas with a users table each; orders keys into both.
    readonly property var schemas: [
        link("public", "orders", "user_id", "public", "users", "id"),
        link("public", "orders", "auditor_id", "audit", "users", "id"),
        link("audit", "log", "actor", "audit", "users", "id")
    ]
    readonly property var crossDb: [ link("shop", "orders", "user_id", "crm", "users", "id") ]
    readonly property var twoWays: [
        link("a", "orders", "user_id", "a", "users", "id"),
        link("b", "orders", "user_id", "b", "people", "id")
    ]
    readonly property var sqliteKeys: [
        link("main", "orders", "customer_id", "main", "customers", "id"),
        link("main", "orders", "legacy", "main", "customers", null)
    ]

    function test_bare_data() {
        return [
            { tag: "schema", name: "public.users", bare: "users" },
            { tag: "case", name: "Users", bare: "users" },
            { tag: "two dots", name: "db.s.Orders", bare: "orders" },
            { tag: "empty", name: "", bare: "" },
            { tag: "null", name: null, bare: "" }
        ]
    }
    function test_bare(data) {
        compare(Fk._bare(data.name), data.bare)
    }

    function test_outgoing_data() {
        return [
            { tag: "schema context, column case", list: shop, table: "public.Orders", col: "CUSTOMER_ID",
              out: { toTable: "Customers", toColumn: "ID", toSchema: "" } },
            { tag: "another table's same-named column never", list: shop, table: "refunds", col: "customer_id",
              out: null },
            { tag: "no context, one key from the column", list: shop, table: "", col: "ref",
              out: { toTable: "customers", toColumn: "id", toSchema: "" } },
            { tag: "no context, two tables with the column", list: shop, table: "", col: "customer_id", out: null },
            { tag: "no context, none", list: shop, table: "", col: "nothing", out: null },
            { tag: "two keys on one column: the first", list: shop, table: "orders", col: "customer_id",
              out: { toTable: "Customers", toColumn: "ID", toSchema: "" } },
            { tag: "empty column", list: shop, table: "orders", col: "", out: null },
            { tag: "missing list", list: undefined, table: "orders", col: "customer_id", out: null },
            { tag: "null list", list: null, table: "orders", col: "customer_id", out: null },
            { tag: "same schema, bare table held twice", list: schemas, table: "orders", col: "user_id",
              out: { toTable: "users", toColumn: "id", toSchema: "public" } },
            { tag: "into another schema", list: schemas, table: "orders", col: "auditor_id",
              out: { toTable: "users", toColumn: "id", toSchema: "audit" } },
            { tag: "cross database", list: crossDb, table: "orders", col: "user_id",
              out: { toTable: "users", toColumn: "id", toSchema: "crm" } },
            { tag: "one bare table in two schemas, two targets", list: twoWays, table: "orders", col: "user_id",
              out: null },
            { tag: "sqlite main", list: sqliteKeys, table: "orders", col: "customer_id",
              out: { toTable: "customers", toColumn: "id", toSchema: "" } },
            { tag: "key naming no parent column", list: sqliteKeys, table: "orders", col: "legacy", out: null }
        ]
    }
    function test_outgoing(data) {
        compare(Fk.outgoing(data.list, data.table, data.col), data.out)
    }

    function test_incoming_data() {
        const ref = (t, c, s) => ({ fromTable: t, fromColumn: c, fromSchema: s || "" })
        return [
            { tag: "no context: every key to an id, list order", list: shop, table: "", col: "id",
              out: [ref("orders", "customer_id"), ref("invoices", "customer_id"), ref("payments", "order_id"),
                    ref("orders", "customer_id"), ref("refunds", "order_id"), ref("notes", "ref")] },
            { tag: "context: only that table", list: shop, table: "public.CUSTOMERS", col: "ID",
              out: [ref("orders", "customer_id"), ref("invoices", "customer_id"), ref("notes", "ref")] },
            { tag: "duplicates kept", list: shop.concat([shop[2]]), table: "orders", col: "id",
              out: [ref("payments", "order_id"), ref("refunds", "order_id"), ref("payments", "order_id")] },
            { tag: "none", list: shop, table: "customers", col: "name", out: [] },
            { tag: "empty column", list: shop, table: "customers", col: "", out: [] },
            { tag: "missing list", list: undefined, table: "customers", col: "id", out: [] },
            { tag: "source in another schema", list: schemas, table: "audit.users", col: "id",
              out: [ref("orders", "user_id"), ref("orders", "auditor_id", "public"), ref("log", "actor")] },
            { tag: "cross database", list: crossDb, table: "users", col: "id",
              out: [ref("orders", "user_id", "shop")] }
        ]
    }
    function test_incoming(data) {
        compare(Fk.incoming(data.list, data.table, data.col), data.out)
    }

    function test_results_are_new_values() {
        const list = [link("public", "orders", "customer_id", "public", "customers", "id")]
        const before = JSON.stringify(list)
        const out = Fk.outgoing(list, "orders", "customer_id")
        out.toTable = "changed"
        Fk.incoming(list, "customers", "id")[0].fromTable = "changed"
        compare(JSON.stringify(list), before)
    }

    function test_ident_data() {
        return [
            { tag: "plain", name: "users", driver: "QPSQL", out: "\"users\"" },
            { tag: "qualified", name: "public.Users", driver: "QPSQL", out: "\"public\".\"Users\"" },
            { tag: "dot splits", name: "a.b.c", driver: "QSQLITE", out: "\"a\".\"b\".\"c\"" },
            { tag: "double quote doubled", name: "we\"ird", driver: "QPSQL", out: "\"we\"\"ird\"" },
            { tag: "backtick under mysql doubled", name: "we`ird", driver: "QMYSQL", out: "`we``ird`" },
            { tag: "mariadb quotes with backticks", name: "db.t", driver: "QMARIADB", out: "`db`.`t`" },
            { tag: "backtick under psql stays", name: "we`ird", driver: "QPSQL", out: "\"we`ird\"" },
            { tag: "double quote under mysql stays", name: "we\"ird", driver: "QMYSQL", out: "`we\"ird`" },
            { tag: "driver case matters", name: "t", driver: "qmysql", out: "\"t\"" },
            { tag: "empty driver", name: "t", driver: "", out: "\"t\"" },
            { tag: "empty name", name: "", driver: "QPSQL", out: "\"\"" },
            { tag: "empty name mysql", name: "", driver: "QMYSQL", out: "``" }
        ]
    }
    function test_ident(data) {
        compare(Fk.ident(data.name, data.driver), data.out)
    }

    function test_identPart_data() {
        return [
            { tag: "dot kept", name: "a.b", driver: "QPSQL", out: "\"a.b\"" },
            { tag: "mysql dot kept", name: "a.b", driver: "QMARIADB", out: "`a.b`" },
            { tag: "quote doubled", name: "x\"y", driver: "QSQLITE", out: "\"x\"\"y\"" },
            { tag: "backtick doubled", name: "x`y", driver: "QMYSQL", out: "`x``y`" },
            { tag: "empty", name: "", driver: "QPSQL", out: "\"\"" }
        ]
    }
    function test_identPart(data) {
        compare(Fk.identPart(data.name, data.driver), data.out)
    }

    function test_literal_data() {
        return [
            { tag: "null", value: null, kind: "number", out: "NULL" },
            { tag: "undefined", value: undefined, kind: "text", out: "NULL" },
            { tag: "empty", value: "", kind: "number", out: "NULL" },
            { tag: "-0 number", value: "-0", kind: "number", out: "-0" },
            { tag: "10 number", value: "10", kind: "number", out: "10" },
            { tag: "3.25 number", value: "3.25", kind: "number", out: "3.25" },
            { tag: "007 number", value: "007", kind: "number", out: "007" },
            { tag: "007 text", value: "007", kind: "text", out: "'007'" },
            { tag: "42 without a kind", value: "42", kind: undefined, out: "'42'" },
            { tag: "+5", value: "+5", kind: "number", out: "'+5'" },
            { tag: ".5", value: ".5", kind: "number", out: "'.5'" },
            { tag: "5.", value: "5.", kind: "number", out: "'5.'" },
            { tag: "1e5", value: "1e5", kind: "number", out: "'1e5'" },
            { tag: "0x1F", value: "0x1F", kind: "number", out: "'0x1F'" },
            { tag: "thousands", value: "1,000", kind: "number", out: "'1,000'" },
            { tag: "leading space", value: " 5", kind: "number", out: "' 5'" },
            { tag: "trailing space", value: "5 ", kind: "number", out: "'5 '" },
            { tag: "line break after", value: "5\n", kind: "number", out: "'5\n'" },
            { tag: "quote doubled", value: "O'Neil", kind: "text", out: "'O''Neil'" },
            { tag: "number taken as a number", value: 42, kind: "number", out: "42" }
        ]
    }
    function test_literal(data) {
        compare(Fk.literal(data.value, "QPSQL", data.kind), data.out)
    }

    function test_literal_backslashes_data() {
        return [
            { tag: "mariadb", driver: "QMARIADB", out: "'C:\\\\t'", both: "'\\\\'''" },
            { tag: "mysql", driver: "QMYSQL", out: "'C:\\\\t'", both: "'\\\\'''" },
            { tag: "sqlite", driver: "QSQLITE", out: "'C:\\t'", both: "'\\'''" },
            { tag: "psql", driver: "QPSQL", out: "'C:\\t'", both: "'\\'''" }
        ]
    }
    function test_literal_backslashes(data) {
        compare(Fk.literal("C:\\t", data.driver, "text"), data.out)
        // Backslashes first, then quotes: \' never turns into an escape.
        compare(Fk.literal("\\'", data.driver, "text"), data.both)
    }

    function test_kw_data() {
        return [
            { tag: "lower", kc: "lower", out: "select * from " },
            { tag: "upper", kc: "upper", out: "SELECT * FROM " },
            { tag: "UPPER", kc: "UPPER", out: "SELECT * FROM " },
            { tag: "LOWER in capitals", kc: "LOWER", out: "SELECT * FROM " },
            { tag: "empty", kc: "", out: "SELECT * FROM " },
            { tag: "undefined", kc: undefined, out: "SELECT * FROM " }
        ]
    }
    function test_kw(data) {
        compare(Fk.kw("SELECT * FROM ", data.kc), data.out)
    }

    function test_selectBy_data() {
        return [
            { tag: "integer", args: ["users", "id", "42", "QPSQL", "upper", "number"],
              sql: "SELECT * FROM \"users\" WHERE \"id\" = 42" },
            { tag: "lower case keywords", args: ["users", "id", "42", "QSQLITE", "lower", "number"],
              sql: "select * from \"users\" where \"id\" = 42" },
            { tag: "qualified by dots", args: ["public.users", "email", "O'Neil", "QPSQL", "upper", "text"],
              sql: "SELECT * FROM \"public\".\"users\" WHERE \"email\" = 'O''Neil'" },
            { tag: "text key 007", args: ["orders", "code", "007", "QODBC", "upper", "text"],
              sql: "SELECT * FROM \"orders\" WHERE \"code\" = '007'" },
            { tag: "negative decimal", args: ["orders", "total", "-12.50", "QPSQL", "upper", "number"],
              sql: "SELECT * FROM \"orders\" WHERE \"total\" = -12.50" },
            { tag: "exponent quoted", args: ["orders", "ref", "1e5", "QPSQL", "upper", "number"],
              sql: "SELECT * FROM \"orders\" WHERE \"ref\" = '1e5'" },
            { tag: "mysql", args: ["users", "id", "42", "QMYSQL", "upper", "number"],
              sql: "SELECT * FROM `users` WHERE `id` = 42" },
            { tag: "mariadb backslash", args: ["files", "path", "C:\\t", "QMARIADB", "upper", "text"],
              sql: "SELECT * FROM `files` WHERE `path` = 'C:\\\\t'" },
            { tag: "sqlite backslash", args: ["files", "path", "C:\\t", "QSQLITE", "upper", "text"],
              sql: "SELECT * FROM \"files\" WHERE \"path\" = 'C:\\t'" },
            { tag: "empty value", args: ["users", "id", "", "QPSQL", "upper", "number"],
              sql: "SELECT * FROM \"users\" WHERE \"id\" = NULL" },
            { tag: "schema", args: ["users", "id", "7", "QPSQL", "upper", "number", "audit"],
              sql: "SELECT * FROM \"audit\".\"users\" WHERE \"id\" = 7" },
            { tag: "empty schema", args: ["users", "id", "7", "QPSQL", "upper", "number", ""],
              sql: "SELECT * FROM \"users\" WHERE \"id\" = 7" },
            { tag: "sqlite main", args: ["users", "id", "7", "QSQLITE", "upper", "number", "main"],
              sql: "SELECT * FROM \"users\" WHERE \"id\" = 7" },
            { tag: "catalogue names keep their dots", args: ["my.table", "we\"ird", "x", "QPSQL", "upper", "text", ""],
              sql: "SELECT * FROM \"my.table\" WHERE \"we\"\"ird\" = 'x'" },
            { tag: "mysql cross database", args: ["us`ers", "id", "7", "QMARIADB", "lower", "number", "crm"],
              sql: "select * from `crm`.`us``ers` where `id` = 7" }
        ]
    }
    function test_selectBy(data) {
        compare(Fk.selectBy.apply(null, data.args), data.sql)
    }

    // The schema tree's foreign-key marks: which columns of which schema get
    // one, from the keys the inspector reads.
    function test_markColumns_data() {
        const schemas = [
            { name: "public", tables: [{ name: "orders", columns: [{ name: "id", pk: true }, { name: "User_id" }, { name: "note" }] }] },
            { name: "audit", tables: [{ name: "orders", columns: [{ name: "user_id" }] }] }
        ]
        return [
            { tag: "a key of one schema marks that schema's column only", schemas: schemas,
              keys: [link("public", "orders", "user_id", "public", "users", "id")],
              marked: ["public.orders.User_id"] },
            { tag: "a key without a schema marks the bare table everywhere", schemas: schemas,
              keys: [link("", "Orders", "USER_ID", "", "users", "id")],
              marked: ["public.orders.User_id", "audit.orders.user_id"] },
            { tag: "the target column gets no mark", schemas: schemas,
              keys: [link("public", "orders", "note", "public", "orders", "id")],
              marked: ["public.orders.note"] },
            { tag: "a list without schema names matches by bare name",
              schemas: [{ name: "", tables: [{ name: "t", columns: [{ name: "a" }, { name: "b" }] }] }],
              keys: [link("main", "t", "b", "main", "u", "id")], marked: [".t.b"] },
            { tag: "no keys", schemas: schemas, keys: [], marked: [] },
            { tag: "no list", schemas: undefined, keys: [link("public", "orders", "note", "", "x", "y")], marked: [] }
        ]
    }
    function test_markColumns(data) {
        const before = JSON.stringify(data.schemas)
        const out = Fk.markColumns(data.schemas, data.keys)
        const marked = []
        for (const s of out)
            for (const t of s.tables)
                for (const c of t.columns)
                    if (c.fk === true)
                        marked.push(s.name + "." + t.name + "." + c.name)
        compare(marked, data.marked)
        compare(JSON.stringify(data.schemas), before, "the list handed in stays as it was")
        if (data.schemas && data.schemas[0].tables[0].columns[0].pk)
            compare(out[0].tables[0].columns[0].pk, true, "other flags pass through")
    }
}
